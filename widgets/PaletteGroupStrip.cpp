/*
 * Keeps a row of views in step with a palette's groups, reusing the views it has. After
 * showGroups(), index i of groupViews shows group i under the number i + 1, so the row and this
 * vector have to change together. Clicks on a view are passed on through groupClicked().
 */
#include "widgets/PaletteGroupStrip.h"

#include "model/Palette.h"
#include "widgets/PaletteGroupView.h"
#include "widgets/WidgetRowFill.h"

#include <algorithm>

PaletteGroupStrip::PaletteGroupStrip(QWidget* row) : QObject(row), row(row) {}

void PaletteGroupStrip::clear()
{
    WidgetRowFill fill(row);
    for (PaletteGroupView* view : groupViews)
        view->SetPaletteGroup(nullptr);
    for (PaletteGroupView* view : groupViews)
        delete view;
    groupViews.clear();
    fill.clear();
}

void PaletteGroupStrip::showGroups(const Palette& palette)
{
    const std::size_t count = std::size_t(palette.GetPaletteGroupCount());
    // A palette may hold tens of thousands of groups: the strip takes them in one layout pass,
    // and scrolls inside the window rather than widening it.
    WidgetRowFill fill(row);
    // With 5 views and 3 groups, 3 views stay and the last two go; with 3 views and 5 groups, the
    // last loop makes two more.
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
        // Connected only when a view is made: a reused view keeps its connection, and a second one
        // would report each click twice.
        connect(view, &PaletteGroupView::paletteGroupClicked, this, &PaletteGroupStrip::groupClicked);
        fill.add(view);
        groupViews.push_back(view);
    }
}

PaletteGroupView* PaletteGroupStrip::viewOf(const std::shared_ptr<PaletteGroup>& group) const
{
    for (PaletteGroupView* view : groupViews) {
        // Groups match by pointer, not by content, so an equal copy of a group finds no view.
        if (view->GetPaletteGroup() == group)
            return view;
    }
    return nullptr;
}

void PaletteGroupStrip::setSelectedView(PaletteGroupView* view)
{
    // Visits every view so that the one marked before loses its mark.
    for (PaletteGroupView* each : groupViews)
        each->setSelected(each == view);
}

void PaletteGroupStrip::refreshGroup(const std::shared_ptr<PaletteGroup>& group)
{
    for (PaletteGroupView* view : groupViews) {
        if (view->GetPaletteGroup() == group)
            view->SetPaletteGroup(group);
    }
}
