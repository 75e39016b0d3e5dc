#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

class DecodingPalette;

/// Reading an index image named on the command line and turning it back into full color
/// against its original palette, refusing one that does not belong to that palette: the hash in
/// its name is another palette's, it was written for colors in another order, or a pixel names no
/// color of the palette.
class IndexImageInput
{
    Q_DECLARE_TR_FUNCTIONS(IndexImageInput)

public:
    /// The full-color image (IndexImageSet::decodeImage()) in the palette's layout. Throws
    /// FileError naming the file when it cannot be read or does not belong to the palette.
    static QImage decode(const QString& fileName, const DecodingPalette& palette);

    /// The palette hash in an exported index image's name ("..._indexed_pHASH.png" or
    /// "..._idx_pHASH.png"), or a null string when the name is not of that form.
    static QString hashInName(const QString& fileName);

    /// The base name a decoded index image gets back: the sprite's, "hero" for
    /// "hero_indexed_p0A1B2C3D.png"; "NAME_decoded" for a name NAME.png not of that form.
    static QString decodedBaseName(const QString& fileName);
};
