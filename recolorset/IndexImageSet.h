#pragma once

#include "recolorset/ImageSet.h"

#include <QCoreApplication>
#include <QPoint>
#include <QStringList>

#include <memory>

class Palette;

/// Reopening exported index images: each is read, checked against its original palette, and
/// decoded back to full color. An index image fits its palette when it carries the palette's color
/// order fingerprint, or none (a file written before fingerprints), and each of its visible pixels
/// names a color of the palette.
class IndexImageSet
{
    Q_DECLARE_TR_FUNCTIONS(IndexImageSet)

public:
    /// A visible pixel that names no color of the palette's grouped layout: past the end of the
    /// spaced color list or on a group separator.
    struct ForeignIndex
    {
        QPoint pixel;
        quint32 index = 0;
    };

    /// The first visible pixel, in reading order, whose index names no color of the palette;
    /// false when every visible pixel names one, i.e. the image belongs to the palette.
    static bool findForeignIndex(const QImage& indexImage, const Palette& palette, ForeignIndex* found);

    /// The color order fingerprint the index image carries when it is not `colorOrder`, the
    /// palette's in the layout the image is decoded in (ColorOrderFingerprint::of()): the image was
    /// written for another palette, perhaps one of the same hash. A null string when the image
    /// carries that fingerprint or none.
    static QString foreignColorOrder(const QImage& indexImage, const QString& colorOrder);

    /// The index image in full color against the palette (Palette::CreateColorImage()), or null
    /// when it does not belong to the palette, with `foreign` set to the first pixel that names
    /// no color of it. Each caller words the refusal for its own user.
    static std::unique_ptr<QImage> decodeImage(const QImage& indexImage, const Palette& palette,
                                               ForeignIndex* foreign);

    /// Every file read, checked and decoded against the palette's grouped layout
    /// (Palette::CreateColorImage()), keyed by its file name. All or nothing: throws FileError
    /// naming the first file that cannot be read (damaged, unreadable) or does not belong to the
    /// palette (another color order, or a pixel that names no color of it).
    static ImageSet decode(const QStringList& fileNames, const Palette& palette);
};
