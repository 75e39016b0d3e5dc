// Moving many colors between groups on a big palette: Create Group from Selection with 25,000
// colors and AppendGroup with 10,000 colors out of one 100,000-color group, beside one full
// recompute (UpdateRemaps) of that group.

#include "model/Palette.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int paletteSize = 100000;

// One group of paletteSize colors, and a one-color group at the end for AppendGroup.
std::unique_ptr<Palette> makePalette()
{
    QImage image(1000, paletteSize / 1000 + 1, QImage::Format_ARGB32);
    std::mt19937 rng(99);
    quint32 counter = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, 0xff000000u | ((++counter * 2654435761u) & 0xffffffu));
    auto palette = std::make_unique<Palette>();
    palette->AddImageColors(image.copy(0, 0, 1000, paletteSize / 1000));
    palette->AddImageColors(image.copy(0, paletteSize / 1000, 1, 1));
    palette->Reset();
    palette->CreateGroup({ palette->GetAllColors().back() });
    palette->GetPaletteGroup(0)->SetRemapParams(PaletteGroupRemapParams { 0.1f, 0.05f, -0.05f, 1.2f, 0.9f, 1.1f, false });
    return palette;
}

// count colors of the big group, spread over it.
std::vector<std::shared_ptr<PaletteColor>> pick(const Palette& palette, int count)
{
    const auto all = palette.GetPaletteGroup(0)->GetAllColors();
    std::vector<std::shared_ptr<PaletteColor>> picked;
    for (int i = 0; i < count; ++i)
        picked.push_back(all[std::size_t(i) * all.size() / std::size_t(count)]);
    return picked;
}

void UpdateRemaps(benchmark::State& state)
{
    const auto palette = makePalette();
    const auto group = palette->GetPaletteGroup(0);
    for (auto _ : state)
        group->UpdateRemaps();
    state.SetLabel(std::to_string(group->GetColorCount()) + " colors");
}

void CreateGroup(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto palette = makePalette();
        const auto selection = pick(*palette, count);
        state.ResumeTiming();
        benchmark::DoNotOptimize(palette->CreateGroup(selection));
        state.PauseTiming();
        palette.reset();
        state.ResumeTiming();
    }
}

void AppendGroup(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto palette = makePalette();
        const auto selection = pick(*palette, count);
        const auto target = palette->GetPaletteGroup(1);
        state.ResumeTiming();
        palette->AppendGroup(selection, target);
        state.PauseTiming();
        palette.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(UpdateRemaps)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateGroup)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(AppendGroup)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
