#include "recolorset/RecolorSetWriter.h"

#include "model/Palette.h"
#include "recolorset/ColorOrderFingerprint.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/WriteReport.h"

#include <QDir>
#include <QStringList>

#include <stdexcept>

RecolorSetWriter::RecolorSetWriter(const Palette& palette, const ExportSettings& settings)
    : palette(palette), settings(settings), groupedColorOrder(ColorOrderFingerprint::of(palette, true)),
      flatColorOrder(ColorOrderFingerprint::of(palette, false))
{
}

QString RecolorSetWriter::paletteHash() const
{
    return palette.GetPaletteStructureMD5(settings.includeMetadata);
}

std::unique_ptr<QImage> RecolorSetWriter::paletteImage(bool useRemappedColors) const
{
    std::unique_ptr<QImage> image = palette.SaveToPaletteImage(
        useRemappedColors, settings.includeMetadata, settings.autosize, settings.width, settings.height);
    // A recolor palette's colors are the recolored ones, but it belongs to the original order.
    ColorOrderFingerprint::stamp(*image, settings.includeMetadata ? groupedColorOrder : flatColorOrder);
    return image;
}

std::unique_ptr<QImage> RecolorSetWriter::indexImage(const QImage& image, bool groupedLayout) const
{
    std::unique_ptr<QImage> result = palette.CreateIndexImage(image, groupedLayout);
    ColorOrderFingerprint::stamp(*result, groupedLayout ? groupedColorOrder : flatColorOrder);
    return result;
}

void RecolorSetWriter::checkNotEmpty() const
{
    if (palette.GetPaletteGroupCount() == 0)
        throw std::runtime_error(
            tr("There is nothing to export: none of the open images has a color that could be read.")
                .toStdString());
}

template <typename MakeName, typename MakeImage>
void RecolorSetWriter::writeEach(const ImageSet& images, const QString& folder, WriteReport& report,
                                 MakeName name, MakeImage make) const
{
    QStringList fileNames;
    for (const auto& entry : images)
        fileNames << entry.first;
    const QStringList baseNames = RecolorSetNames::distinctBaseNames(fileNames);
    const QDir dir(folder);
    int i = 0;
    for (const auto& [fileName, image] : images) {
        if (!report.proceed())
            return;
        const QString target = dir.filePath(name(baseNames[i++]));
        if (!image || image->isNull())
            report.addFailure(target, tr("Not written: %1 could not be read when it was opened.")
                                          .arg(QDir::toNativeSeparators(fileName)));
        else
            report.save(*make(*image), target);
    }
}

void RecolorSetWriter::writeIndexImages(const ImageSet& images, const QString& folder,
                                        WriteReport& report) const
{
    checkNotEmpty();
    const QString hash = paletteHash();
    writeEach(
        images, folder, report,
        [&](const QString& base) { return RecolorSetNames::indexImageName(base, hash); },
        [&](const QImage& image) { return indexImage(image, true); });
}

void RecolorSetWriter::writePalette(bool useRemappedColors, const QString& fileName,
                                    WriteReport& report) const
{
    checkNotEmpty();
    if (!report.proceed())
        return;
    report.save(*paletteImage(useRemappedColors), fileName);
}

void RecolorSetWriter::writeRecolorSet(const ImageSet& images, const QString& folder,
                                       WriteReport& report) const
{
    checkNotEmpty();
    const QString hash = paletteHash();
    writeEach(
        images, folder, report,
        [&](const QString& base) { return RecolorSetNames::setIndexImageName(base, hash); },
        [&](const QImage& image) { return indexImage(image, settings.includeMetadata); });
    const QDir dir(folder);
    writePalette(false, dir.filePath(RecolorSetNames::originalPaletteName(hash)), report);
    writePalette(true, dir.filePath(RecolorSetNames::recolorPaletteName(hash)), report);
}

void RecolorSetWriter::writeRecoloredImages(const ImageSet& images, const QString& folder,
                                            WriteReport& report) const
{
    checkNotEmpty();
    writeEach(
        images, folder, report, [](const QString& base) { return RecolorSetNames::recoloredImageName(base); },
        [&](const QImage& image) { return palette.RecolorImage(image); });
}
