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

    /// The four ways the program reads a palette image into a palette. Each throws FileError
    /// naming the file, the model's message as the detail (see Palette::LoadFromPaletteImage()),
    /// and leaves the palette unchanged: an image that holds no groups "is not a palette image";
    /// other model errors (repeat colors, metadata that does not fit or holds absurd values)
    /// "could not be used". The overloads without an image read() the file first.

    /// An original palette as a palette of its own: its colors and groups replace the
    /// palette's, whose recipes start anew. One that repeats a color (a recolor palette) is
    /// refused.
    static void readOriginalPalette(Palette& palette, const QImage& image, const QString& fileName);
    static void readOriginalPalette(Palette& palette, const QString& fileName);

    /// The groups of an original palette laid onto the palette's own colors.
    static void readGroups(Palette& palette, const QImage& image, const QString& fileName);
    static void readGroups(Palette& palette, const QString& fileName);

    /// The recipes of a recolor palette given to the palette's groups, in order. One written for
    /// another palette whose groups are as large as these, but which lists its colors in another
    /// order (see ColorOrderFingerprint), is refused.
    static void readRecipes(Palette& palette, const QImage& image, const QString& fileName);
    static void readRecipes(Palette& palette, const QString& fileName);

    /// A palette image as a palette of its own, recipes included: its colors, groups and
    /// recipes replace the palette's.
    static void readPaletteAndRecipes(Palette& palette, const QImage& image, const QString& fileName);
    static void readPaletteAndRecipes(Palette& palette, const QString& fileName);

    /// Whether the image is laid out as a palette image without metadata, in the flat layout:
    /// fewer than the two runs (groups, then metadata) of one with metadata.
    static bool isFlat(const QImage& image);

    /// A palette image without metadata as an original palette in the flat layout: its colors in
    /// the file's order, all in one group, so that index k of a flat index image names the color
    /// of pixel k, as in the file. Replaces the palette's colors and groups. Throws FileError
    /// naming the file, leaving the palette unchanged, when the image holds no run of colors from
    /// its first pixel ("is not a palette image"), or a color twice or a fully transparent one,
    /// as a recolor palette may ("could not be used").
    static void readFlatPalette(Palette& palette, const QImage& image, const QString& fileName);

private:
    // Refuses a recolor palette that carries a color order fingerprint other than the palette's
    // while its groups are as large as the palette's: it was written for another palette that
    // the recipes cannot tell from this one.
    static void checkRecipesFit(const Palette& palette, const QImage& image, const QString& fileName);
    // Palette::LoadFromPaletteImage() with its three switches, its errors made FileErrors.
    static void load(Palette& palette, const QImage& image, const QString& fileName, bool replaceColors,
                     bool replaceGroups, bool applyRecolor);
};
