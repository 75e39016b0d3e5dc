#pragma once

#include <benchmark/benchmark.h>

#include <QImage>
#include <QtGlobal>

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

// A sheet as painters make it: 1024 x 2083 pixels of shaded sprites with anti-aliased edges, so
// that about 56,000 colors occur and neighbouring pixels seldom repeat. About half the pixels are
// transparent background; the edge pixels of each sprite are translucent.
inline QImage paintedSheet()
{
    constexpr int width = 1024, height = 2083, cell = 64;
    // Each kind of sprite has its own colors; several sprites of a kind share them.
    constexpr int kinds = 140, kindColors = 400;
    std::mt19937 rng(2083);
    std::uniform_int_distribution<int> channel(0, 255), edgeAlpha(40, 220);
    std::vector<std::vector<QRgb>> solid(kinds), edge(kinds);
    for (int k = 0; k < kinds; ++k)
        for (int i = 0; i < kindColors; ++i) {
            const QRgb color = qRgb(channel(rng), channel(rng), channel(rng));
            if (i % 10 == 0)
                edge[std::size_t(k)].push_back((color & 0xffffffu) | (quint32(edgeAlpha(rng)) << 24));
            else
                solid[std::size_t(k)].push_back(color);
        }
    std::uniform_int_distribution<int> pickKind(0, kinds - 1);
    std::uniform_real_distribution<double> radius(0.34 * cell, 0.46 * cell);
    std::bernoulli_distribution repeatLeft(0.2);

    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0u);
    for (int top = 0; top < height; top += cell)
        for (int left = 0; left < width; left += cell) {
            const int kind = pickKind(rng);
            const std::vector<QRgb>& inside = solid[std::size_t(kind)];
            const std::vector<QRgb>& rim = edge[std::size_t(kind)];
            std::uniform_int_distribution<std::size_t> pickInside(0, inside.size() - 1),
                pickRim(0, rim.size() - 1);
            const double rx = radius(rng), ry = radius(rng);
            const double cx = left + cell / 2.0, cy = top + cell / 2.0;
            for (int y = top; y < std::min(top + cell, height); ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = left; x < left + cell; ++x) {
                    const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                    const double d = dx * dx + dy * dy;
                    if (d >= 1.0)
                        continue;
                    if (x > left && qAlpha(row[x - 1]) == 255 && d < 0.85 && repeatLeft(rng))
                        row[x] = row[x - 1];
                    else
                        row[x] = d < 0.85 ? inside[pickInside(rng)] : rim[pickRim(rng)];
                }
            }
        }
    return image;
}

// The random numbers of sheetLikeReal(): splitmix64, simple enough for make_sheet.py to repeat
// exactly, so that the command line benchmark reads the very pixels the model's benchmarks use.
struct SheetRandom
{
    quint64 state;
    quint64 next()
    {
        quint64 z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
};

// A sheet with the figures of a real game's sprite sheet: 1024 x 2083 pixels, about 55,500
// colors, 51 % of the pixels fully transparent and 59 % equal to their left neighbour. One
// elliptic sprite in each 64 x 64 cell, shaded in the colors of its kind (140 kinds of 407
// colors), a pixel repeating its left neighbour now and then, the rim translucent as
// anti-aliasing leaves it. Integer arithmetic only: bench/make_sheet.py writes the same pixels.
inline QImage sheetLikeReal()
{
    constexpr int width = 1024, height = 2083, cell = 64;
    constexpr int kinds = 140, kindColors = 407;
    // Radii in half pixels; a core pixel repeats its left neighbour with odds repeatOdds / 256.
    constexpr qint64 smallestRadius = 43, radiusSpread = 16;
    constexpr quint64 repeatOdds = 57;
    SheetRandom random{2083};
    std::vector<std::vector<QRgb>> solid(kinds), rim(kinds);
    for (int k = 0; k < kinds; ++k)
        for (int i = 0; i < kindColors; ++i) {
            const quint64 r = random.next();
            const QRgb rgb = QRgb(r & 0xffffffu);
            if (i % 10 == 0)
                rim[std::size_t(k)].push_back(QRgb((40 + (r >> 24) % 181) << 24) | rgb);
            else
                solid[std::size_t(k)].push_back(0xff000000u | rgb);
        }

    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0u);
    for (int top = 0; top < height; top += cell)
        for (int left = 0; left < width; left += cell) {
            const quint64 r = random.next();
            const std::size_t kind = std::size_t(r % kinds);
            const std::vector<QRgb>& inside = solid[kind];
            const std::vector<QRgb>& edge = rim[kind];
            const qint64 rx = smallestRadius + qint64((r >> 16) % radiusSpread);
            const qint64 ry = smallestRadius + qint64((r >> 32) % radiusSpread);
            const qint64 whole = rx * rx * ry * ry;
            for (int y = top; y < std::min(top + cell, height); ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                // Offsets from the cell's centre in half pixels.
                const qint64 dy = 2 * (y - top) + 1 - cell;
                for (int x = left; x < left + cell; ++x) {
                    const qint64 dx = 2 * (x - left) + 1 - cell;
                    const qint64 d = dx * dx * ry * ry + dy * dy * rx * rx;
                    if (d >= whole)
                        continue;
                    const bool core = 20 * d < 17 * whole;
                    const quint64 q = random.next();
                    if (x > left && core && qAlpha(row[x - 1]) == 255 && (q & 255) < repeatOdds)
                        row[x] = row[x - 1];
                    else
                        row[x] = core ? inside[(q >> 8) % inside.size()] : edge[(q >> 8) % edge.size()];
                }
            }
        }
    return image;
}
