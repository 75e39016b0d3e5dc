// The color group strip: one view per group of the palette, emptied and rebuilt as a whole.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "widgets/PaletteGroupView.h"
#include "widgets/WidgetRowFill.h"

void TintwerkMain::clearSwatches()
{
    changeSelectedColors(std::shared_ptr<PaletteColor>(), false);
    WidgetRowFill fill(ui->colorGroups);
    for (PaletteGroupView* view : groupViews)
        view->SetPaletteGroup(nullptr);
    for (PaletteGroupView* view : groupViews)
        delete view;
    groupViews.clear();
    fill.clear();
}

void TintwerkMain::constructSwatches()
{
    clearSwatches();
    {
        // A palette may hold tens of thousands of groups: the strip takes them in one layout
        // pass, and scrolls inside the window rather than widening it.
        WidgetRowFill fill(ui->colorGroups);
        for (int i = 0; i < document->palette().GetPaletteGroupCount(); ++i) {
            auto* view = new PaletteGroupView(document->palette().GetPaletteGroup(i), nullptr);
            view->setGroupNumber(i + 1);
            connect(view, &PaletteGroupView::paletteGroupClicked, this,
                    qOverload<PaletteGroupView*>(&TintwerkMain::changeSelectedGroup));
            fill.add(view);
            groupViews.push_back(view);
        }
    }

    for (PaletteGroupView* view : groupViews) {
        if (view->GetPaletteGroup() == selectedGroup) {
            changeSelectedGroup(view);
            return;
        }
    }
    // The edited group is no longer in the palette. Leaving the editor bound to it would let its
    // sliders remap colors that now belong to other groups, so nothing is edited any more.
    changeSelectedGroup(static_cast<PaletteGroupView*>(nullptr));
}
