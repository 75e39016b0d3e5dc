// Selecting colors in the views, the edited group, the color group strip, the Selection menu
// and the two confirmed resets.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "app/Prompter.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "widgets/ImageViewer.h"
#include "widgets/PaletteGroupView.h"

#include <QGuiApplication>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// Fully transparent colors are never selectable: they are not visible in any view.
bool isSelectable(const std::shared_ptr<PaletteColor>& color)
{
    return color && color->GetColor().alphaF() > 0;
}

} // namespace

void TintwerkMain::toggleSelected(const std::shared_ptr<PaletteColor>& color)
{
    if (!isSelectable(color))
        return;
    const auto found = std::find(selectedColors.begin(), selectedColors.end(), color);
    if (found != selectedColors.end())
        selectedColors.erase(found);
    else
        selectedColors.push_back(color);
}

void TintwerkMain::changeSelectedColors(std::shared_ptr<PaletteColor> color, bool additive)
{
    if (!additive)
        selectedColors.clear();
    toggleSelected(color);
    updateSelectedColorOverlay();
}

void TintwerkMain::changeSelectedColors(const std::vector<std::shared_ptr<PaletteColor>>& colors, bool additive)
{
    if (!additive)
        selectedColors.clear();

    // Select All on a big sheet toggles tens of thousands of colors: toggle through an index of
    // positions and leave holes, closed once at the end, instead of searching the list each time.
    std::unordered_map<const PaletteColor*, size_t> position;
    for (size_t i = 0; i < selectedColors.size(); ++i)
        position.emplace(selectedColors[i].get(), i);
    for (const auto& color : colors) {
        if (!isSelectable(color))
            continue;
        const auto found = position.find(color.get());
        if (found != position.end()) {
            selectedColors[found->second] = nullptr;
            position.erase(found);
        } else {
            position.emplace(color.get(), selectedColors.size());
            selectedColors.push_back(color);
        }
    }
    selectedColors.erase(std::remove(selectedColors.begin(), selectedColors.end(), nullptr), selectedColors.end());

    updateSelectedColorOverlay();
}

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
    changeSelectedColors(group->GetAllColors(), additive);
    changeSelectedGroup(group);
}

void TintwerkMain::changeSelectedGroup(PaletteGroupView* view)
{
    selectedGroup = view ? view->GetPaletteGroup() : nullptr;
    ui->RecolorControlGroup->setEnabled(view != nullptr);
    for (PaletteGroupView* each : groupViews)
        each->setSelected(each == view);
    updateEditorSwatchColors();
    updateEditorSliders();
}

void TintwerkMain::changeSelectedGroup(std::shared_ptr<PaletteGroup> group)
{
    for (PaletteGroupView* view : groupViews) {
        if (view->GetPaletteGroup() == group) {
            changeSelectedGroup(view);
            return;
        }
    }
}

void TintwerkMain::on_actionSelect_All_triggered()
{
    changeSelectedColors(document->palette().GetAllColors(), false);
}

void TintwerkMain::on_actionSelect_Inverse_triggered()
{
    const std::unordered_set<const PaletteColor*> selected = [this] {
        std::unordered_set<const PaletteColor*> set;
        for (const auto& color : selectedColors)
            set.insert(color.get());
        return set;
    }();
    std::vector<std::shared_ptr<PaletteColor>> inverse = document->palette().GetAllColors();
    inverse.erase(std::remove_if(inverse.begin(), inverse.end(),
                                 [&selected](const std::shared_ptr<PaletteColor>& color) {
                                     return selected.count(color.get()) > 0;
                                 }),
                  inverse.end());
    changeSelectedColors(inverse, false);
}

void TintwerkMain::on_actionSelect_None_triggered()
{
    changeSelectedColors(std::shared_ptr<PaletteColor>(), false);
}

void TintwerkMain::on_actionIsolate_Selected_Color_triggered()
{
    if (selectedColors.empty())
        return;
    const auto created = document->createGroup(selectedColors);
    changeSelectedGroup(created);
}

void TintwerkMain::on_actionEdit_Selected_Color_Group_triggered()
{
    if (selectedColors.empty())
        return;
    const QColor first = selectedColors.front()->GetColor();
    for (PaletteGroupView* view : groupViews) {
        if (view->GetPaletteGroup()->ContainsColor(first)) {
            changeSelectedColors(std::shared_ptr<PaletteColor>(), false);
            changeSelectedGroup(view);
            return;
        }
    }
}

void TintwerkMain::on_actionAppend_Group_with_Selection_triggered()
{
    if (selectedColors.empty() || !selectedGroup)
        return;
    document->appendToGroup(selectedColors, selectedGroup);
}

bool TintwerkMain::confirmReset(const QString& informativeText)
{
    PromptMessage message;
    message.text = tr("Confirm Reset");
    message.informativeText = informativeText;
    message.buttons = QMessageBox::Reset | QMessageBox::Cancel;
    message.defaultButton = QMessageBox::Cancel;
    return prompter->showMessage(message) == QMessageBox::Reset;
}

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
