#pragma once

#include "model/ColorClustering.h"

/// Clustering settings of every field, in one expression for table rows.
inline ColorClustering::Settings settingsOf(bool cie, float hue, float saturation, float value)
{
    ColorClustering::Settings settings;
    settings.useCIEDistance = cie;
    settings.hueWeight = hue;
    settings.saturationWeight = saturation;
    settings.valueWeight = value;
    return settings;
}
