#include "document/ChangeGrouping.h"

#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QtGlobal>

#include <stdexcept>

ChangeGrouping::ChangeGrouping(RecolorDocument* document, Palette& palette, const QString& text)
    : QUndoCommand(text), document(document), palette(palette), before(PaletteGrouping::of(palette))
{
}

ChangeGrouping::ChangeGrouping(RecolorDocument* document, Palette& palette, const QString& text,
                               PaletteGrouping before)
    : QUndoCommand(text), document(document), palette(palette), before(std::move(before))
{
}

void ChangeGrouping::redo()
{
    if (edited) {
        putBack(after);
    } else {
        edit(palette);
        // A record taken as far as the edit could change the groups now keeps only what it did.
        before.settleMove(palette);
        edited = true;
    }
    emit document->groupsChanged();
}

void ChangeGrouping::undo()
{
    // The grouping the edit made is recorded only when it is first undone: the history is linear,
    // so at that moment the palette holds exactly it, and an edit never undone costs no record.
    // Only the groups the edit can have changed are recorded, as they were for the undo.
    if (!afterRecorded) {
        after = PaletteGrouping::ofChangedSince(palette, before);
        afterRecorded = true;
    }
    putBack(before);
    emit document->groupsChanged();
}

void ChangeGrouping::putBack(const PaletteGrouping& grouping)
{
    try {
        grouping.restoreInto(palette);
    } catch (const std::runtime_error& error) {
        // Only groups changed outside the history can differ from what the record expects.
        // Nothing has been changed then: the step leaves the history instead of being half done
        // or taking the application down.
        qWarning("Undo step \"%s\" dropped: %s", qPrintable(text()), error.what());
        setObsolete(true);
    }
}
