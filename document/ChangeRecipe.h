#pragma once

#include "document/RecipeControl.h"
#include "document/RecolorVariants.h"
#include "document/SameRecipe.h"
#include "model/PaletteGroupRemapParams.h"

#include <QUndoCommand>

#include <memory>

class Palette;
class PaletteGroup;
class RecolorDocument;

/// A new recipe for one group in the shown variant. A step that continues the gesture of the
/// step before it (the same control of the same group in the same variant, still being moved)
/// merges into it, so that one gesture is one undo step; a gesture that ends where it began
/// leaves no step at all. Its undo and redo show that variant first.
class ChangeRecipe : public QUndoCommand
{
public:
    /// `continuing` says that the user is still moving the control that made the previous step.
    ChangeRecipe(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                 std::shared_ptr<PaletteGroup> group, const PaletteGroupRemapParams& before,
                 const PaletteGroupRemapParams& recipe, RecipeControl control, bool continuing);

    void undo() override;
    void redo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    void apply(const PaletteGroupRemapParams& recipe);

    RecolorDocument* document;
    Palette& palette;
    RecolorVariants& variants;
    RecolorVariants::Id variant;
    std::shared_ptr<PaletteGroup> group;
    PaletteGroupRemapParams before;
    PaletteGroupRemapParams after;
    RecipeControl control;
    bool continuing;
};
