#include "cli/MissingColors.h"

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
    const QImage argb = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    RgbLookup missing;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = row[x];
            if (qAlpha(pixel) == 0 || known.contains(pixel))
                continue;
            if (missing.insert(pixel, 0).second && static_cast<int>(examples->size()) < limit)
                examples->push_back({pixel, QPoint(x, y)});
        }
    }
    return static_cast<int>(missing.size());
}
