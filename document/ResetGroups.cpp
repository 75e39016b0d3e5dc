#include "document/ResetGroups.h"

#include "model/Palette.h"

#include <QCoreApplication>

ResetGroups::ResetGroups(RecolorDocument* document, Palette& palette)
    : ChangeGrouping(document, palette, QCoreApplication::translate("RecolorDocument", "Reset Groups"))
{
}

void ResetGroups::edit(Palette& palette)
{
    palette.Reset();
}
