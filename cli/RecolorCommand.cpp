#include "cli/RecolorCommand.h"

#include "cli/Console.h"
#include "cli/ImageOutputs.h"
#include "cli/IndexImageInput.h"
#include "cli/VariantArguments.h"

#include "model/Palette.h"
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
#include <QHash>

#include <stdexcept>

RecolorCommand::RecolorCommand(Console& console)
    : Command(
          console,
          {QStringLiteral("recolor"), tr("Write the recolored images of index images."),
           tr("--palette Palette_pHASH.png --recolor Recolor_pHASH.png [--variant NAME=FILE]... -o DIR "
              "INDEX.png..."),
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
              "case, also as they stand in folder names.")})
{
}

void RecolorCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(paletteOption(tr("The original palette (Palette_pHASH.png) of the index images.")));
    parser.addOption(recolorOption(tr("The recolor palette (Recolor_pHASH.png) whose recipes to apply.")));
    parser.addOption(VariantArguments::option());
    parser.addOption(outputFolderOption());
    addManifestOption(parser);
}

int RecolorCommand::run(const QCommandLineParser& parser)
{
    const QString paletteFile = requiredValue(parser, QStringLiteral("palette"));
    const VariantArguments variantArguments(parser);
    // Variants make the first one's recipes a choice: the untouched ones when none are given.
    const QString recolorFile = variantArguments.isEmpty() ? requiredValue(parser, QStringLiteral("recolor"))
                                                           : parser.value(QStringLiteral("recolor"));
    const QString folder = requiredValue(parser, QStringLiteral("output"));
    const QStringList files = requiredFiles(parser, tr("index images"));
    guard.addInputs(files);
    guard.addInput(paletteFile);
    if (!recolorFile.isEmpty())
        guard.addInput(recolorFile);
    guard.addInputs(variantArguments.files());

    Palette palette;
    QString firstName = RecolorSetNames::defaultVariantName();
    if (!loadPalette(PaletteImageFile::readOriginalPalette, palette, paletteFile) ||
        (!recolorFile.isEmpty() && !loadRecipes(palette, recolorFile, &firstName)))
        return ExitFailure;
    std::vector<VariantRecipes> variants;
    if (!readVariants(variantArguments, palette, firstName, variants))
        return ExitFailure;

    const DecodingPalette original(palette);
    ImageSet images;
    bool allDecoded = eachInputFile(tr("Reading"), files, [&](int, const QString& file) {
        images[file] = std::make_shared<QImage>(IndexImageInput::decode(file, original));
        return true;
    });
    if (images.empty() || !prepareOutputFolder(folder))
        return ExitFailure;

    const RecolorSetWriter writer(palette, ExportSettings(), variants);
    QHash<QString, QString> sources;
    WriteReport report;
    try {
        if (variantArguments.isEmpty()) {
            const ImageSet kept = writableImages(
                ImageOutputs(images, folder, RecolorSetNames::recoloredImageName), sources, allDecoded);
            writer.writeRecoloredImages(kept, folder, report);
        } else {
            for (int v = 0; v < writer.variantCount(); ++v) {
                const QString target = writer.variantFolder(folder, v);
                const ImageSet kept = writableImages(
                    ImageOutputs(images, target, RecolorSetNames::recoloredImageName), sources, allDecoded);
                if (prepareOutputFolder(target))
                    writer.writeVariantRecoloredImages(v, kept, folder, report);
                else
                    allDecoded = false;
            }
        }
    } catch (const std::runtime_error& error) {
        console.error(QString::fromStdString(error.what()));
        allDecoded = false;
    }
    return reportWrites(report, sources) && allDecoded ? ExitSuccess : ExitFailure;
}
