#include "cli/IndexImageInput.h"

#include "cli/InputImage.h"

#include "model/Palette.h"
#include "recolorset/FileError.h"
#include "recolorset/IndexImageSet.h"
#include "recolorset/RecolorSetNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QRegularExpression& exportedIndexName()
{
    static const QRegularExpression pattern(QStringLiteral("^(.*)_(?:indexed|idx)_p([0-9A-F]{8})\\.png$"));
    return pattern;
}

} // namespace

QImage IndexImageInput::decode(const QString& fileName, const Palette& palette)
{
    const QImage indexImage = InputImage::read(fileName);
    const QString shown = QDir::toNativeSeparators(fileName);
    const QString hash = hashInName(fileName);
    const QString paletteHash = palette.GetPaletteStructureMD5(true);
    if (!hash.isNull() && hash != paletteHash)
        throw FileError(fileName, tr("%1 does not belong to the palette.").arg(shown),
                        tr("Its name carries the palette hash %1; the palette's is %2.").arg(hash, paletteHash));
    IndexImageSet::ForeignIndex foreign;
    if (IndexImageSet::findForeignIndex(indexImage, palette, &foreign))
        throw FileError(fileName, tr("%1 does not belong to the palette.").arg(shown),
                        tr("Its pixel (%1, %2) holds the index %3, which names no color of the palette.")
                            .arg(foreign.pixel.x())
                            .arg(foreign.pixel.y())
                            .arg(foreign.index));
    return *palette.CreateColorImage(indexImage);
}

QString IndexImageInput::hashInName(const QString& fileName)
{
    const QRegularExpressionMatch match = exportedIndexName().match(QFileInfo(fileName).fileName());
    return match.hasMatch() ? match.captured(2) : QString();
}

QString IndexImageInput::decodedName(const QString& fileName)
{
    const QRegularExpressionMatch match = exportedIndexName().match(QFileInfo(fileName).fileName());
    if (match.hasMatch())
        return match.captured(1) + QStringLiteral(".png");
    return RecolorSetNames::baseName(fileName) + QStringLiteral("_decoded.png");
}
