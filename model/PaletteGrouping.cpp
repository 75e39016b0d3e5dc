#include "model/PaletteGrouping.h"

#include "model/Palette.h"
#include "model/RgbLookup.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

PaletteGrouping::GroupState PaletteGrouping::wholeState(std::shared_ptr<PaletteGroup> group)
{
    GroupState state;
    state.record = Record::Whole;
    state.members = group->GetAllColors();
    state.recipe = group->GetRemapParams();
    state.group = std::move(group);
    return state;
}

template <typename Recorded>
PaletteGrouping PaletteGrouping::ofGroups(const Palette& palette, Recorded recorded)
{
    PaletteGrouping grouping;
    grouping.groups.reserve(size_t(palette.GetPaletteGroupCount()));
    for (int i = 0; i < palette.GetPaletteGroupCount(); ++i) {
        std::shared_ptr<PaletteGroup> group = palette.GetPaletteGroup(i);
        if (recorded(i)) {
            grouping.groups.push_back(wholeState(std::move(group)));
        } else {
            GroupState state;
            state.group = std::move(group);
            grouping.groups.push_back(std::move(state));
        }
    }
    return grouping;
}

PaletteGrouping PaletteGrouping::of(const Palette& palette)
{
    return ofGroups(palette, [](int) { return true; });
}

std::vector<PaletteGroup::MemberAt> PaletteGrouping::membersWithValues(const PaletteGroup& group,
                                                                       const std::vector<QRgb>& values,
                                                                       const RgbLookup& valueSet)
{
    std::vector<PaletteGroup::MemberAt> found;
    const auto add = [&](QRgb value, quint32 position) {
        found.push_back({position, value, group.colors[position]});
    };
    // Whichever of the two is smaller is walked, the other asked.
    if (values.size() < group.colorIndex.size()) {
        for (QRgb value : values)
            if (const quint32* position = group.colorIndex.find(value))
                add(value, *position);
    } else {
        group.colorIndex.forEach([&](QRgb value, quint32 position) {
            if (valueSet.contains(value))
                add(value, position);
        });
    }
    const auto byPosition = [](const PaletteGroup::MemberAt& a, const PaletteGroup::MemberAt& b) {
        return a.position < b.position;
    };
    const auto samePosition = [](const PaletteGroup::MemberAt& a, const PaletteGroup::MemberAt& b) {
        return a.position == b.position;
    };
    std::sort(found.begin(), found.end(), byPosition);
    found.erase(std::unique(found.begin(), found.end(), samePosition), found.end());
    return found;
}

PaletteGrouping PaletteGrouping::ofMoving(const Palette& palette,
                                          const std::vector<std::shared_ptr<PaletteColor>>& colors,
                                          const PaletteGroup* target)
{
    const int groupCount = palette.GetPaletteGroupCount();
    std::size_t memberCount = 0;
    for (int g = 0; g < groupCount; ++g) {
        const PaletteGroup& group = *palette.GetPaletteGroup(g);
        // A group listing a value twice can list a color that another group holds, whose
        // remapped color a move then changes: only the whole grouping puts that back.
        if (group.mayRepeat)
            return of(palette);
        memberCount += group.colors.size();
    }

    std::vector<QRgb> values;
    values.reserve(colors.size());
    for (const auto& color : colors)
        if (color)
            values.push_back(color->GetColor().rgba());
    RgbLookup valueSet(values.size());
    for (QRgb value : values)
        valueSet.insert(value, 0);

    PaletteGrouping grouping;
    grouping.settled = false;
    grouping.groups.reserve(std::size_t(groupCount));
    std::size_t mayLeave = 0;
    for (int g = 0; g < groupCount; ++g) {
        GroupState state;
        state.group = palette.GetPaletteGroup(g);
        // The target only gains colors, at the end of its list.
        if (state.group.get() != target)
            state.joining = membersWithValues(*state.group, values, valueSet);
        if (state.group.get() == target || !state.joining.empty()) {
            state.record = Record::Moved;
            state.count = state.group->colors.size();
            state.recipe = state.group->GetRemapParams();
            mayLeave += state.joining.size();
        }
        grouping.groups.push_back(std::move(state));
    }
    // A move of most of the grouped colors would hold nearly every member anyway, and then
    // put them back one position at a time.
    if (2 * mayLeave > memberCount)
        return of(palette);
    return grouping;
}

void PaletteGrouping::settleMove(const Palette& palette)
{
    if (settled)
        return;
    std::unordered_set<const PaletteGroup*> inPalette;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
        inPalette.insert(palette.GetPaletteGroup(g).get());

    // Worked out for every group before any is changed, so that a throw changes nothing.
    std::vector<std::vector<PaletteGroup::MemberAt>> left(groups.size());
    std::vector<std::vector<PaletteGroup::MemberAt>> added(groups.size());
    std::vector<std::vector<std::shared_ptr<PaletteColor>>> whole(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const GroupState& state = groups[g];
        if (state.record != Record::Moved)
            continue;
        // A group the move dropped leaves the palette with the members it had left; a redo
        // does not bring it back to them, so its undo needs the whole list from before.
        const bool dropped = inPalette.count(state.group.get()) == 0;
        // A move only takes members out, keeping the order of the others, and only appends to
        // its target: walking the list from before beside the list now tells which ones left.
        const auto& now = state.group->colors;
        std::size_t at = 0;
        auto mayHaveLeft = state.joining.begin();
        for (std::size_t position = 0; position < state.count; ++position) {
            if (mayHaveLeft != state.joining.end() && mayHaveLeft->position == position) {
                if (at < now.size() && now[at] == mayHaveLeft->color)
                    ++at;
                else
                    left[g].push_back(*mayHaveLeft);
                if (dropped)
                    whole[g].push_back(mayHaveLeft->color);
                ++mayHaveLeft;
            } else if (at < now.size()) {
                if (dropped)
                    whole[g].push_back(now[at]);
                ++at;
            } else {
                throw std::runtime_error("A group lost colors that the move did not take.");
            }
        }
        for (; at < now.size(); ++at)
            added[g].push_back({quint32(at), now[at]->GetColor().rgba(), now[at]});
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        GroupState& state = groups[g];
        if (state.record != Record::Moved)
            continue;
        if (!whole[g].empty()) {
            state.record = Record::Whole;
            state.members = std::move(whole[g]);
            state.joining.clear();
        } else {
            state.joining = std::move(left[g]);
            state.leaving = std::move(added[g]);
            state.count = state.group->colors.size();
        }
    }
    settled = true;
}

PaletteGrouping PaletteGrouping::ofChangedSince(const Palette& palette, const PaletteGrouping& earlier)
{
    if (!earlier.settled)
        throw std::runtime_error("A move's record was used before the move was made.");
    std::unordered_map<const PaletteGroup*, const GroupState*> known;
    for (const GroupState& state : earlier.groups)
        known.emplace(state.group.get(), &state);

    PaletteGrouping grouping;
    grouping.groups.reserve(std::size_t(palette.GetPaletteGroupCount()));
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        std::shared_ptr<PaletteGroup> group = palette.GetPaletteGroup(g);
        const auto found = known.find(group.get());
        const Record before = found == known.end() ? Record::Whole : found->second->record;
        if (before == Record::Whole) {
            grouping.groups.push_back(wholeState(std::move(group)));
            continue;
        }
        GroupState state;
        state.record = before;
        if (before == Record::Moved) {
            // The palette holds what the move made: the members it took out are the ones to
            // take out again, and the ones it added come back.
            const GroupState& undo = *found->second;
            state.leaving = undo.joining;
            state.joining = undo.leaving;
            state.count = undo.count - undo.leaving.size() + undo.joining.size();
            state.recipe = group->GetRemapParams();
        }
        state.group = std::move(group);
        grouping.groups.push_back(std::move(state));
    }
    return grouping;
}

void PaletteGrouping::restoreInto(Palette& palette) const
{
    if (!settled)
        throw std::runtime_error("A move's record was used before the move was made.");
    for (const GroupState& state : groups)
        if (state.record == Record::Moved && (state.group->colors.size() != state.count ||
                                              !state.group->canReplaceMembers(state.leaving, state.joining)))
            throw std::runtime_error("The groups are no longer as the recorded change left them.");

    std::vector<std::shared_ptr<PaletteGroup>> restored;
    restored.reserve(groups.size());
    for (const GroupState& state : groups) {
        if (state.record == Record::Whole) {
            // Rebuilt from its members in their order, a group computes the very centroids it
            // had, and with its recipe the very remapped colors.
            *state.group = PaletteGroup(state.members, state.recipe);
        } else if (state.record == Record::Moved) {
            state.group->replaceMembers(state.leaving, state.joining, state.recipe);
        }
        restored.push_back(state.group);
    }
    palette.ReplaceGroups(std::move(restored));
}

std::size_t PaletteGrouping::memberEntryCount() const
{
    std::size_t count = 0;
    for (const GroupState& state : groups)
        count += state.members.size() + state.leaving.size() + state.joining.size();
    return count;
}
