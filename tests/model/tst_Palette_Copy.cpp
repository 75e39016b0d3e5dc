// A palette of its own with other recipes (Palette::copyWithRecipes): the same colors and groups
// as new objects, recolored as the palette itself would be with those recipes, and independent of
// it both ways.

#include "TestImages.h"
#include "common/PaletteState.h"
#include "common/Recipes.h"
#include "model/Palette.h"

#include <QtTest>

#include <limits>
#include <random>

namespace {

using Recipes = std::vector<PaletteGroupRemapParams>;

// A sprite sheet's palette in five groups by clustering.
Palette groupedPalette()
{
    // A fixed seed makes the generator hand out the same sequence on each run, so a failure can be
    // reproduced.
    std::mt19937 rng(23);
    Palette palette;
    palette.AddImageColors(testimages::spriteSheet(64, 48, testimages::distinctColors(300, rng), rng));
    // Reset gathers the colors added so far into one group; it has to come after AddImageColors
    // and before the clustering replaces that group.
    palette.Reset();
    palette.CreateGroupsByClustering(5, ColorClustering::Settings());
    return palette;
}

Recipes someRecipes(int count)
{
    Recipes recipes;
    for (int g = 0; g < count; ++g)
        recipes.push_back(recipe(0.15f * float(g), 0.1f, -0.05f, 1.0f, 1.5f, 0.75f, g == 2));
    return recipes;
}

// Reduces colors to their RGBA values in list order. The copy holds other objects than its
// palette, so comparing the pointers would fail even where the colors agree.
std::vector<QRgb> values(const std::vector<std::shared_ptr<PaletteColor>>& colors)
{
    std::vector<QRgb> list;
    for (const auto& color : colors)
        list.push_back(color->GetColor().rgba());
    return list;
}

} // namespace

// Lets the recipe struct serve as a test data column; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(PaletteGroupRemapParams)

class TestPaletteCopy : public QObject
{
    Q_OBJECT

private slots:
    void copyIsThePaletteWithTheRecipes();
    void copySharesNothing();
    void wrongRecipeCountChangesNothing_data();
    void wrongRecipeCountChangesNothing();
    void recipeProblem_data();
    void recipeProblem();
};

void TestPaletteCopy::copyIsThePaletteWithTheRecipes()
{
    Palette palette = groupedPalette();
    QCOMPARE(palette.GetPaletteGroupCount(), 5);
    const Recipes recipes = someRecipes(5);
    // Copied before the palette gets the recipes itself, so they can reach the copy through the
    // argument alone.
    const Palette copy = palette.copyWithRecipes(recipes);

    // What the palette itself gives once it is given the recipes, group by group.
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
        palette.GetPaletteGroup(g)->SetRemapParams(recipes[std::size_t(g)]);
    const PaletteState expected = PaletteState::of(palette);
    const PaletteState actual = PaletteState::of(copy);
    QVERIFY(actual.recipes == expected.recipes);
    QVERIFY(actual.keys == expected.keys);
    QVERIFY(actual.remapped == expected.remapped);
    QVERIFY(values(copy.colorList()) == values(palette.colorList()));
    QVERIFY(copy.recipes() == recipes);
    // Compares members in order as well as by value, which the structure hash below does not: it
    // ignores the order of colors within a group.
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
        QVERIFY(values(copy.GetPaletteGroup(g)->members()) == values(palette.GetPaletteGroup(g)->members()));
    QCOMPARE(copy.GetPaletteStructureMD5(true), palette.GetPaletteStructureMD5(true));
    // Lookups by value find the copy's own colors.
    for (const auto& color : copy.colorList())
        QCOMPARE(copy.GetPaletteColor(color->GetColor()), color);
    // The copy's images are the palette's.
    QCOMPARE(*copy.SaveToPaletteImage(true, true, true, 0, 0),
             *palette.SaveToPaletteImage(true, true, true, 0, 0));
}

void TestPaletteCopy::copySharesNothing()
{
    // Not const, because the test later edits the palette to see whether the copy notices.
    Palette palette = groupedPalette();
    const PaletteState before = PaletteState::of(palette);
    Palette copy = palette.copyWithRecipes(someRecipes(5));
    // Taking the copy must not recolor the source, although the recipes passed in differ from its
    // own.
    QVERIFY(PaletteState::of(palette).remapped == before.remapped);
    QVERIFY(PaletteState::of(palette).recipes == before.recipes);

    // Pairs colors by position and compares the pointers: equal values are expected here, a shared
    // object is not.
    for (std::size_t i = 0; i < palette.colorList().size(); ++i)
        QVERIFY(palette.colorList()[i] != copy.colorList()[i]);
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        QVERIFY(palette.GetPaletteGroup(g) != copy.GetPaletteGroup(g));
        // A group of the copy holds the copy's colors.
        for (const auto& member : copy.GetPaletteGroup(g)->members())
            QCOMPARE(copy.GetPaletteColor(member->GetColor()), member);
    }

    // Changes to either leave the other as it was.
    const PaletteState copied = PaletteState::of(copy);
    copy.GetPaletteGroup(0)->SetRemapParams(recipe(0.5f, 0.0f, true));
    // Moves two of the copy's own colors into a sixth group, so the copy counts 6 groups while the
    // palette stays at 5.
    copy.CreateGroup({copy.colorList()[0], copy.colorList()[1]});
    QVERIFY(PaletteState::of(palette).remapped == before.remapped);
    QCOMPARE(palette.GetPaletteGroupCount(), 5);
    palette.GetPaletteGroup(1)->SetRemapParams(recipe(-0.25f));
    // Resets the palette's recipes last. Group 0 of the copy must still be transparent afterwards,
    // as its own edit above made it.
    palette.ResetRemaps();
    QVERIFY(PaletteState::of(copy).recipes != copied.recipes);
    QCOMPARE(copy.GetPaletteGroupCount(), 6);
    QVERIFY(copy.GetPaletteGroup(0)->GetRemapParams().transparent);
}

void TestPaletteCopy::wrongRecipeCountChangesNothing_data()
{
    // Counts just below and just above the palette's five groups, and an empty list.
    QTest::addColumn<int>("count");
    QTest::newRow("one short") << 4;
    QTest::newRow("one over") << 6;
    QTest::newRow("none") << 0;
}

void TestPaletteCopy::wrongRecipeCountChangesNothing()
{
    QFETCH(int, count);
    const Palette palette = groupedPalette();
    const PaletteState before = PaletteState::of(palette);
    QVERIFY_EXCEPTION_THROWN(palette.copyWithRecipes(someRecipes(count)), std::runtime_error);
    // The macro above swallows the exception, so a second call is needed to read its message. For
    // a count of 4 the text must contain both "4 recipes" and "5 groups".
    try {
        palette.copyWithRecipes(someRecipes(count));
    } catch (const std::runtime_error& error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(QStringLiteral("%1 recipes").arg(count)),
                 error.what());
        QVERIFY2(QString::fromStdString(error.what()).contains(QStringLiteral("5 groups")), error.what());
    }
    const PaletteState after = PaletteState::of(palette);
    QVERIFY(after.groups == before.groups);
    QVERIFY(after.remapped == before.remapped);
}

void TestPaletteCopy::recipeProblem_data()
{
    QTest::addColumn<PaletteGroupRemapParams>("recipe");
    QTest::addColumn<QString>("expected");
    // An empty expected text means that the recipe is accepted.
    QTest::newRow("reset") << PaletteGroupRemapParams{} << QString();
    // The limits themselves are allowed: a hue shift of exactly -2 passes, while 2.5 below is
    // refused.
    QTest::newRow("at every limit") << recipe(-2.0f, 100.0f, -100.0f, 16.0f, -16.0f, 16.0f, true)
                                    << QString();
    QTest::newRow("hue shift over") << recipe(2.5f)
                                    << QStringLiteral(
                                           "Group 3 has a hue shift of 2.5; it must lie between -2 and 2.");
    QTest::newRow("saturation shift under")
        << recipe(0.0f, -101.0f, 0.0f, 1.0f, 1.0f, 1.0f)
        << QStringLiteral("Group 3 has a saturation shift of -101; it must lie between -100 and 100.");
    // With two arguments the second is the value scale, unlike the six-argument form above, where
    // it is the saturation shift. NaN compares false with both limits, so a plain "below or above"
    // test would let it through.
    QTest::newRow("value scale not a number")
        << recipe(0.0f, std::numeric_limits<float>::quiet_NaN())
        << QStringLiteral("Group 3 has a value scale of nan; it must lie between -16 and 16.");
}

void TestPaletteCopy::recipeProblem()
{
    // This local variable hides the helper function of the same name for the rest of the method.
    QFETCH(PaletteGroupRemapParams, recipe);
    QFETCH(QString, expected);
    QCOMPARE(Palette::recipeProblem(recipe, 3), expected);
}

QTEST_GUILESS_MAIN(TestPaletteCopy)
#include "tst_Palette_Copy.moc"
