#pragma once

#include "document/RecolorVariants.h"
#include "model/PaletteGrouping.h"
#include "recolorset/ImageSet.h"

#include <QUndoCommand>

#include <memory>
#include <vector>

class Palette;
class PaletteColor;
class PaletteGroup;
class RecolorDocument;

/// "Add Color Images": the images join the open set, and the colors they bring that the palette
/// lacked join one new group at the end. Undo takes the images and those colors out again and
/// puts the groups back as they were; redo brings back the very same color and group objects, so
/// that the steps after it, which hold them, still fit. The new group has the reset recipe in
/// every variant.
class AddImages : public QUndoCommand
{
public:
    /// `gathered` holds every color of the images; those the palette knows already are skipped.
    AddImages(RecolorDocument* document, Palette& palette, RecolorVariants& variants, ImageSet& openImages,
              ImageSet images, const Palette& gathered);

    /// The group of new colors made by the first redo, or an empty handle when none was new.
    std::shared_ptr<PaletteGroup> addedGroup() const { return added; }

    void undo() override;
    void redo() override;

private:
    RecolorDocument* document;
    Palette& palette;
    RecolorVariants& variants;
    ImageSet& openImages;
    // Only the images whose names the set lacked: undo must not take out an image open before.
    ImageSet images;
    std::vector<QRgb> gatheredValues;
    std::vector<std::shared_ptr<PaletteColor>> addedColors;
    std::shared_ptr<PaletteGroup> added;
    int addedColorCount = 0;
    PaletteGrouping before;
    PaletteGrouping after;
    // The variants shown when the groupings were recorded, whose recipes they carry.
    RecolorVariants::Id shownBefore = 0;
    RecolorVariants::Id shownAfter = 0;
    bool done = false;
    bool afterRecorded = false;
};
