/*
 * Turns the movements of sliders, a checkbox and a color dialog into proposed recipes, and shows a
 * group's present recipe on those same controls. Slider and checkbox signals meet in edit(), which
 * copies the recipe of the group on show, changes one field and emits the copy. An event filter on
 * the sliders runs ahead of them and sets flags that edit() reads and clears, to tell a continued
 * gesture from a new one. The picker goes through previewPickedColor() instead and works against
 * the color and recipe saved when it opened.
 */
#include "widgets/RecipeEditor.h"
#include "ui_RecipeEditor.h"

#include "model/PaletteGroup.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QSlider>

RecipeEditor::RecipeEditor(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::RecipeEditor>())
{
    ui->setupUi(this);
    // The unit first, so that the labels made for the new range already carry it.
    ui->hueSlider->setValueUnit(QStringLiteral("\u00ba"));
    // The half width fits the division by 360 below: 180 degrees become a hue shift of 0.5, half a
    // turn.
    ui->hueSlider->setRangeHalfWidth(180);

    connect(ui->hueSlider, &LinearSlider::onValueChanged, this, [this](float degrees) {
        // The lambda captures nothing, so it converts to the plain function pointer that edit()
        // takes; the value travels beside it. At 90 degrees hueShift becomes 0.25, which
        // showRecipe() turns back into 90.
        edit(
            Control::HueShift,
            [](PaletteGroupRemapParams& recipe, float value) { recipe.hueShift = value / 360.0f; }, degrees);
    });
    connect(ui->saturationSlider, &LinearSlider::onValueChanged, this, [this](float percent) {
        // Percent to fraction: 25 on the slider becomes 0.25, the inverse of the factor 100 in
        // showRecipe().
        edit(
            Control::SaturationShift,
            [](PaletteGroupRemapParams& recipe, float value) { recipe.saturationShift = value / 100.0f; },
            percent);
    });
    connect(ui->valueSlider, &LinearSlider::onValueChanged, this, [this](float percent) {
        edit(
            Control::ValueShift,
            [](PaletteGroupRemapParams& recipe, float value) { recipe.valueShift = value / 100.0f; },
            percent);
    });
    connect(ui->hueCompressionSlider, &ExponentialSlider::onValueChanged, this, [this](float scale) {
        // The scales are stored as the slider reports them, with no conversion in either
        // direction.
        edit(
            Control::HueScale, [](PaletteGroupRemapParams& recipe, float value) { recipe.hueScale = value; },
            scale);
    });
    connect(ui->saturationCompressionSlider, &ExponentialSlider::onValueChanged, this, [this](float scale) {
        edit(
            Control::SaturationScale,
            [](PaletteGroupRemapParams& recipe, float value) { recipe.saturationScale = value; }, scale);
    });
    connect(ui->valueCompressionSlider, &ExponentialSlider::onValueChanged, this, [this](float scale) {
        edit(
            Control::ValueScale,
            [](PaletteGroupRemapParams& recipe, float value) { recipe.valueScale = value; }, scale);
    });
    connect(ui->opaqueCheckbox, &QCheckBox::toggled, this, [this](bool opaque) {
        // edit() carries a float, so the checkbox travels as 1 or 0. No other value is sent, which
        // makes the exact comparison with 0.0f reliable.
        edit(
            Control::Opacity,
            [](PaletteGroupRemapParams& recipe, float value) { recipe.transparent = value == 0.0f; },
            opaque ? 1.0f : 0.0f);
    });

    for (Control control : {Control::HueShift, Control::SaturationShift, Control::ValueShift,
                            Control::HueScale, Control::SaturationScale, Control::ValueScale}) {
        if (QSlider* slider = handle(control)) {
            // Raised by the press and cleared by the next edit(), so the first change after a
            // press starts a new gesture although the handle is already down.
            connect(slider, &QSlider::sliderPressed, this, [this] { gestureStarted = true; });
            slider->installEventFilter(this);
        }
    }

    // One dialog, owned through its parent, serves each opening, so its signals are connected just
    // once.
    picker = new QColorDialog(this);
    picker->setModal(true);
    connect(picker, &QColorDialog::currentColorChanged, this, &RecipeEditor::previewPickedColor);
    connect(picker, &QColorDialog::colorSelected, this, [this](const QColor& color) {
        // The final color goes out as a preview first, so that keyColorAccepted() refers to a
        // color already reported.
        previewPickedColor(color);
        emit keyColorAccepted();
    });
    connect(picker, &QColorDialog::rejected, this, &RecipeEditor::keyColorRejected);
    connect(ui->selectedGroupShiftedSwatch, &ClickableSwatch::swatchClicked, this,
            &RecipeEditor::openKeyColorPicker);
}

// Defined where Ui::RecipeEditor is a complete type, which the unique_ptr needs to delete it.
RecipeEditor::~RecipeEditor() = default;

QSlider* RecipeEditor::handle(Control control) const
{
    // Indexed by the values of Control, so both must keep the same order. Opacity is 6, past the
    // six entries, and gets a null handle.
    QWidget* sliders[] = {ui->hueSlider,
                          ui->saturationSlider,
                          ui->valueSlider,
                          ui->hueCompressionSlider,
                          ui->saturationCompressionSlider,
                          ui->valueCompressionSlider};
    if (int(control) >= int(std::size(sliders)))
        return nullptr;
    return sliders[int(control)]->findChild<QSlider*>();
}

// Runs before the slider handles the event, so the flags are set by the time the resulting value
// change reaches edit().
bool RecipeEditor::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        // Compared before lastStepped is overwritten: the first notch on a slider starts a
        // gesture, and further notches on the same one continue it.
        stepContinues = lastStepped == watched;
        lastStepped = watched;
        break;
    case QEvent::KeyPress:
        // Separate presses of a key are separate gestures; only the auto-repeat of a held key
        // continues one.
        stepContinues = lastStepped == watched && static_cast<QKeyEvent*>(event)->isAutoRepeat();
        lastStepped = watched;
        break;
    case QEvent::MouseButtonPress:
        // A click ends a run of steps, so a later notch on the same slider counts as a new
        // gesture.
        stepContinues = false;
        lastStepped = nullptr;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Builds the edited recipe and decides whether it continues the previous gesture. A drag giving
// three changes reports false, true, true: gestureStarted is set for the first change only.
void RecipeEditor::edit(Control control, void (*change)(PaletteGroupRemapParams&, float), float value)
{
    const QSlider* slider = handle(control);
    const bool held = slider && slider->isSliderDown() && !gestureStarted;
    const bool stepped = stepContinues && slider == lastStepped;
    // Cleared before the check for a group, so that a change made with nothing shown leaves no
    // flag behind for the next one.
    gestureStarted = false;
    stepContinues = false;
    if (!shown)
        return;
    // Read afresh from the group at each change, so the other fields keep the group's exact values
    // and not the nearest positions of their controls.
    PaletteGroupRemapParams recipe = shown->GetRemapParams();
    change(recipe, value);
    emit recipeEdited(control, recipe, held || stepped);
}

void RecipeEditor::showGroup(std::shared_ptr<const PaletteGroup> group)
{
    shown = std::move(group);
    showRecipe(shown ? shown->GetRemapParams() : PaletteGroupRemapParams());
    showKeyColor();
}

void RecipeEditor::showKeyColor()
{
    QPalette swatchPalette = palette();
    if (shown)
        swatchPalette.setBrush(QPalette::All, QPalette::Window, QBrush(shown->GetRemapColorCentroid()));
    // Without a group this is the editor's own palette, which replaces the color of the group
    // shown before.
    ui->selectedGroupShiftedSwatch->setPalette(swatchPalette);
    ui->selectedGroupShiftedSwatch->setAutoFillBackground(true);
}

void RecipeEditor::showRecipe(const PaletteGroupRemapParams& params)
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
    ui->hueCompressionSlider->showValue(params.hueScale);
    ui->saturationCompressionSlider->showValue(params.saturationScale);
    ui->valueCompressionSlider->showValue(params.valueScale);
    ui->opaqueCheckbox->setChecked(!params.transparent);
}

void RecipeEditor::setShowRangeButtons(bool shownButtons)
{
    ui->saturationSlider->setShowRangeButtons(shownButtons);
    ui->valueSlider->setShowRangeButtons(shownButtons);
}

void RecipeEditor::openKeyColorPicker()
{
    if (!shown)
        return;
    // Saved now because the group's recipe may change while colors are previewed.
    pickerStartRecipe = shown->GetRemapParams();
    pickerStartColor = shown->GetRemapColorCentroid().rgba();
    // Showing the group's key color is not a choice of the user's: re-deriving the shifts from it
    // would change the recipe (the centroid is clamped to what a color can show).
    const QSignalBlocker quiet(picker);
    picker->setCurrentColor(shown->GetRemapColorCentroid());
    picker->show();
}

void RecipeEditor::previewPickedColor(const QColor& color)
{
    if (!shown)
        return;
    // Compared as 8-bit channels, the form in which the start color was saved.
    if (color.rgba() == pickerStartColor)
        emit recipePreviewed(pickerStartRecipe);
    else
        emit keyColorPreviewed(color);
}
