/*
 * Takes a comparable snapshot of a palette: `of` walks the groups and then all colors, and ==
 * compares two snapshots field by field.
 */
#pragma once

#include "model/Palette.h"

#include <QByteArray>

#include <memory>
#include <vector>

/// Everything an undo must give back of a palette: the group objects in order, their members in
/// order, the recipes to the bit, the key colors and every color's remapped color.
struct PaletteState
{
    // Shared pointers compare by identity, so an equal-looking new group does not match. Holding
    // them also keeps the old objects alive, so no new object can take an old address and pass for
    // it.
    std::vector<std::shared_ptr<PaletteGroup>> groups;
    std::vector<std::vector<std::shared_ptr<PaletteColor>>> members;
    std::vector<QByteArray> recipes;
    std::vector<QRgb> remapped;
    std::vector<QRgb> keys;

    static PaletteState of(const Palette& palette)
    {
        PaletteState state;
        for (int i = 0; i < palette.GetPaletteGroupCount(); ++i) {
            const auto group = palette.GetPaletteGroup(i);
            state.groups.push_back(group);
            state.members.push_back(group->GetAllColors());
            state.recipes.push_back(recipeBits(group->GetRemapParams()));
            state.keys.push_back(group->GetOriginalColorCentroid().rgba());
        }
        for (const auto& color : palette.GetAllColors())
            state.remapped.push_back(color->GetRemappedColor().rgba());
        return state;
    }

    static QByteArray recipeBits(const PaletteGroupRemapParams& p)
    {
        // Copying the floats into an array leaves out struct padding. Comparing bytes tells 0.0
        // from -0.0, which == on floats would not; with 4-byte floats a recipe gives 24 bytes plus
        // one for `transparent`.
        const float fields[6] = {p.hueShift, p.saturationShift, p.valueShift,
                                 p.hueScale, p.saturationScale, p.valueScale};
        return QByteArray(reinterpret_cast<const char*>(fields), sizeof fields) + char(p.transparent);
    }

    bool operator==(const PaletteState& other) const
    {
        return groups == other.groups && members == other.members && recipes == other.recipes &&
               remapped == other.remapped && keys == other.keys;
    }
    bool operator!=(const PaletteState& other) const { return !(*this == other); }
};
