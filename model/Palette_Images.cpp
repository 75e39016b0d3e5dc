#include "model/Palette.h"

#include "model/ArgbRowReader.h"
#include "model/RgbLookup.h"

namespace {

constexpr QRgb opaqueBlack = 0xff000000u;

bool isVisible(QRgb value)
{
    return qAlpha(value) != 0;
}

// Produces an image of the source's size whose every pixel is map(source pixel). Sprites
// consist of long runs of one color, so the map is asked again only where the color changes.
template <typename Map>
std::unique_ptr<QImage> mapPixels(const QImage& source, Map map)
{
    const int width = source.width();
    const int height = source.height();
    auto result = std::make_unique<QImage>(width, height, QImage::Format_ARGB32);
    if (result->isNull())
        return result;

    ArgbRowReader reader(source);
    QRgb previousIn = 0;
    QRgb previousOut = map(previousIn);
    for (int y = 0; y < height; ++y) {
        const QRgb* in = reader.row(y);
        QRgb* out = reinterpret_cast<QRgb*>(result->scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb value = in[x];
            if (value != previousIn) {
                previousIn = value;
                previousOut = map(value);
            }
            out[x] = previousOut;
        }
    }
    return result;
}

QRgb encodeIndex(std::size_t index)
{
    // Past 2^24 the blue channel cannot hold the index; the pixel is left transparent, as
    // writing an out-of-range color would leave it.
    if (index >= (std::size_t(1) << 24))
        return 0;
    return qRgba(int(index & 0xff), int((index >> 8) & 0xff), int(index >> 16), 255);
}

std::size_t decodeIndex(QRgb value)
{
    return std::size_t(qRed(value)) | (std::size_t(qGreen(value)) << 8) | (std::size_t(qBlue(value)) << 16);
}

} // namespace

std::unique_ptr<QImage> Palette::CreateIndexImage(const QImage& image, bool spaced) const
{
    const std::vector<std::shared_ptr<PaletteColor>> list = spaced ? getSpacedColorList() : colors;
    RgbLookup pixelOf(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i])
            *pixelOf.insert(list[i]->GetColor().rgba(), 0).first = encodeIndex(i);

    const QRgb unknown = encodeIndex(0);
    return mapPixels(image, [&](QRgb value) -> QRgb {
        if (!isVisible(value))
            return 0;
        const quint32* pixel = pixelOf.find(value);
        return pixel ? *pixel : unknown;
    });
}

std::unique_ptr<QImage> Palette::CreateColorImage(const QImage& indexImage) const
{
    const std::vector<std::shared_ptr<PaletteColor>> list = getSpacedColorList();
    std::vector<QRgb> colorOf(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        colorOf[i] = list[i] ? list[i]->GetColor().rgba() : opaqueBlack;

    return mapPixels(indexImage, [&](QRgb value) -> QRgb {
        if (!isVisible(value))
            return 0;
        const std::size_t index = decodeIndex(value);
        return index < colorOf.size() ? colorOf[index] : opaqueBlack;
    });
}

std::unique_ptr<QImage> Palette::RecolorImage(const QImage& image) const
{
    RgbLookup remapped(colors.size());
    for (const auto& color : colors)
        remapped.insert(color->GetColor().rgba(), color->GetRemappedColor().rgba());

    return mapPixels(image, [&](QRgb value) -> QRgb {
        if (!isVisible(value))
            return 0;
        const quint32* pixel = remapped.find(value);
        return pixel ? *pixel : opaqueBlack;
    });
}

std::unique_ptr<QImage> Palette::CreateControlImage(const QImage& image) const
{
    // Every palette color starts without a key (0, which leaves the pixel transparent); then
    // each takes the key color of the first group holding it. Key colors are opaque, never 0.
    RgbLookup keyOf(colors.size());
    for (const auto& color : colors)
        keyOf.insert(color->GetColor().rgba(), 0);
    for (const auto& group : groups) {
        const QRgb key = group->GetOriginalColorCentroid().rgba();
        for (const auto& entry : group->colorIndex) {
            quint32* pixel = keyOf.find(entry.first);
            if (pixel && *pixel == 0)
                *pixel = key;
        }
    }

    return mapPixels(image, [&](QRgb value) -> QRgb {
        if (!isVisible(value))
            return 0;
        const quint32* pixel = keyOf.find(value);
        return pixel ? *pixel : 0;
    });
}

std::unique_ptr<QImage> Palette::CreateSelectionOverlay(const QImage& image,
    const std::vector<std::shared_ptr<PaletteColor>>& selection) const
{
    RgbLookup selected(selection.size());
    std::shared_ptr<PaletteColor> first;
    for (const auto& color : selection) {
        if (!color)
            continue;
        if (!first)
            first = color;
        selected.insert(color->GetColor().rgba(), 0);
    }
    if (!first)
        return nullptr;

    // The opposite hue, and a value half the range away, stand out against the selection.
    const QColor hsv = first->GetColor().toHsv();
    const double hue = hsv.hueF();
    const double saturation = hsv.saturationF();
    const double value = hsv.valueF();
    const QRgb mark = PaletteColor::colorFromHsv(
        PaletteColor::normalizeH(static_cast<float>(hue + 0.5)),
        PaletteColor::normalizeS(static_cast<float>(saturation)),
        value < 0.5 ? PaletteColor::normalizeV(static_cast<float>(value + 0.5))
                    : PaletteColor::normalizeV(static_cast<float>(value - 0.5)))
                          .rgba();

    return mapPixels(image, [&](QRgb pixel) -> QRgb { return selected.contains(pixel) ? mark : 0; });
}
