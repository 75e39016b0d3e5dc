/*
 * Passes Edits::ShownRecipes to ChangeGrouping, as its edit resets the remaps and leaves the
 * grouping alone.
 */
#include "document/ResetRecipes.h"

#include "model/Palette.h"

#include <QCoreApplication>

ResetRecipes::ResetRecipes(RecolorDocument* document, Palette& palette, RecolorVariants& variants)
    : ChangeGrouping(document, palette, variants,
                     QCoreApplication::translate("RecolorDocument", "Reset Recolors"), Edits::ShownRecipes)
{
}

void ResetRecipes::edit(Palette& palette)
{
    palette.ResetRemaps();
}
