#pragma once

#include "document/VariantStep.h"

/// "Move Variant": the variant takes another place in the list; the shown one stays shown.
class MoveVariant : public VariantStep
{
public:
    MoveVariant(RecolorDocument* document, Palette& palette, RecolorVariants& variants, int from, int to);

    void undo() override;
    void redo() override;

private:
    RecolorVariants::Id id;
    int from;
    int to;
};
