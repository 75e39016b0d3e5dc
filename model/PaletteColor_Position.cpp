// Where a color lies in the space that automatic grouping clusters in, and how far apart two
// such positions are.

#include "model/PaletteColor.h"

#include "colorspace/ColorSpace.h"

#include <cmath>

bool PaletteColor::UseCIEDistance = false;
float PaletteColor::HueWeight = 1.0f;
float PaletteColor::SaturationWeight = 0.5f;
float PaletteColor::ValueWeight = 0.5f;

namespace {

constexpr double twoPi = 6.283185307179586;

} // namespace

std::array<float, 3> PaletteColor::position() const
{
    // Achromatic colors read hue -1, which puts them on the red axis in plain mode and makes a
    // gray in CIE mode.
    const double h = color.hueF();
    const double s = color.saturationF();
    const double v = color.valueF();

    if (UseCIEDistance) {
        const ColorSpace::Hsv hsv(h * 360.0, s * double(SaturationWeight), v * double(ValueWeight));
        ColorSpace::Xyz xyz;
        hsv.ConvertTo(&xyz);
        return {float(xyz.x), float(xyz.y), float(xyz.z)};
    }

    const float angle = float(h * twoPi);
    // Lifting every radius by the hue boost keeps hue differences significant even between
    // weakly saturated colors.
    const float radius = HueWeight >= SaturationWeight
                             ? float(double(HueWeight - SaturationWeight) + double(SaturationWeight) * s)
                             : float(double(SaturationWeight - HueWeight) * s);
    return {radius * std::cos(angle), radius * std::sin(angle), float(double(ValueWeight) * v)};
}

float PaletteColor::distance(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    if (UseCIEDistance) {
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
