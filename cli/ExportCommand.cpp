#include "cli/ExportCommand.h"

#include "cli/Console.h"
#include "cli/InputImage.h"

#include "model/Palette.h"
#include "recolorset/ExportSettings.h"
#include "recolorset/ImageSet.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetWriter.h"
#include "recolorset/WriteReport.h"

#include <QCommandLineParser>

#include <stdexcept>

ExportCommand::ExportCommand(Console& console)
    : Command(
          console,
          {QStringLiteral("export"),
           tr("Write index images, original palette and recolor palette of sprites."),
           tr("[options] -o DIR SPRITE.png..."),
           tr("Writes what the window's \"Export Index Images and Palettes...\" writes for these sprites:\n"
              "one index image per sprite (SPRITE_indexed_pHASH.png), the original palette\n"
              "(Palette_pHASH.png) and the recolor palette (Recolor_pHASH.png).\n"
              "\n"
              "The colors form one group, as after opening the sprites in the window, unless\n"
              "--groups clusters them (as \"Automatic Group Generation...\" does) or --palette takes\n"
              "the groups of an existing original palette. --recolor gives the groups the recipes\n"
              "of a recolor palette. The window's stored preferences are never read: the palette\n"
              "image options below start at the preferences' built-in defaults.\n"
              "\n"
              "When a sprite cannot be read, nothing is written.")})
{
}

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
    parser.addOption(QCommandLineOption(QStringLiteral("recolored"),
                                        tr("Also write the recolored images (SPRITE_Recolored.png).")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("width"),
                           tr("Palette images of this fixed width (8 to 2048; default 16 with a fixed "
                              "size)."),
                           QStringLiteral("W")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("height"),
                           tr("Palette images of this fixed height (8 to 2048; default 16 with a fixed "
                              "size)."),
                           QStringLiteral("H")));
    parser.addOption(QCommandLineOption(QStringLiteral("autosize"),
                                        tr("Palette images 16 wide and just high enough (the default).")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("no-metadata"),
                           tr("Palette images without recipes, in palette order, and index images in "
                              "the flat layout; such palettes hold no groups to read back, but decode "
                              "their index images.")));
}

ExportSettings ExportCommand::exportSettings(const QCommandLineParser& parser)
{
    ExportSettings settings;
    const bool fixedSize = parser.isSet(QStringLiteral("width")) || parser.isSet(QStringLiteral("height"));
    if (fixedSize && parser.isSet(QStringLiteral("autosize")))
        throw UsageError(tr("--autosize cannot be combined with --width or --height."));
    settings.autosize = !fixedSize;
    settings.width = intValue(parser, QStringLiteral("width"), 8, 2048, settings.width);
    settings.height = intValue(parser, QStringLiteral("height"), 8, 2048, settings.height);
    settings.includeMetadata = !parser.isSet(QStringLiteral("no-metadata"));
    return settings;
}

ColorClustering::Settings ExportCommand::clusteringSettings(const QCommandLineParser& parser)
{
    ColorClustering::Settings grouping;
    grouping.useCIEDistance = parser.isSet(QStringLiteral("cie"));
    if (!parser.isSet(QStringLiteral("weights")))
        return grouping;
    const QStringList parts = parser.value(QStringLiteral("weights")).split(QLatin1Char(','));
    float weights[3] = {};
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
    const QStringList files = requiredFiles(parser, tr("sprites"));

    // The window gathers colors in the order the files were chosen; so do we, in argument order.
    Palette palette;
    ImageSet images;
    const bool readAll = eachInputFile(tr("Reading"), files, [&](int, const QString& file) {
        auto image = std::make_shared<QImage>(InputImage::read(file));
        palette.AddImageColors(*image);
        images[file] = std::move(image);
        return true;
    });
    if (!readAll) {
        console.error(tr("Nothing was written, since the set is incomplete."));
        return ExitFailure;
    }
    palette.Reset();
    if (clustering)
        palette.CreateGroupsByClustering(static_cast<unsigned long>(groupCount), grouping);
    if (parser.isSet(QStringLiteral("palette")) &&
        !loadPalette(PaletteImageFile::readGroups, palette, parser.value(QStringLiteral("palette"))))
        return ExitFailure;
    if (parser.isSet(QStringLiteral("recolor")) &&
        !loadPalette(PaletteImageFile::readRecipes, palette, parser.value(QStringLiteral("recolor"))))
        return ExitFailure;

    const RecolorSetWriter writer(palette, settings);
    try {
        // Refused before the first file is written, so that a palette size too small or an
        // empty set leaves no index images without their palette.
        writer.checkNotEmpty();
        writer.paletteImage(false);
    } catch (const std::runtime_error& error) {
        console.error(QString::fromStdString(error.what()));
        return ExitFailure;
    }
    if (!prepareOutputFolder(folder))
        return ExitFailure;
    WriteReport report;
    try {
        writer.writeRecolorSet(images, folder, report);
        if (parser.isSet(QStringLiteral("recolored")))
            writer.writeRecoloredImages(images, folder, report);
    } catch (const std::runtime_error& error) {
        console.error(QString::fromStdString(error.what()));
        reportWrites(report.failures());
        return ExitFailure;
    }
    return reportWrites(report.failures()) ? ExitSuccess : ExitFailure;
}
