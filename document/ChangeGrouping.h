#pragma once

#include "model/PaletteGrouping.h"

#include <QUndoCommand>

class Palette;
class RecolorDocument;

/// An edit of the groups (their members, order or recipes) undone by putting back the grouping
/// from before. The edit itself runs once, in the first redo(); later redos put back the grouping
/// it made (recorded at the first undo), so a redo gives exactly what the edit gave.
class ChangeGrouping : public QUndoCommand
{
public:
    void undo() override;
    void redo() override;

protected:
    ChangeGrouping(RecolorDocument* document, Palette& palette, const QString& text);
    /// The grouping before the edit is given: recorded by a step whose edit has been made
    /// already, or recorded only as far as the edit can change it.
    ChangeGrouping(RecolorDocument* document, Palette& palette, const QString& text, PaletteGrouping before);

    /// Makes the edit on the palette; runs once.
    virtual void edit(Palette& palette) = 0;

    RecolorDocument* document;
    // The document's palette, which it hands to its own steps alone.
    Palette& palette;

private:
    void putBack(const PaletteGrouping& grouping);

    PaletteGrouping before;
    PaletteGrouping after;
    bool edited = false;
    bool afterRecorded = false;
};
