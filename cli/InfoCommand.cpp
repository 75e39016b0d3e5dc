#include "cli/InfoCommand.h"

#include "cli/Console.h"
#include "cli/IndexImageInput.h"
#include "cli/InputImage.h"

#include "model/Palette.h"
#include "recolorset/FileError.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/RecolorSetFileName.h"
#include "recolorset/RecolorSetNames.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString argbText(QRgb color)
{
    return QStringLiteral("#") + QString::number(color, 16).rightJustified(8, QLatin1Char('0')).toUpper();
}

QJsonObject recipeFacts(const PaletteGroupRemapParams& recipe)
{
    return QJsonObject{
        {QStringLiteral("hueShift"), double(recipe.hueShift)},
        {QStringLiteral("saturationShift"), double(recipe.saturationShift)},
        {QStringLiteral("valueShift"), double(recipe.valueShift)},
        {QStringLiteral("hueScale"), double(recipe.hueScale)},
        {QStringLiteral("saturationScale"), double(recipe.saturationScale)},
        {QStringLiteral("valueScale"), double(recipe.valueScale)},
        {QStringLiteral("transparent"), recipe.transparent},
    };
}

} // namespace

InfoCommand::InfoCommand(Console& console)
    : Command(console,
              {QStringLiteral("info"), tr("Describe palette images and index images."),
               tr("[--json] FILE..."),
               tr("For a palette image: its palette hash (with and without metadata), its colors and\n"
                  "groups, and each group's size, key color and recipe. A recolor palette\n"
                  "(Recolor_pHASH.png) is read with the groups of the original palette beside it,\n"
                  "when there is one, since its own colors may repeat. For any other image, such as an\n"
                  "index image: its size, the palette hash in its name and whether the original palette\n"
                  "of that name lies beside it.")})
{
}

void InfoCommand::addOptions(QCommandLineParser& parser)
{
    parser.addOption(
        QCommandLineOption(QStringLiteral("json"), tr("Print a JSON array, one object per file.")));
}

int InfoCommand::run(const QCommandLineParser& parser)
{
    const QStringList files = requiredFiles(parser, tr("files"));
    QJsonArray all;
    bool allDescribed = true;
    for (const QString& file : files) {
        QJsonObject facts;
        if (!describe(file, &facts)) {
            allDescribed = false;
            continue;
        }
        if (parser.isSet(QStringLiteral("json")))
            all.append(facts);
        else
            console.print(asText(facts));
    }
    if (parser.isSet(QStringLiteral("json")))
        console.print(QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Indented)).trimmed());
    return allDescribed ? ExitSuccess : ExitFailure;
}

bool InfoCommand::describe(const QString& fileName, QJsonObject* facts)
{
    QImage image;
    try {
        image = InputImage::read(fileName);
    } catch (const FileError& error) {
        reportFileError(error);
        return false;
    }
    (*facts)[QStringLiteral("file")] = fileName;
    (*facts)[QStringLiteral("width")] = image.width();
    (*facts)[QStringLiteral("height")] = image.height();
    if (PaletteImageFile::colorCount(image) == 0) {
        describeImage(fileName, facts);
        return true;
    }
    // A recolor palette's colors may repeat (a transparent group's are all alike), so its groups
    // are those of its original palette when that lies beside it; the recipes are its own.
    const RecolorSetFileName name = RecolorSetFileName::parse(fileName);
    const QString original =
        name.kind == RecolorSetFileName::Kind::RecolorPalette
            ? QFileInfo(fileName).dir().filePath(RecolorSetNames::originalPaletteName(name.hash))
            : QString();
    Palette palette;
    try {
        if (!original.isEmpty() && QFileInfo(original).isFile()) {
            PaletteImageFile::readOriginalPalette(palette, original);
            (*facts)[QStringLiteral("original")] = original;
            PaletteImageFile::readRecipes(palette, image, fileName);
        } else {
            PaletteImageFile::readPaletteAndRecipes(palette, image, fileName);
        }
    } catch (const FileError& error) {
        reportFileError(error);
        return false;
    }
    (*facts)[QStringLiteral("kind")] = QStringLiteral("palette");
    (*facts)[QStringLiteral("hash")] = palette.GetPaletteStructureMD5(true);
    (*facts)[QStringLiteral("hashWithoutMetadata")] = palette.GetPaletteStructureMD5(false);
    (*facts)[QStringLiteral("colors")] = palette.GetPaletteColorCount();
    QJsonArray groups;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const auto group = palette.GetPaletteGroup(g);
        groups.append(QJsonObject{
            {QStringLiteral("size"), group->GetColorCount()},
            {QStringLiteral("key"), argbText(group->GetOriginalColorCentroid().rgba())},
            {QStringLiteral("recipe"), recipeFacts(group->GetRemapParams())},
        });
    }
    (*facts)[QStringLiteral("groups")] = groups;
    return true;
}

void InfoCommand::describeImage(const QString& fileName, QJsonObject* facts)
{
    (*facts)[QStringLiteral("kind")] = QStringLiteral("image");
    const QString hash = IndexImageInput::hashInName(fileName);
    (*facts)[QStringLiteral("hash")] = hash.isNull() ? QJsonValue() : QJsonValue(hash);
    if (hash.isNull())
        return;
    const QString palettePath = RecolorSetNames::originalPalettePathFor(fileName);
    (*facts)[QStringLiteral("palette")] = palettePath;
    (*facts)[QStringLiteral("paletteFound")] = QFileInfo(palettePath).isFile();
}

QString InfoCommand::asText(const QJsonObject& facts)
{
    QStringList lines;
    const bool palette = facts[QStringLiteral("kind")].toString() == QLatin1String("palette");
    lines << tr("%1: %2, %3 x %4")
                 .arg(QDir::toNativeSeparators(facts[QStringLiteral("file")].toString()),
                      palette ? tr("palette image") : tr("image"))
                 .arg(facts[QStringLiteral("width")].toInt())
                 .arg(facts[QStringLiteral("height")].toInt());
    if (palette) {
        lines << tr("  hash: %1 (with metadata), %2 (without)")
                     .arg(facts[QStringLiteral("hash")].toString(),
                          facts[QStringLiteral("hashWithoutMetadata")].toString());
        if (facts.contains(QStringLiteral("original")))
            lines << tr("  groups of the original palette %1")
                         .arg(QDir::toNativeSeparators(facts[QStringLiteral("original")].toString()));
        const QJsonArray groups = facts[QStringLiteral("groups")].toArray();
        lines << tr("  %1 colors in %n group(s)", nullptr, groups.size())
                     .arg(facts[QStringLiteral("colors")].toInt());
        for (int g = 0; g < groups.size(); ++g) {
            const QJsonObject group = groups[g].toObject();
            const QJsonObject recipe = group[QStringLiteral("recipe")].toObject();
            lines << tr("  group %1: %2 colors, key %3, shift %4 %5 %6, scale %7 %8 %9%10")
                         .arg(g + 1)
                         .arg(group[QStringLiteral("size")].toInt())
                         .arg(group[QStringLiteral("key")].toString())
                         .arg(recipe[QStringLiteral("hueShift")].toDouble())
                         .arg(recipe[QStringLiteral("saturationShift")].toDouble())
                         .arg(recipe[QStringLiteral("valueShift")].toDouble())
                         .arg(recipe[QStringLiteral("hueScale")].toDouble())
                         .arg(recipe[QStringLiteral("saturationScale")].toDouble())
                         .arg(recipe[QStringLiteral("valueScale")].toDouble())
                         .arg(recipe[QStringLiteral("transparent")].toBool() ? tr(", transparent")
                                                                             : QString());
        }
    } else if (facts[QStringLiteral("hash")].isNull()) {
        lines << tr("  no palette hash in its name");
    } else {
        lines << tr("  palette hash in its name: %1").arg(facts[QStringLiteral("hash")].toString());
        lines << (facts[QStringLiteral("paletteFound")].toBool() ? tr("  original palette found: %1")
                                                                 : tr("  original palette not found: %1"))
                     .arg(QDir::toNativeSeparators(facts[QStringLiteral("palette")].toString()));
    }
    return lines.join(QLatin1Char('\n'));
}
