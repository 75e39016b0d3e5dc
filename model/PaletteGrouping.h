#pragma once

#include "model/PaletteGroupRemapParams.h"

#include <memory>
#include <vector>

class Palette;
class PaletteColor;
class PaletteGroup;

/// How a palette's colors are grouped at one moment: the groups in order, each group's members
/// in order and its recipe. Group objects are mutated in place by most edits, so a copy of the
/// palette cannot remember an earlier grouping; this value can, and puts it back exactly: the same
/// group objects in the same order, with the same members, recipes, centroids and remapped colors.
class PaletteGrouping
{
public:
    /// The grouping of the palette as it is now.
    static PaletteGrouping of(const Palette& palette);

    /// Gives the palette this grouping again. The palette must still hold every member color.
    void restoreInto(Palette& palette) const;

    /// The number of groups recorded.
    int groupCount() const { return static_cast<int>(groups.size()); }

private:
    struct GroupState
    {
        std::shared_ptr<PaletteGroup> group;
        std::vector<std::shared_ptr<PaletteColor>> members;
        PaletteGroupRemapParams recipe;
    };
    std::vector<GroupState> groups;
};
