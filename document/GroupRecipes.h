#pragma once

#include "model/PaletteGroupRemapParams.h"
#include "recolorset/VariantRecipes.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

class Palette;
class PaletteGroup;

/// One variant's recipes, by group object. The groups are shared by every variant, and the
/// history puts back the very group objects that an edit took away, so a recipe follows its
/// group object wherever the history takes it, and comes back with it. Only recipes other than
/// the reset one are held; an entry does not keep its group alive, and entries of groups that
/// no longer exist are dropped as new ones are made.
class GroupRecipes
{
public:
    /// The variant's recipes given to the palette's groups in group order. Throws
    /// std::runtime_error naming the variant when it has not one recipe per group.
    static GroupRecipes of(const Palette& palette, const VariantRecipes& variant);

    /// The group's recipe: the reset recipe when none was given to this object.
    PaletteGroupRemapParams recipeOf(const PaletteGroup& group) const;
    /// Gives the group this recipe.
    void set(const std::shared_ptr<PaletteGroup>& group, const PaletteGroupRemapParams& recipe);
    /// Gives every group of the palette the recipe it carries now.
    void takeFrom(const Palette& palette);

private:
    struct Entry
    {
        // Tells a live group from a later one made at the address of one that is gone.
        std::weak_ptr<PaletteGroup> group;
        PaletteGroupRemapParams recipe;
    };
    void dropEntriesOfLostGroups();

    std::unordered_map<const PaletteGroup*, Entry> entries;
    std::size_t dropAt = 64;
};
