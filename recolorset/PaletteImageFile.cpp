#include "recolorset/PaletteImageFile.h"

#include "model/ColorImage.h"
#include "model/Palette.h"
#include "recolorset/FileError.h"
#include "recolorset/ImageFileReader.h"
#include "recolorset/ImageFiles.h"

#include <QDir>

#include <stdexcept>

namespace {

// What the model will find in a palette image: its group runs and the pixels in them. Runs are
// separated by transparent white, and the last run is the metadata block.
struct RunCount
{
    qint64 groupRuns = 0;
    qint64 groupPixels = 0;
};

RunCount countRuns(const QImage& source)
{
    constexpr QRgb separator = 0x00ffffffu;
    // The pixels the model reads, so that the count bounds what it will build.
    const QImage image = toStraightArgb32(source);
    qint64 runs = 0;
    qint64 pixels = 0;
    qint64 current = 0;
    qint64 last = 0;
    const auto closeRun = [&] {
        ++runs;
        pixels += current;
        last = current;
        current = 0;
    };
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != separator)
                ++current;
            else if (current > 0)
                closeRun();
        }
    }
    if (current > 0)
        closeRun();
    // The last run is the metadata block: its pixels are recipes, not colors.
    if (runs < 2)
        return {};
    return {runs - 1, pixels - last};
}

} // namespace

QImage PaletteImageFile::read(const QString& fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    ImageFileReader reader(fileName);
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
    load(palette, image, fileName, false, false, true);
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
