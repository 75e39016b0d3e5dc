/*
 * Carries one group's recipe change as an undo step: redo() and undo() both run apply(), with the
 * new or the old recipe, which writes to the variant's own table as well as to the group.
 */
#include "document/ChangeRecipe.h"

#include "document/RecolorDocument.h"
#include "model/PaletteGroup.h"

ChangeRecipe::ChangeRecipe(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                           std::shared_ptr<PaletteGroup> group, const PaletteGroupRemapParams& before,
                           const PaletteGroupRemapParams& recipe, RecipeControl control, bool continuing)
    : QUndoCommand(recipeStepName(control)), document(document), palette(palette), variants(variants),
      variant(variants.shownId()), group(std::move(group)), before(before), after(recipe), control(control),
      continuing(continuing)
{
}

void ChangeRecipe::apply(const PaletteGroupRemapParams& recipe)
{
    // The variant is shown first because showing gives the groups that variant's recipes, which
    // would overwrite a recipe set earlier.
    if (variants.show(variant, palette))
        emit document->shownVariantChanged(variants.shownPosition());
    variants.recipesOf(variant).set(group, recipe);
    group->SetRemapParams(recipe);
    emit document->recipeChanged(group);
}

void ChangeRecipe::redo()
{
    apply(after);
}

void ChangeRecipe::undo()
{
    apply(before);
}

bool ChangeRecipe::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const ChangeRecipe*>(other);
    if (!next->continuing || next->group != group || next->control != control || next->variant != variant)
        return false;
    // `before` stays as the first step had it: a hue of 0 to 10 merged with 10 to 25 becomes 0 to
    // 25.
    after = next->after;
    setObsolete(sameRecipe(before, after));
    return true;
}
