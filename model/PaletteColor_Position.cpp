// Where a color lies in the space that automatic grouping clusters in, and how far apart two
// such positions are.

#include "model/PaletteColor.h"

#include "colorspace/ColorSpace.h"

#include <cmath>

namespace {

constexpr double twoPi = 6.283185307179586;

} // namespace

std::array<float, 3> PaletteColor::positionOf(const QColor& color, bool useCIEDistance, float hueWeight,
                                              float saturationWeight, float valueWeight)
{
    // Each HSV reading of a color that is not held as HSV converts it anew; the readings of one
    // conversion are the very same numbers. Achromatic colors read hue -1, which puts them on
    // the red axis in plain mode and makes a gray in CIE mode.
    const QColor hsv = color.toHsv();
    const double h = hsv.hueF();
    const double s = hsv.saturationF();
    const double v = hsv.valueF();

    if (useCIEDistance) {
        const ColorSpace::Hsv converted(h * 360.0, s * double(saturationWeight), v * double(valueWeight));
        ColorSpace::Xyz xyz;
        converted.ConvertTo(&xyz);
        return {float(xyz.x), float(xyz.y), float(xyz.z)};
    }

    const float angle = float(h * twoPi);
    // Lifting every radius by the hue boost keeps hue differences significant even between
    // weakly saturated colors.
    const float radius = hueWeight >= saturationWeight
                             ? float(double(hueWeight - saturationWeight) + double(saturationWeight) * s)
                             : float(double(saturationWeight - hueWeight) * s);
    return {radius * std::cos(angle), radius * std::sin(angle), float(double(valueWeight) * v)};
}

float PaletteColor::distance(const std::array<float, 3>& a, const std::array<float, 3>& b,
                             bool useCIEDistance)
{
    if (useCIEDistance) {
        const ColorSpace::Xyz first(a[0], a[1], a[2]);
        const ColorSpace::Xyz second(b[0], b[1], b[2]);
        return float(ColorSpace::Cie1976Comparison::Compare(&first, &second));
    }
    const double dx = a[0] - b[0];
    const double dy = a[1] - b[1];
    const double dz = a[2] - b[2];
    return float(dx * dx + dy * dy + dz * dz);
}

std::array<float, 3> PaletteColor::add(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

void PaletteColor::accumulate(std::array<float, 3>& a, const std::array<float, 3>& b)
{
    a[0] += b[0];
    a[1] += b[1];
    a[2] += b[2];
}

std::array<float, 3> PaletteColor::scalarDivide(const std::array<float, 3>& a, float d)
{
    if (d == 0.0f)
        return a;
    return {a[0] / d, a[1] / d, a[2] / d};
}
