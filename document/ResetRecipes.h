#pragma once

#include "document/ChangeGrouping.h"

/// "Reset Recolors": every group keeps its colors and gets the reset recipe in the shown variant.
class ResetRecipes : public ChangeGrouping
{
public:
    ResetRecipes(RecolorDocument* document, Palette& palette, RecolorVariants& variants);

protected:
    void edit(Palette& palette) override;
};
