#include "document/ChangeGrouping.h"

#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QtGlobal>

#include <stdexcept>

ChangeGrouping::ChangeGrouping(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                               const QString& text, Edits edits)
    : ChangeGrouping(document, palette, variants, text, PaletteGrouping::of(palette), edits)
{
}

ChangeGrouping::ChangeGrouping(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                               const QString& text, PaletteGrouping before, Edits edits)
    : QUndoCommand(text), document(document), palette(palette), variants(variants), before(std::move(before))
{
    if (edits == Edits::ShownRecipes) {
        editedVariant = variants.shownId();
        recipesBefore = variants.recipesOf(editedVariant);
    }
}

void ChangeGrouping::redo()
{
    showEditedVariant();
    if (edited) {
        if (putBack(after) && editedVariant != 0)
            variants.recipesOf(editedVariant) = recipesAfter;
    } else {
        edit(palette);
        // A record taken as far as the edit could change the groups now keeps only what it did.
        before.settleMove(palette);
        edited = true;
        if (editedVariant != 0) {
            GroupRecipes& recipes = variants.recipesOf(editedVariant);
            recipes.takeFrom(palette);
            recipesAfter = recipes;
        }
    }
    // The groups put back carry the recipes they were recorded with, which may be another
    // variant's than the one shown now.
    variants.applyShown(palette);
    emit document->groupsChanged();
}

void ChangeGrouping::undo()
{
    showEditedVariant();
    // The grouping the edit made is recorded only when it is first undone: the history is linear,
    // so at that moment the palette holds exactly it, and an edit never undone costs no record.
    // Only the groups the edit can have changed are recorded, as they were for the undo.
    if (!afterRecorded) {
        after = PaletteGrouping::ofChangedSince(palette, before);
        afterRecorded = true;
    }
    if (putBack(before) && editedVariant != 0)
        variants.recipesOf(editedVariant) = recipesBefore;
    variants.applyShown(palette);
    emit document->groupsChanged();
}

void ChangeGrouping::showEditedVariant()
{
    if (editedVariant != 0 && variants.show(editedVariant, palette))
        emit document->shownVariantChanged(variants.shownPosition());
}

bool ChangeGrouping::putBack(const PaletteGrouping& grouping)
{
    try {
        grouping.restoreInto(palette);
        return true;
    } catch (const std::runtime_error& error) {
        // Only groups changed outside the history can differ from what the record expects.
        // Nothing has been changed then: the step leaves the history instead of being half done
        // or taking the application down.
        qWarning("Undo step \"%s\" dropped: %s", qPrintable(text()), error.what());
        setObsolete(true);
        return false;
    }
}
