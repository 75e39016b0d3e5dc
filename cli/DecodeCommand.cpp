#include "cli/DecodeCommand.h"

#include "cli/Console.h"
#include "cli/IndexImageInput.h"

#include "model/Palette.h"
#include "recolorset/FileError.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/WriteReport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

DecodeCommand::DecodeCommand(Console& console)
    : Command(console, {QStringLiteral("decode"),
            tr("Turn index images back into their sprites' colors."),
            tr("--palette Palette_pHASH.png -o DIR INDEX.png..."),
            tr("Writes each index image in the original colors of its palette, as the window shows it\n"
               "after \"Open Index Images...\": SPRITE_indexed_pHASH.png becomes SPRITE.png (another\n"
               "name NAME.png becomes NAME_decoded.png). An index image whose name carries another\n"
               "palette's hash, or with a pixel that names no color of the palette, is refused.")})
{
}

void DecodeCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(paletteOption(tr("The original palette (Palette_pHASH.png) of the index images.")));
    parser.addOption(outputFolderOption());
}

int DecodeCommand::run(const QCommandLineParser& parser)
{
    const QString paletteFile = requiredValue(parser, QStringLiteral("palette"));
    const QString folder = requiredValue(parser, QStringLiteral("output"));
    const QStringList files = requiredFiles(parser, tr("index images"));

    Palette palette;
    if (!loadPalette(palette, paletteFile, true, true, false) || !prepareOutputFolder(folder))
        return ExitFailure;

    // Two index images of sprites of the same name from different folders must not overwrite
    // each other's result; the names are made distinct as the exports make theirs.
    QStringList decodedFiles;
    for (const QString& file : files)
        decodedFiles << QFileInfo(file).dir().filePath(IndexImageInput::decodedName(file));
    const QStringList baseNames = RecolorSetNames::distinctBaseNames(decodedFiles);

    const QDir dir(folder);
    WriteReport report;
    bool allDecoded = true;
    console.beginProgress(tr("Decoding"), files.size());
    for (int i = 0; i < files.size(); ++i) {
        console.advanceProgress();
        try {
            report.save(IndexImageInput::decode(files[i], palette), dir.filePath(baseNames[i] + QStringLiteral(".png")));
        } catch (const FileError& error) {
            reportFileError(error);
            allDecoded = false;
        }
    }
    console.endProgress();
    return reportWrites(report.failures()) && allDecoded ? ExitSuccess : ExitFailure;
}
