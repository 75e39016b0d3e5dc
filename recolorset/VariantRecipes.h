#pragma once

#include "model/PaletteGroupRemapParams.h"

#include <QString>

#include <vector>

/// One recolor variant of a set as it travels between the files, the command line and the
/// window: its name, exactly as the artist typed it, and one recipe per group in group order.
struct VariantRecipes
{
    QString name;
    std::vector<PaletteGroupRemapParams> recipes;
};
