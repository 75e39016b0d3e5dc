// The derived pictures of a painted sheet (1024 x 2083 pixels, about 56,000 colors, neighbours
// seldom equal, half transparent), where runs of equal pixels save nothing and nearly every
// visible pixel costs a lookup. Beside them, in the same run, a plain copy of the sheet's pixels
// and the straightforward per-pixel recolor.

#include "SheetFixture.h"
#include "SpriteSheet.h"

#include "model/ImagePositions.h"
#include "model/LivePicture.h"
#include "model/Palette.h"
#include "model/PositionPictures.h"
#include "tests/model/PaletteOracle.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Fixture = SheetFixture;

const Fixture& fixture()
{
    static const Fixture made(paintedSheet());
    return made;
}

void label(benchmark::State& state)
{
    state.SetLabel(std::to_string(fixture().palette.GetPaletteColorCount()) + " colors");
}

void BM_CopyBaseline(benchmark::State& state)
{
    measureCopy(state, fixture().sheet);
    label(state);
}

void BM_RecolorImage(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.palette.RecolorImage(f.sheet));
    label(state);
}

void BM_RecolorImagePerPixel(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        const QImage result = oracle::recolorImage(f.palette, f.sheet);
        benchmark::DoNotOptimize(result.constBits());
    }
    label(state);
}

void BM_CreateSelectionOverlay(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.palette.CreateSelectionOverlay(f.sheet, f.selection));
    label(state);
}

// The window's way to the same pictures: one lookup per pixel in the shown image's positions.
void BM_PositionsSelectionOverlay(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(PositionPictures::selectionOverlay(f.palette, f.positions, f.selection));
    label(state);
}

void BM_PositionsRecolor(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(PositionPictures::recolor(f.positions));
    label(state);
}

// Working out the positions, as the window does when an image is shown or colors are added.
void BM_PositionsWorkedOut(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(ImagePositions(f.sheet, f.palette.GetAllColors()));
    label(state);
}

// Listing every pixel by entry, which the window has done on another thread once the positions
// are there.
void BM_ListPixels(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        const ImagePositions fresh(f.sheet, f.palette.GetAllColors());
        state.ResumeTiming();
        fresh.listPixelsByEntry();
    }
    label(state);
}

// A recipe change of one of sixteen groups: only that group's pixels are stored again.
void BM_LiveRecolorOneGroup(benchmark::State& state)
{
    const Fixture& f = fixture();
    const auto positions = std::make_shared<const ImagePositions>(f.positions);
    positions->listPixelsByEntry();
    const std::vector<QRgb> tables[2] = {PositionPictures::recolorTable(*positions), [&] {
                                             std::vector<QRgb> table =
                                                 PositionPictures::recolorTable(*positions);
                                             for (const auto& color : f.selection)
                                                 table[*positions->indexOf(color->GetColor().rgba())] ^=
                                                     0x00010101u;
                                             return table;
                                         }()};
    LivePicture live;
    QImage picture;
    live.show(positions, tables[0], picture);
    live.show(positions, tables[1], picture);
    std::size_t step = 0;
    for (auto _ : state)
        live.show(positions, tables[step++ % 2], picture);
    label(state);
}

void BM_CreateControlImage(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.palette.CreateControlImage(f.sheet));
    label(state);
}

void BM_CreateIndexImage(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.palette.CreateIndexImage(f.sheet, true));
    label(state);
}

} // namespace

BENCHMARK(BM_CopyBaseline)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolorImage)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateSelectionOverlay)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionsSelectionOverlay)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionsRecolor)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionsWorkedOut)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPixels)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LiveRecolorOneGroup)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateControlImage)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateIndexImage)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolorImagePerPixel)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
