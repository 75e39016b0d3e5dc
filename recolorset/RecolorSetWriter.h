#pragma once

#include "recolorset/ExportSettings.h"
#include "recolorset/ImageSet.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

class Palette;
class QImage;
class WriteReport;

/// Writes the files of a recolor set from a palette and its open images: index images, the
/// original and recolor palettes, and recolored images, named with the palette hash (see
/// RecolorSetNames) and with distinct base names for images of the same name.
///
/// Every index and palette image carries the color order fingerprint of the layout it is written
/// in (ColorOrderFingerprint), the recolor palette that of the original colors, so that readers
/// can tell it from the files of another palette of the same hash.
///
/// Every write goes through the report, which collects the files that could not be written;
/// the other files are still written. Errors of the palette model (a fixed palette size too
/// small) and an empty set (nothing that could be read back) are thrown as std::runtime_error;
/// files written before such an error stay.
class RecolorSetWriter
{
    Q_DECLARE_TR_FUNCTIONS(RecolorSetWriter)

public:
    RecolorSetWriter(const Palette& palette, const ExportSettings& settings);

    /// The palette hash for these settings (the layout flag is the metadata switch).
    QString paletteHash() const;

    /// The original (false) or recolor (true) palette image. Throws std::runtime_error when the
    /// fixed size is too small.
    std::unique_ptr<QImage> paletteImage(bool useRemappedColors) const;

    /// The index image of a color image in the grouped or the flat layout
    /// (Palette::CreateIndexImage()), with the color order fingerprint of that layout. Safe to
    /// call from several threads at once.
    std::unique_ptr<QImage> indexImage(const QImage& image, bool groupedLayout) const;

    /// Throws std::runtime_error when the palette has no group: the open images held nothing
    /// readable, and a palette written from that could never be read back.
    void checkNotEmpty() const;

    /// "%1_idx_p%2.png" for each image, in the grouped layout whatever the settings.
    void writeIndexImages(const ImageSet& images, const QString& folder, WriteReport& report) const;
    /// The original (false) or recolor (true) palette under the given name.
    void writePalette(bool useRemappedColors, const QString& fileName, WriteReport& report) const;
    /// "%1_indexed_p%2.png" for each image (grouped layout with metadata, flat without), then
    /// "Palette_p%1.png" and "Recolor_p%1.png".
    void writeRecolorSet(const ImageSet& images, const QString& folder, WriteReport& report) const;
    /// "%1_Recolored.png" for each image.
    void writeRecoloredImages(const ImageSet& images, const QString& folder, WriteReport& report) const;

private:
    // Writes one file per image, named from its distinct base name; images that could not be
    // read when opened are reported, not written.
    template <typename MakeName, typename MakeImage>
    void writeEach(const ImageSet& images, const QString& folder, WriteReport& report, MakeName name,
                   MakeImage make) const;

    const Palette& palette;
    ExportSettings settings;
    // Worked out once: the palette does not change while it is written.
    QString groupedColorOrder;
    QString flatColorOrder;
};
