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
    /// The grouping of the palette as far as moving these colors (into target, when given) can
    /// change it: the group order, and the members and recipes of the target and of the groups
    /// holding one of the colors' values. Putting it back leaves the other groups as they are
    /// then, which is as they are now whenever every later change has been put back first.
    static PaletteGrouping ofMoving(const Palette& palette, const std::vector<std::shared_ptr<PaletteColor>>& colors,
                                    const PaletteGroup* target);
    /// The grouping of the palette now, as far as a change since `earlier` can have changed it:
    /// the groups that `earlier` recorded in full and the groups it did not know.
    static PaletteGrouping ofChangedSince(const Palette& palette, const PaletteGrouping& earlier);

    /// Gives the palette this grouping again. The palette must still hold every member color.
    void restoreInto(Palette& palette) const;

    /// The number of groups recorded.
    int groupCount() const { return static_cast<int>(groups.size()); }

private:
    struct GroupState
    {
        std::shared_ptr<PaletteGroup> group;
        // Without it, the group is put back as it is.
        bool recorded = false;
        std::vector<std::shared_ptr<PaletteColor>> members;
        PaletteGroupRemapParams recipe;
    };
    // Records the groups for which record(g) is true (g being the group's position) in full.
    template <typename Record>
    static PaletteGrouping ofGroups(const Palette& palette, Record record);

    std::vector<GroupState> groups;
};
