/*
 * Records the groups that moving the colors can change, then leaves undo and redo to
 * ChangeGrouping, which calls edit() once.
 */
#include "document/AppendToGroup.h"

#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QCoreApplication>

// The base is initialized before the members, so ofMoving() reads the colors and group before they
// are moved.
AppendToGroup::AppendToGroup(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                             std::vector<std::shared_ptr<PaletteColor>> colors,
                             std::shared_ptr<PaletteGroup> group)
    : ChangeGrouping(document, palette, variants,
                     QCoreApplication::translate("RecolorDocument", "Append to Group"),
                     PaletteGrouping::ofMoving(palette, colors, group.get()), variants.shownId()),
      colors(std::move(colors)), group(std::move(group))
{
}

void AppendToGroup::edit(Palette& palette)
{
    palette.AppendGroup(colors, group);
}
