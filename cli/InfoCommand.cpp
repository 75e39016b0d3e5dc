/*
 * Describes each file named on the command line by collecting facts in a JSON object, which is
 * printed as JSON or turned into text from the same members. Control goes from run() to
 * describe(), which reads the image and lets the file name, or failing that the layout, choose the
 * description. A recolor palette borrows its groups from the original palette beside it when the
 * two fit. Problems go through fail(), which leaves an "error" member; run() takes its exit code
 * from that member and goes on with the next file.
 */
#include "cli/InfoCommand.h"

#include "cli/ColorText.h"
#include "cli/Console.h"
#include "cli/IndexImageInput.h"
#include "cli/InputImage.h"
#include "cli/LibraryMessages.h"

#include "model/Palette.h"
#include "recolorset/FileError.h"
#include "recolorset/PaletteImageFile.h"
#include "recolorset/PaletteImageLayout.h"
#include "recolorset/RecipesJson.h"
#include "recolorset/RecolorSetFileName.h"
#include "recolorset/RecolorSetNames.h"
#include "recolorset/VariantFiles.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// A null QString would become an empty JSON string, so it is turned into a JSON null here;
// asText() tests the member with isNull().
QJsonValue nullable(const QString& text)
{
    return text.isNull() ? QJsonValue() : QJsonValue(text);
}

// A palette the model has read: its hashes, colors and groups.
void addPaletteFacts(const Palette& palette, QJsonObject* facts)
{
    (*facts)[QStringLiteral("hash")] = palette.GetPaletteStructureMD5(true);
    (*facts)[QStringLiteral("hashWithoutMetadata")] = palette.GetPaletteStructureMD5(false);
    (*facts)[QStringLiteral("colors")] = palette.GetPaletteColorCount();
    QJsonArray groups;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const auto group = palette.GetPaletteGroup(g);
        groups.append(QJsonObject{
            {QStringLiteral("size"), group->GetColorCount()},
            {QStringLiteral("key"), ColorText::argb(group->GetOriginalColorCentroid().rgba())},
            {QStringLiteral("recipe"), RecipesJson::recipeObject(group->GetRemapParams())},
        });
    }
    (*facts)[QStringLiteral("groups")] = groups;
}

// A palette image as its layout alone tells: its group runs and stored recipes. Its colors may
// be recolored ones, so neither the key colors nor the hash follow from it.
void addLayoutFacts(const PaletteImageLayout& layout, QJsonObject* facts)
{
    (*facts)[QStringLiteral("colors")] = double(layout.groupPixelCount());
    // Callers get here only after hasRecipeForEveryGroup() has held, so there is a stored recipe
    // for each group. The null "hash" set by describeNamedPalette() is left standing, and asText()
    // allows for the missing "key".
    QJsonArray groups;
    for (int g = 0; g < layout.groupCount(); ++g)
        groups.append(QJsonObject{
            {QStringLiteral("size"), double(layout.runs()[std::size_t(g)].size())},
            {QStringLiteral("recipe"), RecipesJson::recipeObject(layout.storedRecipe(g))},
        });
    (*facts)[QStringLiteral("groups")] = groups;
}

} // namespace

InfoCommand::InfoCommand(Console& console)
    : Command(console,
              {QStringLiteral("info"), tr("Describe palette images, index images and sprites."),
               tr("[--json] FILE..."),
               tr("For a palette image: its palette hash (with and without metadata), its colors and\n"
                  "groups, and each group's size, key color and recipe. A recolor palette\n"
                  "(Recolor_pHASH.png, or Recolor_NAME_pHASH.png of a further variant) is read with the\n"
                  "groups of the original palette beside it, when there is one; alone, its own groups and\n"
                  "recipes are shown (its colors are recolored ones, so its hash cannot be worked out).\n"
                  "Its variant's name is shown too; the JSON of a recolor palette gives its recipes to\n"
                  "--variant NAME=FILE of export and recolor. A palette written without metadata holds no\n"
                  "groups: only its colors and the hash in its name are shown. A palette whose hash\n"
                  "differs from the one in its name is an error.\n"
                  "\n"
                  "Any other image, such as an index image or a sprite: its size, the palette hash in its\n"
                  "name and whether the original palette of that name lies beside it. A file is taken for\n"
                  "a palette only when its name says so or when it is laid out exactly as one.\n"
                  "\n"
                  "Colors are written as ARGB 0xAARRGGBB. With --json, one object per file in the order\n"
                  "given; a file that could not be read or failed a check has an \"error\" member.")})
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
    const bool json = parser.isSet(QStringLiteral("json"));
    QJsonArray all;
    bool allDescribed = true;
    for (const QString& file : files) {
        const QJsonObject facts = describe(file);
        allDescribed = allDescribed && !facts.contains(QStringLiteral("error"));
        // JSON mode keeps an entry for every file, in the order of the arguments. Text mode skips
        // a file without a "kind", which is one that InputImage::read() refused and whose error is
        // already shown; a file that failed a later check has a kind and is still printed.
        if (json)
            all.append(facts);
        else if (facts.contains(QStringLiteral("kind")))
            console.print(asText(facts));
    }
    if (json)
        console.print(QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Indented)).trimmed());
    return allDescribed ? ExitSuccess : ExitFailure;
}

// Showing and recording are done together, so that an error shown here also makes run() return
// ExitFailure.
void InfoCommand::fail(const QString& message, QJsonObject* facts)
{
    console.error(message);
    (*facts)[QStringLiteral("error")] = message;
}

void InfoCommand::fail(const FileError& error, QJsonObject* facts)
{
    fail(error.detail().isEmpty() ? error.text() : QStringLiteral("%1 %2").arg(error.text(), error.detail()),
         facts);
}

QJsonObject InfoCommand::describe(const QString& fileName)
{
    QJsonObject facts{{QStringLiteral("file"), fileName}};
    QImage image;
    try {
        image = InputImage::read(fileName);
    } catch (const FileError& error) {
        fail(error, &facts);
        return facts;
    }
    facts[QStringLiteral("width")] = image.width();
    facts[QStringLiteral("height")] = image.height();
    const PaletteImageLayout layout(image);
    switch (RecolorSetFileName::parse(fileName).kind) {
    case RecolorSetFileName::Kind::OriginalPalette:
    case RecolorSetFileName::Kind::RecolorPalette:
        describeNamedPalette(fileName, image, layout, &facts);
        break;
    case RecolorSetFileName::Kind::IndexImage:
    case RecolorSetFileName::Kind::ContactSheet:
    case RecolorSetFileName::Kind::PaletteAtlas:
        describeImage(fileName, &facts);
        break;
    case RecolorSetFileName::Kind::Other: {
        // Without a palette's name, a sprite with a few transparent white pixels must not be
        // taken for a palette: only a file laid out exactly as the program writes palettes, which
        // the model reads as an original palette, is one.
        Palette palette;
        bool readsAsPalette = layout.isWrittenLayout() && !layout.repeatsAValue();
        try {
            if (readsAsPalette)
                PaletteImageFile::readPaletteAndRecipes(palette, image, fileName);
        } catch (const FileError&) {
            // A failure here means only that the image is no palette. It is not passed to fail(),
            // so an ordinary sprite is described as an image and leaves the exit code alone.
            readsAsPalette = false;
        }
        if (!readsAsPalette) {
            describeImage(fileName, &facts);
            break;
        }
        facts[QStringLiteral("kind")] = QStringLiteral("palette");
        facts[QStringLiteral("recolor")] = false;
        facts[QStringLiteral("layout")] = QStringLiteral("grouped");
        facts[QStringLiteral("hashInName")] = QJsonValue();
        addPaletteFacts(palette, &facts);
        break;
    }
    }
    return facts;
}

// Sorts the file into one of three outcomes: flat, not a palette after all, or grouped. The flat
// test comes before the recipe test because a palette without metadata holds no recipes, and that
// is no error.
void InfoCommand::describeNamedPalette(const QString& fileName, const QImage& image,
                                       const PaletteImageLayout& layout, QJsonObject* facts)
{
    const RecolorSetFileName name = RecolorSetFileName::parse(fileName);
    const bool recolor = name.kind == RecolorSetFileName::Kind::RecolorPalette;
    if (recolor)
        (*facts)[QStringLiteral("variant")] = VariantFiles::nameOf(image, fileName);
    if (layout.isFlat()) {
        // Written without metadata: the colors in the order they were met and nothing else. The
        // hash was made from groups that the file does not hold.
        (*facts)[QStringLiteral("kind")] = QStringLiteral("palette");
        (*facts)[QStringLiteral("recolor")] = recolor;
        (*facts)[QStringLiteral("layout")] = QStringLiteral("flat");
        (*facts)[QStringLiteral("hashInName")] = name.hash;
        (*facts)[QStringLiteral("hash")] = QJsonValue();
        (*facts)[QStringLiteral("colors")] = double(layout.runs().front().size());
        return;
    }
    // The name's claim is dropped: the kind becomes "image" and an error is recorded. The name's
    // hash is kept, but no palette path is set, so asText() shows the hash alone.
    if (!layout.hasRecipeForEveryGroup()) {
        (*facts)[QStringLiteral("kind")] = QStringLiteral("image");
        (*facts)[QStringLiteral("hash")] = name.hash;
        // The run after the last group is taken for the recipes, and is read only when there is a
        // group. With 3 groups, 3 x 6 = 18 values are expected; if the run has 12, the message
        // says that 3 runs are followed by 12 pixels.
        const QString why = layout.groupCount() == 0
                                ? tr("it holds no groups of colors between transparent white separators.")
                                : tr("its %1 run(s) of colors are followed by %2 pixel(s), not by six recipe "
                                     "values for each.")
                                      .arg(layout.groupCount())
                                      .arg(layout.runs().back().size());
        fail(tr("%1: its name is a palette's, but it is no palette image: %2").arg(shown(fileName), why),
             facts);
        return;
    }

    (*facts)[QStringLiteral("kind")] = QStringLiteral("palette");
    (*facts)[QStringLiteral("recolor")] = recolor;
    (*facts)[QStringLiteral("layout")] = QStringLiteral("grouped");
    (*facts)[QStringLiteral("hashInName")] = name.hash;
    (*facts)[QStringLiteral("hash")] = QJsonValue();
    // "hash" is null up to here. It is replaced only where addPaletteFacts() runs; a null left
    // standing tells asText() that the hash was not worked out.
    if (recolor) {
        // A recolor palette's colors may repeat (a transparent group's are all alike), so its
        // groups are those of its original palette when that lies beside it; the recipes are its
        // own. Alone, its runs are its groups.
        const QString original =
            QFileInfo(fileName).dir().filePath(RecolorSetNames::originalPaletteName(name.hash));
        (*facts)[QStringLiteral("original")] = original;
        (*facts)[QStringLiteral("originalFound")] = QFileInfo(original).isFile();
        // A missing original is no error, since describeWithOriginal() is then not called and
        // nothing reaches fail(). One that exists but does not fit is an error. Either way
        // "originalUsed" is false and the palette's own runs are shown.
        const bool fits =
            QFileInfo(original).isFile() && describeWithOriginal(fileName, image, layout, original, facts);
        (*facts)[QStringLiteral("originalUsed")] = fits;
        // describeWithOriginal() adds colors and groups only after its last reason to return
        // false, so the two sets of facts never mix.
        if (!fits)
            addLayoutFacts(layout, facts);
        return;
    }

    if (layout.repeatsAValue()) {
        addLayoutFacts(layout, facts);
        fail(tr("%1: a color appears more than once in it, as in a recolor palette; an original palette "
                "holds each color once.")
                 .arg(shown(fileName)),
             facts);
        return;
    }
    Palette palette;
    try {
        PaletteImageFile::readPaletteAndRecipes(palette, image, fileName);
    } catch (const FileError& error) {
        // The model's contents are not used after a failed read; the layout gives the facts
        // instead.
        addLayoutFacts(layout, facts);
        fail(error, facts);
        return;
    }
    addPaletteFacts(palette, facts);
    const QString hash = palette.GetPaletteStructureMD5(true);
    // The name is held against the hash with metadata, not the one without. The facts are already
    // in place, so a renamed palette is described in full: with 0A1B2C3D in its name and 11223344
    // from its groups, both are shown and the command fails.
    if (hash != name.hash)
        fail(tr("%1: its groups give the palette hash %2, not the %3 of its name; it was renamed or changed "
                "after it was written.")
                 .arg(shown(fileName), hash, name.hash),
             facts);
}

// Checks that the original's groups match the recolor palette's runs in number and size, then
// reads the recolor palette's own recipes into them. A return of false leaves colors and groups
// unset for the caller to fill.
bool InfoCommand::describeWithOriginal(const QString& fileName, const QImage& image,
                                       const PaletteImageLayout& layout, const QString& original,
                                       QJsonObject* facts)
{
    // This is the palette hash from the file's name, not the name itself.
    const QString name = RecolorSetFileName::parse(fileName).hash;
    Palette palette;
    try {
        QImage originalImage;
        {
            // The Reading inside InputImage::read() has ended by now and named the recolor
            // palette, so the original is named here. The inner block ends the naming once the
            // file is read.
            const LibraryMessages::Reading reading(original);
            originalImage = PaletteImageFile::read(original);
        }
        if (PaletteImageLayout(originalImage).repeatsAValue()) {
            fail(tr("%1: its original palette %2 cannot be used: a color appears more than once in it, as "
                    "in a recolor palette.")
                     .arg(shown(fileName), shown(original)),
                 facts);
            return false;
        }
        PaletteImageFile::readOriginalPalette(palette, originalImage, original);
    } catch (const FileError& error) {
        fail(error, facts);
        return false;
    }
    // Each run of a recolor palette holds its group's colors, one for one.
    QString misfit;
    // The counts are compared first, which keeps GetPaletteGroup(g) within range in the loop
    // below.
    if (palette.GetPaletteGroupCount() != layout.groupCount()) {
        misfit = tr("it has %1 groups where the original has %2.")
                     .arg(layout.groupCount())
                     .arg(palette.GetPaletteGroupCount());
    } else {
        // Stops at the first difference, so the message names one group. If the second run has 5
        // colors and the original's second group 4, it reads "its group 2 has 5 colors, the
        // original's 4."
        for (int g = 0; g < layout.groupCount() && misfit.isEmpty(); ++g) {
            const qint64 size = layout.runs()[std::size_t(g)].size();
            if (size != palette.GetPaletteGroup(g)->GetColorCount())
                misfit = tr("its group %1 has %2 colors, the original's %3.")
                             .arg(g + 1)
                             .arg(size)
                             .arg(palette.GetPaletteGroup(g)->GetColorCount());
        }
    }
    if (!misfit.isEmpty()) {
        fail(tr("%1 does not fit the original palette %2 beside it: %3")
                 .arg(shown(fileName), shown(original), misfit),
             facts);
        return false;
    }
    // Until now only the original has been read into the model. The recipes of the recolor image
    // must be read before addPaletteFacts(), which takes them from the groups.
    try {
        PaletteImageFile::readRecipes(palette, image, fileName);
    } catch (const FileError& error) {
        fail(error, facts);
        return false;
    }
    addPaletteFacts(palette, facts);
    const QString hash = palette.GetPaletteStructureMD5(true);
    // A wrong hash is recorded as an error but still returns true: the groups fit, so they are
    // shown, and asText() adds that the hash differs.
    if (hash != name)
        fail(tr("%1: the groups of its original palette %2 give the palette hash %3, not the %4 of its name.")
                 .arg(shown(fileName), shown(original), hash, name),
             facts);
    return true;
}

// Takes everything from the name and the disk; the pixels are not looked at. It sets no error: a
// palette that is not there is reported as a fact and leaves the exit code alone.
void InfoCommand::describeImage(const QString& fileName, QJsonObject* facts)
{
    (*facts)[QStringLiteral("kind")] = QStringLiteral("image");
    const QString hash = IndexImageInput::hashInName(fileName);
    (*facts)[QStringLiteral("hash")] = nullable(hash);
    if (hash.isNull())
        return;
    const QString palettePath = RecolorSetNames::originalPalettePathFor(fileName);
    (*facts)[QStringLiteral("palette")] = palettePath;
    (*facts)[QStringLiteral("paletteFound")] = QFileInfo(palettePath).isFile();
}

// Missing members read as an empty string, false or 0, which lets one set of lookups serve every
// kind. isNull() is true for a stored null but not for a missing member, so "hash" must be set on
// every path that leads here.
QString InfoCommand::asText(const QJsonObject& facts)
{
    const auto text = [&](const char* key) { return facts[QLatin1String(key)].toString(); };
    QStringList lines;
    const bool palette = text("kind") == QLatin1String("palette");
    const bool flat = text("layout") == QLatin1String("flat");
    const bool recolor = facts[QStringLiteral("recolor")].toBool();
    QString what = tr("image");
    if (palette && flat)
        what = recolor ? tr("flat recolor palette image") : tr("flat palette image");
    else if (palette)
        what = recolor ? tr("recolor palette image") : tr("palette image");
    lines << tr("%1: %2, %3 x %4")
                 .arg(shown(text("file")), what)
                 .arg(facts[QStringLiteral("width")].toInt())
                 .arg(facts[QStringLiteral("height")].toInt());

    if (!palette) {
        if (facts[QStringLiteral("hash")].isNull()) {
            lines << tr("  no palette hash in its name");
        } else {
            lines << tr("  palette hash in its name: %1").arg(text("hash"));
            // A file named as a palette that turned out not to be one has a hash but no "palette"
            // member, so nothing is said of an original.
            if (facts.contains(QStringLiteral("palette")))
                lines << (facts[QStringLiteral("paletteFound")].toBool()
                              ? tr("  original palette found: %1")
                              : tr("  original palette not found: %1"))
                             .arg(shown(text("palette")));
        }
        return lines.join(QLatin1Char('\n'));
    }

    if (facts.contains(QStringLiteral("variant")))
        lines << tr("  variant: %1").arg(text("variant"));
    if (flat) {
        lines << tr("  %1 colors, written without metadata: no groups, no recipes")
                     .arg(facts[QStringLiteral("colors")].toInt());
        lines << tr("  palette hash in its name: %1 (not checked: the groups it was made from are not in the "
                    "file)")
                     .arg(text("hashInName"));
        return lines.join(QLatin1Char('\n'));
    }

    const bool hashKnown = !facts[QStringLiteral("hash")].isNull();
    if (hashKnown)
        lines
            << tr("  hash: %1 (with metadata), %2 (without)").arg(text("hash"), text("hashWithoutMetadata"));
    // When the name's hash equals the computed one no line is added, since the hash line above
    // already shows it.
    if (facts[QStringLiteral("hashInName")].isNull())
        lines << tr("  no palette hash in its name");
    else if (!hashKnown)
        lines << tr("  palette hash in its name: %1 (not checked: its colors are recolored ones)")
                     .arg(text("hashInName"));
    else if (text("hashInName") != text("hash"))
        lines << tr("  palette hash in its name: %1 (differs from its hash)").arg(text("hashInName"));
    // Only recolor palettes have these members. The three outcomes are groups taken from the
    // original, an original that is there but was refused, and none beside the file.
    if (facts[QStringLiteral("originalUsed")].toBool())
        lines << tr("  groups of the original palette %1").arg(shown(text("original")));
    else if (facts.contains(QStringLiteral("original")))
        lines << (facts[QStringLiteral("originalFound")].toBool()
                      ? tr("  groups and recipes of its own: the original palette %1 does not fit it")
                      : tr("  groups and recipes of its own: the original palette %1 is not beside it"))
                     .arg(shown(text("original")));

    const QJsonArray groups = facts[QStringLiteral("groups")].toArray();
    lines << tr("  %1 colors in %n group(s)", nullptr, groups.size())
                 .arg(facts[QStringLiteral("colors")].toInt());
    for (int g = 0; g < groups.size(); ++g) {
        const QJsonObject group = groups[g].toObject();
        const QJsonObject recipe = group[QStringLiteral("recipe")].toObject();
        const QString key = group.contains(QStringLiteral("key"))
                                ? tr(", key %1").arg(group[QStringLiteral("key")].toString())
                                : QString();
        // Qt reads %10 as one marker, so the tenth argument is the transparency note and not %1
        // followed by 0. A group without a key prints as "group 2: 5 colors, shift 30 0 0, scale 1
        // 1 1, transparent".
        lines << tr("  group %1: %2 colors%3, shift %4 %5 %6, scale %7 %8 %9%10")
                     .arg(g + 1)
                     .arg(group[QStringLiteral("size")].toInt())
                     .arg(key)
                     .arg(recipe[QStringLiteral("hueShift")].toDouble())
                     .arg(recipe[QStringLiteral("saturationShift")].toDouble())
                     .arg(recipe[QStringLiteral("valueShift")].toDouble())
                     .arg(recipe[QStringLiteral("hueScale")].toDouble())
                     .arg(recipe[QStringLiteral("saturationScale")].toDouble())
                     .arg(recipe[QStringLiteral("valueScale")].toDouble())
                     .arg(recipe[QStringLiteral("transparent")].toBool() ? tr(", transparent") : QString());
    }
    return lines.join(QLatin1Char('\n'));
}
