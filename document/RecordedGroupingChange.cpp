#include "document/RecordedGroupingChange.h"

RecordedGroupingChange::RecordedGroupingChange(RecolorDocument* document, const QString& text,
                                               PaletteGrouping before)
    : ChangeGrouping(document, text, std::move(before))
{
}
