#include "common/Recipes.h"

PaletteGroupRemapParams recipe(float hueShift, float valueScale, bool transparent)
{
    PaletteGroupRemapParams params;
    params.hueShift = hueShift;
    params.valueScale = valueScale;
    params.transparent = transparent;
    return params;
}

PaletteGroupRemapParams recipe(float hueShift, float saturationShift, float valueShift, float hueScale,
                               float saturationScale, float valueScale, bool transparent)
{
    return {hueShift, saturationShift, valueShift, hueScale, saturationScale, valueScale, transparent};
}
