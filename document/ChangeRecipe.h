#pragma once

#include "model/PaletteGroupRemapParams.h"

#include <QElapsedTimer>
#include <QUndoCommand>

#include <memory>

class PaletteGroup;
class RecolorDocument;

/// Whether two recipes are equal to the bit: a recipe that only rounds to the same values is
/// another recipe.
bool sameRecipe(const PaletteGroupRemapParams& a, const PaletteGroupRemapParams& b);

/// A new recipe for one group. Steps of the same control on the same group merge while the user
/// keeps moving it (a drag, a spin of the wheel), so that one gesture is one undo step; a gesture
/// that ends where it began leaves no step at all.
class ChangeRecipe : public QUndoCommand
{
public:
    /// Consecutive steps closer than this merge even without a press held, as wheel notches do.
    static constexpr int mergeWindowMs = 500;

    ChangeRecipe(RecolorDocument* document, std::shared_ptr<PaletteGroup> group, const PaletteGroupRemapParams& recipe,
                 const QString& text, int control, bool continuing);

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
    int control;
    bool continuing;
    QElapsedTimer lastStep;
};
