// The palette that index images are decoded against, read in the layout its file holds: with
// metadata its groups, without metadata its colors in the file's order, so that flat index images
// decode exactly; and the files that are no original palette in either layout.

#include "common/PixelImages.h"
#include "model/Palette.h"
#include "recolorset/ColorOrderFingerprint.h"
#include "recolorset/DecodingPalette.h"
#include "recolorset/FileError.h"
#include "recolorset/IndexImageSet.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgba(0, 0, 255, 0x80);
const QRgb yellow = qRgb(255, 255, 0);
const QRgb separator = 0x00FFFFFFu;

// A sprite whose colors, grouped as {yellow, blue}, {red, green}, are not in palette order.
QImage sprite()
{
    return imageOf({red, red, green, 0u, blue, yellow, red, 0x00FF00FFu}, 4);
}

Palette spritePalette()
{
    Palette palette;
    palette.AddImageColors(sprite());
    palette.Reset();
    const auto all = palette.GetAllColors();
    palette.CreateGroup({all[3], all[2]});
    palette.CreateGroup({all[0], all[1]});
    return palette;
}

} // namespace

class TestDecodingPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void layouts_data();
    void layouts();
    void notAnOriginalPalette_data();
    void notAnOriginalPalette();

private:
    QTemporaryDir dir;
};

void TestDecodingPalette::layouts_data()
{
    QTest::addColumn<bool>("metadata");
    QTest::addColumn<QString>("name"); // %1 is the hash the exports give the palette
    QTest::addColumn<bool>("knowsHash");
    QTest::newRow("with metadata") << true << QStringLiteral("Palette_p%1.png") << true;
    QTest::newRow("with metadata, renamed") << true << QStringLiteral("colors.png") << true;
    QTest::newRow("without metadata") << false << QStringLiteral("Palette_p%1.png") << true;
    // The groups, which the hash is made of, are not in a palette without metadata.
    QTest::newRow("without metadata, renamed") << false << QStringLiteral("colors.png") << false;
}

void TestDecodingPalette::layouts()
{
    QFETCH(bool, metadata);
    QFETCH(QString, name);
    QFETCH(bool, knowsHash);
    const Palette written = spritePalette();
    const QString hash = written.GetPaletteStructureMD5(metadata);
    const QString file = QDir(dir.path()).filePath(QString(name).replace(QLatin1String("%1"), hash));
    QVERIFY(written.SaveToPaletteImage(false, metadata, true, 0, 0)->save(file));

    const DecodingPalette read = DecodingPalette::read(file);
    QCOMPARE(read.groupedLayout(), metadata);
    QCOMPARE(read.hash(), knowsHash ? hash : QString());
    QCOMPARE(read.colorOrder(), ColorOrderFingerprint::of(written, metadata));
    // The sprite back, pixel for pixel, from the index image of that layout.
    const auto indexImage = written.CreateIndexImage(sprite(), metadata);
    IndexImageSet::ForeignIndex foreign;
    const auto decoded = IndexImageSet::decodeImage(*indexImage, read.palette(), &foreign);
    QVERIFY(decoded);
    QCOMPARE(*decoded, imageOf({red, red, green, 0u, blue, yellow, red, 0u}, 4));
}

void TestDecodingPalette::notAnOriginalPalette_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QString>("text"); // %1 is the file
    QTest::addColumn<QString>("detail");
    const QString notPalette = QStringLiteral("%1 is not a palette image.");
    const QString unusable = QStringLiteral("The palette %1 could not be used.");
    QTest::newRow("nothing but padding")
        << imageOf({separator, separator}) << notPalette << QStringLiteral("from its first pixel on");
    QTest::newRow("colors not from the first pixel")
        << imageOf({separator, red, green}) << notPalette << QStringLiteral("from its first pixel on");
    QTest::newRow("a transparent group's color")
        << imageOf({red, 0u, separator}) << unusable << QStringLiteral("pixel 1 is fully transparent");
    QTest::newRow("a color twice") << imageOf({red, green, red, separator}) << unusable
                                   << QStringLiteral("pixel 2 repeats an earlier color");
    // Refused before a palette of as many colors is built.
    QImage tooMany(4096, 4097, QImage::Format_ARGB32);
    tooMany.fill(red);
    QTest::newRow("more colors than index images name")
        << tooMany << notPalette << QStringLiteral("It holds 16781312 colors, more than the 16777216");
    // With metadata the palette model reads it, with its own refusals.
    QTest::newRow("groups without metadata") << imageOf({red, separator, green, separator}) << unusable
                                             << QStringLiteral("Invalid metadata size!");
}

void TestDecodingPalette::notAnOriginalPalette()
{
    QFETCH(QImage, image);
    QFETCH(QString, text);
    QFETCH(QString, detail);
    const QString file = QDir(dir.path()).filePath(QStringLiteral("Palette_p00000000.png"));
    QVERIFY(image.save(file));
    try {
        DecodingPalette::read(file);
        QFAIL("taken for an original palette");
    } catch (const FileError& error) {
        QCOMPARE(error.fileName(), file);
        QCOMPARE(error.text(), text.arg(QDir::toNativeSeparators(file)));
        QVERIFY2(error.detail().contains(detail), qPrintable(error.detail()));
    }
}

QTEST_GUILESS_MAIN(TestDecodingPalette)

#include "tst_decodingpalette.moc"
