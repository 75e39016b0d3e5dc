#include "ClusteringOracle.h"
#include "common/ClusteringSettings.h"

#include "model/Palette.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

namespace {

using Position = std::array<float, 3>;
using ColorList = std::vector<std::shared_ptr<PaletteColor>>;

using Settings = ColorClustering::Settings;

Palette paletteOf(const std::vector<QRgb>& pixels)
{
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
    for (size_t i = 0; i < pixels.size(); ++i)
        image.setPixel(int(i), 0, pixels[i]);
    Palette palette;
    palette.AddImageColors(image);
    return palette;
}

// Colors spread like a sprite sheet's: a few hues, each in shades, plus random strays.
Palette spritePalette(int colorCount, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<QRgb> pixels;
    while (int(pixels.size()) < colorCount) {
        const int hue = random.bounded(6) * 60 + random.bounded(12);
        const QColor color = QColor::fromHsv(hue % 360, 40 + random.bounded(216), 30 + random.bounded(226),
                                             random.bounded(8) == 0 ? 128 + random.bounded(127) : 255);
        pixels.push_back(color.rgba());
        if (random.bounded(10) == 0)
            pixels.push_back(qRgb(random.bounded(256), random.bounded(256), random.bounded(256)));
    }
    pixels.push_back(qRgb(128, 128, 128)); // achromatic colors sit on the red axis
    pixels.push_back(qRgb(0, 0, 0));
    return paletteOf(pixels);
}

std::vector<ColorList> groupsOf(const Palette& palette)
{
    std::vector<ColorList> groups;
    for (int i = 0; i < palette.GetPaletteGroupCount(); ++i)
        groups.push_back(palette.GetPaletteGroup(i)->GetAllColors());
    return groups;
}

// Inserts a group without colors at the given place of the group list.
void insertEmptyGroup(Palette& palette, int place)
{
    std::vector<std::shared_ptr<PaletteGroup>> groups;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
        groups.push_back(palette.GetPaletteGroup(g));
    groups.insert(groups.begin() + place, std::make_shared<PaletteGroup>(ColorList{}));
    palette.ReplaceGroups(std::move(groups));
}

std::vector<ColorList> nonEmpty(std::vector<ColorList> clusters)
{
    clusters.erase(
        std::remove_if(clusters.begin(), clusters.end(), [](const ColorList& c) { return c.empty(); }),
        clusters.end());
    return clusters;
}

} // namespace

class TestPaletteClustering : public QObject
{
    Q_OBJECT

private slots:
    void plainPositions_data();
    void plainPositions();
    void plainDistances();
    void radiusJumpsWhereHueWeightReachesSaturationWeight();
    void cieModeIgnoresHueWeight();
    void helpers();
    void positionsAreTheToolkitsReadings_data();
    void positionsAreTheToolkitsReadings();

    void nothingToClusterChangesNothing_data();
    void nothingToClusterChangesNothing();
    void moreGroupsThanColors();
    void seedsAreFirstColorThenFarthest();
    void existingGroupsSeedFirstClusters();
    void tiesGoToLowestCluster();
    void tiesBetweenLaterClustersGoToTheLower_data();
    void tiesBetweenLaterClustersGoToTheLower();
    void groupsWithoutColorsSeedAsFarthest_data();
    void groupsWithoutColorsSeedAsFarthest();
    void coincidingPositionsSeedAtFirstColor();
    void newGroupsAreFresh();
    void matchesStraightforwardMethodOnManyPalettes();
    void matchesStraightforwardMethod_data();
    void matchesStraightforwardMethod();
};

void TestPaletteClustering::plainPositions_data()
{
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("z");
    QTest::newRow("red") << qRgb(255, 0, 0) << 1.0f << 0.0f << 0.5f;
    QTest::newRow("blue") << qRgb(0, 0, 255) << -0.5f << -0.8660254f << 0.5f;
    QTest::newRow("gray") << qRgb(128, 128, 128) << 0.5f << 0.0f << 0.25098f;
    QTest::newRow("black") << qRgb(0, 0, 0) << 0.5f << 0.0f << 0.0f;
    QTest::newRow("white") << qRgb(255, 255, 255) << 0.5f << 0.0f << 0.5f;
}

void TestPaletteClustering::plainPositions()
{
    QFETCH(QRgb, color);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, z);
    const Position p = Settings().positionOf(QColor::fromRgba(color));
    QVERIFY2(std::abs(p[0] - x) < 1e-6f && std::abs(p[1] - y) < 1e-6f && std::abs(p[2] - z) < 1e-5f,
             qPrintable(QStringLiteral("(%1, %2, %3)").arg(p[0]).arg(p[1]).arg(p[2])));
}

void TestPaletteClustering::plainDistances()
{
    const Settings plain;
    const Position red = plain.positionOf(QColor(255, 0, 0));
    const Position gray = plain.positionOf(QColor(128, 128, 128));
    const Position blue = plain.positionOf(QColor(0, 0, 255));
    QVERIFY(std::abs(plain.distance(red, gray) - 0.31201f) < 1e-5f);
    QVERIFY(std::abs(plain.distance(red, blue) - 3.0f) < 1e-6f);
    QCOMPARE(plain.distance(red, red), 0.0f);
}

void TestPaletteClustering::radiusJumpsWhereHueWeightReachesSaturationWeight()
{
    // Saturation 0.2, red hue: the position's x is its radius.
    const QColor pale = PaletteColor(QColor::fromHsvF(0, 0.2, 1.0)).GetColor();
    Settings settings;
    settings.hueWeight = 0.49f;
    QVERIFY(std::abs(settings.positionOf(pale)[0] - 0.002f) < 1e-6f);
    settings.hueWeight = 0.5f;
    QVERIFY(std::abs(settings.positionOf(pale)[0] - 0.1f) < 1e-6f);
}

void TestPaletteClustering::cieModeIgnoresHueWeight()
{
    Settings cie;
    cie.useCIEDistance = true;
    const QColor color(40, 160, 220);
    const Position before = cie.positionOf(color);
    cie.hueWeight = 0.1f;
    QCOMPARE(cie.positionOf(color), before);
    // White at full weights is the reference white.
    cie.saturationWeight = 1.0f;
    cie.valueWeight = 1.0f;
    const Position white = cie.positionOf(QColor(255, 255, 255));
    QVERIFY(std::abs(white[1] - 100.0f) < 1e-3f);
    QVERIFY(cie.distance(white, cie.positionOf(QColor(0, 0, 0))) > 99.0f);
}

void TestPaletteClustering::helpers()
{
    Position a{1.0f, 2.0f, 3.0f};
    PaletteColor::accumulate(a, {0.5f, -2.0f, 1.0f});
    QCOMPARE(a, (Position{1.5f, 0.0f, 4.0f}));
    QCOMPARE(PaletteColor::add(a, a), (Position{3.0f, 0.0f, 8.0f}));
    QCOMPARE(PaletteColor::scalarDivide(a, 2.0f), (Position{0.75f, 0.0f, 2.0f}));
    QCOMPARE(PaletteColor::scalarDivide(a, 0.0f), a);
}

void TestPaletteClustering::positionsAreTheToolkitsReadings_data()
{
    QTest::addColumn<bool>("cie");
    QTest::addColumn<float>("hue");
    QTest::addColumn<float>("saturation");
    QTest::addColumn<float>("value");
    QTest::newRow("plain, defaults") << false << 1.0f << 0.5f << 0.5f;
    QTest::newRow("plain, hue below saturation") << false << 0.21f << 0.87f << 0.33f;
    QTest::newRow("cie, defaults") << true << 1.0f << 0.5f << 0.5f;
    QTest::newRow("cie, full weights") << true << 0.4f << 1.0f << 1.0f;
}

void TestPaletteClustering::positionsAreTheToolkitsReadings()
{
    // Every color of a coarse RGB grid, some translucent, grays included: the position, through
    // the settings value and through the settings given one by one, is the one written from the
    // color's own hue, saturation and value readings.
    QFETCH(bool, cie);
    QFETCH(float, hue);
    QFETCH(float, saturation);
    QFETCH(float, value);
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 17) {
            for (int b = 0; b < 256; b += 15) {
                const QColor color(r, g, b, (r + g + b) % 4 == 0 ? 90 : 255);
                const Settings settings = settingsOf(cie, hue, saturation, value);
                const Position expected = positionAsWritten(color, settings);
                QCOMPARE(settings.positionOf(PaletteColor(color).GetColor()), expected);
                QCOMPARE(PaletteColor::positionOf(color, cie, hue, saturation, value), expected);
            }
        }
    }
}

void TestPaletteClustering::nothingToClusterChangesNothing_data()
{
    QTest::addColumn<bool>("withColors");
    QTest::addColumn<unsigned long>("count");
    QTest::newRow("empty palette") << false << 4ul;
    QTest::newRow("no groups asked") << true << 0ul;
}

void TestPaletteClustering::nothingToClusterChangesNothing()
{
    QFETCH(bool, withColors);
    QFETCH(unsigned long, count);
    Palette palette = withColors ? paletteOf({qRgb(1, 2, 3), qRgb(200, 0, 0)}) : Palette();
    palette.Reset();
    const auto before = groupsOf(palette);
    QCOMPARE(palette.CreateGroupsByClustering(count, Settings()), 0ul);
    QCOMPARE(groupsOf(palette), before);
}

void TestPaletteClustering::moreGroupsThanColors()
{
    // Every color alone, ordered by seed: red first, then the farthest from it (cyan), then
    // orange.
    Palette palette = paletteOf({qRgb(255, 0, 0), qRgb(255, 128, 0), qRgb(0, 255, 255)});
    QCOMPARE(palette.CreateGroupsByClustering(10, Settings()), 3ul);
    QCOMPARE(palette.GetPaletteGroup(0)->GetAllColors()[0]->GetColor(), QColor(255, 0, 0));
    QCOMPARE(palette.GetPaletteGroup(1)->GetAllColors()[0]->GetColor(), QColor(0, 255, 255));
    QCOMPARE(palette.GetPaletteGroup(2)->GetAllColors()[0]->GetColor(), QColor(255, 128, 0));
}

void TestPaletteClustering::seedsAreFirstColorThenFarthest()
{
    // Two reds, two greens: without groups the first color and the one farthest from it seed.
    Palette palette = paletteOf({qRgb(250, 10, 10), qRgb(240, 20, 20), qRgb(10, 250, 10), qRgb(20, 230, 20)});
    QCOMPARE(palette.CreateGroupsByClustering(2, Settings()), 2ul);
    QCOMPARE(palette.GetPaletteGroup(0)->GetColorCount(), 2);
    QCOMPARE(palette.GetPaletteGroup(0)->GetAllColors()[1]->GetColor(), QColor(240, 20, 20));
    QCOMPARE(palette.GetPaletteGroup(1)->GetAllColors()[0]->GetColor(), QColor(10, 250, 10));
}

void TestPaletteClustering::existingGroupsSeedFirstClusters()
{
    Palette palette = spritePalette(300, 7);
    const auto all = palette.GetAllColors();
    palette.CreateGroup({all[200], all[5]});
    palette.CreateGroup({all[100]});
    // The groups made from the oracle's clusters 0 and 1 grow out of all[200] and all[100]...
    const auto expected = nonEmpty(clusterAsWritten(palette, 4, Settings()));
    QCOMPARE(palette.CreateGroupsByClustering(4, Settings()), static_cast<unsigned long>(expected.size()));
    QCOMPARE(groupsOf(palette), expected);
    const auto first = palette.GetPaletteGroup(0)->GetAllColors();
    QVERIFY(std::find(first.begin(), first.end(), all[200]) != first.end());
}

void TestPaletteClustering::tiesGoToLowestCluster()
{
    // Without the value weight all grays share one position, so the two groups of grays seed
    // two clusters at the same place: every gray is equally near both and joins the first, the
    // second stays empty and makes no group, and the count comes out below the three asked.
    Settings settings;
    settings.valueWeight = 0.0f;
    Palette palette = paletteOf({qRgb(50, 50, 50), qRgb(200, 200, 200), qRgb(255, 0, 0)});
    const auto all = palette.GetAllColors();
    palette.CreateGroup({all[0]});
    palette.CreateGroup({all[1]});
    palette.CreateGroup({all[2]});
    QCOMPARE(settings.positionOf(all[0]->GetColor()), settings.positionOf(all[1]->GetColor()));

    QCOMPARE(palette.CreateGroupsByClustering(3, settings), 2ul);
    QCOMPARE(palette.GetPaletteGroup(0)->GetAllColors(), (ColorList{all[0], all[1]}));
    QCOMPARE(palette.GetPaletteGroup(1)->GetAllColors(), ColorList{all[2]});
}

void TestPaletteClustering::tiesBetweenLaterClustersGoToTheLower_data()
{
    QTest::addColumn<bool>("cie");
    QTest::newRow("plain") << false;
    QTest::newRow("cie") << true;
}

void TestPaletteClustering::tiesBetweenLaterClustersGoToTheLower()
{
    // Colors that differ only in alpha share one position. Clusters 1 and 3 are seeded there,
    // 0 and 2 far from it: each such gray is equally near 1 and 3 and joins 1, which is not the
    // first cluster it is measured against.
    QFETCH(bool, cie);
    const Settings settings = settingsOf(cie, 1.0f, 0.5f, 0.5f);
    Palette palette = paletteOf({qRgb(0, 255, 0), qRgb(200, 200, 200), qRgb(0, 0, 255),
                                 qRgba(200, 200, 200, 128), qRgba(200, 200, 200, 60), qRgb(0, 200, 0)});
    const auto all = palette.GetAllColors();
    for (const auto& seed : {all[0], all[1], all[2], all[3]})
        palette.CreateGroup({seed});
    palette.CreateOrphanGroup();
    QCOMPARE(settings.positionOf(all[1]->GetColor()), settings.positionOf(all[3]->GetColor()));

    const auto expected = nonEmpty(clusterAsWritten(palette, 4, settings));
    QCOMPARE(palette.CreateGroupsByClustering(4, settings), 3ul);
    QCOMPARE(groupsOf(palette), expected);
    QCOMPARE(palette.GetPaletteGroup(1)->GetAllColors(), (ColorList{all[1], all[3], all[4]}));
}

void TestPaletteClustering::groupsWithoutColorsSeedAsFarthest_data()
{
    QTest::addColumn<bool>("cie");
    QTest::addColumn<int>("place");
    QTest::addColumn<unsigned long>("groupCount");
    QTest::newRow("plain, first") << false << 0 << 6ul;
    QTest::newRow("plain, between") << false << 2 << 6ul;
    QTest::newRow("plain, last of the clusters") << false << 4 << 5ul;
    QTest::newRow("plain, past the clusters") << false << 4 << 3ul;
    QTest::newRow("cie, between") << true << 1 << 6ul;
}

void TestPaletteClustering::groupsWithoutColorsSeedAsFarthest()
{
    // A group without colors has no first color to seed with: its cluster is seeded by the
    // color farthest from every earlier seed, as a cluster past the groups is.
    QFETCH(bool, cie);
    QFETCH(int, place);
    QFETCH(unsigned long, groupCount);
    const Settings settings = settingsOf(cie, 1.0f, 0.5f, 0.5f);
    Palette palette = spritePalette(200, 11);
    palette.Reset();
    palette.CreateGroupsByClustering(4, settings);
    insertEmptyGroup(palette, place);

    const auto expected = nonEmpty(clusterAsWritten(palette, groupCount, settings));
    QCOMPARE(palette.CreateGroupsByClustering(groupCount, settings),
             static_cast<unsigned long>(expected.size()));
    QCOMPARE(groupsOf(palette), expected);
}

void TestPaletteClustering::coincidingPositionsSeedAtFirstColor()
{
    // With every weight 0 all colors lie at one point: no color is farther than 0 from the
    // first seed, so later seeds fall back to the first color, and everything joins cluster 0.
    const Settings settings = settingsOf(false, 0.0f, 0.0f, 0.0f);
    Palette palette = paletteOf({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)});
    QCOMPARE(palette.CreateGroupsByClustering(3, settings), 1ul);
    QCOMPARE(palette.GetPaletteGroup(0)->GetAllColors(), palette.GetAllColors());
}

void TestPaletteClustering::newGroupsAreFresh()
{
    Palette palette = spritePalette(120, 3);
    palette.Reset();
    PaletteGroupRemapParams params;
    params.hueShift = 0.3f;
    params.transparent = true;
    palette.GetPaletteGroup(0)->SetRemapParams(params);
    const auto old = palette.GetPaletteGroup(0);

    palette.CreateGroupsByClustering(5, Settings());
    int total = 0;
    for (int i = 0; i < palette.GetPaletteGroupCount(); ++i) {
        const auto group = palette.GetPaletteGroup(i);
        QVERIFY(group != old);
        QCOMPARE(group->GetRemapParams().hueShift, 0.0f);
        QVERIFY(!group->GetRemapParams().transparent);
        // Members in palette order.
        const auto members = group->GetAllColors();
        const auto all = palette.GetAllColors();
        for (size_t m = 1; m < members.size(); ++m)
            QVERIFY(std::find(all.begin(), all.end(), members[m - 1]) <
                    std::find(all.begin(), all.end(), members[m]));
        total += group->GetColorCount();
    }
    QCOMPARE(total, palette.GetPaletteColorCount());
}

void TestPaletteClustering::matchesStraightforwardMethod_data()
{
    QTest::addColumn<bool>("cie");
    QTest::addColumn<float>("hueWeight");
    QTest::addColumn<int>("colors");
    QTest::addColumn<unsigned long>("groupCount");
    QTest::addColumn<bool>("seededByGroups");

    QTest::newRow("plain, 16 groups") << false << 1.0f << 400 << 16ul << false;
    QTest::newRow("plain, weak hue, 40 groups") << false << 0.2f << 400 << 40ul << false;
    QTest::newRow("plain, seeded by groups") << false << 1.0f << 300 << 12ul << true;
    QTest::newRow("cie, 16 groups") << true << 1.0f << 300 << 16ul << false;
    QTest::newRow("cie, seeded by groups") << true << 1.0f << 200 << 9ul << true;
}

void TestPaletteClustering::matchesStraightforwardMethod()
{
    QFETCH(bool, cie);
    QFETCH(float, hueWeight);
    QFETCH(int, colors);
    QFETCH(unsigned long, groupCount);
    QFETCH(bool, seededByGroups);

    const Settings settings = settingsOf(cie, hueWeight, 0.5f, 0.5f);
    Palette palette = spritePalette(colors, quint32(colors + groupCount));
    palette.Reset();
    if (seededByGroups) {
        palette.CreateGroupsByClustering(groupCount / 2, settings);
        palette.CreateGroupsByClustering(groupCount / 3, settings); // fewer groups than clusters asked next
    }
    const auto expected = nonEmpty(clusterAsWritten(palette, groupCount, settings));
    QCOMPARE(palette.CreateGroupsByClustering(groupCount, settings),
             static_cast<unsigned long>(expected.size()));
    QCOMPARE(groupsOf(palette), expected);
}

void TestPaletteClustering::matchesStraightforwardMethodOnManyPalettes()
{
    // Small palettes, so that hundreds of them run quickly: random weights on the dialog's
    // hundredth steps, both modes, some seeded by existing groups (now and then one without
    // colors among them), group counts from 1 to past the color count.
    QRandomGenerator random(20261215);
    for (int run = 0; run < 300; ++run) {
        const float hue = float(random.bounded(101)) / 100.0f;
        const float saturation = float(random.bounded(101)) / 100.0f;
        const float value = float(random.bounded(101)) / 100.0f;
        const Settings settings = settingsOf(run % 2 == 1, hue, saturation, value);
        Palette palette = spritePalette(10 + random.bounded(60), random.generate());
        palette.Reset();
        if (random.bounded(3) == 0)
            palette.CreateGroupsByClustering(1 + random.bounded(6), settings);
        if (random.bounded(8) == 0)
            insertEmptyGroup(palette, random.bounded(palette.GetPaletteGroupCount() + 1));
        const unsigned long groupCount = 1 + random.bounded(palette.GetPaletteColorCount() + 5);

        const auto expected = nonEmpty(clusterAsWritten(palette, groupCount, settings));
        QCOMPARE(palette.CreateGroupsByClustering(groupCount, settings),
                 static_cast<unsigned long>(expected.size()));
        QVERIFY2(groupsOf(palette) == expected, qPrintable(QStringLiteral("run %1").arg(run)));
    }
}

QTEST_MAIN(TestPaletteClustering)
#include "tst_Palette_Clustering.moc"
