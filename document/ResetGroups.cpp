#include "document/ResetGroups.h"

#include "model/Palette.h"

#include <QCoreApplication>

ResetGroups::ResetGroups(RecolorDocument* document)
    : ChangeGrouping(document, QCoreApplication::translate("RecolorDocument", "Reset Groups"))
{
}

void ResetGroups::edit(Palette& palette)
{
    palette.Reset();
}
