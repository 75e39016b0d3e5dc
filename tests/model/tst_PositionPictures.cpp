// The pictures made from an image's palette positions against the palette's own pictures of the
// image, pixel for pixel, on generated images, palettes, groupings, recipes and selections.

#include "model/ImagePositions.h"
#include "model/Palette.h"
#include "model/PositionPictures.h"

#include <QTest>

#include <random>

namespace {

// What a pixmap holds of one of the palette's pictures.
QImage premultiplied(const std::unique_ptr<QImage>& picture)
{
    return picture ? picture->convertToFormat(QImage::Format_ARGB32_Premultiplied) : QImage();
}

// The group key drawn through its indexed table, as a viewer draws it.
QImage indexedGroupKey(const Palette& palette, const ImagePositions& positions)
{
    const auto table = PositionPictures::groupKeyIndexedTable(palette, positions);
    if (!table)
        return QImage();
    return positions.paint(table->entries, table->colors)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

struct Case
{
    QImage image;
    Palette palette;
    std::vector<std::shared_ptr<PaletteColor>> selection;
};

// An image of `size` pixels drawn from `colorCount` colors with runs, translucent and fully
// transparent pixels (some of those with color bits set); the palette knows the colors of only
// part of the image when `foreign` is set, and is grouped and recolored at random.
Case makeCase(std::mt19937& rng, int width, int height, int colorCount, bool foreign)
{
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<QRgb> colors;
    for (int i = 0; i < colorCount; ++i) {
        const int alpha = i % 5 == 0 ? channel(rng) / 2 + 1 : 255;
        colors.push_back(qRgba(channel(rng), channel(rng), channel(rng), alpha));
    }
    std::uniform_int_distribution<std::size_t> pick(0, colors.size() - 1);
    std::uniform_int_distribution<int> run(1, 4);
    std::uniform_int_distribution<int> kind(0, 9);

    Case made;
    made.image = QImage(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const int k = kind(rng);
            const QRgb value = k == 0   ? 0u
                               : k == 1 ? qRgba(channel(rng), 0, channel(rng), 0)
                                        : colors[pick(rng)];
            for (int n = run(rng); n > 0 && x < width; --n, ++x)
                made.image.setPixel(x, y, value);
        }
    }

    if (foreign) {
        // Only the top half's colors are in the palette.
        made.palette.AddImageColors(made.image.copy(0, 0, width, height / 2));
    } else {
        made.palette.AddImageColors(made.image);
    }
    made.palette.Reset();

    const auto all = made.palette.GetAllColors();
    std::uniform_int_distribution<int> groups(0, 6);
    for (int g = groups(rng); g > 0 && !all.empty(); --g) {
        std::vector<std::shared_ptr<PaletteColor>> members;
        for (const auto& color : all) {
            if (kind(rng) < 3)
                members.push_back(color);
        }
        if (!members.empty())
            made.palette.CreateGroup(members);
    }
    std::uniform_real_distribution<float> shift(-0.5f, 0.5f);
    std::uniform_real_distribution<float> scale(0.0f, 2.5f);
    for (int g = 0; g < made.palette.GetPaletteGroupCount(); ++g) {
        PaletteGroupRemapParams recipe;
        recipe.hueShift = shift(rng);
        recipe.saturationShift = shift(rng);
        recipe.valueShift = shift(rng);
        recipe.hueScale = scale(rng);
        recipe.saturationScale = scale(rng);
        recipe.valueScale = scale(rng);
        recipe.transparent = kind(rng) == 0;
        made.palette.GetPaletteGroup(g)->SetRemapParams(recipe);
    }

    for (const auto& color : all) {
        if (kind(rng) < 2)
            made.selection.push_back(color);
    }
    return made;
}

} // namespace

class TestPositionPictures : public QObject
{
    Q_OBJECT

private slots:
    void picturesEqualThePalettesOwn_data();
    void picturesEqualThePalettesOwn();
    void positionsWiderThanSixteenBits();
    void indexedGroupKeyUpTo255Groups_data();
    void indexedGroupKeyUpTo255Groups();
    void positionsOfOtherColorObjects();
    void entriesOfEveryWidth_data();
    void entriesOfEveryWidth();
    void transparentBlocksOfEveryWidth_data();
    void transparentBlocksOfEveryWidth();
    void oneGroupOfEverything_data();
    void oneGroupOfEverything();
    void emptySelectionGivesNoOverlay();
    void nullImageGivesNullPictures();
};

void TestPositionPictures::picturesEqualThePalettesOwn_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<bool>("foreign");
    for (int seed = 0; seed < 300; ++seed) {
        const bool foreign = seed % 3 == 0;
        QTest::addRow("case %d%s", seed, foreign ? " with colors not in the palette" : "") << seed << foreign;
    }
}

void TestPositionPictures::picturesEqualThePalettesOwn()
{
    QFETCH(int, seed);
    QFETCH(bool, foreign);
    std::mt19937 rng{std::uint32_t(seed)};
    std::uniform_int_distribution<int> side(1, 40);
    std::uniform_int_distribution<int> colorCount(1, 60);
    Case c = makeCase(rng, side(rng), side(rng), colorCount(rng), foreign);

    const ImagePositions positions(c.image, c.palette.GetAllColors());
    QCOMPARE(PositionPictures::recolor(positions), premultiplied(c.palette.RecolorImage(c.image)));
    QCOMPARE(PositionPictures::groupKey(c.palette, positions),
             premultiplied(c.palette.CreateControlImage(c.image)));
    QCOMPARE(indexedGroupKey(c.palette, positions), premultiplied(c.palette.CreateControlImage(c.image)));
    QCOMPARE(PositionPictures::selectionOverlay(c.palette, positions, c.selection),
             premultiplied(c.palette.CreateSelectionOverlay(c.image, c.selection)));
}

void TestPositionPictures::positionsWiderThanSixteenBits()
{
    // More colors than 16-bit entries can number: every pixel a color of its own.
    QImage image(300, 250, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xff000000u | quint32(y * image.width() + x + 1));
    image.setPixel(5, 5, 0);
    Palette palette;
    palette.AddImageColors(image);
    palette.Reset();
    QVERIFY(palette.GetPaletteColorCount() > 65536);
    const auto all = palette.GetAllColors();
    palette.CreateGroup({all.begin() + 70000, all.end()});
    palette.GetPaletteGroup(1)->SetRemapParams({0.25f, 0.1f, -0.2f, 1.0f, 0.5f, 1.5f, false});
    const std::vector<std::shared_ptr<PaletteColor>> selection = {all[3], all[69999], all[70001]};

    const ImagePositions positions(image, all);
    QCOMPARE(PositionPictures::recolor(positions), premultiplied(palette.RecolorImage(image)));
    QCOMPARE(PositionPictures::groupKey(palette, positions),
             premultiplied(palette.CreateControlImage(image)));
    QCOMPARE(PositionPictures::selectionOverlay(palette, positions, selection),
             premultiplied(palette.CreateSelectionOverlay(image, selection)));
}

void TestPositionPictures::indexedGroupKeyUpTo255Groups_data()
{
    QTest::addColumn<int>("groups");
    QTest::newRow("one group") << 1;
    QTest::newRow("255 groups") << 255;
    QTest::newRow("256 groups") << 256;
}

void TestPositionPictures::indexedGroupKeyUpTo255Groups()
{
    QFETCH(int, groups);
    // Two colors per group, the second of each group also listed by the next group, whose key
    // it must not take.
    QImage image(2 * groups + 1, 3, QImage::Format_ARGB32);
    image.fill(0);
    for (int x = 0; x < image.width() - 1; ++x)
        image.setPixel(x, x % 3, qRgb(x % 256, (x / 256) * 40, 255 - x % 200));
    image.setPixel(image.width() - 1, 1, qRgb(1, 2, 250)); // in no group
    Palette palette;
    palette.AddImageColors(image);
    std::vector<std::shared_ptr<PaletteColor>> members;
    for (int g = 0; g < groups; ++g) {
        members.clear();
        for (int x = 2 * g; x < 2 * g + 2; ++x)
            members.push_back(palette.GetPaletteColor(QColor::fromRgba(image.pixel(x, x % 3))));
        palette.CreateGroup(members);
    }
    for (int g = 0; g + 1 < groups; ++g)
        palette.GetPaletteGroup(g + 1)->AddColor(palette.GetPaletteGroup(g)->GetAllColors().back());
    QCOMPARE(palette.GetPaletteGroupCount(), groups);

    const ImagePositions positions(image, palette.GetAllColors());
    const auto table = PositionPictures::groupKeyIndexedTable(palette, positions);
    QCOMPARE(bool(table), groups <= 255);
    if (table)
        QCOMPARE(indexedGroupKey(palette, positions), premultiplied(palette.CreateControlImage(image)));
}

void TestPositionPictures::positionsOfOtherColorObjects()
{
    // Positions built from another palette's color objects of the same values: the group key
    // must still find every member, by its value.
    std::mt19937 rng(3);
    Case c = makeCase(rng, 30, 20, 40, false);
    Palette other;
    other.AddImageColors(c.image);
    const ImagePositions positions(c.image, other.GetAllColors());
    QCOMPARE(PositionPictures::groupKey(c.palette, positions),
             premultiplied(c.palette.CreateControlImage(c.image)));
    QCOMPARE(indexedGroupKey(c.palette, positions), premultiplied(c.palette.CreateControlImage(c.image)));
}

void TestPositionPictures::entriesOfEveryWidth_data()
{
    // The table holds two entries beyond the colors: 254 colors fill 8-bit entries, 255 need 16.
    QTest::addColumn<int>("colorCount");
    QTest::newRow("8 bits, some room") << 200;
    QTest::newRow("8 bits, full") << 254;
    QTest::newRow("16 bits, just") << 255;
    QTest::newRow("16 bits") << 600;
}

void TestPositionPictures::entriesOfEveryWidth()
{
    QFETCH(int, colorCount);
    QImage image(colorCount + 1, 3, QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < colorCount; ++x)
            image.setPixel(x, y, qRgb(x & 0xff, 40, 1 + (x >> 8)));
        image.setPixel(colorCount, y, qRgba(9, 9, 9, 0));
    }
    // A stranger: a visible color the palette does not hold.
    image.setPixel(0, 1, qRgb(1, 2, 200));
    Palette palette;
    palette.AddImageColors(image.copy(0, 0, colorCount + 1, 1));
    palette.Reset();
    const auto all = palette.GetAllColors();
    palette.CreateGroup({all.begin() + 1, all.begin() + 40});
    palette.GetPaletteGroup(1)->SetRemapParams(
        PaletteGroupRemapParams{0.3f, 0.2f, -0.1f, 1.0f, 0.5f, 1.0f, false});
    const ImagePositions positions(image, palette.GetAllColors());
    QCOMPARE(positions.tableSize(), std::size_t(colorCount + 2));
    QCOMPARE(PositionPictures::recolor(positions), premultiplied(palette.RecolorImage(image)));
    QCOMPARE(PositionPictures::groupKey(palette, positions),
             premultiplied(palette.CreateControlImage(image)));
    QCOMPARE(indexedGroupKey(palette, positions), premultiplied(palette.CreateControlImage(image)));
}

void TestPositionPictures::transparentBlocksOfEveryWidth_data()
{
    // Transparent runs of every length, starting anywhere and running past the row's end, with
    // and without color bits, in entries of each width.
    QTest::addColumn<int>("colorCount");
    QTest::newRow("8-bit entries") << 60;
    QTest::newRow("16-bit entries") << 600;
    QTest::newRow("32-bit entries") << 70000;
}

void TestPositionPictures::transparentBlocksOfEveryWidth()
{
    QFETCH(int, colorCount);
    QImage colors(colorCount, 1, QImage::Format_ARGB32);
    for (int x = 0; x < colorCount; ++x)
        colors.setPixel(x, 0, 0xff000000u | quint32(x * 2654435761u % 0xffffffu) | 1u);
    Palette palette;
    palette.AddImageColors(colors);
    palette.Reset();
    const auto all = palette.GetAllColors();
    palette.CreateGroup({all.begin(), all.begin() + colorCount / 3});
    palette.GetPaletteGroup(1)->SetRemapParams({0.25f, 0.1f, -0.2f, 1.0f, 0.5f, 1.5f, false});
    const std::vector<std::shared_ptr<PaletteColor>> selection = {all[1], all[2], all[colorCount / 2]};

    std::mt19937 rng(41);
    std::uniform_int_distribution<int> pick(0, colorCount - 1), visibleRun(1, 5), clearRun(5, 19);
    QImage image(45, 30, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        int x = y % 9;
        for (int k = 0; k < x; ++k)
            image.setPixel(k, y, colors.pixel(pick(rng), 0));
        while (x < image.width()) {
            // Invisible pixels with and without color bits: both are transparent entries.
            for (int n = clearRun(rng); n > 0 && x < image.width(); --n, ++x)
                image.setPixel(x, y, rng() % 3 ? 0u : qRgba(7, 8, 9, 0));
            for (int n = visibleRun(rng); n > 0 && x < image.width(); --n, ++x)
                image.setPixel(x, y, colors.pixel(pick(rng), 0));
        }
    }
    const ImagePositions positions(image, all);
    QCOMPARE(PositionPictures::recolor(positions), premultiplied(palette.RecolorImage(image)));
    QCOMPARE(PositionPictures::groupKey(palette, positions),
             premultiplied(palette.CreateControlImage(image)));
    QCOMPARE(PositionPictures::selectionOverlay(palette, positions, selection),
             premultiplied(palette.CreateSelectionOverlay(image, selection)));
}

void TestPositionPictures::oneGroupOfEverything_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("the palette's colors") << "palette";
    QTest::newRow("a color listed twice") << "twice";
}

void TestPositionPictures::oneGroupOfEverything()
{
    // A palette just opened: one group of every color in palette order, whose members are the
    // very list of the positions, or its start. A pixel takes the last position of its value,
    // which the group key must reach when a color is listed again.
    QFETCH(QString, list);
    std::mt19937 rng(9);
    Case c = makeCase(rng, 30, 20, 40, false);
    c.palette.Reset();
    QCOMPARE(c.palette.GetPaletteGroupCount(), 1);
    auto colors = c.palette.GetAllColors();
    if (list == "twice")
        colors.push_back(colors.front());
    const ImagePositions positions(c.image, colors);
    QCOMPARE(PositionPictures::groupKey(c.palette, positions),
             premultiplied(c.palette.CreateControlImage(c.image)));
    QCOMPARE(indexedGroupKey(c.palette, positions), premultiplied(c.palette.CreateControlImage(c.image)));
}

void TestPositionPictures::emptySelectionGivesNoOverlay()
{
    std::mt19937 rng(1);
    Case c = makeCase(rng, 8, 8, 5, false);
    const ImagePositions positions(c.image, c.palette.GetAllColors());
    QVERIFY(PositionPictures::selectionOverlay(c.palette, positions, {}).isNull());
    QVERIFY(PositionPictures::selectionOverlay(c.palette, positions, {nullptr}).isNull());
}

void TestPositionPictures::nullImageGivesNullPictures()
{
    std::mt19937 rng(2);
    Case c = makeCase(rng, 8, 8, 5, false);
    const ImagePositions positions(QImage(), c.palette.GetAllColors());
    QVERIFY(PositionPictures::recolor(positions).isNull());
    QVERIFY(PositionPictures::groupKey(c.palette, positions).isNull());
}

QTEST_MAIN(TestPositionPictures)
#include "tst_PositionPictures.moc"
