#include "HeaderOnlyPng.h"
#include "WindowTest.h"

#include "app/TintwerkMain.h"
#include "model/Palette.h"
#include "widgets/ImageViewer.h"
#include "widgets/LinearSlider.h"
#include "widgets/PaletteGroupView.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QSpinBox>
#include <QtTest>

namespace {

const QRgb red = qRgb(200, 30, 30);
const QRgb darkRed = qRgb(120, 10, 10);
const QRgb green = qRgb(30, 180, 40);
const QRgb blue = qRgb(20, 40, 200);
const QRgb yellow = qRgb(230, 220, 40);
const QRgb purple = qRgba(130, 40, 160, 200);
const QRgb cyan = qRgb(40, 200, 210);
const QRgb clear = qRgba(0, 0, 0, 0);

QImage imageOf(int width, const std::vector<QRgb>& pixels)
{
    QImage image(width, int(pixels.size()) / width, QImage::Format_ARGB32);
    for (size_t i = 0; i < pixels.size(); ++i)
        image.setPixel(int(i) % width, int(i) / width, pixels[i]);
    return image;
}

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

} // namespace

class TestExportAndReopen : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip();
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

private:
    void openSprites();
    void makeGroupsAndRecolors();
    void setPreference(const QString& key, const QVariant& value);
    QString hash(bool metadata) const { return window->currentPalette().GetPaletteStructureMD5(metadata); }
    QString exportFolder(const QString& name);

    QString a;
    QString b;
};

void TestExportAndReopen::initTestCase()
{
    QVERIFY(prepareFolders());
    a = dir.filePath(QStringLiteral("a.png"));
    b = dir.filePath(QStringLiteral("b.png"));
    QVERIFY(imageOf(4, {red, darkRed, green, blue, clear, yellow, purple, red}).save(a));
    QVERIFY(imageOf(3, {cyan, green, clear}).save(b));
}

void TestExportAndReopen::init()
{
    QSettings(QStringLiteral("Marrowfenworks"), QStringLiteral("Tintwerk")).clear();
    QVERIFY(openWindow());
}

void TestExportAndReopen::cleanup()
{
    QVERIFY2(closeWindow(), "a scripted answer was not used");
}

void TestExportAndReopen::setPreference(const QString& key, const QVariant& value)
{
    QSettings(QStringLiteral("Marrowfenworks"), QStringLiteral("Tintwerk")).setValue(key, value);
}

QString TestExportAndReopen::exportFolder(const QString& name)
{
    const QString folder = dir.filePath(name);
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
    click("originalImageViewer", {1, 0}, true);
    trigger("actionIsolate_Selected_Color");
    window->findChild<LinearSlider*>(QStringLiteral("hueSlider"))->setValue(90.0f);
    click("originalImageViewer", {2, 0});
    click("originalImageViewer", {3, 0}, true);
    trigger("actionIsolate_Selected_Color");
    window->findChild<QCheckBox*>(QStringLiteral("opaqueCheckbox"))->click();
    auto* first = window->colorGroupViews().at(0);
    emit first->paletteGroupClicked(first);
    window->findChild<LinearSlider*>(QStringLiteral("saturationSlider"))->setValue(-50.0f);
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 3);
}

void TestExportAndReopen::roundTrip()
{
    openSprites();
    makeGroupsAndRecolors();
    const Palette& before = window->currentPalette();
    const auto groups = groupsOf(before);
    std::vector<PaletteGroupRemapParams> recipes;
    for (int i = 0; i < before.GetPaletteGroupCount(); ++i)
        recipes.push_back(before.GetPaletteGroup(i)->GetRemapParams());
    QVERIFY(recipes[2].transparent);
    const QString hashBefore = hash(true);

    const QString folder = exportFolder(QStringLiteral("set"));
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
    QCOMPARE(prompter->messages.size(), size_t(1));
    QCOMPARE(window->shownFileName(), aIndexed);
    QCOMPARE(groupsOf(window->currentPalette()), groups);
    QCOMPARE(hash(true), hashBefore);

    prompter->fileAnswers = {QDir(folder).filePath(QStringLiteral("Recolor_p%1.png").arg(hashBefore))};
    trigger("actionOpen_Palette_as_Recolor");
    QCOMPARE(prompter->captions.last(), QStringLiteral("Open Remap Palette"));
    const Palette& after = window->currentPalette();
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
        const QImage indexImage(QDir(folder).filePath(QStringLiteral("%1_indexed_p%2.png").arg(name, hashBefore)));
        const auto decoded = after.CreateColorImage(indexImage);
        const QImage recolored = after.RecolorImage(*decoded)->convertToFormat(QImage::Format_ARGB32);
        const QImage exported = QImage(QDir(folder).filePath(name + QStringLiteral("_Recolored.png")))
                                    .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(recolored, exported);
    }
}

void TestExportAndReopen::withoutMetadataTheSetCannotBeReopened()
{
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
    QCOMPARE(aIndexed.pixel(2, 0), qRgb(2, 0, 0));

    // Its palette has no groups to read back: the user is told, and the discarded set is not
    // left behind in the Images menu.
    prompter->fileListAnswers.push_back({QDir(folder).filePath(QStringLiteral("a_indexed_p%1.png").arg(flatHash))});
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionOpen_Index_Image");
    QCOMPARE(prompter->messageTexts().last(), QStringLiteral("Palette contained no groups!"));
    QVERIFY(window->findChild<QMenu*>(QStringLiteral("menuImages"))->actions().isEmpty());
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("OpenImageToBeginBar"))->isVisible());
    QCOMPARE(window->currentPalette().GetPaletteColorCount(), 0);
}

void TestExportAndReopen::fileNames()
{
    openSprites();
    const QString h = hash(true);
    const QString folder = exportFolder(QStringLiteral("names"));

    prompter->fileAnswers = {folder};
    trigger("actionExport_Index_Image");
    QCOMPARE(prompter->captions.last(), QStringLiteral("Save Index Images"));
    QCOMPARE(prompter->directories.last(), dir.path());
    QCOMPARE(filesIn(folder), (QStringList{"a_idx_p" + h + ".png", "b_idx_p" + h + ".png"}));

    const QString recolored = exportFolder(QStringLiteral("recolored"));
    prompter->fileAnswers = {recolored};
    trigger("actionExport_Recolored_Images");
    QCOMPARE(prompter->captions.last(), QStringLiteral("Save Recolored Images"));
    QCOMPARE(filesIn(recolored), (QStringList{"a_Recolored.png", "b_Recolored.png"}));

    const QString set = exportFolder(QStringLiteral("recolorset"));
    prompter->fileAnswers = {set};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_All");
    QCOMPARE(prompter->captions.last(), QStringLiteral("Save Recolor Set"));
    QCOMPARE(filesIn(set), (QStringList{"Palette_p" + h + ".png", "Recolor_p" + h + ".png",
                                        "a_indexed_p" + h + ".png", "b_indexed_p" + h + ".png"}));

    // The palettes are suggested under their names next to the shown image.
    const QString palettes = exportFolder(QStringLiteral("palettes"));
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
    for (const bool metadata : {true, false}) {
        setPreference(QStringLiteral("PaletteExportIncludeMetadata"), metadata);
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
    QCOMPARE(indexImage.pixel(0, 0), qRgb(4, 0, 0));
}

void TestExportAndReopen::fixedPaletteSizeTooSmall()
{
    setPreference(QStringLiteral("PaletteExportAutosize"), false);
    setPreference(QStringLiteral("PaletteExportWidth"), 2);
    setPreference(QStringLiteral("PaletteExportHeight"), 2);
    openSprites();
    const QString message = QStringLiteral("Cannot create palette! Fixed palette size is too small.");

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
    QCOMPARE(prompter->messageTexts(), (QStringList{message, message}));
    const QString h = hash(true);
    QCOMPARE(filesIn(set), (QStringList{"a_indexed_p" + h + ".png", "b_indexed_p" + h + ".png"}));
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
    QCOMPARE(prompter->messageTexts(), QStringList{QStringLiteral("Some files could not be saved.")});
    QVERIFY(prompter->messages[0].informativeText.contains(QDir::toNativeSeparators(folder + "/a_indexed_p" + h)));
    QVERIFY(!prompter->messages[0].informativeText.contains(QStringLiteral("b_indexed")));
    // The other files are still written.
    QCOMPARE(filesIn(folder), (QStringList{"Palette_p" + h + ".png", "Recolor_p" + h + ".png",
                                           "b_indexed_p" + h + ".png"}));

    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    prompter->fileAnswers = {missing};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionExport_Recolored_Images");
    QCOMPARE(prompter->messageTexts().last(), QStringLiteral("Some files could not be saved."));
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
    QFile::remove(elsewhere);
    QVERIFY(QFile::rename(palette, elsewhere));

    // "Export Index Images" names lead to the same palette: only the last twelve characters count.
    prompter->fileAnswers = {};
    const QString folder2 = exportFolder(QStringLiteral("idx"));
    prompter->fileAnswers = {folder2};
    trigger("actionExport_Index_Image");

    prompter->fileListAnswers.push_back({QDir(folder2).filePath("b_idx_p" + h + ".png")});
    prompter->messageAnswers = {QMessageBox::Ok};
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
    prompter->messageAnswers = {QMessageBox::Ok, QMessageBox::Ok};
    prompter->fileAnswers = {QDir(folder).filePath("Recolor_p" + h + ".png")};
    trigger("actionOpen_Index_Image");
    QCOMPARE(prompter->messageTexts().last(),
             QStringLiteral("Palette contains repeat colors! Original palettes may not contain repeat colors. "
                            "Is this a remap palette?"));
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("OpenImageToBeginBar"))->isVisible());
}

void TestExportAndReopen::locatingCancelledKeepsOpenSet()
{
    openSprites();
    const int colors = window->currentPalette().GetPaletteColorCount();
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
    QTest::newRow("sprite as original palette")
        << "actionOpen_Original_Palette" << "a.png" << "Palette contained no groups!";
    QTest::newRow("palette without metadata as original palette")
        << "actionOpen_Original_Palette" << "nometadata.png" << "Palette contained no groups!";
    QTest::newRow("other group count as recolor palette")
        << "actionOpen_Palette_as_Recolor" << "onegroup.png" << "Metadata not present for every palette!";
    QTest::newRow("truncated file") << "actionOpen_Palette_as_Recolor" << "truncated.png" << "Could not read";
    QTest::newRow("missing file") << "actionOpen_Original_Palette" << "absent.png" << "Could not read";
}

void TestExportAndReopen::paletteErrorsAreShownAndChangeNothing()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    QFETCH(QString, message);

    // A palette of one group, for a set that has three.
    Palette single;
    single.AddImageColors(imageOf(2, {red, blue}));
    single.Reset();
    QVERIFY(single.SaveToPaletteImage(true, true, true, 0, 0)->save(dir.filePath(QStringLiteral("onegroup.png"))));
    QVERIFY(single.SaveToPaletteImage(false, false, true, 0, 0)->save(dir.filePath(QStringLiteral("nometadata.png"))));
    QFile whole(dir.filePath(QStringLiteral("onegroup.png")));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QFile truncated(dir.filePath(QStringLiteral("truncated.png")));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    truncated.write(whole.readAll().left(40));
    truncated.close();

    openSprites();
    makeGroupsAndRecolors();
    const auto groups = groupsOf(window->currentPalette());
    const float hueShift = window->currentPalette().GetPaletteGroup(1)->GetRemapParams().hueShift;

    prompter->fileAnswers = {dir.filePath(file)};
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger(qPrintable(action));
    QVERIFY2(prompter->messageTexts().last().startsWith(message), qPrintable(prompter->messageTexts().last()));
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
    QImage big(4096, 4097, QImage::Format_ARGB32);
    big.fill(qRgb(0, 0, 0));
    const QString bigIndex = QDir(folder).filePath("big_indexed_p" + h + ".png");
    QVERIFY(big.save(bigIndex));

    // Abort leaves the open set as it was.
    prompter->fileListAnswers.push_back({bigIndex});
    prompter->messageAnswers = {QMessageBox::Abort};
    trigger("actionOpen_Index_Image");
    QCOMPARE(prompter->messageTexts().last(), QStringLiteral("Image Dimension Warning!"));
    QCOMPARE(window->shownFileName(), a);

    prompter->fileListAnswers.push_back({bigIndex});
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
    prompter->fileAnswers = {QDir(folder).filePath(QStringLiteral("Palette.png"))};
    trigger("actionExport_Original_Palette");

    prompter->messageAnswers = {QMessageBox::Reset};
    trigger("actionReset_Groups");
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 1);

    prompter->fileAnswers = {QDir(folder).filePath(QStringLiteral("Palette.png"))};
    trigger("actionOpen_Original_Palette");
    QCOMPARE(prompter->captions.last(), QStringLiteral("Open Original Palette"));
    QCOMPARE(groupsOf(window->currentPalette()), groups);
    QCOMPARE(window->colorGroupViews().size(), groups.size());
}

void TestExportAndReopen::preferencesCommand()
{
    setPreference(QStringLiteral("PaletteExportWidth"), 64);
    QPointer<QDialog> shown;
    QTimer::singleShot(0, this, [&] {
        shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (shown)
            shown->reject();
    });
    trigger("actionTintwerk_Preferences");
    QVERIFY(shown);
    QCOMPARE(shown->windowTitle(), QStringLiteral("Tintwerk Preferences"));
    QCOMPARE(shown->findChild<QSpinBox*>(QStringLiteral("paletteWidth"))->value(), 64);
}

QTEST_MAIN(TestExportAndReopen)
#include "tst_exportandreopen.moc"
