#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

class Palette;

/// Reading palette image files: the checks before the palette model sees an image, and errors
/// that name the file.
class PaletteImageFile
{
    Q_DECLARE_TR_FUNCTIONS(PaletteImageFile)

public:
    /// Above this many colors a palette is worth a question before it is built, as opening color
    /// images asks.
    static constexpr qint64 comfortableColorCount = 10000;

    /// The palette image in the file. Throws FileError naming the file when it cannot be read,
    /// is a damaged PNG, or is larger than any palette the program writes (decoding it could
    /// exhaust memory).
    static QImage read(const QString& fileName);

    /// How many colors reading this image as a palette can yield at most: the pixels of its group
    /// runs (every pixel up to the metadata block that is not a separator). Found in one pass over
    /// the pixels, before any palette is built; 0 for an image that is no palette image.
    static qint64 colorCount(const QImage& image);

    /// Reads the palette image into the palette with the model's three switches (see
    /// Palette::LoadFromPaletteImage()). Throws FileError naming the file, the model's message as
    /// the detail, and leaves the palette unchanged: an image that holds no groups "is not a
    /// palette image"; other model errors (repeat colors, metadata that does not fit or holds
    /// absurd values) "could not be used".
    static void load(Palette& palette, const QImage& image, const QString& fileName, bool replaceColors,
                     bool replaceGroups, bool applyRecolor);

    /// read() then load().
    static void load(Palette& palette, const QString& fileName, bool replaceColors, bool replaceGroups,
                     bool applyRecolor);
};
