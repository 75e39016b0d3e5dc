#pragma once

#include "model/RgbLookup.h"

#include <QPoint>
#include <QRgb>

#include <vector>

class Palette;
class QImage;

/// Finds the colors of a sprite that a palette lacks. An index image cannot say "no such color"
/// (it would silently name the palette's first color), so a sprite is checked before it is
/// indexed against a palette it was not gathered into.
class MissingColors
{
public:
    /// A color the palette lacks and the first pixel, in reading order, that has it.
    struct Example
    {
        QRgb color = 0;
        QPoint pixel;
    };

    explicit MissingColors(const Palette& palette);

    /// How many distinct visible colors of the image the palette lacks; the first `limit` of
    /// them, in reading order of their first pixel, go to `examples`.
    int find(const QImage& image, std::vector<Example>* examples, int limit) const;

private:
    RgbLookup known;
};
