/*
 * Measures how far apart two colors are, from a plain RGB distance to formulas that weight
 * lightness, chroma and hue separately. Each metric converts both arguments into local values of
 * its working space and then does pure arithmetic on them, so calls share no state and can come in
 * any order. ConvertTo copies a value already in that space unchanged, while others pass through
 * RGB. Identical colors give 0, and a larger result means a larger difference.
 */
#include "colorspace/Comparison.h"

#include "colorspace/ColorSpace.h"

#include <cmath>

namespace ColorSpace {

namespace {

constexpr double pi = 3.14159265358979323846;

double radians(double degrees)
{
    return degrees * pi / 180.0;
}

double square(double value)
{
    return value * value;
}

} // namespace

double EuclideanComparison::Compare(const IColorSpace* a, const IColorSpace* b)
{
    Rgb first;
    Rgb second;
    a->ToRgb(&first);
    b->ToRgb(&second);
    return std::sqrt(square(first.r - second.r) + square(first.g - second.g) + square(first.b - second.b));
}

double Cie1976Comparison::Compare(const IColorSpace* a, const IColorSpace* b)
{
    Lab first;
    Lab second;
    a->ConvertTo(&first);
    b->ConvertTo(&second);
    return std::sqrt(square(first.l - second.l) + square(first.a - second.a) + square(first.b - second.b));
}

Cie94Comparison::Application::Application(APPLICATION application)
{
    if (application == TEXTILES) {
        kl = 2.0;
        k1 = 0.048;
        k2 = 0.014;
    } else {
        kl = 1.0;
        k1 = 0.045;
        k2 = 0.015;
    }
}

double Cie94Comparison::Compare(const IColorSpace* a, const IColorSpace* b, APPLICATION application)
{
    const Application parameters(application);
    Lab first;
    Lab second;
    a->ConvertTo(&first);
    b->ConvertTo(&second);

    const double c1 = std::sqrt(square(first.a) + square(first.b));
    const double c2 = std::sqrt(square(second.a) + square(second.b));
    const double dL = first.l - second.l;
    const double dC = c1 - c2;
    // What remains of the squared a/b distance once the chroma part is removed is the hue part, so
    // no angle is needed. For (10, 0) against (0, 10) the chromas match and dH2 is 100 + 100 - 0 =
    // 200. It stays squared because the sum below needs it that way.
    const double dH2 = square(first.a - second.a) + square(first.b - second.b) - square(dC);
    // The first color is the reference: its chroma alone sets both weights.
    const double sC = 1.0 + parameters.k1 * c1;
    const double sH = 1.0 + parameters.k2 * c1;
    return std::sqrt(square(dL / parameters.kl) + square(dC / sC) + dH2 / square(sH));
}

double Cie2000Comparison::Compare(const IColorSpace* a, const IColorSpace* b)
{
    Lab first;
    Lab second;
    a->ConvertTo(&first);
    b->ConvertTo(&second);
    const double l1 = first.l, a1 = first.a, b1 = first.b;
    const double l2 = second.l, a2 = second.a, b2 = second.b;
    const double pow25To7 = 6103515625.0;

    const double cBar = (std::sqrt(square(a1) + square(b1)) + std::sqrt(square(a2) + square(b2))) / 2.0;
    const double cBar7 = std::pow(cBar, 7.0);
    // Stretches the a axis for colors of low chroma: g nears 0.5 around gray and falls towards 0
    // for vivid colors. At a mean chroma of 25 the ratio is one half and g is about 0.146.
    const double g = 0.5 * (1.0 - std::sqrt(cBar7 / (cBar7 + pow25To7)));

    const double a1Prime = (1.0 + g) * a1;
    const double a2Prime = (1.0 + g) * a2;
    const double c1Prime = std::sqrt(square(a1Prime) + square(b1));
    const double c2Prime = std::sqrt(square(a2Prime) + square(b2));

    // atan2 can return negative angles; adding a turn before fmod brings them into [0, 2 pi), so
    // -90 degrees becomes 270. The steps below rely on that range.
    const double h1Prime = std::fmod(std::atan2(b1, a1Prime) + 2.0 * pi, 2.0 * pi);
    const double h2Prime = std::fmod(std::atan2(b2, a2Prime) + 2.0 * pi, 2.0 * pi);

    double dhPrime = h2Prime - h1Prime;
    // Takes the short way round the circle: from 350 to 10 degrees the raw difference of -340
    // becomes 20.
    if (std::fabs(dhPrime) > pi) {
        dhPrime += h2Prime <= h1Prime ? 2.0 * pi : -2.0 * pi;
    }

    const double dLPrime = l2 - l1;
    const double dCPrime = c2Prime - c1Prime;
    // Zero when either color has no chroma, whatever its hue angle. The sign must survive, since
    // the rotation term multiplies it by the chroma difference.
    const double dHPrime = 2.0 * std::sqrt(c1Prime * c2Prime) * std::sin(dhPrime / 2.0);

    const double lBarPrime = (l1 + l2) / 2.0;
    const double cBarPrime = (c1Prime + c2Prime) / 2.0;

    // The wrapped mean is taken only beyond a small margin over pi, so two hues that are
    // opposite up to rounding noise keep the plain mean.
    const double hSum = h1Prime + h2Prime;
    double hBarPrime;
    if (std::fabs(h1Prime - h2Prime) > 3.141602653589793) {
        // Hues 300 and 20 sum to 320 and average to 340; 350 and 20 sum to 370 and average to 5.
        hBarPrime = hSum < 2.0 * pi ? (hSum + 2.0 * pi) / 2.0 : (hSum - 2.0 * pi) / 2.0;
    } else {
        hBarPrime = hSum / 2.0;
    }

    const double t = 1.0 - 0.17 * std::cos(hBarPrime - radians(30.0)) + 0.24 * std::cos(2.0 * hBarPrime) +
                     0.32 * std::cos(3.0 * hBarPrime + radians(6.0)) -
                     0.20 * std::cos(4.0 * hBarPrime - radians(63.0));

    const double lOffset2 = square(lBarPrime - 50.0);
    // Smallest, 1, at a mean lightness of 50, and about 1.75 at 0 or 100.
    const double sL = 1.0 + 0.015 * lOffset2 / std::sqrt(20.0 + lOffset2);
    const double sC = 1.0 + 0.045 * cBarPrime;
    const double sH = 1.0 + 0.015 * cBarPrime * t;

    const double cBarPrime7 = std::pow(cBarPrime, 7.0);
    const double rC = 2.0 * std::sqrt(cBarPrime7 / (cBarPrime7 + pow25To7));
    const double hBarDegrees = hBarPrime * 180.0 / pi;
    // The rotation peaks at 30 degrees for a mean hue of 275 and fades quickly on both sides, to
    // about 11 degrees at 250 or 300.
    const double dTheta = radians(30.0 * std::exp(-square((hBarDegrees - 275.0) / 25.0)));
    const double rT = -std::sin(2.0 * dTheta) * rC;

    const double lightness = dLPrime / sL;
    const double chroma = dCPrime / sC;
    const double hue = dHPrime / sH;
    return std::sqrt(square(lightness) + square(chroma) + square(hue) + rT * chroma * hue);
}

double CmcComparison::Compare(const IColorSpace* a, const IColorSpace* b)
{
    // The acceptability setting: lightness differences count half as much as chroma ones.
    const double l = 2.0;
    const double c = 1.0;

    Lch first;
    Lch second;
    a->ConvertTo(&first);
    b->ConvertTo(&second);

    const double h1 = radians(first.h);
    const double h2 = radians(second.h);
    const double a1 = first.c * std::cos(h1), b1 = first.c * std::sin(h1);
    const double a2 = second.c * std::cos(h2), b2 = second.c * std::sin(h2);

    const double dL = first.l - second.l;
    const double dC = first.c - second.c;
    const double dH2 = square(a1 - a2) + square(b1 - b2) - square(dC);

    // The first color is the reference: its lightness, chroma and hue set every weight.
    const double sL = first.l < 16.0 ? 0.511 : 0.040975 * first.l / (1.0 + 0.01765 * first.l);
    const double sC = 0.0638 * first.c / (1.0 + 0.0131 * first.c) + 0.638;
    const double c1Pow4 = square(square(first.c));
    const double f = std::sqrt(c1Pow4 / (c1Pow4 + 1900.0));
    // The range test reads the hue as stored, so an Lch argument needs its hue in [0, 360).
    const double t = 164.0 <= first.h && first.h <= 345.0
                         ? 0.56 + std::fabs(0.2 * std::cos(radians(first.h + 168.0)))
                         : 0.36 + std::fabs(0.4 * std::cos(radians(first.h + 35.0)));
    // For grays f is 0 and the hue weight equals sC; as chroma grows f nears 1 and the weight
    // approaches sC * t.
    const double sH = sC * (f * t + 1.0 - f);

    return std::sqrt(square(dL / (l * sL)) + square(dC / (c * sC)) + dH2 / square(sH));
}

} // namespace ColorSpace
