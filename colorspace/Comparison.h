#pragma once

// Color difference metrics. Each takes two colors of any space, converts both into the space
// its formula works in (through RGB where they are not already there) and returns the
// difference as a double. Both arguments must point to existing values; neither is changed.

namespace ColorSpace {

class IColorSpace;

/// Straight-line distance in RGB on the 0 to 255 scale.
class EuclideanComparison
{
public:
    /// The Euclidean distance between \a a and \a b in RGB.
    static double Compare(const IColorSpace* a, const IColorSpace* b);
};

/// The CIE 1976 color difference: straight-line distance in CIE L*a*b*.
class Cie1976Comparison
{
public:
    /// The CIE76 difference between \a a and \a b.
    static double Compare(const IColorSpace* a, const IColorSpace* b);
};

/// The CIE 1994 color difference in CIE L*a*b*, with the chroma and hue weights taken from the
/// chroma of the first argument (the reference), so exchanging the arguments can change the
/// result.
class Cie94Comparison
{
public:
    /// The two parameter sets of the formula.
    enum APPLICATION { GRAPHIC_ARTS = 0, TEXTILES = 1 };

    /// The lightness weight kl and the chroma and hue factors k1 and k2 of one parameter set.
    struct Application
    {
        double kl;
        double k1;
        double k2;

        /// The values of \a application: (2, 0.048, 0.014) for TEXTILES and (1, 0.045, 0.015)
        /// for GRAPHIC_ARTS and any other value.
        explicit Application(APPLICATION application);
    };

    /// The CIE94 difference of \a b from the reference \a a, with the parameters of
    /// \a application.
    static double Compare(const IColorSpace* a, const IColorSpace* b, APPLICATION application);
};

/// The CIEDE2000 color difference in CIE L*a*b* with kL = kC = kH = 1. The mean hue takes the
/// wrapped branch only when the two hues are more than pi + 0.00001 radians apart, so hues
/// that are opposite up to rounding noise keep the plain mean.
class Cie2000Comparison
{
public:
    /// The CIEDE2000 difference between \a a and \a b.
    static double Compare(const IColorSpace* a, const IColorSpace* b);
};

/// The CMC l:c color difference with l = 2 and c = 1 (the acceptability setting), computed in
/// CIE LCh(ab). The weights come from the first argument (the reference), so exchanging the
/// arguments can change the result.
class CmcComparison
{
public:
    /// The CMC 2:1 difference of \a b from the reference \a a.
    static double Compare(const IColorSpace* a, const IColorSpace* b);
};

} // namespace ColorSpace
