/*
 * Turns a control into the translated name of its history step.
 */
#include "document/RecipeControl.h"

#include <QCoreApplication>

QString recipeStepName(RecipeControl control)
{
    // Indexed by the enum's value, so the order must match RecipeControl: HueScale is 3 and gives
    // "Hue Scale". A new control needs its name at the same place.
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("RecolorDocument", "Hue Shift"),
        QT_TRANSLATE_NOOP("RecolorDocument", "Saturation Shift"),
        QT_TRANSLATE_NOOP("RecolorDocument", "Value Shift"),
        QT_TRANSLATE_NOOP("RecolorDocument", "Hue Scale"),
        QT_TRANSLATE_NOOP("RecolorDocument", "Saturation Scale"),
        QT_TRANSLATE_NOOP("RecolorDocument", "Value Scale"),
        QT_TRANSLATE_NOOP("RecolorDocument", "Transparency"),
        QT_TRANSLATE_NOOP("RecolorDocument", "Key Color"),
        QT_TRANSLATE_NOOP("RecolorDocument", "Reset Recolor"),
    };
    return QCoreApplication::translate("RecolorDocument", names[int(control)]);
}
