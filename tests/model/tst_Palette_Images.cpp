/*
 * Checks the images a palette makes from a sprite: index, color, recolored, control and overlay
 * images. Small hand-built palettes fix the exact pixel for each special case, such as gaps
 * between groups, unknown colors and invisible pixels. Larger generated images are then run
 * through the palette's methods and through slower per-pixel counterparts in the oracle namespace,
 * and the two results must be equal. An index is spread over a pixel's red, green and blue with
 * red lowest, and the grouped layout leaves an empty place after each group.
 */
#include "common/PixelImages.h"
#include "model/IndexRows.h"
#include "model/Palette.h"

#include "PaletteOracle.h"
#include "TestImages.h"

#include <QtTest>

#include <random>

Q_DECLARE_METATYPE(std::vector<QRgb>)

namespace {

using ColorList = std::vector<std::shared_ptr<PaletteColor>>;

// Colors 0-2 in the first group, 3-4 in the second.
Palette threeAndTwo()
{
    Palette palette;
    palette.AddImageColors(
        row({qRgb(200, 0, 0), qRgb(0, 200, 0), qRgba(0, 0, 200, 128), qRgb(90, 90, 0), qRgb(0, 90, 90)}));
    palette.Reset();
    const ColorList colors = palette.GetAllColors();
    // Takes the last two colors out of the group that Reset made, which keeps the other three.
    // Color 2, the half transparent one, stays in the first group.
    palette.CreateGroup({colors[3], colors[4]});
    return palette;
}

// A palette made from part of the image's colors plus some the image lacks, in several groups
// with varied recipes, and with a few colors left out of every group.
Palette paletteFor(const std::vector<QRgb>& imageColors, std::mt19937& rng)
{
    // For 120 image colors this keeps 90, and the 20 extra ones make 110 values. The quarter left
    // out gives the image pixels that the palette does not know.
    std::vector<QRgb> values(imageColors.begin(),
                             imageColors.begin() + std::ptrdiff_t(imageColors.size() * 3 / 4));
    for (QRgb extra : testimages::distinctColors(20, rng))
        values.push_back(extra);
    std::shuffle(values.begin(), values.end(), rng);
    Palette palette;
    // Holds back the last five values until the groups exist, so that Reset cannot put them into
    // one.
    palette.AddImageColors(row(std::vector<QRgb>(values.begin(), values.end() - 5)));
    palette.Reset();
    ColorList colors = palette.GetAllColors();
    std::shuffle(colors.begin(), colors.end(), rng);
    const std::size_t groupCount = 5;
    // Starts at 1 because the first fifth of the shuffled colors is never moved and so remains in
    // the group Reset made. That gives five groups out of four calls.
    for (std::size_t g = 1; g < groupCount; ++g)
        palette.CreateGroup(ColorList(colors.begin() + std::ptrdiff_t(g * colors.size() / groupCount),
                                      colors.begin() + std::ptrdiff_t((g + 1) * colors.size() / groupCount)));
    std::uniform_real_distribution<float> shift(-0.6f, 0.6f), scale(0.0f, 2.5f);
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
        palette.GetPaletteGroup(g)->SetRemapParams(PaletteGroupRemapParams{
            // Braces evaluate their elements from left to right, so the random draws come in a
            // fixed order; as arguments of an ordinary function call they could come in any order.
            // Only group 3 is transparent.
            shift(rng), shift(rng), shift(rng), scale(rng), scale(rng), scale(rng), g == 3});
    // Added without another Reset, so these five colors belong to the palette but to no group.
    palette.AddImageColors(row(std::vector<QRgb>(values.end() - 5, values.end())));
    return palette;
}

// Index pixels over the whole spaced list, its gaps, past its end and far past it.
QImage randomIndexImage(int width, int height, std::size_t listSize, std::mt19937& rng)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // Reaches ten places past the end of the list, so that indexes just outside it turn up often.
    std::uniform_int_distribution<int> near(0, int(listSize) + 10);
    std::uniform_int_distribution<int> any(0, (1 << 24) - 1);
    std::uniform_int_distribution<int> alpha(0, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // About seven pixels in eight lie near the list; the rest may be any 24-bit index,
            // nearly always far past the end.
            const int i = rng() % 8 ? near(rng) : any(rng);
            // About one pixel in four gets a random alpha, which may also be 0 and so make the
            // pixel invisible.
            const int a = rng() % 4 ? 255 : alpha(rng);
            image.setPixel(x, y, qRgba(i & 0xff, (i >> 8) & 0xff, i >> 16, a));
        }
    return image;
}

} // namespace

class TestPaletteImages : public QObject
{
    Q_OBJECT

private slots:
    // Three colors, a gap, two colors, a gap: seven places, with null pointers at 3 and 6. The
    // last group is followed by a gap too, and the second group therefore starts at 4.
    void spacedColorList()
    {
        const Palette palette = threeAndTwo();
        const ColorList spaced = palette.getSpacedColorList();
        QCOMPARE(spaced.size(), std::size_t(7));
        QVERIFY(!spaced[3]);
        QVERIFY(!spaced[6]);
        QCOMPARE(spaced[4], palette.GetPaletteGroup(1)->GetAllColors().front());
        QCOMPARE(ColorList(spaced.begin(), spaced.begin() + 3), palette.GetPaletteGroup(0)->GetAllColors());
    }

    void indexPixel_data()
    {
        QTest::addColumn<QRgb>("pixel");
        QTest::addColumn<bool>("spaced");
        QTest::addColumn<QRgb>("index");
        // The fourth color has index 4 when the gap after the first group is counted, and 3 in the
        // flat list below.
        QTest::newRow("second group's first color, grouped")
            << qRgb(90, 90, 0) << true << qRgba(4, 0, 0, 255);
        QTest::newRow("second group's first color, flat") << qRgb(90, 90, 0) << false << qRgba(3, 0, 0, 255);
        QTest::newRow("half transparent color gets an opaque index")
            << qRgba(0, 0, 200, 128) << true << qRgba(2, 0, 0, 255);
        QTest::newRow("fully transparent stays transparent black")
            << qRgba(200, 0, 0, 0) << true << qRgba(0, 0, 0, 0);
        // Index 0 is also the index of the first color, so an index image alone cannot tell the
        // two apart.
        QTest::newRow("unknown color gets index 0") << qRgb(1, 2, 3) << true << qRgba(0, 0, 0, 255);
    }

    void indexPixel()
    {
        QFETCH(QRgb, pixel);
        QFETCH(bool, spaced);
        QFETCH(QRgb, index);
        const auto image = threeAndTwo().CreateIndexImage(row({pixel}), spaced);
        QCOMPARE(image->format(), QImage::Format_ARGB32);
        QCOMPARE(image->pixel(0, 0), index);
    }

    // A group may be handed a color the palette does not hold; its pixels still get the
    // color's place in the grouped layout, but no group key.
    void foreignGroupMember()
    {
        Palette palette = threeAndTwo();
        const auto foreign = std::make_shared<PaletteColor>(QColor(7, 7, 7));
        // The second group now fills places 4 to 6, so the foreign color gets index 6. The control
        // image is looked up differently and gives transparent black for it, while decoding index
        // 6 still finds the color through the group.
        palette.AppendGroup({foreign}, palette.GetPaletteGroup(1));
        const QImage image = row({qRgb(7, 7, 7)});
        QCOMPARE(palette.CreateIndexImage(image, true)->pixel(0, 0), qRgba(6, 0, 0, 255));
        QCOMPARE(palette.CreateIndexImage(image, true)->pixel(0, 0),
                 oracle::indexImage(palette, image, true).pixel(0, 0));
        QCOMPARE(palette.CreateControlImage(image)->pixel(0, 0), 0u);
        QCOMPARE(palette.CreateColorImage(row({qRgba(6, 0, 0, 255)}))->pixel(0, 0), qRgb(7, 7, 7));
    }

    void largeIndexes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QRgb>("pixel");
        // 300 is 1 * 256 + 44, hence green 1 and red 44. 70000 is 1 * 65536 + 17 * 256 + 112,
        // which needs blue as well.
        QTest::newRow("300") << 300 << qRgba(44, 1, 0, 255);
        QTest::newRow("70000") << 70000 << qRgba(112, 17, 1, 255);
    }

    void largeIndexes()
    {
        QFETCH(int, index);
        QFETCH(QRgb, pixel);
        std::vector<QRgb> values;
        // Blue moves from 100 to 101 at 65536. Without that step, colors 65536 apart would have
        // the same value, the list would be shorter and index 70000 would not exist.
        for (int i = 0; i <= 70000; ++i)
            values.push_back(qRgb(i & 0xff, (i >> 8) & 0xff, 100 + (i >> 16)));
        Palette palette;
        palette.AddImageColors(row(values));
        palette.Reset();
        const QRgb color = values[std::size_t(index)];
        // All colors are in one group, so no gap comes before any of them and the grouped and the
        // flat index agree.
        QCOMPARE(palette.CreateIndexImage(row({color}), true)->pixel(0, 0), pixel);
        QCOMPARE(palette.CreateIndexImage(row({color}), false)->pixel(0, 0), pixel);
        QCOMPARE(palette.CreateColorImage(row({pixel}))->pixel(0, 0), color);
    }

    void colorPixel_data()
    {
        QTest::addColumn<QRgb>("index");
        QTest::addColumn<QRgb>("color");
        QTest::newRow("first color") << qRgba(0, 0, 0, 255) << qRgb(200, 0, 0);
        QTest::newRow("translucent color keeps its alpha") << qRgba(2, 0, 0, 255) << qRgba(0, 0, 200, 128);
        // The index pixel's alpha of 7 does not reach the result; the color's own alpha does, as
        // the translucent case above shows.
        QTest::newRow("alpha only decides visibility") << qRgba(4, 0, 0, 7) << qRgb(90, 90, 0);
        QTest::newRow("group gap gives opaque black") << qRgba(3, 0, 0, 255) << qRgba(0, 0, 0, 255);
        // The spaced list has seven places, 0 to 6, so 7 is the first index outside it.
        QTest::newRow("past the end gives opaque black") << qRgba(7, 0, 0, 255) << qRgba(0, 0, 0, 255);
        QTest::newRow("far past the end gives opaque black")
            << qRgba(255, 255, 255, 255) << qRgba(0, 0, 0, 255);
        // Index 1 names a real color here, yet alpha 0 wins over it.
        QTest::newRow("invisible stays transparent black") << qRgba(1, 0, 0, 0) << qRgba(0, 0, 0, 0);
    }

    void colorPixel()
    {
        QFETCH(QRgb, index);
        QFETCH(QRgb, color);
        QCOMPARE(threeAndTwo().CreateColorImage(row({index}))->pixel(0, 0), color);
    }

    void colorIndexColorRoundTrip()
    {
        std::mt19937 rng(3);
        const QImage sprite = testimages::spriteSheet(50, 40, testimages::distinctColors(90, rng), rng, 7);
        Palette palette;
        palette.AddImageColors(sprite);
        palette.Reset();
        ColorList colors = palette.GetAllColors();
        // Cutting two pieces out of the middle leaves three groups, so gaps come before many of
        // the indexes and an error in counting them would show as a wrong color.
        palette.CreateGroup(ColorList(colors.begin() + 10, colors.begin() + 40));
        palette.CreateGroup(ColorList(colors.begin() + 50, colors.begin() + 55));
        // The index image has to be the grouped one, since CreateColorImage reads indexes by the
        // spaced list; flat indexes would decode to shifted colors after the first group.
        const auto back = palette.CreateColorImage(*palette.CreateIndexImage(sprite, true));
        for (int y = 0; y < sprite.height(); ++y)
            for (int x = 0; x < sprite.width(); ++x) {
                const QRgb original = sprite.pixel(x, y);
                QCOMPARE(back->pixel(x, y), qAlpha(original) ? original : 0u);
            }
    }

    // With every group at the reset recipe the recolor is the sprite itself, translucent pixels
    // included; only invisible pixels come back as transparent black.
    void resetRecolorReproducesSprite()
    {
        std::mt19937 rng(4);
        const QImage sprite = testimages::spriteSheet(30, 20, testimages::distinctColors(40, rng), rng, 5);
        Palette palette;
        palette.AddImageColors(sprite);
        palette.Reset();
        const ColorList colors = palette.GetAllColors();
        palette.CreateGroup(ColorList(colors.begin() + 5, colors.begin() + 20));
        int translucent = 0;
        const auto recolored = palette.RecolorImage(sprite);
        for (int y = 0; y < sprite.height(); ++y)
            for (int x = 0; x < sprite.width(); ++x) {
                const QRgb original = sprite.pixel(x, y);
                // Counts the partly transparent pixels, so that the check after the loops fails if
                // the generated sprite has none and the case went untested.
                translucent += qAlpha(original) > 0 && qAlpha(original) < 255 ? 1 : 0;
                QCOMPARE(recolored->pixel(x, y), qAlpha(original) ? original : 0u);
            }
        QVERIFY(translucent > 0);
    }

    void singleGroupKeyImage()
    {
        std::mt19937 rng(5);
        const QImage sprite = testimages::spriteSheet(30, 20, testimages::distinctColors(40, rng), rng, 5);
        Palette palette;
        palette.AddImageColors(sprite);
        palette.Reset();
        const QRgb key = palette.GetPaletteGroup(0)->GetOriginalColorCentroid().rgba();
        // The key is opaque, so in the control image below it cannot be mistaken for the
        // transparent black of invisible pixels.
        QCOMPARE(qAlpha(key), 255);
        const auto control = palette.CreateControlImage(sprite);
        for (int y = 0; y < sprite.height(); ++y)
            for (int x = 0; x < sprite.width(); ++x)
                QCOMPARE(control->pixel(x, y), qAlpha(sprite.pixel(x, y)) ? key : 0u);
    }

    void overlayContrastsWithFirstSelected()
    {
        Palette palette;
        // Converted to RGB because the image holds 8-bit RGB pixels and the lookup for the
        // selection has to find the same color.
        const QColor darkBlue = QColor::fromHsvF(2.0 / 3.0, 1.0, 0.2).convertTo(QColor::Rgb);
        palette.AddImageColors(row({darkBlue.rgba(), qRgb(250, 250, 250), qRgba(5, 5, 5, 0)}));
        palette.Reset();
        const auto overlay =
            palette.CreateSelectionOverlay(row({darkBlue.rgba(), qRgb(250, 250, 250), darkBlue.rgba()}),
                                           {palette.GetPaletteColor(darkBlue)});
        QVERIFY(overlay);
        const QColor mark = overlay->pixelColor(0, 0);
        QCOMPARE(mark.alpha(), 255);
        // The mark has the opposite hue, 2/3 + 1/2 wrapped around to 1/6, and a value of 0.2 + 0.5
        // = 0.7. The tolerance allows for rounding to 8 bits per channel.
        QVERIFY(std::abs(mark.hueF() - 1.0 / 6.0) < 0.003);
        QVERIFY(std::abs(mark.valueF() - 0.7) < 0.003);
        QCOMPARE(overlay->pixel(1, 0), 0u);
        QCOMPARE(overlay->pixel(2, 0), mark.rgba());
        // With nothing selected the result is a null pointer, not an empty image, so callers have
        // to test it before use.
        QVERIFY(!palette.CreateSelectionOverlay(row({darkBlue.rgba()}), {}));
    }

    // The scan-line methods against the per-pixel ones, on generated images of the formats
    // sprites come in and a few others.
    void matchesPerPixelMethod_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("format");
        QTest::newRow("sprite ARGB32") << "sprite" << int(QImage::Format_ARGB32);
        QTest::newRow("noise ARGB32") << "noise" << int(QImage::Format_ARGB32);
        QTest::newRow("sprite RGB32") << "sprite" << int(QImage::Format_RGB32);
        // Indexed images need a color table, so the test method builds this case by a path of its
        // own.
        QTest::newRow("sprite indexed, indexes past the table") << "sprite" << int(QImage::Format_Indexed8);
        QTest::newRow("sprite premultiplied") << "sprite" << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("sprite RGBA64") << "sprite" << int(QImage::Format_RGBA64);
        // Runs up to 40 pixels long: whole blocks of transparent background, starting anywhere
        // in a row and running on past its end.
        QTest::newRow("sheet background ARGB32") << "background" << int(QImage::Format_ARGB32);
        QTest::newRow("sheet background RGB32") << "background" << int(QImage::Format_RGB32);
    }

    void matchesPerPixelMethod()
    {
        QFETCH(QString, content);
        QFETCH(int, format);
        std::mt19937 rng(17);
        const std::vector<QRgb> colors = testimages::distinctColors(120, rng);
        QImage image = content == QLatin1String("sprite") ? testimages::spriteSheet(97, 61, colors, rng, 9)
                       : content == QLatin1String("background")
                           ? testimages::spriteSheet(61, 45, colors, rng, 40)
                           : testimages::noise(53, 41, rng);
        // The color table gets only the first 100 of the 120 colors, which makes 99 the last valid
        // index.
        if (format == QImage::Format_Indexed8) {
            image = image.convertToFormat(QImage::Format_Indexed8,
                                          QVector<QRgb>(colors.begin(), colors.begin() + 100));
            // Writes index 100 at column 0 of row 0 and index 120 at column 3 of row 5, both past
            // the table's end.
            for (int k = 0; k < 2; ++k)
                image.scanLine(5 * k)[3 * k] = uchar(100 + 20 * k);
        } else {
            image = image.convertToFormat(QImage::Format(format));
        }
        // Noise does not use the generated colors, so its palette is drawn from the image's first
        // row instead. The row is read after the conversion, so the colors are those the final
        // format really holds.
        std::vector<QRgb> imageColors = colors;
        if (content == QLatin1String("noise")) {
            imageColors.clear();
            for (int x = 0; x < image.width(); ++x)
                imageColors.push_back(image.pixelColor(x, 0).rgba());
        }
        const Palette palette = paletteFor(imageColors, rng);

        // QImage compares contents, so one wrong pixel anywhere fails the check. Both layouts are
        // tried because they number the colors after the first group differently.
        QCOMPARE(*palette.CreateIndexImage(image, true), oracle::indexImage(palette, image, true));
        QCOMPARE(*palette.CreateIndexImage(image, false), oracle::indexImage(palette, image, false));
        QCOMPARE(*palette.RecolorImage(image), oracle::recolorImage(palette, image));
        QCOMPARE(*palette.CreateControlImage(image), oracle::controlImage(palette, image));
        const ColorList all = palette.GetAllColors();
        // Picked out of list order and from scattered places, including the very last color.
        const ColorList selection{all[7], all[2], all[30], all[all.size() - 1]};
        QCOMPARE(*palette.CreateSelectionOverlay(image, selection),
                 oracle::selectionOverlay(image, selection));

        QImage indexes =
            randomIndexImage(image.width(), image.height(), palette.getSpacedColorList().size(), rng);
        QCOMPARE(*palette.CreateColorImage(indexes), oracle::colorImage(palette, indexes));
        // Invisible index pixels in runs, their red, green and blue naming colors all the same.
        std::uniform_int_distribution<int> runLength(1, 30);
        // Each row starts at an offset from 0 to 6 and alternates invisible runs with untouched
        // stretches, so the runs begin and end at changing positions. The mask clears alpha alone;
        // a decoder that looked only at the index would return a color there.
        for (int y = 0; y < indexes.height(); ++y)
            for (int x = int(rng() % 7); x < indexes.width(); x += runLength(rng))
                for (int n = runLength(rng); n > 0 && x < indexes.width(); --n, ++x)
                    indexes.setPixel(x, y, indexes.pixel(x, y) & 0x00ffffffu);
        QCOMPARE(*palette.CreateColorImage(indexes), oracle::colorImage(palette, indexes));
        // Also decodes a real index image of the sprite, in which neighboring pixels repeat as
        // they do in practice.
        const QImage ownIndexes = *palette.CreateIndexImage(image, true);
        QCOMPARE(*palette.CreateColorImage(ownIndexes), oracle::colorImage(palette, ownIndexes));
    }

    // The overlay marks selected colors whether visible or not: a selection holding an invisible
    // value must find it inside the transparent background too, and large selections and images
    // whose width is no multiple of any block size must agree with the per-pixel method.
    void overlayMatchesPerPixelMethod_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("invisible");
        QTest::newRow("few colors") << 61 << 3 << false;
        QTest::newRow("an invisible value among them") << 61 << 3 << true;
        // The generated list has 120 colors, so this selects the whole of it.
        QTest::newRow("every color") << 37 << 120 << false;
        QTest::newRow("narrower than a block") << 5 << 10 << true;
    }

    void overlayMatchesPerPixelMethod()
    {
        QFETCH(int, width);
        QFETCH(int, selected);
        QFETCH(bool, invisible);
        std::mt19937 rng(23);
        const std::vector<QRgb> colors = testimages::distinctColors(120, rng);
        QImage image = testimages::spriteSheet(width, 40, colors, rng, 20);
        // Long transparent stretches of one invisible value, as a sheet's background has.
        const QRgb background = qRgba(9, 8, 7, 0);
        // Overwrites 20 of the 40 rows, leaving sprite pixels above and below the band.
        for (int y = 10; y < 30; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, background);
        ColorList selection;
        // The first selected entry is the invisible background value itself, so the overlay is
        // expected to mark the band. Without it, the same band has to stay unmarked.
        if (invisible)
            selection.push_back(std::make_shared<PaletteColor>(QColor::fromRgba(background)));
        for (int i = 0; i < selected; ++i)
            selection.push_back(std::make_shared<PaletteColor>(QColor::fromRgba(colors[std::size_t(i)])));
        // The selection consists of new color objects and the palette lacks some of their values,
        // while the expected overlay is worked out from image and selection alone. A match must
        // therefore go by value, whatever the palette holds.
        const Palette palette = paletteFor(colors, rng);
        QCOMPARE(*palette.CreateSelectionOverlay(image, selection),
                 oracle::selectionOverlay(image, selection));
    }

    // Index rows decode alike with and without vector instructions, as the per-pixel rule says:
    // transparent runs of every length around the block of eight, indexes past the list and far
    // past it, invisible pixels whose red, green and blue name an index.
    void indexRowsDecodeAlike_data()
    {
        // The widths lie just below, at and just above the block of eight; 33 leaves one pixel
        // after four blocks and 100 leaves four after twelve.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("longestRun");
        for (const int width : {1, 7, 8, 9, 33, 100})
            for (const int run : {1, 12})
                QTest::addRow("%d pixels, runs up to %d", width, run) << width << run;
    }

    void indexRowsDecodeAlike()
    {
        QFETCH(int, width);
        QFETCH(int, longestRun);
        // Each pair of width and run length has a seed of its own, so the cases see different
        // pixels yet repeat exactly.
        std::mt19937 rng(std::uint32_t(width * 31 + longestRun));
        std::vector<QRgb> colors(300);
        for (QRgb& color : colors)
            color = QRgb(rng());
        // The last entry, 299, stands in for every index beyond it: an index of 310 gives
        // colors[299]. The list must therefore never be empty, or this subtraction would wrap
        // around.
        const std::size_t past = colors.size() - 1;
        std::uniform_int_distribution<int> runLength(1, longestRun), kind(0, 3), near(0, 320);
        std::vector<QRgb> in;
        while (int(in.size()) < 40 * width) {
            const int k = kind(rng);
            const int index = k == 3 ? int(rng() & 0xffffff) : near(rng);
            // Kind 0 leaves the alpha byte at 0 because the index needs only 24 bits, so the pixel
            // is invisible but still names an index. Kind 1 is opaque, and kinds 2 and 3 get an
            // alpha from 1 to 255, of which only visibility may matter.
            const QRgb pixel = k == 0 ? QRgb(index)
                                      : qRgba(index & 0xff, (index >> 8) & 0xff, index >> 16,
                                              k == 1 ? 255 : 1 + int(rng() % 255));
            for (int n = runLength(rng); n > 0; --n)
                in.push_back(pixel);
        }
        // The last run can overshoot, so the list is cut to exactly 40 rows.
        in.resize(std::size_t(40 * width));
        std::vector<QRgb> expected(in.size()), vector(in.size()), portable(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            const std::size_t index = std::size_t(qRed(in[i])) | (std::size_t(qGreen(in[i])) << 8) |
                                      (std::size_t(qBlue(in[i])) << 16);
            expected[i] = qAlpha(in[i]) == 0 ? 0u : colors[std::min(index, past)];
        }
        // Both decoders get one row at a time, as they would from an image. Runs were laid down
        // without regard to rows, so a row may begin or end in the middle of one.
        for (std::size_t row = 0; row < in.size(); row += std::size_t(width)) {
            IndexRows::decode(in.data() + row, vector.data() + row, width, colors.data(), past);
            IndexRows::decodePortable(in.data() + row, portable.data() + row, width, colors.data(), past);
        }
        QCOMPARE(vector, expected);
        QCOMPARE(portable, expected);
    }

    // The methods still return an image object here, unlike the overlay with an empty selection,
    // so the result can be dereferenced and asked whether it is null.
    void nullImageGivesNullImage()
    {
        const Palette palette = threeAndTwo();
        QVERIFY(palette.RecolorImage(QImage())->isNull());
        QVERIFY(palette.CreateIndexImage(QImage(), true)->isNull());
        QVERIFY(palette.CreateColorImage(QImage())->isNull());
    }
};

// Runs without a GUI application object, which is enough for QImage and QColor and lets the tests
// run where there is no display.
QTEST_GUILESS_MAIN(TestPaletteImages)
#include "tst_Palette_Images.moc"
