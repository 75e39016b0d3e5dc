#pragma once

#include "model/PaletteGroupRemapParams.h"

#include <QColor>

#include <array>

// One distinct color of the open images: `color` is the pixel color exactly as found, alpha
// included, and never changes; `remappedColor` is what the group's recipe turns it into. Both are
// QColor values as the toolkit gives them, so HSV readings are taken from the full 16-bit
// components. Instances are shared between the palette, its groups and the selection, and their
// identity is the object; lookups by color go through `color.rgba()`.
class PaletteColor
{
public:
    /// An opaque color from red, green and blue; the remapped color starts equal to it.
    PaletteColor(unsigned char red, unsigned char green, unsigned char blue);
    /// The given color, alpha included; the remapped color starts equal to it.
    explicit PaletteColor(QColor color);

    /// The original color.
    QColor GetColor() const { return color; }
    /// The color that the last recipe produced.
    QColor GetRemappedColor() const { return remappedColor; }
    /// GetColor().rgba(), kept at hand: the pictures of a sheet ask it of every palette color.
    /// (The remapped color's is not: it would cost every recompute of a group more than it saves.)
    QRgb rgba() const { return argb; }
    /// A color's HSV readings, hueF(), saturationF() and valueF() of its toHsv() (hue -1 for an
    /// achromatic color): the numbers the recolor arithmetic starts from.
    struct HsvReading
    {
        double hue;
        double saturation;
        double value;
    };
    /// The readings of the given color.
    static HsvReading hsvReadingOf(const QColor& color);
    /// The original color's readings, taken once.
    const HsvReading& GetHsvReading() const { return reading; }

    /// Recomputes the remapped color from the original color, the group's original centroid
    /// and the group's recipe. The result keeps the original color's alpha unless the recipe is
    /// transparent or the original color fully transparent, in which cases it is transparent
    /// black.
    void SetRemapParams(const QColor& centroid, const PaletteGroupRemapParams& params);
    /// The same, from the centroid's readings: a group reads its centroid once for all members.
    void SetRemapParams(const HsvReading& centroid, const PaletteGroupRemapParams& params);
    /// The remapped color that SetRemapParams(centroid, params) would store, changing nothing:
    /// the one arithmetic of both, so that a recipe worked out without being applied (a variant
    /// that is not shown) gives the very same color.
    QColor remappedUnder(const HsvReading& centroid, const PaletteGroupRemapParams& params) const;

    /// Wraps a hue into [0, 1] by whole turns. An input of exactly 1 stays 1; callers that make
    /// colors go through colorFromHsv, which reads hue 1 as hue 0. A value that is not finite
    /// (only hostile palette metadata produces one) gives 0.
    static float normalizeH(float hue);
    /// Clamps a saturation to [0, 1]; NaN gives 1.
    static float normalizeS(float saturation);
    /// Clamps a value to [0, 1]; NaN gives 1.
    static float normalizeV(float value);

    /// The opaque RGB color with the given hue, saturation and value, each expected in [0, 1]
    /// (use the normalize functions). Hue 1 is the same hue as 0 and gives the same color.
    static QColor colorFromHsv(float hue, float saturation, float value);

    /// Where a color lies in the space that automatic grouping clusters in, under the given
    /// clustering settings (ColorClustering::Settings, which callers go through): CIE XYZ with
    /// useCIEDistance, else a point of a hue/saturation/value cylinder whose radius hueWeight
    /// lifts.
    static std::array<float, 3> positionOf(const QColor& color, bool useCIEDistance, float hueWeight,
                                           float saturationWeight, float valueWeight);
    /// How far apart two positions are: the squared Euclidean distance in plain mode, the CIE
    /// 1976 difference of the positions read as XYZ with useCIEDistance. Only the order of
    /// distances is meaningful.
    static float distance(const std::array<float, 3>& a, const std::array<float, 3>& b, bool useCIEDistance);
    /// Component-wise sum.
    static std::array<float, 3> add(const std::array<float, 3>& a, const std::array<float, 3>& b);
    /// Adds b to a, component by component.
    static void accumulate(std::array<float, 3>& a, const std::array<float, 3>& b);
    /// a divided by d component by component; a unchanged when d is 0.
    static std::array<float, 3> scalarDivide(const std::array<float, 3>& a, float d);

private:
    // What every recompute of a group reads and writes comes first, so that it shares the
    // cache lines fetched ahead of the walk over the members.
    HsvReading reading;
    // The alpha every recipe but the transparent one gives the remapped color, as setAlphaF()
    // stores the original's alphaF(); and whether the original is invisible.
    quint16 remapAlpha;
    bool invisible;
    QRgb argb;
    QColor remappedColor;
    QColor color;
};
