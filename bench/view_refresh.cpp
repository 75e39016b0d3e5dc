// What the window does to show a 4096 x 4096 sprite sheet once it is open: the group key and
// recolor pictures, the selection overlay, and the three pixmaps the views draw, beside a plain
// copy of the sheet's pixels. Each is measured after a warm-up, once the memory of earlier
// refreshes is there to be reused, as it is while the artist works.

#include "SpriteSheet.h"

#include "app/MemoryPolicy.h"
#include "model/Palette.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPixmap>

namespace {

constexpr int sheetSize = 4096;

struct Fixture
{
    QImage sheet = spriteSheet(sheetSize);
    Palette palette;
    std::vector<std::shared_ptr<PaletteColor>> selection;

    Fixture()
    {
        palette.AddImageColors(sheet);
        palette.Reset();
        const auto colors = palette.GetAllColors();
        selection.assign(colors.begin(), colors.begin() + 10);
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
        const QImage copy = copyPixels(sheet);
        benchmark::DoNotOptimize(copy.constBits());
    }
}
BENCHMARK(BM_CopyBaseline)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

// The palette's part: group key, recolor and overlay pictures.
void BM_ViewPictures(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const auto control = f.palette.CreateControlImage(f.sheet);
        const auto recolor = f.palette.RecolorImage(f.sheet);
        const auto overlay = f.palette.CreateSelectionOverlay(f.sheet, f.selection);
        benchmark::DoNotOptimize(control->constBits());
        benchmark::DoNotOptimize(recolor->constBits());
        benchmark::DoNotOptimize(overlay->constBits());
    }
}
BENCHMARK(BM_ViewPictures)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

// The whole refresh: the pictures, then the pixmaps of the three views and the overlay.
void BM_ViewRefresh(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const auto control = f.palette.CreateControlImage(f.sheet);
        const auto recolor = f.palette.RecolorImage(f.sheet);
        const auto overlay = f.palette.CreateSelectionOverlay(f.sheet, f.selection);
        const QPixmap pixmaps[] = {QPixmap::fromImage(f.sheet), QPixmap::fromImage(*control),
                                   QPixmap::fromImage(*recolor), QPixmap::fromImage(*overlay)};
        benchmark::DoNotOptimize(pixmaps[3].cacheKey());
    }
}
BENCHMARK(BM_ViewRefresh)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Pixmaps need a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Measured as the program runs, with its allocation policy.
    useHeapForLargeImages();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
