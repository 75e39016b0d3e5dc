/*
 * Holds both names, so either direction is a plain write.
 */
#pragma once

#include "document/VariantStep.h"

/// "Rename Variant".
class RenameVariant : public VariantStep
{
public:
    RenameVariant(RecolorDocument* document, Palette& palette, RecolorVariants& variants, int position,
                  const QString& name);

    void undo() override;
    void redo() override;

private:
    // Taken from the position once, at construction.
    RecolorVariants::Id id;
    QString before;
    QString after;
};
