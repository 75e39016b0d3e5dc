#pragma once

#include "model/Palette.h"

#include <QRgb>

#include <vector>

/// A grouping as the colors' values, group by group in order: equal for two palettes, even of
/// different color objects, exactly when they group the same colors in the same order.
using GroupingValues = std::vector<std::vector<QRgb>>;

inline GroupingValues groupingValuesOf(const Palette& palette)
{
    GroupingValues grouping;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        std::vector<QRgb> members;
        for (const auto& color : palette.GetPaletteGroup(g)->GetAllColors())
            members.push_back(color->GetColor().rgba());
        grouping.push_back(members);
    }
    return grouping;
}
