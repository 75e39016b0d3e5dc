/*
 * Turns index images back into full color, refusing those that don't fit the palette. decode()
 * takes each file through reading, the color order comparison and the pixel check, and throws at
 * the first failure, so a caller gets the whole set or nothing. decodeImage() joins the pixel
 * check to the palette's own conversion, and nothing is kept between calls.
 */
#include "recolorset/IndexImageSet.h"

#include "model/ColorImage.h"
#include "model/Palette.h"
#include "recolorset/ColorOrderFingerprint.h"
#include "recolorset/FileError.h"
#include "recolorset/ImageFileReader.h"

#include <QDir>

bool IndexImageSet::findForeignIndex(const QImage& indexImage, const Palette& palette, ForeignIndex* found)
{
    const auto spaced = palette.getSpacedColorList();
    // The pixels the decoding reads, so that an image passed here decodes to the palette's colors.
    const QImage image = toStraightArgb32(indexImage);
    // Rows run from the top and pixels from the left, and the search stops at the first hit;
    // `found` is left untouched when there is none.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A fully transparent pixel's color bytes are not taken as an index, so they may hold
            // anything.
            if (qAlpha(row[x]) == 0)
                continue;
            // Red is the low byte, green the middle, blue the high one: red 5, green 1, blue 0
            // gives 5 + 256 = 261.
            const quint32 index =
                quint32(qRed(row[x])) | quint32(qGreen(row[x])) << 8 | quint32(qBlue(row[x])) << 16;
            // The size test must come first, as it keeps the lookup inside the list; an empty
            // entry there is a separator.
            if (index >= spaced.size() || !spaced[index]) {
                *found = {QPoint(x, y), index};
                return true;
            }
        }
    }
    return false;
}

QString IndexImageSet::foreignColorOrder(const QImage& indexImage, const QString& colorOrder)
{
    const QString carried = ColorOrderFingerprint::carried(indexImage);
    return carried.isNull() || carried == colorOrder ? QString() : carried;
}

std::unique_ptr<QImage> IndexImageSet::decodeImage(const QImage& indexImage, const Palette& palette,
                                                   ForeignIndex* foreign)
{
    if (findForeignIndex(indexImage, palette, foreign))
        return nullptr;
    return palette.CreateColorImage(indexImage);
}

ImageSet IndexImageSet::decode(const QStringList& fileNames, const Palette& palette)
{
    const QString colorOrder = ColorOrderFingerprint::of(palette, true);
    ImageSet images;
    for (const QString& fileName : fileNames) {
        const QString shown = QDir::toNativeSeparators(fileName);
        ImageFileReader reader(fileName);
        const QImage indexImage = reader.read();
        if (indexImage.isNull())
            throw FileError(fileName, tr("Could not read %1.").arg(shown), reader.errorString());
        // Compared before the pixels, because another palette's indices may all name colors here
        // and would decode to wrong ones unnoticed.
        const QString otherOrder = foreignColorOrder(indexImage, colorOrder);
        if (!otherOrder.isNull())
            throw FileError(fileName, tr("%1 does not belong to this palette.").arg(shown),
                            ColorOrderFingerprint::mismatch(otherOrder, colorOrder));
        ForeignIndex foreign;
        std::unique_ptr<QImage> decoded = decodeImage(indexImage, palette, &foreign);
        if (!decoded)
            throw FileError(fileName, tr("%1 does not belong to this palette.").arg(shown),
                            tr("Its pixel at (%1, %2) holds index %3, which names none of the palette's "
                               "colors.")
                                .arg(foreign.pixel.x())
                                .arg(foreign.pixel.y())
                                .arg(foreign.index));
        // A file name listed twice is decoded twice but keeps one entry.
        images[fileName] = std::move(decoded);
    }
    return images;
}
