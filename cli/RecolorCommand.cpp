/*
 * Decodes index images against their original palette and writes them in the colors of one or more
 * recolor variants, as single images, as a contact sheet or both. The run checks its arguments,
 * registers every input with the guard, loads the palette and the variants, decodes the images
 * into one set, and hands that set to the writer and then to the sheet. A file that fails does not
 * end the run as long as one image was decoded, but it does turn the exit code into a failure.
 */
#include "cli/RecolorCommand.h"

#include "cli/Console.h"
#include "cli/ImageOutputs.h"
#include "cli/IndexImageInput.h"
#include "cli/VariantArguments.h"

#include "model/Palette.h"
#include "recolorset/ContactSheet.h"
#include "recolorset/DecodingPalette.h"
#include "recolorset/ExportSettings.h"
#include "recolorset/ImageSet.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/VariantRecipes.h"
#include "recolorset/WriteReport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <stdexcept>

RecolorCommand::RecolorCommand(Console& console)
    : Command(
          console,
          {QStringLiteral("recolor"), tr("Write the recolored images of index images."),
           tr("--palette Palette_pHASH.png --recolor Recolor_pHASH.png [--variant NAME=FILE]... -o DIR "
              "[--sheet FILE [--zoom N]] INDEX.png..."),
           tr("Writes SPRITE_Recolored.png for each index image SPRITE_indexed_pHASH.png or\n"
              "SPRITE_idx_pHASH.png (NAME_Recolored.png for another name NAME.png), recolored with\n"
              "the recipes of the recolor palette: what the window's \"Export Recolored Images...\"\n"
              "writes after \"Open Index Images...\" and \"Open Recolor Palette...\". An index image that\n"
              "does not belong to the palette is refused (the others are still done), and so is a\n"
              "recolor palette of another grouping. No file it reads is ever written over.\n"
              "\n"
              "Each --variant NAME=FILE adds a recolor variant after the first (the recipes of\n"
              "--recolor, which may then be left out for the untouched ones), with the recipes of FILE:\n"
              "a recolor palette or the JSON that \"info --json\" prints for one. With --variant, every\n"
              "variant's images go into a folder of its own, DIR/NAME/SPRITE_Recolored.png, NAME's\n"
              "characters other than letters, digits and \"-\" made \"-\"; the first variant's folder is\n"
              "named as its recolor palette names it (else \"Variant 1\"). Names must differ, ignoring\n"
              "case, also as they stand in folder names.\n"
              "\n"
              "--sheet FILE also writes a contact sheet: every sprite (one row each) in every variant (one\n"
              "column each) on one PNG image, each pixel drawn as N x N pixels (--zoom, 1 to 16, default\n"
              "1), the variants' names above the columns and the sprites' left of the rows. With --sheet,\n"
              "-o may be left out to write the sheet alone.")})
{
}

void RecolorCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(paletteOption(tr("The original palette (Palette_pHASH.png) of the index images.")));
    parser.addOption(recolorOption(tr("The recolor palette (Recolor_pHASH.png) whose recipes to apply.")));
    parser.addOption(VariantArguments::option());
    parser.addOption(outputFolderOption());
    parser.addOption(QCommandLineOption(QStringLiteral("sheet"),
                                        tr("Also write the contact sheet of every sprite in every variant."),
                                        tr("FILE")));
    parser.addOption(QCommandLineOption(QStringLiteral("zoom"),
                                        tr("Draw each pixel of the contact sheet as N x N pixels (1 to 16)."),
                                        tr("N")));
    addManifestOption(parser);
}

bool RecolorCommand::writeSheet(const QString& sheetFile, int zoom, const QStringList& files,
                                const ImageSet& images, const RecolorSetWriter& writer,
                                const Palette& palette, WriteReport& report)
{
    // The sheet's name is chosen freely by the user, so it is held against the inputs here, apart
    // from the checks made for the recolored images.
    const QString input = guard.inputAt(sheetFile);
    if (!input.isNull()) {
        fail(sheetFile, OutputGuard::refusal(sheetFile, input));
        return false;
    }
    // For a bare name such as "sheet.png" the path is ".", the current folder.
    if (!prepareOutputFolder(QFileInfo(sheetFile).path()))
        return false;
    // The rows follow the command line, not the order of the image set. A file that was not
    // decoded gets no row, and one given twice gets a single row.
    QStringList decoded;
    for (const QString& file : files)
        if (images.count(file) && !decoded.contains(file))
            decoded << file;
    QStringList variantNames;
    // Indexed by sprite, then by variant: 2 sprites in 3 variants make 2 lists of 3 images. The
    // outer loop runs over the variants, so that each needs just one recolored copy of the
    // palette, and every list still fills in column order.
    std::vector<std::vector<QImage>> pictures(std::size_t(decoded.size()));
    try {
        for (int v = 0; v < writer.variantCount(); ++v) {
            variantNames << writer.variant(v).name;
            const Palette recolored = palette.copyWithRecipes(writer.variant(v).recipes);
            for (int s = 0; s < decoded.size(); ++s)
                pictures[std::size_t(s)].push_back(*recolored.RecolorImage(*images.at(decoded[s])));
        }
        // The pictures are moved into the sheet, so they must not be used after this statement.
        const QImage sheet =
            ContactSheet(RecolorSetNames::distinctBaseNames(decoded), variantNames, std::move(pictures), zoom)
                .render();
        report.save(sheet, sheetFile);
    } catch (const std::runtime_error& error) {
        fail(sheetFile, QString::fromStdString(error.what()));
        return false;
    }
    return true;
}

int RecolorCommand::run(const QCommandLineParser& parser)
{
    const QString paletteFile = requiredValue(parser, QStringLiteral("palette"));
    // Throws UsageError for a malformed --variant, before any file is read.
    const VariantArguments variantArguments(parser);
    // Variants make the first one's recipes a choice: the untouched ones when none are given.
    const QString recolorFile = variantArguments.isEmpty() ? requiredValue(parser, QStringLiteral("recolor"))
                                                           : parser.value(QStringLiteral("recolor"));
    // An absent --sheet and an empty value both read as an empty string, which stands for "no
    // sheet" from here on.
    const QString sheetFile = parser.value(QStringLiteral("sheet"));
    const int zoom = intValue(parser, QStringLiteral("zoom"), 1, 16, 1);
    // The number cannot tell whether --zoom was given, since an explicit 1 equals the default, so
    // the parser is asked.
    if (parser.isSet(QStringLiteral("zoom")) && sheetFile.isEmpty())
        throw UsageError(tr("--zoom sizes the contact sheet: give --sheet FILE as well."));
    // The sheet alone needs no folder of recolored images.
    const QString folder = sheetFile.isEmpty() ? requiredValue(parser, QStringLiteral("output"))
                                               : parser.value(QStringLiteral("output"));
    const QStringList files = requiredFiles(parser, tr("index images"));
    // Every input has to be registered before the first write, the variants' files included; one
    // left out could be overwritten unnoticed.
    guard.addInputs(files);
    guard.addInput(paletteFile);
    if (!recolorFile.isEmpty())
        guard.addInput(recolorFile);
    guard.addInputs(variantArguments.files());

    Palette palette;
    // Stays as the first variant's name when no recolor palette is given.
    QString firstName = RecolorSetNames::defaultVariantName();
    // The recipes need the loaded palette, so this order must stay.
    if (!loadPalette(PaletteImageFile::readOriginalPalette, palette, paletteFile) ||
        (!recolorFile.isEmpty() && !loadRecipes(palette, recolorFile, &firstName)))
        return ExitFailure;
    std::vector<VariantRecipes> variants;
    if (!readVariants(variantArguments, palette, firstName, variants))
        return ExitFailure;

    // Built once and shared by the decoding of all files.
    const DecodingPalette original(palette);
    ImageSet images;
    bool allDecoded = eachInputFile(tr("Reading"), files, [&](int, const QString& file) {
        images[file] = std::make_shared<QImage>(IndexImageInput::decode(file, original));
        return true;
    });
    // With no image decoded the run stops before the output folder is prepared. With some decoded
    // it goes on, and allDecoded keeps the failure for the exit code.
    if (images.empty() || (!folder.isEmpty() && !prepareOutputFolder(folder)))
        return ExitFailure;

    const RecolorSetWriter writer(palette, ExportSettings(), variants);
    // Handed to each writableImages() call and at the end to reportWrites(), so it has to outlive
    // the writing.
    QHash<QString, QString> sources;
    WriteReport report;
    try {
        if (folder.isEmpty()) {
            // Only the sheet was asked for.
        } else if (variantArguments.isEmpty()) {
            const ImageSet kept = writableImages(
                ImageOutputs(images, folder, RecolorSetNames::recoloredImageName), sources, allDecoded);
            writer.writeRecoloredImages(kept, folder, report);
        } else {
            for (int v = 0; v < writer.variantCount(); ++v) {
                // The target serves the checks made here; the writer itself is given the parent
                // folder and the variant's number.
                const QString target = writer.variantFolder(folder, v);
                const ImageSet kept = writableImages(
                    ImageOutputs(images, target, RecolorSetNames::recoloredImageName), sources, allDecoded);
                // A folder that cannot be prepared costs just this variant its images; the loop
                // goes on to the next.
                if (prepareOutputFolder(target))
                    writer.writeVariantRecoloredImages(v, kept, folder, report);
                else
                    allDecoded = false;
            }
        }
    } catch (const std::runtime_error& error) {
        console.error(QString::fromStdString(error.what()));
        // From here on the flag stands for the whole run's success, not the decoding alone. The
        // sheet below is still tried after an error here.
        allDecoded = false;
    }
    if (!sheetFile.isEmpty() && !writeSheet(sheetFile, zoom, files, images, writer, palette, report))
        allDecoded = false;
    // The report comes first in the condition, so that it is also made when something has already
    // failed.
    return reportWrites(report, sources) && allDecoded ? ExitSuccess : ExitFailure;
}
