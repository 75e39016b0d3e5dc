/*
 * Drives the application window as a user would, through clicks, keys and named actions, then
 * checks the files on disk and the state of the document. Before each test init() opens a window
 * with two tiny sprites, and makeThreeVariants() gives it the variants to work on. Answers to
 * dialogs are queued on the prompter before the action that asks for them is triggered, so those
 * lines must come first. Expected pictures come from the document's own palette through
 * recolorIn(), not from stored pixels, so exports and gallery are held to what the palette itself
 * makes.
 */
#include "WindowTest.h"
#include "common/PixelImages.h"

#include "app/GalleryDock.h"
#include "app/GalleryPictures.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "model/PaletteGroup.h"
#include "recolorset/ContactSheet.h"
#include "widgets/PaletteGroupView.h"
#include "widgets/RecipeEditor.h"
#include "widgets/VariantGallery.h"

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QUndoStack>
#include <QtTest>

#include <map>

namespace {

const QRgb red = qRgb(200, 30, 30);
const QRgb darkRed = qRgb(120, 10, 10);
const QRgb green = qRgb(30, 180, 40);

} // namespace

/// The variants as files, through the window: Export All writes every variant's recolor palette,
/// the other exports write the shown variant or every one, Open Index Images brings them all back,
/// and the gallery and its contact sheet show every image in every variant.
class TestVariantExports : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(prepareFolders()); }
    void init();
    void cleanup() { QVERIFY2(closeWindow(), "the script held answers nobody asked for"); }

    void exportAllWritesEveryVariantAndReopensThem();
    void unfitRecolorPaletteBesideIsToldAndLeftOut();
    void recolorPaletteIsTheShownVariantsUnderItsName();
    void recoloredImagesOfEveryVariantGoIntoFolders();
    void recolorPalettesAddedAsVariants();
    void galleryShowsEveryImageInEveryVariant();
    void contactSheetHoldsTheEnlargedPictures();

private:
    const RecolorDocument& document() const { return window->currentDocument(); }
    // Two sprites, {red, dark red} and {green} in groups of their own; three variants: the first
    // with a hue shift of 0.1, "Team Blue" with 0.5, "Été / Boss" with the red group transparent.
    void makeThreeVariants();
    // The group's view is clicked first, through its own signal, so that the edit lands on that
    // group. The recipe goes to the variant shown at the time.
    void editRecipe(int group, const PaletteGroupRemapParams& recipe)
    {
        emit window->colorGroupViews()
            .at(std::size_t(group))
            ->paletteGroupClicked(window->colorGroupViews().at(std::size_t(group)));
        emit child<RecipeEditor>("recipeEditor")
            ->recipeEdited(RecipeEditor::Control::HueShift, recipe, false);
    }
    void newVariant(const QString& name)
    {
        prompter->textAnswers.push_back(name);
        trigger("actionNew_Variant");
    }
    // Returns the folder so that callers can look up the written files. The answers are assigned,
    // not appended, so anything still queued in these two lists is dropped.
    QString exportAll(const QString& name)
    {
        const QString folder = dir.filePath(name);
        QDir().mkpath(folder);
        prompter->fileAnswers = {folder};
        prompter->messageAnswers = {QMessageBox::Ok};
        trigger("actionExport_All");
        return folder;
    }
    // Every variant's name and recipes, by name.
    std::map<QString, std::vector<PaletteGroupRemapParams>> variantsByName() const
    {
        // Keyed by name, so two variants with the same name would collapse into one entry.
        std::map<QString, std::vector<PaletteGroupRemapParams>> variants;
        for (int v = 0; v < document().variantCount(); ++v)
            variants[document().variantName(v)] = document().variantRecipes(v).recipes;
        return variants;
    }
    // The open image's recolor in variant v, as the palette makes it with that variant shown.
    QImage recolorIn(int variant, const QString& fileName)
    {
        // Shows the wanted variant with Alt and its digit, counted from 1: variant 0 is Alt+1,
        // variant 2 is Alt+3. The variant shown before is put back, so callers can loop over
        // variants without changing what the window shows afterwards.
        const int shown = document().shownVariant();
        QTest::keySequence(window.get(), QKeySequence(int(Qt::ALT) | int(Qt::Key_1 + variant)));
        const QImage recolored = *document().palette().RecolorImage(*document().images().at(fileName));
        QTest::keySequence(window.get(), QKeySequence(int(Qt::ALT) | int(Qt::Key_1 + shown)));
        return recolored;
    }

    // Full paths as written by init(); recolorIn() uses them as keys into the document's images.
    QString hero;
    QString gem;
};

namespace {

// Compares hue shift, value scale and transparency only. The floats must match exactly, so a
// recipe that loses precision on its way through a file counts as different.
bool sameRecipes(const std::vector<PaletteGroupRemapParams>& a, const std::vector<PaletteGroupRemapParams>& b)
{
    // Checked first, since the loop indexes both lists by the length of the first.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].hueShift != b[i].hueShift || a[i].transparent != b[i].transparent ||
            a[i].valueScale != b[i].valueScale)
            return false;
    return true;
}

} // namespace

void TestVariantExports::init()
{
    QVERIFY(openWindow());
    QImage heroImage(3, 2, QImage::Format_ARGB32);
    // Zero is fully transparent, which leaves three opaque pixels, each of its own color.
    heroImage.fill(0u);
    heroImage.setPixel(0, 0, red);
    heroImage.setPixel(1, 0, darkRed);
    heroImage.setPixel(2, 1, green);
    QImage gemImage(2, 2, QImage::Format_ARGB32);
    gemImage.fill(green);
    gemImage.setPixel(0, 0, red);
    hero = writeImage(QStringLiteral("hero.png"), heroImage);
    gem = writeImage(QStringLiteral("gem.png"), gemImage);
    openColorImages({hero, gem});
}

void TestVariantExports::makeThreeVariants()
{
    // These positions rely on the pixels set in init(); moving them there changes which colors are
    // isolated here.
    click("originalImageViewer", {0, 0});
    click("originalImageViewer", {1, 0}, true);
    trigger("actionIsolate_Selected_Color");
    // Group 1 must exist before it is edited below.
    QCOMPARE(document().palette().GetPaletteGroupCount(), 2);
    PaletteGroupRemapParams recipe;
    recipe.hueShift = 0.1f;
    editRecipe(1, recipe);
    newVariant(QStringLiteral("Team Blue"));
    recipe.hueShift = 0.5f;
    editRecipe(0, recipe);
    newVariant(QStringLiteral("Été / Boss"));
    // The same recipe object serves all three edits, so the 0.5 of the variant before has to be
    // cleared here.
    recipe.hueShift = 0.0f;
    recipe.transparent = true;
    editRecipe(1, recipe);
    QCOMPARE(document().variantCount(), 3);
}

void TestVariantExports::exportAllWritesEveryVariantAndReopensThem()
{
    makeThreeVariants();
    // Taken before the export, because opening the index images later replaces what the document
    // holds.
    const auto before = variantsByName();
    const QString folder = exportAll(QStringLiteral("set"));
    // Exporting everything counts as saving.
    QVERIFY(!window->isWindowModified());
    // "Palette_p" is 9 characters long, so what follows in the base name is the hash. If no
    // palette was written, the result is empty and the size check fails.
    const QString hash =
        QFileInfo(QDir(folder).entryList({"Palette_p*.png"}).value(0)).completeBaseName().mid(9);
    QCOMPARE(hash.size(), 8);
    // Characters that do not fit a file name become dashes one by one: in "Été / Boss" both
    // accented letters, the two spaces and the slash are replaced, giving "-t----Boss". The first
    // variant's file carries no name at all.
    QStringList expected = {"Palette_p" + hash + ".png",           "Recolor_p" + hash + ".png",
                            "Recolor_Team-Blue_p" + hash + ".png", "Recolor_-t----Boss_p" + hash + ".png",
                            "hero_indexed_p" + hash + ".png",      "gem_indexed_p" + hash + ".png"};
    // Sorted like the folder listing, so the comparison also fails on any extra file.
    expected.sort();
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);

    // Only the index images are picked; the recolor palettes have to be found beside them.
    prompter->fileListAnswers.push_back({QDir(folder).filePath("hero_indexed_p" + hash + ".png"),
                                         QDir(folder).filePath("gem_indexed_p" + hash + ".png")});
    trigger("actionOpen_Index_Image");
    QCOMPARE(document().variantCount(), 3);
    QCOMPARE(document().variantName(0), QStringLiteral("Variant 1"));
    const auto after = variantsByName();
    // Equal sizes, together with every old name being found below, mean that no variant was added
    // or lost.
    QCOMPARE(after.size(), before.size());
    for (const auto& [name, recipes] : before) {
        QVERIFY2(after.count(name), qPrintable(name));
        QVERIFY2(sameRecipes(after.at(name), recipes), qPrintable(name));
    }
    QVERIFY(!window->isWindowModified());
}

void TestVariantExports::unfitRecolorPaletteBesideIsToldAndLeftOut()
{
    makeThreeVariants();
    const QString folder = exportAll(QStringLiteral("stale"));
    // Here the extension is still on the name, so the length of 8 cuts it off.
    const QString hash = QDir(folder).entryList({"Palette_p*.png"}).value(0).mid(9, 8);
    // The name has the right form and the right hash, so only the content makes this file unfit.
    QFile broken(QDir(folder).filePath("Recolor_Old_p" + hash + ".png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a PNG file");
    // Closing flushes the text to disk before the window looks at the folder.
    broken.close();

    prompter->fileListAnswers.push_back({QDir(folder).filePath("hero_indexed_p" + hash + ".png")});
    prompter->messageAnswers = {QMessageBox::Ok};
    trigger("actionOpen_Index_Image");
    // The three good palettes still arrive; the fourth is skipped without stopping the opening.
    QCOMPARE(document().variantCount(), 3);
    QCOMPARE(prompter->messages.size(), std::size_t(2)); // the export's, then this one
    QVERIFY2(prompter->messages.back().informativeText.contains("Recolor_Old_p" + hash + ".png"),
             qPrintable(prompter->messages.back().informativeText));
}

void TestVariantExports::recolorPaletteIsTheShownVariantsUnderItsName()
{
    makeThreeVariants();
    // The last variant made is the one shown until now, so the second has to be chosen.
    QTest::keySequence(window.get(), QKeySequence(Qt::ALT | Qt::Key_2));
    const QString target = dir.filePath(QStringLiteral("blue.png"));
    prompter->fileAnswers = {target};
    trigger("actionExport_Recolor_Palette");
    // The prompter recorded the path the dialog proposed; the file itself goes to the answered
    // name, blue.png.
    QVERIFY(
        QFileInfo(prompter->directories.last()).fileName().startsWith(QStringLiteral("Recolor_Team-Blue_p")));
    QImage written(target);
    QVERIFY(!written.isNull());
    // The text inside the PNG keeps the real name with its space, which the file name cannot give
    // back.
    QCOMPARE(written.text(QStringLiteral("Tintwerk-Variant")), QStringLiteral("Team Blue"));
}

void TestVariantExports::recoloredImagesOfEveryVariantGoIntoFolders()
{
    makeThreeVariants();
    const QString folder = dir.filePath(QStringLiteral("recolored"));
    QDir().mkpath(folder);
    prompter->fileAnswers = {folder};
    trigger("actionExport_Recolored_Images_of_Every_Variant");
    // Folder names follow the same dash rule, but here the first variant is named too.
    const QStringList parts = {"Variant-1", "Team-Blue", "-t----Boss"};
    for (int v = 0; v < 3; ++v)
        for (const QString& file : {hero, gem}) {
            // For example, hero.png in the second variant is expected at
            // Team-Blue/hero_Recolored.png.
            const QString written =
                QDir(folder).filePath(parts[v] + "/" + QFileInfo(file).completeBaseName() + "_Recolored.png");
            const QImage image(written);
            QVERIFY2(!image.isNull(), qPrintable(written));
            // A PNG may load in another pixel format, and images of different formats do not
            // compare equal.
            QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), recolorIn(v, file));
        }
}

void TestVariantExports::recolorPalettesAddedAsVariants()
{
    makeThreeVariants();
    const QString folder = exportAll(QStringLiteral("added"));
    const QString blue = QDir(folder).entryList({"Recolor_Team-Blue_p*.png"}).value(0);
    // Matches the first variant's file alone, as the others have a name between "Recolor_" and the
    // hash.
    const QString plain = QDir(folder).entryList({"Recolor_p*.png"}).value(0);
    QVERIFY(!blue.isEmpty() && !plain.isEmpty());

    // The same images opened afresh and grouped alike, so that the recolor palettes fit.
    openColorImages({hero, gem});
    click("originalImageViewer", {0, 0});
    click("originalImageViewer", {1, 0}, true);
    trigger("actionIsolate_Selected_Color");
    // The order of picking decides the indexes checked below: Team Blue becomes 1 and the plain
    // palette 2.
    prompter->fileListAnswers.push_back({QDir(folder).filePath(blue), QDir(folder).filePath(plain)});
    trigger("actionAdd_Recolor_Palettes_as_Variants");

    // The freshly opened set has one variant of its own, and two are added.
    QCOMPARE(document().variantCount(), 3);
    QCOMPARE(document().variantName(1), QStringLiteral("Team Blue"));
    // The plain palette's name is the set's first name already: it is numbered, not refused.
    QCOMPARE(document().variantName(2), QStringLiteral("Variant 1 2"));
    QCOMPARE(document().variantRecipes(1).recipes[0].hueShift, 0.5f);
    QCOMPARE(document().undoStack()->undoText(), QStringLiteral("Add Variants"));
}

void TestVariantExports::galleryShowsEveryImageInEveryVariant()
{
    makeThreeVariants();
    trigger("actionShow_Gallery");
    GalleryDock& gallery = window->gallery();
    // The dock may take some turns of the event loop to appear, so this waits instead of checking
    // once.
    QTRY_VERIFY(gallery.dock()->isVisible());
    const QStringList files = gallery.fileNames();
    QCOMPARE(files.size(), 2);
    QCOMPARE(gallery.pictures().variantCount(), 3);
    // The gallery decides the order of its sprites, so each index is turned into a file through
    // its own list.
    for (int s = 0; s < 2; ++s)
        for (int v = 0; v < 3; ++v)
            QCOMPARE(gallery.pictures().straightPicture(s, v), recolorIn(v, files[s]));

    // A live edit reaches the shown variant's cells.
    PaletteGroupRemapParams recipe;
    recipe.hueShift = 0.25f;
    editRecipe(0, recipe);
    const int shown = document().shownVariant();
    QCOMPARE(gallery.pictures().straightPicture(0, shown), recolorIn(shown, files[0]));

    // A click on a cell shows that image in that variant.
    VariantGallery& grid = gallery.gallery();
    // Picks the sprite that is not shown, and the click goes to variant 0 while the last one is
    // shown, so both have to change.
    const int other = files.indexOf(window->shownFileName()) == 0 ? 1 : 0;
    grid.setCurrentCell(other, 0); // scrolled into sight
    // A click outside the visible area would miss the cell, so this tells a scrolling failure from
    // a click failure.
    QVERIFY(grid.cellArea()->rect().contains(grid.cellRect(other, 0).center()));
    QTest::mouseClick(grid.cellArea(), Qt::LeftButton, {}, grid.cellRect(other, 0).center());
    QCOMPARE(window->shownFileName(), files[other]);
    QCOMPARE(document().shownVariant(), 0);
    QCOMPARE(grid.shownSprite(), other);
    QCOMPARE(grid.shownVariant(), 0);
}

void TestVariantExports::contactSheetHoldsTheEnlargedPictures()
{
    makeThreeVariants();
    const QString target = dir.filePath(QStringLiteral("sheet.png"));
    // The answer is the enlargement, and must equal the 3 given to the layout and to enlarged()
    // below.
    prompter->numberAnswers = {3};
    prompter->fileAnswers = {target};
    trigger("actionExport_Contact_Sheet");
    QVERIFY(QFileInfo(prompter->directories.last()).fileName().startsWith(QStringLiteral("ContactSheet_p")));
    const QImage sheet = QImage(target).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!sheet.isNull());

    // Where each picture lies, from a sheet of the same layout.
    const QStringList files = {gem, hero};
    std::vector<std::vector<QImage>> pictures;
    for (const QString& file : files) {
        pictures.emplace_back();
        for (int v = 0; v < 3; ++v)
            pictures.back().push_back(recolorIn(v, file));
    }
    const ContactSheet layout({"gem.png", "hero.png"}, {"Variant 1", "Team Blue", "Été / Boss"}, pictures, 3);
    // Equal sizes come first, since the cells of the layout are then cut out of the exported
    // sheet.
    QCOMPARE(sheet.size(), layout.render().size());
    for (int s = 0; s < 2; ++s)
        for (int v = 0; v < 3; ++v) {
            const QRect cell = layout.cellRect(s, v);
            QCOMPARE(sheet.copy(cell), enlarged(pictures[std::size_t(s)][std::size_t(v)], 3));
        }
}

// Supplies main() with a full application object, which widgets need. The moc include follows
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestVariantExports)
#include "tst_variantexports.moc"
