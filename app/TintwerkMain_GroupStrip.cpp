// The color group strip follows the open set; the edited group stays edited while it exists.

#include "app/TintwerkMain.h"

#include "document/RecolorDocument.h"

void TintwerkMain::clearSwatches()
{
    changeSelectedColors(std::shared_ptr<PaletteColor>(), false);
    groupStrip->clear();
}

void TintwerkMain::constructSwatches()
{
    changeSelectedColors(std::shared_ptr<PaletteColor>(), false);
    groupStrip->showGroups(document->palette());
    // When the edited group is no longer in the palette, leaving the editor bound to it would let
    // its sliders remap colors that now belong to other groups, so nothing is edited any more.
    changeSelectedGroup(groupStrip->viewOf(selection.group()));
}
