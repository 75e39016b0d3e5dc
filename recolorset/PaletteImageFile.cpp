/*
 * Brings palette images into a Palette and turns failures into FileErrors that name the file.
 * read() decodes an image within a size limit; the overloads that take only a file name call it
 * and pass the image on. The readers for images with metadata differ just in the three switches
 * they give load(), which hands the image to the model. readFlatPalette() builds its palette
 * itself, pixel by pixel, since a flat image has no metadata run.
 */
#include "recolorset/PaletteImageFile.h"

#include "model/ColorImage.h"
#include "model/Palette.h"
#include "model/PaletteImageRuns.h"
#include "recolorset/ColorOrderFingerprint.h"
#include "recolorset/FileError.h"
#include "recolorset/ImageFileReader.h"
#include "recolorset/ImageFiles.h"

#include <QDir>

#include <stdexcept>
#include <vector>

namespace {

// Calls visit(begin, end) for each run of pixels between separators, in order; in a palette
// image with metadata the last run is the metadata block.
template <typename Visit> void forEachRun(const QImage& image, Visit visit)
{
    for (const PaletteImageRun& run : paletteImageRuns(image))
        visit(run.begin, run.end);
}

// What the model will find in a palette image: its group runs and the pixels in them.
struct RunCount
{
    qint64 groupRuns = 0;
    qint64 groupPixels = 0;
};

// Sums all runs and then takes the last one off again, as only the end of the walk shows which run
// was the last. Runs of 3, 5 and 12 pixels give 2 group runs and 8 group pixels. Fewer than two
// runs means no groups, so both numbers are 0.
RunCount countRuns(const QImage& image)
{
    qint64 runs = 0;
    qint64 pixels = 0;
    qint64 last = 0;
    forEachRun(image, [&](qint64 begin, qint64 end) {
        ++runs;
        pixels += end - begin;
        last = end - begin;
    });
    // The last run is the metadata block: its pixels are recipes, not colors.
    if (runs < 2)
        return {};
    return {runs - 1, pixels - last};
}

// The number of pixels of each group run, in order (the metadata block left out).
std::vector<qint64> groupRunSizes(const QImage& image)
{
    std::vector<qint64> sizes;
    forEachRun(image, [&](qint64 begin, qint64 end) { sizes.push_back(end - begin); });
    // pop_back() on an empty vector is undefined. A single run also ends up as an empty list, in
    // line with countRuns().
    if (!sizes.empty())
        sizes.pop_back();
    return sizes;
}

} // namespace

QImage PaletteImageFile::read(const QString& fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    ImageFileReader reader(fileName);
    // Asked for before read() decodes the pixels, so that the limit can stop a huge image in time.
    // An invalid size skips the check and leaves the verdict to read().
    const QSize size = reader.size();
    // Nothing the program writes comes near this, so a bigger image is not one of its palettes,
    // and decoding it could exhaust memory.
    if (size.isValid() && qint64(size.width()) * size.height() > largestPaletteImagePixels)
        throw FileError(fileName, tr("%1 is not a palette image.").arg(shown),
                        tr("It is %1 x %2 pixels, larger than any palette Tintwerk writes.")
                            .arg(size.width())
                            .arg(size.height()));
    QImage image = reader.read();
    if (image.isNull())
        throw FileError(fileName, tr("Could not read %1.").arg(shown), reader.errorString());
    return image;
}

qint64 PaletteImageFile::colorCount(const QImage& image)
{
    return countRuns(image).groupPixels;
}

// Lets the model judge the image first and counts runs only after it has thrown, to choose between
// the two messages: no group runs means it is not a palette image, otherwise it is one that does
// not fit or is damaged. The model's own text becomes the detail.
void PaletteImageFile::load(Palette& palette, const QImage& image, const QString& fileName,
                            bool replaceColors, bool replaceGroups, bool applyRecolor)
{
    try {
        palette.LoadFromPaletteImage(image, replaceColors, replaceGroups, applyRecolor);
    } catch (const std::runtime_error& error) {
        const QString shown = QDir::toNativeSeparators(fileName);
        const QString detail = QString::fromStdString(error.what());
        if (countRuns(image).groupRuns == 0)
            throw FileError(fileName, tr("%1 is not a palette image.").arg(shown), detail);
        throw FileError(fileName, tr("The palette %1 could not be used.").arg(shown), detail);
    }
}

void PaletteImageFile::readOriginalPalette(Palette& palette, const QImage& image, const QString& fileName)
{
    load(palette, image, fileName, true, true, false);
}

void PaletteImageFile::readOriginalPalette(Palette& palette, const QString& fileName)
{
    readOriginalPalette(palette, read(fileName), fileName);
}

void PaletteImageFile::readGroups(Palette& palette, const QImage& image, const QString& fileName)
{
    load(palette, image, fileName, false, true, false);
}

void PaletteImageFile::readGroups(Palette& palette, const QString& fileName)
{
    readGroups(palette, read(fileName), fileName);
}

void PaletteImageFile::readRecipes(Palette& palette, const QImage& image, const QString& fileName)
{
    // Has to come before load(), so that a refused image leaves the palette's recipes as they
    // were.
    checkRecipesFit(palette, image, fileName);
    load(palette, image, fileName, false, false, true);
}

void PaletteImageFile::checkRecipesFit(const Palette& palette, const QImage& image, const QString& fileName)
{
    // An image that carries no fingerprint offers nothing to compare and is let through.
    const QString carried = ColorOrderFingerprint::carried(image);
    if (carried.isNull())
        return;
    const QString colorOrder = ColorOrderFingerprint::of(palette, true);
    if (carried == colorOrder)
        return;
    // Groups of other sizes are another grouping, whose recipes are carried over group by group
    // on purpose (onto other sprites, say); it is groups that look alike that would be mistaken.
    const std::vector<qint64> runs = groupRunSizes(image);
    // From here each return accepts the image although the fingerprints differ. With palette
    // groups of 4 and 4 colors, an image with runs of 4 and 5 passes, while one with 4 and 4 goes
    // on to the error below.
    if (runs.size() != std::size_t(palette.GetPaletteGroupCount()))
        return;
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i] != palette.GetPaletteGroup(int(i))->GetColorCount())
            return;
    throw FileError(
        fileName,
        tr("The recolor palette %1 was written for another palette.").arg(QDir::toNativeSeparators(fileName)),
        ColorOrderFingerprint::mismatch(carried, colorOrder));
}

void PaletteImageFile::readRecipes(Palette& palette, const QString& fileName)
{
    readRecipes(palette, read(fileName), fileName);
}

void PaletteImageFile::readPaletteAndRecipes(Palette& palette, const QImage& image, const QString& fileName)
{
    load(palette, image, fileName, true, true, true);
}

void PaletteImageFile::readPaletteAndRecipes(Palette& palette, const QString& fileName)
{
    readPaletteAndRecipes(palette, read(fileName), fileName);
}

// Also true for an image without any run, or whose single run starts later than the first pixel;
// readFlatPalette() refuses both.
bool PaletteImageFile::isFlat(const QImage& image)
{
    int runs = 0;
    forEachRun(image, [&](qint64, qint64) { ++runs; });
    return runs < 2;
}

void PaletteImageFile::readFlatPalette(Palette& palette, const QImage& image, const QString& fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    qint64 runs = 0;
    qint64 colorCount = 0;
    forEachRun(image, [&](qint64 begin, qint64 end) {
        ++runs;
        // Matters only when this is the sole run: one that begins at pixel 0 holds as many colors
        // as its end, and one that begins later gives 0, which the check below refuses.
        colorCount = begin == 0 ? end : 0;
    });
    if (runs != 1 || colorCount == 0)
        throw FileError(fileName, tr("%1 is not a palette image.").arg(shown),
                        tr("A palette without metadata holds its colors from its first pixel on, followed "
                           "by nothing but transparent white."));
    // Index images name at most 2^24 colors.
    constexpr qint64 indexableColors = qint64(1) << 24;
    if (colorCount > indexableColors)
        throw FileError(fileName, tr("%1 is not a palette image.").arg(shown),
                        tr("It holds %1 colors, more than the %2 that index images can name.")
                            .arg(colorCount)
                            .arg(indexableColors));

    const QImage pixels = toStraightArgb32(image);
    const int width = pixels.width();
    // Colors are gathered in a palette of its own, so a throw halfway through leaves the caller's
    // palette unchanged.
    Palette flat;
    for (qint64 k = 0; k < colorCount; ++k) {
        // Pixels are numbered row by row: in an image 16 wide, k = 35 is row 2, column 3.
        const QRgb value = reinterpret_cast<const QRgb*>(pixels.constScanLine(int(k / width)))[k % width];
        const auto unusable = [&](const QString& why) {
            return FileError(fileName, tr("The palette %1 could not be used.").arg(shown), why);
        };
        if (qAlpha(value) == 0)
            throw unusable(tr("Its pixel %1 is fully transparent, which no color of an original palette is; "
                              "a recolor palette's transparent groups are.")
                               .arg(k));
        // A repeated color is noticed by the count not growing after the add. It must be refused,
        // as skipping it would shift every later index away from its pixel number.
        const int before = flat.GetPaletteColorCount();
        flat.addPaletteColor(QColor::fromRgba(value));
        if (flat.GetPaletteColorCount() == before)
            throw unusable(tr("Its pixel %1 repeats an earlier color, which an original palette never does; "
                              "a recolor palette may.")
                               .arg(k));
    }
    flat.Reset();
    // Reached only once every pixel has been accepted.
    palette = std::move(flat);
}
