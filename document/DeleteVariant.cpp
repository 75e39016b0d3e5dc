/*
 * Takes a variant out of the list and holds it, recipes included, so that undo() can insert the
 * same one again.
 */
#include "document/DeleteVariant.h"

#include <QCoreApplication>

DeleteVariant::DeleteVariant(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                             int position)
    : VariantStep(document, palette, variants,
                  QCoreApplication::translate("RecolorDocument", "Delete Variant")),
      id(variants.at(position).id), position(position)
{
}

void DeleteVariant::redo()
{
    shownBefore = variants.shownId();
    position = variants.positionOf(id);
    if (shownBefore == id) {
        // With three variants, deleting position 1 shows 2, while deleting position 2 shows 1.
        // This needs a second variant to exist.
        const int neighbour = position + 1 < variants.count() ? position + 1 : position - 1;
        variants.show(variants.at(neighbour).id, palette);
    }
    deleted = variants.take(position);
    report(shownBefore);
}

void DeleteVariant::undo()
{
    const RecolorVariants::Id shownNow = variants.shownId();
    // Inserted before show(), since the variant to show may be this one.
    variants.insert(position, std::move(deleted));
    variants.show(shownBefore, palette);
    report(shownNow);
}
