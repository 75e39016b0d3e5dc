#pragma once

#include "document/ChangeGrouping.h"

/// "Reset Groups": every color back in one group with the reset recipe.
class ResetGroups : public ChangeGrouping
{
public:
    ResetGroups(RecolorDocument* document, Palette& palette, RecolorVariants& variants);

protected:
    void edit(Palette& palette) override;
};
