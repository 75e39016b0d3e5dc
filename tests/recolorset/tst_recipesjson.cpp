// Recipes as the JSON that "info --json" prints: written and read back exactly, and every
// description that cannot give one recipe per group refused with the reason.

#include "common/Recipes.h"
#include "recolorset/FileError.h"
#include "recolorset/RecipesJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <cmath>

namespace {

// A description of a palette's groups as info prints it, with each group's size and key too.
QJsonObject describing(const std::vector<PaletteGroupRemapParams>& recipes)
{
    QJsonArray groups;
    // Size and key are the same in each group, so the groups differ by their recipes alone, in the
    // order of the list.
    for (const PaletteGroupRemapParams& recipe : recipes)
        groups.append(QJsonObject{{QStringLiteral("size"), 3},
                                  {QStringLiteral("key"), QStringLiteral("ARGB 0xFF102030")},
                                  {QStringLiteral("recipe"), RecipesJson::recipeObject(recipe)}});
    return QJsonObject{{QStringLiteral("kind"), QStringLiteral("palette")},
                       {QStringLiteral("recolor"), true},
                       {QStringLiteral("groups"), groups}};
}

// Wraps the description in an array of one entry. The indented form puts a space after each colon,
// and the row "scale past a float" searches for exactly that spelling; in compact output its
// replacement would find nothing.
QByteArray text(const QJsonObject& object)
{
    return QJsonDocument(QJsonArray{object}).toJson(QJsonDocument::Indented);
}

} // namespace

class TestRecipesJson : public QObject
{
    Q_OBJECT

private slots:
    void recipesComeBackExactly();
    void refusals_data();
    void refusals();
};

// Equality is exact, with no tolerance: the float just above 0.5 is about 0.50000006, so a writer
// that rounded to six digits would give back 0.5 and fail.
void TestRecipesJson::recipesComeBackExactly()
{
    // Floats that no short decimal holds, the limits of the fields and a transparent group.
    const std::vector<PaletteGroupRemapParams> recipes{
        recipe(0.1f, 0.2f, -0.3f, 1.0f / 3.0f, 2.8284271f, 1e-7f),
        recipe(-2.0f, -100.0f, 100.0f, -16.0f, 16.0f, 0.0f, true),
        PaletteGroupRemapParams{},
        recipe(std::nextafter(0.5f, 1.0f), 0.7f, true),
    };
    QJsonObject description = describing(recipes);
    description.insert(QStringLiteral("variant"), QString::fromUtf8("Nacht \xc3\xa9/2"));
    // Both shapes have to be accepted: an array holding one description, and the bare object.
    for (const QByteArray& json :
         {text(description), QJsonDocument(description).toJson(QJsonDocument::Compact)}) {
        const VariantRecipes read = RecipesJson::read(json, int(recipes.size()), QStringLiteral("r.json"));
        QVERIFY(read.recipes == recipes);
        QCOMPARE(read.name, QString::fromUtf8("Nacht \xc3\xa9/2"));
    }
    // Without a "variant" entry the name is null, not merely empty. The 4 is the number of recipes
    // above.
    QVERIFY(RecipesJson::read(text(describing(recipes)), 4, QStringLiteral("r.json")).name.isNull());
}

// Each row pairs a description and the palette's group count with a fragment of the reason.
// refusals() looks for the fragment inside the error's detail, so the wording around it may
// change.
void TestRecipesJson::refusals_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("groupCount");
    QTest::addColumn<QString>("expected");

    const std::vector<PaletteGroupRemapParams> three{recipe(0.1f), recipe(0.2f), recipe(0.3f)};
    QTest::newRow("group count") << text(describing(three)) << 2
                                 << "It describes 3 groups, where the palette has 2.";
    QTest::newRow("not JSON") << QByteArray("\x89PNF not json") << 3 << "It is not JSON";
    QTest::newRow("two files") << QJsonDocument(QJsonArray{describing(three), describing(three)}).toJson()
                               << 3 << "array of 2 entries";
    QTest::newRow("no groups") << QJsonDocument(QJsonObject{{"kind", "image"}}).toJson() << 3
                               << "no \"groups\"";
    QTest::newRow("a failed file")
        << QJsonDocument(QJsonObject{{"file", "x.png"}, {"error", "x.png: Could not read it."}}).toJson() << 3
        << "describes a file that failed: x.png: Could not read it.";

    // QJsonObject and QJsonArray are values, so taking out the second group yields copies. An edit
    // to its recipe counts only once the recipe is put back into the group, the group into the
    // array and the array into the description. Index 1 is "group 2" in the message, which counts
    // from one.
    QJsonObject lacking = describing(three);
    QJsonArray groups = lacking["groups"].toArray();
    QJsonObject second = groups[1].toObject();
    QJsonObject secondRecipe = second["recipe"].toObject();
    secondRecipe.remove("valueScale");
    second["recipe"] = secondRecipe;
    groups[1] = second;
    lacking["groups"] = groups;
    QTest::newRow("field missing") << text(lacking) << 3 << "group 2 lacks \"valueScale\", a number";

    // The scale goes back in first, so that the string in place of a boolean is all that is wrong
    // with this row.
    secondRecipe["valueScale"] = 1.0;
    secondRecipe["transparent"] = QStringLiteral("no");
    second["recipe"] = secondRecipe;
    groups[1] = second;
    lacking["groups"] = groups;
    QTest::newRow("transparent not a switch") << text(lacking) << 3 << "lacks \"transparent\", true or false";

    QTest::newRow("hue shift beyond the files' limits")
        << text(describing({recipe(0.1f), recipe(2.5f), recipe(0.3f)})) << 3
        << "Group 2 has a hue shift of 2.5; it must lie between -2 and 2.";
    // Past a float's range, which the model would take for infinity.
    QTest::newRow("scale past a float")
        << text(describing(three)).replace("\"valueScale\": 1", "\"valueScale\": 1e300") << 3
        << "value scale of inf";
}

void TestRecipesJson::refusals()
{
    QFETCH(QByteArray, json);
    QFETCH(int, groupCount);
    QFETCH(QString, expected);
    try {
        RecipesJson::read(json, groupCount, QStringLiteral("/work/r.json"));
        QFAIL("The description was read.");
    } catch (const FileError& error) {
        QCOMPARE(error.fileName(), QStringLiteral("/work/r.json"));
        // The error keeps the file name as it was passed, but its text shows the platform's
        // separators, such as \work\r.json on Windows.
        QVERIFY2(error.text().contains(QDir::toNativeSeparators(QStringLiteral("/work/r.json"))),
                 qPrintable(error.text()));
        QVERIFY2(error.detail().contains(expected), qPrintable(error.detail()));
    }
}

QTEST_GUILESS_MAIN(TestRecipesJson)
#include "tst_recipesjson.moc"
