// Moving many colors between groups on a big palette: Create Group from Selection with 25,000
// colors and AppendGroup with 10,000 colors out of one 100,000-color group, beside one full
// recompute (UpdateRemaps) of that group. Then the painted sheet's 56,000 colors in 16 groups:
// the groups that one step of the automatic grouping preview builds, and Create Group of 1,000
// colors as the document does it (with its undo record), beside a copy of the sheet's pixels.

#include "SpriteSheet.h"

#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "model/PaletteGrouping.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QUndoStack>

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
    palette->CreateGroup({palette->GetAllColors().back()});
    palette->GetPaletteGroup(0)->SetRemapParams(
        PaletteGroupRemapParams{0.1f, 0.05f, -0.05f, 1.2f, 0.9f, 1.1f, false});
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

// The painted sheet's colors in 16 groups of colors spread over the palette, as clustering
// leaves them: each group lists its colors in palette order.
struct SheetGrouping
{
    QImage sheet = paintedSheet();
    std::vector<std::shared_ptr<PaletteColor>> colors;
    std::vector<std::vector<quint32>> clusters = std::vector<std::vector<quint32>>(16);

    SheetGrouping()
    {
        Palette palette;
        palette.AddImageColors(sheet);
        colors = palette.GetAllColors();
        for (quint32 i = 0; i < colors.size(); ++i) {
            const QRgb value = colors[i]->GetColor().rgba();
            clusters[(value * 2654435761u) >> 28].push_back(i);
        }
    }

    // What applying a clustering result does: new groups replace the old, which are dropped.
    void applyTo(Palette& palette) const
    {
        std::vector<std::shared_ptr<PaletteGroup>> groups;
        for (const auto& cluster : clusters) {
            std::vector<std::shared_ptr<PaletteColor>> members;
            members.reserve(cluster.size());
            for (quint32 position : cluster)
                members.push_back(colors[position]);
            groups.push_back(std::make_shared<PaletteGroup>(std::move(members)));
        }
        palette.ReplaceGroups(std::move(groups));
    }

    Palette palette() const
    {
        Palette palette;
        palette.AddImageColors(sheet);
        palette.Reset();
        const auto all = palette.GetAllColors();
        for (const auto& cluster : clusters) {
            std::vector<std::shared_ptr<PaletteColor>> members;
            for (quint32 position : cluster)
                members.push_back(all[position]);
            palette.CreateGroup(members);
        }
        return palette;
    }
};

const SheetGrouping& sheetGrouping()
{
    static const SheetGrouping grouping;
    return grouping;
}

void SheetCopyBaseline(benchmark::State& state)
{
    measureCopy(state, sheetGrouping().sheet);
}

void BuildSixteenGroups(benchmark::State& state)
{
    const SheetGrouping& grouping = sheetGrouping();
    Palette palette;
    grouping.applyTo(palette);
    for (auto _ : state)
        grouping.applyTo(palette);
    state.SetLabel(std::to_string(grouping.colors.size()) + " colors");
}

// `count` colors spread over the whole palette, and so over every group.
std::vector<std::shared_ptr<PaletteColor>> spreadSelection(const Palette& palette, std::size_t count)
{
    const auto colors = palette.GetAllColors();
    std::vector<std::shared_ptr<PaletteColor>> selection;
    for (std::size_t i = 0; i < count; ++i)
        selection.push_back(colors[i * 37 % colors.size()]);
    return selection;
}

// Each step is undone, unmeasured, so that every step starts from the same grouping; the undone
// step is dropped by the next one, as the window's history does.
void DocumentCreateGroup(benchmark::State& state)
{
    RecolorDocument document;
    document.replaceSet(ImageSet{}, sheetGrouping().palette());
    const auto selection = spreadSelection(document.palette(), std::size_t(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.createGroup(selection));
        state.PauseTiming();
        document.undoStack()->undo();
        state.ResumeTiming();
    }
}

// Undo and redo of that step.
void DocumentUndoRedoCreateGroup(benchmark::State& state)
{
    RecolorDocument document;
    document.replaceSet(ImageSet{}, sheetGrouping().palette());
    const auto selection = spreadSelection(document.palette(), std::size_t(state.range(0)));
    document.createGroup(selection);
    for (auto _ : state) {
        document.undoStack()->undo();
        document.undoStack()->redo();
    }
}

} // namespace

BENCHMARK(SheetCopyBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildSixteenGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentCreateGroup)->Arg(1000)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentUndoRedoCreateGroup)->Arg(1000)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateRemaps)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateGroup)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(AppendGroup)->Arg(10000)->Unit(benchmark::kMillisecond);

// The undo records of Create Group from Selection on the sheet: what the move can change, taken
// before it, beside the whole grouping that a full record copies. The label shows the entries
// each holds once the move is made.
namespace {

void RecordWholeGrouping(benchmark::State& state)
{
    const Palette palette = sheetGrouping().palette();
    for (auto _ : state)
        benchmark::DoNotOptimize(PaletteGrouping::of(palette));
    state.SetLabel(std::to_string(PaletteGrouping::of(palette).memberEntryCount()) + " entries");
}

void RecordGroupingForMove(benchmark::State& state)
{
    Palette palette = sheetGrouping().palette();
    const auto selection = spreadSelection(palette, std::size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PaletteGrouping::ofMoving(palette, selection, nullptr));
    PaletteGrouping record = PaletteGrouping::ofMoving(palette, selection, nullptr);
    palette.CreateGroup(selection);
    record.settleMove(palette);
    state.SetLabel(std::to_string(record.memberEntryCount()) + " entries");
}

// Append to Group of colors spread over the sheet as the document does it, each step undone
// unmeasured.
void DocumentAppendToGroup(benchmark::State& state)
{
    RecolorDocument document;
    document.replaceSet(ImageSet{}, sheetGrouping().palette());
    const auto selection = spreadSelection(document.palette(), std::size_t(state.range(0)));
    const auto target = document.palette().GetPaletteGroup(0);
    for (auto _ : state) {
        document.appendToGroup(selection, target);
        state.PauseTiming();
        document.undoStack()->undo();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(RecordWholeGrouping)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordGroupingForMove)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentAppendToGroup)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
