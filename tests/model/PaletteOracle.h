/*
 * Each image function walks the pixels one at a time, looks each up by its color or by the index
 * it encodes, and writes onto the transparent canvas from blankLike. indexImage and colorImage
 * form a pair: the first splits a list position over red, green and blue, the second joins it
 * again, and they fit together when the index image was made from the spaced list. PaletteSnapshot
 * stands apart: two of them, taken before and after an operation and compared with ==, show
 * whether the palette changed.
 */
#pragma once

// The straightforward per-pixel methods (pixelColor, an ordered map, setPixelColor), kept as
// the reference that the palette's scan-line methods must match bit for bit, plus a snapshot
// of everything a palette holds, for "nothing changed" checks.

#include "model/Palette.h"

#include <QColor>
#include <QImage>

#include <array>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace oracle {

// Pixels that the callers skip keep this fill, so transparent black is the answer for whatever
// they leave unwritten. The format is straight ARGB32, so partial alpha does not scale the stored
// channels.
inline QImage blankLike(const QImage& source)
{
    QImage image(source.width(), source.height(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The list is taken by value and returned extended: existing colors keep their places, and new
// ones follow in order of first appearance, row by row from the left.
inline std::vector<QColor> addImageColors(std::vector<QColor> colors, const QImage& image)
{
    std::set<QRgb> known;
    for (const QColor& color : colors)
        known.insert(color.rgba());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            // Colors are kept as the 8-bit values that exported files hold.
            if (color.alpha() > 0 && known.insert(color.rgba()).second)
                colors.push_back(QColor::fromRgba(color.rgba()));
        }
    return colors;
}

inline QImage indexImage(const Palette& palette, const QImage& image, bool spaced)
{
    const auto list = spaced ? palette.getSpacedColorList() : palette.GetAllColors();
    std::map<QRgb, int> indexOf;
    // An empty slot gets no entry but still counts, so in a list of A, null, B the color B has
    // index 2. Where two slots hold equal values, the later index wins.
    for (int i = 0; i < int(list.size()); ++i)
        if (list[std::size_t(i)])
            indexOf[list[std::size_t(i)]->GetColor().rgba()] = i;
    QImage result = blankLike(image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (color.alpha() == 0)
                continue;
            const auto found = indexOf.find(color.rgba());
            // A color that the list lacks gets index 0, the same as the first entry.
            const int i = found == indexOf.end() ? 0 : found->second;
            // The index is stored in base 256 with red as the lowest digit: 70000 gives red 112,
            // green 17 and blue 1. Alpha is 255 so that even index 0 differs from a skipped pixel.
            result.setPixelColor(x, y, QColor(i % 256, (i / 256) % 256, i / 65536, 255));
        }
    return result;
}

inline QImage colorImage(const Palette& palette, const QImage& indexImage)
{
    const auto list = palette.getSpacedColorList();
    QImage result = blankLike(indexImage);
    for (int y = 0; y < indexImage.height(); ++y)
        for (int x = 0; x < indexImage.width(); ++x) {
            const QColor pixel = indexImage.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            // This undoes the split in indexImage: 112 + 256 * 17 + 65536 * 1 is 70000 again.
            const std::size_t i = std::size_t(pixel.red() + 256 * pixel.green() + 65536 * pixel.blue());
            // An index past the end of the list or on an empty slot gives opaque black, so a
            // visible index pixel never turns transparent for lack of a color.
            if (i < list.size() && list[i])
                result.setPixelColor(x, y, list[i]->GetColor());
            else
                result.setPixelColor(x, y, QColor(0, 0, 0, 255));
        }
    return result;
}

inline QImage recolorImage(const Palette& palette, const QImage& image)
{
    // Remapped colors are read once, before the pixels, and keyed by original value. A visible
    // pixel whose color is not a key becomes opaque black.
    std::map<QRgb, QColor> remapped;
    for (const auto& color : palette.GetAllColors())
        remapped[color->GetColor().rgba()] = color->GetRemappedColor();
    QImage result = blankLike(image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (color.alpha() == 0)
                continue;
            const auto found = remapped.find(color.rgba());
            result.setPixelColor(x, y, found == remapped.end() ? QColor(0, 0, 0, 255) : found->second);
        }
    return result;
}

inline QImage controlImage(const Palette& palette, const QImage& image)
{
    QImage result = blankLike(image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (color.alpha() == 0 || !palette.GetPaletteColor(color))
                continue;
            // A palette color that belongs to no group leaves its pixel transparent, just as a
            // color foreign to the palette does.
            if (const auto group = palette.GetPaletteGroupContainingColor(color))
                result.setPixelColor(x, y, group->GetOriginalColorCentroid());
        }
    return result;
}

inline QImage selectionOverlay(const QImage& image,
                               const std::vector<std::shared_ptr<PaletteColor>>& selection)
{
    // The selection must not be empty, and its first color alone decides the mark for all the
    // selected pixels.
    const QColor first = selection.front()->GetColor();
    // Hue turns half a circle and value moves by half its range, staying between 0 and 1: 0.3
    // becomes 0.8, and 0.8 becomes 0.3. For a gray, Qt reports hue -1, so normalizeH receives
    // -0.5.
    const double h = first.hueF(), s = first.saturationF(), v = first.valueF();
    const float value =
        v < 0.5 ? PaletteColor::normalizeV(float(v + 0.5)) : PaletteColor::normalizeV(float(v - 0.5));
    const QColor mark = QColor::fromHsvF(PaletteColor::normalizeH(float(h + 0.5)),
                                         PaletteColor::normalizeS(float(s)), value, 1.0)
                            .convertTo(QColor::Rgb);
    // Matching uses the whole RGBA value, so a pixel with the same red, green and blue but another
    // alpha stays unmarked.
    std::set<QRgb> selected;
    for (const auto& color : selection)
        selected.insert(color->GetColor().rgba());
    QImage result = blankLike(image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (selected.count(image.pixelColor(x, y).rgba()))
                result.setPixelColor(x, y, mark);
    return result;
}

} // namespace oracle

// Everything observable about a palette: which objects it holds and what they hold, colors at
// their full 16-bit precision and recipes as the bits of their fields.
struct PaletteSnapshot
{
    using RecipeBits = std::array<quint32, 7>;

    // Comparing bits is stricter than comparing floats: 0.0 and -0.0 count as different, while a
    // NaN equals itself if its bits are unchanged. The seventh entry holds the transparent flag.
    static RecipeBits bitsOf(const PaletteGroupRemapParams& params)
    {
        const float fields[] = {params.hueShift, params.saturationShift, params.valueShift,
                                params.hueScale, params.saturationScale, params.valueScale};
        RecipeBits bits{};
        for (std::size_t j = 0; j < 6; ++j)
            std::memcpy(&bits[j], &fields[j], sizeof bits[j]);
        bits[6] = params.transparent ? 1 : 0;
        return bits;
    }

    explicit PaletteSnapshot(const Palette& palette)
    {
        for (const auto& color : palette.GetAllColors()) {
            colors.push_back(color.get());
            values.push_back(color->GetColor().rgba64());
            remapped.push_back(color->GetRemappedColor().rgba64());
            // Looking the color up by its own value records which object the palette's index
            // answers with, so an index that no longer agrees with the list shows up as a change.
            indexed.push_back(palette.GetPaletteColorPtr(color->GetColor()));
        }
        for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
            const auto group = palette.GetPaletteGroup(g);
            groups.push_back(group.get());
            std::vector<const PaletteColor*> list;
            for (const auto& color : group->GetAllColors())
                list.push_back(color.get());
            members.push_back(list);
            params.push_back(bitsOf(group->GetRemapParams()));
            centroids.push_back(group->GetOriginalColorCentroid().rgba64());
            remapCentroids.push_back(group->GetRemapColorCentroid().rgba64());
        }
    }

    // Order counts in every list, so the same colors or groups in another sequence make two
    // snapshots unequal.
    bool operator==(const PaletteSnapshot& other) const
    {
        return colors == other.colors && values == other.values && remapped == other.remapped &&
               indexed == other.indexed && groups == other.groups && members == other.members &&
               params == other.params && centroids == other.centroids &&
               remapCentroids == other.remapCentroids;
    }

    // The first four lists run parallel, one entry per color, and the other five have one entry
    // per group. Pointers are compared by address and do not keep their objects alive.
    std::vector<const PaletteColor*> colors;
    std::vector<quint64> values;
    std::vector<quint64> remapped;
    std::vector<const PaletteColor*> indexed;
    std::vector<const PaletteGroup*> groups;
    std::vector<std::vector<const PaletteColor*>> members;
    std::vector<RecipeBits> params;
    std::vector<quint64> centroids;
    std::vector<quint64> remapCentroids;
};
