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
    measureCopy(state, fixture().sheet);
}
BENCHMARK(BM_CopyBaseline)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

// The palette's part of a refresh: group key, recolor and overlay pictures.
struct Pictures
{
    std::unique_ptr<QImage> control;
    std::unique_ptr<QImage> recolor;
    std::unique_ptr<QImage> overlay;
};

Pictures makePictures(const Fixture& f)
{
    return {f.palette.CreateControlImage(f.sheet), f.palette.RecolorImage(f.sheet),
            f.palette.CreateSelectionOverlay(f.sheet, f.selection)};
}

void BM_ViewPictures(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        const Pictures pictures = makePictures(f);
        benchmark::DoNotOptimize(pictures.overlay->constBits());
    }
}
BENCHMARK(BM_ViewPictures)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

// The whole refresh: the pictures, then the pixmaps of the three views and the overlay.
void BM_ViewRefresh(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        const Pictures pictures = makePictures(f);
        const QPixmap pixmaps[] = {QPixmap::fromImage(f.sheet), QPixmap::fromImage(*pictures.control),
                                   QPixmap::fromImage(*pictures.recolor),
                                   QPixmap::fromImage(*pictures.overlay)};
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
