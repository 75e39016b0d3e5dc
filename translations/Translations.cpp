#include "translations/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initResources()
{
    // The compiled translations live in a static library, so nothing registers them by itself.
    Q_INIT_RESOURCE(Translations);
}

namespace {

const char* const programFolder = ":/translations";

QTranslator* load(QCoreApplication& application, const QLocale& locale, const QString& name,
                  const QString& folder)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace

namespace Translations {

QList<QTranslator*> install(QCoreApplication& application, const QLocale& locale)
{
    initResources();
    QList<QTranslator*> installed;
    // Qt's strings only where the program itself speaks the language, so that a window never
    // mixes a translated dialog's buttons into English text.
    QTranslator* program =
        load(application, locale, QStringLiteral("tintwerk"), QLatin1String(programFolder));
    if (!program)
        return installed;
    QTranslator* qt = load(application, locale, QStringLiteral("qtbase"),
                           QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    for (QTranslator* translator : {qt, program})
        if (translator && QCoreApplication::installTranslator(translator))
            installed << translator;
    return installed;
}

QStringList shippedLanguages()
{
    initResources();
    QStringList languages;
    const QStringList files = QDir(QLatin1String(programFolder)).entryList({QStringLiteral("tintwerk_*.qm")});
    for (const QString& file : files)
        languages << file.mid(9, file.size() - 9 - 3);
    return languages;
}

} // namespace Translations
