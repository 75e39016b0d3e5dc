// The shipped GLSL palette-swap shaders, run on Mesa's software renderer without a display,
// against the model: exported index images drawn with the exported original palette must give
// the sprites back, and drawn with the recolor palette must give exactly what RecolorImage makes.

#include "PaletteSwapRenderer.h"
#include "SurfacelessGl.h"
#include "model/Palette.h"
#include "model/TestImages.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>
#include <random>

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

// One drawing to check: the files as exported, and what the model says they show.
struct Case
{
    QString indexPath;
    QString palettePath;
    QImage expected;
};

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
    void wrongDecodeIsCaught_data();
    void wrongDecodeIsCaught();

private:
    void addSpriteSet(const QString& name, const std::vector<QImage>& sprites, int groupCount,
                      const std::vector<PaletteSize>& sizes);
    void addCaseRows();
    void checkCase(Api api);
    // The renderer of the shipped shaders for that API and palette row order, built on first use
    // in the current context; null (with the reason in `why`) when they do not build.
    PaletteSwapRenderer* renderer(Api api, bool paletteRowsBottomUp, QString& why);

    QTemporaryDir folder;
    std::map<QString, Case> cases;
    std::unique_ptr<SurfacelessGl> gl;
    std::map<std::pair<Api, bool>, std::unique_ptr<PaletteSwapRenderer>> renderers;
    // Kept for the hand-made index images of indexesNamingNoColorShowBlack.
    Palette smallPalette;
    QString smallPalettePath;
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
        if (gl->makeCurrent(entry.first.first).isEmpty())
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
                    cases[key] = {indexPaths[s], palettePath,
                                  recolor ? *palette.RecolorImage(sprites[s])
                                          : withClearedTransparency(sprites[s])};
                }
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

PaletteSwapRenderer* TestPaletteSwapShader::renderer(Api api, bool paletteRowsBottomUp, QString& why)
{
    auto& slot = renderers[{api, paletteRowsBottomUp}];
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
    QString why;
    PaletteSwapRenderer* swap = renderer(api, paletteRowsBottomUp, why);
    QVERIFY2(swap, qPrintable(why));

    const Case& c = cases.at(key);
    const QImage drawn = swap->render(QImage(c.indexPath), QImage(c.palettePath),
                                      {magnification, paletteRowsBottomUp, false, false});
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
    PaletteSwapRenderer* swap = renderer(Api(api), false, why);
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
    PaletteSwapRenderer* swap = renderer(Api::Gles30, false, why);
    QVERIFY2(swap, qPrintable(why));

    const Case& c =
        cases.at(QStringLiteral("several groups, grouped layout, autosize, recolor palette, sprite 1"));
    const QImage indexImage(c.indexPath);
    const QImage palette(c.palettePath);
    const QImage right = swap->render(indexImage, palette);
    QVERIFY2(firstDifference(right, c.expected).isEmpty(), "the correct decode must match");
    const QImage wrong = swap->render(indexImage, palette, {1, false, indexAsSrgb, paletteAsSrgb});
    QVERIFY2(!wrong.isNull(), qPrintable(swap->error()));
    QVERIFY(!firstDifference(wrong, c.expected).isEmpty());
}

QTEST_GUILESS_MAIN(TestPaletteSwapShader)

#include "tst_paletteswapshader.moc"
