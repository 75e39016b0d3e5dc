#pragma once

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <random>
#include <vector>

// A sprite-like sheet: about 4000 opaque colors in runs of 1 to 24 pixels, half the pixels
// transparent, every other row a repeat of the one above.
inline QImage spriteSheet(int size)
{
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<QRgb> colors;
    for (int i = 0; i < 4000; ++i)
        colors.push_back(qRgb(channel(rng), channel(rng), channel(rng)));
    std::uniform_int_distribution<int> runLength(1, 24);
    std::uniform_int_distribution<std::size_t> pick(0, colors.size() - 1);
    std::bernoulli_distribution transparent(0.5), repeatRow(0.5);

    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (y > 0 && repeatRow(rng)) {
            std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)), size, row);
            continue;
        }
        for (int x = 0; x < size;) {
            const int length = std::min(runLength(rng), size - x);
            const QRgb color = transparent(rng) ? 0u : colors[pick(rng)];
            std::fill_n(row + x, length, color);
            x += length;
        }
    }
    return image;
}

// The floor of any picture made from the sheet: every pixel read and written once.
inline QImage copyPixels(const QImage& sheet)
{
    QImage copy(sheet.size(), QImage::Format_ARGB32);
    for (int y = 0; y < sheet.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(sheet.constScanLine(y)), sheet.width(),
                    reinterpret_cast<QRgb*>(copy.scanLine(y)));
    return copy;
}

// The copy baseline that every figure of a benchmark program stands beside.
inline void measureCopy(benchmark::State& state, const QImage& sheet)
{
    for (auto _ : state) {
        const QImage copy = copyPixels(sheet);
        benchmark::DoNotOptimize(copy.constBits());
    }
}
