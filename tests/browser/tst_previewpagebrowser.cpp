// The preview page in a real browser: headless Chromium draws each sprite in each block of the
// atlas through WebGL 2 and the shipped shaders, and the screenshot of the bare view must show
// what the recolored image (or the sprite, for the original) looks like on a white page.

#include "common/Recipes.h"
#include "model/Palette.h"
#include "recolorset/PaletteAtlas.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {

const QString chromium = QStringLiteral(TINTWERK_CHROMIUM);
// Chromium spends most of a run waiting, so a few at once keep the suite short. Now and then a
// run stalls for no reason of the page's; it is given one more try.
constexpr int parallelRuns = 3;
constexpr int runTimeoutMs = 45000;

// One screenshot to take: the bare view of a sprite in a block at a zoom, and what it must show.
struct Shot
{
    QString sprite;
    QString block;
    int zoom = 1;
    QImage expected; // straight ARGB, the sprite's own size
    QString page;
    QString file;
};

// What a straight ARGB pixel looks like composed over white, each channel exactly.
double overWhite(int channel, int alpha)
{
    return channel * alpha / 255.0 + 255.0 * (255 - alpha) / 255.0;
}

// Empty when the top-left part of the screenshot shows `expected` at `zoom` on white, and white
// to the right of and below it; else what differs.
QString difference(const QImage& shot, const QImage& expected, int zoom)
{
    const int width = expected.width() * zoom;
    const int height = expected.height() * zoom;
    if (shot.width() < width + 1 || shot.height() < height + 1)
        return QStringLiteral("the screenshot is %1 x %2, too small for the sprite")
            .arg(shot.width())
            .arg(shot.height());
    int wrong = 0;
    QString first;
    for (int y = 0; y <= height; ++y) {
        for (int x = 0; x <= width; ++x) {
            const bool inside = x < width && y < height;
            const QRgb want = inside ? expected.pixel(x / zoom, y / zoom) : qRgba(255, 255, 255, 255);
            const QRgb got = shot.pixel(x, y);
            const int alpha = qAlpha(want);
            // Opaque colors and the white page are exact; a translucent color is composed by the
            // browser in 8 bits, which may round either way.
            const double tolerance = (alpha == 255 || alpha == 0) ? 0.0 : 1.0;
            bool same = true;
            const int wantChannels[3] = {qRed(want), qGreen(want), qBlue(want)};
            const int gotChannels[3] = {qRed(got), qGreen(got), qBlue(got)};
            for (int c = 0; c < 3; ++c)
                if (qAbs(gotChannels[c] - overWhite(wantChannels[c], alpha)) > tolerance + 0.5)
                    same = false;
            if (!same && wrong++ == 0)
                first = QStringLiteral("at (%1, %2) #%3 over white is wanted, #%4 is shown")
                            .arg(x)
                            .arg(y)
                            .arg(want, 8, 16, QLatin1Char('0'))
                            .arg(got & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
        }
    }
    return wrong ? QStringLiteral("%1 pixels differ, first %2").arg(wrong).arg(first) : QString();
}

QString fragmentValue(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QImage readImage(const QString& fileName)
{
    return QImage(fileName).convertToFormat(QImage::Format_ARGB32);
}

// A set written as the program writes it: the preview page and, for reference, every variant's
// recolored images.
struct WrittenSet
{
    QString page;
    QStringList blockNames;
    // The expected picture of each sprite (by base name) in each block, in block order.
    std::map<QString, std::vector<QImage>> pictures;
};

WrittenSet writeSet(const ImageSet& images, const Palette& palette, const ExportSettings& settings,
                    const std::vector<VariantRecipes>& variants, const QString& folder)
{
    QDir().mkpath(folder);
    const RecolorSetWriter writer(palette, settings, variants);
    WriteReport report;
    writer.writePreviewPage(images, folder, report);
    writer.writeVariantRecoloredImages(images, folder, report);
    if (!report.ok())
        throw std::runtime_error(report.failures().join(QLatin1Char('\n')).toStdString());

    WrittenSet set;
    set.page = QDir(folder).filePath(RecolorSetNames::previewPageName(writer.paletteHash()));
    const std::shared_ptr<const PaletteAtlas> atlas = writer.paletteAtlas();
    for (const PaletteAtlas::Block& block : atlas->blocks())
        set.blockNames << block.name;
    QStringList fileNames;
    for (const auto& entry : images)
        fileNames << entry.first;
    const QStringList baseNames = RecolorSetNames::distinctBaseNames(fileNames);
    int i = 0;
    for (const auto& entry : images) {
        const QString& base = baseNames[i++];
        std::vector<QImage>& pictures = set.pictures[base];
        pictures.push_back(entry.second->convertToFormat(QImage::Format_ARGB32));
        for (int v = 0; v < writer.variantCount(); ++v)
            pictures.push_back(readImage(
                QDir(writer.variantFolder(folder, v)).filePath(RecolorSetNames::recoloredImageName(base))));
    }
    return set;
}

// Sprites with opaque, translucent and fully transparent pixels.
QImage knight()
{
    QImage image(6, 5, QImage::Format_ARGB32);
    const QRgb colors[] = {qRgba(200, 40, 40, 255), qRgba(40, 160, 60, 255), qRgba(30, 60, 200, 128),
                           qRgba(250, 220, 20, 77), qRgba(90, 90, 90, 255),  0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colors[(x + 2 * y) % 6]);
    return image;
}

QImage slime()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(0);
    image.setPixel(1, 0, qRgba(40, 160, 60, 255));
    image.setPixel(2, 0, qRgba(40, 160, 60, 255));
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 1, qRgba(120, 230, 110, 200));
    image.setPixel(0, 2, qRgba(10, 90, 20, 255));
    image.setPixel(3, 2, qRgba(250, 220, 20, 77));
    return image;
}

// Every pixel a color of its own, more than 16 bits can number, some of them translucent.
QImage manyColors()
{
    QImage image(300, 250, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const quint32 n = quint32(y * image.width() + x + 1);
            const quint32 alpha = (x % 7 == 3) ? 150u : 255u;
            image.setPixel(x, y, (alpha << 24) | (n * 2654435761u >> 8 & 0xFFFFFFu));
        }
    image.setPixel(4, 4, 0);
    return image;
}

std::vector<PaletteGroupRemapParams> recipes(const Palette& palette, float hueShift, float valueScale,
                                             int transparentGroup)
{
    std::vector<PaletteGroupRemapParams> list;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
        list.push_back(recipe(hueShift * float(g + 1), valueScale, g == transparentGroup));
    return list;
}

} // namespace

class TestPreviewPageBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bareViewShowsTheRecoloredSprite_data();
    void bareViewShowsTheRecoloredSprite();

private:
    void takeScreenshots();

    QTemporaryDir folder;
    std::vector<Shot> shots;
};

void TestPreviewPageBrowser::initTestCase()
{
    if (chromium.isEmpty() || !QFileInfo(chromium).isExecutable())
        QFAIL("Chromium is missing: install chromium (scripts/deps.sh test installs it)");
    QVERIFY(folder.isValid());

    // Two sprites in three groups, three variants with different recipes, one of them making a
    // group transparent; the atlas is two blocks wide, so that blocks lie right of and below
    // the original.
    ImageSet small;
    small[QStringLiteral("/art/knight.png")] = std::make_shared<QImage>(knight());
    small[QStringLiteral("/art/slime & co.png")] = std::make_shared<QImage>(slime());
    Palette palette;
    for (const auto& entry : small)
        palette.AddImageColors(*entry.second);
    palette.Reset();
    const auto all = palette.GetAllColors();
    palette.CreateGroup({all.begin(), all.begin() + 3});
    palette.CreateGroup({all.begin() + 3, all.begin() + 6});
    QCOMPARE(palette.GetPaletteGroupCount(), 3);
    ExportSettings smallSettings;
    smallSettings.fitWithin = 32;
    const WrittenSet smallSet =
        writeSet(small, palette, smallSettings,
                 {{QStringLiteral("Night"), recipes(palette, 0.1f, 0.6f, -1)},
                  {QStringLiteral("Ice <b> & \"co\""), recipes(palette, 0.45f, 1.1f, -1)},
                  {QStringLiteral("Ghost"), recipes(palette, -0.2f, 0.9f, 1)}},
                 folder.filePath(QStringLiteral("small")));
    QCOMPARE(smallSet.blockNames.size(), 4);
    for (const auto& [sprite, pictures] : smallSet.pictures)
        for (int b = 0; b < smallSet.blockNames.size(); ++b)
            shots.push_back(
                {sprite, smallSet.blockNames[b], 1, pictures[std::size_t(b)], smallSet.page, QString()});
    shots.push_back({QStringLiteral("knight"), smallSet.blockNames[1], 3,
                     smallSet.pictures.at(QStringLiteral("knight"))[1], smallSet.page, QString()});

    // More than 65,536 colors in palettes 128 wide, four blocks in two rows of the atlas.
    ImageSet large;
    large[QStringLiteral("/art/many.png")] = std::make_shared<QImage>(manyColors());
    Palette many;
    many.AddImageColors(*large.begin()->second);
    many.Reset();
    QVERIFY(many.GetPaletteColorCount() > 65536);
    const auto manyColorList = many.GetAllColors();
    many.CreateGroup({manyColorList.begin() + 40000, manyColorList.end()});
    ExportSettings largeSettings;
    largeSettings.autosize = false;
    largeSettings.width = 128;
    largeSettings.height = 1024;
    largeSettings.fitWithin = 256;
    const WrittenSet largeSet = writeSet(large, many, largeSettings,
                                         {{QStringLiteral("Warm"), recipes(many, 0.05f, 1.0f, -1)},
                                          {QStringLiteral("Cold"), recipes(many, 0.5f, 0.8f, -1)},
                                          {QStringLiteral("Half gone"), recipes(many, 0.3f, 1.0f, 1)}},
                                         folder.filePath(QStringLiteral("large")));
    const std::vector<QImage>& manyPictures = largeSet.pictures.at(QStringLiteral("many"));
    for (int b : {0, 3})
        shots.push_back({QStringLiteral("many"), largeSet.blockNames[b], 1, manyPictures[std::size_t(b)],
                         largeSet.page, QString()});

    takeScreenshots();
}

void TestPreviewPageBrowser::takeScreenshots()
{
    QStringList common{QStringLiteral("--headless=new"),
                       QStringLiteral("--use-angle=swiftshader"),
                       QStringLiteral("--enable-unsafe-swiftshader"),
                       QStringLiteral("--force-device-scale-factor=1"),
                       QStringLiteral("--hide-scrollbars"),
                       QStringLiteral("--no-first-run"),
                       QStringLiteral("--no-default-browser-check"),
                       QStringLiteral("--disable-extensions"),
                       QStringLiteral("--disable-background-networking"),
                       QStringLiteral("--disable-component-update"),
                       QStringLiteral("--disable-sync")};
    if (geteuid() == 0)
        common << QStringLiteral("--no-sandbox");

    // The page holds its load event until the sprite is drawn, and Chromium takes the screenshot
    // once the page is loaded: no guessed delay.
    std::vector<std::unique_ptr<QProcess>> running(shots.size());
    auto start = [&](std::size_t i) {
        Shot& shot = shots[i];
        shot.file = folder.filePath(QStringLiteral("shot-%1.png").arg(i));
        QFile::remove(shot.file);
        const QString url = QUrl::fromLocalFile(shot.page).toString(QUrl::FullyEncoded) +
                            QStringLiteral("#sprite=") + fragmentValue(shot.sprite) +
                            QStringLiteral("&variant=") + fragmentValue(shot.block) +
                            QStringLiteral("&zoom=%1&bare").arg(shot.zoom);
        const int width = shot.expected.width() * shot.zoom + 16;
        const int height = shot.expected.height() * shot.zoom + 16;
        QStringList arguments = common;
        arguments
            << QStringLiteral("--user-data-dir=%1").arg(folder.filePath(QStringLiteral("profile-%1").arg(i)))
            << QStringLiteral("--window-size=%1,%2").arg(width).arg(height)
            << QStringLiteral("--screenshot=%1").arg(shot.file) << url;
        running[i] = std::make_unique<QProcess>();
        // Chromium's messages go to a file: a pipe nobody reads could fill up and stall it.
        running[i]->setStandardInputFile(QProcess::nullDevice());
        running[i]->setStandardOutputFile(shot.file + QStringLiteral(".log"));
        running[i]->setStandardErrorFile(shot.file + QStringLiteral(".log"), QIODevice::Append);
        running[i]->start(chromium, arguments);
    };
    auto log = [&](std::size_t i) {
        QFile file(shots[i].file + QStringLiteral(".log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().right(2000))
                                              : QString();
    };
    std::size_t next = 0;
    for (std::size_t done = 0; done < shots.size(); ++done) {
        while (next < shots.size() && next - done < std::size_t(parallelRuns))
            start(next++);
        for (int attempt = 1; !running[done]->waitForFinished(runTimeoutMs); ++attempt) {
            running[done]->kill();
            running[done]->waitForFinished();
            if (attempt == 2)
                QFAIL(qPrintable(QStringLiteral("Chromium took longer than %1 s twice for %2:\n%3")
                                     .arg(runTimeoutMs / 1000)
                                     .arg(shots[done].file, log(done))));
            start(done);
        }
        if (!QFileInfo::exists(shots[done].file))
            QFAIL(qPrintable(QStringLiteral("Chromium wrote no screenshot (exit code %1):\n%2")
                                 .arg(running[done]->exitCode())
                                 .arg(log(done))));
        running[done].reset();
    }
}

void TestPreviewPageBrowser::bareViewShowsTheRecoloredSprite_data()
{
    QTest::addColumn<int>("shot");
    for (std::size_t i = 0; i < shots.size(); ++i)
        QTest::newRow(qPrintable(
            QStringLiteral("%1 in %2 at %3x").arg(shots[i].sprite, shots[i].block).arg(shots[i].zoom)))
            << int(i);
}

void TestPreviewPageBrowser::bareViewShowsTheRecoloredSprite()
{
    QFETCH(int, shot);
    const Shot& taken = shots[std::size_t(shot)];
    QVERIFY2(!taken.expected.isNull(), "The recolored image to compare with is missing");
    const QString problem = difference(readImage(taken.file), taken.expected, taken.zoom);
    QVERIFY2(problem.isEmpty(), qPrintable(problem + QStringLiteral(" (") + taken.file + QLatin1Char(')')));
}

QTEST_GUILESS_MAIN(TestPreviewPageBrowser)
#include "tst_previewpagebrowser.moc"
