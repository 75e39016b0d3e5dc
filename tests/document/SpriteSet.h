#pragma once

#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QImage>

#include <memory>
#include <vector>

/// The set the document suites start from: one sprite of twelve colors (four reds, four greens,
/// and three blues and a half transparent gray), all in one group.
namespace SpriteSet {

inline QImage sprite()
{
    QImage image(12, 1, QImage::Format_ARGB32);
    for (int i = 0; i < 4; ++i) {
        image.setPixel(i, 0, qRgb(150 + 30 * i, 20, 30));
        image.setPixel(4 + i, 0, qRgb(20, 120 + 30 * i, 40));
        image.setPixel(8 + i, 0, i == 3 ? qRgba(90, 90, 90, 128) : qRgb(10, 30, 140 + 30 * i));
    }
    return image;
}

/// A document with the sprite open as "sprite.png".
inline std::unique_ptr<RecolorDocument> openDocument()
{
    auto document = std::make_unique<RecolorDocument>();
    Palette palette;
    palette.AddImageColors(sprite());
    palette.Reset();
    document->replaceSet({{QStringLiteral("sprite.png"), std::make_shared<QImage>(sprite())}},
                         std::move(palette));
    return document;
}

/// `count` of the document's colors from position `first`, in palette order.
inline std::vector<std::shared_ptr<PaletteColor>> colors(const RecolorDocument& document, int first,
                                                         int count)
{
    const auto all = document.palette().GetAllColors();
    return {all.begin() + first, all.begin() + first + count};
}

} // namespace SpriteSet
