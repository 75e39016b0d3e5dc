#include "cli/IndexCommand.h"

#include "cli/ColorText.h"
#include "cli/Console.h"
#include "cli/InputImage.h"
#include "cli/MissingColors.h"

#include "model/Palette.h"
#include "recolorset/ExportSettings.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetFileName.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

// How many of a sprite's missing colors the message lists.
constexpr int shownMissingColors = 5;

} // namespace

IndexCommand::IndexCommand(Console& console)
    : Command(console,
              {QStringLiteral("index"),
               tr("Write index images of new or changed sprites against an existing palette."),
               tr("--palette Palette_pHASH.png -o DIR SPRITE.png..."),
               tr("Writes SPRITE_indexed_pHASH.png for each sprite, indexed against the groups of an\n"
                  "original palette written by 'export' or the window, exactly as 'export' would have\n"
                  "written it. No palette is written, so each sprite is independent of the others and a\n"
                  "build system can index only the sprites that changed, in parallel.\n"
                  "\n"
                  "A sprite with a color that the palette lacks is refused and nothing is written for\n"
                  "it; the other sprites are still done, and the exit status is 1.")})
{
}

void IndexCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(paletteOption(tr("The original palette (Palette_pHASH.png) to index against.")));
    parser.addOption(outputFolderOption());
}

int IndexCommand::run(const QCommandLineParser& parser)
{
    const QString paletteFile = requiredValue(parser, QStringLiteral("palette"));
    const QString folder = requiredValue(parser, QStringLiteral("output"));
    const QStringList files = requiredFiles(parser, tr("sprites"));

    Palette palette;
    if (!loadPalette(PaletteImageFile::readOriginalPalette, palette, paletteFile))
        return ExitFailure;
    const QString hash = palette.GetPaletteStructureMD5(true);
    // Index images are found again by the hash in their names; a palette whose name promises
    // another hash would give index images that lead nowhere.
    const RecolorSetFileName paletteName = RecolorSetFileName::parse(paletteFile);
    if (paletteName.kind == RecolorSetFileName::Kind::OriginalPalette && paletteName.hash != hash) {
        console.error(
            tr("%1: its groups give the palette hash %2, not the %3 of its name; it was changed after "
               "it was written.")
                .arg(QDir::toNativeSeparators(paletteFile), hash, paletteName.hash));
        return ExitFailure;
    }
    if (!prepareOutputFolder(folder))
        return ExitFailure;

    const MissingColors missingColors(palette);
    const RecolorSetWriter writer(palette, ExportSettings());
    const QStringList baseNames = RecolorSetNames::distinctBaseNames(files);
    const QDir dir(folder);
    WriteReport report;
    const bool allIndexed = eachInputFile(tr("Indexing"), files, [&](int i, const QString& file) {
        const QImage sprite = InputImage::read(file);
        std::vector<MissingColors::Example> examples;
        const int missing = missingColors.find(sprite, &examples, shownMissingColors);
        if (missing > 0) {
            QStringList shown;
            for (const MissingColors::Example& example : examples)
                shown << tr("%1 at (%2, %3)")
                             .arg(ColorText::argb(example.color))
                             .arg(example.pixel.x())
                             .arg(example.pixel.y());
            console.error(
                tr("%1: %n color(s) missing from the palette, such as %2. Nothing was written for it.",
                   nullptr, missing)
                    .arg(QDir::toNativeSeparators(file), shown.join(QStringLiteral(", "))));
            return false;
        }
        report.save(*writer.indexImage(sprite, true),
                    dir.filePath(RecolorSetNames::setIndexImageName(baseNames[i], hash)));
        return true;
    });
    return reportWrites(report.failures()) && allIndexed ? ExitSuccess : ExitFailure;
}
