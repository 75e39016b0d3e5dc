#include "cli/IndexImageInput.h"

#include "cli/InputImage.h"

#include "model/Palette.h"
#include "recolorset/FileError.h"
#include "recolorset/IndexImageSet.h"
#include "recolorset/RecolorSetFileName.h"

#include <QDir>

QImage IndexImageInput::decode(const QString& fileName, const Palette& palette)
{
    const QImage indexImage = InputImage::read(fileName);
    const QString shown = QDir::toNativeSeparators(fileName);
    const QString hash = hashInName(fileName);
    const QString paletteHash = palette.GetPaletteStructureMD5(true);
    if (!hash.isNull() && hash != paletteHash)
        throw FileError(
            fileName, tr("%1 does not belong to the palette.").arg(shown),
            tr("Its name carries the palette hash %1; the palette's is %2.").arg(hash, paletteHash));
    IndexImageSet::ForeignIndex foreign;
    const std::unique_ptr<QImage> decoded = IndexImageSet::decodeImage(indexImage, palette, &foreign);
    if (!decoded)
        throw FileError(fileName, tr("%1 does not belong to the palette.").arg(shown),
                        tr("Its pixel (%1, %2) holds the index %3, which names no color of the palette.")
                            .arg(foreign.pixel.x())
                            .arg(foreign.pixel.y())
                            .arg(foreign.index));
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
