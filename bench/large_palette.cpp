// Opening one huge image through the model, as the window does: its colors gathered into a
// palette of one group, the image's palette positions worked out, its pixels listed by color, and
// the group key and recolor pictures painted. Two extremes: every pixel a color of its own
// (all-distinct, side by side), and a two-color picture of the same number of pixels (two-color).
// Each run is one pass; run one benchmark per process and read the process's peak memory (for
// instance with /usr/bin/time -v), which is what these are for.

#include "model/ImagePositions.h"
#include "model/LivePicture.h"
#include "model/Palette.h"
#include "model/PositionPictures.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

namespace {

// Every pixel a different opaque color: the side squared must stay within 2^24 colors.
QImage allDistinct(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            row[x] = 0xff000000u | quint32(y * side + x);
    }
    return image;
}

// A 1-bit picture, stripes of black and white, read as the window reads every image: in 32 bits.
QImage twoColors(int side)
{
    QImage image(side, side, QImage::Format_Mono);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(255, 255, 255));
    for (int y = 0; y < side; ++y) {
        uchar* row = image.scanLine(y);
        for (int b = 0; b < image.bytesPerLine(); ++b)
            row[b] = uchar((y / 8) % 2 ? 0xf0 : 0x0f);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

void open(benchmark::State& state, const QImage& image)
{
    for (auto _ : state) {
        Palette palette;
        palette.AddImageColors(image);
        palette.Reset();
        const auto positions = std::make_shared<const ImagePositions>(image, palette.GetAllColors());
        positions->listPixelsByEntry();
        LivePicture recolor;
        QImage recolorPicture;
        recolor.show(positions, PositionPictures::recolorTable(*positions), recolorPicture);
        LivePicture keys;
        QImage keyPicture;
        if (auto indexed = PositionPictures::groupKeyIndexedTable(palette, *positions))
            keys.show(positions, std::move(*indexed), keyPicture);
        benchmark::DoNotOptimize(recolorPicture.constBits());
        benchmark::DoNotOptimize(keyPicture.constBits());
        state.counters["colors"] = palette.GetPaletteColorCount();
    }
}

void BM_OpenAllDistinct(benchmark::State& state)
{
    const QImage image = allDistinct(int(state.range(0)));
    open(state, image);
}
BENCHMARK(BM_OpenAllDistinct)->Arg(1024)->Arg(4096)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenTwoColors(benchmark::State& state)
{
    const QImage image = twoColors(int(state.range(0)));
    open(state, image);
}
BENCHMARK(BM_OpenTwoColors)->Arg(4096)->Arg(16384)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
