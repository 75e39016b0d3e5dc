#include "document/RecordedGroupingChange.h"

RecordedGroupingChange::RecordedGroupingChange(RecolorDocument* document, Palette& palette,
                                               const QString& text, PaletteGrouping before)
    : ChangeGrouping(document, palette, text, std::move(before))
{
}
