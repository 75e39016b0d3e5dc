// The command line writes byte for byte the files that the window writes for the same sprites,
// groups, recipes and preferences: the window is driven through its menus with a script
// answering its dialogs, tintwerk-cli runs as a separate process, and the two folders are
// compared file by file.

#include "CliRunner.h"
#include "app/WindowTest.h"
#include "common/Recipes.h"

#include "dialogs/AutomaticGroupGeneration.h"
#include "model/Palette.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <functional>

namespace {

// Six hues in eight shades, enough colors for clustering to have a choice.
QImage hues()
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // A row per hue, 0 to 300 in steps of 60, and a column per shade, with values from 80 to 220,
    // which stays within QColor's ranges.
    for (int hue = 0; hue < 6; ++hue)
        for (int shade = 0; shade < 8; ++shade)
            image.setPixel(shade, hue, QColor::fromHsv(hue * 60, 200, 80 + shade * 20).rgba());
    // Replaces the darkest red, leaving 47 opaque pixels and one transparent.
    image.setPixel(0, 0, 0x00000000u);
    return image;
}

// A few colors, one of them half transparent, one shared with the hues.
QImage small()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    // The third pixel is the shared color: the hues have it in row 2 (2 * 60 = 120), column 1 (80
    // + 20 = 100). The transparent pixel keeps white in its color bits, and opaque red occurs
    // twice.
    const QRgb pixels[] = {0xFFFF0000u, 0x80FF0000u, QColor::fromHsv(120, 200, 100).rgba(),
                           0x00FFFFFFu, 0xFF202020u, 0xFFFF0000u};
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, pixels[i]);
    return image;
}

// The settings of the window's grouping dialog for one row. The weights are slider positions in
// percent, so 37 here corresponds to 0.37 on the command line; 50 and 50 have to match what
// --groups uses when no --weights are given.
struct Grouping
{
    int count = 0; // 0: the one group the window starts with
    bool cie = false;
    int saturation = 50;
    int value = 50;
};

} // namespace

// Needed to use the type as a column of test data, and has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Grouping)

class TestCliWindowParity : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every data row, as cleanup() does after it, so each row has a window of its own.
    // The sprites are written once, in initTestCase().
    void init();
    void cleanup();

    void exportMatchesExportAll_data();
    void exportMatchesExportAll();
    void paletteAndRecolorReuseMatchWindow();
    void recolorMatchesExportRecoloredImages();

private:
    // Both sides get the sprites in this one order, so a difference in order can't be the cause of
    // differing files.
    QStringList sprites() const { return {spriteA, spriteB}; }
    void group(const Grouping& grouping);
    void exportAll(const QString& folder);
    void exportRecolored(const QString& folder);
    // The window's groups made, recolored and exported into the folder.
    void makeRecoloredSet(const QString& folder);

    QString spriteA;
    QString spriteB;
};

void TestCliWindowParity::initTestCase()
{
    QVERIFY(prepareFolders());
    QDir().mkpath(dir.filePath(QStringLiteral("sprites")));
    spriteA = dir.filePath(QStringLiteral("sprites/hero.png"));
    spriteB = dir.filePath(QStringLiteral("sprites/slime.png"));
    QVERIFY(hues().save(spriteA));
    QVERIFY(small().save(spriteB));
}

void TestCliWindowParity::init()
{
    // Preferences stored by an earlier row would otherwise still be in force for this one.
    QSettings(QStringLiteral("Marrowfenworks"), QStringLiteral("Tintwerk")).clear();
    QVERIFY(openWindow());
}

void TestCliWindowParity::cleanup()
{
    // Closing also checks the script: an answer left over means that an expected dialog never came
    // up.
    QVERIFY2(closeWindow(), "a scripted answer was not used");
}

void TestCliWindowParity::group(const Grouping& grouping)
{
    if (grouping.count == 0)
        return;
    bool ran = false;
    // The timer has to be started before the action, because trigger() does not return while the
    // modal dialog is open. The dialog's event loop then runs the function.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<AutomaticGroupGeneration*>(QApplication::activeModalWidget());
        // A failure in here leaves only the function, not group(); ran stays false and is checked
        // again after the action.
        QVERIFY(dialog);
        ran = true;
        dialog->findChild<QSpinBox*>(QStringLiteral("colorGroupCount"))->setValue(grouping.count);
        dialog->findChild<QCheckBox*>(QStringLiteral("CIEDistance"))->setChecked(grouping.cie);
        dialog->findChild<QSlider*>(QStringLiteral("saturationWeight"))->setValue(grouping.saturation);
        dialog->findChild<QSlider*>(QStringLiteral("valueWeight"))->setValue(grouping.value);
        // Comes last, since the groups are made from the values set above.
        dialog->findChild<QPushButton*>(QStringLiteral("regenerateIndex"))->click();
    });
    trigger("actionAutomatic_Group_Generation");
    QVERIFY(ran);
    QVERIFY(window->currentPalette().GetPaletteGroupCount() > 1);
}

void TestCliWindowParity::exportAll(const QString& folder)
{
    // Answers are queued before the action that asks for them. This export asks for a folder and
    // then shows a message, whereas exporting recolored images asks only for the folder.
    prompter->fileAnswers.push_back(folder);
    prompter->messageAnswers.push_back(QMessageBox::Ok);
    trigger("actionExport_All");
}

void TestCliWindowParity::exportRecolored(const QString& folder)
{
    prompter->fileAnswers.push_back(folder);
    trigger("actionExport_Recolored_Images");
}

void TestCliWindowParity::exportMatchesExportAll_data()
{
    // A row states the same settings three ways: preferences stored for the window, values for its
    // grouping dialog, and the options that should have the same effect on the command line.
    QTest::addColumn<QVariantMap>("preferences");
    QTest::addColumn<Grouping>("grouping");
    QTest::addColumn<QStringList>("options");

    QTest::newRow("one group, default preferences") << QVariantMap() << Grouping() << QStringList();
    QTest::newRow("fixed palette size") << QVariantMap{{"PaletteExportAutosize", false},
                                                       {"PaletteExportWidth", 40},
                                                       {"PaletteExportHeight", 9}}
                                        << Grouping() << QStringList{"--width", "40", "--height", "9"};
    // A height of 0 in the preferences matches leaving out --height.
    QTest::newRow("fixed width alone") << QVariantMap{{"PaletteExportAutosize", false},
                                                      {"PaletteExportWidth", 40},
                                                      {"PaletteExportHeight", 0}}
                                       << Grouping() << QStringList{"--width", "40"};
    QTest::newRow("fit within 2048, with the atlas and the preview page")
        << QVariantMap{{"PaletteExportFitWithin", 2048},
                       {"ExportPaletteAtlas", true},
                       {"ExportPreviewPage", true}}
        << Grouping{3} << QStringList{"--max-texture", "2048", "--atlas", "--preview", "--groups", "3"};
    QTest::newRow("without metadata") << QVariantMap{{"PaletteExportIncludeMetadata", false}} << Grouping{3}
                                      << QStringList{"--no-metadata", "--groups", "3"};
    QTest::newRow("clustered with the dialog's defaults")
        << QVariantMap() << Grouping{4} << QStringList{"--groups", "4"};
    // The first weight has no slider in the dialog's script and stays 1. Saturation 37 and value
    // 80 become 0.37 and 0.8.
    QTest::newRow("clustered, CIE metrics and own weights")
        << QVariantMap() << Grouping{5, true, 37, 80}
        << QStringList{"--groups", "5", "--cie", "--weights", "1,0.37,0.8"};
    QTest::newRow("clustered, plain with own weights")
        << QVariantMap() << Grouping{6, false, 63, 21}
        << QStringList{"--groups", "6", "--weights", "1,0.63,0.21"};
}

void TestCliWindowParity::exportMatchesExportAll()
{
    QFETCH(QVariantMap, preferences);
    QFETCH(Grouping, grouping);
    QFETCH(QStringList, options);

    // init() has already opened the window on cleared settings, so these are stored before the
    // sprites are opened and exported; sync() writes them out at once.
    QSettings settings(QStringLiteral("Marrowfenworks"), QStringLiteral("Tintwerk"));
    for (auto it = preferences.cbegin(); it != preferences.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();

    openColorImages(sprites());
    group(grouping);
    const QString byWindow = freshFolder(dir.path(), QStringLiteral("window"));
    exportAll(byWindow);

    const QString byCli = freshFolder(dir.path(), QStringLiteral("cli"));
    const CliResult result = runCli(QStringList{"export", "-o", byCli} + options + sprites());
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // A warning counts as a failure too, even when the files agree.
    QCOMPARE(result.err, QString());
    COMPARE_FOLDERS(byCli, byWindow);
}

void TestCliWindowParity::makeRecoloredSet(const QString& folder)
{
    openColorImages(sprites());
    group(Grouping{3});
    const Palette& palette = window->currentPalette();
    QCOMPARE(palette.GetPaletteGroupCount(), 3);
    // The reference is const, but the groups are reached through pointers into the window's own
    // palette, so the export below writes these recipes. The three differ, so mixed-up groups
    // would show.
    palette.GetPaletteGroup(0)->SetRemapParams(recipe(0.25f, 1.0f, false));
    palette.GetPaletteGroup(1)->SetRemapParams(recipe(0.0f, 1.0f, true));
    palette.GetPaletteGroup(2)->SetRemapParams(recipe(-0.1f, 0.5f, false));
    exportAll(folder);
}

// Groups and recipes taken from palettes that an earlier export wrote: the window opens the
// sprites and both palettes, the command line gets them as options.
void TestCliWindowParity::paletteAndRecolorReuseMatchWindow()
{
    const QString first = freshFolder(dir.path(), QStringLiteral("first"));
    makeRecoloredSet(first);
    const QString palette = QDir(first).filePath(filesIn(first).filter(QStringLiteral("Palette_p")).value(0));
    const QString recolor = QDir(first).filePath(filesIn(first).filter(QStringLiteral("Recolor_p")).value(0));

    // Opens the sprites anew, so that groups and recipes come from the two palette files and not
    // from what makeRecoloredSet() left in the window.
    openColorImages(sprites());
    prompter->fileAnswers.push_back(palette);
    trigger("actionOpen_Original_Palette");
    prompter->fileAnswers.push_back(recolor);
    trigger("actionOpen_Palette_as_Recolor");
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 3);
    const QString byWindow = freshFolder(dir.path(), QStringLiteral("window"));
    exportAll(byWindow);
    // Goes into the same folder as the export before it, because --recolored writes both kinds of
    // files in a single run.
    exportRecolored(byWindow);

    const QString byCli = freshFolder(dir.path(), QStringLiteral("cli"));
    const CliResult result =
        runCli(QStringList{"export", "--palette", palette, "--recolor", recolor, "--recolored", "-o", byCli} +
               sprites());
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    COMPARE_FOLDERS(byCli, byWindow);
    // The reused groups give the same set as the first export.
    for (const QString& name : filesIn(first))
        QCOMPARE(fileBytes(QDir(byCli).filePath(name)), fileBytes(QDir(first).filePath(name)));
}

void TestCliWindowParity::recolorMatchesExportRecoloredImages()
{
    const QString set = freshFolder(dir.path(), QStringLiteral("set"));
    makeRecoloredSet(set);
    const QString palette = QDir(set).filePath(filesIn(set).filter(QStringLiteral("Palette_p")).value(0));
    const QString recolor = QDir(set).filePath(filesIn(set).filter(QStringLiteral("Recolor_p")).value(0));
    QStringList indexImages;
    for (const QString& name : filesIn(set).filter(QStringLiteral("_indexed_p")))
        indexImages << QDir(set).filePath(name);
    QCOMPARE(indexImages.size(), 2);

    // This dialog takes several files at once, so its answer is a list and has a queue of its own.
    prompter->fileListAnswers.push_back(indexImages);
    trigger("actionOpen_Index_Image");
    // The script opens no original palette here, while the command line is given one with
    // --palette.
    prompter->fileAnswers.push_back(recolor);
    trigger("actionOpen_Palette_as_Recolor");
    const QString byWindow = freshFolder(dir.path(), QStringLiteral("window"));
    exportRecolored(byWindow);

    const QString byCli = freshFolder(dir.path(), QStringLiteral("cli"));
    const CliResult result =
        runCli(QStringList{"recolor", "--palette", palette, "--recolor", recolor, "-o", byCli} + indexImages);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    COMPARE_FOLDERS(byCli, byWindow);
}

// The window needs a full QApplication, unlike the tests that only start the command line.
QTEST_MAIN(TestCliWindowParity)
#include "tst_cliwindowparity.moc"
