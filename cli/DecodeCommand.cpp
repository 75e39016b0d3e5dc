/*
 * Turns index images back into colored images with one palette that is read up front. run() takes
 * the arguments, registers the inputs with the guard, reads the palette and prepares the output
 * folder, then settles the target names of the whole list before it decodes the first file. A
 * palette or folder that fails ends the run at once, while a refused image costs only itself and
 * the exit status.
 */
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
#include <QHash>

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
                  "metadata (--no-metadata) decodes the index images written beside it.\n"
                  "\n"
                  "An existing file is replaced only with --force, and a file it reads never: a refused\n"
                  "file is named, the others are still written, and the exit status is 1.")})
{
}

void DecodeCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(paletteOption(tr("The original palette (Palette_pHASH.png) of the index images.")));
    parser.addOption(outputFolderOption());
    parser.addOption(QCommandLineOption(QStringLiteral("force"), tr("Replace files that exist already.")));
    addManifestOption(parser);
}

int DecodeCommand::run(const QCommandLineParser& parser)
{
    const QString paletteFile = requiredValue(parser, QStringLiteral("palette"));
    const QString folder = requiredValue(parser, QStringLiteral("output"));
    const QStringList files = requiredFiles(parser, tr("index images"));
    const bool force = parser.isSet(QStringLiteral("force"));
    guard.addInputs(files);
    guard.addInput(paletteFile);

    // With metadata or without: the index images are decoded in the layout the palette holds.
    std::optional<DecodingPalette> palette;
    // The optional lets the palette outlive the try block that fills it; past the catch it holds a
    // value.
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
    // Both lists run parallel to `files`, so that baseNames[i] below is the name for files[i].
    QStringList decodedBaseNames;
    for (const QString& file : files) {
        decodedBaseNames << IndexImageInput::decodedBaseName(file);
        // This path beside the input only goes to distinctBaseNames(); the image itself is saved
        // under `folder`.
        decodedFiles << QFileInfo(file).dir().filePath(decodedBaseNames.last() + QStringLiteral(".png"));
    }
    const QStringList baseNames = RecolorSetNames::distinctBaseNames(decodedFiles, decodedBaseNames);

    const QDir dir(folder);
    WriteReport report;
    QHash<QString, QString> sources;
    const bool allDecoded = eachInputFile(tr("Decoding"), files, [&](int i, const QString& file) {
        // Decoded into its sprite's folder, an index image takes the sprite's own name: an existing
        // file is replaced only when asked, an input never.
        const QString target = dir.filePath(baseNames[i] + QStringLiteral(".png"));
        // Asked before --force is looked at, so that --force cannot lift the refusal.
        const QString input = guard.inputAt(target);
        if (!input.isNull()) {
            fail(file, OutputGuard::refusal(target, input));
            return false;
        }
        // exists() follows links and is false for one whose target is gone, so links are asked for
        // separately.
        if (!force && (QFileInfo::exists(target) || QFileInfo(target).isSymLink())) {
            fail(file, tr("Did not write %1: the file exists; --force replaces it.")
                           .arg(QDir::toNativeSeparators(target)));
            return false;
        }
        sources.insert(target, file);
        // The lambda returns true whatever became of the save; a failed write comes out in
        // reportWrites() below.
        report.save(IndexImageInput::decode(file, *palette), target);
        return true;
    });
    // reportWrites() stands first because && would skip it after a failed decode, and the files
    // that were written would then be missing from the manifest.
    return reportWrites(report, sources) && allDecoded ? ExitSuccess : ExitFailure;
}
