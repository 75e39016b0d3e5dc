#include "model/PositionPictures.h"

#include "model/ImagePositions.h"
#include "model/Palette.h"
#include "model/Prefetch.h"

#include <algorithm>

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

namespace {

// Calls claim(index, g) for each color of group g, group by group, with the color's index in the
// positions' list; the first group holding a color is the one whose key it shows.
template <typename Claim>
void forEachGroupMember(const Palette& palette, const ImagePositions& positions, Claim claim)
{
    // Members are found by their addresses, which the member lists hold, so the scattered
    // member objects are not read; their slots in the table are fetched a few members ahead.
    // A member that is not one of the listed objects is found by its value. A group listing the
    // positions' own colors in their order from the first, as the one group of a palette just
    // opened does, needs no lookup at all.
    constexpr std::size_t slotAhead = 8;
    const auto& listed = positions.colors();
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const auto& members = palette.GetPaletteGroup(g)->members();
        if (positions.valuesDistinct() && members.size() <= listed.size() &&
            std::equal(members.begin(), members.end(), listed.begin())) {
            for (std::size_t i = 0; i < members.size(); ++i)
                claim(quint32(i), g);
            continue;
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i + slotAhead < members.size())
                positions.prefetch(members[i + slotAhead].get());
            const PaletteColor* member = members[i].get();
            if (!member)
                continue;
            const quint32* index = positions.indexOf(member);
            if (!index)
                index = positions.indexOf(member->rgba());
            if (index)
                claim(*index, g);
        }
    }
}

} // namespace

std::vector<QRgb> PositionPictures::groupKeyTable(const Palette& palette, const ImagePositions& positions)
{
    std::vector<QRgb> keys;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
        keys.push_back(qPremultiply(palette.GetPaletteGroup(g)->GetOriginalColorCentroid().rgba()));
    std::vector<QRgb> table = tableFor(positions, 0);
    // Key colors are opaque, so 0 means that no group has claimed the color yet.
    forEachGroupMember(palette, positions, [&](quint32 index, int g) {
        if (table[index] == 0)
            table[index] = keys[std::size_t(g)];
    });
    return table;
}

std::optional<IndexedTable> PositionPictures::groupKeyIndexedTable(const Palette& palette,
                                                                   const ImagePositions& positions)
{
    constexpr int mostGroups = 255;
    if (palette.GetPaletteGroupCount() > mostGroups)
        return std::nullopt;
    IndexedTable table;
    table.colors.push_back(0);
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
        table.colors.push_back(palette.GetPaletteGroup(g)->GetOriginalColorCentroid().rgba());
    // Unknown and invisible pixels, and colors of no group, stay 0.
    table.entries.assign(positions.tableSize(), 0);
    forEachGroupMember(palette, positions, [&table](quint32 index, int g) {
        if (table.entries[index] == 0)
            table.entries[index] = quint8(g + 1);
    });
    return table;
}

std::vector<QRgb>
PositionPictures::selectionOverlayTable(const Palette& palette, const ImagePositions& positions,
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
        if (const quint32* index = positions.indexOf(color->rgba()))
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
