#pragma once

#include "model/PaletteGroupRemapParams.h"

#include <vector>

/// A recipe that shifts the hue and scales the value, the two fields that tell recipes apart at a
/// glance; everything else is the reset recipe's.
PaletteGroupRemapParams recipe(float hueShift, float valueScale = 1.0f, bool transparent = false);

/// A recipe of every field, in the order the palette image stores them.
PaletteGroupRemapParams recipe(float hueShift, float saturationShift, float valueShift, float hueScale,
                               float saturationScale, float valueScale, bool transparent = false);

/// One recipe per group, each telling its variant apart at a glance: the hue turned by hueShift
/// times the group's number and the value scaled down a little more in each group; with
/// `transparentGroup`, that group made transparent.
std::vector<PaletteGroupRemapParams> turnedRecipes(int groupCount, float hueShift, int transparentGroup = -1);
