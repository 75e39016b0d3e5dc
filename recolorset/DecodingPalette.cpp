/*
 * Reads a palette image and settles which layout, hash and color order its index images must
 * match. A flat image takes its hash from the file's name, a grouped one from its palette.
 */
#include "recolorset/DecodingPalette.h"

#include "recolorset/ColorOrderFingerprint.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetFileName.h"

#include <QImage>

#include <utility>

DecodingPalette::DecodingPalette(const Palette& palette)
    : DecodingPalette(palette, true, palette.GetPaletteStructureMD5(true))
{
}

// The fingerprint is computed from the member, as the parameter has been moved from by then;
// colors must stay declared before fingerprint.
DecodingPalette::DecodingPalette(Palette palette, bool groupedLayout, QString hash)
    : colors(std::move(palette)), grouped(groupedLayout), paletteHash(std::move(hash)),
      fingerprint(ColorOrderFingerprint::of(colors, groupedLayout))
{
}

DecodingPalette DecodingPalette::read(const QString& fileName)
{
    const QImage image = PaletteImageFile::read(fileName);
    Palette palette;
    if (!PaletteImageFile::isFlat(image)) {
        PaletteImageFile::readOriginalPalette(palette, image, fileName);
        // Hashed before the call, since arguments are evaluated in no fixed order and the move
        // could empty the palette first.
        const QString hash = palette.GetPaletteStructureMD5(true);
        return DecodingPalette(std::move(palette), true, hash);
    }
    PaletteImageFile::readFlatPalette(palette, image, fileName);
    const RecolorSetFileName name = RecolorSetFileName::parse(fileName);
    const bool named = name.kind == RecolorSetFileName::Kind::OriginalPalette ||
                       name.kind == RecolorSetFileName::Kind::RecolorPalette;
    return DecodingPalette(std::move(palette), false, named ? name.hash : QString());
}
