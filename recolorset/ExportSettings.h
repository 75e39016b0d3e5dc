#pragma once

/// How exported palette images are laid out: a plain value, so that the window can pass its
/// stored preferences and a command line its own options to the same writer.
///
/// The defaults are the ones a fresh installation stores: automatic size, 16 by 16 when a fixed
/// size is chosen, and metadata included. The metadata switch also decides the layout of the
/// recolor set's index images and enters the palette hash.
struct ExportSettings
{
    /// The palette image is 16 wide and as high as the smallest power of two that fits.
    bool autosize = true;
    /// The fixed size, used only when autosize is false.
    int width = 16;
    int height = 16;
    /// The largest side a palette texture should have, so that every GPU the game targets loads
    /// it: autosize stays within it, and the palette atlas's rows are no wider.
    int fitWithin = 4096;
    /// Palette images carry the groups' recipes and follow the grouped layout, so that they can
    /// be read back.
    bool includeMetadata = true;
};
