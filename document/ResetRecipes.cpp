#include "document/ResetRecipes.h"

#include "model/Palette.h"

#include <QCoreApplication>

ResetRecipes::ResetRecipes(RecolorDocument* document, Palette& palette)
    : ChangeGrouping(document, palette, QCoreApplication::translate("RecolorDocument", "Reset Recolors"))
{
}

void ResetRecipes::edit(Palette& palette)
{
    palette.ResetRemaps();
}
