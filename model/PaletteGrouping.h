#pragma once

#include "model/PaletteGroup.h"
#include "model/PaletteGroupRemapParams.h"

#include <cstddef>
#include <memory>
#include <vector>

class Palette;
class PaletteColor;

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
    /// change it: the group order, and the recipes of the target and of the groups holding one
    /// of the colors' values, with the members each may lose. Once the move is made,
    /// settleMove() keeps only what it changed. Putting it back leaves the other groups as they
    /// are then, which is as they are now whenever every later change has been put back first.
    /// The whole grouping is recorded instead when a group lists a value twice, or when the
    /// move may take most of the grouped colors.
    static PaletteGrouping ofMoving(const Palette& palette,
                                    const std::vector<std::shared_ptr<PaletteColor>>& colors,
                                    const PaletteGroup* target);
    /// The grouping of the palette now, as far as a change since `earlier` can have changed it:
    /// the groups that `earlier` recorded and the groups it did not know.
    static PaletteGrouping ofChangedSince(const Palette& palette, const PaletteGrouping& earlier);

    /// To be called on a record of ofMoving once that very move has been made on the palette,
    /// before anything else changes the groups: of each group it keeps only the members that
    /// left or joined (of a group the move dropped, the whole list). Does nothing to other
    /// records. Throws std::runtime_error, changing nothing, when a group cannot have come from
    /// the recorded one by that move.
    void settleMove(const Palette& palette);

    /// Gives the palette this grouping again. The palette must still hold every member color.
    /// Throws std::runtime_error, changing nothing, when a group recorded by what a move changed
    /// no longer lists what that move left in it.
    void restoreInto(Palette& palette) const;

    /// The number of groups recorded.
    int groupCount() const { return static_cast<int>(groups.size()); }
    /// The number of member entries held: whole member lists, and the members that left or
    /// joined a group in a move.
    std::size_t memberEntryCount() const;

private:
    enum class Record {
        // The group is put back as it is.
        Nothing,
        // Its members in order and its recipe.
        Whole,
        // Its recipe and the members a move changed.
        Moved,
    };
    struct GroupState
    {
        std::shared_ptr<PaletteGroup> group;
        Record record = Record::Nothing;
        std::vector<std::shared_ptr<PaletteColor>> members;
        // The members that leave the group as it is when it is put back, and those that join it
        // (at their positions in the recorded list); the group's member count then. Until
        // settleMove, `joining` holds every member the move may take, and `count` is the member
        // count before the move.
        std::vector<PaletteGroup::MemberAt> leaving;
        std::vector<PaletteGroup::MemberAt> joining;
        std::size_t count = 0;
        PaletteGroupRemapParams recipe;
    };
    // Records the groups for which recorded(g) is true (g being the group's position) in full.
    template <typename Recorded> static PaletteGrouping ofGroups(const Palette& palette, Recorded recorded);
    static GroupState wholeState(std::shared_ptr<PaletteGroup> group);
    // The members of the group with one of these values (valueSet holding the same), in order.
    static std::vector<PaletteGroup::MemberAt>
    membersWithValues(const PaletteGroup& group, const std::vector<QRgb>& values, const RgbLookup& valueSet);

    std::vector<GroupState> groups;
    // False from ofMoving until settleMove.
    bool settled = true;
};
