/*
 * Turns a palette's group recipes into JSON objects and checks such JSON strictly on the way back.
 * Both directions walk one table that pairs a JSON key with a float member, plus a separate key
 * for the one boolean, so they agree on the names. Reading goes from the outside in: syntax, the
 * enclosing object or one-element array, the group count, then each recipe's fields and values.
 * The first problem found throws a FileError, so a caller gets a complete list of recipes or none.
 */
#include "recolorset/RecipesJson.h"

#include "model/Palette.h"
#include "recolorset/FileError.h"

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLatin1String>

#include <array>

namespace {

// The fields in the order the palette image stores them.
struct Field
{
    const char* name;
    float PaletteGroupRemapParams::*member;
};
// A further numeric field needs an entry here and nowhere else in this code, since recipeObject()
// writes and read() demands whatever the table lists. The table's order also decides which missing
// field is named first.
constexpr std::array<Field, 6> numberFields{{
    {"hueShift", &PaletteGroupRemapParams::hueShift},
    {"saturationShift", &PaletteGroupRemapParams::saturationShift},
    {"valueShift", &PaletteGroupRemapParams::valueShift},
    {"hueScale", &PaletteGroupRemapParams::hueScale},
    {"saturationScale", &PaletteGroupRemapParams::saturationScale},
    {"valueScale", &PaletteGroupRemapParams::valueScale},
}};
const QLatin1String transparentField("transparent");

} // namespace

QJsonObject RecipesJson::recipeObject(const PaletteGroupRemapParams& recipe)
{
    QJsonObject object;
    for (const Field& field : numberFields)
        object.insert(QLatin1String(field.name), double(recipe.*field.member));
    object.insert(transparentField, recipe.transparent);
    return object;
}

VariantRecipes RecipesJson::read(const QByteArray& json, int groupCount, const QString& fileName)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    const auto refuse = [&](const QString& why) {
        return FileError(fileName, tr("%1 holds no recipes that can be used.").arg(shown), why);
    };

    QJsonParseError parsed{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        throw refuse(tr("It is not JSON: %1 at byte %2.").arg(parsed.errorString()).arg(parsed.offset));
    // For an array document object() gives an empty object, which the branch below replaces with
    // the single entry.
    QJsonObject description = document.object();
    if (document.isArray()) {
        const QJsonArray files = document.array();
        if (files.size() != 1 || !files.first().isObject())
            throw refuse(tr("It is an array of %n entries; the description of one palette is an array of one "
                            "object, as \"tintwerk-cli info --json\" prints it for one file.",
                            nullptr, files.size()));
        description = files.first().toObject();
    }
    const QJsonValue groupsValue = description.value(QLatin1String("groups"));
    if (!groupsValue.isArray())
        throw refuse(description.contains(QLatin1String("error"))
                         ? tr("It describes a file that failed: %1")
                               .arg(description.value(QLatin1String("error")).toString())
                         : tr("It has no \"groups\" array, as the description of a palette image with "
                              "metadata has."));
    const QJsonArray groups = groupsValue.toArray();
    if (groups.size() != groupCount)
        throw refuse(
            tr("It describes %1 groups, where the palette has %2.").arg(groups.size()).arg(groupCount));

    VariantRecipes variant;
    const QJsonValue name = description.value(QLatin1String("variant"));
    if (name.isString())
        variant.name = name.toString();
    variant.recipes.reserve(std::size_t(groups.size()));
    for (int g = 0; g < groups.size(); ++g) {
        // A group that is no object, or has no "recipe" object, gives an empty object here, so it
        // is refused as lacking "hueShift", the first field of the table.
        const QJsonObject recipeValue = groups[g].toObject().value(QLatin1String("recipe")).toObject();
        const auto missing = [&](const QString& field, const QString& kind) {
            return refuse(tr("The recipe of group %1 lacks \"%2\", %3.").arg(g + 1).arg(field, kind));
        };
        PaletteGroupRemapParams recipe;
        for (const Field& field : numberFields) {
            // An absent key gives an undefined value, which is no double either, so a missing
            // field and one of the wrong type, such as "0.5" in quotes, end in the same refusal.
            const QJsonValue value = recipeValue.value(QLatin1String(field.name));
            if (!value.isDouble())
                throw missing(QLatin1String(field.name), tr("a number"));
            recipe.*field.member = float(value.toDouble());
        }
        const QJsonValue transparent = recipeValue.value(transparentField);
        if (!transparent.isBool())
            throw missing(transparentField, tr("true or false"));
        recipe.transparent = transparent.toBool();
        // Group numbers in messages count from 1, while g counts from 0.
        const QString problem = Palette::recipeProblem(recipe, g + 1);
        if (!problem.isEmpty())
            throw refuse(problem);
        variant.recipes.push_back(recipe);
    }
    return variant;
}
