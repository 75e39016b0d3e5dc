#pragma once

#include "document/ChangeGrouping.h"

/// "Reset Recolors": every group keeps its colors and gets the reset recipe.
class ResetRecipes : public ChangeGrouping
{
public:
    ResetRecipes(RecolorDocument* document, Palette& palette);

protected:
    void edit(Palette& palette) override;
};
