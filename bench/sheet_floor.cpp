// Every picture derived from a sheet like a real one (sheetLikeReal(): 1024 x 2083 pixels, about
// 55,500 colors, half of it transparent, 59 % of the pixels equal to their left neighbour), each
// beside the floor that it is measured against in the same run: a plain copy pass over the same
// pixels. The recolor also stands beside the straightforward per-pixel method, and encoding the
// index image as a PNG file beside Qt's own PNG writer.
//
// After the usual table the program prints each figure as a multiple of its baseline, with the
// goal it is held to: every derived picture within 3 copy passes, the recolor at least 20 times
// as fast as the per-pixel method. The copy pass runs at the speed of the processor's caches
// where they hold the sheet, which makes it a hard floor on machines with large caches.

#include "SheetFixture.h"
#include "SpriteSheet.h"

#include "model/ImagePositions.h"
#include "model/Palette.h"
#include "model/PositionPictures.h"
#include "recolorset/ImageFiles.h"
#include "tests/model/PaletteOracle.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageWriter>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Fixture = SheetFixture;

const Fixture& fixture()
{
    static const Fixture made(sheetLikeReal());
    return made;
}

void label(benchmark::State& state)
{
    state.SetLabel(std::to_string(fixture().palette.GetPaletteColorCount()) + " colors");
}

void CopyBaseline(benchmark::State& state)
{
    measureCopy(state, fixture().sheet);
    label(state);
}

void IndexImage(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.palette.CreateIndexImage(f.sheet, true));
    label(state);
}

void ColorImage(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.palette.CreateColorImage(f.indexImage));
    label(state);
}

void Recolor(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.palette.RecolorImage(f.sheet));
    label(state);
}

void GroupKey(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.palette.CreateControlImage(f.sheet));
    label(state);
}

void SelectionOverlay(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.palette.CreateSelectionOverlay(f.sheet, f.selection));
    label(state);
}

// The window's pictures of the same sheet, from its positions.
void PositionsRecolor(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(PositionPictures::recolor(f.positions));
    label(state);
}

void PositionsGroupKey(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(PositionPictures::groupKey(f.palette, f.positions));
    label(state);
}

void PositionsSelectionOverlay(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(PositionPictures::selectionOverlay(f.palette, f.positions, f.selection));
    label(state);
}

// The recolor the straightforward way: pixelColor, an ordered map, setPixelColor.
void RecolorPerPixel(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        const QImage result = oracle::recolorImage(f.palette, f.sheet);
        benchmark::DoNotOptimize(result.constBits());
    }
    label(state);
}

// The index image as the bytes of a PNG file: the program's encoder and Qt's own writer.
void EncodeIndexImage(benchmark::State& state)
{
    const Fixture& f = fixture();
    QString error;
    std::size_t size = 0;
    for (auto _ : state) {
        const QByteArray bytes = encodePng(f.indexImage, &error);
        size = std::size_t(bytes.size());
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetLabel(std::to_string(size) + " bytes");
}

void EncodeIndexImageWithQt(benchmark::State& state)
{
    const Fixture& f = fixture();
    std::size_t size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(f.indexImage);
        size = std::size_t(bytes.size());
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetLabel(std::to_string(size) + " bytes");
}

// Prints the usual table and keeps each benchmark's times per iteration for the summary.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    // Colors only for a terminal, as the library's own reporter has them by default.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred) {
                cpuTimes[run.run_name.function_name] = run.GetAdjustedCPUTime();
                realTimes[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }

    void printSummary() const
    {
        std::printf(
            "\nEach figure as a multiple of its baseline, measured in this run (CPU time; wall-clock\n"
            "time for the encoder, which compresses a large image on several threads):\n");
        const double copy = time("CopyBaseline");
        for (const char* name : {"IndexImage", "ColorImage", "Recolor", "GroupKey", "SelectionOverlay",
                                 "PositionsRecolor", "PositionsGroupKey", "PositionsSelectionOverlay"})
            if (copy > 0 && time(name) > 0)
                std::printf("  %-26s %5.2f copy passes   (goal: at most 3)\n", name, time(name) / copy);
        if (time("Recolor") > 0 && time("RecolorPerPixel") > 0)
            std::printf("  %-26s %5.1f times as fast as the per-pixel method   (goal: at least 20)\n",
                        "Recolor", time("RecolorPerPixel") / time("Recolor"));
        const double encode = time("EncodeIndexImage", realTimes);
        const double encodeWithQt = time("EncodeIndexImageWithQt", realTimes);
        if (encode > 0 && encodeWithQt > 0)
            std::printf("  %-26s %5.1f times as fast as Qt's PNG writer\n", "EncodeIndexImage",
                        encodeWithQt / encode);
    }

private:
    double time(const std::string& name) const { return time(name, cpuTimes); }
    static double time(const std::string& name, const std::map<std::string, double>& times)
    {
        const auto found = times.find(name);
        return found == times.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> cpuTimes;
    std::map<std::string, double> realTimes;
};

} // namespace

BENCHMARK(CopyBaseline)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(IndexImage)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(ColorImage)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(Recolor)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupKey)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectionOverlay)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(PositionsRecolor)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(PositionsGroupKey)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(PositionsSelectionOverlay)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(RecolorPerPixel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EncodeIndexImage)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeIndexImageWithQt)->Unit(benchmark::kMillisecond);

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
