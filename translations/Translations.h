#pragma once

#include <QList>
#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace Translations {

/// Installs the program's translation for the locale's languages, and Qt's own (the buttons of
/// standard dialogs, the command line parser's messages) from Qt's translations folder when it
/// holds one. English is the source language, so a locale without a translation installs nothing.
/// The translators are children of the application; the ones installed are returned so that a
/// caller can take them out again.
QList<QTranslator*> install(QCoreApplication& application, const QLocale& locale = QLocale());

/// The languages the program ships a translation for, as QLocale names them ("de").
QStringList shippedLanguages();

} // namespace Translations
