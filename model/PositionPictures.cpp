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
    // The color objects lie all over memory: fetching a few ahead overlaps their cache misses.
    constexpr std::size_t ahead = 8;
    const auto& colors = positions.colors();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (i + ahead < colors.size())
            prefetch(colors[i + ahead].get());
        table[i] = qPremultiply(colors[i]->GetRemappedColor().rgba());
    }
    return table;
}

std::vector<QRgb> PositionPictures::groupKeyTable(const Palette& palette, const ImagePositions& positions)
{
    std::vector<QRgb> table = tableFor(positions, 0);
    // A color takes the key of the first group holding it; key colors are opaque, so 0 means
    // that no group has claimed the color yet.
    // The members lie all over memory and so do their slots in the lookup: each member is
    // fetched well ahead, its slot a little later, so that the misses overlap.
    constexpr std::size_t memberAhead = 16;
    constexpr std::size_t slotAhead = 8;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const auto group = palette.GetPaletteGroup(g);
        const QRgb key = qPremultiply(group->GetOriginalColorCentroid().rgba());
        const auto& members = group->members();
        const std::size_t count = members.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + memberAhead < count)
                prefetch(members[i + memberAhead].get());
            if (i + slotAhead < count)
                positions.prefetch(members[i + slotAhead]->GetColor().rgba());
            const quint32* index = positions.indexOf(members[i]->GetColor().rgba());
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
