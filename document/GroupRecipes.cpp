/*
 * Keeps one variant's recipes in a map keyed by group address, where a missing or expired entry
 * reads as the reset recipe.
 */
#include "document/GroupRecipes.h"

#include "document/SameRecipe.h"
#include "model/Palette.h"

#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

GroupRecipes GroupRecipes::of(const Palette& palette, const VariantRecipes& variant)
{
    const int groupCount = palette.GetPaletteGroupCount();
    // Checked first, because the loop below pairs recipe g with group g and would read past a
    // shorter list.
    if (variant.recipes.size() != std::size_t(groupCount))
        throw std::runtime_error(
            QCoreApplication::translate("RecolorDocument", "The variant \"%1\" has %2 recipes for %3 groups.")
                .arg(variant.name)
                .arg(variant.recipes.size())
                .arg(groupCount)
                .toStdString());
    GroupRecipes made;
    for (int g = 0; g < groupCount; ++g)
        made.set(palette.GetPaletteGroup(g), variant.recipes[std::size_t(g)]);
    return made;
}

PaletteGroupRemapParams GroupRecipes::recipeOf(const PaletteGroup& group) const
{
    const auto found = entries.find(&group);
    if (found == entries.end() || found->second.group.expired())
        return {};
    return found->second.recipe;
}

void GroupRecipes::set(const std::shared_ptr<PaletteGroup>& group, const PaletteGroupRemapParams& recipe)
{
    // A reset recipe is stored as no entry, so setting one removes whatever the group had.
    if (sameRecipe(recipe, PaletteGroupRemapParams{})) {
        entries.erase(group.get());
        return;
    }
    entries[group.get()] = {group, recipe};
    if (entries.size() >= dropAt) {
        dropEntriesOfLostGroups();
        // Doubling keeps the sweeps rare: if 50 entries survive, the next sweep comes at 100; if
        // 10 survive, at 64, the lower bound.
        dropAt = std::max<std::size_t>(64, 2 * entries.size());
    }
}

void GroupRecipes::takeFrom(const Palette& palette)
{
    // Entries of groups outside the palette are left alone, so they are still there if an undo
    // brings those groups back.
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const std::shared_ptr<PaletteGroup> group = palette.GetPaletteGroup(g);
        set(group, group->GetRemapParams());
    }
}

void GroupRecipes::dropEntriesOfLostGroups()
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.group.expired())
            it = entries.erase(it);
        else
            ++it;
    }
}
