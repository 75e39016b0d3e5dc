#include "document/ChangeRecipe.h"

#include "document/RecolorDocument.h"
#include "model/PaletteGroup.h"

#include <cstring>

bool sameRecipe(const PaletteGroupRemapParams& a, const PaletteGroupRemapParams& b)
{
    const float first[6] = {a.hueShift, a.saturationShift, a.valueShift, a.hueScale, a.saturationScale, a.valueScale};
    const float second[6] = {b.hueShift, b.saturationShift, b.valueShift, b.hueScale, b.saturationScale, b.valueScale};
    return std::memcmp(first, second, sizeof first) == 0 && a.transparent == b.transparent;
}

ChangeRecipe::ChangeRecipe(RecolorDocument* document, std::shared_ptr<PaletteGroup> group,
                           const PaletteGroupRemapParams& recipe, const QString& text, int control, bool continuing)
    : QUndoCommand(text), document(document), group(std::move(group)), after(recipe), control(control),
      continuing(continuing)
{
    before = this->group->GetRemapParams();
    lastStep.start();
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
    if (next->group != group || next->control != control)
        return false;
    // A held control continues its gesture; otherwise only steps in quick succession (the
    // notches of one spin of the wheel) belong together.
    if (!next->continuing && lastStep.elapsed() > mergeWindowMs)
        return false;
    after = next->after;
    lastStep.start();
    setObsolete(sameRecipe(before, after));
    return true;
}
