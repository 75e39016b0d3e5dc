#pragma once

#include <QtGlobal>

#include <vector>

class QImage;

/// The pixel a palette image puts between its groups and as its padding: transparent white.
constexpr quint32 paletteImageSeparator = 0x00ffffffu;

/// How many floats each group's recipe stores in a palette image's metadata, one per pixel.
constexpr int paletteImageRecipeFields = 6;

/// A float stored in a metadata pixel: its bytes in little-endian order are the pixel's red,
/// green, blue and alpha.
float floatFromPalettePixel(quint32 pixel);

/// Pixels begin to end - 1 of a palette image between separators, in reading order (pixel k is
/// column k mod width, row k div width). A palette written with metadata is its groups' runs and
/// then the metadata's; one without is a single run of every color.
struct PaletteImageRun
{
    qint64 begin = 0;
    qint64 end = 0;
    qint64 size() const { return end - begin; }
};

/// The runs of the image, in order, read as the palette reads pixels (ArgbRowReader).
std::vector<PaletteImageRun> paletteImageRuns(const QImage& image);
