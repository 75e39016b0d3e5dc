#include "model/PaletteGrouping.h"

#include "model/Palette.h"

PaletteGrouping PaletteGrouping::of(const Palette& palette)
{
    PaletteGrouping grouping;
    grouping.groups.reserve(size_t(palette.GetPaletteGroupCount()));
    for (int i = 0; i < palette.GetPaletteGroupCount(); ++i) {
        const std::shared_ptr<PaletteGroup> group = palette.GetPaletteGroup(i);
        grouping.groups.push_back({group, group->GetAllColors(), group->GetRemapParams()});
    }
    return grouping;
}

void PaletteGrouping::restoreInto(Palette& palette) const
{
    std::vector<std::shared_ptr<PaletteGroup>> restored;
    restored.reserve(groups.size());
    for (const GroupState& state : groups) {
        // Rebuilt from its members in their order, a group computes the very centroids it had;
        // the recipe then gives the very remapped colors.
        PaletteGroup rebuilt(state.members);
        rebuilt.SetRemapParams(state.recipe);
        *state.group = std::move(rebuilt);
        restored.push_back(state.group);
    }
    palette.ReplaceGroups(std::move(restored));
}
