/*
 * Gathers the palette's colors into one lookup, then scans an image row by row against it. A
 * second lookup, local to each scan, keeps a repeated missing color from being counted twice.
 */
#include "cli/MissingColors.h"

#include "model/ColorImage.h"
#include "model/Palette.h"

#include <QImage>

MissingColors::MissingColors(const Palette& palette)
    : known(static_cast<std::size_t>(palette.GetPaletteColorCount()))
{
    for (const auto& color : palette.GetAllColors())
        known.insert(color->GetColor().rgba(), 0);
}

int MissingColors::find(const QImage& image, std::vector<Example>* examples, int limit) const
{
    // The pixels Palette::CreateIndexImage() looks up, so that a sprite found complete here has
    // every pixel indexed.
    const QImage argb = toStraightArgb32(image);
    RgbLookup missing;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = row[x];
            if (qAlpha(pixel) == 0 || known.contains(pixel))
                continue;
            // The limit caps the examples, not the count: five missing colors with an empty list
            // and a limit of 3 give 3 examples and the result 5.
            if (missing.insert(pixel, 0).second && static_cast<int>(examples->size()) < limit)
                examples->push_back({pixel, QPoint(x, y)});
        }
    }
    return static_cast<int>(missing.size());
}
