/*
 * Finds the recolor palettes beside an original palette and reads them back as named lists of
 * recipes. Both readBeside() overloads run readBesideWith(), which lists candidates by file name,
 * reads them in that order and holds each name against those already accepted. The overloads
 * differ in the callback that takes a refusal: one throws, the other notes a line and lets the
 * loop go on. read() checks a single image against the palette and applies its recipes to a
 * scratch copy.
 */
#include "recolorset/VariantFiles.h"

#include "model/Palette.h"
#include "recolorset/FileError.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/PaletteImageLayout.h"
#include "recolorset/RecolorSetFileName.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/VariantNameChunk.h"
#include "recolorset/VariantNames.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

QStringList VariantFiles::recolorPalettesIn(const QString& folder, const QString& hash)
{
    const QDir dir(folder);
    QString first;
    QStringList others;
    for (const QString& name : dir.entryList(QDir::Files)) {
        const RecolorSetFileName parsed = RecolorSetFileName::parse(name);
        if (parsed.kind != RecolorSetFileName::Kind::RecolorPalette || parsed.hash != hash)
            continue;
        if (parsed.variantPart.isNull())
            first = name;
        else
            others << name;
    }
    // readBesideWith() accepts names in this order, so of two files with clashing names the
    // earlier one wins. Comparing by case after a tie keeps that outcome the same however the
    // directory was listed.
    std::sort(others.begin(), others.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    if (!first.isNull())
        others.prepend(first);
    QStringList files;
    for (const QString& name : others)
        files << dir.filePath(name);
    return files;
}

std::vector<VariantRecipes> VariantFiles::readBeside(const Palette& palette,
                                                     const QString& originalPaletteFile)
{
    // Throwing from the callback leaves the loop at the first refusal, so no partial list is
    // returned.
    return readBesideWith(palette, originalPaletteFile, nullptr, [](const FileError& error) { throw error; });
}

std::vector<VariantRecipes> VariantFiles::readBeside(const Palette& palette,
                                                     const QString& originalPaletteFile,
                                                     QStringList& readFiles, QStringList& skipped)
{
    // The lines are added to whatever skipped already holds, whereas readFiles is replaced as a
    // whole on return.
    return readBesideWith(palette, originalPaletteFile, &readFiles, [&skipped](const FileError& error) {
        skipped << error.text() + QLatin1Char(' ') + error.detail();
    });
}

std::vector<VariantRecipes> VariantFiles::readBesideWith(const Palette& palette,
                                                         const QString& originalPaletteFile,
                                                         QStringList* readFiles,
                                                         const std::function<void(const FileError&)>& refuse)
{
    const RecolorSetFileName original = RecolorSetFileName::parse(originalPaletteFile);
    const QString hash = original.kind == RecolorSetFileName::Kind::OriginalPalette
                             ? original.hash
                             : palette.GetPaletteStructureMD5(true);
    std::vector<VariantRecipes> variants;
    QStringList names;
    QStringList files;
    for (const QString& file : recolorPalettesIn(QFileInfo(originalPaletteFile).path(), hash)) {
        VariantRecipes variant;
        // Exceptions other than FileError are not turned into a refusal; they end the reading in
        // both overloads.
        try {
            variant = read(palette, file);
        } catch (const FileError& error) {
            refuse(error);
            continue;
        }
        // names holds accepted variants only, so a refused file does not reserve its name against
        // the ones after it.
        const QString problem = VariantNames::problem(variant.name, names);
        if (!problem.isEmpty()) {
            const QString shown = QDir::toNativeSeparators(file);
            QString clashing;
            // problem() returns just a text, so the accepted names are tried again one at a time;
            // names and files grow together, so the same index gives the file.
            for (int i = 0; i < names.size() && clashing.isNull(); ++i)
                if (!VariantNames::problem(variant.name, {names[i]}).isEmpty())
                    clashing = files[i];
            refuse(clashing.isNull()
                       ? FileError(file, tr("The recolor palette %1 cannot be read as a variant.").arg(shown),
                                   problem)
                       : FileError(file,
                                   tr("The recolor palette %1 cannot be read beside %2.")
                                       .arg(shown, QDir::toNativeSeparators(clashing)),
                                   problem));
            continue;
        }
        // The name is copied out before variant is moved from.
        names << variant.name;
        files << file;
        variants.push_back(std::move(variant));
    }
    if (readFiles)
        *readFiles = files;
    return variants;
}

VariantRecipes VariantFiles::read(const Palette& palette, const QString& recolorFile)
{
    return read(palette, PaletteImageFile::read(recolorFile), recolorFile);
}

// The file name counts even when the image is already loaded: it supplies the hash to compare and,
// without a carried name, possibly the variant's name.
VariantRecipes VariantFiles::read(const Palette& palette, const QImage& image, const QString& recolorFile)
{
    const QString shown = QDir::toNativeSeparators(recolorFile);
    const auto unfit = [&](const QString& why) {
        return FileError(recolorFile,
                         tr("The recolor palette %1 cannot be read as a variant of this palette.").arg(shown),
                         why);
    };
    const PaletteImageLayout layout(image);
    if (!layout.hasRecipeForEveryGroup())
        throw unfit(tr("It holds no recipes: it is no palette image, or one written without metadata."));
    if (layout.groupCount() != palette.GetPaletteGroupCount())
        throw unfit(tr("It holds recipes for %1 groups, where the palette has %2.")
                        .arg(layout.groupCount())
                        .arg(palette.GetPaletteGroupCount()));
    const RecolorSetFileName name = RecolorSetFileName::parse(recolorFile);
    const QString hash = palette.GetPaletteStructureMD5(true);
    // A file whose name does not parse as a recolor palette has no hash to compare, so a renamed
    // one passes here and is left to the group count above and readRecipes() below.
    if (name.kind == RecolorSetFileName::Kind::RecolorPalette && name.hash != hash)
        throw unfit(tr("It belongs to another grouping: its name carries the palette hash %1, while the "
                       "palette's groups have the hash %2.")
                        .arg(name.hash, hash));

    // Read into a copy of the palette of its own colors and groups, the checks of readRecipes()
    // included; the palette itself, and whatever shares its groups, stays as it is.
    Palette copy = palette.copyWithRecipes(palette.recipes());
    PaletteImageFile::readRecipes(copy, image, recolorFile);
    return VariantRecipes{nameOf(image, recolorFile), copy.recipes()};
}

QString VariantFiles::nameOf(const QImage& image, const QString& fileName)
{
    const QString carried = VariantNameChunk::carried(image);
    if (!carried.isNull())
        return carried;
    const RecolorSetFileName name = RecolorSetFileName::parse(fileName);
    // The part is the name as made fit for a file name, not as typed: "Dark Red" stands as
    // "Dark-Red" there and is read back with the dash.
    if (name.kind == RecolorSetFileName::Kind::RecolorPalette && !name.variantPart.isNull())
        return name.variantPart;
    return RecolorSetNames::defaultVariantName();
}
