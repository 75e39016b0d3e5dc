#include "document/ChangeRecipe.h"

#include "document/RecolorDocument.h"
#include "model/PaletteGroup.h"

#include <cstring>

bool sameRecipe(const PaletteGroupRemapParams& a, const PaletteGroupRemapParams& b)
{
    const float first[6] = {a.hueShift, a.saturationShift, a.valueShift,
                            a.hueScale, a.saturationScale, a.valueScale};
    const float second[6] = {b.hueShift, b.saturationShift, b.valueShift,
                             b.hueScale, b.saturationScale, b.valueScale};
    return std::memcmp(first, second, sizeof first) == 0 && a.transparent == b.transparent;
}

ChangeRecipe::ChangeRecipe(RecolorDocument* document, std::shared_ptr<PaletteGroup> group,
                           const PaletteGroupRemapParams& before, const PaletteGroupRemapParams& recipe,
                           RecipeControl control, bool continuing)
    : QUndoCommand(recipeStepName(control)), document(document), group(std::move(group)), before(before),
      after(recipe), control(control), continuing(continuing)
{
}

void ChangeRecipe::apply(const PaletteGroupRemapParams& recipe)
{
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
    if (!next->continuing || next->group != group || next->control != control)
        return false;
    after = next->after;
    setObsolete(sameRecipe(before, after));
    return true;
}
