/*
 * Moves variants between this step and the shared list, keeping their ids so that undo() can find
 * them again.
 */
#include "document/AddVariants.h"

AddVariants::AddVariants(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                         const QString& text, std::vector<RecolorVariants::Variant> added)
    : VariantStep(document, palette, variants, text), added(std::move(added))
{
    // Taken from the member, since the parameter of the same name is already moved from.
    for (const RecolorVariants::Variant& variant : this->added)
        ids.push_back(variant.id);
}

void AddVariants::redo()
{
    shownBefore = variants.shownId();
    for (RecolorVariants::Variant& variant : added)
        variants.insert(variants.count(), std::move(variant));
    added.clear();
    variants.show(ids.front(), palette);
    report(shownBefore);
}

void AddVariants::undo()
{
    const RecolorVariants::Id shownNow = variants.shownId();
    // Shown before the removal, so that no variant being taken out is still shown.
    variants.show(shownBefore, palette);
    for (const RecolorVariants::Id id : ids)
        added.push_back(variants.take(variants.positionOf(id)));
    report(shownNow);
}
