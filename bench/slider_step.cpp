// One step of a recolor slider on a big sheet: the edited group remaps its colors, then the
// recolor view's picture is made again. Beside it, a plain copy of the sheet's pixels, the floor
// any refresh of the picture has to pay.

#include "model/Palette.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <random>

namespace {

constexpr int sheetSize = 2048;

// About 4000 colors in runs of 1 to 24 pixels, half the pixels transparent, every other row a
// repeat of the one above, as sprite sheets are.
QImage spriteSheet()
{
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<QRgb> colors;
    for (int i = 0; i < 4000; ++i)
        colors.push_back(qRgb(channel(rng), channel(rng), channel(rng)));
    std::uniform_int_distribution<int> runLength(1, 24);
    std::uniform_int_distribution<std::size_t> pick(0, colors.size() - 1);
    std::bernoulli_distribution transparent(0.5), repeatRow(0.5);

    QImage image(sheetSize, sheetSize, QImage::Format_ARGB32);
    for (int y = 0; y < sheetSize; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (y > 0 && repeatRow(rng)) {
            std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)), sheetSize, row);
            continue;
        }
        for (int x = 0; x < sheetSize;) {
            const int length = std::min(runLength(rng), sheetSize - x);
            const QRgb color = transparent(rng) ? 0u : colors[pick(rng)];
            std::fill_n(row + x, length, color);
            x += length;
        }
    }
    return image;
}

struct Fixture
{
    QImage sheet = spriteSheet();
    Palette palette;
    std::shared_ptr<PaletteGroup> edited;

    Fixture()
    {
        palette.AddImageColors(sheet);
        palette.Reset();
        // Four groups of about a thousand colors each; the second is the one being edited.
        const auto colors = palette.GetAllColors();
        for (std::size_t g = 1; g < 4; ++g)
            palette.CreateGroup({colors.begin() + std::ptrdiff_t(g * colors.size() / 4),
                                 colors.begin() + std::ptrdiff_t((g + 1) * colors.size() / 4)});
        edited = palette.GetPaletteGroup(1);
    }
};

Fixture& fixture()
{
    static Fixture made;
    return made;
}

void BM_CopyBaseline(benchmark::State& state)
{
    const QImage& sheet = fixture().sheet;
    for (auto _ : state) {
        QImage copy(sheet.size(), QImage::Format_ARGB32);
        for (int y = 0; y < sheet.height(); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(sheet.constScanLine(y)), sheet.width(),
                        reinterpret_cast<QRgb*>(copy.scanLine(y)));
        benchmark::DoNotOptimize(copy.constBits());
    }
}
BENCHMARK(BM_CopyBaseline)->Unit(benchmark::kMillisecond);

void BM_GroupRemap(benchmark::State& state)
{
    Fixture& f = fixture();
    state.counters["colors"] = f.edited->GetColorCount();
    float hue = 0;
    for (auto _ : state) {
        hue = hue > 0.5f ? 0.0f : hue + 0.001f;
        f.edited->GetRemapParams().hueShift = hue;
        f.edited->UpdateRemaps();
    }
}
BENCHMARK(BM_GroupRemap)->Unit(benchmark::kMillisecond);

void BM_SliderStep(benchmark::State& state)
{
    Fixture& f = fixture();
    float hue = 0;
    for (auto _ : state) {
        hue = hue > 0.5f ? 0.0f : hue + 0.001f;
        f.edited->GetRemapParams().hueShift = hue;
        f.edited->UpdateRemaps();
        const auto recolored = f.palette.RecolorImage(f.sheet);
        benchmark::DoNotOptimize(recolored->constBits());
    }
}
BENCHMARK(BM_SliderStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
