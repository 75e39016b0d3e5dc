// One clustering run, as every step of a slider in the automatic grouping dialog makes with
// Preview on: 10,000 and 55,891 distinct colors of a sprite-like palette into 16 and 255 groups,
// in plain and CIE mode, beside the method as written (positions and conversions computed anew
// at every distance) on the same palette.

#include "model/Palette.h"
#include "tests/model/ClusteringOracle.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <map>
#include <random>

namespace {

// Distinct colors spread as a sprite sheet's are: shades of a dozen hues, with desaturated
// and dark ones among them.
Palette spritePalette(int count)
{
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> hueFamily(0, 11), hueJitter(-8, 8), saturation(20, 255), value(15, 255);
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

void run(benchmark::State& state, bool asWritten)
{
    const int colors = int(state.range(0));
    const unsigned long groups = static_cast<unsigned long>(state.range(1));
    PaletteColor::UseCIEDistance = state.range(2) != 0;
    Palette copy;
    for (auto _ : state) {
        // Every run starts from the one group that opening images makes. Setting that up, and
        // dropping the previous run's palette, is not part of the run.
        state.PauseTiming();
        copy = palette(colors);
        copy.Reset();
        state.ResumeTiming();
        if (asWritten)
            benchmark::DoNotOptimize(clusterAsWritten(copy, groups).size());
        else
            benchmark::DoNotOptimize(copy.CreateGroupsByClustering(groups));
    }
    PaletteColor::UseCIEDistance = false;
}

void BM_Clustering(benchmark::State& state)
{
    run(state, false);
}

void BM_ClusteringAsWritten(benchmark::State& state)
{
    run(state, true);
}

} // namespace

// Arguments: colors, groups, CIE mode.
BENCHMARK(BM_Clustering)
    ->Args({10000, 16, 0})
    ->Args({10000, 255, 0})
    ->Args({10000, 16, 1})
    ->Args({10000, 255, 1})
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

BENCHMARK_MAIN();
