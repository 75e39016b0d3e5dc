/*
 * Supplies the step's text and one edit, Palette::Reset(); ChangeGrouping is built without a
 * recorded grouping.
 */
#include "document/ResetGroups.h"

#include "model/Palette.h"

#include <QCoreApplication>

ResetGroups::ResetGroups(RecolorDocument* document, Palette& palette, RecolorVariants& variants)
    : ChangeGrouping(document, palette, variants,
                     QCoreApplication::translate("RecolorDocument", "Reset Groups"))
{
}

void ResetGroups::edit(Palette& palette)
{
    palette.Reset();
}
