#include "cli/RecolorCommand.h"

#include "cli/Console.h"
#include "cli/ImageOutputs.h"
#include "cli/IndexImageInput.h"

#include "model/Palette.h"
#include "recolorset/DecodingPalette.h"
#include "recolorset/ExportSettings.h"
#include "recolorset/ImageSet.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QHash>

#include <stdexcept>

RecolorCommand::RecolorCommand(Console& console)
    : Command(
          console,
          {QStringLiteral("recolor"), tr("Write the recolored images of index images."),
           tr("--palette Palette_pHASH.png --recolor Recolor_pHASH.png -o DIR INDEX.png..."),
           tr("Writes SPRITE_Recolored.png for each index image SPRITE_indexed_pHASH.png or\n"
              "SPRITE_idx_pHASH.png (NAME_Recolored.png for another name NAME.png), recolored with\n"
              "the recipes of the recolor palette: what the window's \"Export Recolored Images...\"\n"
              "writes after \"Open Index Images...\" and \"Open Recolor Palette...\". An index image that\n"
              "does not belong to the palette is refused (the others are still done), and so is a\n"
              "recolor palette of another grouping. No file it reads is ever written over.")})
{
}

void RecolorCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(paletteOption(tr("The original palette (Palette_pHASH.png) of the index images.")));
    parser.addOption(recolorOption(tr("The recolor palette (Recolor_pHASH.png) whose recipes to apply.")));
    parser.addOption(outputFolderOption());
    addManifestOption(parser);
}

int RecolorCommand::run(const QCommandLineParser& parser)
{
    const QString paletteFile = requiredValue(parser, QStringLiteral("palette"));
    const QString recolorFile = requiredValue(parser, QStringLiteral("recolor"));
    const QString folder = requiredValue(parser, QStringLiteral("output"));
    const QStringList files = requiredFiles(parser, tr("index images"));
    guard.addInputs(files);
    guard.addInput(paletteFile);
    guard.addInput(recolorFile);

    Palette palette;
    if (!loadPalette(PaletteImageFile::readOriginalPalette, palette, paletteFile) ||
        !loadRecipes(palette, recolorFile))
        return ExitFailure;

    const DecodingPalette original(palette);
    ImageSet images;
    bool allDecoded = eachInputFile(tr("Reading"), files, [&](int, const QString& file) {
        images[file] = std::make_shared<QImage>(IndexImageInput::decode(file, original));
        return true;
    });
    if (images.empty() || !prepareOutputFolder(folder))
        return ExitFailure;

    QHash<QString, QString> sources;
    const ImageSet kept = writableImages(ImageOutputs(images, folder, RecolorSetNames::recoloredImageName),
                                         sources, allDecoded);

    WriteReport report;
    try {
        RecolorSetWriter(palette, ExportSettings()).writeRecoloredImages(kept, folder, report);
    } catch (const std::runtime_error& error) {
        console.error(QString::fromStdString(error.what()));
        allDecoded = false;
    }
    return reportWrites(report, sources) && allDecoded ? ExitSuccess : ExitFailure;
}
