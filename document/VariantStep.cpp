/*
 * Holds what variant steps share and signals their changes; shownBefore must be read before the
 * step shows another variant.
 */
#include "document/VariantStep.h"

#include "document/RecolorDocument.h"

VariantStep::VariantStep(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                         const QString& text)
    : QUndoCommand(text), document(document), palette(palette), variants(variants)
{
}

void VariantStep::report(RecolorVariants::Id shownBefore)
{
    emit document->variantsChanged();
    if (variants.shownId() != shownBefore)
        emit document->shownVariantChanged(variants.shownPosition());
}
