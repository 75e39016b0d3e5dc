/*
 * Decodes an index image into full color after testing it in a fixed order: the hash in the file
 * name, then the color order of the image, then the pixels themselves. The first mismatch throws
 * FileError, so an image is returned only when none was found. The two name helpers rest on
 * RecolorSetFileName::parse() and accept only the IndexImage kind as an exported name.
 */
#include "cli/IndexImageInput.h"

#include "cli/InputImage.h"

#include "recolorset/ColorOrderFingerprint.h"
#include "recolorset/DecodingPalette.h"
#include "recolorset/FileError.h"
#include "recolorset/IndexImageSet.h"
#include "recolorset/RecolorSetFileName.h"

#include <QDir>

QImage IndexImageInput::decode(const QString& fileName, const DecodingPalette& palette)
{
    const QImage indexImage = InputImage::read(fileName);
    const QString shown = QDir::toNativeSeparators(fileName);
    const QString hash = hashInName(fileName);
    const QString& paletteHash = palette.hash();
    // Both hashes must be known for a mismatch: a renamed file or a palette without a hash goes on
    // to the checks of the contents.
    if (!hash.isNull() && !paletteHash.isNull() && hash != paletteHash)
        throw FileError(
            fileName, tr("%1 does not belong to the palette.").arg(shown),
            tr("Its name carries the palette hash %1; the palette's is %2.").arg(hash, paletteHash));
    const QString otherOrder = IndexImageSet::foreignColorOrder(indexImage, palette.colorOrder());
    if (!otherOrder.isNull())
        throw FileError(fileName, tr("%1 does not belong to the palette.").arg(shown),
                        ColorOrderFingerprint::mismatch(otherOrder, palette.colorOrder()));
    // Read below only when decodeImage() returns null, to name the pixel and index that stopped
    // it.
    IndexImageSet::ForeignIndex foreign;
    const std::unique_ptr<QImage> decoded =
        IndexImageSet::decodeImage(indexImage, palette.palette(), &foreign);
    if (!decoded)
        throw FileError(fileName, tr("%1 does not belong to the palette.").arg(shown),
                        tr("Its pixel (%1, %2) holds the index %3, which names no color of the palette.")
                            .arg(foreign.pixel.x())
                            .arg(foreign.pixel.y())
                            .arg(foreign.index));
    // QImage shares its pixels, so this copy out of the pointer is cheap.
    return *decoded;
}

QString IndexImageInput::hashInName(const QString& fileName)
{
    const RecolorSetFileName name = RecolorSetFileName::parse(fileName);
    return name.kind == RecolorSetFileName::Kind::IndexImage ? name.hash : QString();
}

QString IndexImageInput::decodedBaseName(const QString& fileName)
{
    const RecolorSetFileName name = RecolorSetFileName::parse(fileName);
    if (name.kind == RecolorSetFileName::Kind::IndexImage)
        return name.baseName;
    return name.baseName + QStringLiteral("_decoded");
}
