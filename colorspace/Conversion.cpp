#include "colorspace/Conversion.h"

#include <algorithm>
#include <cmath>

namespace ColorSpace {

const Xyz IConverter<Xyz>::whiteReference(95.047, 100.000, 108.883);

namespace {

constexpr double pi = 3.14159265358979323846;

// Lab uses the D65 white as literals rather than whiteReference; the numbers are the same.
constexpr double labWhiteX = 95.047;
constexpr double labWhiteY = 100.000;
constexpr double labWhiteZ = 108.883;

double linearize(double channel)
{
    const double c = channel / 255.0;
    const double linear = c > 0.04045 ? std::pow((c + 0.055) / 1.055, 2.4) : c / 12.92;
    return linear * 100.0;
}

// The inverse of linearize for one channel on a 0 to 1 scale. Negative values take the linear
// branch, which keeps out-of-gamut colors finite instead of raising a negative number to a
// fractional power.
double encode(double linear)
{
    const double c = linear > 0.0031308 ? 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055 : 12.92 * linear;
    return c * 255.0;
}

// The hue in degrees [0, 360) shared by HSV and HSL, from channels on a 0 to 1 scale. A tie for
// the maximum is settled for red, then green; either branch gives the same angle there.
double hueDegrees(double r, double g, double b, double max, double delta)
{
    if (delta == 0.0) {
        return 0.0;
    }
    double h;
    if (r == max) {
        h = (g - b) / delta;
    } else if (g == max) {
        h = (b - r) / delta + 2.0;
    } else {
        h = (r - g) / delta + 4.0;
    }
    return std::fmod(h * 60.0 + 360.0, 360.0);
}

void hsvFromRgb(const Rgb& color, double& h, double& s, double& v)
{
    const double r = color.r / 255.0;
    const double g = color.g / 255.0;
    const double b = color.b / 255.0;
    const double max = std::max(r, std::max(g, b));
    const double min = std::min(r, std::min(g, b));
    const double delta = max - min;

    h = hueDegrees(r, g, b, max, delta);
    // Below a thousandth the ratio would amplify noise in near-black colors into full
    // saturation.
    s = max > 0.001 ? delta / max : 0.0;
    v = max;
}

void rgbFromHsv(double h, double s, double v, Rgb& color)
{
    // A hue is an angle: taking it modulo 360 makes 420 the same as 60 and -60 the same as
    // 300. Hues already in [0, 360) are left exactly as they are. The sector stays a double
    // so that huge or non-finite hues cannot overflow an integer conversion.
    h -= 360.0 * std::floor(h / 360.0);
    const double sector = std::floor(h / 60.0);
    const double chroma = s * v;
    const double x = (1.0 - std::fabs(std::fmod(h / 60.0, 2.0) - 1.0)) * chroma;
    const double m = v - chroma;

    double r = chroma;
    double g = 0.0;
    double b = x;
    if (sector == 0.0) {
        g = x;
        b = 0.0;
    } else if (sector == 1.0) {
        r = x;
        g = chroma;
        b = 0.0;
    } else if (sector == 2.0) {
        r = 0.0;
        g = chroma;
    } else if (sector == 3.0) {
        r = 0.0;
        g = x;
        b = chroma;
    } else if (sector == 4.0) {
        r = x;
        b = chroma;
    }
    // Otherwise sector 5, or 6 for a hue that rounded up to 360 in the reduction above, whose
    // x is 0 so that it gives the color of hue 0.
    color.r = (r + m) * 255.0;
    color.g = (g + m) * 255.0;
    color.b = (b + m) * 255.0;
}

double labF(double t)
{
    return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
}

double cube(double t)
{
    return t * t * t;
}

double labFInverse(double f)
{
    const double f3 = cube(f);
    return f3 > 0.008856 ? f3 : (f - 16.0 / 116.0) / 7.787;
}

void labFromRgb(const Rgb& color, double& l, double& a, double& b)
{
    Xyz xyz;
    IConverter<Xyz>::ToColorSpace(&color, &xyz);
    const double fx = labF(xyz.x / labWhiteX);
    const double fy = labF(xyz.y / labWhiteY);
    const double fz = labF(xyz.z / labWhiteZ);
    l = 116.0 * fy - 16.0;
    a = 500.0 * (fx - fy);
    b = 200.0 * (fy - fz);
}

void rgbFromLab(double l, double a, double b, Rgb& color)
{
    const double fy = (l + 16.0) / 116.0;
    const double fx = a / 500.0 + fy;
    const double fz = fy - b / 200.0;
    const Xyz xyz(labFInverse(fx) * labWhiteX, labFInverse(fy) * labWhiteY, labFInverse(fz) * labWhiteZ);
    IConverter<Xyz>::ToColor(&color, &xyz);
}

} // namespace

double Hue_2_RGB(double p, double q, double t)
{
    if (t < 0.0) {
        t += 1.0;
    }
    if (t > 1.0) {
        t -= 1.0;
    }
    if (6.0 * t < 1.0) {
        return p + (q - p) * 6.0 * t;
    }
    if (2.0 * t < 1.0) {
        return q;
    }
    if (3.0 * t < 2.0) {
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    }
    return p;
}

// RGB

template <> void IConverter<Rgb>::ToColorSpace(const Rgb* color, Rgb* item)
{
    item->r = color->r;
    item->g = color->g;
    item->b = color->b;
}

template <> void IConverter<Rgb>::ToColor(Rgb* color, const Rgb* item)
{
    color->r = item->r;
    color->g = item->g;
    color->b = item->b;
}

// XYZ

void IConverter<Xyz>::ToColorSpace(const Rgb* color, Xyz* item)
{
    const double r = linearize(color->r);
    const double g = linearize(color->g);
    const double b = linearize(color->b);
    item->x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    item->y = 0.2126729 * r + 0.7151522 * g + 0.072175 * b;
    item->z = 0.0193339 * r + 0.119192 * g + 0.9503041 * b;
}

void IConverter<Xyz>::ToColor(Rgb* color, const Xyz* item)
{
    const double x = item->x / 100.0;
    const double y = item->y / 100.0;
    const double z = item->z / 100.0;
    color->r = encode(3.2404542 * x - 1.5371385 * y - 0.4985314 * z);
    color->g = encode(-0.969266 * x + 1.8760108 * y + 0.041556 * z);
    color->b = encode(0.0556434 * x - 0.2040259 * y + 1.0572252 * z);
}

// HSL

template <> void IConverter<Hsl>::ToColorSpace(const Rgb* color, Hsl* item)
{
    const double r = color->r / 255.0;
    const double g = color->g / 255.0;
    const double b = color->b / 255.0;
    const double max = std::max(r, std::max(g, b));
    const double min = std::min(r, std::min(g, b));
    const double delta = max - min;
    const double l = (max + min) / 2.0;

    double s = 0.0;
    if (delta != 0.0) {
        s = l < 0.5 ? delta / (max + min) : delta / (1.0 - std::fabs(2.0 * l - 1.0));
    }
    item->h = hueDegrees(r, g, b, max, delta);
    item->s = s * 100.0;
    item->l = l * 100.0;
}

template <> void IConverter<Hsl>::ToColor(Rgb* color, const Hsl* item)
{
    if (item->s == 0.0) {
        const double gray = item->l / 100.0 * 255.0;
        color->r = gray;
        color->g = gray;
        color->b = gray;
        return;
    }
    const double s = item->s / 100.0;
    const double l = item->l / 100.0;
    // Hue_2_RGB brings its argument into range by one turn only, which covers hues in
    // [0, 360]; reducing the hue first makes any angle work. It is exact for [0, 360).
    double h = item->h / 360.0;
    h -= std::floor(h);
    const double q = l < 0.5 ? l * (1.0 + s) : (l + s) - s * l;
    const double p = 2.0 * l - q;
    color->r = 255.0 * Hue_2_RGB(p, q, h + 1.0 / 3.0);
    color->g = 255.0 * Hue_2_RGB(p, q, h);
    color->b = 255.0 * Hue_2_RGB(p, q, h - 1.0 / 3.0);
}

// Lab

template <> void IConverter<Lab>::ToColorSpace(const Rgb* color, Lab* item)
{
    labFromRgb(*color, item->l, item->a, item->b);
}

template <> void IConverter<Lab>::ToColor(Rgb* color, const Lab* item)
{
    rgbFromLab(item->l, item->a, item->b, *color);
}

// LCh

template <> void IConverter<Lch>::ToColorSpace(const Rgb* color, Lch* item)
{
    double l, a, b;
    labFromRgb(*color, l, a, b);
    double h = std::atan2(b, a) * 180.0 / pi;
    if (h < 0.0) {
        h += 360.0;
    } else if (h >= 360.0) {
        h -= 360.0;
    }
    item->l = l;
    item->c = std::sqrt(a * a + b * b);
    item->h = h;
}

template <> void IConverter<Lch>::ToColor(Rgb* color, const Lch* item)
{
    const double h = item->h * pi / 180.0;
    rgbFromLab(item->l, item->c * std::cos(h), item->c * std::sin(h), *color);
}

// Luv

template <> void IConverter<Luv>::ToColorSpace(const Rgb* color, Luv* item)
{
    const Xyz& white = IConverter<Xyz>::whiteReference;
    Xyz xyz;
    IConverter<Xyz>::ToColorSpace(color, &xyz);

    const double yr = xyz.y / white.y;
    const double l = yr > 0.008856451679035631 ? 116.0 * std::cbrt(yr) - 16.0 : 903.2962962962963 * yr;

    const double d = xyz.x + 15.0 * xyz.y + 3.0 * xyz.z;
    const double dn = white.x + 15.0 * white.y + 3.0 * white.z;
    // Black has no chromaticity; its ratios are taken as 0 (l is 0 there, so u and v are too).
    const double xd = d > 0.001 ? xyz.x / d : 0.0;
    const double yd = d > 0.001 ? xyz.y / d : 0.0;
    item->l = l;
    item->u = 52.0 * l * (xd - white.x / dn);
    item->v = 117.0 * l * (yd - white.y / dn);
}

template <> void IConverter<Luv>::ToColor(Rgb* color, const Luv* item)
{
    const double l = item->l;
    if (l == 0.0) {
        // Zero lightness means zero luminance; the general formulas would divide 0 by 0.
        const Xyz black(0.0, 0.0, 0.0);
        IConverter<Xyz>::ToColor(color, &black);
        return;
    }
    const Xyz& white = IConverter<Xyz>::whiteReference;
    const double yr = l > 8.0 ? cube((l + 16.0) / 116.0) : l / 903.2962962962963;
    const double dn = white.x + 15.0 * white.y + 3.0 * white.z;
    const double un = 4.0 * white.x / dn;
    const double vn = 9.0 * white.y / dn;

    const double a = (52.0 * l / (item->u + 13.0 * l * un) - 1.0) / 3.0;
    const double b = -5.0 * yr;
    const double c = -1.0 / 3.0;
    const double d = yr * (39.0 * l / (item->v + 13.0 * l * vn) - 5.0);
    const double x = (d - b) / (a - c);
    const double z = x * a + b;
    const Xyz xyz(100.0 * x, 100.0 * yr, 100.0 * z);
    IConverter<Xyz>::ToColor(color, &xyz);
}

// xyY

template <> void IConverter<Yxy>::ToColorSpace(const Rgb* color, Yxy* item)
{
    Xyz xyz;
    IConverter<Xyz>::ToColorSpace(color, &xyz);
    const double sum = xyz.x + xyz.y + xyz.z;
    item->Y = xyz.y;
    if (sum == 0.0) {
        item->x = 0.0;
        item->y = 0.0;
    } else {
        item->x = xyz.x / sum;
        item->y = xyz.y / sum;
    }
}

template <> void IConverter<Yxy>::ToColor(Rgb* color, const Yxy* item)
{
    // y is 0 only for black (as stored by ToColorSpace); dividing by it would give NaN there.
    const double scale = item->y == 0.0 ? 0.0 : item->Y / item->y;
    const Xyz xyz(item->x * scale, item->Y, (1.0 - item->x - item->y) * scale);
    IConverter<Xyz>::ToColor(color, &xyz);
}

// CMY

template <> void IConverter<Cmy>::ToColorSpace(const Rgb* color, Cmy* item)
{
    item->c = 1.0 - color->r / 255.0;
    item->m = 1.0 - color->g / 255.0;
    item->y = 1.0 - color->b / 255.0;
}

template <> void IConverter<Cmy>::ToColor(Rgb* color, const Cmy* item)
{
    color->r = (1.0 - item->c) * 255.0;
    color->g = (1.0 - item->m) * 255.0;
    color->b = (1.0 - item->y) * 255.0;
}

// CMYK

template <> void IConverter<Cmyk>::ToColorSpace(const Rgb* color, Cmyk* item)
{
    const double c = 1.0 - color->r / 255.0;
    const double m = 1.0 - color->g / 255.0;
    const double y = 1.0 - color->b / 255.0;
    const double k = std::min(1.0, std::min(c, std::min(m, y)));
    // Near black the remaining inks would be divided by almost nothing; black is all key.
    if (std::fabs(k - 1.0) >= 0.001) {
        item->c = (c - k) / (1.0 - k);
        item->m = (m - k) / (1.0 - k);
        item->y = (y - k) / (1.0 - k);
    } else {
        item->c = 0.0;
        item->m = 0.0;
        item->y = 0.0;
    }
    item->k = k;
}

template <> void IConverter<Cmyk>::ToColor(Rgb* color, const Cmyk* item)
{
    const double k = item->k;
    color->r = (1.0 - (k + (1.0 - k) * item->c)) * 255.0;
    color->g = (1.0 - (k + (1.0 - k) * item->m)) * 255.0;
    color->b = (1.0 - (k + (1.0 - k) * item->y)) * 255.0;
}

// HSV

template <> void IConverter<Hsv>::ToColorSpace(const Rgb* color, Hsv* item)
{
    hsvFromRgb(*color, item->h, item->s, item->v);
}

template <> void IConverter<Hsv>::ToColor(Rgb* color, const Hsv* item)
{
    rgbFromHsv(item->h, item->s, item->v, *color);
}

// HSB

template <> void IConverter<Hsb>::ToColorSpace(const Rgb* color, Hsb* item)
{
    hsvFromRgb(*color, item->h, item->s, item->b);
}

template <> void IConverter<Hsb>::ToColor(Rgb* color, const Hsb* item)
{
    const Hsv hsv(item->h, item->s, item->b);
    IConverter<Hsv>::ToColor(color, &hsv);
}

// Hunter Lab

template <> void IConverter<HunterLab>::ToColorSpace(const Rgb* color, HunterLab* item)
{
    Xyz xyz;
    IConverter<Xyz>::ToColorSpace(color, &xyz);
    item->l = 10.0 * std::sqrt(xyz.y);
    if (xyz.y != 0.0) {
        item->a = 17.5 * (1.02 * xyz.x - xyz.y) / std::sqrt(xyz.y);
        item->b = 7.0 * (xyz.y - 0.847 * xyz.z) / std::sqrt(xyz.y);
    } else {
        item->a = 0.0;
        item->b = 0.0;
    }
}

template <> void IConverter<HunterLab>::ToColor(Rgb* color, const HunterLab* item)
{
    const double y = item->l * item->l / 100.0;
    const double x = ((item->a / 17.5) * (item->l / 10.0) + y) / 1.02;
    const double z = -((item->b / 7.0) * (item->l / 10.0) - y) / 0.847;
    const Xyz xyz(x, y, z);
    IConverter<Xyz>::ToColor(color, &xyz);
}

} // namespace ColorSpace
