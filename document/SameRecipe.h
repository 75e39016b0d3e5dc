#pragma once

#include "model/PaletteGroupRemapParams.h"

/// Whether two recipes are equal to the bit: a recipe that only rounds to the same values is
/// another recipe.
bool sameRecipe(const PaletteGroupRemapParams& a, const PaletteGroupRemapParams& b);
