#pragma once

#include "document/ChangeGrouping.h"

/// A change of the groups that had to be made before it could become a step: reading a palette
/// file can fail, and automatic grouping previews many groupings before the artist keeps one.
/// The step holds the grouping from before, recorded while `shownWhenRecorded` was shown, and
/// the one that was made.
class RecordedGroupingChange : public ChangeGrouping
{
public:
    RecordedGroupingChange(RecolorDocument* document, Palette& palette, RecolorVariants& variants,
                           const QString& text, PaletteGrouping before, RecolorVariants::Id shownWhenRecorded,
                           Edits edits = Edits::Groups);

protected:
    void edit(Palette&) override {}
};
