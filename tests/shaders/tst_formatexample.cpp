// The worked example of docs/file-formats.md, built with the model: a 4 x 2 sprite of three
// colors in two groups. The expected pixels are written out by hand from the format, and the page
// must show the very same lines, so neither the files nor the page can drift unnoticed.

#include "common/HeroExample.h"
#include "model/Palette.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each image row as the page writes it: pixels as RRGGBBAA in upper-case hex, split by spaces.
QStringList rgbaRows(const QImage& image)
{
    // Red goes into the top byte, so the hex digits read in RRGGBBAA order although QRgb is
    // AARRGGBB. Padding to eight digits keeps leading zeros: blue at alpha 128 is 0x0000FF80 and
    // must not shrink to FF80.
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QStringList pixels;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const quint32 rgba = (quint32(qRed(p)) << 24) | (quint32(qGreen(p)) << 16) |
                                 (quint32(qBlue(p)) << 8) | quint32(qAlpha(p));
            pixels << QStringLiteral("%1").arg(rgba, 8, 16, QLatin1Char('0')).toUpper();
        }
        rows << pixels.join(QLatin1Char(' '));
    }
    return rows;
}

// The image after a trip through a PNG file, as a game would load it.
QImage throughPng(const QImage& image, const QString& path)
{
    // The null image of a failed save has no rows, so a comparison with expected rows fails
    // instead of passing by accident.
    if (!image.save(path))
        return QImage();
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// Puts no space before the first or after the last pixel, so the tables below add one wherever
// they join it to other pixels.
QString repeated(const QString& pixel, int count)
{
    QStringList pixels;
    for (int i = 0; i < count; ++i)
        pixels << pixel;
    return pixels.join(QLatin1Char(' '));
}

// White with alpha 0. It must stay defined above the palette tables, whose initialisers use it:
// constants of one source file are initialised in order of definition.
const QString separator = QStringLiteral("FFFFFF00");

// The index sits in the red channel. Blue is 3 here because the separator between the two groups
// takes up index 2; in the flat rows below it is 2.
const QStringList groupedIndexRows = {
    QStringLiteral("000000FF 000000FF 010000FF 00000000"),
    QStringLiteral("030000FF 010000FF 000000FF 00000000"),
};
const QStringList flatIndexRows = {
    QStringLiteral("000000FF 000000FF 010000FF 00000000"),
    QStringLiteral("020000FF 010000FF 000000FF 00000000"),
};
// Both rows are 16 pixels wide. The second ends in six little-endian floats per group, one float
// to a pixel: 0000803F is 1.0, 0000003F is 0.5 and 000080BE is -0.25. So the blue group carries
// hue shift 0.5 and, third, value shift -0.25.
const QStringList originalPaletteRows = {
    QStringLiteral("FF0000FF 00FF00FF FFFFFF00 0000FF80 ") + repeated(separator, 12),
    repeated(separator, 4) + QStringLiteral(" 00000000 00000000 00000000 0000803F 0000803F 0000803F"
                                            " 0000003F 00000000 000080BE 0000803F 0000803F 0000803F"),
};
const QStringList flatPaletteRows = {
    QStringLiteral("FF0000FF 00FF00FF 0000FF80 ") + repeated(separator, 13),
};

} // namespace

// The test functions share one heroPalette() example and one temporary folder. If initTestCase()
// fails, Qt Test skips the other functions.
class TestFormatExample : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(folder.isValid()); }
    void images_data();
    void images();
    void recolorPaletteDiffersOnlyInColors();
    void hashesAndFileNames();
    void readsBackIntoTheSameGroups();
    void pageShowsTheseValues();

private:
    QTemporaryDir folder;
};

void TestFormatExample::images_data()
{
    // The column names must match the QFETCH names in images(). That function also picks its call
    // from the wording of `kind`: the first word sets the layout, the last one the sort of image.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("index image, grouped layout") << QStringLiteral("grouped index") << groupedIndexRows;
    QTest::newRow("index image, flat layout") << QStringLiteral("flat index") << flatIndexRows;
    QTest::newRow("original palette with metadata")
        << QStringLiteral("grouped palette") << originalPaletteRows;
    QTest::newRow("original palette without metadata") << QStringLiteral("flat palette") << flatPaletteRows;
}

void TestFormatExample::images()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, rows);
    const Palette palette = heroPalette();
    std::unique_ptr<QImage> image;
    if (kind.endsWith(QLatin1String("index")))
        image = palette.CreateIndexImage(heroSprite(), kind.startsWith(QLatin1String("grouped")));
    else
        image = palette.SaveToPaletteImage(false, kind.startsWith(QLatin1String("grouped")), true, 0, 0);
    // Checked in memory first, then after the file trip, so a failure tells whether the model or
    // the PNG changed a pixel. The separators make the second check strict: a premultiplied format
    // would turn FFFFFF00 into 00000000.
    QCOMPARE(rgbaRows(*image), rows);
    QCOMPARE(rgbaRows(throughPng(*image, folder.filePath(QStringLiteral("image.png")))), rows);
}

// Same layout and metadata; pixel 3 holds the blue's recolor (hue turned half round to yellow,
// value 1 - 0.25), and the unchanged first group keeps its colors.
void TestFormatExample::recolorPaletteDiffersOnlyInColors()
{
    const Palette palette = heroPalette();
    const QStringList recolor = rgbaRows(*palette.SaveToPaletteImage(true, true, true, 0, 0));
    // QCOMPARE leaves the function on failure, so this also guards the access to the second row.
    QCOMPARE(recolor.size(), 2);
    QCOMPARE(recolor[1], originalPaletteRows[1]);
    QStringList first = recolor[0].split(QLatin1Char(' '));
    QStringList expected = originalPaletteRows[0].split(QLatin1Char(' '));
    // Three quarters of 255 is 191.25, stored as 191 or BF. The original pixel is then put in its
    // place, so that one comparison covers the other 15 pixels of the row.
    QCOMPARE(first[3].left(6), QStringLiteral("BFBF00"));
    first[3] = expected[3];
    QCOMPARE(first, expected);
}

void TestFormatExample::hashesAndFileNames()
{
    // The hashed bytes hold the group count, then each group's color count and key color. Key
    // colors are AARRGGBB there, so FFFFFF00 is opaque yellow and not the separator, which is
    // spelled alike in RRGGBBAA.
    const Palette palette = heroPalette();
    // MD5 of 01 00000002 00000002 FFFFFF00 00000001 FF0000FF (group key colors yellow and blue).
    QCOMPARE(palette.GetPaletteStructureMD5(true), QStringLiteral("9A9D1E9B"));
    // The same bytes with a leading 00.
    QCOMPARE(palette.GetPaletteStructureMD5(false), QStringLiteral("EB102256"));
    // qRgb() sets alpha to 255: the key color of the second group is opaque although its blue has
    // alpha 80 hex.
    QCOMPARE(palette.GetPaletteGroup(0)->GetOriginalColorCentroid().rgba(), qRgb(0xFF, 0xFF, 0x00));
    QCOMPARE(palette.GetPaletteGroup(1)->GetOriginalColorCentroid().rgba(), qRgb(0x00, 0x00, 0xFF));
}

void TestFormatExample::readsBackIntoTheSameGroups()
{
    const Palette written = heroPalette();
    const QString path = folder.filePath(QStringLiteral("Palette_p9A9D1E9B.png"));
    // Holds the original colors but also the metadata, from which the recipes checked below are
    // read back.
    const QImage file = throughPng(*written.SaveToPaletteImage(false, true, true, 0, 0), path);

    Palette read;
    read.LoadFromPaletteImage(file, true, true, true);
    QCOMPARE(read.GetPaletteGroupCount(), 2);
    QCOMPARE(read.GetPaletteGroup(0)->GetColorCount(), 2);
    QCOMPARE(read.GetPaletteGroup(1)->GetAllColors().front()->GetColor().rgba(),
             qRgba(0x00, 0x00, 0xFF, 0x80));
    // Both shifts are exact in binary, so the trip through four color bytes loses nothing.
    QCOMPARE(read.GetPaletteGroup(1)->GetRemapParams().hueShift, 0.5f);
    QCOMPARE(read.GetPaletteGroup(1)->GetRemapParams().valueShift, -0.25f);
    QCOMPARE(read.GetPaletteStructureMD5(true), QStringLiteral("9A9D1E9B"));
    const QString index = folder.filePath(QStringLiteral("hero_idx_p9A9D1E9B.png"));
    const QImage indexImage = throughPng(*written.CreateIndexImage(heroSprite(), true), index);
    // One index image is decoded by both palettes, so equal rows show that the colors came back at
    // the same indexes, gap included.
    QCOMPARE(rgbaRows(*read.CreateColorImage(indexImage)), rgbaRows(*written.CreateColorImage(indexImage)));
}

void TestFormatExample::pageShowsTheseValues()
{
    QFile page(QStringLiteral(TINTWERK_FORMAT_PAGE));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    const QString text = QString::fromUtf8(page.readAll());
    // Each row has to appear in the page as one unbroken run, with the same single spaces and
    // upper-case digits. A failure prints the text that was not found.
    for (const QStringList& rows : {groupedIndexRows, flatIndexRows, originalPaletteRows, flatPaletteRows})
        for (const QString& row : rows)
            QVERIFY2(text.contains(row), qPrintable(row));
    for (const QString& name : {QStringLiteral("9A9D1E9B"), QStringLiteral("EB102256"),
                                QStringLiteral("01 00000002 00000002 FFFFFF00 00000001 FF0000FF")})
        QVERIFY2(text.contains(name), qPrintable(name));
}

// QImage needs no GUI application object, so the test runs without a display. The .moc include
// below supplies the code for the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN(TestFormatExample)

#include "tst_formatexample.moc"
