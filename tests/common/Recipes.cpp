/*
 * Fills recipe structs for tests, singly or as a graded series with one per group.
 */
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
    // The values are matched to the struct's members by position, so their order here must follow
    // the declaration.
    return {hueShift, saturationShift, valueShift, hueScale, saturationScale, valueScale, transparent};
}

std::vector<PaletteGroupRemapParams> turnedRecipes(int groupCount, float hueShift, int transparentGroup)
{
    std::vector<PaletteGroupRemapParams> recipes;
    // With hueShift 0.1, three groups get hues 0.1, 0.2, 0.3 and value scales 1.0, 0.9, 0.8. A
    // transparentGroup of -1 matches no group.
    for (int g = 0; g < groupCount; ++g)
        recipes.push_back(recipe(hueShift * float(g + 1), 1.0f - 0.1f * float(g), g == transparentGroup));
    return recipes;
}
