/*
 * Finds the stretches of pixels between separators, carrying a run across row ends, and rebuilds
 * floats from pixel channels.
 */
#include "model/PaletteImageRuns.h"

#include "model/ArgbRowReader.h"

#include <cstring>

std::vector<PaletteImageRun> paletteImageRuns(const QImage& image)
{
    std::vector<PaletteImageRun> runs;
    ArgbRowReader reader(image);
    const int width = image.width();
    const int height = image.height();
    qint64 runBegin = -1;
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reader.row(y);
        for (int x = 0; x < width; ++x) {
            const qint64 k = qint64(y) * width + x;
            if (row[x] == paletteImageSeparator) {
                // Consecutive separators close nothing, so padding yields no empty runs.
                if (runBegin >= 0)
                    runs.push_back({runBegin, k});
                runBegin = -1;
            } else if (runBegin < 0) {
                runBegin = k;
            }
        }
    }
    // Saved metadata ends at the last pixel, with no separator after it to close its run.
    if (runBegin >= 0)
        runs.push_back({runBegin, qint64(width) * height});
    return runs;
}

float floatFromPalettePixel(quint32 pixel)
{
    // 1.0f, bits 0x3f800000, is blue 0x80 and alpha 0x3f.
    const quint32 bits = quint32(qRed(pixel)) | (quint32(qGreen(pixel)) << 8) |
                         (quint32(qBlue(pixel)) << 16) | (quint32(qAlpha(pixel)) << 24);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
