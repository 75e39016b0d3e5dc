#pragma once

#include "document/RecipeControl.h"
#include "model/PaletteGroupRemapParams.h"

#include <QUndoCommand>

#include <memory>

class PaletteGroup;
class RecolorDocument;

/// Whether two recipes are equal to the bit: a recipe that only rounds to the same values is
/// another recipe.
bool sameRecipe(const PaletteGroupRemapParams& a, const PaletteGroupRemapParams& b);

/// A new recipe for one group. A step that continues the gesture of the step before it (the same
/// control of the same group, still being moved) merges into it, so that one gesture is one undo
/// step; a gesture that ends where it began leaves no step at all.
class ChangeRecipe : public QUndoCommand
{
public:
    /// `continuing` says that the user is still moving the control that made the previous step.
    ChangeRecipe(RecolorDocument* document, std::shared_ptr<PaletteGroup> group,
                 const PaletteGroupRemapParams& before, const PaletteGroupRemapParams& recipe,
                 RecipeControl control, bool continuing);

    void undo() override;
    void redo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    void apply(const PaletteGroupRemapParams& recipe);

    RecolorDocument* document;
    std::shared_ptr<PaletteGroup> group;
    PaletteGroupRemapParams before;
    PaletteGroupRemapParams after;
    RecipeControl control;
    bool continuing;
};
