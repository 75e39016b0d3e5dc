// Clustering away from the palette, run on another thread, against the palette's own clustering
// of the same grouping and the clustering as written: the same groups, member for member, on
// generated palettes, groupings, counts and settings.

#include "ClusteringOracle.h"
#include "common/ClusteringSettings.h"
#include "common/GroupingValues.h"
#include "model/DetachedClustering.h"
#include "model/Palette.h"

#include <QTest>
#include <QThread>

#include <random>
#include <stdexcept>

namespace {

// A palette of `count` colors (many near each other, some translucent), grouped at random.
Palette makePalette(std::mt19937& rng, int count)
{
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> near(-6, 6);
    QImage image(count, 1, QImage::Format_ARGB32);
    QRgb last = qRgb(128, 128, 128);
    for (int x = 0; x < count; ++x) {
        const bool close = x % 3 != 0;
        const QRgb value =
            close ? qRgba(qBound(0, qRed(last) + near(rng), 255), qBound(0, qGreen(last) + near(rng), 255),
                          qBound(0, qBlue(last) + near(rng), 255), x % 7 == 0 ? 200 : 255)
                  : qRgb(channel(rng), channel(rng), channel(rng));
        image.setPixel(x, 0, value);
        last = value;
    }
    Palette palette;
    palette.AddImageColors(image);
    palette.Reset();
    const auto all = palette.GetAllColors();
    std::uniform_int_distribution<int> groups(0, 5);
    std::uniform_int_distribution<int> pick(0, 3);
    for (int g = groups(rng); g > 0; --g) {
        std::vector<std::shared_ptr<PaletteColor>> members;
        for (const auto& color : all) {
            if (pick(rng) == 0)
                members.push_back(color);
        }
        if (!members.empty())
            palette.CreateGroup(members);
    }
    if (pick(rng) == 0) {
        // A group without colors seeds as a cluster past the groups does.
        std::vector<std::shared_ptr<PaletteGroup>> groups;
        for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
            groups.push_back(palette.GetPaletteGroup(g));
        std::uniform_int_distribution<int> place(0, int(groups.size()));
        groups.insert(groups.begin() + place(rng),
                      std::make_shared<PaletteGroup>(std::vector<std::shared_ptr<PaletteColor>>{}));
        palette.ReplaceGroups(std::move(groups));
    }
    return palette;
}

// The grouping that the clustering as written makes of the palette.
GroupingValues groupingAsWritten(const Palette& palette, unsigned long groupCount,
                                 const ColorClustering::Settings& settings)
{
    GroupingValues grouping;
    for (const auto& cluster : clusterAsWritten(palette, groupCount, settings)) {
        if (cluster.empty())
            continue;
        std::vector<QRgb> members;
        for (const auto& color : cluster)
            members.push_back(color->GetColor().rgba());
        grouping.push_back(members);
    }
    return grouping;
}

using Settings = ColorClustering::Settings;

} // namespace

class TestDetachedClustering : public QObject
{
    Q_OBJECT

private slots:
    void sameGroupsAsThePalettesOwn_data();
    void sameGroupsAsThePalettesOwn();
    void settingsAreTakenWithTheRequest_data();
    void settingsAreTakenWithTheRequest();
    void nothingToClusterChangesNothing();
    void changedColorsAreRefused();
    void positionsAreLentOnlyForTheSameColors();
};

void TestDetachedClustering::sameGroupsAsThePalettesOwn_data()
{
    QTest::addColumn<int>("seed");
    for (int seed = 0; seed < 200; ++seed)
        QTest::addRow("case %d", seed) << seed;
}

void TestDetachedClustering::sameGroupsAsThePalettesOwn()
{
    QFETCH(int, seed);
    std::mt19937 rng{std::uint32_t(seed)};
    std::uniform_int_distribution<int> colorCount(1, 300);
    std::uniform_int_distribution<int> groupCount(1, 40);
    std::uniform_int_distribution<int> weight(0, 100);
    Settings settings;
    settings.useCIEDistance = seed % 4 == 1;
    if (seed % 2 == 0) {
        settings.hueWeight = float(weight(rng)) / 100.0f;
        settings.saturationWeight = float(weight(rng)) / 100.0f;
        settings.valueWeight = float(weight(rng)) / 100.0f;
    }

    Palette palette = makePalette(rng, colorCount(rng));
    const unsigned long count = (unsigned long)groupCount(rng);
    const GroupingValues asWritten = groupingAsWritten(palette, count, settings);
    Palette straightforward = palette;
    straightforward.CreateGroupsByClustering(count, settings);

    // Taken here, run on a thread of its own, applied here.
    DetachedClustering detached(palette, count, settings);
    std::unique_ptr<QThread> worker(QThread::create([&detached] { detached.run(); }));
    worker->start();
    QVERIFY(worker->wait(60000));
    QVERIFY(detached.hasRun());
    QCOMPARE(detached.applyTo(palette), (unsigned long)straightforward.GetPaletteGroupCount());
    QCOMPARE(groupingValuesOf(palette), groupingValuesOf(straightforward));
    QCOMPARE(groupingValuesOf(palette), asWritten);
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        QCOMPARE(palette.GetPaletteGroup(g)->GetOriginalColorCentroid(),
                 straightforward.GetPaletteGroup(g)->GetOriginalColorCentroid());
    }

    // The next request of the same colors and settings, seeded by the groups just made, takes
    // the positions of this one.
    const unsigned long nextCount = (unsigned long)groupCount(rng);
    const GroupingValues nextAsWritten = groupingAsWritten(palette, nextCount, settings);
    DetachedClustering next(palette, nextCount, settings, &detached);
    next.applyTo(palette);
    QCOMPARE(groupingValuesOf(palette), nextAsWritten);
}

void TestDetachedClustering::settingsAreTakenWithTheRequest_data()
{
    QTest::addColumn<bool>("cie");
    QTest::addColumn<float>("hue");
    QTest::addColumn<float>("saturation");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("laterCie");
    QTest::newRow("plain, then cie") << false << 1.0f << 0.5f << 0.5f << true;
    QTest::newRow("cie, then plain") << true << 1.0f << 0.5f << 0.5f << false;
    QTest::newRow("plain weights, then others") << false << 0.3f << 0.9f << 0.2f << false;
    QTest::newRow("cie weights, then others") << true << 1.0f << 0.9f << 0.2f << true;
}

void TestDetachedClustering::settingsAreTakenWithTheRequest()
{
    // The dialog moves on to other settings between the request and its run, as while the
    // worker is busy: the result is the clustering under the settings of the request.
    QFETCH(bool, cie);
    QFETCH(float, hue);
    QFETCH(float, saturation);
    QFETCH(float, value);
    QFETCH(bool, laterCie);
    std::mt19937 rng{42};
    Palette palette = makePalette(rng, 250);
    const unsigned long count = 12;
    Settings requested = settingsOf(cie, hue, saturation, value);
    const Settings later = settingsOf(laterCie, 1.0f - hue, 1.0f - saturation, 1.0f - value);

    const GroupingValues expected = groupingAsWritten(palette, count, requested);
    DetachedClustering detached(palette, count, requested);
    // The value the request was made from changes; the request holds its own.
    requested = later;
    // The later settings group these colors otherwise, so a run that read them would show.
    QVERIFY(groupingAsWritten(palette, count, later) != expected);

    std::unique_ptr<QThread> worker(QThread::create([&detached] { detached.run(); }));
    worker->start();
    QVERIFY(worker->wait(60000));
    detached.applyTo(palette);
    QCOMPARE(groupingValuesOf(palette), expected);

    // A request under the later settings works its positions out anew.
    const GroupingValues laterExpected = groupingAsWritten(palette, count, later);
    DetachedClustering afterChange(palette, count, later, &detached);
    afterChange.applyTo(palette);
    QCOMPARE(groupingValuesOf(palette), laterExpected);
}

void TestDetachedClustering::nothingToClusterChangesNothing()
{
    std::mt19937 rng{5};
    Palette palette = makePalette(rng, 20);
    const GroupingValues before = groupingValuesOf(palette);
    DetachedClustering none(palette, 0, Settings());
    QCOMPARE(none.applyTo(palette), 0ul);
    QCOMPARE(groupingValuesOf(palette), before);

    Palette empty;
    DetachedClustering nothing(empty, 8, Settings());
    QCOMPARE(nothing.applyTo(empty), 0ul);
    QCOMPARE(empty.GetPaletteGroupCount(), 0);
}

void TestDetachedClustering::changedColorsAreRefused()
{
    std::mt19937 rng{6};
    Palette palette = makePalette(rng, 20);
    DetachedClustering detached(palette, 3, Settings());
    palette.addPaletteColor(QColor(1, 2, 3));
    palette.CreateOrphanGroup();
    const GroupingValues before = groupingValuesOf(palette);
    QVERIFY_EXCEPTION_THROWN(detached.applyTo(palette), std::runtime_error);
    QCOMPARE(groupingValuesOf(palette), before);
}

void TestDetachedClustering::positionsAreLentOnlyForTheSameColors()
{
    std::mt19937 rng{11};
    Palette first = makePalette(rng, 120);
    Palette second = makePalette(rng, 120);
    QCOMPARE(second.GetPaletteColorCount(), first.GetPaletteColorCount());
    DetachedClustering done(first, 9, Settings());
    done.applyTo(first);

    const GroupingValues expected = groupingAsWritten(second, 9, Settings());
    DetachedClustering other(second, 9, Settings(), &done);
    other.applyTo(second);
    QCOMPARE(groupingValuesOf(second), expected);
}

QTEST_MAIN(TestDetachedClustering)
#include "tst_DetachedClustering.moc"
