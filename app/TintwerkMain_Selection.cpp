// Selecting colors in the views, the edited group, the Selection menu and the two confirmed
// resets.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/Prompter.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "widgets/ImageViewer.h"
#include "widgets/PaletteGroupView.h"

#include <QGuiApplication>

// Keeps two selections apart: the picked colors, marked by an overlay in the views, and the edited
// group, shown in the strip and the recipe editor. changeSelectedColors() leaves the edited group
// alone and changeSelectedGroup() leaves the picked colors alone, so an action that means both
// calls both. The menu commands turn the picked colors into group edits on the document, and the
// two resets ask first.
void TintwerkMain::changeSelectedColors(std::shared_ptr<PaletteColor> color, bool additive)
{
    selection.pick(color, additive);
    views->updateSelectedColorOverlay();
}

void TintwerkMain::changeSelectedColors(const std::vector<std::shared_ptr<PaletteColor>>& colors,
                                        bool additive)
{
    selection.pick(colors, additive);
    views->updateSelectedColorOverlay();
}

// The color is read from the selected image whichever viewer was clicked. The control viewer picks
// the whole group around that color and makes it the edited one; any other viewer picks the single
// color and leaves the edited group as it is.
void TintwerkMain::imageClicked(QPoint point, ImageViewer* source)
{
    const auto image = getSelectedImage();
    if (!image)
        return;
    const bool additive = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    // Outside the image there is nothing to pick: it counts as a click on a transparent pixel.
    const QColor clicked = image->valid(point) ? image->pixelColor(point) : QColor(Qt::transparent);

    if (source != ui->controlImageViewer) {
        changeSelectedColors(document->palette().GetPaletteColor(clicked), additive);
        return;
    }

    const auto group = document->palette().GetPaletteGroupContainingColor(clicked);
    if (!group) {
        changeSelectedColors(std::shared_ptr<PaletteColor>(), additive);
        return;
    }
    // Shift adds the group's colors to those already picked, but the edited group still moves to
    // the clicked one, as there is only one at a time.
    changeSelectedColors(group->GetAllColors(), additive);
    changeSelectedGroup(group);
}

// A null view means that no group is edited any more; constructSwatches() relies on this. The
// selection is set first because showEditedGroup() reads the group from it.
void TintwerkMain::changeSelectedGroup(PaletteGroupView* view)
{
    selection.setGroup(view ? view->GetPaletteGroup() : nullptr);
    groupStrip->setSelectedView(view);
    showEditedGroup();
    updateActions();
}

// Unlike the overload for a view, this one ignores a group that the strip does not show, and the
// former group stays edited.
void TintwerkMain::changeSelectedGroup(std::shared_ptr<PaletteGroup> group)
{
    if (PaletteGroupView* view = groupStrip->viewOf(group))
        changeSelectedGroup(view);
}

void TintwerkMain::showEditedGroup()
{
    ui->recipeEditor->showGroup(selection.group());
    if (selection.group())
        groupStrip->refreshGroup(selection.group());
}

void TintwerkMain::on_actionSelect_All_triggered()
{
    changeSelectedColors(document->palette().GetAllColors(), false);
}

void TintwerkMain::on_actionSelect_Inverse_triggered()
{
    changeSelectedColors(selection.unpicked(document->palette().GetAllColors()), false);
}

void TintwerkMain::on_actionSelect_None_triggered()
{
    changeSelectedColors(std::shared_ptr<PaletteColor>(), false);
}

void TintwerkMain::on_actionIsolate_Selected_Color_triggered()
{
    if (!selection.hasColors())
        return;
    const auto created = document->createGroup(selection.colors());
    // This works only if the strip has a view of the new group by now. Without one the call does
    // nothing.
    changeSelectedGroup(created);
}

void TintwerkMain::on_actionEdit_Selected_Color_Group_triggered()
{
    if (!selection.hasColors())
        return;
    // Only the first picked color decides. With colors of two groups picked, the group holding the
    // first one opens, and the picks are cleared.
    const QColor first = selection.colors().front()->GetColor();
    for (PaletteGroupView* view : groupStrip->views()) {
        if (view->GetPaletteGroup()->ContainsColor(first)) {
            changeSelectedColors(std::shared_ptr<PaletteColor>(), false);
            changeSelectedGroup(view);
            return;
        }
    }
}

void TintwerkMain::on_actionAppend_Group_with_Selection_triggered()
{
    // Both a picked color and an edited group are needed: the first is what moves, the second is
    // where it goes.
    if (!selection.hasColors() || !selection.group())
        return;
    document->appendToGroup(selection.colors(), selection.group());
}

// Returns true only for Reset. Cancel is the default button, so Enter alone erases nothing.
bool TintwerkMain::confirmReset(const QString& informativeText)
{
    PromptMessage message;
    message.text = tr("Confirm Reset");
    message.informativeText = informativeText;
    message.buttons = QMessageBox::Reset | QMessageBox::Cancel;
    message.defaultButton = QMessageBox::Cancel;
    return prompter->showMessage(message) == QMessageBox::Reset;
}

// Shared by the menu command and the recolor editor's reset button, so both ask the same question.
void TintwerkMain::clearRecolors()
{
    if (!confirmReset(tr("Are you sure you want to reset all color remaps? Color groups will be preserved.")))
        return;
    document->resetRecipes();
}

void TintwerkMain::on_actionReset_Recolors_triggered()
{
    clearRecolors();
}

void TintwerkMain::on_actionReset_Groups_triggered()
{
    if (!confirmReset(tr("Are you sure you want to reset all groups? This will delete all created groups and "
                         "erase all color remaps.")))
        return;
    document->resetGroups();
}
