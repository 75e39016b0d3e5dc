/*
 * Renders one palette and its variants into the files of a recolor set and hands them to a
 * WriteReport. The constructor fixes the variant list and both color order fingerprints; index and
 * palette images are stamped with the fingerprint of their layout. writeEach() is the common loop
 * over sprites, and withVariant() the common way to a palette with a variant's recipes. Before
 * each file the report is asked whether to go on, and a refusal leaves the rest unwritten. The
 * palette atlas is built on first use and then shared by its own files, the preview page and
 * fitWarning().
 */
#include "recolorset/RecolorSetWriter.h"

#include "model/Palette.h"
#include "recolorset/ColorOrderFingerprint.h"
#include "recolorset/PaletteAtlas.h"
#include "recolorset/PreviewPage.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/VariantNameChunk.h"
#include "recolorset/VariantNames.h"
#include "recolorset/WriteReport.h"

#include <QDir>
#include <QStringList>

#include <stdexcept>

// The empty list makes the other constructor add one default variant with the palette's own
// recipes.
RecolorSetWriter::RecolorSetWriter(const Palette& palette, const ExportSettings& settings)
    : RecolorSetWriter(palette, settings, {})
{
}

// Throws std::runtime_error when a variant's recipe count differs from the palette's or its name
// is refused, so the other methods can rely on at least one variant and on one recipe per group.
RecolorSetWriter::RecolorSetWriter(const Palette& palette, const ExportSettings& settings,
                                   std::vector<VariantRecipes> variantList)
    : palette(palette), settings(settings), variants(std::move(variantList)),
      groupedColorOrder(ColorOrderFingerprint::of(palette, true)),
      flatColorOrder(ColorOrderFingerprint::of(palette, false))
{
    const std::vector<PaletteGroupRemapParams> own = palette.recipes();
    if (variants.empty())
        variants.push_back(VariantRecipes{RecolorSetNames::defaultVariantName(), own});
    QStringList names;
    for (const VariantRecipes& variant : variants) {
        if (variant.recipes.size() != own.size())
            throw std::runtime_error(tr("The variant \"%1\" has %2 recipes for the %3 groups of the palette.")
                                         .arg(variant.name)
                                         .arg(variant.recipes.size())
                                         .arg(own.size())
                                         .toStdString());
        // names holds only the variants before this one, so a name is never judged against itself.
        const QString problem = VariantNames::problem(variant.name, names);
        if (!problem.isEmpty())
            throw std::runtime_error(problem.toStdString());
        names << variant.name;
        // Entry v tells whether variant v has exactly the palette's recipes, in which case
        // withVariant() needs no copy. The vector runs parallel to variants.
        ownRecipes.push_back(variant.recipes == own);
    }
}

QString RecolorSetWriter::paletteHash() const
{
    // The metadata setting goes into the hash, so the names of one set have to come from the same
    // settings.
    return palette.GetPaletteStructureMD5(settings.includeMetadata);
}

std::unique_ptr<QImage> RecolorSetWriter::paletteImageOf(const Palette& source, bool useRemappedColors) const
{
    std::unique_ptr<QImage> image =
        source.SaveToPaletteImage(useRemappedColors, settings.includeMetadata, settings.autosize,
                                  settings.width, settings.height, settings.fitWithin);
    // A recolor palette's colors are the recolored ones, but it belongs to the original order.
    ColorOrderFingerprint::stamp(*image, settings.includeMetadata ? groupedColorOrder : flatColorOrder);
    return image;
}

std::unique_ptr<QImage> RecolorSetWriter::paletteImage(bool useRemappedColors) const
{
    return paletteImageOf(palette, useRemappedColors);
}

// Runs `use` with a palette that holds the variant's recipes. A copy lives only until `use`
// returns, so the callback must keep no reference to it; results are carried out through captured
// variables.
template <typename Use> void RecolorSetWriter::withVariant(int variant, Use use) const
{
    if (ownRecipes[std::size_t(variant)]) {
        use(palette);
        return;
    }
    const Palette copy = palette.copyWithRecipes(variants[std::size_t(variant)].recipes);
    use(copy);
}

QString RecolorSetWriter::variantPaletteName(int variant) const
{
    const QString hash = paletteHash();
    // Variant 0 gets the plain name even when it has been renamed; variantPaletteImageOf() then
    // keeps its name inside the image.
    return variant == 0
               ? RecolorSetNames::recolorPaletteName(hash)
               : RecolorSetNames::variantRecolorPaletteName(variants[std::size_t(variant)].name, hash);
}

QString RecolorSetWriter::variantFolder(const QString& folder, int variant) const
{
    // Here the first variant goes by its name too, unlike in variantPaletteName().
    return QDir(folder).filePath(RecolorSetNames::variantFileNamePart(variants[std::size_t(variant)].name));
}

std::unique_ptr<QImage> RecolorSetWriter::variantPaletteImageOf(const Palette& source, int variant) const
{
    std::unique_ptr<QImage> image = paletteImageOf(source, true);
    const QString& name = variants[std::size_t(variant)].name;
    // The first variant's file names no variant: unnamed, it keeps the bytes of a set without any.
    if (variant != 0 || name != RecolorSetNames::defaultVariantName())
        VariantNameChunk::stamp(*image, name);
    return image;
}

std::unique_ptr<QImage> RecolorSetWriter::variantPaletteImage(int variant) const
{
    std::unique_ptr<QImage> image;
    withVariant(variant, [&](const Palette& source) { image = variantPaletteImageOf(source, variant); });
    return image;
}

std::unique_ptr<QImage> RecolorSetWriter::indexImage(const QImage& image, bool groupedLayout) const
{
    std::unique_ptr<QImage> result = palette.CreateIndexImage(image, groupedLayout);
    // The stamp follows the layout asked for, not the metadata setting, since writeIndexImages()
    // wants the grouped layout whatever the settings say.
    ColorOrderFingerprint::stamp(*result, groupedLayout ? groupedColorOrder : flatColorOrder);
    return result;
}

QString RecolorSetWriter::fitWarning() const
{
    // Only the guaranteed size of the common GPU interfaces is named: the user's limit may lie
    // above it on purpose.
    QStringList warnings;
    try {
        const PaletteImageSize size = palette.paletteImageSize(
            settings.includeMetadata, settings.autosize, settings.width, settings.height, settings.fitWithin);
        if (!size.fitsWithin(settings.fitWithin))
            warnings << tr("Palette images are %1, larger than the fit-within size %2: some GPUs cannot load "
                           "them (OpenGL ES 3.0 and WebGL 2 guarantee 2048).")
                            .arg(size.text())
                            .arg(settings.fitWithin);
    } catch (const std::runtime_error&) {
        // No palette image can be made; the export says why.
    }
    // The atlas exists only after paletteAtlas() has run, so a call before that says nothing about
    // it.
    if (atlas && atlas->exceedsFit())
        warnings << tr("The palette atlas is %1 x %2, larger than the fit-within size %3: some GPUs cannot "
                       "load it (OpenGL ES 3.0 and WebGL 2 guarantee 2048).")
                        .arg(atlas->image().width())
                        .arg(atlas->image().height())
                        .arg(settings.fitWithin);
    // With nothing to warn of, the result is an empty string; two warnings stand on a line each.
    return warnings.join(QLatin1Char('\n'));
}

void RecolorSetWriter::checkNotEmpty() const
{
    // The write functions get past this before they save anything, so an empty palette ends in an
    // exception and not in files without content.
    if (palette.GetPaletteGroupCount() == 0)
        throw std::runtime_error(
            tr("There is nothing to export: none of the open images has a color that could be read.")
                .toStdString());
}

// Writes one file per entry: `name` turns its base name into a file name, and `make` turns its
// image into the one to save. `make` runs only for an image that could be read, and only after the
// report let the loop go on.
template <typename MakeName, typename MakeImage>
void RecolorSetWriter::writeEach(const ImageSet& images, const QString& folder, WriteReport& report,
                                 MakeName name, MakeImage make) const
{
    QStringList fileNames;
    // Base names are worked out over every entry, unreadable ones included, so an image keeps its
    // file name whether or not another one failed to load.
    for (const auto& entry : images)
        fileNames << entry.first;
    const QStringList baseNames = RecolorSetNames::distinctBaseNames(fileNames);
    const QDir dir(folder);
    int i = 0;
    for (const auto& [fileName, image] : images) {
        if (!report.proceed())
            return;
        // The index moves on with every entry, ahead of the check for a readable image; otherwise
        // the names after an unreadable one would shift by one.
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
    // These images are in the grouped layout even when the settings leave the metadata out.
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

void RecolorSetWriter::writeVariantPalette(int variant, const QString& fileName, WriteReport& report) const
{
    checkNotEmpty();
    if (!report.proceed())
        return;
    report.save(*variantPaletteImage(variant), fileName);
}

void RecolorSetWriter::writeRecolorSet(const ImageSet& images, const QString& folder,
                                       WriteReport& report) const
{
    checkNotEmpty();
    const QString hash = paletteHash();
    // A set's index images follow the metadata setting, as its palettes do, so that both have the
    // same layout.
    writeEach(
        images, folder, report,
        [&](const QString& base) { return RecolorSetNames::setIndexImageName(base, hash); },
        [&](const QImage& image) { return indexImage(image, settings.includeMetadata); });
    const QDir dir(folder);
    // The original palette holds recipes too: the first variant's, so that it reads back as the
    // set does.
    withVariant(0, [&](const Palette& first) {
        // Both files of the first variant come from one callback, so a variant with recipes other
        // than the palette's is copied once for the two. The flag false asks for the original
        // colors, while variantPaletteImageOf() asks for the recolored ones.
        if (report.proceed())
            report.save(*paletteImageOf(first, false),
                        dir.filePath(RecolorSetNames::originalPaletteName(hash)));
        if (report.proceed())
            report.save(*variantPaletteImageOf(first, 0), dir.filePath(variantPaletteName(0)));
    });
    // Starts at 1 because variant 0 was written above, under the name without a variant part.
    for (int v = 1; v < variantCount(); ++v)
        writeVariantPalette(v, dir.filePath(variantPaletteName(v)), report);
}

void RecolorSetWriter::writeRecoloredImages(const ImageSet& images, const QString& folder,
                                            WriteReport& report) const
{
    checkNotEmpty();
    // Uses the recipes of the palette itself, not those of a variant in the list.
    writeEach(
        images, folder, report, [](const QString& base) { return RecolorSetNames::recoloredImageName(base); },
        [&](const QImage& image) { return palette.RecolorImage(image); });
}

void RecolorSetWriter::writeVariantRecoloredImages(int variant, const ImageSet& images, const QString& folder,
                                                   WriteReport& report) const
{
    // Comes before the folder is made, so an empty palette leaves no empty folder behind.
    checkNotEmpty();
    const QString target = variantFolder(folder, variant);
    // A folder that cannot be made shows as every file in it failing, with the system's reason.
    QDir().mkpath(target);
    // The loop over the images runs inside the callback, so one copy of the palette serves them
    // all.
    withVariant(variant, [&](const Palette& source) {
        writeEach(
            images, target, report,
            [](const QString& base) { return RecolorSetNames::recoloredImageName(base); },
            [&](const QImage& image) { return source.RecolorImage(image); });
    });
}

void RecolorSetWriter::writeVariantRecoloredImages(const ImageSet& images, const QString& folder,
                                                   WriteReport& report) const
{
    // Asking stopped() here keeps the folders of the remaining variants from being made after a
    // stop, as the call below makes its folder before it asks the report.
    for (int v = 0; v < variantCount() && !report.stopped(); ++v)
        writeVariantRecoloredImages(v, images, folder, report);
}

std::shared_ptr<const PaletteAtlas> RecolorSetWriter::paletteAtlas() const
{
    // Kept after the first call, so the atlas files and the preview page use the same atlas and
    // the work is done once. If building it throws, nothing is kept and the next call starts
    // afresh.
    if (atlas)
        return atlas;
    checkNotEmpty();
    std::vector<QImage> blocks;
    // blocks and names run parallel: block 0 has the original colors and block v + 1 is variant v,
    // so two variants give three blocks.
    QStringList names{PaletteAtlas::originalBlockName()};
    withVariant(0, [&](const Palette& first) { blocks.push_back(*paletteImageOf(first, false)); });
    for (int v = 0; v < variantCount(); ++v) {
        blocks.push_back(*variantPaletteImage(v));
        names << variants[std::size_t(v)].name;
    }
    atlas = std::make_shared<const PaletteAtlas>(blocks, names, settings.fitWithin);
    return atlas;
}

void RecolorSetWriter::writePaletteAtlas(const QString& folder, WriteReport& report) const
{
    // Asked before the atlas is made, so a stop also saves the work of building it.
    if (!report.proceed())
        return;
    const std::shared_ptr<const PaletteAtlas> made = paletteAtlas();
    const QString hash = paletteHash();
    const QDir dir(folder);
    report.save(made->image(), dir.filePath(RecolorSetNames::paletteAtlasName(hash)));
    if (report.proceed())
        report.saveBytes(made->description(hash),
                         dir.filePath(RecolorSetNames::paletteAtlasDescriptionName(hash)));
}

void RecolorSetWriter::writePreviewPage(const ImageSet& images, const QString& folder,
                                        WriteReport& report) const
{
    if (!report.proceed())
        return;
    const std::shared_ptr<const PaletteAtlas> made = paletteAtlas();
    QStringList fileNames;
    for (const auto& entry : images)
        fileNames << entry.first;
    const QStringList baseNames = RecolorSetNames::distinctBaseNames(fileNames);
    std::vector<PreviewPage::Sprite> sprites;
    int i = 0;
    for (const auto& [fileName, image] : images) {
        // As in writeEach(), the name is taken before the check so that names and images stay in
        // step. An unreadable image is left out of the page; the others get the layout that
        // paletteImageOf() gave the atlas's palettes, which the shader needs to look them up.
        const QString& name = baseNames[i++];
        if (image && !image->isNull())
            sprites.push_back(PreviewPage::Sprite{name, *indexImage(*image, settings.includeMetadata)});
    }
    const QString hash = paletteHash();
    report.saveBytes(PreviewPage::html(hash, sprites, *made),
                     QDir(folder).filePath(RecolorSetNames::previewPageName(hash)));
}
