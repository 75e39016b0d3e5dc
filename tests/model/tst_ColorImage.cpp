/*
 * These tests check that an image's pixel format does not affect the palette's results, and that
 * exported files are enough to rebuild the work. The helpers at the top make PNG bytes of several
 * kinds from fixed random seeds or plain formulas. One test compares toStraightArgb32 with
 * pixelColor over many formats, and another checks the inputs it hands back as they are. The
 * longest test takes each PNG through loading, clustering, recoloring, export and reopening,
 * comparing against the loaded image at both ends. Its steps build on each other, so a failed
 * check ends that row.
 */
#include "model/ColorImage.h"
#include "model/Palette.h"

#include "PaletteOracle.h"
#include "PngBytes.h"
#include "TestImages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace {

using ColorList = std::vector<std::shared_ptr<PaletteColor>>;

// Gray ramps under every kind of alpha: none, full, and partial.
QByteArray grayWithAlpha(int bitDepth)
{
    // Columns repeat in fours: alpha is none, full, partial, partial. With 14 columns each kind
    // meets many gray levels.
    const int width = 14, height = 9;
    const int top = bitDepth == 16 ? 0xffff : 0xff;
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> partial(1, top - 1);
    std::vector<quint16> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The factor 4099 spreads the 16-bit ramp over the whole range, and the remainder
            // wraps it: at x = 1, y = 1 the gray is 48 in 8 bits, and 48 * 4099 % 65536 = 144 in
            // 16 bits.
            samples.push_back(quint16(((x * 37 + y * 11) * (bitDepth == 16 ? 4099 : 1)) % (top + 1)));
            samples.push_back(quint16(x % 4 == 0 ? 0 : x % 4 == 1 ? top : partial(rng)));
        }
    return pngbytes::file(width, height, pngbytes::GrayAlpha, bitDepth, samples);
}

// 16-bit samples that are mostly not multiples of 257, so nothing survives at full precision.
QByteArray rgba16()
{
    const int width = 12, height = 8;
    std::mt19937 rng(16);
    std::uniform_int_distribution<int> sample(0, 0xffff), partial(1, 0xfffe);
    std::vector<quint16> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c)
                samples.push_back(quint16(sample(rng)));
            // Alpha follows the diagonals: one in five is invisible, the next is opaque, and the
            // other three are partial, since that range leaves out 0 and 0xffff.
            samples.push_back(quint16((x + y) % 5 == 0 ? 0 : (x + y) % 5 == 1 ? 0xffff : partial(rng)));
        }
    return pngbytes::file(width, height, pngbytes::Rgba, 16, samples);
}

// A palette image whose first entries carry alpha (none, faint, half, full), the rest opaque.
QByteArray indexedWithTransparency()
{
    const int width = 10, height = 10, entries = 20;
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> channel(0, 255);
    QByteArray palette;
    for (int i = 0; i < 3 * entries; ++i)
        palette.append(char(channel(rng)));
    // The length is given because the first byte is zero and would otherwise end the string at
    // once. PNG treats palette entries beyond the end of this chunk as opaque, here the last 12 of
    // 20.
    const QByteArray transparency("\x00\x28\x80\xc8\xff\x01\xfe\x5a", 8);
    // The formula reaches all 20 entries within the first three rows, so every alpha in the table
    // occurs in the image.
    std::vector<quint16> samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            samples.push_back(quint16((x * 3 + y * 7) % entries));
    return pngbytes::file(width, height, pngbytes::Palette, 8, samples, palette, transparency);
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An opaque sprite with anti-aliased edges standing on a soft black shadow.
QByteArray spriteWithSoftShadow()
{
    const int width = 28, height = 22;
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0u);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The shadow is an ellipse around (15, 17), 11 wide and 4 high to each side. Alpha
            // runs from 181 at the center down to no less than 1 at the rim, because of the added
            // 1, so the shadow has no invisible pixels of its own.
            const double sx = (x - 15.0) / 11.0, sy = (y - 17.0) / 4.0;
            const double shadow = 1.0 - (sx * sx + sy * sy);
            if (shadow > 0)
                image.setPixel(x, y, qRgba(0, 0, 0, int(1 + 180 * shadow)));
            // The body is a disc of radius 8 around (12, 9). It is drawn after the shadow and
            // replaces its pixels without blending.
            const double bx = (x - 12.0) / 8.0, by = (y - 9.0) / 8.0;
            const double body = bx * bx + by * by;
            // From 0.8 outward alpha falls with the squared distance: at 52/64 it is 239, and at
            // 61/64, the outermost step that occurs, it is 59.
            if (body < 0.8)
                image.setPixel(x, y, qRgb(40 + 6 * x, 90 + 4 * y, 160 - 3 * x));
            else if (body < 1.0)
                image.setPixel(x, y, qRgba(40 + 6 * x, 90 + 4 * y, 160 - 3 * x, int(255 * (1.0 - body) * 5)));
        }
    return pngOf(image);
}

QByteArray rgba64SavedByQt()
{
    // Qt writes this format as a 16-bit PNG, so the samples reach the file at full precision. The
    // first column is invisible, the second opaque, and the rest have random alpha.
    QImage image(9, 7, QImage::Format_RGBA64);
    std::mt19937 rng(64);
    std::uniform_int_distribution<int> sample(0, 0xffff);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y,
                                QColor::fromRgba64(quint16(sample(rng)), quint16(sample(rng)),
                                                   quint16(sample(rng)),
                                                   quint16(x == 0   ? 0
                                                           : x == 1 ? 0xffff
                                                                    : sample(rng))));
    return pngOf(image);
}

// The image as every pixel's pixelColor(x, y).rgba(), with invisible pixels as transparent black:
// what a recolor with reset recipes and a decoded index image must both give.
QImage visiblePixels(const QImage& image)
{
    QImage expected(image.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Visibility is judged after the reduction to 8 bits: a 16-bit alpha of 0x0001 becomes
            // 0, so that pixel is expected as transparent black although the file gives it a trace
            // of alpha.
            const QRgb value = image.pixelColor(x, y).rgba();
            expected.setPixel(x, y, qAlpha(value) ? value : 0u);
        }
    return expected;
}

QImage saveAndLoad(const QImage& image, const QString& path)
{
    // A failed save gives a null image, as a failed load does, so the caller needs just one isNull
    // check per file.
    if (!image.save(path, "PNG"))
        return QImage();
    return QImage(path);
}

std::vector<QRgb> valuesOf(const Palette& palette)
{
    // The values stay in palette order, so comparing two of these lists also checks that the
    // colors were found in the same sequence.
    std::vector<QRgb> values;
    for (const auto& color : palette.GetAllColors())
        values.push_back(color->GetColor().rgba());
    return values;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with the suffix _data first supplies the
// rows for the test of the same name.
class TestColorImage : public QObject
{
    Q_OBJECT

private slots:
    // Whatever the format, the conversion gives what pixelColor reads, 8 bits straight.
    void convertsAsPixelColorReads_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("RGB32") << int(QImage::Format_RGB32);
        QTest::newRow("indexed") << int(QImage::Format_Indexed8);
        QTest::newRow("RGBA64") << int(QImage::Format_RGBA64);
        QTest::newRow("RGBA64 premultiplied") << int(QImage::Format_RGBA64_Premultiplied);
        QTest::newRow("RGBX64") << int(QImage::Format_RGBX64);
        QTest::newRow("grayscale 16") << int(QImage::Format_Grayscale16);
        QTest::newRow("grayscale 8") << int(QImage::Format_Grayscale8);
        QTest::newRow("RGBA8888") << int(QImage::Format_RGBA8888);
        QTest::newRow("RGB888") << int(QImage::Format_RGB888);
        QTest::newRow("A2RGB30 premultiplied") << int(QImage::Format_A2RGB30_Premultiplied);
        QTest::newRow("mono") << int(QImage::Format_Mono);
    }

    void convertsAsPixelColorReads()
    {
        QFETCH(int, format);
        std::mt19937 rng(8);
        const std::vector<QRgb> colors = testimages::distinctColors(60, rng);
        const QImage sheet = testimages::spriteSheet(37, 23, colors, rng, 4);
        // For the indexed format the 60 colors are passed as the color table, so Qt does not
        // choose a table of its own.
        QImage image =
            format == QImage::Format_Indexed8
                ? sheet.convertToFormat(QImage::Format_Indexed8, QVector<QRgb>(colors.begin(), colors.end()))
                : sheet.convertToFormat(QImage::Format(format));
        if (image.depth() == 64) {
            // Samples between the 8-bit steps, where rounding decides.
            std::uniform_int_distribution<int> sample(0, 0xffff);
            // Every second column is overwritten. Columns 0, 4, 8 and so on become opaque, and
            // columns 2, 6, 10 and so on get random alpha; the odd columns keep the converted
            // sheet's pixels.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); x += 2)
                    image.setPixelColor(x, y,
                                        QColor::fromRgba64(quint16(sample(rng)), quint16(sample(rng)),
                                                           quint16(sample(rng)),
                                                           quint16(x % 4 ? sample(rng) : 0xffff)));
        }
        // This makes sure that the row really tests the format it is named after, before the
        // conversion is judged.
        QCOMPARE(int(image.format()), format);

        const QImage converted = toStraightArgb32(image);
        QCOMPARE(converted.format(), QImage::Format_ARGB32);
        QCOMPARE(converted.size(), image.size());
        // Invisible pixels are compared with their red, green and blue too, unlike in
        // visiblePixels. The loop stops at the first difference and reports its position.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (converted.pixel(x, y) != image.pixelColor(x, y).rgba())
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
    }

    void argb32AndNullPassThrough()
    {
        QImage image(5, 4, QImage::Format_ARGB32);
        image.fill(qRgba(1, 2, 3, 4));
        const QImage same = toStraightArgb32(image);
        // Equal addresses prove that the pixels are shared and not copied. constBits is needed for
        // this, since bits would detach a shared image and give it a new address.
        QCOMPARE(same.constBits(), image.constBits());
        QVERIFY(toStraightArgb32(QImage()).isNull());
    }

    // Files of every kind a sprite comes in: the reset recipe changes no pixel; grouped,
    // recolored, exported and opened again from the files, the palette has the same hash and
    // gives the same recolor palette and recolored image.
    void exportAndReopen_data()
    {
        QTest::addColumn<QByteArray>("png");
        // The expected format confirms that the loader kept 16-bit samples or the color table, so
        // that each row exercises the path it is meant for.
        QTest::addColumn<int>("loadedFormat");
        QTest::newRow("gray with alpha") << grayWithAlpha(8) << int(QImage::Format_ARGB32);
        QTest::newRow("16-bit gray with alpha") << grayWithAlpha(16) << int(QImage::Format_RGBA64);
        QTest::newRow("16-bit RGBA") << rgba16() << int(QImage::Format_RGBA64);
        QTest::newRow("16-bit RGBA saved by Qt") << rgba64SavedByQt() << int(QImage::Format_RGBA64);
        QTest::newRow("indexed with tRNS") << indexedWithTransparency() << int(QImage::Format_Indexed8);
        QTest::newRow("sprite with a soft shadow") << spriteWithSoftShadow() << int(QImage::Format_ARGB32);
    }

    void exportAndReopen()
    {
        QFETCH(QByteArray, png);
        QFETCH(int, loadedFormat);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString spritePath = folder.filePath(QStringLiteral("sprite.png"));
        {
            // The inner block ends the file object's life, which closes the file and flushes it
            // before QImage reads it by path.
            QFile file(spritePath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(png), qint64(png.size()));
        }
        const QImage image(spritePath);
        QCOMPARE(int(image.format()), loadedFormat);
        const QImage expected = visiblePixels(image);

        Palette palette;
        palette.AddImageColors(image);
        palette.Reset();
        // Besides the colors this checks coverage: a visible color that the palette had missed
        // would not come back as itself.
        QCOMPARE(*palette.RecolorImage(image), expected);

        // The model reads the loaded image as it reads the converted one.
        const QImage converted = toStraightArgb32(image);
        Palette fromConverted;
        fromConverted.AddImageColors(converted);
        // Equal order matters for what follows, because recipes are later copied between the two
        // palettes by group number.
        QCOMPARE(valuesOf(fromConverted), valuesOf(palette));

        // At least two groups are required, since the next lines use groups 0 and 1.
        QVERIFY(palette.CreateGroupsByClustering(3, ColorClustering::Settings()) >= 2);
        palette.GetPaletteGroup(0)->SetRemapParams(
            PaletteGroupRemapParams{0.2f, 0.1f, -0.1f, 1.5f, 0.5f, 1.2f, false});
        // This group is given a target color instead of a recipe, so both ways of setting a remap
        // go through the export.
        palette.GetPaletteGroup(1)->SetRemapParams(QColor(30, 60, 220));
        const QImage recolored = *palette.RecolorImage(image);
        fromConverted.Reset();
        fromConverted.CreateGroupsByClustering(3, ColorClustering::Settings());
        // Copying by number relies on both palettes having formed the same groups in the same
        // order, which equal colors and equal settings should give.
        for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
            fromConverted.GetPaletteGroup(g)->SetRemapParams(palette.GetPaletteGroup(g)->GetRemapParams());
        QCOMPARE(*fromConverted.RecolorImage(converted), recolored);
        QCOMPARE(*palette.CreateIndexImage(converted, true), *palette.CreateIndexImage(image, true));

        // Index, original and recolor images all go through real PNG files, so whatever a file
        // does not keep would show in the comparisons below.
        const QImage indexFile =
            saveAndLoad(*palette.CreateIndexImage(image, true), folder.filePath(QStringLiteral("index.png")));
        const QImage originalFile = saveAndLoad(*palette.SaveToPaletteImage(false, true, true, 0, 0),
                                                folder.filePath(QStringLiteral("original.png")));
        const QImage recolorFile = saveAndLoad(*palette.SaveToPaletteImage(true, true, true, 0, 0),
                                               folder.filePath(QStringLiteral("recolor.png")));
        QVERIFY(!indexFile.isNull() && !originalFile.isNull() && !recolorFile.isNull());

        Palette reopened;
        reopened.LoadFromPaletteImage(originalFile, true, true, false);
        // The hash is compared while only the original palette image has been loaded, so it checks
        // the structure before any recolor data is read.
        QCOMPARE(reopened.GetPaletteStructureMD5(true), palette.GetPaletteStructureMD5(true));
        // The image is decoded from the index file and the reopened palette alone. It must equal
        // the loaded sprite in 8 bits, with invisible pixels as transparent black.
        const QImage decoded = *reopened.CreateColorImage(indexFile);
        QCOMPARE(decoded, expected);
        // The recolor palette goes into the same object, on top of the colors and groups from the
        // original one. Saving it again must give the same image.
        reopened.LoadFromPaletteImage(recolorFile, false, false, true);
        QCOMPARE(*reopened.SaveToPaletteImage(true, true, true, 0, 0),
                 *palette.SaveToPaletteImage(true, true, true, 0, 0));
        // This closes the circle: decoded pixels recolored by the reopened palette must match the
        // result from before the export, even where the sprite had 16-bit samples.
        QCOMPARE(*reopened.RecolorImage(decoded), recolored);
    }
};

// QImage and QColor need no GUI application, so the tests can run without a display. The moc file
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestColorImage)
#include "tst_ColorImage.moc"
