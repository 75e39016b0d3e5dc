/*
 * Makes a new group out of existing colors, handing the base step the affected grouping and
 * keeping the group that edit() creates.
 */
#include "document/CreateGroup.h"

#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QCoreApplication>

// The base is built before the member `colors`, so ofMoving() reads the parameter before it is
// moved from.
CreateGroup::CreateGroup(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                         std::vector<std::shared_ptr<PaletteColor>> colors)
    : ChangeGrouping(document, palette, variants,
                     QCoreApplication::translate("RecolorDocument", "Create Group"),
                     PaletteGrouping::ofMoving(palette, colors, nullptr), variants.shownId()),
      colors(std::move(colors))
{
}

void CreateGroup::edit(Palette& palette)
{
    created = palette.CreateGroup(colors);
}
