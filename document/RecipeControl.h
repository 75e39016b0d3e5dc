#pragma once

#include <QString>

/// The controls through which a group's recipe changes, one per kind of recipe step. A step
/// names the control it came from, so that the steps of one gesture on one control merge.
enum class RecipeControl {
    Hue,
    Saturation,
    Value,
    HueScale,
    SaturationScale,
    ValueScale,
    Opacity,
    KeyColor,
    Reset
};

/// The name of a step of this control in the history ("Hue Shift").
QString recipeStepName(RecipeControl control);
