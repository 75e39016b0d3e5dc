#include "cli/DecodeCommand.h"

#include "cli/Console.h"
#include "cli/IndexImageInput.h"

#include "recolorset/DecodingPalette.h"
#include "recolorset/FileError.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/WriteReport.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <optional>

DecodeCommand::DecodeCommand(Console& console)
    : Command(console,
              {QStringLiteral("decode"), tr("Turn index images back into their sprites' colors."),
               tr("--palette Palette_pHASH.png -o DIR INDEX.png..."),
               tr("Writes each index image in the original colors of its palette, as the window shows it\n"
                  "after \"Open Index Images...\": SPRITE_indexed_pHASH.png becomes SPRITE.png (another\n"
                  "name NAME.png becomes NAME_decoded.png). An index image whose name carries another\n"
                  "palette's hash, that was written for the palette's colors in another order, or with a\n"
                  "pixel that names no color of the palette, is refused. A palette written without\n"
                  "metadata (--no-metadata) decodes the index images written beside it.")})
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

    // With metadata or without: the index images are decoded in the layout the palette holds.
    std::optional<DecodingPalette> palette;
    try {
        palette = DecodingPalette::read(paletteFile);
    } catch (const FileError& error) {
        reportFileError(error);
        return ExitFailure;
    }
    if (!prepareOutputFolder(folder))
        return ExitFailure;

    // Two index images of sprites of the same name from different folders must not overwrite
    // each other's result; the names are made distinct as the exports make theirs.
    QStringList decodedFiles;
    QStringList decodedBaseNames;
    for (const QString& file : files) {
        decodedBaseNames << IndexImageInput::decodedBaseName(file);
        decodedFiles << QFileInfo(file).dir().filePath(decodedBaseNames.last() + QStringLiteral(".png"));
    }
    const QStringList baseNames = RecolorSetNames::distinctBaseNames(decodedFiles, decodedBaseNames);

    const QDir dir(folder);
    WriteReport report;
    const bool allDecoded = eachInputFile(tr("Decoding"), files, [&](int i, const QString& file) {
        report.save(IndexImageInput::decode(file, *palette),
                    dir.filePath(baseNames[i] + QStringLiteral(".png")));
        return true;
    });
    return reportWrites(report.failures()) && allDecoded ? ExitSuccess : ExitFailure;
}
