#pragma once

#include "document/RecolorVariants.h"

#include <QUndoCommand>

class Palette;
class RecolorDocument;

/// A step that changes the list of variants (adds, deletes, renames or moves them). The groups
/// stay as they are; only which variant the palette shows may change.
class VariantStep : public QUndoCommand
{
protected:
    VariantStep(RecolorDocument* document, Palette& palette, RecolorVariants& variants, const QString& text);

    /// Reports the change: variantsChanged(), then shownVariantChanged() when the variant shown
    /// now is another than `shownBefore`.
    void report(RecolorVariants::Id shownBefore);

    RecolorDocument* document;
    Palette& palette;
    RecolorVariants& variants;
};
