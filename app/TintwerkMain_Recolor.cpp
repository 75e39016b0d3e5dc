// The recolor editor's reports turned into edits of the document: recipe steps, the key color
// picker's previews, and the resets of the selected group's recipe.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "document/RecolorDocument.h"
#include "model/PaletteGroup.h"

void TintwerkMain::setUpRecolorEditor()
{
    RecipeEditor* editor = ui->recipeEditor;
    connect(editor, &RecipeEditor::recipeEdited, this, &TintwerkMain::recipeEdited);
    connect(editor, &RecipeEditor::keyColorPreviewed, this, [this](const QColor& keyColor) {
        if (selection.group())
            document->previewKeyColor(selection.group(), keyColor);
    });
    connect(editor, &RecipeEditor::recipePreviewed, this, [this](const PaletteGroupRemapParams& recipe) {
        if (selection.group())
            document->previewRecipe(selection.group(), recipe);
    });
    // The picker's color becomes one undo step, made from the recipe the group had when the
    // picker opened (the previews were only shown, not recorded).
    connect(editor, &RecipeEditor::keyColorAccepted, this, [this] {
        if (const auto group = selection.group())
            document->changeRecipe(group, group->GetRemapParams(), RecipeControl::KeyColor, false);
    });
    connect(editor, &RecipeEditor::keyColorRejected, document, &RecolorDocument::revertRecipePreview);
}

void TintwerkMain::recipeEdited(RecipeEditor::Control control, const PaletteGroupRemapParams& recipe,
                                bool continuing)
{
    static constexpr RecipeControl steps[] = {
        RecipeControl::Hue,      RecipeControl::Saturation,      RecipeControl::Value,
        RecipeControl::HueScale, RecipeControl::SaturationScale, RecipeControl::ValueScale,
        RecipeControl::Opacity};
    if (selection.group())
        document->changeRecipe(selection.group(), recipe, steps[int(control)], continuing);
}

void TintwerkMain::resetSelectedRecolor()
{
    if (selection.group())
        document->changeRecipe(selection.group(), PaletteGroupRemapParams(), RecipeControl::Reset, false);
}

void TintwerkMain::on_singleGroupResetButton_clicked()
{
    resetSelectedRecolor();
}

void TintwerkMain::on_actionReset_Selected_Recolor_triggered()
{
    resetSelectedRecolor();
}

void TintwerkMain::on_resetPalette_clicked()
{
    clearRecolors();
}

void TintwerkMain::on_actionShow_Range_Buttons_toggled(bool checked)
{
    ui->recipeEditor->setShowRangeButtons(checked);
}
