#pragma once

#include "model/PaletteImageSize.h"

/// How exported palette images are laid out: a plain value, so that the window can pass its
/// stored preferences and a command line its own options to the same writer.
///
/// The defaults are the ones a fresh installation stores: automatic size, 16 by 16 when a fixed
/// size is chosen, and metadata included. The metadata switch also decides the layout of the
/// recolor set's index images and enters the palette hash.
struct ExportSettings
{
    /// The palette image is 16 wide and as high as the smallest power of two that fits, widened
    /// when that height would pass fitWithin (PaletteImageSize::automatic()).
    bool autosize = true;
    /// The fixed size, used only when autosize is false. A side of 0 is worked out from the
    /// other, as small as holds the palette; both 0 is refused.
    int width = 16;
    int height = 16;
    /// The largest side a palette texture should have, so that every GPU the game targets loads
    /// it: autosize stays within it, and the palette atlas's rows are no wider. A fixed size may
    /// pass it; the writer then warns (RecolorSetWriter::fitWarning()).
    int fitWithin = PaletteImageSize::defaultFitWithin;
    /// Palette images carry the groups' recipes and follow the grouped layout, so that they can
    /// be read back.
    bool includeMetadata = true;
};
