#include "model/Palette.h"

#include "model/ArgbRowReader.h"
#include "model/ColorSet.h"
#include "model/IndexRows.h"
#include "model/RgbLookup.h"

#include <algorithm>

namespace {

constexpr QRgb opaqueBlack = 0xff000000u;

bool isVisible(QRgb value)
{
    return qAlpha(value) != 0;
}

// Produces an image of the source's size whose every visible pixel is map(its value) and whose
// every invisible pixel is transparent black. Sprites consist of long runs of one color, so the
// map is asked again only where the color changes; where it does, lookAhead is told the pixel a
// little further on, so that the lookups of a sheet full of different colors overlap their cache
// misses. (Passing over the transparent background in blocks, as the color image does, costs
// more here than it saves: the block checks come on top of the run checks in the sprites.)
template <typename Map, typename LookAhead>
std::unique_ptr<QImage> mapVisiblePixels(const QImage& source, Map map, LookAhead lookAhead)
{
    const int width = source.width();
    const int height = source.height();
    auto result = std::make_unique<QImage>(width, height, QImage::Format_ARGB32);
    if (result->isNull())
        return result;

    constexpr int ahead = 16;
    ArgbRowReader reader(source);
    QRgb previousIn = 0;
    QRgb previousOut = 0;
    for (int y = 0; y < height; ++y) {
        const QRgb* in = reader.row(y);
        QRgb* out = reinterpret_cast<QRgb*>(result->scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb value = in[x];
            if (value != previousIn) {
                if (x + ahead < width)
                    lookAhead(in[x + ahead]);
                previousIn = value;
                previousOut = isVisible(value) ? map(value) : 0;
            }
            out[x] = previousOut;
        }
    }
    return result;
}

// Calls use(i, position or null) for each value, prefetching the table a few values ahead.
template <typename Use>
void findPositions(const RgbLookup& positions, const std::vector<QRgb>& values, Use use)
{
    constexpr std::size_t ahead = 16;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i + ahead < values.size())
            positions.prefetch(values[i + ahead]);
        use(i, positions.find(values[i]));
    }
}

QRgb encodeIndex(std::size_t index)
{
    // Past 2^24 the blue channel cannot hold the index; the pixel is left transparent, as
    // writing an out-of-range color would leave it.
    if (index >= (std::size_t(1) << 24))
        return 0;
    return qRgba(int(index & 0xff), int((index >> 8) & 0xff), int(index >> 16), 255);
}

} // namespace

// Each operation first works out the answer for every palette color, by position in `colors`,
// and then asks the palette's position table once per run of equal pixels.

std::unique_ptr<QImage> Palette::CreateIndexImage(const QImage& image, bool spaced) const
{
    const QRgb unknown = encodeIndex(0);
    std::vector<QRgb> pixelOf(colors.size(), unknown);
    // Group members that are not palette colors; only a palette whose groups were given foreign
    // colors has any.
    RgbLookup strays;
    if (spaced) {
        std::vector<QRgb> values;
        std::vector<quint32> indexes;
        values.reserve(colors.size());
        indexes.reserve(colors.size());
        quint32 index = 0;
        for (const auto& group : groups) {
            forEachFetchedAhead(group->colors, [&](std::size_t, const PaletteColor& color) {
                values.push_back(color.rgba());
                indexes.push_back(index++);
            });
            ++index; // the gap after each group
        }
        findPositions(colorPositions, values, [&](std::size_t i, const quint32* position) {
            if (position)
                pixelOf[*position] = encodeIndex(indexes[i]);
            else
                *strays.insert(values[i], 0).first = encodeIndex(indexes[i]);
        });
    } else {
        for (std::size_t i = 0; i < colors.size(); ++i)
            pixelOf[i] = encodeIndex(i);
    }

    return mapVisiblePixels(
        image,
        [&](QRgb value) -> QRgb {
            if (const quint32* position = colorPositions.find(value))
                return pixelOf[*position];
            const quint32* stray = strays.find(value);
            return stray ? *stray : unknown;
        },
        [&](QRgb value) {
            if (isVisible(value))
                colorPositions.prefetch(value);
        });
}

std::unique_ptr<QImage> Palette::CreateColorImage(const QImage& indexImage) const
{
    std::vector<QRgb> colorOf;
    colorOf.reserve(colors.size() + groups.size() + 1);
    for (const auto& group : groups) {
        forEachFetchedAhead(group->colors,
                            [&](std::size_t, const PaletteColor& color) { colorOf.push_back(color.rgba()); });
        colorOf.push_back(opaqueBlack); // the gap after each group
    }
    // Every index past the list reads this last entry.
    const std::size_t past = colorOf.size();
    colorOf.push_back(opaqueBlack);

    const int width = indexImage.width();
    const int height = indexImage.height();
    auto result = std::make_unique<QImage>(width, height, QImage::Format_ARGB32);
    if (result->isNull())
        return result;
    ArgbRowReader reader(indexImage);
    for (int y = 0; y < height; ++y)
        IndexRows::decode(reader.row(y), reinterpret_cast<QRgb*>(result->scanLine(y)), width, colorOf.data(),
                          past);
    return result;
}

std::unique_ptr<QImage> Palette::RecolorImage(const QImage& image) const
{
    // The position table with each color's remapped color in place of its position: one read
    // per pixel instead of two dependent ones, which on sheets of many colors are both misses.
    std::vector<QRgb> remapped(colors.size());
    forEachFetchedAhead(colors, [&](std::size_t i, const PaletteColor& color) {
        remapped[i] = color.GetRemappedColor().rgba();
    });
    const RgbLookup remappedOf =
        colorPositions.withPayloads([&](quint32 position) { return remapped[position]; });

    return mapVisiblePixels(
        image,
        [&](QRgb value) -> QRgb {
            const quint32* color = remappedOf.find(value);
            return color ? *color : opaqueBlack;
        },
        [&](QRgb value) {
            if (isVisible(value))
                remappedOf.prefetch(value);
        });
}

std::unique_ptr<QImage> Palette::CreateControlImage(const QImage& image) const
{
    // Each palette color takes the key color of the first group holding it; 0 (no group)
    // leaves the pixel transparent, and key colors are opaque, never 0.
    std::vector<QRgb> keyOf(colors.size(), 0);
    std::vector<QRgb> values;
    for (const auto& group : groups) {
        const QRgb key = group->GetOriginalColorCentroid().rgba();
        values.clear();
        appendMemberValues(*group, values);
        findPositions(colorPositions, values, [&](std::size_t, const quint32* position) {
            if (position && keyOf[*position] == 0)
                keyOf[*position] = key;
        });
    }

    return mapVisiblePixels(
        image,
        [&](QRgb value) -> QRgb {
            const quint32* position = colorPositions.find(value);
            return position ? keyOf[*position] : 0;
        },
        [&](QRgb value) {
            if (isVisible(value))
                colorPositions.prefetch(value);
        });
}

std::unique_ptr<QImage>
Palette::CreateSelectionOverlay(const QImage& image,
                                const std::vector<std::shared_ptr<PaletteColor>>& selection) const
{
    std::vector<QRgb> values;
    values.reserve(selection.size());
    std::shared_ptr<PaletteColor> first;
    for (const auto& color : selection) {
        if (!color)
            continue;
        if (!first)
            first = color;
        values.push_back(color->rgba());
    }
    if (!first)
        return nullptr;

    // The opposite hue, and a value half the range away, stand out against the selection.
    const QColor hsv = first->GetColor().toHsv();
    const double hue = hsv.hueF();
    const double saturation = hsv.saturationF();
    const double value = hsv.valueF();
    const QRgb mark =
        PaletteColor::colorFromHsv(PaletteColor::normalizeH(static_cast<float>(hue + 0.5)),
                                   PaletteColor::normalizeS(static_cast<float>(saturation)),
                                   value < 0.5 ? PaletteColor::normalizeV(static_cast<float>(value + 0.5))
                                               : PaletteColor::normalizeV(static_cast<float>(value - 0.5)))
            .rgba();

    const int width = image.width();
    const int height = image.height();
    auto result = std::make_unique<QImage>(width, height, QImage::Format_ARGB32);
    if (result->isNull())
        return result;

    // Only a few colors are selected, and on a painted sheet neighbours seldom repeat: every
    // pixel is asked, without the run check of the other images, whose branch would guess wrong
    // half the time.
    const ColorSet selected(values);
    ArgbRowReader reader(image);
    for (int y = 0; y < height; ++y)
        selected.markRow(reader.row(y), reinterpret_cast<QRgb*>(result->scanLine(y)), width, mark);
    return result;
}
