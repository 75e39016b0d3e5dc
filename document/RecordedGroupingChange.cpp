/*
 * Passes the grouping from before on to ChangeGrouping; edit() is empty because the palette was
 * already changed by the time the step is built.
 */
#include "document/RecordedGroupingChange.h"

RecordedGroupingChange::RecordedGroupingChange(RecolorDocument* document, Palette& palette,
                                               RecolorVariants& variants, const QString& text,
                                               PaletteGrouping before, RecolorVariants::Id shownWhenRecorded,
                                               Edits edits)
    : ChangeGrouping(document, palette, variants, text, std::move(before), shownWhenRecorded, edits)
{
}
