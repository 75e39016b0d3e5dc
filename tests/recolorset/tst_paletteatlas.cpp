// The palette atlas: every palette of a set in one image, in a grid no wider than the fit-within
// size, each block the very pixels of the palette file it stands for, and the JSON that says
// where each block lies.

#include "common/HeroExample.h"
#include "common/Recipes.h"
#include "model/Palette.h"
#include "recolorset/PaletteAtlas.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

// A block whose every pixel tells which block and which pixel it is, so that a block copied to
// the wrong place or cut short shows.
QImage numberedBlock(QSize size, int number)
{
    // ARGB32 holds unpremultiplied color, so setPixel keeps red, green and blue exact even where
    // the alpha is as low as 1.
    QImage image(size, QImage::Format_ARGB32);
    // Red tells the block, green and blue the pixel. qRgba masks each channel to eight bits, so
    // block 7 gets 280 - 256 = 24 and block 8 gets 64, still unlike the multiples of 40 below
    // them. Alpha runs from 1 to 255 and is never 0, so no block pixel can be taken for
    // transparent padding. In the block 8192 wide, green repeats after 256 pixels but alpha has
    // then moved on by one.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(number * 40, x % 256, y % 256, 1 + (x + y) % 255));
    return image;
}

// Image i carries number i, so a test can hold block i of an atlas against entry i of this list.
std::vector<QImage> numberedBlocks(QSize size, int count)
{
    std::vector<QImage> blocks;
    for (int i = 0; i < count; ++i)
        blocks.push_back(numberedBlock(size, i));
    return blocks;
}

// Names run parallel to numberedBlocks(). Asking for fewer names than blocks makes the mismatched
// input that the refusal test needs.
QStringList blockNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("block %1").arg(i);
    return names;
}

// QImage::copy keeps the requested size even where the rectangle leaves the image and fills the
// outside with zero pixels. A wrong position therefore shows as differing pixels, not as a smaller
// image.
QImage blockAt(const QImage& atlas, QSize size, int x, int y)
{
    return atlas.copy(x, y, size.width(), size.height());
}

// A palette of four groups of two colors each, recipes reset.
Palette fourGroups()
{
    // Eight distinct colors in an even run: red climbs from 0 to 210 while green falls from 200 to
    // 60. Pixel 3 has alpha 128, so the palette files and the atlas must carry partial alpha too.
    Palette palette;
    QImage sprite(8, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 8; ++x)
        sprite.setPixel(x, 0, qRgba(30 * x, 200 - 20 * x, 90, x == 3 ? 128 : 255));
    palette.AddImageColors(sprite);
    palette.Reset();
    palette.CreateGroupsByClustering(4, ColorClustering::Settings());
    return palette;
}

} // namespace

// Lets a list of images be a column of a test table, which keeps its values as QVariant.
Q_DECLARE_METATYPE(std::vector<QImage>)

class TestPaletteAtlas : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs grid() once for each row here. The expected columns are the whole blocks that
    // fit into fitWithin, but no more than there are blocks and at least one: 40 / 16 gives 2,
    // 4096 / 16 = 256 is cut to the 5 blocks present.
    void grid_data()
    {
        QTest::addColumn<QSize>("blockSize");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("fitWithin");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("exceeds");

        QTest::newRow("one block") << QSize(16, 16) << 1 << 4096 << 1 << false;
        QTest::newRow("a row with room to spare") << QSize(16, 16) << 5 << 4096 << 5 << false;
        QTest::newRow("rows of two") << QSize(16, 4) << 6 << 32 << 2 << false;
        QTest::newRow("rows of two, one left over") << QSize(16, 4) << 7 << 40 << 2 << false;
        // The height of 4096 equals the limit, and that still counts as fitting.
        QTest::newRow("as wide as the limit") << QSize(64, 4096) << 3 << 4096 << 3 << false;
        // Nine blocks in two columns need five rows, 5 x 16 = 80 pixels high against a limit of
        // 32. The width stays within the limit; the height alone sets exceedsFit().
        QTest::newRow("too many rows") << QSize(16, 16) << 9 << 32 << 2 << true;
        // Not even one block fits the width, yet the grid keeps one column and the atlas is still
        // made, marked as exceeding.
        QTest::newRow("a block wider than the limit") << QSize(8192, 2) << 2 << 4096 << 1 << true;
    }

    void grid()
    {
        QFETCH(QSize, blockSize);
        QFETCH(int, count);
        QFETCH(int, fitWithin);
        QFETCH(int, columns);
        QFETCH(bool, exceeds);

        const std::vector<QImage> blocks = numberedBlocks(blockSize, count);
        const PaletteAtlas atlas(blocks, blockNames(count), fitWithin);
        // Division rounded up, so a part-filled last row counts: 7 blocks in 2 columns give (7 +
        // 1) / 2 = 4 rows.
        const int rows = (count + columns - 1) / columns;
        QCOMPARE(atlas.blockSize(), blockSize);
        QCOMPARE(atlas.image().size(), QSize(columns * blockSize.width(), rows * blockSize.height()));
        QCOMPARE(atlas.exceedsFit(), exceeds);
        QCOMPARE(int(atlas.blocks().size()), count);
        for (int i = 0; i < count; ++i) {
            const PaletteAtlas::Block& block = atlas.blocks()[std::size_t(i)];
            QCOMPARE(block.name, blockNames(count)[i]);
            // Blocks fill the grid row by row. With 16 x 4 blocks in two columns, block 5 lies at
            // x = (5 % 2) * 16 = 16 and y = (5 / 2) * 4 = 8.
            QCOMPARE(block.x, (i % columns) * blockSize.width());
            QCOMPARE(block.y, (i / columns) * blockSize.height());
            QCOMPARE(blockAt(atlas.image(), blockSize, block.x, block.y), blocks[std::size_t(i)]);
        }
        // The places no block takes are padding, which no index can name.
        for (int i = count; i < rows * columns; ++i) {
            // With 7 blocks in 2 columns and 4 rows the one free place is number 7, at x = 16, y =
            // 12. When the blocks fill the grid, the loop does not run.
            const QImage free = blockAt(atlas.image(), blockSize, (i % columns) * blockSize.width(),
                                        (i / columns) * blockSize.height());
            // Padding is white with alpha 0, which differs both from every numbered pixel and from
            // the zero that copy() gives outside the image.
            for (int y = 0; y < free.height(); ++y)
                for (int x = 0; x < free.width(); ++x)
                    QCOMPARE(free.pixel(x, y), 0x00FFFFFFu);
        }
    }

    void refusesBlocksThatDoNotFormAnAtlas_data()
    {
        QTest::addColumn<std::vector<QImage>>("blocks");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("no block") << std::vector<QImage>() << QStringList();
        QTest::newRow("a name missing") << numberedBlocks(QSize(16, 16), 2) << blockNames(1);
        // Both blocks are 16 wide and differ in height alone, so comparing widths would not be
        // enough to refuse them.
        QTest::newRow("sizes differ")
            << std::vector<QImage>{numberedBlock(QSize(16, 16), 0), numberedBlock(QSize(16, 32), 1)}
            << blockNames(2);
    }

    void refusesBlocksThatDoNotFormAnAtlas()
    {
        QFETCH(std::vector<QImage>, blocks);
        QFETCH(QStringList, names);
        // Passes when the constructor itself throws std::runtime_error; the bad input must be
        // refused before there is an atlas to use.
        QVERIFY_EXCEPTION_THROWN(PaletteAtlas(blocks, names, 4096), std::runtime_error);
    }

    // The blocks are the set's palette files, pixel for pixel, the original first, and the files
    // written are the atlas and its description.
    void holdsTheSetsPalettesAsWritten()
    {
        const Palette palette = fourGroups();
        ExportSettings settings;
        settings.fitWithin = 32; // two 16-wide blocks to a row
        // Three variants and the original make four blocks, a full grid of two by two. The
        // quotation marks and accents in the second name check that the JSON escapes and encodes
        // names so that they read back unchanged.
        const RecolorSetWriter writer(
            palette, settings,
            {VariantRecipes{QStringLiteral("Day"), turnedRecipes(palette.GetPaletteGroupCount(), 0.1f)},
             VariantRecipes{QStringLiteral("Nacht \"été\""),
                            turnedRecipes(palette.GetPaletteGroupCount(), 0.5f, 2)},
             VariantRecipes{QStringLiteral("Poison"),
                            turnedRecipes(palette.GetPaletteGroupCount(), -0.3f, 0)}});
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        WriteReport report;
        // The set is written first because its palette files are what the atlas is compared with.
        // Both calls add to the same report, so one check covers the failures of either.
        writer.writeRecolorSet({}, folder.path(), report);
        writer.writePaletteAtlas(folder.path(), report);
        QVERIFY2(report.ok(), qPrintable(report.failures().join(QLatin1Char('\n'))));

        const QDir dir(folder.path());
        const QString hash = writer.paletteHash();
        const QImage atlas(dir.filePath(RecolorSetNames::paletteAtlasName(hash)));
        QVERIFY(!atlas.isNull());
        QFile descriptionFile(dir.filePath(RecolorSetNames::paletteAtlasDescriptionName(hash)));
        QVERIFY(descriptionFile.open(QIODevice::ReadOnly));
        const QJsonObject description = QJsonDocument::fromJson(descriptionFile.readAll()).object();
        QCOMPARE(description.value(QStringLiteral("hash")).toString(), hash);

        // This list and the names below it share their order with the blocks: the original, then
        // the variants by index. The loop relies on that to match file, name and position.
        const QStringList files{RecolorSetNames::originalPaletteName(hash), writer.variantPaletteName(0),
                                writer.variantPaletteName(1), writer.variantPaletteName(2)};
        const QStringList names{PaletteAtlas::originalBlockName(), QStringLiteral("Day"),
                                QStringLiteral("Nacht \"été\""), QStringLiteral("Poison")};
        const QImage first(dir.filePath(files[0]));
        // toInt() gives 0 for an absent key, so a description without its block size fails the
        // comparison with the first palette file.
        const QSize blockSize(description.value(QStringLiteral("blockWidth")).toInt(),
                              description.value(QStringLiteral("blockHeight")).toInt());
        QCOMPARE(blockSize, first.size());
        const QJsonArray blocks = description.value(QStringLiteral("blocks")).toArray();
        QCOMPARE(blocks.size(), files.size());
        for (int i = 0; i < files.size(); ++i) {
            const QJsonObject block = blocks[i].toObject();
            QCOMPARE(block.value(QStringLiteral("name")).toString(), names[i]);
            const int x = block.value(QStringLiteral("x")).toInt();
            const int y = block.value(QStringLiteral("y")).toInt();
            // Two blocks to a row: block 3 belongs at x = 16 and one block height down.
            QCOMPARE(QPoint(x, y), QPoint((i % 2) * blockSize.width(), (i / 2) * blockSize.height()));
            // QImage comparison takes the pixel format into account, and a loaded file may come in
            // another format than the atlas. Both sides are brought to ARGB32 so that the pixels
            // decide.
            const QImage file = QImage(dir.filePath(files[i])).convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(blockAt(atlas.convertToFormat(QImage::Format_ARGB32), blockSize, x, y), file);
        }
        // The variants differ, so equal blocks cannot pass for a right atlas by chance.
        QVERIFY(blockAt(atlas, blockSize, 0, blockSize.height()) !=
                blockAt(atlas, blockSize, blockSize.width(), 0));
    }

    // The file formats page shows the description of its worked example as the writer makes it.
    void pageShowsTheExamplesDescription()
    {
        const Palette palette = heroPalette();
        const RecolorSetWriter writer(
            palette, ExportSettings(),
            {VariantRecipes{RecolorSetNames::defaultVariantName(), palette.recipes()},
             VariantRecipes{QStringLiteral("Night"), {recipe(0.0f, 0.5f), recipe(0.25f)}}});
        // This atlas is built in memory, so the test needs no folder to write to.
        const std::shared_ptr<const PaletteAtlas> atlas = writer.paletteAtlas();
        // The original and two variants make three blocks side by side, 3 x 16 = 48 pixels wide
        // and 2 high.
        QCOMPARE(atlas->image().size(), QSize(48, 2));

        // The macro must expand to a string literal holding the page's path, since QStringLiteral
        // takes nothing else.
        QFile page(QStringLiteral(TINTWERK_FORMAT_PAGE));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        const QString text = QString::fromUtf8(page.readAll());
        // The marker comment, the opening fence and its line break must stand in the page exactly
        // like this, or the example is not found.
        const QString start = QStringLiteral("<!-- atlas-example -->\n```json\n");
        const int begin = text.indexOf(start);
        QVERIFY2(begin >= 0, "the page marks the example's description");
        // The search starts behind the opening fence, which would otherwise be found as the
        // closing one.
        const int end = text.indexOf(QStringLiteral("```"), begin + start.size());
        // The text between the fences must match byte for byte after decoding, indentation and
        // last line break included. A change to the description's layout therefore needs the same
        // change in the page.
        QCOMPARE(text.mid(begin + start.size(), end - begin - start.size()),
                 QString::fromUtf8(atlas->description(writer.paletteHash())));
    }
};

// Runs without a GUI application, which QImage does not need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestPaletteAtlas)
#include "tst_paletteatlas.moc"
