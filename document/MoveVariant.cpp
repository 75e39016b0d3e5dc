/*
 * Moves a variant between two list positions, finding it by id each time and leaving the shown
 * variant as it is.
 */
#include "document/MoveVariant.h"

#include <QCoreApplication>

MoveVariant::MoveVariant(RecolorDocument* document, Palette& palette, RecolorVariants& variants, int from,
                         int to)
    : VariantStep(document, palette, variants,
                  QCoreApplication::translate("RecolorDocument", "Move Variant")),
      id(variants.at(from).id), from(from), to(to)
{
}

void MoveVariant::redo()
{
    variants.move(variants.positionOf(id), to);
    report(variants.shownId());
}

// `from` is the position before the first redo, so the variant returns there.
void MoveVariant::undo()
{
    variants.move(variants.positionOf(id), from);
    report(variants.shownId());
}
