#pragma once

#include "recolorset/ExportSettings.h"
#include "recolorset/ImageSet.h"
#include "recolorset/VariantRecipes.h"

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <vector>

class Palette;
class PaletteAtlas;
class QImage;
class WriteReport;

/// Writes the files of a recolor set from a palette and its open images: index images, the
/// original and recolor palettes, and recolored images, named with the palette hash (see
/// RecolorSetNames) and with distinct base names for images of the same name.
///
/// A set has one or more recolor variants (VariantRecipes: a name and one recipe per group), each
/// written as a recolor palette of its own: the first as "Recolor_p%1.png", each further one as
/// "Recolor_%1_p%2.png" (RecolorSetNames::variantRecolorPaletteName()). A variant's palette
/// carries its name (VariantNameChunk), except the first variant's under the default name, so
/// that a set of one unnamed variant is written byte for byte as before variants existed. A
/// variant's files are made from a copy of the palette with its recipes
/// (Palette::copyWithRecipes()); the palette itself never changes.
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
    /// A set of one variant: the palette's own recipes, under the default name.
    RecolorSetWriter(const Palette& palette, const ExportSettings& settings);
    /// A set of these variants, the first first; an empty list is the one variant of the other
    /// constructor. The original palette carries the first variant's recipes, as the recolor
    /// palette of the first does. Throws std::runtime_error when a variant does not have one
    /// recipe per group or its name cannot be given beside the ones before it (VariantNames).
    RecolorSetWriter(const Palette& palette, const ExportSettings& settings,
                     std::vector<VariantRecipes> variants);

    /// The palette hash for these settings (the layout flag is the metadata switch).
    QString paletteHash() const;

    /// The original (false) or recolor (true) palette image of the palette as it is, with its own
    /// recipes. Throws std::runtime_error when the fixed size is too small.
    std::unique_ptr<QImage> paletteImage(bool useRemappedColors) const;

    /// The index image of a color image in the grouped or the flat layout
    /// (Palette::CreateIndexImage()), with the color order fingerprint of that layout. Safe to
    /// call from several threads at once.
    std::unique_ptr<QImage> indexImage(const QImage& image, bool groupedLayout) const;

    /// Empty when the palette images, and every palette atlas this writer has made (paletteAtlas(),
    /// also through writePaletteAtlas() and writePreviewPage()), lie within the settings'
    /// fit-within size; else one line for each that does not, naming its size and the limit,
    /// since some GPUs cannot load such a texture. Empty too when the palette images cannot be
    /// made at all: writing them reports that.
    QString fitWarning() const;

    /// Throws std::runtime_error when the palette has no group: the open images held nothing
    /// readable, and a palette written from that could never be read back.
    void checkNotEmpty() const;

    /// The number of variants, at least one.
    int variantCount() const { return int(variants.size()); }
    /// The variant at that position.
    const VariantRecipes& variant(int variant) const { return variants[std::size_t(variant)]; }
    /// The file name of the variant's recolor palette: "Recolor_p%1.png" for the first,
    /// "Recolor_%1_p%2.png" for the others.
    QString variantPaletteName(int variant) const;
    /// The folder in `folder` that takes the variant's recolored images, named with its name's
    /// RecolorSetNames::variantFileNamePart().
    QString variantFolder(const QString& folder, int variant) const;
    /// The recolor palette image of the variant, carrying its name unless it is the first variant
    /// under the default name. Throws std::runtime_error when the fixed size is too small.
    std::unique_ptr<QImage> variantPaletteImage(int variant) const;

    /// Every palette of the set in one atlas: the original palette (as writeRecolorSet() writes
    /// it) and each variant's recolor palette, in a grid within the settings' fit-within size.
    /// Made once and kept, since the atlas and the preview page of one export both need it.
    /// Throws std::runtime_error when the fixed size is too small or the atlas too large.
    std::shared_ptr<const PaletteAtlas> paletteAtlas() const;

    /// "%1_idx_p%2.png" for each image, in the grouped layout whatever the settings.
    void writeIndexImages(const ImageSet& images, const QString& folder, WriteReport& report) const;
    /// The original (false) or recolor (true) palette of the palette as it is, under the given
    /// name.
    void writePalette(bool useRemappedColors, const QString& fileName, WriteReport& report) const;
    /// The variant's recolor palette (variantPaletteImage()) under the given name.
    void writeVariantPalette(int variant, const QString& fileName, WriteReport& report) const;
    /// "%1_indexed_p%2.png" for each image (grouped layout with metadata, flat without), then
    /// "Palette_p%1.png" with the first variant's recipes and every variant's recolor palette
    /// under variantPaletteName().
    void writeRecolorSet(const ImageSet& images, const QString& folder, WriteReport& report) const;
    /// "%1_Recolored.png" for each image, recolored with the palette's own recipes.
    void writeRecoloredImages(const ImageSet& images, const QString& folder, WriteReport& report) const;
    /// "%1_Recolored.png" for each image in the variant's folder (variantFolder()), which is
    /// made when it does not exist.
    void writeVariantRecoloredImages(int variant, const ImageSet& images, const QString& folder,
                                     WriteReport& report) const;
    /// The same for every variant in turn: one folder per variant, the first one's too.
    void writeVariantRecoloredImages(const ImageSet& images, const QString& folder,
                                     WriteReport& report) const;

    /// "Variants_p%1.png" and its description "Variants_p%1.json" (paletteAtlas()).
    void writePaletteAtlas(const QString& folder, WriteReport& report) const;
    /// "Preview_p%1.html" (PreviewPage): the images' index images in the layout of the set's
    /// palettes, named with their distinct base names, and the palette atlas. Images that could
    /// not be read when opened are left out.
    void writePreviewPage(const ImageSet& images, const QString& folder, WriteReport& report) const;

private:
    // Writes one file per image, named from its distinct base name; images that could not be
    // read when opened are reported, not written.
    template <typename MakeName, typename MakeImage>
    void writeEach(const ImageSet& images, const QString& folder, WriteReport& report, MakeName name,
                   MakeImage make) const;
    // The palette image of `source` (the palette or a variant's copy of it) with the fingerprint.
    std::unique_ptr<QImage> paletteImageOf(const Palette& source, bool useRemappedColors) const;
    // The variant's recolor palette image from `source`, which has its recipes.
    std::unique_ptr<QImage> variantPaletteImageOf(const Palette& source, int variant) const;
    // Calls use(palette) with the variant's recipes: the palette itself when they are its own,
    // else a copy that lives for the call.
    template <typename Use> void withVariant(int variant, Use use) const;

    const Palette& palette;
    ExportSettings settings;
    // The atlas, once made: it is made inside the writes, and its size is told only afterwards.
    mutable std::shared_ptr<const PaletteAtlas> atlas;
    std::vector<VariantRecipes> variants;
    // Whether each variant's recipes are the palette's own, which then needs no copy.
    std::vector<bool> ownRecipes;
    // Worked out once: the palette does not change while it is written.
    QString groupedColorOrder;
    QString flatColorOrder;
};
