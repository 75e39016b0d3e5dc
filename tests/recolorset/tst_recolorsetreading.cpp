/*
 * Checks what is read from palette images and index images, and that unfit input is refused with
 * an error naming the file. Most tests start from twoGroups(), a palette of three and two colors,
 * and from indexImageOf(), which packs chosen indexes into pixels. Files go through a
 * QTemporaryDir, so what is read back has passed through real PNG files. Failures are checked for
 * their side effects too: a target palette keeps its structure, a set fails as a whole, and an
 * export of nothing leaves no file.
 */
#include "model/Palette.h"
#include "recolorset/FileError.h"
#include "recolorset/IndexImageSet.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/PaletteOfColors.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A palette of two groups: three colors, then two.
Palette twoGroups()
{
    // One pixel per color, so the palette gets exactly five colors, none of them twice.
    QImage image(5, 1, QImage::Format_ARGB32);
    const QRgb colors[] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(9, 9, 9),
                           qRgb(99, 99, 99)};
    for (int x = 0; x < 5; ++x)
        image.setPixel(x, 0, colors[x]);
    Palette palette;
    palette.AddImageColors(image);
    palette.Reset();
    // Moving the last two of the five colors out leaves three in group 0 and makes group 1. The
    // tests below rely on these sizes to tell the groups apart.
    palette.CreateGroup({palette.GetAllColors()[3], palette.GetAllColors()[4]});
    return palette;
}

// Makes a one-row image with one opaque pixel per index: the low byte in red, the next in green,
// the high one in blue. Index 300 is 1 * 256 + 44, so red 44 and green 1. Indexes must stay below
// 2^24 to fit.
QImage indexImageOf(std::initializer_list<quint32> indexes)
{
    QImage image(int(indexes.size()), 1, QImage::Format_ARGB32);
    int x = 0;
    for (const quint32 i : indexes)
        image.setPixel(x++, 0, qRgba(int(i & 0xff), int((i >> 8) & 0xff), int(i >> 16), 255));
    return image;
}

} // namespace

// One of PaletteImageFile's named reads.
using PaletteRead = void (*)(Palette&, const QString&);
// QTest keeps column values in a QVariant, so the function pointer type has to be known as a
// metatype before it can be a column.
Q_DECLARE_METATYPE(PaletteRead)

class TestRecolorSetReading : public QObject
{
    Q_OBJECT

private slots:
    void colorCountBoundsThePalette_data();
    void colorCountBoundsThePalette();
    void foreignIndex_data();
    void foreignIndex();
    void namedReadsTakeTheirParts_data();
    void namedReadsTakeTheirParts();
    void loadErrorsNameTheFile();
    void emptySetIsNotExported();
};

void TestRecolorSetReading::colorCountBoundsThePalette_data()
{
    QTest::addColumn<int>("colors");
    QTest::addColumn<bool>("metadata");
    QTest::newRow("5 colors with metadata") << 5 << true;
    QTest::newRow("300 colors with metadata") << 300 << true;
    QTest::newRow("300 colors, no metadata") << 300 << false;
}

void TestRecolorSetReading::colorCountBoundsThePalette()
{
    QFETCH(int, colors);
    QFETCH(bool, metadata);
    const auto paletteImage = paletteImageOfColors(colors, metadata);
    // Without metadata there is a single run, which is no palette at all.
    QCOMPARE(PaletteImageFile::colorCount(*paletteImage), metadata ? qint64(colors) : qint64(0));
    if (metadata) {
        Palette read;
        read.LoadFromPaletteImage(*paletteImage, true, true, false);
        // The count taken from the image alone has to agree with the palette really loaded from
        // it.
        QCOMPARE(qint64(read.GetPaletteColorCount()), PaletteImageFile::colorCount(*paletteImage));
    }
}

void TestRecolorSetReading::foreignIndex_data()
{
    // Spaced list of twoGroups(): 0 to 2, separator 3, 4 and 5, separator 6.
    QTest::addColumn<QImage>("indexImage");
    // The x of the first foreign pixel, or -1 where none is expected; the index column then goes
    // unused.
    QTest::addColumn<int>("foreignAt");
    QTest::addColumn<quint32>("index");
    QTest::newRow("every index names a color") << indexImageOf({0, 2, 4, 5}) << -1 << 0u;
    QTest::newRow("separator") << indexImageOf({0, 3}) << 1 << 3u;
    QTest::newRow("end of the list") << indexImageOf({5, 6}) << 1 << 6u;
    // 70000 is 1 * 65536 + 17 * 256 + 112, so this row needs the blue byte as well.
    QTest::newRow("far past the end") << indexImageOf({70000}) << 0 << 70000u;
    QImage hidden = indexImageOf({0, 300});
    // Red 44 and green 1 still spell index 300, which is past the end, but alpha 0 takes the pixel
    // out of the search.
    hidden.setPixel(1, 0, qRgba(44, 1, 0, 0));
    QTest::newRow("invisible pixels do not count") << hidden << -1 << 0u;
}

void TestRecolorSetReading::foreignIndex()
{
    QFETCH(QImage, indexImage);
    QFETCH(int, foreignAt);
    QFETCH(quint32, index);
    IndexImageSet::ForeignIndex found;
    QCOMPARE(IndexImageSet::findForeignIndex(indexImage, twoGroups(), &found), foreignAt >= 0);
    // Without a foreign index the result is false, and nothing is asked of found.
    if (foreignAt >= 0) {
        QCOMPARE(found.pixel, QPoint(foreignAt, 0));
        QCOMPARE(found.index, index);
    }
}

void TestRecolorSetReading::namedReadsTakeTheirParts_data()
{
    // The palette read into: 0 one color of its own, 1 the file's five colors and a sixth in one
    // group, 2 the file's colors in its groups.
    using Read = PaletteRead;
    QTest::addColumn<Read>("read");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("colors");
    QTest::addColumn<int>("groups");
    QTest::addColumn<float>("hueShift"); // of the group of two colors
    QTest::newRow("original palette") << Read(PaletteImageFile::readOriginalPalette) << 0 << 5 << 2 << 0.0f;
    // The color the file lacks is left to a group of its own.
    QTest::newRow("groups onto its own colors") << Read(PaletteImageFile::readGroups) << 1 << 6 << 3 << 0.0f;
    // The target starts with the same two groups because recipes are given to groups that exist;
    // colors and groups stay as they were.
    QTest::newRow("recipes") << Read(PaletteImageFile::readRecipes) << 2 << 5 << 2 << 0.25f;
    QTest::newRow("palette and recipes")
        << Read(PaletteImageFile::readPaletteAndRecipes) << 0 << 5 << 2 << 0.25f;
}

void TestRecolorSetReading::namedReadsTakeTheirParts()
{
    QFETCH(PaletteRead, read);
    QFETCH(int, start);
    QFETCH(int, colors);
    QFETCH(int, groups);
    QFETCH(float, hueShift);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Palette source = twoGroups();
    // Only the group of two colors gets a hue shift, so a read that takes recipes shows 0.25 there
    // and one that leaves them shows 0.
    PaletteGroupRemapParams recipe = source.GetPaletteGroup(1)->GetRemapParams();
    recipe.hueShift = 0.25f;
    source.GetPaletteGroup(1)->SetRemapParams(recipe);
    const QString file = dir.filePath(QStringLiteral("Palette_p1.png"));
    QVERIFY(source.SaveToPaletteImage(false, true, true, 0, 0)->save(file));

    Palette target = twoGroups();
    // Start 2 keeps twoGroups() as it is. Start 0 drops it for an empty palette, and start 1 keeps
    // its five colors; both then gain the color (1, 2, 3), which the file lacks.
    if (start < 2) {
        QImage own(1, 1, QImage::Format_ARGB32);
        own.fill(qRgb(1, 2, 3));
        if (start == 0)
            target = Palette();
        target.AddImageColors(own);
        // Reset puts the colors back into one group, so with start 1 the groups found afterwards,
        // of 3, 2 and 1 colors, must come from the file.
        target.Reset();
    }
    read(target, file);
    QCOMPARE(target.GetPaletteColorCount(), colors);
    QCOMPARE(target.GetPaletteGroupCount(), groups);
    int groupsOfTwo = 0;
    for (int g = 0; g < groups; ++g) {
        const auto group = target.GetPaletteGroup(g);
        groupsOfTwo += group->GetColorCount() == 2 ? 1 : 0;
        QCOMPARE(group->GetRemapParams().hueShift, group->GetColorCount() == 2 ? hueShift : 0.0f);
    }
    // Makes sure the group of two was really met; otherwise the hue check above could pass without
    // ever comparing the shifted value.
    QCOMPARE(groupsOfTwo, 1);
}

void TestRecolorSetReading::loadErrorsNameTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Palette source = twoGroups();
    const QString sprite = dir.filePath(QStringLiteral("sprite.png"));
    QVERIFY(QImage(4, 4, QImage::Format_ARGB32).save(sprite));
    const QString original = dir.filePath(QStringLiteral("Palette_p1.png"));
    QVERIFY(source.SaveToPaletteImage(false, true, true, 0, 0)->save(original));

    Palette target = twoGroups();
    // Taken before the failing read and compared after it, to show that a refused file leaves the
    // groups of the target alone.
    const QString before = target.GetPaletteStructureMD5(true);
    try {
        PaletteImageFile::readGroups(target, sprite);
        QFAIL("a sprite was taken for a palette");
    } catch (const FileError& error) {
        QCOMPARE(error.text(),
                 QStringLiteral("%1 is not a palette image.").arg(QDir::toNativeSeparators(sprite)));
        QCOMPARE(error.detail(), QStringLiteral("Palette contained no groups!"));
    }
    try {
        // A palette of one color has one group, while the file holds recipes for two.
        Palette single;
        QImage red(1, 1, QImage::Format_ARGB32);
        red.fill(qRgb(255, 0, 0));
        single.AddImageColors(red);
        single.Reset();
        PaletteImageFile::readRecipes(single, original);
        QFAIL("a palette of two groups was applied to one of one group");
    } catch (const FileError& error) {
        QVERIFY(error.text().contains(QDir::toNativeSeparators(original)));
        QCOMPARE(error.detail(), QStringLiteral("Metadata not present for every palette!"));
    }
    QCOMPARE(target.GetPaletteStructureMD5(true), before);

    // All or nothing: a foreign second image fails the whole set, naming that file.
    const QString good = dir.filePath(QStringLiteral("good_idx_p1.png"));
    // Index 4 is the first color of the second group, but 6 is the separator that ends the list,
    // so this image cannot belong to the palette.
    const QString foreign = dir.filePath(QStringLiteral("foreign_idx_p1.png"));
    QVERIFY(indexImageOf({0, 4}).save(good));
    QVERIFY(indexImageOf({0, 6}).save(foreign));
    // Decoding the good image alone first shows that the failure below comes from the second one.
    QCOMPARE(IndexImageSet::decode({good}, source).size(), size_t(1));
    try {
        IndexImageSet::decode({good, foreign}, source);
        QFAIL("an index image of another palette was decoded");
    } catch (const FileError& error) {
        QCOMPARE(error.fileName(), foreign);
        QVERIFY(error.detail().contains(QStringLiteral("index 6")));
    }
}

void TestRecolorSetReading::emptySetIsNotExported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Palette empty;
    // A default QImage is null, as an image that could not be read would be.
    const ImageSet images{{dir.filePath(QStringLiteral("broken.png")), std::make_shared<QImage>()}};
    const RecolorSetWriter writer(empty, ExportSettings());
    WriteReport report;
    QVERIFY_EXCEPTION_THROWN(writer.writeRecolorSet(images, dir.path(), report), std::runtime_error);
    QVERIFY_EXCEPTION_THROWN(writer.writePalette(true, dir.filePath(QStringLiteral("p.png")), report),
                             std::runtime_error);
    // The refusal has to come before anything is written: not even a palette file may be left
    // behind.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // In a set that is not empty, an unreadable image is reported and the others written.
    const Palette palette = twoGroups();
    ImageSet mixed = images;
    auto sprite = std::make_shared<QImage>(2, 1, QImage::Format_ARGB32);
    // This is one of the colors of twoGroups(), so the sprite fits the palette.
    sprite->fill(qRgb(200, 0, 0));
    mixed[dir.filePath(QStringLiteral("hero.png"))] = sprite;
    RecolorSetWriter(palette, ExportSettings()).writeRecoloredImages(mixed, dir.path(), report);
    // The same report went through the two refused exports above, so a count of one also shows
    // that they added no failure.
    QCOMPARE(report.failures().size(), 1);
    QVERIFY(report.failures()[0].contains(QStringLiteral("broken_Recolored.png")));
    QCOMPARE(report.written(), QStringList{dir.filePath(QStringLiteral("hero_Recolored.png"))});
}

QTEST_GUILESS_MAIN(TestRecolorSetReading)
#include "tst_recolorsetreading.moc"
