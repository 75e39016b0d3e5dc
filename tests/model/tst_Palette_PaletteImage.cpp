/*
 * Checks how a palette is written to and read from a small ARGB image in which each group is a run
 * of color pixels ended by a transparent white pixel, and the groups' recipes sit as raw float
 * bits in the last pixels. The helpers build palettes of known grouping, craft images by hand and
 * reduce results to comparable values. The tests then go one way (sizes, layout, float bits), both
 * ways (round trips, also through PNG), or feed the reader bad input. Refused loads are compared
 * through PaletteSnapshot, taken before the load, so a partial change to the palette shows up as a
 * failure.
 */
#include "model/Palette.h"

#include "PaletteOracle.h"
#include "TestImages.h"

#include <QBuffer>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

Q_DECLARE_METATYPE(std::vector<QRgb>)
Q_DECLARE_METATYPE(PaletteGroupRemapParams)

namespace {

using ColorList = std::vector<std::shared_ptr<PaletteColor>>;

// Serves as the separator after a run and as the filler of unused pixels. It must stay distinct
// from transparent black, which is both the pixel of a 0.0 in a recipe and the output of a group
// with its transparent flag set.
constexpr QRgb transparentWhite = 0x00ffffffu;

// Packs the bits of a float into one pixel, lowest byte in red and highest in alpha. For example
// 1.0f is 0x3f800000, which gives red 0, green 0, blue 128, alpha 63. The one float whose pixel
// equals transparentWhite has the bits 0x00ffffff, about 2.35e-38, so ordinary recipe values
// cannot be mistaken for a separator.
QRgb floatPixel(float value)
{
    // Copying the bytes reads the bit pattern without breaking the aliasing rules, and keeps
    // signed zero, infinities and NaN apart, which a numeric conversion would not.
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return qRgba(int(bits & 0xff), int((bits >> 8) & 0xff), int((bits >> 16) & 0xff), int(bits >> 24));
}

// The order of the six fields is part of the image format: three shifts, then three scales. The
// transparent flag has no pixel here; a reader has to learn it from the color pixels of the run.
std::vector<QRgb> recipePixels(const PaletteGroupRemapParams& p)
{
    // Tests that patch or check one recipe pixel rely on these positions, for instance index 4 for
    // the saturation scale in floatBits.
    return {floatPixel(p.hueShift), floatPixel(p.saturationShift), floatPixel(p.valueShift),
            floatPixel(p.hueScale), floatPixel(p.saturationScale), floatPixel(p.valueScale)};
}

// A palette whose groups hold the given numbers of colors, colors distinct and partly
// translucent, groups in order.
Palette groupedPalette(const std::vector<int>& sizes, unsigned seed = 1)
{
    int total = 0;
    for (int size : sizes)
        total += size;
    std::mt19937 rng(seed);
    const std::vector<QRgb> values = testimages::distinctColors(total, rng);
    // A QImage cannot have zero width, so an empty list of sizes still makes a 1 x 1 image. Its
    // only pixel keeps the fully transparent fill, and the empty palette rows of autosize expect
    // that no group comes of it.
    QImage image(std::max(total, 1), 1, QImage::Format_ARGB32);
    image.fill(0);
    for (int i = 0; i < total; ++i)
        image.setPixel(i, 0, values[std::size_t(i)]);
    Palette palette;
    palette.AddImageColors(image);
    // Reset comes after the colors are added, since the grouping below starts from one group that
    // holds them all.
    palette.Reset();
    const ColorList colors = palette.GetAllColors();
    // The first size needs no CreateGroup: its colors are what remains in group 0 once the others
    // are moved out. With sizes 3 and 2, next starts at 3 and group 1 takes colors 3 and 4.
    int next = sizes.empty() ? 0 : sizes[0];
    for (std::size_t g = 1; g < sizes.size(); ++g) {
        palette.CreateGroup(ColorList(colors.begin() + next, colors.begin() + next + sizes[g]));
        next += sizes[g];
    }
    return palette;
}

// Reads pixel k counting row by row from the top left, the order in which runs and metadata are
// laid out. In an image 16 wide, k = 17 is column 1 of row 1.
QRgb pixelAt(const QImage& image, int k)
{
    return image.pixel(k % image.width(), k / image.width());
}

// A palette image made by hand: runs separated by transparent white, metadata at the very end.
QImage craft(const std::vector<std::vector<QRgb>>& runs, const std::vector<QRgb>& metadata)
{
    std::vector<QRgb> pixels;
    for (const auto& run : runs) {
        pixels.insert(pixels.end(), run.begin(), run.end());
        // The separator follows the last run too, so that run cannot merge with the metadata even
        // when the two fill the image without a gap.
        pixels.push_back(transparentWhite);
    }
    const int width = 16;
    const int needed = int(pixels.size() + metadata.size());
    // Rounds up to whole rows and keeps at least one, so that craft with no runs and no metadata
    // still gives a 16 x 1 image of transparent white. Unlike the writer's automatic size, the
    // height is not rounded up to a power of two.
    const int height = std::max(1, (needed + width - 1) / width);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(transparentWhite);
    for (int k = 0; k < int(pixels.size()); ++k)
        image.setPixel(k % width, k / width, pixels[std::size_t(k)]);
    // Metadata is aligned to the end of the image, not to the end of the runs. Two runs of 2
    // colors with 12 metadata pixels need 4 + 2 + 12 = 18 pixels, so 2 rows, and the metadata
    // starts at 32 - 12 = 20.
    const int base = width * height - int(metadata.size());
    for (int j = 0; j < int(metadata.size()); ++j)
        image.setPixel((base + j) % width, (base + j) / width, metadata[std::size_t(j)]);
    return image;
}

// Six pixels for each group, taken from default constructed parameters, for tests where the
// recipes must be valid but are not the subject.
std::vector<QRgb> resetMetadata(int groups)
{
    std::vector<QRgb> pixels;
    for (int g = 0; g < groups; ++g) {
        const auto one = recipePixels(PaletteGroupRemapParams{});
        pixels.insert(pixels.end(), one.begin(), one.end());
    }
    return pixels;
}

// Encodes and decodes in memory, so that a test sees what a saved file would give back. Exact
// channel values matter, also where alpha is 0: losing the color of such pixels would turn
// separators into transparent black.
QImage throughPng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QImage::fromData(bytes, "PNG");
}

// Turns colors into plain values that QCOMPARE can match across palettes, whose color objects
// differ. A null entry, which is how the spaced list marks the gap after a group, becomes the
// separator pixel.
std::vector<QRgb> valuesOf(const ColorList& colors)
{
    std::vector<QRgb> values;
    for (const auto& color : colors)
        values.push_back(color ? color->GetColor().rgba() : transparentWhite);
    return values;
}

// Returns the message of the refusal, or a null string if the image was read. Only
// std::runtime_error is caught; another kind of exception would escape to the caller and not pass
// for an expected refusal.
QString failureOf(Palette& palette, const QImage& image, bool replaceColors, bool replaceGroups,
                  bool applyRecolor)
{
    try {
        palette.LoadFromPaletteImage(image, replaceColors, replaceGroups, applyRecolor);
    } catch (const std::runtime_error& error) {
        return QString::fromLatin1(error.what());
    }
    return QString();
}

// Every color in exactly one group, no empty group, every remapped color a real color.
bool wellFormed(const Palette& palette)
{
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
        if (palette.GetPaletteGroup(g)->GetColorCount() == 0)
            return false;
    for (const auto& color : palette.GetAllColors()) {
        int holders = 0;
        // Membership is asked by color value and counted over all groups, so both a color that was
        // lost from the groups (0 holders) and one left in two of them (2 holders) are found.
        for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
            holders += palette.GetPaletteGroup(g)->ContainsColor(color->GetColor()) ? 1 : 0;
        if (holders != 1 || !color->GetRemappedColor().isValid())
            return false;
    }
    return true;
}

// `count` distinct opaque colors in two groups, the second holding every seventh color and a hue
// shift of a quarter turn.
Palette twoGroupsOf(int count)
{
    QImage image(count, 1, QImage::Format_ARGB32);
    // Writes i in base 256 over red, green and blue, which keeps the colors distinct as long as
    // blue stays within 255. The largest count used here, 65523, does not yet carry into blue,
    // which remains 0x40.
    for (int i = 0; i < count; ++i)
        image.setPixel(i, 0, qRgb(i & 0xff, (i >> 8) & 0xff, 0x40 + (i >> 16)));
    Palette palette;
    palette.AddImageColors(image);
    palette.Reset();
    ColorList sevenths;
    const ColorList colors = palette.GetAllColors();
    // Takes indices 0, 7, 14 and so on, so the second group is scattered through the palette and
    // its run order differs from the palette order. A count of at least 2 is needed for the first
    // group to keep a color.
    for (std::size_t i = 0; i < colors.size(); i += 7)
        sevenths.push_back(colors[i]);
    palette.CreateGroup(sevenths);
    palette.GetPaletteGroup(1)->SetRemapParams(PaletteGroupRemapParams{0.25f, 0, 0, 1, 1, 1, false});
    return palette;
}

// The palette image laid out by hand at any size: the spaced list row by row, transparent white
// after it, and every group's recipe pixels at the very end.
QImage laidOut(const Palette& palette, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(transparentWhite);
    const std::vector<QRgb> values = valuesOf(palette.getSpacedColorList());
    for (int k = 0; k < int(values.size()); ++k)
        image.setPixel(k % size.width(), k / size.width(), values[std::size_t(k)]);
    std::vector<QRgb> metadata;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const auto one = recipePixels(palette.GetPaletteGroup(g)->GetRemapParams());
        metadata.insert(metadata.end(), one.begin(), one.end());
    }
    const int base = size.width() * size.height() - int(metadata.size());
    for (int j = 0; j < int(metadata.size()); ++j)
        image.setPixel((base + j) % size.width(), (base + j) / size.width(), metadata[std::size_t(j)]);
    return image;
}

} // namespace

// Each slot whose name ends in _data fills the table for the slot of the same name, which Qt Test
// then runs once per row; the names must stay paired. The slots share no members, so they can be
// run singly or in another order.
class TestPalettePaletteImage : public QObject
{
    Q_OBJECT

private slots:
    void autosize_data()
    {
        QTest::addColumn<std::vector<int>>("groups");
        QTest::addColumn<bool>("metadata");
        QTest::addColumn<int>("height");
        // The image is 16 wide and its height is the number of rows needed, rounded up to a power
        // of two: 33 colors need 3 rows and get 4. Without metadata there are no separators to
        // count, so 16 colors fit one row exactly.
        QTest::newRow("16 colors fill one row") << std::vector<int>{16} << false << 1;
        QTest::newRow("17 colors need two rows") << std::vector<int>{17} << false << 2;
        QTest::newRow("33 colors need four rows") << std::vector<int>{33} << false << 4;
        QTest::newRow("empty palette") << std::vector<int>{} << false << 1;
        QTest::newRow("empty palette with metadata") << std::vector<int>{} << true << 1;
        // With metadata each group adds a separator and 6 recipe pixels. Groups of 3 and 2 need 5
        // + 2 + 12 = 19 pixels, so 2 rows; two groups of 40 need 80 + 2 + 12 = 94, so 6 rows,
        // rounded up to 8.
        QTest::newRow("groups of 3 and 2 with metadata") << std::vector<int>{3, 2} << true << 2;
        QTest::newRow("groups of 40 and 40 with metadata") << std::vector<int>{40, 40} << true << 8;
    }

    void autosize()
    {
        QFETCH(std::vector<int>, groups);
        QFETCH(bool, metadata);
        QFETCH(int, height);
        const Palette palette = groupedPalette(groups);
        // The 3 x 3 passed along with automatic sizing must have no effect; the checks below still
        // expect a width of 16.
        const auto image = palette.SaveToPaletteImage(false, metadata, true, 3, 3);
        QCOMPARE(image->format(), QImage::Format_ARGB32);
        QCOMPARE(image->width(), 16);
        QCOMPARE(image->height(), height);
        if (groups.empty())
            for (int k = 0; k < 16; ++k)
                QCOMPARE(pixelAt(*image, k), transparentWhite);
    }

    void layoutWithMetadata()
    {
        const Palette palette = groupedPalette({3, 2});
        const ColorList spaced = palette.getSpacedColorList();
        const auto image = palette.SaveToPaletteImage(false, true, true, 0, 0);
        QCOMPARE(image->size(), QSize(16, 2));
        // Index 3 is left out since the spaced list holds a null there, the gap after the first
        // group; reading a color through it would crash. The pixel itself is checked further down.
        for (int k : {0, 1, 2, 4, 5})
            QCOMPARE(pixelAt(*image, k), spaced[std::size_t(k)]->GetColor().rgba());
        // Pixel 6 is the separator after the second group and 7 to 19 are filler. The image has 32
        // pixels and the two recipes take 12, so the metadata starts at 20.
        for (int k = 6; k < 20; ++k)
            QCOMPARE(pixelAt(*image, k), transparentWhite);
        QCOMPARE(pixelAt(*image, 3), transparentWhite);
        // A default recipe is three shifts of 0.0, which are all zero pixels, and then three
        // scales of 1.0, which are (0, 0, 128, 63).
        for (int g = 0; g < 2; ++g)
            for (int j = 0; j < 6; ++j)
                QCOMPARE(pixelAt(*image, 20 + 6 * g + j), j < 3 ? qRgba(0, 0, 0, 0) : qRgba(0, 0, 128, 63));
    }

    void withoutMetadataUsesPaletteOrder()
    {
        Palette palette = groupedPalette({4});
        const ColorList colors = palette.GetAllColors();
        // Moving the first color to a second group makes group order 1, 2, 3, 0 while palette
        // order stays 0, 1, 2, 3, so the two possible layouts can be told apart.
        palette.CreateGroup({colors[0]});
        const auto image = palette.SaveToPaletteImage(false, false, true, 0, 0);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(pixelAt(*image, k), colors[std::size_t(k)]->GetColor().rgba());
        for (int k = 4; k < 16; ++k)
            QCOMPARE(pixelAt(*image, k), transparentWhite);
    }

    void recolorPaletteUsesRemappedColors()
    {
        Palette palette = groupedPalette({2, 2});
        palette.GetPaletteGroup(0)->SetRemapParams(PaletteGroupRemapParams{0.3f, 0, 0, 1, 1, 1, false});
        palette.GetPaletteGroup(1)->SetRemapParams(PaletteGroupRemapParams{0, 0, 0, 1, 1, 1, true});
        const ColorList spaced = palette.getSpacedColorList();
        const auto image = palette.SaveToPaletteImage(true, true, true, 0, 0);
        // With groups of 2 and 2 the runs are at pixels 0, 1 and 3, 4, with the separator at 2.
        // The first run shows the hue shift, the second the transparent flag, which writes
        // transparent black in place of the colors.
        for (int k : {0, 1})
            QCOMPARE(pixelAt(*image, k), spaced[std::size_t(k)]->GetRemappedColor().rgba());
        for (int k : {3, 4})
            QCOMPARE(pixelAt(*image, k), qRgba(0, 0, 0, 0));
    }

    void fixedSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("refusal");
        // Two groups of 3 and 2 colors, their separators and recipes: 19 pixels.
        QTest::newRow("4 x 4 is too small for 19 pixels")
            << 4 << 4 << QSize()
            << "Cannot create palette! Fixed palette size is too small: 4 x 4 holds 16 entries, the palette "
               "needs 19 entries: 4 x 5 or 5 x 4.";
        QTest::newRow("5 x 4 holds 19 pixels") << 5 << 4 << QSize(5, 4) << QString();
        QTest::newRow("zero size is refused")
            << 0 << 0 << QSize()
            << "Cannot create palette! A fixed palette size needs a width, a "
               "height or both; 0 x 0 gives neither.";
        QTest::newRow("negative size is refused")
            << -5 << -4 << QSize() << "Cannot create palette! A fixed palette size of -5 x -4 is no size.";
        QTest::newRow("32 x 1 holds 19 pixels") << 32 << 1 << QSize(32, 1) << QString();
        // If one side is 0 it is worked out from the other by rounding up: 19 pixels at width 8
        // take 3 rows, and at height 2 take 10 columns. Fixed sizes are not rounded to a power of
        // two.
        QTest::newRow("width alone") << 8 << 0 << QSize(8, 3) << QString();
        QTest::newRow("height alone") << 0 << 2 << QSize(10, 2) << QString();
        QTest::newRow("one row as wide as needed") << 0 << 1 << QSize(19, 1) << QString();
    }

    void fixedSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, size);
        QFETCH(QString, refusal);
        const Palette palette = groupedPalette({3, 2});
        if (!refusal.isEmpty()) {
            try {
                // The fourth and fifth arguments count here because automatic sizing is off. The
                // call has to throw, and the exact text is compared since it tells the user which
                // sizes would do.
                palette.SaveToPaletteImage(false, true, false, width, height);
                QFAIL("no exception");
            } catch (const std::runtime_error& error) {
                QCOMPARE(QString::fromLatin1(error.what()), refusal);
            }
            return;
        }
        const auto image = palette.SaveToPaletteImage(false, true, false, width, height);
        QCOMPARE(image->size(), size);
        // Two recipes are 12 pixels. The pixel before them must be transparent white, or the
        // metadata run would reach into the colors: at 19 x 1 it is the last separator itself, at
        // 5 x 4 it is a filler pixel.
        const int base = size.width() * size.height() - 12;
        QCOMPARE(pixelAt(*image, base - 1), transparentWhite);
        for (int j = 0; j < 12; ++j)
            QCOMPARE(pixelAt(*image, base + j), j % 6 < 3 ? qRgba(0, 0, 0, 0) : qRgba(0, 0, 128, 63));
        // The size without the image says the same.
        const PaletteImageSize computed = palette.paletteImageSize(true, false, width, height);
        QCOMPARE(QSize(int(computed.width), int(computed.height)), size);
    }

    void largePalettesAreWidened_data()
    {
        QTest::addColumn<int>("colors");
        QTest::addColumn<int>("fitWithin");
        QTest::addColumn<QSize>("size");
        // Two groups: each color, plus a separator and 6 recipe pixels per group.
        QTest::newRow("16 x 4096 filled to the last pixel") << 65522 << 4096 << QSize(16, 4096);
        // At 65537 entries, 16 columns would need 4097 rows, which rounds to 8192 and passes the
        // limit of 4096. The width doubles to 32, where 2049 rows are needed and rounded up to
        // 4096.
        QTest::newRow("one color more is 32 wide") << 65523 << 4096 << QSize(32, 4096);
        QTest::newRow("a larger limit keeps 16 wide") << 65523 << 8192 << QSize(16, 8192);
        // The entries number 5014. At 16 wide that is 314 rows, rounded to 512, over the limit of
        // 256; at 32 wide it is 157 rows, rounded to 256.
        QTest::newRow("a small limit widens a small palette") << 5000 << 256 << QSize(32, 256);
    }

    void largePalettesAreWidened()
    {
        QFETCH(int, colors);
        QFETCH(int, fitWithin);
        QFETCH(QSize, size);
        const Palette palette = twoGroupsOf(colors);
        const auto image = palette.SaveToPaletteImage(false, true, true, 0, 0, fitWithin);
        QCOMPARE(image->size(), size);
        // The layout every palette image has had, only wider: 16 wide it is the same image, and so
        // the same file, as before palettes were widened.
        QCOMPARE(*image, laidOut(palette, size));
        Palette reopened;
        reopened.LoadFromPaletteImage(*image, true, true, true);
        // The reader has to take the width from the image and not assume 16, or the runs of a
        // widened image would come back in the wrong order.
        QCOMPARE(valuesOf(reopened.getSpacedColorList()), valuesOf(palette.getSpacedColorList()));
        QCOMPARE(reopened.GetPaletteGroup(1)->GetRemapParams().hueShift, 0.25f);
    }

    void floatBits_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QRgb>("pixel");
        QTest::newRow("1.0") << 1.0f << qRgba(0, 0, 128, 63);
        QTest::newRow("0.5") << 0.5f << qRgba(0, 0, 0, 63);
        QTest::newRow("0.0") << 0.0f << qRgba(0, 0, 0, 0);
        // 0.25 negated sets only the sign bit, the top bit of the alpha byte: 62 becomes 190. It
        // shows that negative values survive in alpha.
        QTest::newRow("-0.25") << -0.25f << qRgba(0, 0, 128, 190);
    }

    void floatBits()
    {
        QFETCH(float, value);
        QFETCH(QRgb, pixel);
        Palette palette = groupedPalette({2});
        PaletteGroupRemapParams params;
        params.saturationScale = value;
        palette.GetPaletteGroup(0)->SetRemapParams(params);
        const auto image = palette.SaveToPaletteImage(false, true, true, 0, 0);
        // Two colors, a separator and 6 recipe pixels fit one row of 16, so the recipe starts at
        // pixel 10, and the saturation scale, fifth of the six, is at 14.
        QCOMPARE(pixelAt(*image, 16 - 6 + 4), pixel);
    }

    // Export the original palette, read it back into an empty palette as the index image
    // opening does, then copy the recipes back from the recolor palette; all through PNG.
    void roundTripThroughPng()
    {
        Palette palette = groupedPalette({5, 1, 7, 3}, 9);
        // The recipes cover negative shifts, a scale of zero, a negative scale and one transparent
        // group, whose flag can only come back through the colors of its run.
        const std::vector<PaletteGroupRemapParams> recipes{
            {0.25f, -0.1f, 0.05f, 1.5f, 0.5f, 2.0f, false},
            {0, 0, 0, 1, 1, 1, true},
            {-0.45f, 0.3f, -0.2f, 0.0f, 3.0f, 0.75f, false},
            {0.1f, 0.1f, 0.1f, -1.0f, 1.0f, 1.0f, false},
        };
        for (int g = 0; g < 4; ++g)
            palette.GetPaletteGroup(g)->SetRemapParams(recipes[std::size_t(g)]);

        // The original image carries the recipes as well, though its colors are not remapped; what
        // the reader does with them depends on the flags given to LoadFromPaletteImage.
        const QImage original = throughPng(*palette.SaveToPaletteImage(false, true, true, 0, 0));
        const QImage recolor = throughPng(*palette.SaveToPaletteImage(true, true, true, 0, 0));
        QCOMPARE(original.format(), QImage::Format_ARGB32);

        Palette reopened;
        // Colors and groups are replaced but applyRecolor is false, so the recipes in the image
        // must be passed over and all four groups keep default parameters, as checked below.
        reopened.LoadFromPaletteImage(original, true, true, false);
        QCOMPARE(valuesOf(reopened.getSpacedColorList()), valuesOf(palette.getSpacedColorList()));
        // A palette read from an image lists its colors in the order of the runs, which need not
        // be the order in the source palette. The expected list is therefore the spaced list
        // without its gaps.
        std::vector<QRgb> runOrder;
        for (const auto& color : palette.getSpacedColorList())
            if (color)
                runOrder.push_back(color->GetColor().rgba());
        QCOMPARE(valuesOf(reopened.GetAllColors()), runOrder);
        QCOMPARE(reopened.GetPaletteStructureMD5(true), palette.GetPaletteStructureMD5(true));
        for (int g = 0; g < 4; ++g)
            QVERIFY(reopened.GetPaletteGroup(g)->GetRemapParams() == PaletteGroupRemapParams{});

        // Now only the recipes are taken. The pixels of the recolor image are remapped colors, so
        // reading them as colors or groups would damage the palette.
        reopened.LoadFromPaletteImage(recolor, false, false, true);
        QCOMPARE(reopened.GetPaletteGroupCount(), 4);
        for (int g = 0; g < 4; ++g)
            QVERIFY(reopened.GetPaletteGroup(g)->GetRemapParams() == recipes[std::size_t(g)]);
        // Equal recipes must also give equal results, color by color. Index i means the same color
        // in both groups because each run is written and read in group order.
        for (int g = 0; g < 4; ++g) {
            const auto a = palette.GetPaletteGroup(g)->GetAllColors();
            const auto b = reopened.GetPaletteGroup(g)->GetAllColors();
            for (std::size_t i = 0; i < a.size(); ++i)
                QCOMPARE(b[i]->GetRemappedColor().rgba(), a[i]->GetRemappedColor().rgba());
        }
    }

    void errors_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<std::vector<int>>("groups");
        QTest::addColumn<bool>("replaceColors");
        QTest::addColumn<bool>("replaceGroups");
        QTest::addColumn<bool>("applyRecolor");
        QTest::addColumn<QString>("message");

        const QString noGroups = QStringLiteral("Palette contained no groups!");
        const QRgb a = qRgb(10, 20, 30), b = qRgb(40, 50, 60), c = qRgb(70, 80, 90);
        // Without metadata the five colors are followed by transparent white up to the end of the
        // row, so the reader finds no run of recipe pixels at the end of the image.
        const auto noMetadata = groupedPalette({3, 2}).SaveToPaletteImage(false, false, true, 0, 0);
        QTest::newRow("written without metadata")
            << *noMetadata << std::vector<int>{} << true << true << false << noGroups;
        QTest::newRow("null image") << QImage() << std::vector<int>{2} << false << true << false << noGroups;
        QTest::newRow("all transparent white")
            << craft({}, {}) << std::vector<int>{2} << false << false << true << noGroups;

        Palette collapsing = groupedPalette({3});
        // With all shifts and scales at 0 distinct colors are remapped to the same color, so the
        // recolor image repeats values that an original palette image must hold only once.
        collapsing.GetPaletteGroup(0)->SetRemapParams(PaletteGroupRemapParams{0, 0, 0, 0, 0, 0, false});
        const auto repeated = collapsing.SaveToPaletteImage(true, true, true, 0, 0);
        QTest::newRow("recolor palette read as original")
            << *repeated << std::vector<int>{} << true << true << false
            << QStringLiteral(
                   "Palette contains repeat colors! Original palettes may not contain repeat colors. "
                   "Is this a remap palette?");
        // Each run is free of repeats by itself; the color a is shared between the first and the
        // second, so the check has to span all runs.
        QTest::newRow("repeat across runs")
            << craft({{a, b}, {c, a}}, resetMetadata(2)) << std::vector<int>{} << true << true << false
            << QStringLiteral(
                   "Palette contains repeat colors! Original palettes may not contain repeat colors. "
                   "Is this a remap palette?");

        // Recipes come in sixes, so a run of 7 pixels at the end cannot be divided into groups.
        std::vector<QRgb> seven = resetMetadata(1);
        seven.push_back(qRgba(0, 0, 128, 63));
        QTest::newRow("metadata of 7 pixels") << craft({{a, b}}, seven) << std::vector<int>{2} << false
                                              << true << false << QStringLiteral("Invalid metadata size!");
        // Here the 12 pixels are a valid length, 2 recipes, but the palette has 3 groups to apply
        // them to. In the next row the count is short of the runs in the image and not of the
        // palette's groups.
        QTest::newRow("metadata of 12 pixels for 3 groups")
            << craft({{a}, {b}, {c}}, resetMetadata(2)) << std::vector<int>{1, 1, 1} << false << false << true
            << QStringLiteral("Metadata not present for every palette!");
        QTest::newRow("metadata for 1 of 2 runs")
            << craft({{a}, {b}}, resetMetadata(1)) << std::vector<int>{} << false << true << false
            << QStringLiteral("Metadata not present for every palette!");
        QTest::newRow("fewer runs than groups")
            << craft({{a}, {b}}, resetMetadata(3)) << std::vector<int>{1, 1, 1} << false << false << true
            << QStringLiteral("Palette contains fewer groups than its metadata describes!");
        QTest::newRow("new colors under old groups")
            << craft({{a}}, resetMetadata(1)) << std::vector<int>{2} << true << false << false
            << QStringLiteral("Cannot replace the palette colors without replacing the groups!");
    }

    void errors()
    {
        QFETCH(QImage, image);
        QFETCH(std::vector<int>, groups);
        QFETCH(bool, replaceColors);
        QFETCH(bool, replaceGroups);
        QFETCH(bool, applyRecolor);
        QFETCH(QString, message);
        Palette palette = groupedPalette(groups, 4);
        // A recipe other than the default gives the snapshot something to lose: a load that reset
        // the groups before refusing would otherwise go unnoticed. The empty palette has no group
        // to set.
        if (!groups.empty())
            palette.GetPaletteGroup(0)->SetRemapParams(PaletteGroupRemapParams{0.2f, 0, 0, 1, 1, 1, false});
        const PaletteSnapshot before(palette);
        QCOMPARE(failureOf(palette, image, replaceColors, replaceGroups, applyRecolor), message);
        QVERIFY(PaletteSnapshot(palette) == before);
    }

    // A recipe no control could come near (not a number, infinite, or far out of range) marks a
    // damaged or foreign file: refused with the group, the field and the value named, and the
    // palette left as it was to the bit. Every field, and both flows that apply recipes.
    void recipeOutOfReachIsRefused_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("replaceGroups");
        QTest::addColumn<QString>("message");

        // Both tables follow the field order of recipePixels, since the field number is also used
        // as a pixel offset in the test.
        const char* const names[] = {"hue shift", "saturation shift", "value shift",
                                     "hue scale", "saturation scale", "value scale"};
        const char* const limits[] = {"-2 and 2",   "-100 and 100", "-100 and 100",
                                      "-16 and 16", "-16 and 16",   "-16 and 16"};
        const struct
        {
            const char* name;
            float value;
        } values[] = {{"nan", std::numeric_limits<float>::quiet_NaN()},
                      {"inf", std::numeric_limits<float>::infinity()},
                      {"-inf", -std::numeric_limits<float>::infinity()},
                      {"1e+09", 1e9f}};
        for (int field = 0; field < 6; ++field)
            for (const auto& bad : values)
                for (const bool replaceGroups : {false, true}) {
                    // The message counts groups from 1, so the damaged group with index 1 is named
                    // Group 2. The value is expected in the short form a float prints in, such as
                    // 1e+09.
                    const QString message =
                        QStringLiteral("Invalid recolor settings in the palette metadata! "
                                       "Group 2 has a %1 of %2; it must lie between %3.")
                            .arg(QLatin1String(names[field]), QLatin1String(bad.name),
                                 QLatin1String(limits[field]));
                    QTest::addRow("%s %s%s", names[field], bad.name, replaceGroups ? ", regrouping" : "")
                        << field << bad.value << replaceGroups << message;
                }
    }

    void recipeOutOfReachIsRefused()
    {
        QFETCH(int, field);
        QFETCH(float, value);
        QFETCH(bool, replaceGroups);
        QFETCH(QString, message);

        Palette source = groupedPalette({2, 3}, 5);
        // A valid recipe in all fields makes sure that the one pixel replaced below is the only
        // reason for the refusal.
        source.GetPaletteGroup(1)->SetRemapParams(
            PaletteGroupRemapParams{0.1f, 0.2f, 0.3f, 1.5f, 0.5f, 2.0f, false});
        QImage image = *source.SaveToPaletteImage(true, true, true, 0, 0);
        // Group 2's metadata is the last six pixels.
        const int k = image.width() * image.height() - 6 + field;
        image.setPixel(k % image.width(), k / image.width(), floatPixel(value));

        Palette palette = groupedPalette({3, 1}, 7);
        // Negative zero equals zero in a float comparison, so it tests that the snapshot and the
        // untouched palette agree in bits and not only in value.
        palette.GetPaletteGroup(0)->SetRemapParams(
            PaletteGroupRemapParams{-0.0f, 0.25f, 0, 0.5f, 1, 1, false});
        palette.GetPaletteGroup(1)->SetRemapParams(PaletteGroupRemapParams{0, 0, 0, 1, 1, 1, true});
        const PaletteSnapshot before(palette);
        // The palette has two groups like the image, so the load with the old groups kept gets as
        // far as the recipe check and is not refused for a mismatch of counts.
        QCOMPARE(failureOf(palette, image, false, replaceGroups, true), message);
        QVERIFY(PaletteSnapshot(palette) == before);
    }

    // Values the controls reach, and some way beyond, are read as they are.
    void recipeWithinReachIsRead_data()
    {
        QTest::addColumn<PaletteGroupRemapParams>("params");
        QTest::newRow("reset") << PaletteGroupRemapParams{};
        QTest::newRow("slider ends") << PaletteGroupRemapParams{-0.5f, -1, 1, 0, 0.17678f, 2.82843f, false};
        QTest::newRow("range buttons pressed") << PaletteGroupRemapParams{0.5f, 2.5f, -3, 1, 1, 1, false};
        // The limits named in the refusal message are themselves allowed; a check with strict
        // comparison would fail this row.
        QTest::newRow("the limits themselves") << PaletteGroupRemapParams{2, -100, 100, -16, 16, 0, false};
        QTest::newRow("negative zero and a mirroring scale")
            << PaletteGroupRemapParams{-0.0f, 0, 0, -1, 1, 1, false};
    }

    void recipeWithinReachIsRead()
    {
        QFETCH(PaletteGroupRemapParams, params);
        Palette source = groupedPalette({2, 3}, 5);
        source.GetPaletteGroup(1)->SetRemapParams(params);
        const QImage image = *source.SaveToPaletteImage(true, true, true, 0, 0);
        Palette palette = groupedPalette({3, 1}, 7);
        palette.LoadFromPaletteImage(image, false, false, true);
        // Compared as bits since operator-style equality of floats would accept 0.0 where -0.0 was
        // written.
        QCOMPARE(PaletteSnapshot::bitsOf(palette.GetPaletteGroup(1)->GetRemapParams()),
                 PaletteSnapshot::bitsOf(params));
    }

    // Opened as a recolor palette, repeated colors are just what the recipes made.
    void recolorPaletteWithRepeatsIsAccepted()
    {
        Palette source = groupedPalette({3});
        const PaletteGroupRemapParams collapse{0.1f, 0, 0, 0, 0, 0, false};
        source.GetPaletteGroup(0)->SetRemapParams(collapse);
        const auto image = source.SaveToPaletteImage(true, true, true, 0, 0);
        // The target has 2 colors against 3 in the image. When only recipes are applied, the
        // groups have to match in number, not the colors in them.
        Palette target = groupedPalette({2}, 8);
        target.LoadFromPaletteImage(*image, false, false, true);
        QVERIFY(target.GetPaletteGroup(0)->GetRemapParams() == collapse);
    }

    void transparentFlagFollowsRecolorPixels()
    {
        Palette source = groupedPalette({2, 2});
        source.GetPaletteGroup(1)->SetRemapParams(PaletteGroupRemapParams{0, 0, 0, 1, 1, 1, true});
        const auto image = source.SaveToPaletteImage(true, true, true, 0, 0);
        // The group sizes differ from the source on purpose, so the flag can only follow from the
        // group's run being transparent black. Group 0 starts with the flag set and must lose it,
        // group 1 must gain it.
        Palette target = groupedPalette({1, 3}, 6);
        target.GetPaletteGroup(0)->SetRemapParams(PaletteGroupRemapParams{0, 0, 0, 1, 1, 1, true});
        target.LoadFromPaletteImage(*image, false, false, true);
        QVERIFY(!target.GetPaletteGroup(0)->GetRemapParams().transparent);
        QVERIFY(target.GetPaletteGroup(1)->GetRemapParams().transparent);
        for (const auto& color : target.GetPaletteGroup(1)->GetAllColors())
            QCOMPARE(color->GetRemappedColor().rgba(), qRgba(0, 0, 0, 0));
    }

    // Runs name colors the palette lacks, one names none at all, and two palette colors are
    // named by no run; a run names one color twice.
    void originalPaletteRegroupsPresentColors()
    {
        Palette palette = groupedPalette({5}, 3);
        const ColorList colors = palette.GetAllColors();
        const auto v = [&](int i) { return colors[std::size_t(i)]->GetColor().rgba(); };
        const QRgb absent = qRgba(1, 2, 3, 4);
        // The first run gives colors 3 and 1, with the absent color and the second mention of 3
        // dropped. The second run has nothing left and makes no group, the third gives color 0,
        // and colors 2 and 4, named nowhere, end up together in a last group.
        const QImage image = craft({{v(3), absent, v(1), v(3)}, {absent}, {v(0)}}, resetMetadata(3));
        palette.LoadFromPaletteImage(image, false, true, false);
        QCOMPARE(palette.GetPaletteGroupCount(), 3);
        // The lists hold shared pointers, so this also demands that regrouping keeps the palette's
        // own color objects and does not make new ones of equal value.
        QCOMPARE(palette.GetPaletteGroup(0)->GetAllColors(), (ColorList{colors[3], colors[1]}));
        QCOMPARE(palette.GetPaletteGroup(1)->GetAllColors(), (ColorList{colors[0]}));
        QCOMPARE(palette.GetPaletteGroup(2)->GetAllColors(), (ColorList{colors[2], colors[4]}));
        QCOMPARE(palette.GetPaletteColorCount(), 5);
        QVERIFY(wellFormed(palette));
    }

    // A fully transparent black pixel inside the metadata (a 0.0) does not end the run.
    void zeroMetadataPixelStaysInRun()
    {
        const QRgb a = qRgb(10, 20, 30), b = qRgb(40, 50, 60);
        Palette palette;
        // A default recipe ends in three pixels of 1.0, so metadata cut at a 0.0 would be 3 long
        // and refused. The color (5, 5, 5, 0) shows the same for the colors: full transparency
        // alone is no separator, only transparent white is.
        palette.LoadFromPaletteImage(craft({{a, qRgba(5, 5, 5, 0)}, {b}}, resetMetadata(2)), true, true,
                                     false);
        QCOMPARE(palette.GetPaletteGroupCount(), 2);
        QCOMPARE(palette.GetPaletteColorCount(), 3);
        QCOMPARE(palette.GetPaletteGroup(0)->GetColorCount(), 2);
    }

    // Files from disk: whatever they hold, the reader either reads them or throws and leaves
    // the palette exactly as it was, and never hangs on recipe bits.
    void hostileImagesLeavePaletteIntactOrWellFormed()
    {
        // The fixed seed makes every run produce the same rounds, so a round number in a failure
        // message can be reproduced. Adding or removing a draw changes all rounds after it.
        std::mt19937 rng(2024);
        Palette other = groupedPalette({4, 6, 2}, 12);
        other.GetPaletteGroup(1)->SetRemapParams(PaletteGroupRemapParams{0.3f, 0.1f, 0, 2, 1, 1, true});
        const QImage otherOriginal = *other.SaveToPaletteImage(false, true, true, 0, 0);
        const QImage otherRecolor = *other.SaveToPaletteImage(true, true, true, 0, 0);
        // Infinities, NaN and huge values lie outside the accepted ranges. The last, 1e-40, is a
        // subnormal number within them, so it has to be handled as an ordinary small value.
        const float weird[] = {std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(),
                               1e30f,
                               -3e38f,
                               1e-40f};

        int thrown = 0, read = 0;
        for (int round = 0; round < 300; ++round) {
            QImage image;
            switch (round % 8) {
            case 0:
                image = testimages::noise(1 + int(rng() % 20), 1 + int(rng() % 20), rng);
                break;
            case 1:
                image = testimages::spriteSheet(24, 24, testimages::distinctColors(12, rng), rng, 5);
                break;
            case 2:
                image = otherOriginal;
                break;
            case 3:
                image = otherRecolor;
                break;
            case 4:
                // The source image has 33 entries in 4 rows of 16, with its metadata in the last
                // 18 pixels. The first one or two rows hold the runs and filler only, so the
                // recipes are cut off.
                image = otherOriginal.copy(0, 0, 16, 1 + int(rng() % 2));
                break;
            case 5: {
                image = round % 2 ? otherOriginal : otherRecolor;
                image.detach();
                // One pixel anywhere is replaced, by a random value or by a separator, which may
                // split a run, shorten the metadata or alter a single recipe value.
                const int k = int(rng() % quint32(image.width() * image.height()));
                image.setPixel(k % image.width(), k / image.width(),
                               rng() % 3 ? quint32(rng()) : transparentWhite);
                break;
            }
            case 6: {
                image = otherRecolor.copy();
                // Three groups have 18 recipe pixels, and the image is 16 wide as automatic sizing
                // made it. The runs stay intact, so the bad values do reach the recipe check.
                const int base = image.width() * image.height() - 18;
                for (int j = 0; j < 18; ++j)
                    image.setPixel((base + j) % 16, (base + j) / 16, floatPixel(weird[rng() % 6]));
                break;
            }
            default:
                image =
                    otherOriginal.convertToFormat(round % 3 ? QImage::Format_RGB32 : QImage::Format_Indexed8);
                break;
            }
            const bool replaceGroups = rng() % 2;
            // Replacing colors under kept groups is refused whatever the image holds, so the pair
            // is not drawn here and the rounds are spent on the other combinations.
            const bool replaceColors = replaceGroups && rng() % 2;
            const bool applyRecolor = rng() % 2;

            Palette palette = groupedPalette({3, 2, 1 + int(rng() % 5)}, unsigned(round));
            // The first 8 pixels are the 4 colors of the first run, a separator and 3 colors of
            // the second. Sharing colors with the images gives regrouping something to match.
            palette.AddImageColors(otherOriginal.copy(0, 0, 8, 1));
            palette.Reset();
            // The indices 1, 4 and 7 need at least eight colors in the palette. The groups are
            // picked from scattered positions, so they do not line up with the runs of the images.
            palette.CreateGroup({palette.GetAllColors()[1], palette.GetAllColors()[4]});
            palette.CreateGroup({palette.GetAllColors()[7]});
            const PaletteSnapshot before(palette);
            const QString failure = failureOf(palette, image, replaceColors, replaceGroups, applyRecolor);
            if (!failure.isEmpty()) {
                ++thrown;
                QVERIFY2(PaletteSnapshot(palette) == before,
                         qPrintable(QStringLiteral("round %1: %2").arg(round).arg(failure)));
            } else {
                ++read;
                QVERIFY2(wellFormed(palette), qPrintable(QStringLiteral("round %1").arg(round)));
            }
        }
        // Guards the test itself: if nearly all images were refused, or nearly all read, one of
        // the two checks above would hardly have run.
        QVERIFY2(thrown > 50 && read > 50,
                 qPrintable(QStringLiteral("%1 thrown, %2 read").arg(thrown).arg(read)));
    }
};

// QImage needs no GUI application for these operations, so the tests run without a display. The
// moc output is included below because the class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_GUILESS_MAIN(TestPalettePaletteImage)
#include "tst_Palette_PaletteImage.moc"
