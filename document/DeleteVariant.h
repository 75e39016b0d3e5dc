#pragma once

#include "document/VariantStep.h"

/// "Delete Variant": the variant leaves the list with its recipes. When it is the shown one,
/// its neighbour is shown: the one after it, or before it when it is the last. Undo puts it back
/// at its place and shows what was shown before.
class DeleteVariant : public VariantStep
{
public:
    /// The variant at `position`, which is not the only one.
    DeleteVariant(RecolorDocument* document, Palette& palette, RecolorVariants& variants, int position);

    void undo() override;
    void redo() override;

private:
    RecolorVariants::Id id;
    int position;
    RecolorVariants::Variant deleted;
    RecolorVariants::Id shownBefore = 0;
};
