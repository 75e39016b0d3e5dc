/*
 * Drives the main window through its menu commands to export recolor sets, palettes and images
 * into folders and to open them again, then checks the files, the messages and the state left
 * behind. Answers to file dialogs and message boxes are queued on the prompter before a command is
 * triggered, and what was asked is read back from it afterwards. Each test starts with cleared
 * settings and a new window. The hash in the file names ties index images to their palette. Tests
 * of failing commands compare the open set before and after.
 */
#include "HeaderOnlyPng.h"
#include "WindowTest.h"
#include "common/PixelImages.h"
#include "recolorset/PaletteOfColors.h"

#include "app/LaunchFiles.h"
#include "app/TintwerkMain.h"
#include "model/Palette.h"
#include "widgets/ImageViewer.h"
#include "widgets/LinearSlider.h"
#include "widgets/PaletteGroupView.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSpinBox>
#include <QtTest>

namespace {

const QRgb red = qRgb(200, 30, 30);
const QRgb darkRed = qRgb(120, 10, 10);
const QRgb green = qRgb(30, 180, 40);
const QRgb blue = qRgb(20, 40, 200);
const QRgb yellow = qRgb(230, 220, 40);
// Alpha 200: a partly transparent color is still a palette color with an index of its own, while
// pixels of the alpha 0 color below get no entry. The two sprites therefore hold 7 palette colors
// together, not 8.
const QRgb purple = qRgba(130, 40, 160, 200);
const QRgb cyan = qRgb(40, 200, 210);
const QRgb clear = qRgba(0, 0, 0, 0);

// Only files are listed, so a folder that blocks a file's name does not appear. Names sort by
// character code, which is why the expected lists put Palette_ and Recolor_ before a_, and "sprite
// (b)" before "sprite_".
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Every group as its members' ARGB values, in group order.
std::vector<std::vector<QRgb>> groupsOf(const Palette& palette)
{
    std::vector<std::vector<QRgb>> groups;
    for (int i = 0; i < palette.GetPaletteGroupCount(); ++i) {
        std::vector<QRgb> members;
        for (const auto& color : palette.GetPaletteGroup(i)->GetAllColors())
            members.push_back(color->GetColor().rgba());
        groups.push_back(members);
    }
    return groups;
}

// Everything of the open set that a failed command must leave as it was.
struct OpenSet
{
    std::vector<QRgb> colors;
    std::vector<std::vector<QRgb>> groups;
    // Seven numbers for each group: the six shifts and scales, then 1 or 0 for transparent, so
    // that a whole recipe compares as one vector.
    std::vector<std::vector<float>> recipes;
    // Address and pixels by file name. Comparing the address too shows an image that was loaded
    // anew with the same content, which the pixels alone would hide. The pointer is only compared,
    // never followed.
    std::map<QString, std::pair<const QImage*, QImage>> images;
    QString shown;
    QStringList menu;
    size_t groupViews = 0;

    bool operator==(const OpenSet& other) const
    {
        return colors == other.colors && groups == other.groups && recipes == other.recipes &&
               images == other.images && shown == other.shown && menu == other.menu &&
               groupViews == other.groupViews;
    }
};

OpenSet openSetOf(const TintwerkMain& window)
{
    // Everything is copied out of the window, so the snapshot stays as it was while the command
    // under test works on the live palette and images.
    OpenSet set;
    const Palette& palette = window.currentPalette();
    for (const auto& color : palette.GetAllColors())
        set.colors.push_back(color->GetColor().rgba());
    set.groups = groupsOf(palette);
    for (int i = 0; i < palette.GetPaletteGroupCount(); ++i) {
        const PaletteGroupRemapParams& r = palette.GetPaletteGroup(i)->GetRemapParams();
        set.recipes.push_back({r.hueShift, r.saturationShift, r.valueShift, r.hueScale, r.saturationScale,
                               r.valueScale, r.transparent ? 1.0f : 0.0f});
    }
    for (const auto& [name, image] : window.openImages())
        set.images[name] = {image.get(), *image};
    set.shown = window.shownFileName();
    for (const QAction* action : window.findChild<QMenu*>(QStringLiteral("menuImages"))->actions())
        set.menu << action->text();
    set.groupViews = window.colorGroupViews().size();
    return set;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY returns from this helper only: on failure the test is marked as failed, but its
    // caller goes on. The file is flushed and closed when it goes out of scope.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// QObject has to be the first base class, since moc takes the meta-object from the first one.
// WindowTest brings the window, the prompter, the test folder and the helpers that click and
// trigger.
class TestExportAndReopen : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip();
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row, with init() and cleanup() around every row. Each row therefore gets its own window
    // and cleared settings.
    void startedWithFilesOfASet_data();
    void startedWithFilesOfASet();
    void refusedStartIsTold();
    void reopenedSetIsExportedUnderItsNames();
    void withoutMetadataTheSetCannotBeReopened();
    void fileNames();
    void hashFollowsMetadataPreference();
    void fixedPaletteSizeTooSmall();
    void unwritableFolderIsReported();
    void exportReplacesEarlierFiles();
    void missingPaletteIsLocated();
    void recolorPaletteIsNotAnOriginal();
    void locatingCancelledKeepsOpenSet();
    void paletteErrorsAreShownAndChangeNothing_data();
    void paletteErrorsAreShownAndChangeNothing();
    void hugePaletteImageIsRefused();
    void largeIndexImageWarns();
    void originalPaletteRegroups();
    void preferencesCommand();
    void sameNamedImagesKeepTheirFiles();
    void failedReopenKeepsOpenSet_data();
    void failedReopenKeepsOpenSet();
    void paletteOfManyColorsAsks_data();
    void paletteOfManyColorsAsks();
    void emptySetIsNotExported_data();
    void emptySetIsNotExported();
    void progressClosesBeforeTheMessage_data();
    void progressClosesBeforeTheMessage();
    void longExportsShowProgressAtOnce_data();
    void longExportsShowProgressAtOnce();
    void setOfAnotherColorOrderIsRefused_data();
    void setOfAnotherColorOrderIsRefused();

private:
    void openSprites();
    void makeGroupsAndRecolors();
    void setPreference(const QString& key, const QVariant& value);
    // The flag has to match the metadata preference in force at export, as the two hashes differ
    // once there are several groups and file names carry the one that matches.
    QString hash(bool metadata) const { return window->currentPalette().GetPaletteStructureMD5(metadata); }
    QString exportFolder(const QString& name);

    // Paths of the two sprites, written once for all tests. With both open, a is the shown one,
    // which several tests use to see that a refused command changed nothing.
    QString a;
    QString b;
};

void TestExportAndReopen::initTestCase()
{
    QVERIFY(prepareFolders());
    a = dir.filePath(QStringLiteral("a.png"));
    b = dir.filePath(QStringLiteral("b.png"));
    // Eight pixels in rows of four, so 4 x 2: red, dark red, green and blue on top, where
    // makeGroupsAndRecolors() clicks them. Red comes again at the end, and green again in b, to
    // show that a repeated color is counted once.
    QVERIFY(imageOf({red, darkRed, green, blue, clear, yellow, purple, red}, 4).save(a));
    QVERIFY(imageOf({cyan, green, clear}, 3).save(b));
}

void TestExportAndReopen::init()
{
    // Cleared before the window opens, so that a preference set by one test reaches neither the
    // next test nor its window.
    QSettings(QStringLiteral("Marrowfenworks"), QStringLiteral("Tintwerk")).clear();
    QVERIFY(openWindow());
}

void TestExportAndReopen::cleanup()
{
    // An answer that is still queued means a question the test expected was not asked. This check
    // is why tests can leave out an explicit count of the dialogs they script.
    QVERIFY2(closeWindow(), "a scripted answer was not used");
}

void TestExportAndReopen::setPreference(const QString& key, const QVariant& value)
{
    // Tests call this while the window is already open, so the commands have to read the
    // preferences when they run. The temporary object writes the value out when it is destroyed.
    QSettings(QStringLiteral("Marrowfenworks"), QStringLiteral("Tintwerk")).setValue(key, value);
}

QString TestExportAndReopen::exportFolder(const QString& name)
{
    const QString folder = dir.filePath(name);
    // Emptied first, because data rows use the same folder again and the tests compare complete
    // file lists. Calling this for a folder that already holds an export deletes that export.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

void TestExportAndReopen::openSprites()
{
    openColorImages({a, b});
}

void TestExportAndReopen::makeGroupsAndRecolors()
{
    // Groups: {yellow, purple, cyan}, {red, dark red} turned a quarter round, {green, blue} made
    // transparent; the first one's saturation lowered.
    click("originalImageViewer", {0, 0});
    // The last argument makes the click additive, so red stays picked and dark red joins it before
    // both are isolated.
    click("originalImageViewer", {1, 0}, true);
    trigger("actionIsolate_Selected_Color");
    // The group just isolated is the one being edited, so the slider acts on {red, dark red}. The
    // slider has to be moved before the next isolate, which makes another group current.
    window->findChild<LinearSlider*>(QStringLiteral("hueSlider"))->setValue(90.0f);
    click("originalImageViewer", {2, 0});
    click("originalImageViewer", {3, 0}, true);
    trigger("actionIsolate_Selected_Color");
    // click() rather than setChecked(), so the window gets the same signals as from a user.
    // Unchecking opaque is what makes {green, blue} transparent.
    window->findChild<QCheckBox*>(QStringLiteral("opaqueCheckbox"))->click();
    auto* first = window->colorGroupViews().at(0);
    // Sends the signal a click on the first group's view would send, which makes that group
    // current again before its saturation is changed.
    emit first->paletteGroupClicked(first);
    window->findChild<LinearSlider*>(QStringLiteral("saturationSlider"))->setValue(-50.0f);
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 3);
}

void TestExportAndReopen::roundTrip()
{
    openSprites();
    makeGroupsAndRecolors();
    const Palette& before = window->currentPalette();
    // Groups and recipes are kept as copies, because the reference above leads to the window's
    // live palette and reopening the set gives the window new contents.
    const auto groups = groupsOf(before);
    std::vector<PaletteGroupRemapParams> recipes;
    for (int i = 0; i < before.GetPaletteGroupCount(); ++i)
        recipes.push_back(before.GetPaletteGroup(i)->GetRemapParams());
    QVERIFY(recipes[2].transparent);
    const QString hashBefore = hash(true);

    const QString folder = exportFolder(QStringLiteral("set"));
    // One folder for each of the two commands below, taken in the order they are triggered. Only
    // the second command ends with a message, so a single Ok is enough.
    prompter->fileAnswers = {folder, folder};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_Recolored_Images");
    trigger("actionExport_All");
    QCOMPARE(prompter->messageTexts().size(), 1);
    QVERIFY(prompter->messageTexts()[0].startsWith(QStringLiteral("Indexed versions of all open images")));

    // Reopen: the palette is found through the hash in the name, without asking.
    const QString aIndexed = QDir(folder).filePath(QStringLiteral("a_indexed_p%1.png").arg(hashBefore));
    const QString bIndexed = QDir(folder).filePath(QStringLiteral("b_indexed_p%1.png").arg(hashBefore));
    prompter->fileListAnswers.push_back({aIndexed, bIndexed});
    trigger("actionOpen_Index_Image");
    // Still the one message from the export: neither a search for the palette nor a question about
    // unsaved changes was added.
    QCOMPARE(prompter->messages.size(), size_t(1));
    QCOMPARE(window->shownFileName(), aIndexed);
    QCOMPARE(groupsOf(window->currentPalette()), groups);
    QCOMPARE(hash(true), hashBefore);

    // The index images and the original palette give back the groups; the recipes come from the
    // recolor palette, which is opened as a second step.
    prompter->fileAnswers = {QDir(folder).filePath(QStringLiteral("Recolor_p%1.png").arg(hashBefore))};
    trigger("actionOpen_Palette_as_Recolor");
    QCOMPARE(prompter->captions.last(), QStringLiteral("Open Recolor Palette"));
    const Palette& after = window->currentPalette();
    // The shifts and scales are compared exactly, without a tolerance, so the recolor palette must
    // store them without rounding.
    for (int i = 0; i < after.GetPaletteGroupCount(); ++i) {
        const PaletteGroupRemapParams& restored = after.GetPaletteGroup(i)->GetRemapParams();
        QCOMPARE(restored.hueShift, recipes[i].hueShift);
        QCOMPARE(restored.saturationShift, recipes[i].saturationShift);
        QCOMPARE(restored.valueShift, recipes[i].valueShift);
        QCOMPARE(restored.hueScale, recipes[i].hueScale);
        QCOMPARE(restored.saturationScale, recipes[i].saturationScale);
        QCOMPARE(restored.valueScale, recipes[i].valueScale);
        QCOMPARE(restored.transparent, recipes[i].transparent);
    }

    // Each reopened sprite recolors exactly as the exported recolored image.
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b")}) {
        // Both markers are filled in one call, so text that comes in through the name is not
        // searched for markers again.
        const QImage indexImage(
            QDir(folder).filePath(QStringLiteral("%1_indexed_p%2.png").arg(name, hashBefore)));
        const auto decoded = after.CreateColorImage(indexImage);
        // QImage's comparison also looks at the pixel format, so both sides are brought to ARGB32
        // before they are compared.
        const QImage recolored = after.RecolorImage(*decoded)->convertToFormat(QImage::Format_ARGB32);
        const QImage exported = QImage(QDir(folder).filePath(name + QStringLiteral("_Recolored.png")))
                                    .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(recolored, exported);
    }
}

void TestExportAndReopen::startedWithFilesOfASet_data()
{
    // Names with %1 standing for the set's hash.
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("opened");
    // The original palette is moved into a folder of its own beside the set's.
    QTest::addColumn<bool>("paletteElsewhere");

    const QStringList both{"a_indexed_p%1.png", "b_indexed_p%1.png"};
    QTest::newRow("index images") << both << both << false;
    // A palette alone opens the index images that lie beside it, here both. The same goes for the
    // recolor palette in the next row.
    QTest::newRow("original palette") << QStringList{"Palette_p%1.png"} << both << false;
    QTest::newRow("recolor palette") << QStringList{"Recolor_p%1.png"} << both << false;
    // As soon as an index image is named, only the named ones open: a's index image lies in the
    // same folder but stays closed.
    QTest::newRow("index image and palette")
        << QStringList{"b_indexed_p%1.png", "Palette_p%1.png"} << QStringList{"b_indexed_p%1.png"} << false;
    QTest::newRow("index image and its palette from another folder")
        << QStringList{"b_indexed_p%1.png", "../elsewhere/Palette_p%1.png"}
        << QStringList{"b_indexed_p%1.png"} << true;
}

void TestExportAndReopen::startedWithFilesOfASet()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, opened);
    QFETCH(bool, paletteElsewhere);

    openSprites();
    makeGroupsAndRecolors();
    const auto groups = groupsOf(window->currentPalette());
    const QString h = hash(true);
    const QString folder = exportFolder(QStringLiteral("started"));
    prompter->fileAnswers = {folder};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");
    // A sprite beside the set is none of its files.
    QVERIFY(QFile::copy(a, QDir(folder).filePath(QStringLiteral("a.png"))));

    // A window as the program starts with, given the files as main() is.
    QVERIFY(closeWindow());
    // The new window starts with an empty list of messages. That is why zero can be expected
    // further down, although the export in the first window told its success.
    QVERIFY(openWindow());
    // Puts the hash into each name and the folder in front. It captures by reference, so it must
    // not be used beyond this function.
    auto inFolder = [&](const QStringList& names) {
        QStringList paths;
        for (const QString& name : names)
            paths << QDir(folder).filePath(name.arg(h));
        return paths;
    };
    if (paletteElsewhere) {
        const QString palette = QStringLiteral("Palette_p%1.png").arg(h);
        QVERIFY(QDir(folder).mkpath(QStringLiteral("../elsewhere")));
        // QFile::rename() does not replace an existing file and the elsewhere folder is not
        // emptied here. That suffices because a single row moves its palette.
        QVERIFY(
            QFile::rename(QDir(folder).filePath(palette), QDir(folder).filePath("../elsewhere/" + palette)));
    }
    const LaunchFiles launch = LaunchFiles::sort(inFolder(given));
    // Each row sorts to the same action, including those that name nothing but a palette.
    QCOMPARE(launch.action, LaunchFiles::Action::OpenIndexImages);
    window->openLaunchFiles(launch);

    QCOMPARE(prompter->messages.size(), size_t(0));
    QCOMPARE(window->shownFileName(), inFolder(opened).first());
    QStringList openNames;
    for (const auto& [name, image] : window->openImages())
        openNames << name;
    // Compared as ordered lists: the sprite a.png copied into the folder must be absent, and a's
    // index image comes before b's.
    QCOMPARE(openNames, inFolder(opened));
    QCOMPARE(groupsOf(window->currentPalette()), groups);
    QCOMPARE(hash(true), h);
    // Opening files at the start is not an edit, so closing this window must not lead to a
    // question about unsaved work.
    QVERIFY(!window->isWindowModified());
}

void TestExportAndReopen::refusedStartIsTold()
{
    // A plain sprite together with an index image cannot be opened in one go, so the whole list is
    // refused and neither file is opened.
    const LaunchFiles launch =
        LaunchFiles::sort({a, dir.filePath(QStringLiteral("a_indexed_p0A1B2C3D.png"))});
    QCOMPARE(launch.action, LaunchFiles::Action::Refuse);
    prompter->messageAnswers = {QMessageBox::Ok};
    window->openLaunchFiles(launch);
    // The window shows the text that sort() worked out, word for word, so the reason is phrased in
    // one place.
    QCOMPARE(prompter->messageTexts(), QStringList{launch.message});
    QVERIFY(window->openImages().empty());
}

void TestExportAndReopen::reopenedSetIsExportedUnderItsNames()
{
    openSprites();
    makeGroupsAndRecolors();
    const QString h = hash(true);
    const QString first = exportFolder(QStringLiteral("first"));
    // A folder of its own, so that the _indexed_ names of Export All and the _idx_ names of Export
    // Index Images can be compared as two complete lists.
    const QString firstOwn = exportFolder(QStringLiteral("first_idx"));
    prompter->fileAnswers = {first, firstOwn};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");
    trigger("actionExport_Index_Image");
    // Both exports of the same set carry the same hash, so this list also serves for the second
    // round below.
    const QStringList setNames{"Palette_p" + h + ".png", "Recolor_p" + h + ".png", "a_indexed_p" + h + ".png",
                               "b_indexed_p" + h + ".png"};
    QCOMPARE(filesIn(first), setNames);

    // One reopened through each kind of index image name, then given its recipes back.
    prompter->fileListAnswers.push_back(
        {QDir(first).filePath("a_indexed_p" + h + ".png"), QDir(firstOwn).filePath("b_idx_p" + h + ".png")});
    trigger("actionOpen_Index_Image");
    QCOMPARE(hash(true), h);
    prompter->fileAnswers = {QDir(first).filePath("Recolor_p" + h + ".png")};
    trigger("actionOpen_Palette_as_Recolor");

    // On the second export the suffix and hash of a reopened file must not be added again:
    // a_indexed_p<hash>.png gives a_indexed_p<hash>.png once more, and b_idx_p<hash>.png gives the
    // set name with _indexed_.
    const QString again = exportFolder(QStringLiteral("again"));
    const QString own = exportFolder(QStringLiteral("again_idx"));
    const QString recolored = exportFolder(QStringLiteral("again_recolored"));
    prompter->fileAnswers = {again, own, recolored};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");
    trigger("actionExport_Index_Image");
    trigger("actionExport_Recolored_Images");
    QCOMPARE(filesIn(again), setNames);
    QCOMPARE(filesIn(own), (QStringList{"a_idx_p" + h + ".png", "b_idx_p" + h + ".png"}));
    QCOMPARE(filesIn(recolored), (QStringList{"a_Recolored.png", "b_Recolored.png"}));
    // Equal names are not enough: the palettes and index images of the second round must match the
    // first in every pixel, which also shows that recipes and group order came back unchanged.
    for (const QString& name : setNames)
        QCOMPARE(QImage(QDir(again).filePath(name)), QImage(QDir(first).filePath(name)));
}

void TestExportAndReopen::withoutMetadataTheSetCannotBeReopened()
{
    // Set before the export, which then writes palettes without groups or recipes and names its
    // files by the hash that leaves the metadata out.
    setPreference(QStringLiteral("PaletteExportIncludeMetadata"), false);
    openSprites();
    makeGroupsAndRecolors();
    const QString flatHash = hash(false);
    const QString folder = exportFolder(QStringLiteral("flat"));
    prompter->fileAnswers = {folder};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");

    // Flat layout: the index is the position in palette order, so red (first seen) is index 0.
    const QImage aIndexed(QDir(folder).filePath(QStringLiteral("a_indexed_p%1.png").arg(flatHash)));
    QCOMPARE(aIndexed.pixel(0, 0), qRgb(0, 0, 0));
    // Green is the third color found, after red 0 and dark red 1, so its index is 2. Its group
    // plays no part here.
    QCOMPARE(aIndexed.pixel(2, 0), qRgb(2, 0, 0));

    // Its palette has no groups to read back: the user is told which file, and the open set stays.
    // Nor does the export count as saving the work, so opening asks first.
    QVERIFY(window->isWindowModified());
    const auto groups = groupsOf(window->currentPalette());
    prompter->fileListAnswers.push_back(
        {QDir(folder).filePath(QStringLiteral("a_indexed_p%1.png").arg(flatHash))});
    // Two questions in this order: discarding the unsaved groups, then the message that the
    // palette cannot be used.
    prompter->messageAnswers = {QMessageBox::Discard, QMessageBox::Ok};
    trigger("actionOpen_Index_Image");
    const QString palette = QDir::toNativeSeparators(QDir(folder).filePath("Palette_p" + flatHash + ".png"));
    QCOMPARE(prompter->messageTexts().last(), palette + QStringLiteral(" is not a palette image."));
    QCOMPARE(prompter->messages.back().informativeText, QStringLiteral("Palette contained no groups!"));
    QCOMPARE(window->shownFileName(), a);
    QCOMPARE(groupsOf(window->currentPalette()), groups);
}

void TestExportAndReopen::fileNames()
{
    openSprites();
    const QString h = hash(true);
    const QString folder = exportFolder(QStringLiteral("names"));

    prompter->fileAnswers = {folder};
    trigger("actionExport_Index_Image");
    QCOMPARE(prompter->captions.last(), QStringLiteral("Save Index Images"));
    // The folder offered first is that of the shown image, not the one used by an earlier export.
    QCOMPARE(prompter->directories.last(), dir.path());
    QCOMPARE(filesIn(folder), (QStringList{"a_idx_p" + h + ".png", "b_idx_p" + h + ".png"}));

    const QString recolored = exportFolder(QStringLiteral("recolored"));
    prompter->fileAnswers = {recolored};
    trigger("actionExport_Recolored_Images");
    QCOMPARE(prompter->captions.last(), QStringLiteral("Save Recolored Images"));
    QCOMPARE(filesIn(recolored), (QStringList{"a_Recolored.png", "b_Recolored.png"}));

    const QString set = exportFolder(QStringLiteral("recolorset"));
    prompter->fileAnswers = {set};
    // Only Export All reports success in a message. The two commands above stay silent, so an Ok
    // queued for them would be left over and fail the cleanup.
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");
    QCOMPARE(prompter->captions.last(), QStringLiteral("Save Recolor Set"));
    QCOMPARE(filesIn(set), (QStringList{"Palette_p" + h + ".png", "Recolor_p" + h + ".png",
                                        "a_indexed_p" + h + ".png", "b_indexed_p" + h + ".png"}));

    // The palettes are suggested under their names next to the shown image.
    const QString palettes = exportFolder(QStringLiteral("palettes"));
    // The names chosen differ from the suggested ones on purpose, so that the file list below
    // shows that the user's choice is what gets written.
    prompter->fileAnswers = {QDir(palettes).filePath(QStringLiteral("mine.png")),
                             QDir(palettes).filePath(QStringLiteral("theirs.png"))};
    trigger("actionExport_Original_Palette");
    QCOMPARE(prompter->captions.last(), QStringLiteral("Save Original Palette"));
    QCOMPARE(prompter->directories.last(), dir.filePath("Palette_p" + h + ".png"));
    QCOMPARE(prompter->filters.last(), QStringLiteral("Image Files (*.png)"));
    trigger("actionExport_Recolor_Palette");
    QCOMPARE(prompter->captions.last(), QStringLiteral("Save Recolor Palette"));
    QCOMPARE(prompter->directories.last(), dir.filePath("Recolor_p" + h + ".png"));
    QCOMPARE(filesIn(palettes), (QStringList{"mine.png", "theirs.png"}));
}

void TestExportAndReopen::hashFollowsMetadataPreference()
{
    openSprites();
    makeGroupsAndRecolors();
    QVERIFY(hash(true) != hash(false));
    // The order matters: the loop ends with the metadata off, and the index export after it relies
    // on that.
    for (const bool metadata : {true, false}) {
        setPreference(QStringLiteral("PaletteExportIncludeMetadata"), metadata);
        // An empty answer cancels the dialog. The suggested path has been recorded by then, so the
        // hash can be checked without writing a file.
        prompter->fileAnswers = {QString()};
        trigger("actionExport_Recolor_Palette");
        QCOMPARE(prompter->directories.last(), dir.filePath("Recolor_p" + hash(metadata) + ".png"));
    }

    // With metadata off, Export Index Images still writes the grouped layout: its first index
    // is red's position in the group-ordered list, after the three colors of the first group
    // and their separator.
    const QString folder = exportFolder(QStringLiteral("grouped"));
    prompter->fileAnswers = {folder};
    trigger("actionExport_Index_Image");
    const QImage indexImage(QDir(folder).filePath("a_idx_p" + hash(false) + ".png"));
    // Yellow, purple and cyan take indexes 0 to 2 and the separator takes 3, so red, the sprite's
    // first pixel, gets 4. In the flat layout it would be 0. The index sits in the red channel.
    QCOMPARE(indexImage.pixel(0, 0), qRgb(4, 0, 0));
}

void TestExportAndReopen::fixedPaletteSizeTooSmall()
{
    // The width and height below count only while the automatic size is off.
    setPreference(QStringLiteral("PaletteExportAutosize"), false);
    // 8 x 8 holds 64 entries; one group of the 7 colors of a and b and the 80 of many, its
    // separator and its recipe need 94.
    setPreference(QStringLiteral("PaletteExportWidth"), 8);
    setPreference(QStringLiteral("PaletteExportHeight"), 8);
    // For x from 0 to 79 the red value 3 * x reaches 237 and never repeats, so this gives 80
    // different colors. All have blue 100, which no color of a or b has, so the total is 7 + 80 =
    // 87.
    QImage many(80, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 80; ++x)
        many.setPixel(x, 0, qRgb(3 * x, 255 - x, 100));
    const QString manyFile = dir.filePath(QStringLiteral("many.png"));
    QVERIFY(many.save(manyFile));
    openColorImages({a, b, manyFile});
    // 87 colors, one separator and 6 entries for the recipe make 94. 8 x 11 holds only 88, so 8 x
    // 12 with its 96 entries is the next size that fits.
    const QString message =
        QStringLiteral("Cannot create palette! Fixed palette size is too small: 8 x 8 "
                       "holds 64 entries, the palette needs 94 entries: 8 x 12 or 12 x 8.");

    const QString palettes = exportFolder(QStringLiteral("small"));
    prompter->fileAnswers = {QDir(palettes).filePath(QStringLiteral("Recolor.png"))};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_Recolor_Palette");
    QCOMPARE(prompter->messageTexts(), QStringList{message});
    QVERIFY(filesIn(palettes).isEmpty());

    // The index images are written, then the palette fails and no success is claimed.
    const QString set = exportFolder(QStringLiteral("smallset"));
    prompter->fileAnswers = {set};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");
    // The list holds the messages of both commands. An export that went on to claim success after
    // the palette failed would add a third.
    QCOMPARE(prompter->messageTexts(), (QStringList{message, message}));
    const QString h = hash(true);
    // Index images only: neither palette may be left behind, not even as an empty file.
    QCOMPARE(filesIn(set), (QStringList{"a_indexed_p" + h + ".png", "b_indexed_p" + h + ".png",
                                        "many_indexed_p" + h + ".png"}));
}

void TestExportAndReopen::unwritableFolderIsReported()
{
    openSprites();
    const QString h = hash(true);
    const QString folder = exportFolder(QStringLiteral("blocked"));
    // A folder standing where the first index image should go cannot be replaced by a file.
    QVERIFY(QDir(folder).mkdir("a_indexed_p" + h + ".png"));

    prompter->fileAnswers = {folder};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");
    // One message for the whole export: it replaces the success message and names just the files
    // that failed.
    QCOMPARE(prompter->messageTexts(), QStringList{QStringLiteral("Some files could not be saved.")});
    QVERIFY(prompter->messages[0].informativeText.contains(
        QDir::toNativeSeparators(folder + "/a_indexed_p" + h)));
    QVERIFY(!prompter->messages[0].informativeText.contains(QStringLiteral("b_indexed")));
    // The other files are still written.
    QCOMPARE(filesIn(folder),
             (QStringList{"Palette_p" + h + ".png", "Recolor_p" + h + ".png", "b_indexed_p" + h + ".png"}));

    // The folder is never created, so each of the two recolored images fails to be written.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    prompter->fileAnswers = {missing};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_Recolored_Images");
    QCOMPARE(prompter->messageTexts().last(), QStringLiteral("Some files could not be saved."));
    // The detail lists one file per line, so two failed files are parted by a single line break.
    QCOMPARE(prompter->messages.back().informativeText.count(QLatin1Char('\n')), 1);
}

void TestExportAndReopen::exportReplacesEarlierFiles()
{
    openSprites();
    const QString folder = exportFolder(QStringLiteral("twice"));
    const QString target = QDir(folder).filePath("a_idx_p" + hash(true) + ".png");
    QFile stale(target);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    prompter->fileAnswers = {folder};
    trigger("actionExport_Index_Image");
    // a is 4 x 2. Had the five stale bytes survived, the image could not be read and its size
    // would be 0 x 0.
    QCOMPARE(QImage(target).size(), QSize(4, 2));
}

void TestExportAndReopen::missingPaletteIsLocated()
{
    openSprites();
    makeGroupsAndRecolors();
    const QString h = hash(true);
    const QString folder = exportFolder(QStringLiteral("moved"));
    prompter->fileAnswers = {folder};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");
    const QString palette = QDir(folder).filePath("Palette_p" + h + ".png");
    const QString elsewhere = dir.filePath(QStringLiteral("kept_palette.png"));
    // QFile::rename() fails when the target exists, and this file lies outside the folders that
    // exportFolder() empties.
    QFile::remove(elsewhere);
    QVERIFY(QFile::rename(palette, elsewhere));

    // "Export Index Images" names lead to the same palette: only the last twelve characters count.
    prompter->fileAnswers = {};
    // Export Index Images writes no palette, so nothing beside the chosen file can match its hash
    // and the user has to be asked.
    const QString folder2 = exportFolder(QStringLiteral("idx"));
    prompter->fileAnswers = {folder2};
    trigger("actionExport_Index_Image");

    prompter->fileListAnswers.push_back({QDir(folder2).filePath("b_idx_p" + h + ".png")});
    prompter->messageAnswers = {QMessageBox::Ok};
    // The file's own name carries no hash. A palette the user points to is judged by its contents,
    // not by what it is called.
    prompter->fileAnswers = {elsewhere};
    trigger("actionOpen_Index_Image");
    QCOMPARE(prompter->messages.back().text,
             QStringLiteral("The original palette for these index images could not be automatically found. "
                            "Please select one."));
    QCOMPARE(prompter->captions.last(), QStringLiteral("Locate Original Palette"));
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 3);
    QCOMPARE(hash(true), h);
}

void TestExportAndReopen::recolorPaletteIsNotAnOriginal()
{
    // The transparent group's colors are all transparent black in the recolor palette.
    openSprites();
    makeGroupsAndRecolors();
    const QString h = hash(true);
    const QString folder = exportFolder(QStringLiteral("repeats"));
    prompter->fileAnswers = {folder};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");
    QVERIFY(QFile::remove(QDir(folder).filePath("Palette_p" + h + ".png")));

    prompter->fileListAnswers.push_back({QDir(folder).filePath("a_indexed_p" + h + ".png")});
    // The first Ok is for the request to locate the palette, the second for the refusal of the one
    // that was picked.
    prompter->messageAnswers = {QMessageBox::Ok, QMessageBox::Ok};
    prompter->fileAnswers = {QDir(folder).filePath("Recolor_p" + h + ".png")};
    trigger("actionOpen_Index_Image");
    QVERIFY(prompter->messageTexts().last().contains(QDir::toNativeSeparators(folder + "/Recolor_p" + h)));
    // Green and blue, two separate colors in the original, are the same value here. An index could
    // then no longer be traced to one original color, and the file is refused.
    QCOMPARE(
        prompter->messages.back().informativeText,
        QStringLiteral("Palette contains repeat colors! Original palettes may not contain repeat colors. "
                       "Is this a remap palette?"));
    QCOMPARE(window->shownFileName(), a);
}

void TestExportAndReopen::locatingCancelledKeepsOpenSet()
{
    openSprites();
    const int colors = window->currentPalette().GetPaletteColorCount();
    // No such file exists, yet only the request for the palette gets an answer queued. The palette
    // is settled before the index image is read, so cancelling ends the command there.
    prompter->fileListAnswers.push_back({dir.filePath(QStringLiteral("Hero_indexed_p0A1B2C3D.png"))});
    prompter->messageAnswers = {QMessageBox::Ok};
    prompter->fileAnswers = {QString()};
    trigger("actionOpen_Index_Image");
    QCOMPARE(window->currentPalette().GetPaletteColorCount(), colors);
    QCOMPARE(window->shownFileName(), a);
}

void TestExportAndReopen::paletteErrorsAreShownAndChangeNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");
    QTest::newRow("sprite as original palette") << "actionOpen_Original_Palette"
                                                << "a.png"
                                                << "%1 is not a palette image."
                                                << "Palette contained no groups!";
    QTest::newRow("palette without metadata as original palette") << "actionOpen_Original_Palette"
                                                                  << "nometadata.png"
                                                                  << "%1 is not a palette image."
                                                                  << "Palette contained no groups!";
    // The open set has three groups and the file has a recipe for one. It must be refused as a
    // whole, not applied to the first group.
    QTest::newRow("other group count as recolor palette") << "actionOpen_Palette_as_Recolor"
                                                          << "onegroup.png"
                                                          << "The palette %1 could not be used."
                                                          << "Metadata not present for every palette!";
    // The file exists and starts as a proper PNG, so the detail speaks of damage, in contrast to
    // the missing file in the next row.
    QTest::newRow("truncated file") << "actionOpen_Palette_as_Recolor"
                                    << "truncated.png"
                                    << "Could not read %1."
                                    << "It is a damaged PNG file.";
    // Only the beginning of the detail is compared, since the rest of the wording comes from the
    // system.
    QTest::newRow("missing file") << "actionOpen_Original_Palette"
                                  << "absent.png"
                                  << "Could not read %1."
                                  << "No such file";
}

void TestExportAndReopen::paletteErrorsAreShownAndChangeNothing()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(QString, detail);

    // A palette of one group, for a set that has three.
    Palette single;
    single.AddImageColors(imageOf({red, blue}, 2));
    single.Reset();
    QVERIFY(single.SaveToPaletteImage(true, true, true, 0, 0)
                ->save(dir.filePath(QStringLiteral("onegroup.png"))));
    QVERIFY(single.SaveToPaletteImage(false, false, true, 0, 0)
                ->save(dir.filePath(QStringLiteral("nometadata.png"))));
    QFile whole(dir.filePath(QStringLiteral("onegroup.png")));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QFile truncated(dir.filePath(QStringLiteral("truncated.png")));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    // A PNG's signature and header chunk take 33 bytes. 40 bytes therefore keep the declared size
    // but cut off in the next chunk, before any pixel data.
    truncated.write(whole.readAll().left(40));
    truncated.close();

    openSprites();
    makeGroupsAndRecolors();
    const auto groups = groupsOf(window->currentPalette());
    // The group whose hue was turned: a recolor palette that was applied in part before being
    // refused would show here.
    const float hueShift = window->currentPalette().GetPaletteGroup(1)->GetRemapParams().hueShift;

    prompter->fileAnswers = {dir.filePath(file)};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger(qPrintable(action));
    QCOMPARE(prompter->messageTexts().last(), message.arg(QDir::toNativeSeparators(dir.filePath(file))));
    QVERIFY2(prompter->messages.back().informativeText.startsWith(detail),
             qPrintable(prompter->messages.back().informativeText));
    QCOMPARE(groupsOf(window->currentPalette()), groups);
    QCOMPARE(window->currentPalette().GetPaletteGroup(1)->GetRemapParams().hueShift, hueShift);
}

void TestExportAndReopen::hugePaletteImageIsRefused()
{
    // A few hundred bytes declaring 20000 x 20000 pixels: far beyond any palette, 1.6 GB decoded.
    const QByteArray png = pngHeaderOnly(20000, 20000);
    const QString path = dir.filePath(QStringLiteral("huge.png"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(png);
    out.close();

    openSprites();
    const auto groups = groupsOf(window->currentPalette());
    prompter->fileAnswers = {path};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionOpen_Original_Palette");
    // Not "Could not read", as for a damaged file: the size declared in the header is enough to
    // turn the file down, with no attempt to decode pixels.
    QVERIFY(prompter->messageTexts().last().endsWith(QStringLiteral("is not a palette image.")));
    QCOMPARE(groupsOf(window->currentPalette()), groups);
}

void TestExportAndReopen::largeIndexImageWarns()
{
    openSprites();
    const QString h = hash(true);
    const QString folder = exportFolder(QStringLiteral("large"));
    prompter->fileAnswers = {folder};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");
    // One row more than 4096 x 4096. Filling with index 0 keeps each pixel valid for the palette,
    // so the size is the only thing to warn about.
    QImage big(4096, 4097, QImage::Format_ARGB32);
    big.fill(qRgb(0, 0, 0));
    // The name carries the set's hash and the file lies beside the set's palette, so the palette
    // is found without asking and just the warning needs an answer.
    const QString bigIndex = QDir(folder).filePath("big_indexed_p" + h + ".png");
    QVERIFY(big.save(bigIndex));

    // Abort leaves the open set as it was.
    prompter->fileListAnswers.push_back({bigIndex});
    prompter->messageAnswers = {QMessageBox::Abort};
    trigger("actionOpen_Index_Image");
    QCOMPARE(prompter->messageTexts().last(), QStringLiteral("Image Dimension Warning!"));
    QCOMPARE(window->shownFileName(), a);

    prompter->fileListAnswers.push_back({bigIndex});
    // Same file and same warning, this time accepted: the warning leaves the choice to the user
    // and is not a refusal.
    prompter->messageAnswers = {QMessageBox::Open};
    trigger("actionOpen_Index_Image");
    QCOMPARE(window->shownFileName(), bigIndex);
}

void TestExportAndReopen::originalPaletteRegroups()
{
    openSprites();
    makeGroupsAndRecolors();
    const auto groups = groupsOf(window->currentPalette());
    const QString folder = exportFolder(QStringLiteral("regroup"));
    // A name without a hash is fine here, because the palette is picked by hand later and not
    // searched for.
    prompter->fileAnswers = {QDir(folder).filePath(QStringLiteral("Palette.png"))};
    trigger("actionExport_Original_Palette");

    // Reset is the button that confirms. Afterwards all colors are back in one group, so the three
    // groups found at the end can only come from the file.
    prompter->messageAnswers = {QMessageBox::Reset};
    trigger("actionReset_Groups");
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 1);

    prompter->fileAnswers = {QDir(folder).filePath(QStringLiteral("Palette.png"))};
    trigger("actionOpen_Original_Palette");
    QCOMPARE(prompter->captions.last(), QStringLiteral("Open Original Palette"));
    QCOMPARE(groupsOf(window->currentPalette()), groups);
    // The views have to follow the palette: one for each restored group, none left over from the
    // single group.
    QCOMPARE(window->colorGroupViews().size(), groups.size());
}

void TestExportAndReopen::preferencesCommand()
{
    setPreference(QStringLiteral("PaletteExportWidth"), 64);
    QPointer<QDialog> shown;
    // Queued before the command, because the command does not return while its modal dialog is
    // open. The timer fires inside the dialog's own event loop, looks it up and closes it without
    // saving.
    QTimer::singleShot(0, this, [&] {
        shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (shown)
            shown->reject();
    });
    trigger("actionTintwerk_Preferences");
    // A QPointer turns null when its object is deleted, so this also makes sure that the dialog
    // can still be read in the lines below.
    QVERIFY(shown);
    QCOMPARE(shown->windowTitle(), QStringLiteral("Tintwerk Preferences"));
    QCOMPARE(shown->findChild<QSpinBox*>(QStringLiteral("paletteWidth"))->value(), 64);
}

void TestExportAndReopen::sameNamedImagesKeepTheirFiles()
{
    // Both files are called sprite.png and differ only in their folder, so exports named after the
    // file alone would overwrite each other.
    const QString first = exportFolder(QStringLiteral("a")) + QStringLiteral("/sprite.png");
    const QString second = exportFolder(QStringLiteral("b")) + QStringLiteral("/sprite.png");
    QVERIFY(imageOf({red, darkRed, green, blue}, 4).save(first));
    QVERIFY(imageOf({cyan, green, yellow, purple, clear, cyan}, 3).save(second));
    // Opened in reverse on purpose: the one in a/ still gets the plain name, and the sizes checked
    // below show which is which.
    openColorImages({second, first});
    const QString h = hash(true);

    const QString indexes = exportFolder(QStringLiteral("same_idx"));
    const QString recolored = exportFolder(QStringLiteral("same_recolored"));
    const QString set = exportFolder(QStringLiteral("same_set"));
    prompter->fileAnswers = {indexes, recolored, set};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_Index_Image");
    trigger("actionExport_Recolored_Images");
    trigger("actionExport_All");
    QCOMPARE(prompter->messageTexts().size(), 1);
    QVERIFY(prompter->messageTexts()[0].startsWith(QStringLiteral("Indexed versions")));

    QCOMPARE(filesIn(indexes), (QStringList{"sprite (b)_idx_p" + h + ".png", "sprite_idx_p" + h + ".png"}));
    QCOMPARE(filesIn(recolored), (QStringList{"sprite (b)_Recolored.png", "sprite_Recolored.png"}));
    QCOMPARE(filesIn(set),
             (QStringList{"Palette_p" + h + ".png", "Recolor_p" + h + ".png",
                          "sprite (b)_indexed_p" + h + ".png", "sprite_indexed_p" + h + ".png"}));
    // Each file is made from its own image: the one in a/ is 4 x 1, the one in b/ 3 x 2.
    for (const QString& folder : {indexes, recolored, set}) {
        // The palettes of the set match neither prefix and are passed over. The longer prefix has
        // to be tested first, as "sprite (b)" also begins with "sprite".
        for (const QString& name : filesIn(folder)) {
            if (name.startsWith(QStringLiteral("sprite (b)")))
                QCOMPARE(QImage(QDir(folder).filePath(name)).size(), QSize(3, 2));
            else if (name.startsWith(QStringLiteral("sprite")))
                QCOMPARE(QImage(QDir(folder).filePath(name)).size(), QSize(4, 1));
        }
    }
}

void TestExportAndReopen::failedReopenKeepsOpenSet_data()
{
    // Paths relative to the test folder; %1 is the hash of the exported set.
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("located");
    QTest::addColumn<QString>("error");
    // An empty entry under located cancels the dialog, and an empty error means that no message
    // follows a cancel. An empty list, as in the next row, means that the palette is found without
    // asking.
    QTest::newRow("palette not located")
        << QStringList{"alone/a_indexed_p%1.png"} << QStringList{QString()} << QString();
    QTest::newRow("palette unreadable")
        << QStringList{"broken/a_indexed_p%1.png"} << QStringList() << "Could not read";
    QTest::newRow("sprite as palette")
        << QStringList{"alone/a_indexed_p%1.png"} << QStringList{"a.png"} << "is not a palette image.";
    // The first file is good and the second is not, so this row shows that the good one is not
    // opened on its own.
    QTest::newRow("index out of range")
        << QStringList{"keep/a_indexed_p%1.png", "keep/forged_indexed_p%1.png"} << QStringList()
        << "does not belong to this palette.";
    // The name of text.png has neither hash nor marker; arg() returns such a string unchanged,
    // with a warning. The palette is found through the first file.
    QTest::newRow("unreadable index image")
        << QStringList{"keep/a_indexed_p%1.png", "keep/text.png"} << QStringList() << "Could not read";
}

void TestExportAndReopen::failedReopenKeepsOpenSet()
{
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, located);
    QFETCH(QString, error);

    openSprites();
    makeGroupsAndRecolors();
    const QString h = hash(true);
    const QString keep = exportFolder(QStringLiteral("keep"));
    prompter->fileAnswers = {keep};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");
    const QString indexImage = QStringLiteral("a_indexed_p%1.png").arg(h);
    // QFile::copy() does not overwrite, so exportFolder() has to empty the folder before each
    // copy. The alone folder gets no palette at all.
    for (const QString& folder : {QStringLiteral("alone"), QStringLiteral("broken")})
        QVERIFY(
            QFile::copy(QDir(keep).filePath(indexImage), QDir(exportFolder(folder)).filePath(indexImage)));
    QFile palette(QDir(keep).filePath("Palette_p" + h + ".png"));
    QVERIFY(palette.open(QIODevice::ReadOnly));
    // Cut to 60 bytes, the palette is still found under its name but cannot be decoded.
    writeFile(dir.filePath("broken/Palette_p" + h + ".png"), palette.readAll().left(60));
    // Index 999, far past the 7 colors and 3 separators of the set's grouped layout.
    QVERIFY(imageOf({qRgb(0, 0, 0), qRgb(231, 3, 0)}, 2)
                .save(QDir(keep).filePath("forged_indexed_p" + h + ".png")));
    writeFile(QDir(keep).filePath(QStringLiteral("text.png")), "not a picture");

    // Taken after the export and all the preparation, directly before the command, so that nothing
    // but the command can account for a difference.
    const OpenSet before = openSetOf(*window);

    QStringList files;
    for (const QString& file : chosen)
        files << dir.filePath(file.arg(h));
    prompter->fileListAnswers.push_back(files);
    // Each file to locate takes two answers: Ok for the message that asks for the palette, then
    // the path. A path that is empty stays empty, since dir.filePath() would turn it into the
    // folder.
    for (const QString& file : located) {
        prompter->messageAnswers.push_back(QMessageBox::Ok);
        prompter->fileAnswers.push_back(file.isEmpty() ? QString() : dir.filePath(file));
    }
    if (!error.isEmpty())
        prompter->messageAnswers.push_back(QMessageBox::Ok);
    // The export's success message is already in the list, so the check below adds to this count.
    // For "sprite as palette" that is one more for the request and one more for the error.
    const size_t asked = prompter->messages.size();
    trigger("actionOpen_Index_Image");
    QCOMPARE(prompter->messages.size(), asked + size_t(located.size()) + (error.isEmpty() ? 0 : 1));
    if (!error.isEmpty())
        QVERIFY2(prompter->messageTexts().last().contains(error),
                 qPrintable(prompter->messageTexts().last()));
    QVERIFY(openSetOf(*window) == before);
    // A failed command must also leave the controls on screen, which the snapshot does not cover.
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("topControlsWidget"))->isVisible());
}

void TestExportAndReopen::paletteOfManyColorsAsks_data()
{
    QTest::addColumn<int>("colors");
    QTest::addColumn<int>("answer");
    // The limit itself passes and one color more asks. NoButton stands for a row in which no
    // question is expected.
    QTest::newRow("10000 colors open without asking") << 10000 << int(QMessageBox::NoButton);
    QTest::newRow("10001 colors, Abort") << 10001 << int(QMessageBox::Abort);
    QTest::newRow("10001 colors, Open") << 10001 << int(QMessageBox::Open);
}

void TestExportAndReopen::paletteOfManyColorsAsks()
{
    QFETCH(int, colors);
    QFETCH(int, answer);

    const QString path = dir.filePath(QStringLiteral("many.png"));
    QVERIFY(paletteImageOfColors(colors, true)->save(path));

    openSprites();
    makeGroupsAndRecolors();
    const OpenSet before = openSetOf(*window);
    prompter->fileAnswers = {path};
    if (answer != QMessageBox::NoButton)
        prompter->messageAnswers = {QMessageBox::StandardButton(answer)};
    trigger("actionOpen_Original_Palette");
    if (answer == QMessageBox::NoButton) {
        // The groups and recipes are unsaved at this point, so the empty list also shows that
        // opening an original palette does not ask about discarding them.
        QVERIFY(prompter->messages.empty());
        return;
    }
    QCOMPARE(prompter->messages.size(), size_t(1));
    QCOMPARE(prompter->messages[0].text, QStringLiteral("Color Palette Warning!"));
    QCOMPARE(prompter->messages[0].buttons, QMessageBox::Open | QMessageBox::Abort);
    // Abort is the default, so pressing Enter without reading does not start the large palette.
    QCOMPARE(prompter->messages[0].defaultButton, QMessageBox::Abort);
    // None of the large palette's colors is open: opened, it leaves every color in one group.
    QCOMPARE(openSetOf(*window) == before, answer == QMessageBox::Abort);
}

void TestExportAndReopen::emptySetIsNotExported_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("toFolder");
    // The second column tells which kind of answer the command's dialog needs: a folder, or the
    // path of a single file.
    QTest::newRow("index images") << "actionExport_Index_Image" << true;
    QTest::newRow("recolor palette") << "actionExport_Recolor_Palette" << false;
    QTest::newRow("original palette") << "actionExport_Original_Palette" << false;
    QTest::newRow("recolor set") << "actionExport_All" << true;
    QTest::newRow("recolored images") << "actionExport_Recolored_Images" << true;
}

void TestExportAndReopen::emptySetIsNotExported()
{
    QFETCH(QString, action);
    QFETCH(bool, toFolder);
    const QString unreadable = dir.filePath(QStringLiteral("unreadable.png"));
    writeFile(unreadable, "no picture here");
    // This Ok is for the message that the file could not be opened. What remains is a window with
    // a palette of no colors.
    prompter->messageAnswers = {QMessageBox::Ok};
    openColorImages({unreadable});
    QCOMPARE(window->currentPalette().GetPaletteColorCount(), 0);

    const QString folder = exportFolder(QStringLiteral("empty"));
    // The answer has to be used up, or the cleanup fails. So the command asks for its target first
    // and refuses afterwards.
    prompter->fileAnswers = {toFolder ? folder : QDir(folder).filePath(QStringLiteral("palette.png"))};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger(qPrintable(action));
    QVERIFY2(prompter->messageTexts().last().startsWith(QStringLiteral("There is nothing to export")),
             qPrintable(prompter->messageTexts().last()));
    QVERIFY(filesIn(folder).isEmpty());
}

namespace {
// The four ways Export All can end in these tests; each one has its own closing message.
enum class Ending { Success, WriteFailure, Cancelled, PaletteError };
}
// Lets the enum serve as a data column. The macro has to stand outside any namespace and before
// the first addColumn() or QFETCH that names the type.
Q_DECLARE_METATYPE(Ending)

void TestExportAndReopen::progressClosesBeforeTheMessage_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QString>("message");
    QTest::newRow("success") << Ending::Success
                             << QStringLiteral(
                                    "Indexed versions of all open images, the original palette, and the "
                                    "recolor palette have all been saved to the selected directory.");
    QTest::newRow("file not written")
        << Ending::WriteFailure << QStringLiteral("Some files could not be saved.");
    QTest::newRow("cancelled") << Ending::Cancelled << QStringLiteral("The export was cancelled.");
    // One group of 80 colors, its separator and 6 recipe entries make 87, and 8 x 11 = 88 is the
    // first size that holds them.
    QTest::newRow("palette too small")
        << Ending::PaletteError
        << QStringLiteral(
               "Cannot create palette! Fixed palette size is too small: 8 x 8 holds 64 entries, the "
               "palette needs 87 entries: 8 x 11 or 11 x 8.");
}

void TestExportAndReopen::progressClosesBeforeTheMessage()
{
    QFETCH(Ending, ending);
    QFETCH(QString, message);
    if (ending == Ending::PaletteError) {
        // 8 x 8 entries cannot hold the 80 colors, their group's separator and its recipe.
        setPreference(QStringLiteral("PaletteExportAutosize"), false);
        setPreference(QStringLiteral("PaletteExportWidth"), 8);
        setPreference(QStringLiteral("PaletteExportHeight"), 8);
        QImage many(80, 1, QImage::Format_ARGB32);
        for (int x = 0; x < 80; ++x)
            many.setPixel(x, 0, qRgb(3 * x, 255 - x, 100));
        const QString manyFile = dir.filePath(QStringLiteral("many.png"));
        QVERIFY(many.save(manyFile));
        openColorImages({manyFile});
    } else {
        openSprites();
    }
    const QString folder = exportFolder(QStringLiteral("progress"));
    // Done only after the sprites are open, since the name to block contains their hash. The
    // folder made here cannot be replaced by the index image.
    if (ending == Ending::WriteFailure)
        QVERIFY(QDir(folder).mkdir("a_indexed_p" + hash(true) + ".png"));
    if (ending == Ending::Cancelled)
        prompter->cancelProgressAfter = 1;
    // Only the export's progress counts, not the one of opening the sprites.
    prompter->progressLabels.clear();
    // Both records are emptied together, so the single entry expected below belongs to the
    // export's closing message.
    prompter->progressOpenAtMessages.clear();
    prompter->fileAnswers = {folder};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");

    QCOMPARE(prompter->progressLabels, QStringList{QStringLiteral("Writing files...")});
    QCOMPARE(prompter->messageTexts(), QStringList{message});
    // One entry for each message asked: exactly one here, with no progress display open at that
    // moment. One left open could cover the message or block it.
    QCOMPARE(prompter->progressOpenAtMessages, std::vector<bool>{false});
    QCOMPARE(prompter->openProgress, 0);
}

void TestExportAndReopen::longExportsShowProgressAtOnce_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("atOnce");
    // Two million pixels to write make an export long, in one image or spread over several.
    QTest::newRow("small set") << QList<QSize>{{4, 2}, {3, 1}} << QStringLiteral("actionExport_All") << false;
    // 2000 * 1000 is exactly two million, so the limit itself counts as long.
    QTest::newRow("one large image") << QList<QSize>{{2000, 1000}} << QStringLiteral("actionExport_All")
                                     << true;
    // Each image has one million pixels, which is short taken alone. The sum over all images
    // decides.
    QTest::newRow("large together") << QList<QSize>{{1000, 1000}, {1000, 1000}}
                                    << QStringLiteral("actionExport_Index_Image") << true;
    // 1999 * 1000 = 1,999,000, a thousand pixels below the limit. The three larger rows each use a
    // different command, so the rule is checked for all of them.
    QTest::newRow("just short") << QList<QSize>{{1999, 1000}}
                                << QStringLiteral("actionExport_Recolored_Images") << false;
}

void TestExportAndReopen::longExportsShowProgressAtOnce()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(QString, action);
    QFETCH(bool, atOnce);
    QStringList files;
    for (const QSize& size : sizes) {
        // Two colors whatever the size, so that opening stays quick.
        QImage image(size, QImage::Format_ARGB32);
        // Red everywhere and a single blue pixel.
        image.fill(red);
        image.setPixel(0, 0, blue);
        files << dir.filePath(QStringLiteral("large%1.png").arg(files.size()));
        QVERIFY(image.save(files.last()));
    }
    openColorImages(files);
    // Opening the images has recorded displays of its own, so the list is emptied before the
    // export.
    prompter->progressDisplays.clear();
    prompter->fileAnswers = {exportFolder(QStringLiteral("long"))};
    if (action == QLatin1String("actionExport_All"))
        prompter->messageAnswers = {QMessageBox::Ok};
    // The temporary byte array lives until the end of this statement, which keeps the pointer
    // valid for the whole call.
    trigger(action.toLatin1().constData());

    // One display for the whole export, not one for each file.
    QCOMPARE(prompter->progressDisplays.size(), size_t(1));
    QCOMPARE(prompter->progressDisplays[0], atOnce ? ProgressDisplay::AtOnce : ProgressDisplay::Never);
}

void TestExportAndReopen::setOfAnotherColorOrderIsRefused_data()
{
    QTest::addColumn<bool>("recolorPalette"); // what is refused: the recolor palette, else the index image
    QTest::newRow("index image beside the other set's original palette") << false;
    QTest::newRow("recolor palette of the other set") << true;
}

void TestExportAndReopen::setOfAnotherColorOrderIsRefused()
{
    QFETCH(bool, recolorPalette);
    // Red before green, and green before red: exported apart, the two sets share their hash.
    QStringList hashes;
    for (const auto& [name, colors] : {std::pair<QString, std::vector<QRgb>>{"s1", {red, green}},
                                       std::pair<QString, std::vector<QRgb>>{"t", {green, red}}}) {
        openColorImages({writeImage(name + ".png", imageOf(colors))});
        prompter->fileAnswers = {exportFolder(name)};
        prompter->messageAnswers = {QMessageBox::Ok};
        trigger("actionExport_All");
        hashes << hash(true);
    }
    // The equal hashes are the premise of this test. Should the hash come to depend on color
    // order, the mixed files would no longer be matched by name and the checks below would lose
    // their point.
    QCOMPARE(hashes[0], hashes[1]);
    const QString h = hashes[0];
    // In s1 red is index 0 and green is 1; in t it is the reverse. Read with t's palette, s1's red
    // pixels would come out green, without any index being out of range.
    const QString s1Index = dir.filePath("s1/s1_indexed_p" + h + ".png");
    // s1's index image beside t's original palette, where it is found by the hash.
    const QString mixed = exportFolder(QStringLiteral("mixed"));
    QVERIFY(QFile::copy(s1Index, mixed + "/s1_indexed_p" + h + ".png"));
    QVERIFY(QFile::copy(dir.filePath("t/Palette_p" + h + ".png"), mixed + "/Palette_p" + h + ".png"));
    // The recolor palette can only be refused against an open s1, so that set is opened first,
    // from its own folder with its own palette. In the other row t's sprite is still open from the
    // loop.
    if (recolorPalette) {
        prompter->fileListAnswers.push_back({s1Index});
        trigger("actionOpen_Index_Image");
        QCOMPARE(window->shownFileName(), s1Index);
    }

    const OpenSet before = openSetOf(*window);
    // Both exports have left their success messages in the list, so the refusal is counted from
    // here.
    const size_t asked = prompter->messages.size();
    prompter->messageAnswers.push_back(QMessageBox::Ok);
    if (recolorPalette) {
        // Same hash and the same number of groups and colors: only the order tells that this
        // palette does not belong to the open set.
        prompter->fileAnswers.push_back(dir.filePath("t/Recolor_p" + h + ".png"));
        trigger("actionOpen_Palette_as_Recolor");
    } else {
        prompter->fileListAnswers.push_back({mixed + "/s1_indexed_p" + h + ".png"});
        trigger("actionOpen_Index_Image");
    }
    QCOMPARE(prompter->messages.size(), asked + 1);
    const ScriptedPrompter::Asked& refusal = prompter->messages.back();
    QVERIFY2(refusal.text.contains(recolorPalette ? "was written for another palette."
                                                  : "does not belong to this palette."),
             qPrintable(refusal.text));
    // The detail has to name the order as the reason, since hash and colors look the same to the
    // user.
    QVERIFY2(refusal.informativeText.contains("another order"), qPrintable(refusal.informativeText));
    QVERIFY(openSetOf(*window) == before);
}

// Creates the application object and runs the private slots in the order of their declaration. The
// include below brings in the moc output, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_MAIN(TestExportAndReopen)
#include "tst_exportandreopen.moc"
