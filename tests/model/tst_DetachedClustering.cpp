// Clustering away from the palette, run on another thread, against the palette's own clustering
// of the same grouping: the same groups, member for member, on generated palettes, groupings,
// counts and settings.

#include "model/DetachedClustering.h"
#include "common/GroupingValues.h"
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
        const QRgb value = close ? qRgba(qBound(0, qRed(last) + near(rng), 255), qBound(0, qGreen(last) + near(rng), 255),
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
    return palette;
}

struct Settings
{
    bool cie = false;
    float hue = 1.0f, saturation = 0.5f, value = 0.5f;
    void apply() const
    {
        PaletteColor::UseCIEDistance = cie;
        PaletteColor::HueWeight = hue;
        PaletteColor::SaturationWeight = saturation;
        PaletteColor::ValueWeight = value;
    }
};

} // namespace

class TestDetachedClustering : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Settings().apply(); }
    void sameGroupsAsThePalettesOwn_data();
    void sameGroupsAsThePalettesOwn();
    void nothingToClusterChangesNothing();
    void changedColorsAreRefused();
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
    settings.cie = seed % 4 == 1;
    if (seed % 2 == 0) {
        settings.hue = float(weight(rng)) / 100.0f;
        settings.saturation = float(weight(rng)) / 100.0f;
        settings.value = float(weight(rng)) / 100.0f;
    }
    settings.apply();

    Palette palette = makePalette(rng, colorCount(rng));
    const unsigned long count = (unsigned long)groupCount(rng);
    Palette straightforward = palette;
    straightforward.CreateGroupsByClustering(count);

    // Taken here, run on a thread of its own, applied here.
    DetachedClustering detached(palette, count);
    std::unique_ptr<QThread> worker(QThread::create([&detached] { detached.run(); }));
    worker->start();
    QVERIFY(worker->wait(60000));
    QVERIFY(detached.hasRun());
    QCOMPARE(detached.applyTo(palette), (unsigned long)straightforward.GetPaletteGroupCount());
    QCOMPARE(groupingValuesOf(palette), groupingValuesOf(straightforward));
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        QCOMPARE(palette.GetPaletteGroup(g)->GetOriginalColorCentroid(),
                 straightforward.GetPaletteGroup(g)->GetOriginalColorCentroid());
    }
}

void TestDetachedClustering::nothingToClusterChangesNothing()
{
    std::mt19937 rng{5};
    Palette palette = makePalette(rng, 20);
    const GroupingValues before = groupingValuesOf(palette);
    DetachedClustering none(palette, 0);
    QCOMPARE(none.applyTo(palette), 0ul);
    QCOMPARE(groupingValuesOf(palette), before);

    Palette empty;
    DetachedClustering nothing(empty, 8);
    QCOMPARE(nothing.applyTo(empty), 0ul);
    QCOMPARE(empty.GetPaletteGroupCount(), 0);
}

void TestDetachedClustering::changedColorsAreRefused()
{
    std::mt19937 rng{6};
    Palette palette = makePalette(rng, 20);
    DetachedClustering detached(palette, 3);
    palette.addPaletteColor(QColor(1, 2, 3));
    palette.CreateOrphanGroup();
    const GroupingValues before = groupingValuesOf(palette);
    QVERIFY_EXCEPTION_THROWN(detached.applyTo(palette), std::runtime_error);
    QCOMPARE(groupingValuesOf(palette), before);
}

QTEST_MAIN(TestDetachedClustering)
#include "tst_DetachedClustering.moc"
