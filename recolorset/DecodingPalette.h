#pragma once

#include "model/Palette.h"

#include <QString>

/// The original palette that index images are decoded against, in the layout its file holds:
/// a palette image with metadata gives the grouped layout (its groups), one without metadata the
/// flat layout (its colors in the file's order, held as one group, so that every index names the
/// pixel of that number, as in the file). An index image fits when it was written in that layout
/// for these colors in this order (see IndexImageSet).
class DecodingPalette
{
public:
    /// The grouped layout of a palette already read, such as an original palette with recipes.
    explicit DecodingPalette(const Palette& palette);

    /// The palette image in the file, in the layout it holds (PaletteImageFile::readOriginalPalette()
    /// or PaletteImageFile::readFlatPalette()). Throws FileError naming the file when it cannot be
    /// read or is no original palette.
    static DecodingPalette read(const QString& fileName);

    const Palette& palette() const { return colors; }
    bool groupedLayout() const { return grouped; }

    /// The palette hash that the names of its index images carry: for the grouped layout the
    /// hash of its groups; for the flat layout, whose groups the file does not hold, the hash in
    /// the palette's own name, or a null string when the name carries none.
    const QString& hash() const { return paletteHash; }

    /// The color order fingerprint of its index images (ColorOrderFingerprint::of() in its layout).
    const QString& colorOrder() const { return fingerprint; }

private:
    DecodingPalette(Palette palette, bool groupedLayout, QString hash);

    Palette colors;
    bool grouped;
    QString paletteHash;
    QString fingerprint;
};
