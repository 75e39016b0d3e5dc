// The shipped GLSL palette-swap shaders, run on Mesa's software renderer without a display,
// against the model: exported index images drawn with the exported original palette must give
// the sprites back, and drawn with the recolor palette must give exactly what RecolorImage makes.
// The same holds for every block of a palette atlas, each variant drawn with its own recipes.

#include "PaletteSwapRenderer.h"
#include "SurfacelessGl.h"
#include "model/Palette.h"
#include "model/TestImages.h"
#include "recolorset/ExportSettings.h"
#include "recolorset/PaletteAtlas.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/VariantRecipes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>
#include <random>
#include <tuple>

namespace {

using ColorList = std::vector<std::shared_ptr<PaletteColor>>;
using Api = SurfacelessGl::Api;

const QString shaderDir = QStringLiteral(TINTWERK_SHADER_DIR);

// A machine without a GL driver cannot check the shaders, which must not pass for a check.
QString noGlMessage(const QString& reason)
{
    return QStringLiteral("No GL to run the shader on: %1. Install Mesa's EGL and software renderer "
                          "(libegl-mesa0 libgl1-mesa-dri; scripts/deps.sh test installs them)")
        .arg(reason);
}

// Empty when the images agree in size and in every channel of every pixel; else where and how
// they first differ.
QString firstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    const QImage e = expected.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb got = a.pixel(x, y);
            const QRgb want = e.pixel(x, y);
            if (got == want)
                continue;
            if (differing++ == 0)
                first = QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                            .arg(x)
                            .arg(y)
                            .arg(got, 8, 16, QLatin1Char('0'))
                            .arg(want, 8, 16, QLatin1Char('0'));
        }
    return differing ? QStringLiteral("%1 (%2 pixels differ)").arg(first).arg(differing) : QString();
}

// The sprite as the tool decodes it: fully transparent pixels lose their red, green and blue.
QImage withClearedTransparency(const QImage& sprite)
{
    QImage image = sprite.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                image.setPixel(x, y, 0);
    return image;
}

// Each pixel as a factor x factor square.
QImage magnified(const QImage& image, int factor)
{
    QImage result(image.width() * factor, image.height() * factor, QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            result.setPixel(x, y, image.pixel(x / factor, y / factor));
    return result;
}

// Transparent pixels of several colors (transparent white among them, the palette's
// separator), translucent colors from alpha 1 to 254, and opaque ones.
QImage translucentSprite()
{
    const QRgb pixels[] = {
        qRgba(255, 255, 255, 0),  qRgba(200, 30, 30, 255), qRgba(200, 30, 30, 128), qRgba(12, 34, 56, 1),
        qRgba(0, 0, 0, 0),        qRgba(30, 200, 90, 254), qRgba(30, 200, 90, 255), qRgba(255, 0, 255, 0),
        qRgba(250, 250, 250, 77), qRgba(40, 40, 40, 255),  qRgba(200, 30, 30, 128), qRgba(90, 10, 220, 200),
    };
    const int count = int(sizeof pixels / sizeof pixels[0]);
    QImage image(13, 7, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, pixels[(x * 5 + y * 3) % count]);
    return image;
}

// Every color once, in a square, with every seventh pixel transparent.
QImage everyColorSprite(const std::vector<QRgb>& colors, int width)
{
    const int height = (int(colors.size()) * 7 / 6 + width) / width;
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    std::size_t next = 0;
    for (int i = 0; i < width * height && next < colors.size(); ++i)
        if (i % 7 != 6)
            image.setPixel(i % width, i / width, colors[next++]);
    return image;
}

// Deals the colors round-robin into groupCount groups, so that group order differs from palette
// order and a grouped index image is not its flat one, then gives the groups varied recipes.
void groupAndRecolor(Palette& palette, int groupCount)
{
    palette.Reset();
    const ColorList colors = palette.GetAllColors();
    for (int g = 1; g < groupCount; ++g) {
        ColorList members;
        for (std::size_t i = std::size_t(g); i < colors.size(); i += std::size_t(groupCount))
            members.push_back(colors[i]);
        palette.CreateGroup(members);
    }
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const auto group = palette.GetPaletteGroup(g);
        PaletteGroupRemapParams recipe;
        switch (g % 5) {
        case 0:
            recipe.hueShift = 0.3f;
            recipe.saturationScale = 1.5f;
            break;
        case 1:
            recipe.transparent = true;
            break;
        case 2:
            recipe.valueShift = -0.2f;
            recipe.valueScale = 0.5f;
            break;
        case 3:
            break;
        default:
            group->SetRemapParams(QColor(20, 160, 240));
            continue;
        }
        group->SetRemapParams(recipe);
    }
}

// Recipes for the variants of an atlas beside the palette's own (which hold a transparent group):
// every group reset, every group darkened and turned, and every other group transparent, so that
// no two blocks agree and a block read in another's place shows.
std::vector<VariantRecipes> atlasVariants(const Palette& palette)
{
    const std::size_t groups = std::size_t(palette.GetPaletteGroupCount());
    std::vector<VariantRecipes> variants{
        {QStringLiteral("Own"), palette.recipes()},
        {QStringLiteral("Reset"), std::vector<PaletteGroupRemapParams>(groups)},
        {QStringLiteral("Dusk"), {}},
        {QStringLiteral("Ghost"), {}}};
    for (std::size_t g = 0; g < groups; ++g) {
        PaletteGroupRemapParams dusk;
        dusk.hueShift = -0.25f;
        dusk.valueScale = 0.6f;
        variants[2].recipes.push_back(dusk);
        PaletteGroupRemapParams ghost;
        ghost.transparent = g % 2 == 0;
        ghost.saturationShift = 0.3f;
        variants[3].recipes.push_back(ghost);
    }
    return variants;
}

// One drawing to check: the files as exported, and what the model says they show. An atlas case
// also names the block to read; the others leave the block uniforms as a new program has them.
struct Case
{
    QString indexPath;
    QString palettePath;
    QImage expected;
    bool atlas = false;
    QPoint blockOrigin;
    QSize blockSize;
};

Case loneCase(const QString& indexPath, const QString& palettePath, const QImage& expected)
{
    Case c;
    c.indexPath = indexPath;
    c.palettePath = palettePath;
    c.expected = expected;
    return c;
}

struct PaletteSize
{
    QString name;
    int width; // 0: autosize; -1: all in one row
};

} // namespace

class TestPaletteSwapShader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void gles30MatchesModel_data() { addCaseRows(); }
    void gles30MatchesModel() { checkCase(Api::Gles30); }
    void desktopGl33MatchesModel_data() { addCaseRows(); }
    void desktopGl33MatchesModel() { checkCase(Api::DesktopCore33); }

    void indexesNamingNoColorShowBlack_data();
    void indexesNamingNoColorShowBlack();
    void indexesOutsideTheBlockShowBlack_data();
    void indexesOutsideTheBlockShowBlack();
    void wrongDecodeIsCaught_data();
    void wrongDecodeIsCaught();

private:
    void addSpriteSet(const QString& name, const std::vector<QImage>& sprites, int groupCount,
                      const std::vector<PaletteSize>& sizes);
    // The atlas of the sprites' palette and the variants of atlasVariants(), its blocks in a grid
    // of more than one row and column, in both layouts.
    void addAtlasSet(const QString& name, const std::vector<QImage>& sprites, int groupCount, int fitWithin);
    void addCaseRows();
    void checkCase(Api api);
    // The renderer of the shipped shaders for that API and palette row order, built on first use
    // in the current context; null (with the reason in `why`) when they do not build. Atlas
    // drawings get programs of their own, so that the others run with the block never set.
    PaletteSwapRenderer* renderer(Api api, bool paletteRowsBottomUp, bool atlas, QString& why);

    QTemporaryDir folder;
    std::map<QString, Case> cases;
    std::unique_ptr<SurfacelessGl> gl;
    std::map<std::tuple<Api, bool, bool>, std::unique_ptr<PaletteSwapRenderer>> renderers;
    // Kept for the hand-made index images of indexesNamingNoColorShowBlack.
    Palette smallPalette;
    QString smallPalettePath;
    // The grouped atlas of the 700 colors, for the hand-made index images of
    // indexesOutsideTheBlockShowBlack: its first group is longer than two block rows.
    QString edgeAtlasPath;
    QSize edgeBlockSize;
};

void TestPaletteSwapShader::initTestCase()
{
    QVERIFY(folder.isValid());
    QVERIFY2(QFileInfo::exists(shaderDir + QStringLiteral("/palette_swap_330.frag")), qPrintable(shaderDir));

    std::mt19937 rng(20240611);
    const std::vector<QRgb> sheetColors = testimages::distinctColors(40, rng);
    addSpriteSet(
        QStringLiteral("several groups"),
        {translucentSprite(), testimages::spriteSheet(48, 40, sheetColors, rng, 6)}, 5,
        {{QStringLiteral("autosize"), 0}, {QStringLiteral("37 wide"), 37}, {QStringLiteral("one row"), -1}});
    addSpriteSet(
        QStringLiteral("700 colors"), {everyColorSprite(testimages::distinctColors(700, rng), 31)}, 9,
        {{QStringLiteral("autosize"), 0}, {QStringLiteral("37 wide"), 37}, {QStringLiteral("one row"), -1}});
    // Indexes above 65535 use the blue channel too.
    addSpriteSet(QStringLiteral("70000 colors"),
                 {everyColorSprite(testimages::distinctColors(70000, rng), 283)}, 3,
                 {{QStringLiteral("509 wide"), 509}});
    // Blocks of 16 texels fit twice in a row 40 wide: five blocks make three rows of the grid.
    addAtlasSet(QStringLiteral("atlas of several groups"),
                {translucentSprite(), testimages::spriteSheet(48, 40, sheetColors, rng, 6)}, 5, 40);
    // 16 x 64 blocks, four to a row of 64: five blocks make two rows.
    addAtlasSet(QStringLiteral("atlas of 700 colors"),
                {everyColorSprite(testimages::distinctColors(700, rng), 31)}, 9, 64);

    smallPalette.AddImageColors(translucentSprite());
    groupAndRecolor(smallPalette, 3);
    smallPalettePath = folder.filePath(QStringLiteral("small.png"));
    QVERIFY(smallPalette.SaveToPaletteImage(false, true, true, 0, 0)->save(smallPalettePath));

    gl = std::make_unique<SurfacelessGl>();
}

void TestPaletteSwapShader::cleanupTestCase()
{
    // Each program goes with its own context current, before the contexts go.
    for (auto& entry : renderers)
        if (gl->makeCurrent(std::get<0>(entry.first)).isEmpty())
            entry.second.reset();
        else
            entry.second.release();
    renderers.clear();
    gl.reset();
}

void TestPaletteSwapShader::addSpriteSet(const QString& name, const std::vector<QImage>& sprites,
                                         int groupCount, const std::vector<PaletteSize>& sizes)
{
    Palette palette;
    for (const QImage& sprite : sprites)
        palette.AddImageColors(sprite);
    groupAndRecolor(palette, groupCount);

    for (const bool grouped : {true, false}) {
        const QString layout = grouped ? QStringLiteral("grouped") : QStringLiteral("flat");
        const QString hash = palette.GetPaletteStructureMD5(grouped);
        const int entries =
            grouped ? int(palette.getSpacedColorList().size()) + 6 * palette.GetPaletteGroupCount()
                    : palette.GetPaletteColorCount();
        QDir dir(folder.path());
        const QString setFolder = QStringLiteral("%1/%2").arg(name, layout);
        QVERIFY(dir.mkpath(setFolder));
        dir.cd(setFolder);

        std::vector<QString> indexPaths;
        for (std::size_t s = 0; s < sprites.size(); ++s) {
            // The two index image names of the exports: grouped ones and the flat recolor-set ones.
            const QString pattern =
                grouped ? QStringLiteral("%1_idx_p%2.png") : QStringLiteral("%1_indexed_p%2.png");
            indexPaths.push_back(dir.filePath(pattern.arg(QStringLiteral("sprite%1").arg(s), hash)));
            QVERIFY(palette.CreateIndexImage(sprites[s], grouped)->save(indexPaths.back()));
        }
        for (const PaletteSize& size : sizes) {
            QVERIFY(dir.mkpath(size.name));
            const bool autosize = size.width == 0;
            const int width = size.width > 0 ? size.width : entries;
            const int height = size.width > 0 ? (entries + width - 1) / width : 1;
            for (const bool recolor : {false, true}) {
                const QString palettePath = QDir(dir.filePath(size.name))
                                                .filePath((recolor ? QStringLiteral("Recolor_p%1.png")
                                                                   : QStringLiteral("Palette_p%1.png"))
                                                              .arg(hash));
                QVERIFY(
                    palette.SaveToPaletteImage(recolor, grouped, autosize, width, height)->save(palettePath));
                for (std::size_t s = 0; s < sprites.size(); ++s) {
                    const QString key =
                        QStringLiteral("%1, %2 layout, %3, %4 palette, sprite %5")
                            .arg(name, layout, size.name,
                                 recolor ? QStringLiteral("recolor") : QStringLiteral("original"))
                            .arg(s);
                    cases[key] = loneCase(indexPaths[s], palettePath,
                                          recolor ? *palette.RecolorImage(sprites[s])
                                                  : withClearedTransparency(sprites[s]));
                }
            }
        }
    }
}

void TestPaletteSwapShader::addAtlasSet(const QString& name, const std::vector<QImage>& sprites,
                                        int groupCount, int fitWithin)
{
    Palette palette;
    for (const QImage& sprite : sprites)
        palette.AddImageColors(sprite);
    groupAndRecolor(palette, groupCount);
    const std::vector<VariantRecipes> variants = atlasVariants(palette);

    for (const bool grouped : {true, false}) {
        const QString layout = grouped ? QStringLiteral("grouped") : QStringLiteral("flat");
        ExportSettings settings;
        settings.includeMetadata = grouped;
        settings.fitWithin = fitWithin;
        const RecolorSetWriter writer(palette, settings, variants);
        const std::shared_ptr<const PaletteAtlas> atlas = writer.paletteAtlas();
        const QSize block = atlas->blockSize();
        QVERIFY2(atlas->image().width() > block.width() && atlas->image().height() > block.height(),
                 "the blocks must form more than one row and more than one column");
        QCOMPARE(int(atlas->blocks().size()), int(variants.size()) + 1);

        QDir dir(folder.path());
        const QString setFolder = QStringLiteral("%1/%2").arg(name, layout);
        QVERIFY(dir.mkpath(setFolder));
        dir.cd(setFolder);
        const QString atlasPath = dir.filePath(QStringLiteral("Variants_p%1.png").arg(writer.paletteHash()));
        QVERIFY(atlas->image().save(atlasPath));
        if (grouped && name == QLatin1String("atlas of 700 colors")) {
            edgeAtlasPath = atlasPath;
            edgeBlockSize = block;
        }

        for (std::size_t s = 0; s < sprites.size(); ++s) {
            const QString indexPath = dir.filePath(QStringLiteral("sprite%1_indexed.png").arg(s));
            QVERIFY(writer.indexImage(sprites[s], grouped)->save(indexPath));
            for (std::size_t b = 0; b < atlas->blocks().size(); ++b) {
                const PaletteAtlas::Block& place = atlas->blocks()[b];
                Case c;
                c.indexPath = indexPath;
                c.palettePath = atlasPath;
                c.expected = b == 0
                                 ? withClearedTransparency(sprites[s])
                                 : *palette.copyWithRecipes(variants[b - 1].recipes).RecolorImage(sprites[s]);
                c.atlas = true;
                c.blockOrigin = QPoint(place.x, place.y);
                c.blockSize = block;
                cases[QStringLiteral("%1, %2 layout, block %3 (%4) at %5,%6, sprite %7")
                          .arg(name, layout)
                          .arg(b)
                          .arg(place.name)
                          .arg(place.x)
                          .arg(place.y)
                          .arg(s)] = c;
            }
        }
    }
}

void TestPaletteSwapShader::addCaseRows()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("paletteRowsBottomUp");
    QTest::addColumn<int>("magnification");
    for (const auto& entry : cases)
        for (const int magnification : {1, 2})
            for (const bool bottomUp : {false, true})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, drawn %2x%3")
                                   .arg(entry.first)
                                   .arg(magnification)
                                   .arg(bottomUp ? QStringLiteral(", palette rows bottom-up") : QString())))
                    << entry.first << bottomUp << magnification;
}

PaletteSwapRenderer* TestPaletteSwapShader::renderer(Api api, bool paletteRowsBottomUp, bool atlas,
                                                     QString& why)
{
    auto& slot = renderers[std::make_tuple(api, paletteRowsBottomUp, atlas)];
    if (!slot) {
        const QString version = api == Api::Gles30 ? QStringLiteral("300es") : QStringLiteral("330");
        slot = std::make_unique<PaletteSwapRenderer>(
            shaderDir + QStringLiteral("/palette_swap_%1.vert").arg(version),
            shaderDir + QStringLiteral("/palette_swap_%1.frag").arg(version),
            paletteRowsBottomUp ? QByteArray("#define PALETTE_FIRST_ROW_AT_BOTTOM 1\n") : QByteArray());
    }
    why = slot->error();
    return why.isEmpty() ? slot.get() : nullptr;
}

void TestPaletteSwapShader::checkCase(Api api)
{
    QFETCH(QString, key);
    QFETCH(bool, paletteRowsBottomUp);
    QFETCH(int, magnification);
    const QString noContext = gl->makeCurrent(api);
    if (!noContext.isEmpty())
        QFAIL(qPrintable(noGlMessage(noContext)));
    const Case& c = cases.at(key);
    QString why;
    PaletteSwapRenderer* swap = renderer(api, paletteRowsBottomUp, c.atlas, why);
    QVERIFY2(swap, qPrintable(why));

    PaletteSwapRenderer::Upload upload;
    upload.magnification = magnification;
    upload.paletteRowsBottomUp = paletteRowsBottomUp;
    upload.setBlock = c.atlas;
    upload.blockOrigin = c.blockOrigin;
    upload.blockSize = c.blockSize;
    const QImage drawn = swap->render(QImage(c.indexPath), QImage(c.palettePath), upload);
    QVERIFY2(!drawn.isNull(), qPrintable(swap->error()));
    const QString difference = firstDifference(drawn, magnified(c.expected, magnification));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestPaletteSwapShader::indexesNamingNoColorShowBlack_data()
{
    QTest::addColumn<int>("api");
    QTest::newRow("OpenGL ES 3.0") << int(Api::Gles30);
    QTest::newRow("OpenGL 3.3 core") << int(Api::DesktopCore33);
}

// A group gap, the padding and an index past the whole palette image: the shader shows opaque
// black there, as the tool's own decoding of an index image does.
void TestPaletteSwapShader::indexesNamingNoColorShowBlack()
{
    QFETCH(int, api);
    const QString noContext = gl->makeCurrent(Api(api));
    if (!noContext.isEmpty())
        QFAIL(qPrintable(noGlMessage(noContext)));
    QString why;
    PaletteSwapRenderer* swap = renderer(Api(api), false, false, why);
    QVERIFY2(swap, qPrintable(why));

    const int gap = int(smallPalette.GetPaletteGroup(0)->GetColorCount());
    const int padding = int(smallPalette.getSpacedColorList().size());
    QImage indexImage(4, 2, QImage::Format_ARGB32);
    indexImage.fill(Qt::transparent);
    indexImage.setPixel(0, 0, qRgb(0, 0, 0));
    indexImage.setPixel(1, 0, qRgb(gap, 0, 0));
    indexImage.setPixel(2, 0, qRgb(padding, 0, 0));
    indexImage.setPixel(3, 0, qRgb(0, 0, 1));
    indexImage.setPixel(0, 1, qRgb(gap + 1, 0, 0));

    const QImage palette(smallPalettePath);
    QCOMPARE(palette.size(), QSize(16, 2));
    const QImage drawn = swap->render(indexImage, palette);
    QVERIFY2(!drawn.isNull(), qPrintable(swap->error()));
    const QImage expected = *smallPalette.CreateColorImage(indexImage);
    QCOMPARE(expected.pixel(1, 0), qRgb(0, 0, 0));
    const QString difference = firstDifference(drawn, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestPaletteSwapShader::indexesOutsideTheBlockShowBlack_data()
{
    QTest::addColumn<int>("api");
    QTest::addColumn<bool>("paletteRowsBottomUp");
    QTest::addColumn<QPoint>("origin");
    const int atlasWidth = QImage(edgeAtlasPath).width();
    for (const Api api : {Api::Gles30, Api::DesktopCore33})
        for (const bool bottomUp : {false, true}) {
            const QString prefix = SurfacelessGl::name(api) +
                                   (bottomUp ? QStringLiteral(", rows bottom-up, ") : QStringLiteral(", "));
            QTest::newRow(qPrintable(prefix + QStringLiteral("first block")))
                << int(api) << bottomUp << QPoint(0, 0);
            QTest::newRow(qPrintable(prefix + QStringLiteral("block in the second column")))
                << int(api) << bottomUp << QPoint(edgeBlockSize.width(), 0);
            // Half of this block lies past the atlas's right edge, where no texel may be read.
            QTest::newRow(qPrintable(prefix + QStringLiteral("block half outside the texture")))
                << int(api) << bottomUp << QPoint(atlasWidth - edgeBlockSize.width() / 2, 0);
        }
}

// Right below a block of the atlas lies the next block of its column, another variant: an index
// past the block's end must show the missing color, not that block's colors. Entries of a block
// follow the block's width, not the atlas's.
void TestPaletteSwapShader::indexesOutsideTheBlockShowBlack()
{
    QFETCH(int, api);
    QFETCH(bool, paletteRowsBottomUp);
    QFETCH(QPoint, origin);
    const QString noContext = gl->makeCurrent(Api(api));
    if (!noContext.isEmpty())
        QFAIL(qPrintable(noGlMessage(noContext)));
    QString why;
    PaletteSwapRenderer* swap = renderer(Api(api), paletteRowsBottomUp, true, why);
    QVERIFY2(swap, qPrintable(why));

    const QImage atlas(edgeAtlasPath);
    const int width = edgeBlockSize.width();
    const int pastEnd = width * edgeBlockSize.height();
    QVERIFY2(atlas.height() > origin.y() + edgeBlockSize.height(), "a block must lie below the one drawn");
    const QRgb black = qRgb(0, 0, 0);
    // What the entry in column x and row y of the block shows: its texel where that lies within the
    // texture and holds a color (transparent white is padding), else black.
    const auto shown = [&](int x, int y) {
        const QPoint place = origin + QPoint(x, y);
        const QRgb value = atlas.rect().contains(place) ? atlas.pixel(place) : black;
        return value == qRgba(255, 255, 255, 0) ? black : value;
    };
    const std::vector<std::pair<int, QRgb>> entries = {
        {0, shown(0, 0)},
        {width + 1, shown(1, 1)},
        {width / 2 + 1, shown(width / 2 + 1, 0)},
        {pastEnd - 1, shown(width - 1, edgeBlockSize.height() - 1)},
        {pastEnd, black},
        {pastEnd + width + 1, black},
    };
    QImage indexImage(int(entries.size()), 1, QImage::Format_ARGB32);
    QImage expected(indexImage.size(), QImage::Format_ARGB32);
    for (int i = 0; i < int(entries.size()); ++i) {
        const int index = entries[std::size_t(i)].first;
        indexImage.setPixel(i, 0, qRgba(index % 256, index / 256, 0, 255));
        expected.setPixel(i, 0, entries[std::size_t(i)].second);
    }
    // The drawn texels must be colors, or black would show for the wrong reason.
    for (int i = 0; i < 2; ++i)
        QVERIFY(qAlpha(expected.pixel(i, 0)) > 0 && expected.pixel(i, 0) != black);

    PaletteSwapRenderer::Upload upload;
    upload.paletteRowsBottomUp = paletteRowsBottomUp;
    upload.setBlock = true;
    upload.blockOrigin = origin;
    upload.blockSize = edgeBlockSize;
    const QImage drawn = swap->render(indexImage, atlas, upload);
    QVERIFY2(!drawn.isNull(), qPrintable(swap->error()));
    const QString difference = firstDifference(drawn, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestPaletteSwapShader::wrongDecodeIsCaught_data()
{
    QTest::addColumn<bool>("indexAsSrgb");
    QTest::addColumn<bool>("paletteAsSrgb");
    QTest::newRow("index image decoded as sRGB") << true << false;
    QTest::newRow("palette image decoded as sRGB") << false << true;
}

// The comparison above must be able to fail: textures that reach the shader altered give a
// different picture.
void TestPaletteSwapShader::wrongDecodeIsCaught()
{
    QFETCH(bool, indexAsSrgb);
    QFETCH(bool, paletteAsSrgb);
    const QString noContext = gl->makeCurrent(Api::Gles30);
    if (!noContext.isEmpty())
        QFAIL(qPrintable(noGlMessage(noContext)));
    QString why;
    PaletteSwapRenderer* swap = renderer(Api::Gles30, false, false, why);
    QVERIFY2(swap, qPrintable(why));

    const Case& c =
        cases.at(QStringLiteral("several groups, grouped layout, autosize, recolor palette, sprite 1"));
    const QImage indexImage(c.indexPath);
    const QImage palette(c.palettePath);
    const QImage right = swap->render(indexImage, palette);
    QVERIFY2(firstDifference(right, c.expected).isEmpty(), "the correct decode must match");
    PaletteSwapRenderer::Upload upload;
    upload.indexAsSrgb = indexAsSrgb;
    upload.paletteAsSrgb = paletteAsSrgb;
    const QImage wrong = swap->render(indexImage, palette, upload);
    QVERIFY2(!wrong.isNull(), qPrintable(swap->error()));
    QVERIFY(!firstDifference(wrong, c.expected).isEmpty());
}

QTEST_GUILESS_MAIN(TestPaletteSwapShader)

#include "tst_paletteswapshader.moc"
