// One slider step as the variant gallery follows it: a set of 40 sprites of 128 x 128 pixels
// (cut from sheetLikeReal(), so shaded, anti-aliased and about half transparent) in 8 variants,
// its palette in 16 groups as the automatic grouping makes them. A step gives the new remapped
// values of one group's colors in the shown variant to GalleryPictures::changeVariantColors(),
// which repaints that variant's pictures. Beside it, in the same run, the floor it is held to: a
// plain copy pass over the same cells (40 pictures of 128 x 128), and for scale, the whole
// variant column painted anew and the positions of every sprite worked out.
//
// After the usual table the program prints each figure as a multiple of the copy pass, with the
// goal a step is held to: at most 4 copy passes.

#include "SpriteSheet.h"

#include "app/GalleryPictures.h"
#include "model/Palette.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int spriteCount = 40;
constexpr int spriteSize = 128;
constexpr int variantCount = 8;
constexpr int groupCount = 16;
// The variant the window shows, whose recipe the slider edits.
constexpr int shownVariant = 3;

struct Fixture
{
    std::vector<QImage> sprites;
    Palette palette;
    std::vector<std::vector<QRgb>> variants;
    // The edited groups, by their rank in size: the median one and the largest.
    std::map<std::string, int> editedGroups;
    // Two steps of the slider apart for each edited group, taken in turn so that every step
    // changes every color of the group.
    std::map<int, std::vector<GalleryPictures::ColorChange>> stepsThere, stepsBack;
    // The shown variant with every color changed, and as it was.
    std::vector<QRgb> everyColorChanged;

    Fixture()
    {
        const QImage sheet = sheetLikeReal();
        for (int i = 0; i < spriteCount; ++i)
            sprites.push_back(sheet.copy((i % 8) * spriteSize, (i / 8) * spriteSize, spriteSize, spriteSize));
        for (const QImage& sprite : sprites)
            palette.AddImageColors(sprite);
        palette.Reset();
        palette.CreateGroupsByClustering(groupCount, ColorClustering::Settings());

        for (int v = 0; v < variantCount; ++v) {
            applyVariant(v);
            variants.push_back(remappedColors());
        }

        std::vector<int> bySize(std::size_t(palette.GetPaletteGroupCount()));
        for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
            bySize[std::size_t(g)] = g;
        std::sort(bySize.begin(), bySize.end(), [this](int a, int b) {
            return palette.GetPaletteGroup(a)->GetColorCount() < palette.GetPaletteGroup(b)->GetColorCount();
        });
        editedGroups["median"] = bySize[bySize.size() / 2];
        editedGroups["largest"] = bySize.back();

        applyVariant(shownVariant);
        for (const auto& edited : editedGroups) {
            const int g = edited.second;
            const auto group = palette.GetPaletteGroup(g);
            PaletteGroupRemapParams recipe = group->GetRemapParams();
            recipe.hueShift += 0.01f;
            group->SetRemapParams(recipe);
            stepsThere[g] = changesOf(g);
            recipe.hueShift += 0.01f;
            group->SetRemapParams(recipe);
            stepsBack[g] = changesOf(g);
            applyVariant(shownVariant);
        }
        everyColorChanged = variants[shownVariant];
        for (QRgb& value : everyColorChanged)
            value ^= 0x00010101u;
    }

    // The variant's recipes: every group's hue, saturation and value moved its own way.
    void applyVariant(int v)
    {
        for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
            const float k = float(v * groupCount + g);
            palette.GetPaletteGroup(g)->SetRemapParams(PaletteGroupRemapParams{
                0.037f * k, 0.05f * float(v % 3) - 0.05f, 0.03f * float(g % 4) - 0.04f, 1.0f,
                0.9f + 0.05f * float(v % 4), 1.0f, false});
        }
    }

    std::vector<QRgb> remappedColors() const
    {
        std::vector<QRgb> colors;
        for (const auto& color : palette.colorList())
            colors.push_back(color->GetRemappedColor().rgba());
        return colors;
    }

    std::vector<GalleryPictures::ColorChange> changesOf(int group) const
    {
        return GalleryPictures::groupChanges(palette, *palette.GetPaletteGroup(group));
    }
};

const Fixture& fixture()
{
    static const Fixture made;
    return made;
}

// The gallery of the fixture's set, every picture made.
GalleryPictures& gallery()
{
    static GalleryPictures made;
    static const bool filled = [] {
        made.setSprites(fixture().sprites, fixture().palette);
        made.setVariantColors(fixture().variants);
        return true;
    }();
    Q_UNUSED(filled)
    return made;
}

void setLabel(benchmark::State& state)
{
    state.SetLabel(std::to_string(fixture().palette.GetPaletteColorCount()) + " colors");
}

void CopyBaseline(benchmark::State& state)
{
    const std::vector<QImage>& sprites = fixture().sprites;
    for (auto _ : state)
        for (const QImage& sprite : sprites) {
            const QImage copy = copyPixels(sprite);
            benchmark::DoNotOptimize(copy.constBits());
        }
    setLabel(state);
}

void SliderStep(benchmark::State& state, const std::string& which)
{
    const Fixture& f = fixture();
    GalleryPictures& pictures = gallery();
    const int group = f.editedGroups.at(which);
    const auto& there = f.stepsThere.at(group);
    const auto& back = f.stepsBack.at(group);
    int changed = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&pictures, &GalleryPictures::pictureChanged, [&changed](int, int) { ++changed; });
    bool forth = true;
    for (auto _ : state) {
        pictures.changeVariantColors(shownVariant, forth ? there : back);
        forth = !forth;
    }
    QObject::disconnect(counting);
    state.SetLabel(std::to_string(there.size()) + " colors of " +
                   std::to_string(f.palette.GetPaletteColorCount()) + ", " +
                   std::to_string(state.iterations() > 0 ? changed / state.iterations() : 0) + " cells");
}

void SliderStepMedianGroup(benchmark::State& state)
{
    SliderStep(state, "median");
}

void SliderStepLargestGroup(benchmark::State& state)
{
    SliderStep(state, "largest");
}

// Every color of the shown variant changes: its 40 pictures are painted anew, in place.
void WholeVariant(benchmark::State& state)
{
    const Fixture& f = fixture();
    GalleryPictures& pictures = gallery();
    bool forth = true;
    for (auto _ : state) {
        pictures.updateVariantColors(shownVariant, forth ? f.everyColorChanged : f.variants[shownVariant]);
        forth = !forth;
    }
    pictures.updateVariantColors(shownVariant, f.variants[shownVariant]);
    setLabel(state);
}

// What opening the set or changing its colors costs: the positions of every sprite.
void SetSprites(benchmark::State& state)
{
    const Fixture& f = fixture();
    GalleryPictures pictures;
    for (auto _ : state)
        pictures.setSprites(f.sprites, f.palette);
    setLabel(state);
}

// Prints the usual table and keeps each benchmark's CPU time per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    // Colors only for a terminal, as the library's own reporter has them by default.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void printSummary() const
    {
        const double copy = time("CopyBaseline");
        if (copy <= 0)
            return;
        std::printf(
            "\nEach figure as a multiple of the copy pass over the same 40 cells, measured in this run\n"
            "(CPU time):\n");
        for (const char* name : {"SliderStepMedianGroup", "SliderStepLargestGroup"})
            if (time(name) > 0)
                std::printf("  %-24s %6.2f copy passes   (goal: at most 4)\n", name, time(name) / copy);
        for (const char* name : {"WholeVariant", "SetSprites"})
            if (time(name) > 0)
                std::printf("  %-24s %6.2f copy passes\n", name, time(name) / copy);
    }

private:
    double time(const std::string& name) const
    {
        const auto found = times.find(name);
        return found == times.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> times;
};

} // namespace

// One unit for all: the summary divides the times as they are reported.
BENCHMARK(CopyBaseline)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond);
BENCHMARK(SliderStepMedianGroup)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond);
BENCHMARK(SliderStepLargestGroup)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeVariant)->MinWarmUpTime(0.3)->Unit(benchmark::kMicrosecond);
BENCHMARK(SetSprites)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
