#pragma once

#include "model/Palette.h"

#include <QImage>

#include <memory>

// The palette image of a palette of `count` distinct opaque colors in one group.
inline std::unique_ptr<QImage> paletteImageOfColors(int count, bool includeMetadata)
{
    QImage image(count, 1, QImage::Format_ARGB32);
    for (int x = 0; x < count; ++x)
        image.setPixel(x, 0, qRgb(x % 256, x / 256, 77));
    Palette palette;
    palette.AddImageColors(image);
    palette.Reset();
    return palette.SaveToPaletteImage(false, includeMetadata, true, 0, 0);
}
