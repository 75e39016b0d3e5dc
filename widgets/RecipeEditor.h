#pragma once

#include "model/PaletteGroupRemapParams.h"

#include <QColor>
#include <QRgb>
#include <QWidget>

#include <memory>

class PaletteGroup;
class QColorDialog;
class QSlider;

namespace Ui {
class RecipeEditor;
}

/// The editor of one group's recipe: the three shift and three scale sliders, the key color
/// swatch with its picker, and the transparency switch (checked while the group is opaque).
///
/// It shows a group and never changes it: every move of a control is reported as the recipe the
/// group would have (recipeEdited), and the key color picker reports its previews and how it
/// ended. A control moved by showGroup() or showRecipe() reports nothing.
class RecipeEditor : public QWidget
{
    Q_OBJECT

public:
    /// The parts of a recipe, one per control.
    enum class Control {
        HueShift,
        SaturationShift,
        ValueShift,
        HueScale,
        SaturationScale,
        ValueScale,
        Opacity
    };
    Q_ENUM(Control)

    explicit RecipeEditor(QWidget* parent = nullptr);
    ~RecipeEditor() override;

    /// Shows the group's recipe on the controls and its remap centroid on the key swatch. With no
    /// group nothing is edited: the swatch shows the background and the controls the recipe of a
    /// group that was reset, so that no values of a group that is gone or unselected stay on show.
    void showGroup(std::shared_ptr<const PaletteGroup> group);
    /// The group shown, or an empty handle.
    const std::shared_ptr<const PaletteGroup>& group() const { return shown; }
    /// Shows a recipe on the controls without reporting it. A scale no slider position stands for
    /// (a negative one, read from a file) is shown as it is kept.
    void showRecipe(const PaletteGroupRemapParams& recipe);
    /// Shows or hides the range buttons of the saturation and value shift sliders.
    void setShowRangeButtons(bool shown);
    /// Opens the key color picker on the shown group's key color; nothing without a group.
    void openKeyColorPicker();

signals:
    /// A control moved: `recipe` is the shown group's recipe with the control's part changed.
    /// `continuing` says that the move continues the gesture of the control's previous report
    /// (its handle still held, the notches of one spin of the wheel, a held key).
    void recipeEdited(RecipeEditor::Control control, const PaletteGroupRemapParams& recipe, bool continuing);
    /// The picker shows a key color: the group previews the shifts that lead to it.
    void keyColorPreviewed(const QColor& keyColor);
    /// The picker is back at the color it opened with: the group previews the recipe it had then,
    /// exactly (re-deriving the shifts from a clamped key color would give another recipe).
    void recipePreviewed(const PaletteGroupRemapParams& recipe);
    /// The picker was accepted after reporting its color as a preview: the preview is kept.
    void keyColorAccepted();
    /// The picker was cancelled: the preview is dropped.
    void keyColorRejected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void edit(Control control, void (*change)(PaletteGroupRemapParams&, float), float value);
    QSlider* handle(Control control) const;
    void previewPickedColor(const QColor& color);
    void showKeyColor();

    std::unique_ptr<Ui::RecipeEditor> ui;
    QColorDialog* picker = nullptr;
    std::shared_ptr<const PaletteGroup> shown;
    // A press on a slider starts a new gesture, however the previous one ended.
    bool gestureStarted = false;
    // Wheel notches and held keys step a slider without a press: the slider stepped last, and
    // whether the step under way continues its steps.
    QObject* lastStepped = nullptr;
    bool stepContinues = false;
    // The picker's color and the recipe when it opened.
    QRgb pickerStartColor = 0;
    PaletteGroupRemapParams pickerStartRecipe;
};
