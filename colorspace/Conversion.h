#pragma once

// Conversions between RGB and every other color space of the library. All arithmetic is in
// double precision; nothing is clamped or rounded, so out-of-range inputs give out-of-range
// outputs, and no conversion allocates, throws or reports errors.

#include "colorspace/ColorSpace.h"

namespace ColorSpace {

/// Converts between RGB and the color space of the value type T. Defined for the twelve value
/// types of ColorSpace.h; the class holds no data.
template <typename T> class IConverter
{
public:
    /// Sets \a item from the RGB color \a color.
    static void ToColorSpace(const Rgb* color, T* item);

    /// Sets \a color to the RGB value of \a item.
    static void ToColor(Rgb* color, const T* item);
};

/// The XYZ converter, which also holds the reference white of the library.
template <> class IConverter<Xyz>
{
public:
    /// The CIE standard illuminant D65 with the 2 degree observer, (95.047, 100, 108.883) on
    /// the scale of Xyz. The Luv conversions are relative to it.
    static const Xyz whiteReference;

    /// Sets \a item from the RGB color \a color: the sRGB transfer curve is undone and the sRGB
    /// (D65) matrix applied.
    static void ToColorSpace(const Rgb* color, Xyz* item);

    /// Sets \a color to the RGB value of \a item, by the inverse matrix and the sRGB transfer
    /// curve. Negative linear channels stay on the linear segment and come out negative.
    static void ToColor(Rgb* color, const Xyz* item);
};

/// Copies the three components.
template <> void IConverter<Rgb>::ToColorSpace(const Rgb* color, Rgb* item);
/// Copies the three components.
template <> void IConverter<Rgb>::ToColor(Rgb* color, const Rgb* item);

template <> void IConverter<Hsl>::ToColorSpace(const Rgb* color, Hsl* item);
/// Hues outside [0, 360) are taken modulo 360.
template <> void IConverter<Hsl>::ToColor(Rgb* color, const Hsl* item);

template <> void IConverter<Lab>::ToColorSpace(const Rgb* color, Lab* item);
template <> void IConverter<Lab>::ToColor(Rgb* color, const Lab* item);

template <> void IConverter<Lch>::ToColorSpace(const Rgb* color, Lch* item);
template <> void IConverter<Lch>::ToColor(Rgb* color, const Lch* item);

template <> void IConverter<Luv>::ToColorSpace(const Rgb* color, Luv* item);
/// A lightness of exactly 0 gives black, whatever u and v hold.
template <> void IConverter<Luv>::ToColor(Rgb* color, const Luv* item);

template <> void IConverter<Yxy>::ToColorSpace(const Rgb* color, Yxy* item);
/// A chromaticity y of 0 gives X = Z = 0 (so black for (0, 0, 0)).
template <> void IConverter<Yxy>::ToColor(Rgb* color, const Yxy* item);

template <> void IConverter<Cmy>::ToColorSpace(const Rgb* color, Cmy* item);
template <> void IConverter<Cmy>::ToColor(Rgb* color, const Cmy* item);

template <> void IConverter<Cmyk>::ToColorSpace(const Rgb* color, Cmyk* item);
template <> void IConverter<Cmyk>::ToColor(Rgb* color, const Cmyk* item);

template <> void IConverter<Hsv>::ToColorSpace(const Rgb* color, Hsv* item);
/// Hues outside [0, 360) are taken modulo 360.
template <> void IConverter<Hsv>::ToColor(Rgb* color, const Hsv* item);

template <> void IConverter<Hsb>::ToColorSpace(const Rgb* color, Hsb* item);
template <> void IConverter<Hsb>::ToColor(Rgb* color, const Hsb* item);

template <> void IConverter<HunterLab>::ToColorSpace(const Rgb* color, HunterLab* item);
template <> void IConverter<HunterLab>::ToColor(Rgb* color, const HunterLab* item);

/// One channel of the HSL to RGB conversion: the value at hue fraction \a t of the piecewise
/// linear ramp between \a p and \a q. \a t is brought into range by at most one turn.
double Hue_2_RGB(double p, double q, double t);

} // namespace ColorSpace
