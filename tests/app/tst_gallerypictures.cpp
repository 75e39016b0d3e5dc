// The gallery's pictures against the palette's own recolor, pixel for pixel: each variant is a
// palette of its own, built from the same sprites and grouped alike, with that variant's recipes.

#include "app/GalleryPictures.h"
#include "common/Recipes.h"
#include "model/Palette.h"

#include <QSignalSpy>
#include <QtTest>

#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Both sides of a comparison use this format: firstDifference() requires it of the gallery's
// pictures and expected() converts the palette's recolor to it.
constexpr QImage::Format pictureFormat = QImage::Format_ARGB32_Premultiplied;

using Recipes = std::vector<PaletteGroupRemapParams>;
using Cell = std::pair<int, int>;

// The colors of the three groups: reds (one translucent), greens (one nearly transparent) and
// four hundred blues, more than an 8-bit position can tell apart.
std::vector<QRgb> reds()
{
    // The alpha of 128 checks that translucent colors survive both the premultiplied pictures and
    // the straight ones.
    return {qRgb(200, 20, 20), qRgb(150, 10, 30), qRgba(230, 60, 40, 128), qRgb(120, 0, 0),
            qRgb(250, 90, 80)};
}

std::vector<QRgb> greens()
{
    return {qRgb(20, 200, 40), qRgb(60, 150, 20), qRgba(10, 90, 10, 60), qRgb(100, 220, 120)};
}

// Colors lie on a 20 x 20 grid of red and green values, so no two are equal: i = 21 gives (10, 10,
// 255) and i = 399 gives (190, 190, 255).
std::vector<QRgb> blues()
{
    std::vector<QRgb> made;
    for (int i = 0; i < 400; ++i)
        made.push_back(qRgb(10 * (i % 20), 10 * (i / 20), 255));
    return made;
}

// A color that no palette of the tests holds.
constexpr QRgb stranger = 0xff123456u;

// Fills row by row and starts the list again when it runs out. In a 4 x 3 image with five values,
// pixel 5 lands at (1, 1) and takes the first value again. The list must not be empty, since its
// size is the divisor.
QImage imageOf(int width, int height, const std::vector<QRgb>& pixels)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int i = 0; i < width * height; ++i)
        image.setPixel(i % width, i / width, pixels[std::size_t(i) % pixels.size()]);
    return image;
}

// 0: every group, runs, invisible pixels with color bits; 1: reds only; 2: every blue once;
// 3: two greens, transparent black and a color the palette lacks.
std::vector<QImage> sprites()
{
    // The fixed seed makes repeated calls return the same sprites. The helpers call sprites()
    // separately for the palette, the gallery and the expected pictures, and those must agree.
    std::mt19937 rng(23);
    std::vector<QRgb> pool;
    // Takes up to five colors from each group. The greens have four, so the minimum keeps the
    // range inside their list, and the pool gets 5 + 4 + 5 = 14 colors before the two invisible
    // ones.
    for (const auto& group : {reds(), greens(), blues()})
        pool.insert(pool.end(), group.begin(),
                    group.begin() + std::min<std::ptrdiff_t>(5, std::ptrdiff_t(group.size())));
    pool.push_back(qRgba(0, 0, 0, 0));
    pool.push_back(qRgba(70, 80, 90, 0));
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<int> run(1, 3);
    std::vector<QRgb> mixed;
    // The last run may pass the 35 pixels needed by one or two, and imageOf() ignores the surplus.
    while (mixed.size() < 7 * 5) {
        const QRgb value = pool[pick(rng)];
        for (int n = run(rng); n > 0; --n)
            mixed.push_back(value);
    }
    const std::vector<QRgb> red = reds();
    // The third sprite has 20 x 20 = 400 pixels, exactly one for each blue. The last has six
    // pixels for four values, so its first green and the stranger appear twice.
    return {imageOf(7, 5, mixed), imageOf(4, 3, {red[0], red[2], red[2], red[4], red[1]}),
            imageOf(20, 20, blues()), imageOf(3, 2, {greens()[0], stranger, 0u, greens()[1]})};
}

// The sprites' palette, grouped as reds, greens and blues, with one recipe per group.
Palette paletteWith(const Recipes& recipes)
{
    Palette palette;
    const std::vector<QImage> all = sprites();
    // Stops before the last sprite, whose stranger must not enter the palette.
    for (std::size_t s = 0; s < 3; ++s)
        palette.AddImageColors(all[s]);
    // Every red and green, whether a sprite uses it or not; sprite 3's stranger stays unknown.
    std::vector<QRgb> redsAndGreens = reds();
    for (QRgb value : greens())
        redsAndGreens.push_back(value);
    palette.AddImageColors(imageOf(int(redsAndGreens.size()), 1, redsAndGreens));
    // Grouping starts over here. The greens and blues are then moved into groups of their own, in
    // that order, and what remains is group 0. This gives the order reds, greens, blues that the
    // recipes and the tests' group numbers 0, 1 and 2 rely on.
    palette.Reset();
    for (const auto& group : {greens(), blues()}) {
        std::vector<std::shared_ptr<PaletteColor>> members;
        for (QRgb value : group)
            if (auto color = palette.GetPaletteColor(QColor::fromRgba(value)))
                members.push_back(color);
        palette.CreateGroup(members);
    }
    // Recipes are matched by group index without a bounds check, so the list needs at least as
    // many entries as the palette has groups.
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
        palette.GetPaletteGroup(g)->SetRemapParams(recipes[std::size_t(g)]);
    return palette;
}

// The order is that of colorList(). The gallery takes a variant's colors as such a list, so a
// place in it is also the position used in a ColorChange.
std::vector<QRgb> colorsOf(const Palette& palette)
{
    std::vector<QRgb> colors;
    for (const auto& color : palette.colorList())
        colors.push_back(color->GetRemappedColor().rgba());
    return colors;
}

// One slider step as the window reports it: the new values of every member of the group.
std::vector<GalleryPictures::ColorChange> groupChanges(const Palette& palette, int group)
{
    return GalleryPictures::groupChanges(palette, *palette.GetPaletteGroup(group));
}

// The palette's own recolor is the reference for all the picture checks, and it is computed
// without the gallery's help.
QImage expected(const Palette& palette, const QImage& sprite)
{
    return palette.RecolorImage(sprite)->convertToFormat(pictureFormat);
}

// The first cell whose picture differs from the palette's recolor, or an empty string.
QString firstDifference(const GalleryPictures& gallery, const std::vector<Palette>& palettes)
{
    const std::vector<QImage> all = sprites();
    // The counts are compared first, because the loops below use the gallery's counts to index the
    // test's own sprites and palettes.
    if (gallery.spriteCount() != int(all.size()) || gallery.variantCount() != int(palettes.size()))
        return QStringLiteral("%1 x %2 cells").arg(gallery.spriteCount()).arg(gallery.variantCount());
    for (int s = 0; s < gallery.spriteCount(); ++s)
        for (int v = 0; v < gallery.variantCount(); ++v) {
            const QImage picture = gallery.picture(s, v);
            const QImage wanted = expected(palettes[std::size_t(v)], all[std::size_t(s)]);
            // Size has to match before the pixels are read, or the loops could read outside the
            // gallery's picture.
            if (picture.format() != pictureFormat || picture.size() != wanted.size())
                return QStringLiteral("sprite %1, variant %2: format or size").arg(s).arg(v);
            for (int y = 0; y < wanted.height(); ++y)
                for (int x = 0; x < wanted.width(); ++x)
                    if (picture.pixel(x, y) != wanted.pixel(x, y))
                        return QStringLiteral("sprite %1, variant %2, pixel %3,%4: %5 instead of %6")
                            .arg(s)
                            .arg(v)
                            .arg(x)
                            .arg(y)
                            .arg(picture.pixel(x, y), 8, 16)
                            .arg(wanted.pixel(x, y), 8, 16);
        }
    return QString();
}

// Turns recorded pictureChanged signals into (sprite, variant) pairs in the order they were
// emitted. Duplicates are kept, so a cell reported twice fails a comparison.
std::vector<Cell> reported(const QSignalSpy& spy)
{
    std::vector<Cell> cells;
    for (const QList<QVariant>& call : spy)
        cells.emplace_back(call.at(0).toInt(), call.at(1).toInt());
    return cells;
}

// The cells whose pictures differ between two sets of palettes.
std::vector<Cell> differingCells(const std::vector<Palette>& before, const std::vector<Palette>& after)
{
    // Goes through the sprites and, within each, the variants. The result is compared directly
    // with reported(), so the order of the cells matters as well as the set. Both lists of
    // palettes must have the same length.
    const std::vector<QImage> all = sprites();
    std::vector<Cell> cells;
    for (int s = 0; s < int(all.size()); ++s)
        for (int v = 0; v < int(before.size()); ++v)
            if (expected(before[std::size_t(v)], all[std::size_t(s)]) !=
                expected(after[std::size_t(v)], all[std::size_t(s)]))
                cells.emplace_back(s, v);
    return cells;
}

// One default recipe for each of the three groups.
Recipes reset()
{
    return Recipes(3);
}

} // namespace

// Lets a list of recipe sets travel through a QVariant, which Qt Test uses to store the data
// column.
Q_DECLARE_METATYPE(std::vector<Recipes>)

class TestGalleryPictures : public QObject
{
    Q_OBJECT

private slots:
    void picturesEqualTheRecolor_data();
    void picturesEqualTheRecolor();
    void aSliderDragRepaintsOnlyTheCellsItChanges();
    void aHeldPictureKeepsItsPixels();
    void updatingAVariantRepaintsTheDifference();
    void variantColumnsFollowTheirOperations();
    void newSpritesStartWithoutVariants();
    void badRequestsChangeNothing_data();
    void badRequestsChangeNothing();

private:
    // Three variants: reset, every group shifted, the greens transparent and the blues darker.
    std::vector<Recipes> threeVariants() const
    {
        // The outer index is the variant and the inner one the group, so variants[1][2] is the
        // blues' recipe in the middle variant. Tests change single entries through these two
        // indexes.
        return {reset(),
                {recipe(0.3f), recipe(0.6f, 0.5f), recipe(0.1f, 1.4f)},
                {recipe(0.0f), recipe(0.0f, 1.0f, true), recipe(0.0f, 0.4f)}};
    }
    std::vector<Palette> palettesOf(const std::vector<Recipes>& variants) const
    {
        // Each palette is built from the same images in the same order and differs in its recipes
        // alone. Their color lists therefore line up, and the gallery can be set up with the first
        // palette and still take the colors of the others.
        std::vector<Palette> palettes;
        for (const Recipes& recipes : variants)
            palettes.push_back(paletteWith(recipes));
        return palettes;
    }
    // The gallery showing these palettes' variants.
    void show(GalleryPictures& gallery, const std::vector<Palette>& palettes) const
    {
        // Sprites go first, because setting them drops the variants already there. The list of
        // palettes must not be empty.
        gallery.setSprites(sprites(), palettes.front());
        std::vector<std::vector<QRgb>> colors;
        for (const Palette& palette : palettes)
            colors.push_back(colorsOf(palette));
        gallery.setVariantColors(colors);
    }
};

void TestGalleryPictures::picturesEqualTheRecolor_data()
{
    QTest::addColumn<std::vector<Recipes>>("variants");
    QTest::newRow("one variant, reset") << std::vector<Recipes>{reset()};
    QTest::newRow("three variants") << threeVariants();
    QTest::newRow("every group transparent") << std::vector<Recipes>{
        {recipe(0.0f, 1.0f, true), recipe(0.0f, 1.0f, true), recipe(0.0f, 1.0f, true)}};
}

void TestGalleryPictures::picturesEqualTheRecolor()
{
    QFETCH(std::vector<Recipes>, variants);
    const std::vector<Palette> palettes = palettesOf(variants);
    GalleryPictures gallery;
    QSignalSpy resets(&gallery, &GalleryPictures::picturesReset);
    show(gallery, palettes);
    // One reset comes from setting the sprites and one from setting the variants' colors.
    QCOMPARE(resets.count(), 2);
    QCOMPARE(gallery.colorCount(), std::size_t(palettes.front().GetPaletteColorCount()));
    const QString difference = firstDifference(gallery, palettes);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // Straight for exports, translucent values and all.
    const std::vector<QImage> all = sprites();
    for (int s = 0; s < gallery.spriteCount(); ++s)
        for (int v = 0; v < gallery.variantCount(); ++v)
            QCOMPARE(gallery.straightPicture(s, v),
                     *palettes[std::size_t(v)].RecolorImage(all[std::size_t(s)]));
    // The variant count is one past the last column, and such a request gives a null image.
    QVERIFY(gallery.straightPicture(0, gallery.variantCount()).isNull());
}

// Sends a series of one-group changes to the middle variant. After each, the reported cells must
// be exactly those whose expected pictures differ, and the whole gallery must still match the
// palettes.
void TestGalleryPictures::aSliderDragRepaintsOnlyTheCellsItChanges()
{
    std::vector<Recipes> variants = threeVariants();
    std::vector<Palette> palettes = palettesOf(variants);
    GalleryPictures gallery;
    show(gallery, palettes);
    QSignalSpy changed(&gallery, &GalleryPictures::pictureChanged);
    QSignalSpy resets(&gallery, &GalleryPictures::picturesReset);

    // A drag of the blues' hue in the middle variant, then the greens turned transparent and
    // back in it, then a step that leaves the reds as they are.
    struct Step
    {
        int group;
        PaletteGroupRemapParams recipe;
    };
    std::vector<Step> steps;
    // The first value runs from 0.15 to 0.5 in steps of 0.05 while the second stays at 1.4.
    for (int i = 1; i <= 8; ++i)
        steps.push_back({2, recipe(0.1f + 0.05f * float(i), 1.4f)});
    steps.push_back({1, recipe(0.6f, 0.5f, true)});
    steps.push_back({1, recipe(0.7f, 0.5f)});
    // This is the recipe the reds already have, so no cell differs and no signal may be sent.
    steps.push_back({0, variants[1][0]});

    for (const Step& step : steps) {
        // Built from the recipes before the step, after which one group is changed. Comparing it
        // with the current palettes shows what this step alone alters.
        std::vector<Palette> after = palettesOf(variants);
        after[1].GetPaletteGroup(step.group)->SetRemapParams(step.recipe);
        const std::vector<Cell> differing = differingCells(palettes, after);
        changed.clear();
        gallery.changeVariantColors(1, groupChanges(after[1], step.group));
        // The recipes and palettes move on after the gallery has been told, so the next step
        // starts from this one's result.
        variants[1][std::size_t(step.group)] = step.recipe;
        palettes = std::move(after);

        QCOMPARE(reported(changed), differing);
        // Guards the expectation itself: a change to variant 1 must not touch the columns beside
        // it.
        for (const Cell& cell : differing)
            QCOMPARE(cell.second, 1);
        const QString difference = firstDifference(gallery, palettes);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    QCOMPARE(resets.count(), 0);
    QCOMPARE(gallery.variantColors(1), colorsOf(palettes[1]));
}

void TestGalleryPictures::aHeldPictureKeepsItsPixels()
{
    std::vector<Recipes> variants = threeVariants();
    GalleryPictures gallery;
    show(gallery, palettesOf(variants));
    // The held image shares its pixels with the gallery, while copy() makes a separate set to
    // compare with later.
    const QImage held = gallery.picture(2, 0);
    const QImage before = held.copy();
    // Only a picture nobody holds any more is repainted in its own memory.
    const uchar* unheldPixels = gallery.picture(2, 2).constBits();

    // Group 2 is the blues, and sprite 2 consists of nothing else, so both of its watched pictures
    // have to be repainted.
    variants[0][2] = recipe(0.5f);
    variants[2][2] = recipe(0.5f);
    const std::vector<Palette> palettes = palettesOf(variants);
    gallery.changeVariantColors(0, groupChanges(palettes[0], 2));
    gallery.changeVariantColors(2, groupChanges(palettes[2], 2));

    // The held image keeps its old pixels although the gallery now shows new ones for the same
    // cell. The picture nobody held must still be at the same address, which shows that no new
    // memory was taken for it.
    QCOMPARE(held, before);
    QCOMPARE(gallery.picture(2, 0), expected(palettes[0], sprites()[2]));
    QVERIFY(gallery.picture(2, 2).constBits() == unheldPixels);
    const QString difference = firstDifference(gallery, palettes);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestGalleryPictures::updatingAVariantRepaintsTheDifference()
{
    std::vector<Recipes> variants = threeVariants();
    GalleryPictures gallery;
    show(gallery, palettesOf(variants));
    QSignalSpy changed(&gallery, &GalleryPictures::pictureChanged);

    variants[0][0] = recipe(0.4f, 0.7f);
    const std::vector<Palette> palettes = palettesOf(variants);
    // This call takes the variant's full color list instead of a list of changes, so the gallery
    // has to find the differing colors itself.
    gallery.updateVariantColors(0, colorsOf(palettes[0]));
    // The reds are in sprites 0 and 1 only.
    QCOMPARE(reported(changed), (std::vector<Cell>{{0, 0}, {1, 0}}));
    QString difference = firstDifference(gallery, palettes);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    changed.clear();
    // The same list again holds no difference, so nothing may be reported.
    gallery.updateVariantColors(0, colorsOf(palettes[0]));
    QVERIFY(changed.isEmpty());
}

void TestGalleryPictures::variantColumnsFollowTheirOperations()
{
    const std::vector<Recipes> three = threeVariants();
    std::vector<Palette> palettes = palettesOf({three[0], three[1]});
    GalleryPictures gallery;
    show(gallery, palettes);
    QSignalSpy resets(&gallery, &GalleryPictures::picturesReset);
    // The operations as the document's variants go through them; the palettes list the columns
    // the gallery should show after each.
    gallery.insertVariant(1, colorsOf(paletteWith(three[2])));
    palettes = palettesOf({three[0], three[2], three[1]});
    QString difference = firstDifference(gallery, palettes);
    QVERIFY2(difference.isEmpty(), qPrintable("insert: " + difference));

    // The second argument is the place the column has after the move: 0, 2, 1 becomes 2, 1, 0.
    gallery.moveVariant(0, 2);
    palettes = palettesOf({three[2], three[1], three[0]});
    difference = firstDifference(gallery, palettes);
    QVERIFY2(difference.isEmpty(), qPrintable("move right: " + difference));

    // Moving left follows the same rule: 2, 1, 0 becomes 2, 0, 1.
    gallery.moveVariant(2, 1);
    palettes = palettesOf({three[2], three[0], three[1]});
    difference = firstDifference(gallery, palettes);
    QVERIFY2(difference.isEmpty(), qPrintable("move left: " + difference));

    gallery.removeVariant(0);
    palettes = palettesOf({three[0], three[1]});
    difference = firstDifference(gallery, palettes);
    QVERIFY2(difference.isEmpty(), qPrintable("remove: " + difference));

    // An index equal to the number of variants is accepted and appends.
    gallery.insertVariant(2, colorsOf(paletteWith(three[2])));
    palettes = palettesOf({three[0], three[1], three[2]});
    difference = firstDifference(gallery, palettes);
    QVERIFY2(difference.isEmpty(), qPrintable("append: " + difference));
    // One reset for each of the two inserts, the two moves and the removal. The spy was attached
    // after show(), so its resets are not counted.
    QCOMPARE(resets.count(), 5);

    // A step after the columns moved reaches the column it names.
    std::vector<Recipes> variants = threeVariants();
    // Replaces the transparent greens of the column that was appended last.
    variants[2][1] = recipe(0.25f);
    palettes = palettesOf(variants);
    gallery.changeVariantColors(2, groupChanges(palettes[2], 1));
    difference = firstDifference(gallery, palettes);
    QVERIFY2(difference.isEmpty(), qPrintable("step: " + difference));
}

void TestGalleryPictures::newSpritesStartWithoutVariants()
{
    const Palette palette = paletteWith(reset());
    GalleryPictures gallery;
    gallery.setSprites(sprites(), palette);
    gallery.setVariantColors({colorsOf(palette)});
    QCOMPARE(gallery.variantCount(), 1);

    // The colors were listed in the old palette's order: they cannot stay.
    gallery.setSprites({sprites()[1], QImage()}, palette);
    QCOMPARE(gallery.spriteCount(), 2);
    QCOMPARE(gallery.variantCount(), 0);
    QVERIFY(gallery.picture(0, 0).isNull());

    gallery.insertVariant(0, colorsOf(palette));
    QCOMPARE(gallery.picture(0, 0), expected(palette, sprites()[1]));
    // A null sprite gives a null picture. The three requests after it are outside the grid, by
    // sprite, by variant and with a negative index, and give null images instead of an exception.
    QVERIFY(gallery.picture(1, 0).isNull());
    QVERIFY(gallery.picture(2, 0).isNull());
    QVERIFY(gallery.picture(0, 1).isNull());
    QVERIFY(gallery.picture(-1, 0).isNull());

    gallery.clear();
    QCOMPARE(gallery.spriteCount(), 0);
    QCOMPARE(gallery.variantCount(), 0);
    QCOMPARE(gallery.colorCount(), std::size_t(0));
}

void TestGalleryPictures::badRequestsChangeNothing_data()
{
    // The number selects a case in the test's switch, so rows and cases have to be changed
    // together.
    QTest::addColumn<int>("request");
    QTest::newRow("all variants, one list too short") << 0;
    QTest::newRow("one variant, list too long") << 1;
    QTest::newRow("step in a variant past the end") << 2;
    QTest::newRow("step in variant -1") << 3;
    QTest::newRow("step at a position past the palette") << 4;
    // With three variants, index 3 would be a valid append, so 4 is the first index out of range.
    QTest::newRow("insert past the end") << 5;
    QTest::newRow("insert a list too short") << 6;
    QTest::newRow("remove past the end") << 7;
    QTest::newRow("move to past the end") << 8;
    QTest::newRow("the colors of a variant past the end") << 9;
}

// Sends one invalid request to a filled gallery. It must throw a runtime_error with a message,
// emit no signal and leave every picture as it was.
void TestGalleryPictures::badRequestsChangeNothing()
{
    QFETCH(int, request);
    const std::vector<Palette> palettes = palettesOf(threeVariants());
    GalleryPictures gallery;
    show(gallery, palettes);
    QSignalSpy changed(&gallery, &GalleryPictures::pictureChanged);
    QSignalSpy resets(&gallery, &GalleryPictures::picturesReset);
    std::vector<QRgb> colors = colorsOf(paletteWith(reset()));
    // Valid positions run from 0 to count - 1, so count itself is the first one past the palette.
    const std::size_t count = colors.size();
    // A valid change beside the bad one, which must not be applied either.
    std::vector<GalleryPictures::ColorChange> changes{{0, qRgb(1, 2, 3)}};

    try {
        switch (request) {
        case 0:
            // The first list has the right length and the second lacks one color, so accepting
            // lists one by one would leave the gallery half changed.
            gallery.setVariantColors({colors, std::vector<QRgb>(colors.begin(), colors.end() - 1), colors});
            break;
        case 1:
            colors.push_back(qRgb(1, 1, 1));
            gallery.updateVariantColors(0, colors);
            break;
        case 2:
            gallery.changeVariantColors(3, changes);
            break;
        case 3:
            gallery.changeVariantColors(-1, changes);
            break;
        case 4:
            // The bad change comes after a valid one, so the positions have to be checked before
            // any color is applied.
            changes.emplace_back(count, qRgb(4, 5, 6));
            gallery.changeVariantColors(0, changes);
            break;
        case 5:
            gallery.insertVariant(4, colors);
            break;
        case 6:
            colors.pop_back();
            gallery.insertVariant(0, colors);
            break;
        case 7:
            gallery.removeVariant(3);
            break;
        case 8:
            gallery.moveVariant(0, 3);
            break;
        case 9:
            gallery.variantColors(3);
            break;
        }
        // Reached when the chosen call returns normally, which means that the gallery accepted the
        // request.
        QFAIL("the request was taken");
    } catch (const std::runtime_error& error) {
        QVERIFY(!QString::fromUtf8(error.what()).isEmpty());
    }
    QVERIFY(changed.isEmpty());
    QVERIFY(resets.isEmpty());
    // Missing signals alone would not reveal a silent change, so the pictures are compared too.
    const QString difference = firstDifference(gallery, palettes);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestGalleryPictures)
#include "tst_gallerypictures.moc"
