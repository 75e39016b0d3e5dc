#pragma once

#include "document/GroupRecipes.h"
#include "document/RecolorVariants.h"
#include "model/PaletteGrouping.h"

#include <QUndoCommand>

class Palette;
class RecolorDocument;

/// An edit of the groups (their members, order or recipes) undone by putting back the grouping
/// from before. The edit itself runs once, in the first redo(); later redos put back the grouping
/// it made (recorded at the first undo), so a redo gives exactly what the edit gave.
///
/// A group edit applies to every variant: the groups are theirs alike, each new group has the
/// reset recipe in each, and a group put back brings its recipes back in each. An edit of the
/// recipes themselves applies to the variant shown when it was made, which its undo and redo
/// show first.
class ChangeGrouping : public QUndoCommand
{
public:
    /// What the edit changes: the groups, or the recipes of the shown variant.
    enum class Edits { Groups, ShownRecipes };

    void undo() override;
    void redo() override;

protected:
    ChangeGrouping(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                   const QString& text, Edits edits = Edits::Groups);
    /// The grouping before the edit is given: recorded by a step whose edit has been made
    /// already, or recorded only as far as the edit can change it, while `shownWhenRecorded` was
    /// the shown variant.
    ChangeGrouping(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                   const QString& text, PaletteGrouping before, RecolorVariants::Id shownWhenRecorded,
                   Edits edits = Edits::Groups);

    /// Makes the edit on the palette; runs once.
    virtual void edit(Palette& palette) = 0;

    RecolorDocument* document;
    // The document's palette and variants, which it hands to its own steps alone.
    Palette& palette;
    RecolorVariants& variants;

private:
    bool putBack(const PaletteGrouping& grouping, RecolorVariants::Id shownWhenRecorded);
    void showEditedVariant();

    PaletteGrouping before;
    PaletteGrouping after;
    // The variants shown when the groupings were recorded, whose recipes they carry.
    RecolorVariants::Id shownBefore;
    RecolorVariants::Id shownAfter = 0;
    bool edited = false;
    bool afterRecorded = false;
    // For an edit of recipes: the variant edited (0 for a group edit), its recipes before and
    // after.
    RecolorVariants::Id editedVariant = 0;
    GroupRecipes recipesBefore;
    GroupRecipes recipesAfter;
};
