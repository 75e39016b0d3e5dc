#pragma once

// The color science library: one value type per color space, the converters between RGB and
// each space (Conversion.h) and the color difference metrics (Comparison.h). Including this
// header gives the whole library. Plain C++17 with no toolkit dependency, so that it can be
// used and tested on its own.

#include <typeinfo>

namespace ColorSpace {

class Rgb;

/// Converts between RGB and the color space of the value type T. Each supported type has its
/// two static operations defined in Conversion.cpp; see Conversion.h.
template <typename T> class IConverter;

/// Abstract base of every color value. A value knows how to set itself from RGB, how to
/// write itself as RGB and how to copy itself; every conversion between two non-RGB spaces
/// goes through RGB.
class IColorSpace
{
public:
    virtual ~IColorSpace() = default;

    /// Sets this value from the RGB color \a color (which is not changed).
    virtual void Initialize(const Rgb* color) = 0;

    /// Writes this value, converted to RGB, into \a color.
    virtual void ToRgb(Rgb* color) const = 0;

    /// Copies this value's components into \a color. When \a color is of another type it
    /// receives this color converted through RGB instead, so a mismatched call still yields
    /// the same color rather than corrupting memory.
    virtual void Copy(IColorSpace* color) const = 0;

    /// Stores this color in \a target, of color space T. A value that already is exactly a T
    /// is copied unchanged; anything else is converted to RGB and from RGB to T.
    template <typename T> void ConvertTo(T* target) const;

protected:
    // Values are copied as their concrete types only; hiding these keeps a copy through a
    // base reference from slicing.
    IColorSpace() = default;
    IColorSpace(const IColorSpace&) = default;
    IColorSpace& operator=(const IColorSpace&) = default;
};

/// Red, green and blue on the 0 to 255 scale of 8-bit channels, kept as unrounded doubles and
/// never clamped, so that conversions of out-of-gamut colors (negative or above 255 channels)
/// survive the trip through RGB.
class Rgb : public IColorSpace
{
public:
    double r = 0;
    double g = 0;
    double b = 0;

    Rgb() = default;
    Rgb(double r, double g, double b) : r(r), g(g), b(b) {}

    void Initialize(const Rgb* color) override;
    void ToRgb(Rgb* color) const override;
    void Copy(IColorSpace* color) const override;
};

/// CIE 1931 XYZ tristimulus values, scaled so that Y of the D65 reference white is 100
/// (white is 95.047, 100, 108.883).
class Xyz : public IColorSpace
{
public:
    double x = 0;
    double y = 0;
    double z = 0;

    Xyz() = default;
    Xyz(double x, double y, double z) : x(x), y(y), z(z) {}

    void Initialize(const Rgb* color) override;
    void ToRgb(Rgb* color) const override;
    void Copy(IColorSpace* color) const override;
};

/// Hue, saturation, lightness: hue in degrees [0, 360), saturation and lightness in percent
/// (0 to 100), unlike Hsv and Hsb which keep fractions.
class Hsl : public IColorSpace
{
public:
    double h = 0;
    double s = 0;
    double l = 0;

    Hsl() = default;
    Hsl(double h, double s, double l) : h(h), s(s), l(l) {}

    void Initialize(const Rgb* color) override;
    void ToRgb(Rgb* color) const override;
    void Copy(IColorSpace* color) const override;
};

/// CIE L*a*b* relative to D65: lightness 0 to 100, a (green to red) and b (blue to yellow)
/// signed and unbounded.
class Lab : public IColorSpace
{
public:
    double l = 0;
    double a = 0;
    double b = 0;

    Lab() = default;
    Lab(double l, double a, double b) : l(l), a(a), b(b) {}

    void Initialize(const Rgb* color) override;
    void ToRgb(Rgb* color) const override;
    void Copy(IColorSpace* color) const override;
};

/// CIE LCh(ab), the polar form of Lab: lightness 0 to 100, chroma from 0, hue angle in
/// degrees [0, 360).
class Lch : public IColorSpace
{
public:
    double l = 0;
    double c = 0;
    double h = 0;

    Lch() = default;
    Lch(double l, double c, double h) : l(l), c(c), h(h) {}

    void Initialize(const Rgb* color) override;
    void ToRgb(Rgb* color) const override;
    void Copy(IColorSpace* color) const override;
};

/// CIE L*u*v* relative to IConverter<Xyz>::whiteReference: lightness 0 to 100, u and v
/// signed.
class Luv : public IColorSpace
{
public:
    double l = 0;
    double u = 0;
    double v = 0;

    Luv() = default;
    Luv(double l, double u, double v) : l(l), u(u), v(v) {}

    void Initialize(const Rgb* color) override;
    void ToRgb(Rgb* color) const override;
    void Copy(IColorSpace* color) const override;
};

/// CIE xyY: luminance Y on the 0 to 100 scale of Xyz, then the chromaticity coordinates x and
/// y (0 to 1). Black has no chromaticity and is stored as (0, 0, 0).
class Yxy : public IColorSpace
{
public:
    double Y = 0;
    double x = 0;
    double y = 0;

    Yxy() = default;
    Yxy(double Y, double x, double y) : Y(Y), x(x), y(y) {}

    void Initialize(const Rgb* color) override;
    void ToRgb(Rgb* color) const override;
    void Copy(IColorSpace* color) const override;
};

/// Subtractive cyan, magenta, yellow, each 0 to 1 (the complement of RGB on a unit scale).
class Cmy : public IColorSpace
{
public:
    double c = 0;
    double m = 0;
    double y = 0;

    Cmy() = default;
    Cmy(double c, double m, double y) : c(c), m(m), y(y) {}

    void Initialize(const Rgb* color) override;
    void ToRgb(Rgb* color) const override;
    void Copy(IColorSpace* color) const override;
};

/// Cyan, magenta, yellow and key (black), each 0 to 1. The key takes the common part of the
/// three inks; the other three are relative to what the key leaves (pure black is 0, 0, 0, 1).
class Cmyk : public IColorSpace
{
public:
    double c = 0;
    double m = 0;
    double y = 0;
    double k = 0;

    Cmyk() = default;
    Cmyk(double c, double m, double y, double k) : c(c), m(m), y(y), k(k) {}

    void Initialize(const Rgb* color) override;
    void ToRgb(Rgb* color) const override;
    void Copy(IColorSpace* color) const override;
};

/// Hue, saturation, value: hue in degrees [0, 360), saturation and value as fractions 0 to 1.
class Hsv : public IColorSpace
{
public:
    double h = 0;
    double s = 0;
    double v = 0;

    Hsv() = default;
    Hsv(double h, double s, double v) : h(h), s(s), v(v) {}

    void Initialize(const Rgb* color) override;
    void ToRgb(Rgb* color) const override;
    void Copy(IColorSpace* color) const override;
};

/// Hue, saturation, brightness: the same numbers as Hsv under the other customary name (b is
/// the value), kept as a type of its own.
class Hsb : public IColorSpace
{
public:
    double h = 0;
    double s = 0;
    double b = 0;

    Hsb() = default;
    Hsb(double h, double s, double b) : h(h), s(s), b(b) {}

    void Initialize(const Rgb* color) override;
    void ToRgb(Rgb* color) const override;
    void Copy(IColorSpace* color) const override;
};

/// Hunter L, a, b computed from Xyz with the fixed coefficients 17.5 and 7: L 0 to 100, a and
/// b signed.
class HunterLab : public IColorSpace
{
public:
    double l = 0;
    double a = 0;
    double b = 0;

    HunterLab() = default;
    HunterLab(double l, double a, double b) : l(l), a(a), b(b) {}

    void Initialize(const Rgb* color) override;
    void ToRgb(Rgb* color) const override;
    void Copy(IColorSpace* color) const override;
};

} // namespace ColorSpace

// The converters and metrics are part of what this header offers. ConvertTo below names the
// converters only through its template parameter, so their declarations may follow it.
#include "colorspace/Comparison.h"
#include "colorspace/Conversion.h"

namespace ColorSpace {

template <typename T> void IColorSpace::ConvertTo(T* target) const
{
    if (typeid(*this) == typeid(T)) {
        Copy(target);
        return;
    }
    Rgb rgb;
    ToRgb(&rgb);
    IConverter<T>::ToColorSpace(&rgb, target);
}

} // namespace ColorSpace
