#include "model/PaletteGrouping.h"

#include "model/Palette.h"

#include <unordered_set>

template <typename Record>
PaletteGrouping PaletteGrouping::ofGroups(const Palette& palette, Record record)
{
    PaletteGrouping grouping;
    grouping.groups.reserve(size_t(palette.GetPaletteGroupCount()));
    for (int i = 0; i < palette.GetPaletteGroupCount(); ++i) {
        std::shared_ptr<PaletteGroup> group = palette.GetPaletteGroup(i);
        GroupState state;
        state.recorded = record(i);
        if (state.recorded) {
            state.members = group->GetAllColors();
            state.recipe = group->GetRemapParams();
        }
        state.group = std::move(group);
        grouping.groups.push_back(std::move(state));
    }
    return grouping;
}

PaletteGrouping PaletteGrouping::of(const Palette& palette)
{
    return ofGroups(palette, [](int) { return true; });
}

PaletteGrouping PaletteGrouping::ofMoving(const Palette& palette, const std::vector<std::shared_ptr<PaletteColor>>& colors,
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
    // Asking every group about every color costs more than copying every member list.
    if (colors.size() * std::size_t(groupCount) > memberCount)
        return of(palette);

    std::vector<char> changes(std::size_t(groupCount), 0);
    for (int g = 0; g < groupCount; ++g) {
        const PaletteGroup& group = *palette.GetPaletteGroup(g);
        bool holds = &group == target;
        for (std::size_t i = 0; !holds && i < colors.size(); ++i)
            holds = colors[i] && group.colorIndex.contains(colors[i]->GetColor().rgba());
        changes[std::size_t(g)] = holds;
    }
    return ofGroups(palette, [&changes](int g) { return changes[std::size_t(g)] != 0; });
}

PaletteGrouping PaletteGrouping::ofChangedSince(const Palette& palette, const PaletteGrouping& earlier)
{
    std::unordered_set<const PaletteGroup*> unchanged;
    for (const GroupState& state : earlier.groups)
        if (!state.recorded)
            unchanged.insert(state.group.get());
    return ofGroups(palette, [&](int g) { return unchanged.count(palette.GetPaletteGroup(g).get()) == 0; });
}

void PaletteGrouping::restoreInto(Palette& palette) const
{
    std::vector<std::shared_ptr<PaletteGroup>> restored;
    restored.reserve(groups.size());
    for (const GroupState& state : groups) {
        if (state.recorded) {
            // Rebuilt from its members in their order, a group computes the very centroids it
            // had; the recipe then gives the very remapped colors.
            PaletteGroup rebuilt(state.members);
            rebuilt.SetRemapParams(state.recipe);
            *state.group = std::move(rebuilt);
        }
        restored.push_back(state.group);
    }
    palette.ReplaceGroups(std::move(restored));
}
