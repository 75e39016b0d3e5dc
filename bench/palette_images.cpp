// The images that the display recomputes on every slider step, on a 2048 x 2048 sheet, beside
// a plain copy of the same pixels and the per-pixel method (pixelColor, an ordered map,
// setPixelColor). Argument 0 is a sprite-like sheet (about 4000 colors in 16 groups, half the
// pixels transparent, runs of equal pixels), 1 the worst case (every visible pixel its own color).

#include "model/Palette.h"
#include "tests/model/PaletteOracle.h"

#include "SheetFixture.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <random>
#include <vector>

namespace {

// With 2048 x 2048 = 4,194,304 pixels, the counter in makeSheet() stays below 2^24, which its
// one-color-per-pixel scheme needs.
constexpr int sheetSize = 2048;

using Sheet = SheetFixture;

// Rows of runs 1 to 24 pixels long, half of them transparent; every other row repeats the one
// above, as sprites do. distinct: each visible pixel gets a color of its own.
QImage makeSheet(bool distinct)
{
    // A fixed seed makes repeated runs build the same sheet, so their times can be compared.
    std::mt19937 rng(1234);
    std::vector<QRgb> colors;
    std::uniform_int_distribution<int> channel(0, 255);
    // Every tenth color is half transparent: 400 of the 4000 get alpha 128.
    for (int i = 0; i < 4000; ++i)
        colors.push_back(qRgba(channel(rng), channel(rng), channel(rng), i % 10 == 0 ? 128 : 255));
    std::uniform_int_distribution<int> runLength(1, 24);
    // Both bounds are inclusive, hence size() - 1; colors has to be filled before this line.
    std::uniform_int_distribution<std::size_t> pick(0, colors.size() - 1);
    std::bernoulli_distribution transparent(0.5), repeatRow(0.5);

    QImage image(sheetSize, sheetSize, QImage::Format_ARGB32);
    // Counts the visible pixels of the distinct sheet. Multiplying by an odd number and keeping
    // the low 24 bits maps different counts below 2^24 to different colors: 1 gives 0xff3779b1, 2
    // gives 0xff6ef362.
    quint32 counter = 0;
    for (int y = 0; y < sheetSize; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Row 0 has no row above it, so y is tested first.
        if (y > 0 && repeatRow(rng)) {
            const QRgb* above = reinterpret_cast<const QRgb*>(image.constScanLine(y - 1));
            // A repeated row keeps the transparent pixels of the row above. In the distinct sheet
            // its visible pixels still draw new counter values, or two rows would share colors.
            for (int x = 0; x < sheetSize; ++x)
                row[x] = qAlpha(above[x]) == 0 || !distinct
                             ? above[x]
                             : (0xff000000u | ((++counter * 2654435761u) & 0xffffffu));
            continue;
        }
        // The inner loop advances x, so this one has no step of its own.
        for (int x = 0; x < sheetSize;) {
            // The last run is cut at the right edge: at x = 2040 a drawn length of 24 becomes 8.
            const int length = std::min(runLength(rng), sheetSize - x);
            const bool clear = transparent(rng);
            // Drawn even when the run is clear or the sheet is distinct. Both sheets thus use up
            // the same random numbers and have the same layout of transparent pixels.
            const QRgb color = colors[pick(rng)];
            for (int i = 0; i < length; ++i, ++x)
                row[x] = clear      ? 0u
                         : distinct ? (0xff000000u | ((++counter * 2654435761u) & 0xffffffu))
                                    : color;
        }
    }
    return image;
}

// Builds a sheet on first use and keeps it until the program ends. The library may call a
// benchmark several times to settle its iteration count, and the benchmarks fetch their sheet
// before the timed loop, so the building is not measured. which must be 0 or 1.
Sheet& sheet(int which)
{
    static std::unique_ptr<Sheet> sheets[2];
    std::unique_ptr<Sheet>& made = sheets[which];
    if (!made)
        made = std::make_unique<Sheet>(makeSheet(which == 1));
    return *made;
}

void label(benchmark::State& state)
{
    const Sheet& s = sheet(int(state.range(0)));
    state.SetLabel(state.range(0) == 0
                       ? "sprite sheet, " + std::to_string(s.palette.GetPaletteColorCount()) + " colors"
                       : "worst case, " + std::to_string(s.palette.GetPaletteColorCount()) + " colors");
}

void CopyBaseline(benchmark::State& state)
{
    const QImage& image = sheet(int(state.range(0))).sheet;
    for (auto _ : state) {
        // Allocated inside the loop, so the baseline pays for a new image on each iteration as
        // well as for the pixels.
        QImage copy(image.width(), image.height(), QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            QRgb* out = reinterpret_cast<QRgb*>(copy.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out[x] = in[x];
        }
        benchmark::DoNotOptimize(copy.constBits());
        // Together with the line above, this keeps the compiler from dropping the writes to a copy
        // that is never read.
        benchmark::ClobberMemory();
    }
    label(state);
}

void AddImageColors(benchmark::State& state)
{
    const QImage& image = sheet(int(state.range(0))).sheet;
    for (auto _ : state) {
        // Each iteration needs an empty palette; a reused one would already hold the colors.
        auto palette = std::make_unique<Palette>();
        palette->AddImageColors(image);
        benchmark::DoNotOptimize(palette->GetPaletteColorCount());
        // Destroying the palette is kept out of the measured time.
        state.PauseTiming();
        palette.reset();
        state.ResumeTiming();
    }
    label(state);
}

void CreateIndexImageGrouped(benchmark::State& state)
{
    const Sheet& s = sheet(int(state.range(0)));
    // The result is a temporary that dies within the iteration, so releasing it is timed too.
    for (auto _ : state)
        benchmark::DoNotOptimize(s.palette.CreateIndexImage(s.sheet, true));
    label(state);
}

void CreateIndexImageFlat(benchmark::State& state)
{
    const Sheet& s = sheet(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.palette.CreateIndexImage(s.sheet, false));
    label(state);
}

void CreateColorImage(benchmark::State& state)
{
    // The index image comes ready from the fixture; only turning it back into colors is timed.
    const Sheet& s = sheet(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.palette.CreateColorImage(s.indexImage));
    label(state);
}

void RecolorImage(benchmark::State& state)
{
    const Sheet& s = sheet(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.palette.RecolorImage(s.sheet));
    label(state);
}

void CreateControlImage(benchmark::State& state)
{
    const Sheet& s = sheet(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.palette.CreateControlImage(s.sheet));
    label(state);
}

void CreateSelectionOverlay(benchmark::State& state)
{
    const Sheet& s = sheet(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.palette.CreateSelectionOverlay(s.sheet, s.selection));
    label(state);
}

// RecolorImage the straightforward way, for comparison.
void RecolorImagePerPixel(benchmark::State& state)
{
    const Sheet& s = sheet(int(state.range(0)));
    for (auto _ : state) {
        const QImage result = oracle::recolorImage(s.palette, s.sheet);
        benchmark::DoNotOptimize(result.constBits());
    }
    label(state);
}

} // namespace

BENCHMARK(CopyBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateIndexImageGrouped)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateIndexImageFlat)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateColorImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RecolorImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateControlImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateSelectionOverlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Two fixed iterations replace the library's own search for a count.
BENCHMARK(RecolorImagePerPixel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
// Last: freeing millions of colors leaves the allocator work that would land on the next one.
BENCHMARK(AddImageColors)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
