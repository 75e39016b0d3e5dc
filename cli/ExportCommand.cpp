/*
 * Gathers the colors of all sprites into one palette, groups and recolors it, and writes the index
 * images, palettes and optional extras through a RecolorSetWriter. run() goes in stages: option
 * checks, registering the inputs with the guard, reading, grouping, recipes and variants, a trial
 * of the palette size, and only then the output folder and the writing. A failure before the
 * writing stage ends the run; later on, a refused output is left out and clears allWritten, which
 * decides the exit status. Two reports collect the results of the writes until reportWrites()
 * shows them at the end.
 */
#include "cli/ExportCommand.h"

#include "cli/Console.h"
#include "cli/ImageOutputs.h"
#include "cli/InputImage.h"
#include "cli/SpriteFiles.h"
#include "cli/VariantArguments.h"

#include "model/Palette.h"
#include "recolorset/ExportSettings.h"
#include "recolorset/FileError.h"
#include "recolorset/ImageSet.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/VariantRecipes.h"
#include "recolorset/WriteReport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QSet>

#include <stdexcept>

ExportCommand::ExportCommand(Console& console)
    : Command(
          console,
          {QStringLiteral("export"),
           tr("Write index images, original palette and recolor palette of sprites."),
           tr("[options] -o DIR SPRITE.png..."),
           tr("Writes what the window's \"Export Index Images and Palettes...\" writes for these sprites:\n"
              "one index image per sprite (SPRITE_indexed_pHASH.png), the original palette\n"
              "(Palette_pHASH.png) and the recolor palette (Recolor_pHASH.png); with --atlas also\n"
              "every palette in one image (Variants_pHASH.png and .json), with --preview a page that\n"
              "shows the sprites in every variant (Preview_pHASH.html).\n"
              "\n"
              "The colors form one group, as after opening the sprites in the window, unless\n"
              "--groups clusters them (as \"Automatic Group Generation...\" does) or --palette takes\n"
              "the groups of an existing original palette; sprite colors that it lacks form a group\n"
              "of their own, which changes the palette hash, as a notice says. --recolor gives the\n"
              "groups the recipes of a recolor palette. The window's stored preferences are never\n"
              "read: the palette image options below start at the preferences' built-in defaults.\n"
              "\n"
              "Each --variant NAME=FILE adds a recolor variant after the first (the recipes of\n"
              "--recolor, or the untouched ones), with the recipes of FILE: a recolor palette or the\n"
              "JSON that \"info --json\" prints for one. Each further variant's recolor palette is\n"
              "Recolor_NAME_pHASH.png, NAME's characters other than letters, digits and \"-\" made\n"
              "\"-\", and carries NAME; with --recolored, every variant's recolored images go into a\n"
              "folder of its own, DIR/NAME/SPRITE_Recolored.png, the first variant's named as its\n"
              "recolor palette names it (else \"Variant 1\"). Names must differ, ignoring case, also\n"
              "as they stand in file names.\n"
              "\n"
              "Palette images are 16 wide and a power of two high, wider when that height would pass\n"
              "--max-texture; --width and --height fix the size, one of them alone the side that\n"
              "must be, the other worked out. A fixed size too small is refused with sizes that would\n"
              "do; one larger than --max-texture is written with a warning, as some GPUs cannot load\n"
              "it (OpenGL ES 3.0 and WebGL 2 guarantee 2048).\n"
              "\n"
              "When a sprite cannot be read, nothing is written. Files named as its own output\n"
              "(index images, palettes, SPRITE_Recolored.png beside SPRITE.png) are not taken for\n"
              "sprites, so exporting a folder into itself again gives the same files. No file it\n"
              "reads is ever written over.")})
{
}

// The parser accepts any mix of these options; run() and exportSettings() reject the combinations
// that contradict each other. The ranges quoted in the texts, such as 1 to 255 for --groups, stand
// again as numbers in the intValue() calls, so the two must change together.
void ExportCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(outputFolderOption());
    parser.addOption(QCommandLineOption(
        QStringLiteral("groups"), tr("Group the colors automatically into at most N groups (1 to 255)."),
        QStringLiteral("N")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("cie"), tr("Cluster with CIE color metrics (with --groups).")));
    parser.addOption(QCommandLineOption(QStringLiteral("weights"),
                                        tr("Hue, saturation and value weights from 0 to 1 for --groups; "
                                           "default 1,0.5,0.5."),
                                        QStringLiteral("H,S,V")));
    parser.addOption(paletteOption(tr("Take the groups from this original palette (Palette_pHASH.png).")));
    parser.addOption(recolorOption(tr("Apply the recipes of this recolor palette (Recolor_pHASH.png).")));
    parser.addOption(VariantArguments::option());
    parser.addOption(QCommandLineOption(QStringLiteral("recolored"),
                                        tr("Also write the recolored images (SPRITE_Recolored.png; with "
                                           "--variant, NAME/SPRITE_Recolored.png for each variant).")));
    parser.addOption(QCommandLineOption(QStringLiteral("width"),
                                        tr("Palette images of this fixed width, 1 to 65536; without "
                                           "--height, just high enough for the palette."),
                                        QStringLiteral("W")));
    parser.addOption(QCommandLineOption(QStringLiteral("height"),
                                        tr("Palette images of this fixed height, 1 to 65536; without "
                                           "--width, just wide enough for the palette."),
                                        QStringLiteral("H")));
    parser.addOption(QCommandLineOption(QStringLiteral("autosize"),
                                        tr("Palette images 16 wide and a power of two high, or wider "
                                           "when that height would pass --max-texture (the default).")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("max-texture"),
        tr("The largest side a palette texture should have, 16 to 65536 (default 4096): automatic "
           "sizes and the atlas's rows stay within it, and larger palette images are written with a "
           "warning."),
        QStringLiteral("N")));
    parser.addOption(QCommandLineOption(QStringLiteral("atlas"),
                                        tr("Also write every palette of the set in one image, "
                                           "Variants_pHASH.png, and where each lies, Variants_pHASH.json.")));
    parser.addOption(QCommandLineOption(QStringLiteral("preview"),
                                        tr("Also write Preview_pHASH.html, a page that shows every sprite "
                                           "in every variant.")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("no-metadata"),
                           tr("Palette images without recipes, in palette order, and index images in "
                              "the flat layout; such palettes hold no groups to read back, but decode "
                              "their index images.")));
    addManifestOption(parser);
}

ExportSettings ExportCommand::exportSettings(const QCommandLineParser& parser)
{
    ExportSettings settings;
    const bool fixedSize = parser.isSet(QStringLiteral("width")) || parser.isSet(QStringLiteral("height"));
    // --autosize by itself changes nothing, as automatic sizing is on whenever neither side is
    // fixed; it only matters here, as a contradiction.
    if (fixedSize && parser.isSet(QStringLiteral("autosize")))
        throw UsageError(tr("--autosize cannot be combined with --width or --height."));
    settings.autosize = !fixedSize;
    // A side not given is worked out from the one given (0 to the palette writer).
    const bool widthGiven = parser.isSet(QStringLiteral("width"));
    const bool heightGiven = parser.isSet(QStringLiteral("height"));
    // Each side's fallback depends on whether the other one was given. "--width 64" alone gives
    // width 64 and height 0; with neither option both keep the defaults of ExportSettings. The 0
    // can only come from the fallback, since a typed value must be at least 1.
    settings.width = intValue(parser, QStringLiteral("width"), 1, 65536, heightGiven ? 0 : settings.width);
    settings.height = intValue(parser, QStringLiteral("height"), 1, 65536, widthGiven ? 0 : settings.height);
    settings.fitWithin = intValue(parser, QStringLiteral("max-texture"), 16, 65536, settings.fitWithin);
    settings.includeMetadata = !parser.isSet(QStringLiteral("no-metadata"));
    return settings;
}

// Called only with --groups. Without --weights the three weights keep the defaults of
// ColorClustering::Settings; with it they are replaced together or not at all.
ColorClustering::Settings ExportCommand::clusteringSettings(const QCommandLineParser& parser)
{
    ColorClustering::Settings grouping;
    grouping.useCIEDistance = parser.isSet(QStringLiteral("cie"));
    if (!parser.isSet(QStringLiteral("weights")))
        return grouping;
    const QStringList parts = parser.value(QStringLiteral("weights")).split(QLatin1Char(','));
    float weights[3] = {};
    // `valid` also ends the loop, so the first bad part stops it. "1,0.5" fails on the count
    // before any part is parsed; "1,2,0" fails at the 2, and the 0 is never looked at. Spaces
    // around a number are trimmed. Both bounds are tested as conditions that must hold, which also
    // turns down "nan", since every comparison with it is false.
    bool valid = parts.size() == 3;
    for (int i = 0; valid && i < 3; ++i) {
        weights[i] = parts[i].trimmed().toFloat(&valid);
        valid = valid && weights[i] >= 0.0f && weights[i] <= 1.0f;
    }
    if (!valid)
        throw UsageError(
            tr("--weights takes three numbers from 0 to 1 separated by commas, such as 1,0.5,0.5."));
    grouping.hueWeight = weights[0];
    grouping.saturationWeight = weights[1];
    grouping.valueWeight = weights[2];
    return grouping;
}

int ExportCommand::run(const QCommandLineParser& parser)
{
    // The option checks come before the first sprite is read, so that a contradiction is reported
    // at once and not after a long read.
    const ExportSettings settings = exportSettings(parser);
    const bool clustering = parser.isSet(QStringLiteral("groups"));
    const int groupCount = intValue(parser, QStringLiteral("groups"), 1, 255, 4);
    if (!clustering && (parser.isSet(QStringLiteral("cie")) || parser.isSet(QStringLiteral("weights"))))
        throw UsageError(tr("--cie and --weights go with --groups."));
    if (clustering && parser.isSet(QStringLiteral("palette")))
        throw UsageError(tr("--groups and --palette are two ways of grouping; give one."));
    const ColorClustering::Settings grouping =
        clustering ? clusteringSettings(parser) : ColorClustering::Settings();
    const QString folder = requiredValue(parser, QStringLiteral("output"));
    const SpriteFiles given(requiredFiles(parser, tr("sprites")));
    const QString paletteFile = parser.value(QStringLiteral("palette"));
    const QString recolorFile = parser.value(QStringLiteral("recolor"));
    const VariantArguments variantArguments(parser);

    if (!given.ownOutputs.isEmpty())
        console.notice(given.notice());
    // Reached when every file argument was sorted out as an earlier output, for example in a
    // folder that holds nothing but exported files.
    if (given.sprites.isEmpty()) {
        console.error(tr("Nothing was written: no sprites are left once the files named as its own "
                         "output are left out."));
        return ExitFailure;
    }
    const QStringList& files = given.sprites;
    // Everything the run reads has to be registered before writableImages() and inputAt() are
    // asked below. The files in given.ownOutputs are not added as inputs here, which is what lets
    // a repeated export into the same folder replace them.
    guard.addInputs(files);
    if (!paletteFile.isEmpty())
        guard.addInput(paletteFile);
    if (!recolorFile.isEmpty())
        guard.addInput(recolorFile);
    guard.addInputs(variantArguments.files());

    // The window gathers colors in the order the files were chosen; so do we, in argument order.
    Palette palette;
    ImageSet images;
    // A FileError from reading one sprite does not leave this loop: eachInputFile() shows it and
    // goes on, so one run names all the unreadable sprites before the check below gives up.
    const bool readAll = eachInputFile(tr("Reading"), files, [&](int, const QString& file) {
        auto image = std::make_shared<QImage>(InputImage::read(file));
        palette.AddImageColors(*image);
        // The move comes last, since `image` is null after it and could no longer be handed to
        // AddImageColors().
        images[file] = std::move(image);
        return true;
    });
    if (!readAll) {
        console.error(tr("Nothing was written, since the set is incomplete."));
        return ExitFailure;
    }
    // The order from here on matters: all colors first, then the groups, then the recipes, because
    // loadRecipes() and readVariants() hold their files against the groups as they stand by then.
    palette.Reset();
    if (clustering)
        palette.CreateGroupsByClustering(static_cast<unsigned long>(groupCount), grouping);
    // At most one of clustering and --palette applies, as both together were refused above. With
    // neither, the groups stay as Reset() leaves them.
    if (!paletteFile.isEmpty()) {
        if (!loadPalette(PaletteImageFile::readGroups, palette, paletteFile))
            return ExitFailure;
        // Only tells the user about a changed hash; the export goes on with the new groups.
        reportRegrouping(palette, paletteFile, settings);
    }
    // loadRecipes() may replace this default with the name the recolor palette carries, so it has
    // to run before readVariants() takes the name for the first variant.
    QString firstName = RecolorSetNames::defaultVariantName();
    if (!recolorFile.isEmpty() && !loadRecipes(palette, recolorFile, &firstName))
        return ExitFailure;
    std::vector<VariantRecipes> variants;
    if (!readVariants(variantArguments, palette, firstName, variants))
        return ExitFailure;

    // The hash becomes part of the file names below, so the groups must be final when it is taken.
    const RecolorSetWriter writer(palette, settings, variants);
    const QString hash = writer.paletteHash();
    const QDir dir(folder);
    const QString originalPalette = dir.filePath(RecolorSetNames::originalPaletteName(hash));
    // Refused before the first file is written, so that a palette size too small or an empty
    // set leaves no index images without their palette.
    if (palette.GetPaletteGroupCount() == 0) {
        // No single sprite is at fault here, so the failure is listed under the original palette's
        // path.
        fail(originalPalette,
             tr("There is nothing to export: none of the sprites has a color that could be read."));
        return ExitFailure;
    }
    try {
        // The image is thrown away: building it is a trial that throws when the palette does not
        // fit the fixed size. false stands for the original palette, as in writePalette() below.
        writer.paletteImage(false);
    } catch (const std::runtime_error& error) {
        fail(originalPalette, QString::fromStdString(error.what()));
        return ExitFailure;
    }
    // Made only after the trial, so that a refused set does not leave a new, empty folder behind.
    if (!prepareOutputFolder(folder))
        return ExitFailure;

    // Every file is checked against the inputs before the first is written; a refused one is
    // left out, the others are still written.
    bool allWritten = true;
    // Both uses of writableImages() add to this map, so that a failed index or recolored image is
    // reported under its sprite. The palettes, atlas and preview page have no single sprite behind
    // them and are reported under their own paths.
    QHash<QString, QString> sources;
    const ImageSet indexed = writableImages(
        ImageOutputs(images, folder,
                     [&](const QString& base) { return RecolorSetNames::setIndexImageName(base, hash); }),
        sources, allWritten);
    // Without --variant the recolored images lie beside the index images, as they always have;
    // with it, each variant's in a folder of its own.
    const bool recoloredWanted = parser.isSet(QStringLiteral("recolored"));
    const bool variantFolders = !variantArguments.isEmpty();
    std::vector<ImageSet> recolored;
    if (recoloredWanted) {
        // Gives one set per variant, in variant order, or a single set without --variant. With two
        // --variant options there are three sets, since the first variant is not one of the
        // options. Without --recolored the vector stays empty, and the writing loop further down
        // has nothing to do.
        for (int v = 0; v < (variantFolders ? writer.variantCount() : 1); ++v) {
            const QString target = variantFolders ? writer.variantFolder(folder, v) : folder;
            recolored.push_back(writableImages(
                ImageOutputs(images, target, RecolorSetNames::recoloredImageName), sources, allWritten));
        }
    }
    // The atlas and the preview page, when asked for, are refused whole when a file of theirs
    // would replace an input.
    const auto writable = [&](const QStringList& outputs) {
        // Does not stop at the first clash, so that every blocked output is named. For the atlas,
        // a clash of the .json alone also keeps the .png from being written.
        bool all = true;
        for (const QString& output : outputs) {
            const QString input = guard.inputAt(output);
            if (!input.isNull()) {
                fail(output, OutputGuard::refusal(output, input));
                all = false;
            }
        }
        allWritten = allWritten && all;
        return all;
    };
    // The option is tested first: an atlas that was not asked for must neither show a refusal nor
    // clear allWritten.
    const bool atlas = parser.isSet(QStringLiteral("atlas")) &&
                       writable({dir.filePath(RecolorSetNames::paletteAtlasName(hash)),
                                 dir.filePath(RecolorSetNames::paletteAtlasDescriptionName(hash))});
    const bool preview = parser.isSet(QStringLiteral("preview")) &&
                         writable({dir.filePath(RecolorSetNames::previewPageName(hash))});
    // The palettes: the original one, then each variant's recolor palette (-1 stands for the
    // original).
    std::vector<std::pair<int, QString>> palettes;
    bool allPalettes = true;
    // With three variants this runs for -1, 0, 1 and 2. A blocked palette drops out of `palettes`,
    // while the others stay in it for the one by one writing below.
    for (int v = -1; v < writer.variantCount(); ++v) {
        const QString output = v < 0 ? originalPalette : dir.filePath(writer.variantPaletteName(v));
        const QString input = guard.inputAt(output);
        if (input.isNull()) {
            palettes.emplace_back(v, output);
        } else {
            fail(output, OutputGuard::refusal(output, input));
            allWritten = false;
            allPalettes = false;
        }
    }

    WriteReport report;
    // Kept apart from `report`, which may be given a progress callback that stops the set early.
    // The same callback must not govern the palettes and extras that are still to be written after
    // that.
    WriteReport laterReport;
    try {
        if (allPalettes) {
            writer.writeRecolorSet(indexed, folder, report);
        } else {
            // The set's index images without its palettes, which are written one by one below.
            const int indexImageCount = int(indexed.size());
            // The callback's result tells the writer whether to go on. With three index images it
            // is true after the first and second and false after the third, which ends the set
            // before its palettes.
            report.setProgress([indexImageCount](int handled) { return handled < indexImageCount; });
            writer.writeRecolorSet(indexed, folder, report);
            for (const auto& [variant, output] : palettes) {
                if (variant < 0)
                    writer.writePalette(false, output, laterReport);
                else
                    writer.writeVariantPalette(variant, output, laterReport);
            }
        }
        // recolored[v] belongs to variant v, as filled above. A variant whose folder cannot be
        // made is passed over and makes the run a failure, but the following variants are still
        // written.
        for (int v = 0; v < int(recolored.size()); ++v) {
            if (!variantFolders)
                writer.writeRecoloredImages(recolored[std::size_t(v)], folder, laterReport);
            else if (prepareOutputFolder(writer.variantFolder(folder, v)))
                writer.writeVariantRecoloredImages(v, recolored[std::size_t(v)], folder, laterReport);
            else
                allWritten = false;
        }
        if (atlas)
            writer.writePaletteAtlas(folder, laterReport);
        // Takes `images`, every sprite that was read, and not `indexed`: a sprite whose index
        // image was refused still belongs on the page.
        if (preview)
            writer.writePreviewPage(images, folder, laterReport);
    } catch (const std::runtime_error& error) {
        // An exception ends the remaining writes but not the run, so that the files written up to
        // then are still reported and reach the manifest.
        console.error(QString::fromStdString(error.what()));
        allWritten = false;
    }
    // Both calls stand left of the && because they must run even when allWritten is already false;
    // the other way round, an earlier refusal would hide the write failures and leave files out of
    // the manifest.
    allWritten = reportWrites(report, sources) && allWritten;
    allWritten = reportWrites(laterReport, sources) && allWritten;
    // Not a failure: the files are what was asked for, but a game may not load them everywhere.
    const QString warnings = writer.fitWarning();
    // Empty parts are skipped, so that an empty warning text gives no notice at all. Being
    // notices, the warnings are silent under -q.
    for (const QString& warning : warnings.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        console.notice(tr("Warning: %1").arg(warning));
    return allWritten ? ExitSuccess : ExitFailure;
}

// Compares the named palette file with the regrouped palette, by hash and by color, and puts the
// difference into one notice. It changes neither palette nor the exit status.
void ExportCommand::reportRegrouping(const Palette& palette, const QString& paletteFile,
                                     const ExportSettings& settings)
{
    // The groups are laid onto the sprites' colors: colors the palette lacks form a group of their
    // own, and colors the sprites lack leave their groups. Either gives another hash, and with it
    // other file names, than the palette the user named.
    Palette given;
    // The file is read a second time into a palette of its own, because `palette` already mixes
    // its groups with the sprites' colors.
    try {
        PaletteImageFile::readOriginalPalette(given, paletteFile);
    } catch (const FileError&) {
        return; // groups read from a file that is no original palette of its own: nothing to compare
    }
    // Both hashes use the same metadata setting, so that a difference comes from the palettes and
    // not from --no-metadata.
    const QString before = given.GetPaletteStructureMD5(settings.includeMetadata);
    const QString after = palette.GetPaletteStructureMD5(settings.includeMetadata);
    QSet<QRgb> known;
    for (const auto& color : given.colorList())
        known.insert(color->GetColor().rgba());
    int added = 0;
    // remove() is true only for a color still in the set, so each match also crosses the color
    // off. With A, B and C in the file and A, B and D in the sprites, D makes `added` 1 and C is
    // left over, which makes `dropped` 1. The count relies on colorList() naming a color once, as
    // a repeat would be counted as added.
    for (const auto& color : palette.colorList())
        added += known.remove(color->GetColor().rgba()) ? 0 : 1;
    const int dropped = int(known.size());
    // Dropped colors alone give no notice as long as the hash, and with it the file names, stayed
    // the same.
    if (before == after && added == 0)
        return;
    QStringList why;
    if (added > 0)
        why << tr("%n color(s) of the sprites are not in it and form a group of their own", nullptr, added);
    if (dropped > 0)
        why << tr("%n of its colors are in none of the sprites", nullptr, dropped);
    // One arg() call with three strings fills the places in a single pass, so a "%1" or "%3"
    // within the file's path is left as it is.
    const QString change = tr("The palette hash changes from %1 of %2 to %3")
                               .arg(before, QDir::toNativeSeparators(paletteFile), after);
    // `why` is empty when the colors agree and only the hash differs; the sentence then ends
    // without a reason.
    console.notice(why.isEmpty() ? change + QLatin1Char('.')
                                 : QStringLiteral("%1: %2.").arg(change, why.join(QStringLiteral("; "))));
}
