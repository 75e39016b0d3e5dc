/*
 * Turns a palette image into a palette file for other programs. A run checks the command line
 * first, then registers the files it reads, loads the palette and, if asked, the recipes on top of
 * it, and only then compares the output with the inputs and writes. Wrong usage is thrown as
 * UsageError, while a failed load, a refused output or a failed write returns ExitFailure.
 */
#include "cli/PaletteFileCommand.h"

#include "cli/Console.h"

#include "model/Palette.h"
#include "recolorset/PaletteFileContent.h"
#include "recolorset/PaletteFileFormat.h"
#include "recolorset/PaletteFileWriter.h"
#include "recolorset/PaletteImageFile.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <stdexcept>

PaletteFileCommand::PaletteFileCommand(Console& console)
    : Command(
          console,
          {QStringLiteral("palette-file"), tr("Write a palette as a GIMP, Adobe, JASC or hex palette file."),
           tr("--palette Palette_pHASH.png [--recolor Recolor_pHASH.png] -o FILE"),
           tr("Writes the palette's colors in group order, each group named \"Group 1\", \"Group 2\", ...,\n"
              "in the format that FILE's suffix names: .gpl (GIMP), .ase (Adobe Swatch Exchange),\n"
              ".pal (JASC), .act (Adobe Color Table, at most 256 colors) or .hex. With --recolor the\n"
              "recolored colors are written instead of the original ones. None of these formats\n"
              "keeps transparency; alpha is dropped, and a notice says so.")})
{
}

void PaletteFileCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(paletteOption(tr("The original palette (Palette_pHASH.png).")));
    parser.addOption(recolorOption(tr("Write the colors of this recolor palette (Recolor_pHASH.png).")));
    parser.addOption(QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")},
                                        tr("The palette file to write; its suffix names the format."),
                                        QStringLiteral("FILE")));
}

int PaletteFileCommand::run(const QCommandLineParser& parser)
{
    const QString paletteFile = requiredValue(parser, QStringLiteral("palette"));
    const QString output = requiredValue(parser, QStringLiteral("output"));
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(tr("unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    // Tested before anything is loaded, so that a name such as "colors.txt" is refused without
    // reading the palette.
    if (!PaletteFileFormats::fromFileName(output))
        throw UsageError(
            tr("the output file's suffix names no palette file format: give .gpl, .ase, .pal, .act "
               "or .hex."));
    const bool recolor = parser.isSet(QStringLiteral("recolor"));

    guard.addInput(paletteFile);
    if (recolor)
        guard.addInput(parser.value(QStringLiteral("recolor")));

    Palette palette;
    // The order matters: the recipes go into the palette just loaded, and the || skips them when
    // that load has failed.
    if (!loadPalette(PaletteImageFile::readOriginalPalette, palette, paletteFile) ||
        (recolor && !loadRecipes(palette, parser.value(QStringLiteral("recolor")))))
        return ExitFailure;
    const QString input = guard.inputAt(output);
    // Null, not merely empty, is the sign that no input lies at the output's location.
    if (!input.isNull()) {
        fail(output, OutputGuard::refusal(output, input));
        return ExitFailure;
    }
    // Just the last suffix is cut from the name: "hero.v2.gpl" gives "hero.v2".
    const PaletteFileContent content =
        PaletteFileContent::fromPalette(palette, recolor, QFileInfo(output).completeBaseName());
    try {
        PaletteFileWriter::write(output, content);
    } catch (const std::runtime_error& error) {
        console.error(QString::fromStdString(error.what()));
        return ExitFailure;
    }
    // Asked for after the write, so the notice appears just for a file that was written, and it
    // leaves the exit code a success.
    const QString notice = PaletteFileWriter::alphaNotice(content);
    if (!notice.isEmpty())
        console.notice(notice);
    return ExitSuccess;
}
