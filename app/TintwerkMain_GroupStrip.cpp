// The color group strip: one view per group of the palette, in group order.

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
    changeSelectedColors(std::shared_ptr<PaletteColor>(), false);
    const Palette& palette = document->palette();
    const std::size_t count = std::size_t(palette.GetPaletteGroupCount());
    {
        // A palette may hold tens of thousands of groups: the strip takes them in one layout
        // pass, and scrolls inside the window rather than widening it. The views there are
        // shown the new groups rather than made anew, as a regrouping keeps most of them.
        WidgetRowFill fill(ui->colorGroups);
        const std::size_t kept = std::min(groupViews.size(), count);
        for (std::size_t i = 0; i < kept; ++i) {
            groupViews[i]->SetPaletteGroup(palette.GetPaletteGroup(int(i)));
            groupViews[i]->setGroupNumber(int(i) + 1);
        }
        if (groupViews.size() > kept) {
            fill.keepFirst(int(kept));
            groupViews.resize(kept);
        }
        for (std::size_t i = kept; i < count; ++i) {
            auto* view = new PaletteGroupView(palette.GetPaletteGroup(int(i)), nullptr);
            view->setGroupNumber(int(i) + 1);
            connect(view, &PaletteGroupView::paletteGroupClicked, this,
                    qOverload<PaletteGroupView*>(&TintwerkMain::changeSelectedGroup));
            fill.add(view);
            groupViews.push_back(view);
        }
    }

    for (PaletteGroupView* view : groupViews) {
        if (view->GetPaletteGroup() == selection.group()) {
            changeSelectedGroup(view);
            return;
        }
    }
    // The edited group is no longer in the palette. Leaving the editor bound to it would let its
    // sliders remap colors that now belong to other groups, so nothing is edited any more.
    changeSelectedGroup(static_cast<PaletteGroupView*>(nullptr));
}
