// The window in German: the translators that main() installs make the menus, the commands and
// the questions the window asks speak German, and leave them English for other languages.

#include "../app/ScriptedPrompter.h"
#include "../app/WindowTest.h"
#include "app/TintwerkMain.h"
#include "translations/Translations.h"

#include <QAction>
#include <QLibraryInfo>
#include <QMenu>
#include <QTranslator>
#include <QtTest>

// QObject has to come first among the bases, as moc demands. The tests that install translators
// keep them in installed, and cleanup() takes them out again, so a test starts with English texts
// and without a window, even when the one before it stopped halfway at a failed check.
class TestGermanWindow : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareFolders()); }

    // QtTest calls this after each test function and, for tests with data, after each row.
    // Translators belong to the application as a whole, so one left in place would turn the
    // English half of the next menusAndCommands() row German.
    void cleanup()
    {
        for (QTranslator* translator : std::as_const(installed))
            QCoreApplication::removeTranslator(translator);
        qDeleteAll(installed);
        // The list is a member and outlives the test, so without clearing it the next cleanup
        // would remove and delete the same pointers again.
        installed.clear();
        // Some tests open no window, while others leave their last one open for this step to
        // close.
        if (window)
            QVERIFY(closeWindow());
    }

    void languagesWithoutTranslationInstallNothing_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan);
    }

    void languagesWithoutTranslationInstallNothing()
    {
        QFETCH(QLocale, locale);
        // The returned list is kept even though it should be empty, so that cleanup() still
        // removes the translators if the check below fails.
        installed = Translations::install(*QCoreApplication::instance(), locale);
        QVERIFY(installed.isEmpty());
        // translate() hands back the source text when no installed translator knows it.
        QCOMPARE(QCoreApplication::translate("TintwerkMain", "File"), QStringLiteral("File"));
    }

    void germanIsShipped() { QVERIFY(Translations::shippedLanguages().contains(QStringLiteral("de"))); }

    // Qt's own German strings come along, so that the standard buttons match the text.
    void qtsOwnStringsComeAlong()
    {
        const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        // Checked first so that a missing Qt package is reported by name, and not as a puzzling
        // count of translators further down.
        if (!QFileInfo::exists(folder + QStringLiteral("/qtbase_de.qm")))
            QFAIL(qPrintable(
                QStringLiteral("%1/qtbase_de.qm is missing: install qttranslations5-l10n").arg(folder)));
        // Austria stands for a German locale other than Germany's: it must be served by the plain
        // "de" files as well.
        installed =
            Translations::install(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Austria));
        QCOMPARE(installed.size(), 2);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    }

    void menusAndCommands_data()
    {
        // The object name is what textOf() searches for, so a row still finds its menu or command
        // when the language changes its text.
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("File menu") << "menuFile"
                                   << "File"
                                   << "Datei";
        QTest::newRow("View menu") << "menuView"
                                   << "View"
                                   << "Ansicht";
        QTest::newRow("Images menu") << "menuImages"
                                     << "Images"
                                     << "Bilder";
        QTest::newRow("open") << "actionOpen_Color_Image"
                              << "Open Color Images..."
                              << "Farbbilder öffnen...";
        QTest::newRow("export") << "actionExport_All"
                                << "Export Index Images and Palettes..."
                                << "Indexbilder und Paletten exportieren...";
        QTest::newRow("reset groups") << "actionReset_Groups"
                                      << "Reset Groups..."
                                      << "Gruppen zurücksetzen...";
    }

    void menusAndCommands()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, english);
        QFETCH(QString, german);
        // The English text is checked before any translator is installed, which also proves that
        // the object name is right. The window is then closed and a new one opened after the
        // install, so the test covers texts set while a window is built, not a switch of language
        // in an open one.
        QVERIFY(openWindow());
        QCOMPARE(textOf(objectName), english);
        QVERIFY(closeWindow());

        installed =
            Translations::install(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(!installed.isEmpty());
        QVERIFY(openWindow());
        QCOMPARE(textOf(objectName), german);
    }

    void questionsAsked()
    {
        installed =
            Translations::install(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(openWindow());
        // Two pixels of different colors are enough to give the window an image to work on before
        // the groups are reset.
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, qRgb(200, 0, 0));
        image.setPixel(1, 0, qRgb(0, 0, 200));
        openColorImages({writeImage(QStringLiteral("two.png"), image)});
        // The answer must be queued before the command is triggered, because the question is asked
        // while trigger() runs.
        prompter->messageAnswers.push_back(QMessageBox::Cancel);
        trigger("actionReset_Groups");
        // This check also guards the calls to back() below, which need at least one message:
        // QCOMPARE leaves the test when it fails.
        QCOMPARE(prompter->messages.size(), std::size_t(1));
        QCOMPARE(prompter->messages.back().text, QStringLiteral("Zurücksetzen bestätigen"));
        // Just the opening sentence is compared, so the text after it may change freely. A failure
        // prints the whole text.
        QVERIFY2(prompter->messages.back().informativeText.startsWith(
                     QStringLiteral("Wollen Sie wirklich alle Gruppen zurücksetzen?")),
                 qPrintable(prompter->messages.back().informativeText));
    }

private:
    // Looks for a menu first and then for a command, since the two keep their text in different
    // properties. A name found in neither gives a readable text, so the comparison in the test
    // fails with the name in it instead of a null pointer being followed. The window must be open.
    QString textOf(const QString& objectName) const
    {
        if (auto* menu = window->findChild<QMenu*>(objectName))
            return menu->title();
        if (auto* action = window->findChild<QAction*>(objectName))
            return action->text();
        return QStringLiteral("(no %1 in the window)").arg(objectName);
    }

    // Owned by the test: cleanup() deletes what is in here.
    QList<QTranslator*> installed;
};

QTEST_MAIN(TestGermanWindow)
#include "tst_germanwindow.moc"
