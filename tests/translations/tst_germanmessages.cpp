// The model's messages speak the user's language, numbers included, while what is written into
// files stays the same in every language.

#include "common/HeroExample.h"
#include "model/PaletteImageSize.h"
#include "recolorset/PaletteFileContent.h"
#include "recolorset/PaletteFileEncoders.h"
#include "translations/Translations.h"

#include <QTranslator>
#include <QtTest>

#include <functional>
#include <stdexcept>

namespace {

// Compares messages and encoded palette files with and without the German translators installed. A
// test begins with the untranslated texts and calls installGerman when it needs German; cleanup,
// which Qt Test runs after each row, takes the translators out again so that no row affects the
// next. Messages are read from the exceptions that the model throws.
QString thrown(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& error) {
        return QString::fromStdString(error.what());
    }
    // Without an exception the result is empty, which fails the comparisons with an expected text.
    return QString();
}

QByteArray gimpFile(bool recolored)
{
    // Each call builds its palette anew, so two calls with the same flag encode the same input and
    // can differ only through the language.
    Palette palette = heroPalette();
    PaletteGroupRemapParams hidden;
    hidden.transparent = true;
    palette.GetPaletteGroup(1)->SetRemapParams(hidden);
    return PaletteFileEncoders::gimp(
        PaletteFileContent::fromPalette(palette, recolored, QStringLiteral("hero")));
}

} // namespace

class TestGermanMessages : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The translators leave the application before they are deleted, and the list is emptied
        // so that the next cleanup doesn't delete them twice.
        for (QTranslator* translator : std::as_const(installed))
            QCoreApplication::removeTranslator(translator);
        qDeleteAll(installed);
        installed.clear();
    }

    void paletteSizeMessageInGerman_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("expected");
        // 16 x 8 holds 128 entries; 1872 / 16 = 117 and 1872 / 8 = 234 give the two sizes
        // suggested.
        QTest::newRow("English")
            << false
            << "Cannot create palette! Fixed palette size is too small: 16 x 8 holds 128 "
               "entries, the palette needs 1,872 entries: 16 x 117 or 234 x 8.";
        // German groups digits with points, and the sizes' "x" is the same in both.
        QTest::newRow("German")
            << true
            << "Palette kann nicht erstellt werden! Die feste Palettengröße ist zu klein: "
               "16 x 8 fasst 128 Einträge, die Palette braucht 1.872 Einträge: 16 x 117 "
               "oder 234 x 8.";
    }

    void paletteSizeMessageInGerman()
    {
        QFETCH(bool, german);
        QFETCH(QString, expected);
        if (german)
            installGerman();
        QCOMPARE(thrown([] { PaletteImageSize::fixed(1872, 16, 8, 4096); }), expected);
    }

    void oneEntryIsSingularInGerman()
    {
        installGerman();
        // One entry held and two needed put the singular and the plural into the same message.
        QVERIFY(thrown([] {
                    PaletteImageSize::fixed(2, 1, 1, 4096);
                }).contains(QStringLiteral("1 x 1 fasst 1 Eintrag, die Palette braucht 2 Einträge")));
    }

    void paletteFilesAreTheSameInEveryLanguage_data()
    {
        QTest::addColumn<bool>("recolored");
        QTest::newRow("original") << false;
        QTest::newRow("recolored, with a transparent group") << true;
    }

    void paletteFilesAreTheSameInEveryLanguage()
    {
        QFETCH(bool, recolored);
        // Has to be encoded before installGerman, or both sides of the comparison would be made
        // under German.
        const QByteArray english = gimpFile(recolored);
        QVERIFY(english.contains("Group 2"));
        installGerman();
        QCOMPARE(gimpFile(recolored), english);
    }

private:
    // A failed check in here ends only this helper; the calling test runs on, but is still
    // recorded as failed.
    void installGerman()
    {
        installed =
            Translations::install(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(!installed.isEmpty());
    }

    // Owned by this class and deleted in cleanup.
    QList<QTranslator*> installed;
};

QTEST_MAIN(TestGermanMessages)
#include "tst_germanmessages.moc"
