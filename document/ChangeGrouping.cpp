#include "document/ChangeGrouping.h"

#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QtGlobal>

#include <stdexcept>

ChangeGrouping::ChangeGrouping(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                               const QString& text, Edits edits)
    : ChangeGrouping(document, palette, variants, text, PaletteGrouping::of(palette), variants.shownId(),
                     edits)
{
}

ChangeGrouping::ChangeGrouping(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                               const QString& text, PaletteGrouping before,
                               RecolorVariants::Id shownWhenRecorded, Edits edits)
    : QUndoCommand(text), document(document), palette(palette), variants(variants), before(std::move(before)),
      shownBefore(shownWhenRecorded)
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
        if (putBack(after, shownAfter) && editedVariant != 0)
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
        shownAfter = variants.shownId();
        afterRecorded = true;
    }
    if (putBack(before, shownBefore) && editedVariant != 0)
        variants.recipesOf(editedVariant) = recipesBefore;
    emit document->groupsChanged();
}

void ChangeGrouping::showEditedVariant()
{
    if (editedVariant != 0 && variants.show(editedVariant, palette))
        emit document->shownVariantChanged(variants.shownPosition());
}

bool ChangeGrouping::putBack(const PaletteGrouping& grouping, RecolorVariants::Id shownWhenRecorded)
{
    try {
        grouping.restoreInto(palette);
        variants.fitRestored(palette, shownWhenRecorded);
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
