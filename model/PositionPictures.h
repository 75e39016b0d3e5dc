#pragma once

#include "model/IndexedTable.h"

#include <QImage>
#include <QRgb>

#include <memory>
#include <optional>
#include <vector>

class ImagePositions;
class Palette;
class PaletteColor;

/// The pictures that the views show of an image, made from the image's palette positions: the
/// same pixels as Palette::RecolorImage, CreateControlImage and CreateSelectionOverlay, but
/// premultiplied (QImage::Format_ARGB32_Premultiplied, what a pixmap holds, so that drawing them
/// needs no conversion) and at the cost of one table lookup per pixel.
///
/// The positions must have been built from the palette's colors as they are now
/// (Palette::GetAllColors()), in whose list the recolored picture finds the remapped colors.
class PositionPictures
{
public:
    /// The recolored picture: each color's remapped color as it is now.
    static QImage recolor(const ImagePositions& positions);
    /// The group key picture.
    static QImage groupKey(const Palette& palette, const ImagePositions& positions);
    /// The selection overlay of the selected colors, or a null image when none is selected. The
    /// selection holds palette colors with alpha above 0, as every selection of the window does.
    static QImage selectionOverlay(const Palette& palette, const ImagePositions& positions,
                                   const std::vector<std::shared_ptr<PaletteColor>>& selection);

    /// The tables behind those pictures (see ImagePositions::paint), premultiplied, for keeping a
    /// picture up to date with LivePicture. The overlay's table is empty when nothing is selected.
    static std::vector<QRgb> recolorTable(const ImagePositions& positions);
    static std::vector<QRgb> groupKeyTable(const Palette& palette, const ImagePositions& positions);
    /// The group key as an 8-bit indexed picture's table: number g + 1 for the colors group g
    /// keys, 0 (transparent) for the rest. A group's key changes with every color it gains or
    /// loses, so such a change repaints only the colors that moved instead of every pixel of the
    /// groups. Empty when the palette has more groups than 255.
    static std::optional<IndexedTable> groupKeyIndexedTable(const Palette& palette,
                                                            const ImagePositions& positions);
    static std::vector<QRgb>
    selectionOverlayTable(const Palette& palette, const ImagePositions& positions,
                          const std::vector<std::shared_ptr<PaletteColor>>& selection);
};
