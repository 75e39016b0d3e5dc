// One clustering run, as every step of a slider in the automatic grouping dialog makes with
// Preview on: 10,000 and 55,891 distinct colors of a sprite-like palette into 16 and 255 groups,
// in plain and CIE mode, beside the method as written (positions and conversions computed anew
// at every distance) on the same palette. The window's own path, the clustering on copies of the
// colors (worked out, then applied), is measured beside the way it once went: a whole palette of
// copies clustered on the worker and its groups mapped back.

#include "model/DetachedClustering.h"
#include "model/Palette.h"
#include "tests/model/ClusteringOracle.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <map>
#include <random>
#include <unordered_map>

namespace {

// Distinct colors spread as a sprite sheet's are: shades of a dozen hues, with desaturated
// and dark ones among them.
Palette spritePalette(int count)
{
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> hueFamily(0, 11), hueJitter(-8, 8), saturation(20, 255),
        value(15, 255);
    Palette palette;
    // Draws until the palette holds exactly `count` distinct colors.
    while (palette.GetPaletteColorCount() < count) {
        QImage batch(256, 16, QImage::Format_ARGB32);
        for (int i = 0; i < 256 * 16; ++i) {
            const int hue = (hueFamily(rng) * 30 + hueJitter(rng) + 360) % 360;
            batch.setPixel(i % 256, i / 256, QColor::fromHsv(hue, saturation(rng), value(rng)).rgba());
        }
        Palette more;
        more.AddImageColors(batch);
        for (const auto& color : more.GetAllColors()) {
            if (palette.GetPaletteColorCount() >= count)
                break;
            palette.addPaletteColor(color->GetColor());
        }
    }
    palette.Reset();
    return palette;
}

Palette& palette(int count)
{
    static std::map<int, Palette> made;
    auto found = made.find(count);
    if (found == made.end())
        found = made.emplace(count, spritePalette(count)).first;
    return found->second;
}

enum class Path {
    Palette,         // Palette::CreateGroupsByClustering
    AsWritten,       // the method as written, nothing cached
    Detached,        // DetachedClustering: run, then applyTo
    DetachedRun,     // DetachedClustering::run alone, the worker's part
    PaletteOfCopies, // a palette of copies clustered and mapped back, then applied
};

// The worker's way before it clustered plain values: a palette of copies of the colors with
// stand-in groups for the seeds, clustered, its groups found back by color object, and groups of
// the same positions made on the palette.
unsigned long clusterPaletteOfCopies(Palette& palette, unsigned long groupCount,
                                     const ColorClustering::Settings& settings)
{
    std::vector<QColor> values;
    for (const auto& color : palette.GetAllColors())
        values.push_back(color->GetColor());
    std::vector<std::shared_ptr<PaletteGroup>> seedGroups;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        std::vector<std::shared_ptr<PaletteColor>> first;
        const auto group = palette.GetPaletteGroup(g);
        if (group->GetColorCount() > 0)
            first.push_back(std::make_shared<PaletteColor>(group->GetAllColors().front()->GetColor()));
        seedGroups.push_back(std::make_shared<PaletteGroup>(std::move(first)));
    }

    std::vector<std::vector<quint32>> clusters;
    {
        Palette copy;
        for (const QColor& value : values)
            copy.addPaletteColor(value);
        copy.ReplaceGroups(std::move(seedGroups));
        if (copy.CreateGroupsByClustering(groupCount, settings) == 0)
            return 0;
        const auto all = copy.GetAllColors();
        std::unordered_map<const PaletteColor*, quint32> positionOf;
        for (std::size_t i = 0; i < all.size(); ++i)
            positionOf.emplace(all[i].get(), quint32(i));
        for (int g = 0; g < copy.GetPaletteGroupCount(); ++g) {
            std::vector<quint32> members;
            for (const auto& color : copy.GetPaletteGroup(g)->GetAllColors())
                members.push_back(positionOf.at(color.get()));
            clusters.push_back(std::move(members));
        }
    }

    const auto all = palette.GetAllColors();
    std::vector<std::shared_ptr<PaletteGroup>> groups;
    for (const auto& cluster : clusters) {
        std::vector<std::shared_ptr<PaletteColor>> members;
        for (quint32 position : cluster)
            members.push_back(all[position]);
        groups.push_back(std::make_shared<PaletteGroup>(std::move(members)));
    }
    palette.ReplaceGroups(std::move(groups));
    return static_cast<unsigned long>(clusters.size());
}

void run(benchmark::State& state, Path path)
{
    const int colors = int(state.range(0));
    const unsigned long groups = static_cast<unsigned long>(state.range(1));
    ColorClustering::Settings settings;
    settings.useCIEDistance = state.range(2) != 0;
    Palette copy;
    for (auto _ : state) {
        // Every run starts from the one group that opening images makes. Setting that up, and
        // dropping the previous run's palette, is not part of the run.
        state.PauseTiming();
        copy = palette(colors);
        copy.Reset();
        state.ResumeTiming();
        switch (path) {
        case Path::Palette:
            benchmark::DoNotOptimize(copy.CreateGroupsByClustering(groups, settings));
            break;
        case Path::AsWritten:
            benchmark::DoNotOptimize(clusterAsWritten(copy, groups, settings).size());
            break;
        case Path::Detached: {
            DetachedClustering job(copy, groups, settings);
            job.run();
            benchmark::DoNotOptimize(job.applyTo(copy));
            break;
        }
        case Path::DetachedRun: {
            // The request is taken on the window's thread; only the run is the worker's.
            state.PauseTiming();
            DetachedClustering job(copy, groups, settings);
            state.ResumeTiming();
            job.run();
            benchmark::DoNotOptimize(job.hasRun());
            break;
        }
        case Path::PaletteOfCopies:
            benchmark::DoNotOptimize(clusterPaletteOfCopies(copy, groups, settings));
            break;
        }
    }
}

void BM_Clustering(benchmark::State& state)
{
    run(state, Path::Palette);
}

void BM_ClusteringAsWritten(benchmark::State& state)
{
    run(state, Path::AsWritten);
}

void BM_DetachedClustering(benchmark::State& state)
{
    run(state, Path::Detached);
}

void BM_DetachedClusteringRun(benchmark::State& state)
{
    run(state, Path::DetachedRun);
}

void BM_ClusteringOnPaletteOfCopies(benchmark::State& state)
{
    run(state, Path::PaletteOfCopies);
}

} // namespace

// Arguments: colors, groups, CIE mode.
BENCHMARK(BM_Clustering)
    ->Args({10000, 16, 0})
    ->Args({10000, 255, 0})
    ->Args({10000, 16, 1})
    ->Args({10000, 255, 1})
    ->Args({55891, 16, 0})
    ->Args({55891, 255, 0})
    ->Args({55891, 255, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClusteringAsWritten)
    ->Args({10000, 16, 0})
    ->Args({10000, 255, 0})
    ->Args({10000, 16, 1})
    ->Args({10000, 255, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The window's preview of a sprite sheet's colors.
BENCHMARK(BM_ClusteringOnPaletteOfCopies)
    ->Args({55891, 16, 0})
    ->Args({55891, 255, 0})
    ->Args({55891, 16, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetachedClustering)
    ->Args({55891, 16, 0})
    ->Args({55891, 255, 0})
    ->Args({55891, 16, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetachedClusteringRun)
    ->Args({55891, 16, 0})
    ->Args({55891, 255, 0})
    ->Args({55891, 16, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
