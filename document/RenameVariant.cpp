/*
 * Renames a variant by id, so undo and redo still find it after its position changed.
 */
#include "document/RenameVariant.h"

#include <QCoreApplication>

RenameVariant::RenameVariant(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                             int position, const QString& name)
    : VariantStep(document, palette, variants,
                  QCoreApplication::translate("RecolorDocument", "Rename Variant")),
      id(variants.at(position).id), before(variants.at(position).name), after(name)
{
}

void RenameVariant::redo()
{
    variants.rename(id, after);
    // Passing the current shown id means report() emits variantsChanged() alone.
    report(variants.shownId());
}

void RenameVariant::undo()
{
    variants.rename(id, before);
    report(variants.shownId());
}
