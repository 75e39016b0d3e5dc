#include "model/PositionPictures.h"

#include "model/ImagePositions.h"
#include "model/Palette.h"
#include "model/Prefetch.h"

namespace {

constexpr QImage::Format pictureFormat = QImage::Format_ARGB32_Premultiplied;

// A table that paints visible pixels of unknown colors in `unknown` and invisible ones
// transparent, with room for the palette colors' values.
std::vector<QRgb> tableFor(const ImagePositions& positions, QRgb unknown)
{
    std::vector<QRgb> table(positions.tableSize(), 0);
    table[positions.unknownIndex()] = qPremultiply(unknown);
    table[positions.transparentIndex()] = 0;
    return table;
}

} // namespace

std::vector<QRgb> PositionPictures::recolorTable(const ImagePositions& positions)
{
    std::vector<QRgb> table = tableFor(positions, qRgba(0, 0, 0, 255));
    forEachFetchedAhead(positions.colors(), [&table](std::size_t i, const PaletteColor& color) {
        table[i] = qPremultiply(color.GetRemappedColor().rgba());
    });
    return table;
}

std::vector<QRgb> PositionPictures::groupKeyTable(const Palette& palette, const ImagePositions& positions)
{
    std::vector<QRgb> table = tableFor(positions, 0);
    // A color takes the key of the first group holding it; key colors are opaque, so 0 means
    // that no group has claimed the color yet.
    // The members lie all over memory and so do their slots in the lookup: the members' values
    // are read first, then the slots are fetched a few values ahead, so that the misses overlap.
    constexpr std::size_t slotAhead = 8;
    std::vector<QRgb> values;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const auto group = palette.GetPaletteGroup(g);
        const QRgb key = qPremultiply(group->GetOriginalColorCentroid().rgba());
        values.resize(group->members().size());
        forEachFetchedAhead(group->members(),
                            [&values](std::size_t i, const PaletteColor& color) { values[i] = color.GetColor().rgba(); });
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i + slotAhead < values.size())
                positions.prefetch(values[i + slotAhead]);
            const quint32* index = positions.indexOf(values[i]);
            if (index && table[*index] == 0)
                table[*index] = key;
        }
    }
    return table;
}

std::vector<QRgb> PositionPictures::selectionOverlayTable(const Palette& palette, const ImagePositions& positions,
                                                         const std::vector<std::shared_ptr<PaletteColor>>& selection)
{
    // The mark color is the palette's own choice for this selection: asked of a one-pixel image
    // of the first selected color.
    std::shared_ptr<PaletteColor> first;
    for (const auto& color : selection) {
        if (color) {
            first = color;
            break;
        }
    }
    if (!first)
        return {};
    QImage probe(1, 1, QImage::Format_ARGB32);
    probe.setPixel(0, 0, first->GetColor().rgba());
    const QRgb mark = qPremultiply(palette.CreateSelectionOverlay(probe, {first})->pixel(0, 0));

    std::vector<QRgb> table = tableFor(positions, 0);
    for (const auto& color : selection) {
        if (!color)
            continue;
        if (const quint32* index = positions.indexOf(color->GetColor().rgba()))
            table[*index] = mark;
    }
    return table;
}

QImage PositionPictures::recolor(const ImagePositions& positions)
{
    return positions.paint(recolorTable(positions), pictureFormat);
}

QImage PositionPictures::groupKey(const Palette& palette, const ImagePositions& positions)
{
    return positions.paint(groupKeyTable(palette, positions), pictureFormat);
}

QImage PositionPictures::selectionOverlay(const Palette& palette, const ImagePositions& positions,
                                          const std::vector<std::shared_ptr<PaletteColor>>& selection)
{
    const std::vector<QRgb> table = selectionOverlayTable(palette, positions, selection);
    return table.empty() ? QImage() : positions.paint(table, pictureFormat);
}
