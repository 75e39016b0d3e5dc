// One step of a recolor slider on a big sheet: the edited group remaps its colors, then the
// recolor view's picture is made again. Beside it, a plain copy of the sheet's pixels, the floor
// any refresh of the picture has to pay.

#include "SpriteSheet.h"

#include "model/Palette.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int sheetSize = 2048;

struct Fixture
{
    QImage sheet = spriteSheet(sheetSize);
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
    measureCopy(state, fixture().sheet);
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
