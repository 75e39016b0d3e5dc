#pragma once

// Generated images for the palette tests: sprite-like sheets (runs of equal pixels, transparent
// background, partial alpha) and noise.

#include <QColor>
#include <QImage>

#include <algorithm>
#include <random>
#include <vector>

namespace testimages {

// count distinct colors, some half transparent, none fully transparent.
inline std::vector<QRgb> distinctColors(int count, std::mt19937& rng)
{
    std::vector<QRgb> result;
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> partial(1, 254);
    while (int(result.size()) < count) {
        const int alpha = channel(rng) < 40 ? partial(rng) : 255;
        const QRgb value = qRgba(channel(rng), channel(rng), channel(rng), alpha);
        if (std::find(result.begin(), result.end(), value) == result.end())
            result.push_back(value);
    }
    return result;
}

// Runs of 1 to maxRun pixels, each transparent (about half) or one of the given colors.
inline QImage spriteSheet(int width, int height, const std::vector<QRgb>& colors, std::mt19937& rng,
                          int maxRun = 24)
{
    QImage image(width, height, QImage::Format_ARGB32);
    std::uniform_int_distribution<int> runLength(1, maxRun);
    std::uniform_int_distribution<std::size_t> pick(0, colors.size() - 1);
    std::bernoulli_distribution transparent(0.5);
    std::uniform_int_distribution<int> channel(0, 255);
    QRgb current = 0;
    int left = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (left == 0) {
                left = runLength(rng);
                // Fully transparent pixels keep arbitrary red, green and blue.
                current =
                    transparent(rng) ? qRgba(channel(rng), channel(rng), channel(rng), 0) : colors[pick(rng)];
            }
            reinterpret_cast<QRgb*>(image.scanLine(y))[x] = current;
            --left;
        }
    return image;
}

inline QImage noise(int width, int height, std::mt19937& rng)
{
    QImage image(width, height, QImage::Format_ARGB32);
    std::uniform_int_distribution<quint32> value;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<QRgb*>(image.scanLine(y))[x] = value(rng);
    return image;
}

} // namespace testimages
