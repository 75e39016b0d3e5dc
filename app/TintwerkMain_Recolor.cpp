// The recolor editor: the shift and scale sliders, the key color picker, the opacity switch and
// the resets of the selected group's recipe.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "widgets/ClickableSwatch.h"
#include "widgets/ExponentialSlider.h"
#include "widgets/LinearSlider.h"
#include "widgets/PaletteGroupView.h"

#include <QColorDialog>
#include <QSignalBlocker>
#include <QSlider>

#include <iterator>

void TintwerkMain::setUpRecolorEditor()
{
    connect(ui->selectedGroupShiftedSwatch, &ClickableSwatch::swatchClicked, this, &TintwerkMain::swatchClicked);
    connect(ui->hueSlider, &LinearSlider::onValueChanged, this, &TintwerkMain::onHueSlider_valueChanged);
    connect(ui->saturationSlider, &LinearSlider::onValueChanged, this,
            &TintwerkMain::onSaturationSlider_valueChanged);
    connect(ui->valueSlider, &LinearSlider::onValueChanged, this, &TintwerkMain::onValueSlider_valueChanged);
    // The unit first, so that the labels made for the new range already carry it.
    ui->hueSlider->setValueUnit(QStringLiteral("\u00ba"));
    ui->hueSlider->setRangeHalfWidth(180);
    connect(ui->hueCompressionSlider, &ExponentialSlider::onValueChanged, this,
            &TintwerkMain::onHueCompressionSlider_valueChanged);
    connect(ui->saturationCompressionSlider, &ExponentialSlider::onValueChanged, this,
            &TintwerkMain::onSaturationCompressionSlider_valueChanged);
    connect(ui->valueCompressionSlider, &ExponentialSlider::onValueChanged, this,
            &TintwerkMain::onValueCompressionSlider_valueChanged);

    // A new press on a slider starts a new undo step, however soon after the last one.
    for (QWidget* slider : std::initializer_list<QWidget*>{ui->hueSlider, ui->saturationSlider, ui->valueSlider,
                                                          ui->hueCompressionSlider, ui->saturationCompressionSlider,
                                                          ui->valueCompressionSlider}) {
        if (auto* handle = slider->findChild<QSlider*>())
            connect(handle, &QSlider::sliderPressed, this, [this] { recipeGestureStarted = true; });
    }

    colorPicker = new QColorDialog(this);
    colorPicker->setModal(true);
    connect(colorPicker, &QColorDialog::colorSelected, this, &TintwerkMain::on_newColorPreview);
    connect(colorPicker, &QColorDialog::currentColorChanged, this, &TintwerkMain::on_newColorConfirmed);
    connect(colorPicker, &QColorDialog::rejected, this, &TintwerkMain::on_newColorRejected);
}

void TintwerkMain::editSelectedRecipe(RecipeControl control, void (*edit)(PaletteGroupRemapParams&, float), float value)
{
    if (!selectedGroup)
        return;
    PaletteGroupRemapParams recipe = selectedGroup->GetRemapParams();
    edit(recipe, value);
    const bool continuing = controlIsHeld(control) && !recipeGestureStarted;
    recipeGestureStarted = false;
    document->changeRecipe(selectedGroup, recipe, control, continuing);
}

bool TintwerkMain::controlIsHeld(RecipeControl control) const
{
    // While a slider's handle is held, every step belongs to the same drag.
    QWidget* sliders[] = {ui->hueSlider, ui->saturationSlider, ui->valueSlider, ui->hueCompressionSlider,
                          ui->saturationCompressionSlider, ui->valueCompressionSlider};
    if (int(control) >= int(std::size(sliders)))
        return false;
    const auto* handle = sliders[int(control)]->findChild<QSlider*>();
    return handle && handle->isSliderDown();
}

void TintwerkMain::onHueSlider_valueChanged(float value)
{
    editSelectedRecipe(RecipeControl::Hue,
                       [](PaletteGroupRemapParams& params, float degrees) { params.hueShift = degrees / 360.0f; },
                       value);
}

void TintwerkMain::onSaturationSlider_valueChanged(float value)
{
    editSelectedRecipe(RecipeControl::Saturation,
        [](PaletteGroupRemapParams& params, float percent) { params.saturationShift = percent / 100.0f; }, value);
}

void TintwerkMain::onValueSlider_valueChanged(float value)
{
    editSelectedRecipe(RecipeControl::Value,
                       [](PaletteGroupRemapParams& params, float percent) { params.valueShift = percent / 100.0f; },
                       value);
}

void TintwerkMain::onHueCompressionSlider_valueChanged(float value)
{
    editSelectedRecipe(RecipeControl::HueScale,
                       [](PaletteGroupRemapParams& params, float scale) { params.hueScale = scale; }, value);
}

void TintwerkMain::onSaturationCompressionSlider_valueChanged(float value)
{
    editSelectedRecipe(RecipeControl::SaturationScale,
                       [](PaletteGroupRemapParams& params, float scale) { params.saturationScale = scale; }, value);
}

void TintwerkMain::onValueCompressionSlider_valueChanged(float value)
{
    editSelectedRecipe(RecipeControl::ValueScale,
                       [](PaletteGroupRemapParams& params, float scale) { params.valueScale = scale; }, value);
}

void TintwerkMain::on_opaqueCheckbox_toggled(bool checked)
{
    editSelectedRecipe(RecipeControl::Opacity,
                       [](PaletteGroupRemapParams& params, float opaque) { params.transparent = opaque == 0.0f; },
                       checked ? 1.0f : 0.0f);
}

void TintwerkMain::updateEditorSliders()
{
    if (selectedGroup)
        showRecipe(selectedGroup->GetRemapParams());
}

void TintwerkMain::showRecipe(const PaletteGroupRemapParams& params)
{
    // The controls only show the recipe. They cannot all show it exactly (no scale position is
    // exactly 1.0), so a control moved here must not write its nearest position back: the recipe
    // changes only when the user moves a control.
    const QSignalBlocker hue(ui->hueSlider);
    const QSignalBlocker saturation(ui->saturationSlider);
    const QSignalBlocker value(ui->valueSlider);
    const QSignalBlocker hueScale(ui->hueCompressionSlider);
    const QSignalBlocker saturationScale(ui->saturationCompressionSlider);
    const QSignalBlocker valueScale(ui->valueCompressionSlider);
    const QSignalBlocker opaque(ui->opaqueCheckbox);
    ui->hueSlider->setValue(params.hueShift * 360.0f);
    ui->saturationSlider->setValue(params.saturationShift * 100.0f);
    ui->valueSlider->setValue(100.0f * params.valueShift);
    ui->hueCompressionSlider->setValue(params.hueScale);
    ui->saturationCompressionSlider->setValue(params.saturationScale);
    ui->valueCompressionSlider->setValue(params.valueScale);
    ui->opaqueCheckbox->setChecked(!params.transparent);
}

void TintwerkMain::updateEditorSwatchColors()
{
    QPalette swatchPalette = QWidget::palette();
    if (selectedGroup) {
        swatchPalette.setBrush(QPalette::All, QPalette::Window, QBrush(selectedGroup->GetRemapColorCentroid()));
        ui->selectedGroupShiftedSwatch->setPalette(swatchPalette);
        ui->selectedGroupShiftedSwatch->setAutoFillBackground(true);
        for (PaletteGroupView* view : groupViews) {
            if (view->GetPaletteGroup() == selectedGroup)
                view->SetPaletteGroup(selectedGroup);
        }
    } else {
        ui->selectedGroupShiftedSwatch->setPalette(swatchPalette);
        ui->selectedGroupShiftedSwatch->setAutoFillBackground(true);
    }
}

void TintwerkMain::swatchClicked(ClickableSwatch*)
{
    if (!selectedGroup)
        return;
    showPicker();
}

void TintwerkMain::showPicker()
{
    if (!selectedGroup)
        return;
    pickerRestoreParams = selectedGroup->GetRemapParams();
    pickerStartColor = selectedGroup->GetRemapColorCentroid().rgba();
    // Showing the group's key color is not a choice of the user's: re-deriving the shifts from it
    // would change the recipe (the centroid is clamped to what a color can show).
    const QSignalBlocker quiet(colorPicker);
    colorPicker->setCurrentColor(selectedGroup->GetRemapColorCentroid());
    colorPicker->show();
}

void TintwerkMain::on_newColorPreview(const QColor& color)
{
    // The picker was accepted: its color becomes one undo step, made from the recipe the group
    // had when the picker opened (the previews were only shown, not recorded).
    if (!selectedGroup)
        return;
    on_newColorConfirmed(color);
    document->changeRecipe(selectedGroup, selectedGroup->GetRemapParams(), RecipeControl::KeyColor, false);
}

void TintwerkMain::on_newColorConfirmed(const QColor& color)
{
    // A live preview while the picker is open. Back at the color it opened with, the recipe the
    // group had, exactly.
    if (!selectedGroup)
        return;
    if (color.rgba() == pickerStartColor)
        document->previewRecipe(selectedGroup, pickerRestoreParams);
    else
        document->previewKeyColor(selectedGroup, color);
}

void TintwerkMain::on_newColorRejected()
{
    document->revertRecipePreview();
}

void TintwerkMain::resetSelectedRecolor()
{
    if (!selectedGroup)
        return;
    document->changeRecipe(selectedGroup, PaletteGroupRemapParams(), RecipeControl::Reset, false);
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
    ui->saturationSlider->setShowRangeButtons(checked);
    ui->valueSlider->setShowRangeButtons(checked);
}
