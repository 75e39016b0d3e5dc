/*
 * Drives the window's export actions through a scripted prompter and checks the names and sizes of
 * the files written and the exact messages shown. init() clears the stored settings, opens the
 * window and loads two small images with four colors between them, so each test starts from the
 * same palette. A test then stores preferences, queues the answers the prompts will ask for and
 * triggers a menu action. File names carry the palette's hash, so expected names are built with
 * hash() while the document is open.
 */
#include "WindowTest.h"

#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QDir>
#include <QImage>
#include <QSettings>
#include <QtTest>

namespace {

// The wording is compared exactly. The 4096 in it is the fit-within size in force when no
// preference is stored, which is the state init() leaves.
const QString sizeWarning = QStringLiteral("Palette images are 8192 x 1, larger than the fit-within size "
                                           "4096: some GPUs cannot load them (OpenGL ES "
                                           "3.0 and WebGL 2 guarantee 2048).");
const QString warningText = QStringLiteral("The files were written, but some GPUs may not load them.");

// Writes to the same organization and application that init() clears, so a preference stored by
// one test does not reach the next.
void setPreference(const QString& key, const QVariant& value)
{
    QSettings(QStringLiteral("Marrowfenworks"), QStringLiteral("Tintwerk")).setValue(key, value);
}

// Sorting by name gives a fixed order, so callers can compare the result with a whole list.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

/// The window's exports and the fit-within size: the palette atlas and the preview page from the
/// File menu and with Export All as the preferences say, the preferences' sizes reaching the files,
/// and the warning after an export whose textures pass the limit.
class TestFitExports : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareFolders()); }
    void init();
    void cleanup() { QVERIFY2(closeWindow(), "the script held answers nobody asked for"); }

    void menuWritesTheAtlasAndThePage();
    void exportAllWritesWhatThePreferencesAsk_data();
    void exportAllWritesWhatThePreferencesAsk();
    void fitWithinLaysOutTheAtlas_data();
    void fitWithinLaysOutTheAtlas();
    void oversizeTexturesAreWarnedOf();

private:
    // Computed from the current palette on each call, so it needs an open window with the images
    // loaded.
    QString hash() const { return window->currentDocument().palette().GetPaletteStructureMD5(true); }
    QString freshFolder(const QString& name) const
    {
        // The folder is emptied first, so a listing after an export shows that export's files and
        // no leftovers from an earlier data row.
        const QString folder = dir.filePath(name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }
};

void TestFitExports::init()
{
    // Clearing comes before opening the window, so that the window starts on default preferences.
    QSettings(QStringLiteral("Marrowfenworks"), QStringLiteral("Tintwerk")).clear();
    QVERIFY(openWindow());
    QImage hero(3, 2, QImage::Format_ARGB32);
    hero.fill(qRgb(30, 180, 40));
    // hero ends up with green, opaque red and a half-transparent dark red; gem repeats the red and
    // adds blue. The shared red counts once, which gives the 4 colors checked at the end.
    hero.setPixel(0, 0, qRgb(200, 30, 30));
    hero.setPixel(1, 0, qRgba(120, 10, 10, 128));
    QImage gem(2, 1, QImage::Format_ARGB32);
    gem.setPixel(0, 0, qRgb(200, 30, 30));
    gem.setPixel(1, 0, qRgb(10, 10, 220));
    openColorImages(
        {writeImage(QStringLiteral("hero.png"), hero), writeImage(QStringLiteral("gem.png"), gem)});
    QCOMPARE(window->currentDocument().palette().GetPaletteColorCount(), 4);
}

// Runs the atlas and page exports from the menu with default preferences, then repeats the atlas
// export with no folder chosen.
void TestFitExports::menuWritesTheAtlasAndThePage()
{
    const QString atlas = freshFolder(QStringLiteral("atlas"));
    prompter->fileAnswers = {atlas};
    trigger("actionExport_Palette_Atlas");
    QCOMPARE(prompter->captions.constLast(), QStringLiteral("Save Palette Atlas"));
    QCOMPARE(filesIn(atlas), (QStringList{"Variants_p" + hash() + ".json", "Variants_p" + hash() + ".png"}));

    const QString page = freshFolder(QStringLiteral("page"));
    prompter->fileAnswers = {page};
    trigger("actionExport_Preview_Page");
    QCOMPARE(prompter->captions.constLast(), QStringLiteral("Save Preview Page"));
    QCOMPARE(filesIn(page), QStringList{"Preview_p" + hash() + ".html"});

    // Within the limit nothing is said; a folder not chosen writes nothing.
    QCOMPARE(prompter->messageTexts(), QStringList());
    // An empty answer stands for a cancelled dialog. The atlas folder still holds its two files
    // from the first export.
    prompter->fileAnswers = {QString()};
    trigger("actionExport_Palette_Atlas");
    QCOMPARE(filesIn(atlas).size(), 2);
}

// Qt Test calls this before init() has opened the window, so the hash is not known yet and the
// test fills in {h} later.
void TestFitExports::exportAllWritesWhatThePreferencesAsk_data()
{
    QTest::addColumn<bool>("atlas");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QStringList>("extras"); // {h} for the palette hash
    QTest::addColumn<QString>("note");

    QTest::newRow("neither") << false << false << QStringList() << QString();
    QTest::newRow("atlas") << true << false << QStringList{"Variants_p{h}.json", "Variants_p{h}.png"}
                           << "The palette atlas was saved too: Variants_p{h}.png and Variants_p{h}.json.";
    QTest::newRow("preview page") << false << true << QStringList{"Preview_p{h}.html"}
                                  << "The preview page was saved too: Preview_p{h}.html.";
    QTest::newRow("both") << true << true
                          << QStringList{"Preview_p{h}.html", "Variants_p{h}.json", "Variants_p{h}.png"}
                          << "The palette atlas and the preview page were saved too: Variants_p{h}.png, "
                             "Variants_p{h}.json and Preview_p{h}.html.";
}

void TestFitExports::exportAllWritesWhatThePreferencesAsk()
{
    QFETCH(bool, atlas);
    QFETCH(bool, preview);
    QFETCH(QStringList, extras);
    QFETCH(QString, note);

    // The window is already open here, so Export All has to use the preferences as they stand when
    // it runs.
    setPreference(QStringLiteral("ExportPaletteAtlas"), atlas);
    setPreference(QStringLiteral("ExportPreviewPage"), preview);
    const QString h = hash();
    const QString folder = freshFolder(QStringLiteral("all"));
    prompter->fileAnswers = {folder};
    // Export All reports its result even when neither extra was asked for, so an answer is queued
    // for all four rows.
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");

    QStringList expected{"Palette_p" + h + ".png", "Recolor_p" + h + ".png", "gem_indexed_p" + h + ".png",
                         "hero_indexed_p" + h + ".png"};
    // replace() edits a string in place, so a copy of the const entry is changed.
    for (const QString& extra : extras)
        expected << QString(extra).replace("{h}", h);
    // The extras were appended after the images, while filesIn() returns names in sorted order.
    expected.sort();
    QCOMPARE(filesIn(folder), expected);
    QCOMPARE(prompter->messages.size(), std::size_t(1));
    QVERIFY(prompter->messages[0].text.startsWith("Indexed versions of all open images"));
    // For the row "neither" the note is empty, so the message must carry no extra text at all.
    QCOMPARE(prompter->messages[0].informativeText, note.replace("{h}", h));
    QVERIFY(!window->isWindowModified());
}

void TestFitExports::fitWithinLaysOutTheAtlas_data()
{
    QTest::addColumn<int>("fitWithin");
    QTest::addColumn<QSize>("atlas");

    // Two blocks, the original palette and the recolor palette, each 2048 x 1: as many to a row as
    // the limit holds.
    QTest::newRow("2048: one to a row") << 2048 << QSize(2048, 2);
    // 4096 / 2048 = 2 blocks fit side by side, giving 4096 x 1. At 2048 one fits and the second
    // goes below it, giving 2048 x 2. At 16384 eight would fit, but the atlas is no wider than its
    // two blocks.
    QTest::newRow("4096: both in a row") << 4096 << QSize(4096, 1);
    QTest::newRow("16384: both in a row") << 16384 << QSize(4096, 1);
}

void TestFitExports::fitWithinLaysOutTheAtlas()
{
    QFETCH(int, fitWithin);
    QFETCH(QSize, atlas);

    // A fixed width with the height "as needed".
    setPreference(QStringLiteral("PaletteExportAutosize"), false);
    setPreference(QStringLiteral("PaletteExportWidth"), 2048);
    setPreference(QStringLiteral("PaletteExportHeight"), 0);
    setPreference(QStringLiteral("PaletteExportFitWithin"), fitWithin);
    const QString folder = freshFolder(QStringLiteral("laid-out"));
    prompter->fileAnswers = {folder};
    trigger("actionExport_Palette_Atlas");
    // All three layouts stay within their own limit, so no warning may appear.
    QCOMPARE(prompter->messageTexts(), QStringList());
    QCOMPARE(QImage(QDir(folder).filePath("Variants_p" + hash() + ".png")).size(), atlas);
}

void TestFitExports::oversizeTexturesAreWarnedOf()
{
    // The fit-within size is left unset, so the default of 4096 applies and a width of 8192 passes
    // it.
    setPreference(QStringLiteral("PaletteExportAutosize"), false);
    setPreference(QStringLiteral("PaletteExportWidth"), 8192);
    setPreference(QStringLiteral("PaletteExportHeight"), 1);
    const QString folder = freshFolder(QStringLiteral("oversize"));

    // A palette alone: the file is written, then the warning.
    const QString original = QDir(folder).filePath("Palette_p" + hash() + ".png");
    // This export asks for a file, so the answer is a full path, unlike the folder answers given
    // to the other exports.
    prompter->fileAnswers = {original};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_Original_Palette");
    QCOMPARE(QImage(original).size(), QSize(8192, 1));
    QCOMPARE(prompter->messageTexts(), QStringList{warningText});
    QCOMPARE(prompter->messages.back().informativeText, sizeWarning);

    // Export All tells it in its own message.
    prompter->messages.clear();
    prompter->fileAnswers = {folder};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");
    QCOMPARE(prompter->messages.size(), std::size_t(1));
    QCOMPARE(prompter->messages.back().informativeText, sizeWarning);

    // The atlas of two such blocks passes the limit too.
    prompter->messages.clear();
    prompter->fileAnswers = {folder};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_Palette_Atlas");
    QCOMPARE(prompter->messageTexts(), QStringList{warningText});
    // A block of 8192 is wider than 4096, so the two blocks are stacked to 8192 x 2. The text
    // names the palette images first and the atlas on a second line.
    QCOMPARE(prompter->messages.back().informativeText,
             sizeWarning + "\nThe palette atlas is 8192 x 2, larger than the fit-within size 4096: some GPUs "
                           "cannot load it (OpenGL ES 3.0 and WebGL 2 guarantee 2048).");

    // Index images hold no palette: nothing to warn of.
    prompter->messages.clear();
    // No message answer is queued, because this export must finish without showing one.
    prompter->fileAnswers = {freshFolder(QStringLiteral("index"))};
    trigger("actionExport_Index_Image");
    QCOMPARE(prompter->messageTexts(), QStringList());
}

QTEST_MAIN(TestFitExports)
#include "tst_fitexports.moc"
