// The color order fingerprint: its value as docs/file-formats.md defines it, the files that carry
// it, and the readers that refuse a file written for another palette of the same hash while
// taking files written without it as before.

#include "common/HeroExample.h"
#include "common/PixelImages.h"
#include "model/Palette.h"
#include "recolorset/ColorOrderFingerprint.h"
#include "recolorset/FileError.h"
#include "recolorset/ImageFileReader.h"
#include "recolorset/IndexImageSet.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);
const QRgb blue = qRgba(0, 0, 255, 0x80);

// The sprites of two sets exported apart: the same two colors met in the other order.
const std::vector<QRgb> s1 = {red, green};
const std::vector<QRgb> t = {green, red};

// The colors of the sprite in one group, as after opening it.
Palette paletteOf(const QImage& sprite)
{
    Palette palette;
    palette.AddImageColors(sprite);
    palette.Reset();
    return palette;
}

// The fingerprint worked out from a palette image alone: the SHA-256 of its first `entries`
// pixels as red, green, blue and alpha bytes, cut to 16 bytes.
QString fingerprintOfPixels(const QImage& paletteImage, int entries)
{
    QByteArray bytes;
    for (int k = 0; k < entries; ++k) {
        const QRgb p = paletteImage.pixel(k % paletteImage.width(), k / paletteImage.width());
        bytes.append(char(qRed(p))).append(char(qGreen(p))).append(char(qBlue(p))).append(char(qAlpha(p)));
    }
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).left(16).toHex());
}

QImage readFile(const QString& fileName)
{
    ImageFileReader reader(fileName);
    return reader.read();
}

// The same pixels saved without any text chunk, as every file was before the fingerprint.
QString saveWithoutChunk(const QImage& image, const QString& fileName)
{
    QImage plain(image.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            plain.setPixel(x, y, image.pixel(x, y));
    if (!plain.save(fileName))
        qFatal("cannot write %s", qPrintable(fileName));
    return fileName;
}

} // namespace

class TestColorOrderFingerprint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void documentedValues_data();
    void documentedValues();
    void tellsOrdersApartThatTheHashDoesNot_data();
    void tellsOrdersApartThatTheHashDoesNot();
    void writtenFilesCarryIt_data();
    void writtenFilesCarryIt();
    void indexImageAndPalette_data();
    void indexImageAndPalette();
    void recolorPaletteAndPalette_data();
    void recolorPaletteAndPalette();

private:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

void TestColorOrderFingerprint::documentedValues_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("documented");
    // Red, green, a gap, the blue, a gap; or the three colors in palette order.
    QTest::newRow("grouped layout") << true << 5 << QStringLiteral("0f354933bb89f4371f7e672c19544b8b");
    QTest::newRow("flat layout") << false << 3 << QStringLiteral("3f71a53db0a55c1fd8a57d90d5db7b45");
}

void TestColorOrderFingerprint::documentedValues()
{
    QFETCH(bool, grouped);
    QFETCH(int, entries);
    QFETCH(QString, documented);
    const Palette palette = heroPalette();
    QCOMPARE(ColorOrderFingerprint::of(palette, grouped), documented);
    // The first pixels of the original palette image, as a reader without Tintwerk works it out.
    const QString file = path(QStringLiteral("hero_palette.png"));
    QVERIFY(palette.SaveToPaletteImage(false, grouped, true, 0, 0)->save(file));
    QCOMPARE(fingerprintOfPixels(readFile(file), entries), documented);

    QFile page(QStringLiteral(TINTWERK_FORMAT_PAGE));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    const QString text = QString::fromUtf8(page.readAll());
    QVERIFY(text.contains(ColorOrderFingerprint::key()));
    QVERIFY2(text.contains(documented), qPrintable(documented));
}

void TestColorOrderFingerprint::tellsOrdersApartThatTheHashDoesNot_data()
{
    QTest::addColumn<std::vector<QRgb>>("first");
    QTest::addColumn<std::vector<QRgb>>("second");
    QTest::addColumn<bool>("sameOrder");
    QTest::newRow("the same colors in the same order") << s1 << s1 << true;
    QTest::newRow("the same colors in another order") << s1 << t << false;
}

void TestColorOrderFingerprint::tellsOrdersApartThatTheHashDoesNot()
{
    QFETCH(std::vector<QRgb>, first);
    QFETCH(std::vector<QRgb>, second);
    QFETCH(bool, sameOrder);
    const Palette a = paletteOf(imageOf(first));
    Palette b = paletteOf(imageOf(second));
    // Recipes are no part of the order.
    PaletteGroupRemapParams recipe;
    recipe.hueShift = 0.25f;
    b.GetPaletteGroup(0)->SetRemapParams(recipe);
    for (const bool grouped : {true, false}) {
        QCOMPARE(a.GetPaletteStructureMD5(grouped), b.GetPaletteStructureMD5(grouped));
        QCOMPARE(ColorOrderFingerprint::of(a, grouped) == ColorOrderFingerprint::of(b, grouped), sameOrder);
    }
    // The gaps make the layouts differ even for one group.
    QVERIFY(ColorOrderFingerprint::of(a, true) != ColorOrderFingerprint::of(a, false));
}

void TestColorOrderFingerprint::writtenFilesCarryIt_data()
{
    QTest::addColumn<bool>("metadata");
    QTest::newRow("with metadata") << true;
    QTest::newRow("without metadata") << false;
}

void TestColorOrderFingerprint::writtenFilesCarryIt()
{
    QFETCH(bool, metadata);
    const Palette palette = heroPalette();
    const QString grouped = ColorOrderFingerprint::of(palette, true);
    const QString own = ColorOrderFingerprint::of(palette, metadata);
    ExportSettings settings;
    settings.includeMetadata = metadata;
    const RecolorSetWriter writer(palette, settings);
    const QString hash = writer.paletteHash();
    const QString folder = QDir(dir.path()).filePath(metadata ? "with" : "without");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    const ImageSet images{
        {path(QStringLiteral("hero.png")), std::make_shared<QImage>(imageOf({red, green, 0u, blue}, 2))}};
    WriteReport report;
    writer.writeRecolorSet(images, folder, report);
    writer.writeIndexImages(images, folder, report);
    QVERIFY2(report.ok(), qPrintable(report.failures().join('\n')));

    const QDir out(folder);
    QCOMPARE(ColorOrderFingerprint::carried(
                 readFile(out.filePath(RecolorSetNames::setIndexImageName("hero", hash)))),
             own);
    QCOMPARE(
        ColorOrderFingerprint::carried(readFile(out.filePath(RecolorSetNames::originalPaletteName(hash)))),
        own);
    // The recolor palette's blue is recolored; it still belongs to the original order.
    const QImage recolor = readFile(out.filePath(RecolorSetNames::recolorPaletteName(hash)));
    QVERIFY(recolor != readFile(out.filePath(RecolorSetNames::originalPaletteName(hash))));
    QCOMPARE(ColorOrderFingerprint::carried(recolor), own);
    // Index images written on their own are always grouped.
    QCOMPARE(
        ColorOrderFingerprint::carried(readFile(out.filePath(RecolorSetNames::indexImageName("hero", hash)))),
        grouped);
    // The same stamp where index images are made one at a time.
    QCOMPARE(ColorOrderFingerprint::carried(*writer.indexImage(*images.begin()->second, metadata)), own);
}

void TestColorOrderFingerprint::indexImageAndPalette_data()
{
    QTest::addColumn<std::vector<QRgb>>("paletteSprite");
    QTest::addColumn<bool>("groupedIndexImage");
    QTest::addColumn<bool>("withChunk");
    QTest::addColumn<std::vector<QRgb>>("decoded"); // empty when refused
    QTest::newRow("its own palette") << s1 << true << true << s1;
    QTest::newRow("palette of the same hash, colors in another order")
        << t << true << true << std::vector<QRgb>();
    QTest::newRow("index image in the flat layout") << s1 << false << true << std::vector<QRgb>();
    // Decoded as it always was: to the other palette's colors.
    QTest::newRow("written before the fingerprint") << t << true << false << t;
}

void TestColorOrderFingerprint::indexImageAndPalette()
{
    QFETCH(std::vector<QRgb>, paletteSprite);
    QFETCH(bool, groupedIndexImage);
    QFETCH(bool, withChunk);
    QFETCH(std::vector<QRgb>, decoded);
    const Palette own = paletteOf(imageOf(s1));
    const Palette palette = paletteOf(imageOf(paletteSprite));
    QCOMPARE(palette.GetPaletteStructureMD5(true), own.GetPaletteStructureMD5(true));

    const auto indexImage =
        RecolorSetWriter(own, ExportSettings()).indexImage(imageOf(s1), groupedIndexImage);
    const QString file = path(QStringLiteral("s1_idx_p%1.png").arg(own.GetPaletteStructureMD5(true)));
    if (withChunk)
        QVERIFY(indexImage->save(file));
    else
        saveWithoutChunk(*indexImage, file);
    try {
        const ImageSet images = IndexImageSet::decode({file}, palette);
        QVERIFY2(!decoded.empty(), "an index image of another palette was decoded");
        QCOMPARE(*images.at(file), imageOf(decoded));
    } catch (const FileError& error) {
        QVERIFY2(decoded.empty(), qPrintable(error.text() + ' ' + error.detail()));
        QCOMPARE(error.fileName(), file);
        QCOMPARE(error.text(),
                 QStringLiteral("%1 does not belong to this palette.").arg(QDir::toNativeSeparators(file)));
        QVERIFY2(error.detail().contains(QStringLiteral("another order")), qPrintable(error.detail()));
        QVERIFY(error.detail().contains(ColorOrderFingerprint::carried(*indexImage)));
        QVERIFY(error.detail().contains(ColorOrderFingerprint::of(palette, true)));
    }
}

void TestColorOrderFingerprint::recolorPaletteAndPalette_data()
{
    QTest::addColumn<std::vector<QRgb>>("recolorSprite");
    QTest::addColumn<std::vector<int>>("recolorGroupSizes"); // the groups of the recolor palette's set
    QTest::addColumn<bool>("withChunk");
    QTest::addColumn<bool>("taken");
    const std::vector<QRgb> rgb = {red, green, blue};
    const std::vector<QRgb> gbr = {green, blue, red};
    // The palette is rgb in groups of two and one.
    QTest::newRow("its own recolor palette") << rgb << std::vector<int>{2, 1} << true << true;
    QTest::newRow("groups as large, colors in another order")
        << gbr << std::vector<int>{2, 1} << true << false;
    QTest::newRow("written before the fingerprint") << gbr << std::vector<int>{2, 1} << false << true;
    // Recipes carried over to another grouping, group by group, as ever.
    QTest::newRow("another grouping") << gbr << std::vector<int>{1, 2} << true << true;
}

void TestColorOrderFingerprint::recolorPaletteAndPalette()
{
    QFETCH(std::vector<QRgb>, recolorSprite);
    QFETCH(std::vector<int>, recolorGroupSizes);
    QFETCH(bool, withChunk);
    QFETCH(bool, taken);
    const auto grouped = [](const std::vector<QRgb>& colors, const std::vector<int>& sizes) {
        Palette palette = paletteOf(imageOf(colors));
        int first = 0;
        for (const int size : sizes) {
            const auto all = palette.GetAllColors();
            palette.CreateGroup({all.begin() + first, all.begin() + first + size});
            first += size;
        }
        return palette;
    };
    Palette source = grouped(recolorSprite, recolorGroupSizes);
    PaletteGroupRemapParams recipe;
    recipe.valueShift = -0.25f;
    source.GetPaletteGroup(1)->SetRemapParams(recipe);
    ExportSettings settings;
    const QString file = path(QStringLiteral("Recolor_p%1.png").arg(source.GetPaletteStructureMD5(true)));
    const auto image = RecolorSetWriter(source, settings).paletteImage(true);
    if (withChunk)
        QVERIFY(image->save(file));
    else
        saveWithoutChunk(*image, file);

    Palette palette = grouped({red, green, blue}, {2, 1});
    try {
        PaletteImageFile::readRecipes(palette, file);
        QVERIFY2(taken, "a recolor palette of another palette was taken");
        QCOMPARE(palette.GetPaletteGroup(1)->GetRemapParams().valueShift, -0.25f);
    } catch (const FileError& error) {
        QVERIFY2(!taken, qPrintable(error.text() + ' ' + error.detail()));
        QCOMPARE(error.text(), QStringLiteral("The recolor palette %1 was written for another palette.")
                                   .arg(QDir::toNativeSeparators(file)));
        QVERIFY2(error.detail().contains(QStringLiteral("another order")), qPrintable(error.detail()));
        QCOMPARE(palette.GetPaletteGroup(1)->GetRemapParams().valueShift, 0.0f);
    }
}

QTEST_GUILESS_MAIN(TestColorOrderFingerprint)

#include "tst_colororderfingerprint.moc"
