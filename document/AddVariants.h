#pragma once

#include "document/VariantStep.h"

#include <vector>

/// "New Variant", "Add Variants": variants join the end of the list, and the first of them is
/// shown. Undo takes them out again and shows the variant shown before.
class AddVariants : public VariantStep
{
public:
    /// `added` is made by the store (RecolorVariants::make), not yet in the list; not empty.
    AddVariants(RecolorDocument* document, Palette& palette, RecolorVariants& variants, const QString& text,
                std::vector<RecolorVariants::Variant> added);

    void undo() override;
    void redo() override;

private:
    // The variants while they are out of the list; their ids, in order, while they are in it.
    std::vector<RecolorVariants::Variant> added;
    std::vector<RecolorVariants::Id> ids;
    RecolorVariants::Id shownBefore = 0;
};
