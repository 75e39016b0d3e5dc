#include "model/PaletteColor.h"

#include "model/HsvToRgb.h"

#include <algorithm>
#include <cmath>

namespace {
// Asked of the toolkit itself, once per color, rather than worked out again per remap.
quint16 alphaAsSet(const QColor& color)
{
    QColor probe(Qt::black);
    probe.setAlphaF(color.alphaF());
    return probe.rgba64().alpha();
}

PaletteColor::HsvReading readingOfHsv(const QColor& hsv)
{
    return {hsv.hueF(), hsv.saturationF(), hsv.valueF()};
}

// The normalizers, here where the remap of every member can have them inline.
inline float wrapHue(float hue)
{
    // Infinity would make the turn-by-turn wrap below loop forever.
    if (!std::isfinite(hue))
        return 0.0f;
    // Taking whole turns off one at a time is exact for every float below 2^24, so doing them
    // all at once in double gives the same bits without a loop whose length the input decides.
    if (hue > 1.0f)
        hue = static_cast<float>(double(hue) - std::ceil(double(hue) - 1.0));
    // Adding turns is exact until the last one, which rounds once: so a tiny negative hue
    // becomes exactly 1, as the one-at-a-time rule gives it.
    if (hue < 0.0f)
        hue = static_cast<float>(double(hue) + std::ceil(-double(hue)));
    return hue;
}

// NaN gives 1.
inline float clampUnit(float component)
{
    return std::max(0.0f, std::min(1.0f, component));
}

QRgba64 rgbaFromHsv(float hue, float saturation, float value, quint16 alpha)
{
    // Hue 1 is a full turn, red again; older toolkits refuse it as out of range, and -1
    // (achromatic) never reaches here because every caller wraps hues first.
    if (!(hue >= 0.0f && hue < 1.0f))
        hue = 0.0f;
    return HsvToRgb::convert(hue, clampUnit(saturation), clampUnit(value), alpha);
}
} // namespace

PaletteColor::PaletteColor(unsigned char red, unsigned char green, unsigned char blue)
    : PaletteColor(QColor(red, green, blue))
{
}

PaletteColor::PaletteColor(QColor color)
    : reading(hsvReadingOf(color)), remapAlpha(alphaAsSet(color)), invisible(color.alpha() == 0),
      argb(color.rgba()), remappedColor(color), color(color)
{
}

PaletteColor::HsvReading PaletteColor::hsvReadingOf(const QColor& color)
{
    return readingOfHsv(color.toHsv());
}

float PaletteColor::normalizeH(float hue)
{
    return wrapHue(hue);
}

float PaletteColor::normalizeS(float saturation)
{
    return clampUnit(saturation);
}

float PaletteColor::normalizeV(float value)
{
    return clampUnit(value);
}

QColor PaletteColor::colorFromHsv(float hue, float saturation, float value)
{
    return QColor(rgbaFromHsv(hue, saturation, value, 0xffff));
}

void PaletteColor::SetRemapParams(const QColor& centroid, const PaletteGroupRemapParams& params)
{
    SetRemapParams(hsvReadingOf(centroid), params);
}

void PaletteColor::SetRemapParams(const HsvReading& centroid, const PaletteGroupRemapParams& params)
{
    remappedColor = remappedUnder(centroid, params);
}

QColor PaletteColor::remappedUnder(const HsvReading& centroid, const PaletteGroupRemapParams& params) const
{
    // An invisible color stays invisible, and as transparent black: with the red, green and
    // blue of a recipe it could come out as transparent white, which separates the groups of a
    // palette image.
    if (params.transparent || invisible)
        return QColor(0, 0, 0, 0);

    const double h = reading.hue, s = reading.saturation, v = reading.value;
    const double hk = centroid.hue, sk = centroid.saturation, vk = centroid.value;

    // The short way round the hue circle, so that members either side of red stay together.
    float hueOffset = static_cast<float>(h - hk);
    while (hueOffset < -0.5f)
        hueOffset += 1.0f;
    while (hueOffset > 0.5f)
        hueOffset -= 1.0f;
    hueOffset *= params.hueScale;

    const float saturationOffset = static_cast<float>(double(params.saturationScale) * (s - sk));
    const float valueOffset = static_cast<float>(double(params.valueScale) * (v - vk));

    const float hue = wrapHue(static_cast<float>(hk + double(params.hueShift) + double(hueOffset)));
    const float saturation =
        clampUnit(static_cast<float>(sk + double(params.saturationShift) + double(saturationOffset)));
    const float value = clampUnit(static_cast<float>(vk + double(params.valueShift) + double(valueOffset)));

    // A recipe changes hue, saturation and value only: the soft edge or shadow of a sprite
    // must stay as see-through as it was painted. The alpha is copied at full precision.
    return QColor(rgbaFromHsv(hue, saturation, value, remapAlpha));
}
