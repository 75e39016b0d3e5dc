/*
 * Compares six floats by their bytes, then the transparent flag.
 */
#include "document/SameRecipe.h"

#include <cstring>

bool sameRecipe(const PaletteGroupRemapParams& a, const PaletteGroupRemapParams& b)
{
    // By bytes 0.0 differs from -0.0, and a NaN matches its own copy.
    const float first[6] = {a.hueShift, a.saturationShift, a.valueShift,
                            a.hueScale, a.saturationScale, a.valueScale};
    const float second[6] = {b.hueShift, b.saturationShift, b.valueShift,
                             b.hueScale, b.saturationScale, b.valueScale};
    return std::memcmp(first, second, sizeof first) == 0 && a.transparent == b.transparent;
}
