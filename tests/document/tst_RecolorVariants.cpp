/*
 * Checks that a recolor document holding several variants, which share their groups but have their
 * own recipes, keeps them apart while edits, undos and redos run in whichever variant is shown.
 * The tests take snapshots with stateOf, act on the document, and compare later snapshots bit for
 * bit. Taking a snapshot shows the variants one after another, so it emits signals and ends a
 * recipe preview; signal counts therefore have to be read before the next snapshot or cleared
 * after it. The variant shown is not part of a snapshot and is checked separately.
 */
#include "SpriteSet.h"
#include "common/PaletteState.h"
#include "common/Recipes.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace {

// Twelve colors: reds, greens, blues and one half-transparent gray.
// Random colors, every seventh half transparent and now and then a gray.
QImage randomSprite(std::mt19937& rng, int colorCount)
{
    // The unpremultiplied format keeps red, green and blue as written, even for the
    // half-transparent pixels.
    QImage image(colorCount, 1, QImage::Format_ARGB32);
    for (int i = 0; i < colorCount; ++i) {
        const int level = int(rng() % 256);
        // The gray case is tested first and wins where both apply: pixel 14 is the fifth of its
        // five and also a multiple of seven, and comes out as an opaque gray.
        image.setPixel(i, 0,
                       i % 5 == 4 ? qRgb(level, level, level)
                                  : qRgba(int(rng() % 256), int(rng() % 256), level, i % 7 == 0 ? 128 : 255));
    }
    return image;
}

PaletteGroupRemapParams randomRecipe(std::mt19937& rng)
{
    // Shifts lie in -0.5 to 0.5 and scales in 0 to 2, so a scale can take a channel down to
    // nothing or double it.
    std::uniform_real_distribution<float> shift(-0.5f, 0.5f), scale(0.0f, 2.0f);
    // Values in braces are evaluated from left to right, so a seed fills the fields in a fixed
    // order; the flag at the end is set in about one recipe of nine.
    return {shift(rng), shift(rng), shift(rng), scale(rng), scale(rng), scale(rng), rng() % 9 == 0};
}

// Runs the call and returns the message of the std::runtime_error it throws, or an empty string
// when it returns normally. Exceptions of other types pass through and fail the test.
QString thrownBy(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::runtime_error& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

// What the history must give back, whichever variant is shown: the group objects with their
// members and key colors, and of every variant its name, its recipes of these groups to the bit
// and the remapped colors it gives every palette color.
struct VariantsState
{
    // Taken with whichever variant was shown at the time, so its own remapped colors differ from
    // one snapshot to the next without anything being wrong.
    PaletteState groups;
    QStringList names;
    // Indexed by variant, then by group in palette order.
    std::vector<std::vector<QByteArray>> recipes;
    // Indexed by variant, then by palette color.
    std::vector<std::vector<QRgb>> remapped;

    // Leaves out groups.remapped, which depends on the variant shown; the table of all variants in
    // remapped takes its place. Two snapshots taken with different variants shown can thus be
    // equal.
    bool operator==(const VariantsState& other) const
    {
        return groups.groups == other.groups.groups && groups.members == other.groups.members &&
               groups.keys == other.groups.keys && names == other.names && recipes == other.recipes &&
               remapped == other.remapped;
    }
    bool operator!=(const VariantsState& other) const { return !(*this == other); }
};

// Reads one variant's recipes through the document, without showing that variant. They are turned
// into bytes so that floats compare exactly, with no tolerance.
std::vector<QByteArray> recipeBitsOf(const RecolorDocument& document, int variant)
{
    std::vector<QByteArray> bits;
    for (int g = 0; g < document.palette().GetPaletteGroupCount(); ++g)
        bits.push_back(PaletteState::recipeBits(
            document.variantRecipe(variant, *document.palette().GetPaletteGroup(g))));
    return bits;
}

// Whether the palette carries the shown variant's recipes as the document keeps them: showing
// each other variant and this one again gives the palette back to the bit.
bool paletteShowsItsVariant(RecolorDocument& document)
{
    // The way back to the shown variant comes before the comparison, so the document ends with the
    // same variant shown even when the answer is false. The round trips emit shownVariantChanged.
    const int shown = document.shownVariant();
    const PaletteState now = PaletteState::of(document.palette());
    for (int v = 0; v < document.variantCount(); ++v) {
        document.showVariant(v);
        document.showVariant(shown);
        if (PaletteState::of(document.palette()) != now)
            return false;
    }
    return true;
}

// The remapped colors of every variant are read off the palette with that variant shown; the
// variant shown before is shown again, and must give the palette back to the bit.
VariantsState stateOf(RecolorDocument& document)
{
    VariantsState state;
    const PaletteState shownState = PaletteState::of(document.palette());
    // The groups are common to the variants, so one snapshot of them is enough; names, recipes and
    // colors are gathered per variant below.
    state.groups = shownState;
    const int shown = document.shownVariant();
    for (int v = 0; v < document.variantCount(); ++v) {
        state.names << document.variantName(v);
        state.recipes.push_back(recipeBitsOf(document, v));
        // The palette holds the remapped colors of one variant at a time, so the variant has to be
        // shown before they can be read.
        document.showVariant(v);
        state.remapped.push_back(PaletteState::of(document.palette()).remapped);
    }
    document.showVariant(shown);
    // A palette that does not come back is reported as an extra name, which makes this snapshot
    // unequal to a good one and lets the caller's ordinary comparison fail.
    if (PaletteState::of(document.palette()) != shownState)
        state.names << QStringLiteral("(showing the variants again changed the palette)");
    return state;
}

// Whether every palette color is in exactly one group.
bool eachColorInOneGroup(const Palette& palette)
{
    // Collects the members of the groups with repeats. A color in two groups makes this list
    // longer than the palette's, and a color in no group makes it shorter, so one comparison finds
    // both.
    std::vector<std::shared_ptr<PaletteColor>> listed;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const auto members = palette.GetPaletteGroup(g)->GetAllColors();
        listed.insert(listed.end(), members.begin(), members.end());
    }
    auto all = palette.GetAllColors();
    // Sorted by pointer: it is the color objects that are compared, not their values, so two
    // colors that look alike stay distinct.
    std::sort(listed.begin(), listed.end());
    std::sort(all.begin(), all.end());
    return listed == all;
}

// The ways to change the shown variant's recipes that one test goes through, a data row for each.
enum class RecipeEdit { ChangeRecipe, ResetRecipes, LoadRecipes };

} // namespace

// Lets the enum be a test data column. The macro specializes a Qt template and so has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(RecipeEdit)

class TestRecolorVariants : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the edits or the history of another.
    void init();
    void newSetHasOneVariant();
    void historyAcrossThreeVariantsReplaysExactly_data();
    void historyAcrossThreeVariantsReplaysExactly();
    void undoOfAnEditInAnotherVariantShowsItFirst_data();
    void undoOfAnEditInAnotherVariantShowsItFirst();
    void nameRules_data();
    void nameRules();
    void remappedColorsAreThoseOfTheShownVariant_data();
    void remappedColorsAreThoseOfTheShownVariant();
    void lastVariantCannotBeDeleted();
    void deletedVariantComesBackInPlace_data();
    void deletedVariantComesBackInPlace();
    void variantCommandsAreStepsAndShowingIsNot();
    void addedVariantsTakeTheirRecipes();
    void groupEditsApplyToEveryVariant();
    void addedImagesBringAGroupResetInEveryVariant();
    void recipePreviewEndsWhenAnotherVariantIsShown();
    void setReplacedWithVariants();

private:
    // Three groups: reds, greens, blues; no recipe yet.
    void groupThree();
    std::vector<std::shared_ptr<PaletteColor>> colors(int first, int count) const;
    // Looks the group up by its present position, so the same number can mean another group after
    // a regrouping; hold the pointer to follow one group across edits.
    std::shared_ptr<PaletteGroup> group(int g) const { return document->palette().GetPaletteGroup(g); }
    // Three variants "A", "B" and "C" with recipes of their own on the three groups; "A" shown.
    void threeVariants();

    // Replaced by init, which also ends the connections made to the previous document.
    std::unique_ptr<RecolorDocument> document;
};

void TestRecolorVariants::init()
{
    document = SpriteSet::openDocument();
}

std::vector<std::shared_ptr<PaletteColor>> TestRecolorVariants::colors(int first, int count) const
{
    return SpriteSet::colors(*document, first, count);
}

void TestRecolorVariants::groupThree()
{
    // A new set has all twelve colors in one group. Taking out 4 to 7 and then 8 to 11 leaves 0 to
    // 3 in group 0 and makes groups 1 and 2.
    document->createGroup(colors(4, 4));
    document->createGroup(colors(8, 4));
}

// A new variant starts as a copy of the shown one and is then shown itself, so what is not changed
// is inherited: B has A's recipe on group 1, and C has B's hue shift of -0.25 on group 0. The
// recipe edits name no variant; they go to the one just added.
void TestRecolorVariants::threeVariants()
{
    groupThree();
    document->renameVariant(0, QStringLiteral("A"));
    document->changeRecipe(group(0), recipe(0.25f, 1.5f), RecipeControl::Hue, false);
    document->changeRecipe(group(1), recipe(0.0f, 1.0f, true), RecipeControl::Opacity, false);
    document->addVariant(QStringLiteral("B"));
    document->changeRecipe(group(0), recipe(-0.25f), RecipeControl::Hue, false);
    document->changeRecipe(group(2), recipe(0.1f, 0.5f), RecipeControl::ValueScale, false);
    document->addVariant(QStringLiteral("C"));
    document->changeRecipe(group(1), recipe(0.4f), RecipeControl::Opacity, false);
    document->changeRecipe(group(2), recipe(0.0f, 0.1f, -0.3f, 2.0f, 0.5f, 1.0f), RecipeControl::Value,
                           false);
    // Goes back to the first variant, since C is still shown after the edits. The tests start with
    // a history of ten steps from here, and showing adds none.
    document->showVariant(0);
}

void TestRecolorVariants::newSetHasOneVariant()
{
    QCOMPARE(document->variantCount(), 1);
    QCOMPARE(document->variantName(0), QStringLiteral("Variant 1"));
    QCOMPARE(RecolorDocument::defaultVariantName(), QStringLiteral("Variant 1"));
    QCOMPARE(document->shownVariant(), 0);
    // The default variant is part of a new set, not an edit to it.
    QVERIFY(!document->isModified());
    const VariantRecipes recipes = document->variantRecipes(0);
    QCOMPARE(recipes.name, QStringLiteral("Variant 1"));
    // One recipe per group, and a new set has a single group.
    QCOMPARE(recipes.recipes.size(), std::size_t(1));
    // Positions past the end and below zero are refused with an exception, not clamped.
    QVERIFY_EXCEPTION_THROWN(document->variantName(1), std::runtime_error);
    QVERIFY_EXCEPTION_THROWN(document->showVariant(-1), std::runtime_error);
}

void TestRecolorVariants::historyAcrossThreeVariantsReplaysExactly_data()
{
    QTest::addColumn<unsigned>("seed");
    // Fixed seeds make a failing history repeatable, and the row name says which one it was.
    for (unsigned seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// Random histories of group edits, recipe edits in every variant and variant steps, with undos
// in between that drop steps and other variants shown now and then: every undo and redo must
// give back the groups and every variant's recipes and remapped colors of that point, to the bit.
void TestRecolorVariants::historyAcrossThreeVariantsReplaysExactly()
{
    QFETCH(unsigned, seed);
    std::mt19937 rng(seed);
    Palette palette;
    palette.AddImageColors(randomSprite(rng, 16 + int(rng() % 32)));
    palette.Reset();
    // Replacing the set empties the history, so the snapshot taken below belongs to index 0.
    document->replaceSet({}, std::move(palette));
    // Fetched after the replacement, since the edits need the color objects the document now
    // holds.
    const auto all = document->palette().GetAllColors();
    QUndoStack* history = document->undoStack();
    // states[i] is what the document must look like when the history is at index i.
    std::vector<VariantsState> states{stateOf(*document)};
    // The state of the step the history is at now, recorded; the steps after it are gone.
    const auto record = [&]() {
        // Say five steps are made, two undone and a new one added: the index is 4, so states 0 to
        // 3 stay, the old 4 and 5 go, and the new snapshot becomes number 4.
        states.resize(std::size_t(history->index()));
        states.push_back(stateOf(*document));
    };
    int namesMade = 0;
    // The counter never goes back, so a new name cannot clash with that of a variant that was
    // deleted and may return with an undo.
    const auto newName = [&namesMade]() { return QStringLiteral("Variant é/%1").arg(++namesMade); };
    // Compares the document with the snapshot of the present history index and returns the first
    // thing wrong, or an empty string. It adds no step, so it can run after any undo or redo.
    const auto trouble = [&]() -> QString {
        if (!eachColorInOneGroup(document->palette()))
            return QStringLiteral("colors not in exactly one group");
        if (!paletteShowsItsVariant(*document))
            return QStringLiteral("the palette does not carry the shown variant's recipes");
        const std::size_t at = std::size_t(history->index());
        if (stateOf(*document) != states[at])
            return QStringLiteral("not the state of step %1").arg(at);
        return {};
    };
    // Asks for the count at the time of the call, since variants come and go during the run.
    const auto randomVariant = [&]() { return int(rng() % unsigned(document->variantCount())); };
    // These two steps are recorded like the random ones, so the loop starts with three variants
    // and undoing everything has to remove them again.
    document->addVariant(newName());
    record();
    document->addVariant(newName());
    record();

    for (int step = 0; step < 40; ++step) {
        const QString where = QStringLiteral("step %1: ").arg(step);
        const int groupCount = document->palette().GetPaletteGroupCount();
        // The groups are shared by the variants, so this pointer stays usable when another variant
        // is shown before the edit.
        const auto target = group(int(rng() % unsigned(groupCount)));
        std::vector<std::shared_ptr<PaletteColor>> picked;
        const int size = 1 + int(rng() % 6);
        for (int i = 0; i < size; ++i) {
            // A color drawn twice is taken once, so picked can be shorter than size but holds at
            // least one color.
            const auto& color = all[rng() % all.size()];
            if (std::find(picked.begin(), picked.end(), color) == picked.end())
                picked.push_back(color);
        }
        // Moves the next edit or undo to another variant in about a third of the rounds. No
        // snapshot is recorded for it, as showing is not a step.
        if (rng() % 3 == 0)
            document->showVariant(randomVariant());
        switch (rng() % 12) {
        case 0:
            if (history->index() > 0) {
                // Goes back one to three steps, but no further than the history reaches: at index
                // 2 it is one or two. Undos can therefore also remove the variants added before
                // the loop.
                const int back = 1 + int(rng() % unsigned(std::min(3, history->index())));
                for (int i = 0; i < back; ++i) {
                    // Makes the undo start from a variant that need not be the one the step was
                    // made in.
                    if (rng() % 2 == 0)
                        document->showVariant(randomVariant());
                    history->undo();
                    const QString problem = trouble();
                    QVERIFY2(problem.isEmpty(), qPrintable(where + problem));
                }
                // Skips record(), as undoing made no new state. The snapshots above the index stay
                // until the next edit drops them.
                continue;
            }
            // With nothing to undo the round still makes an edit.
            document->createGroup(picked);
            break;
        case 1:
            document->createGroup(picked);
            break;
        case 2:
            document->appendToGroup(picked, target);
            break;
        case 3:
            if (rng() % 3 == 0)
                document->resetGroups();
            else
                document->appendToGroup(picked, target);
            break;
        case 4: {
            document->beginRegrouping();
            // Drawn once and captured by value, so the two previews ask for different numbers of
            // groups, for example 3 and then 4.
            const unsigned long count = 2 + rng() % 4;
            document->previewRegrouping([count](Palette& palette) {
                palette.CreateGroupsByClustering(count, ColorClustering::Settings());
            });
            // Changes the shown variant in the middle of a regrouping, between two previews; the
            // history must still replay the result for all variants.
            document->showVariant(randomVariant());
            document->previewRegrouping([count](Palette& palette) {
                palette.CreateGroupsByClustering(count + 1, ColorClustering::Settings());
            });
            document->finishRegrouping(true);
            break;
        }
        case 5:
        case 6:
            // Two of the twelve cases lead here, which makes plain recipe edits more frequent than
            // most others.
            document->changeRecipe(target, randomRecipe(rng), RecipeControl(rng() % 6), false);
            break;
        case 7:
            // The preview is followed by a different recipe. Undoing must lead to the recipe from
            // before the preview, which the previous snapshot holds, and not to the previewed one.
            document->previewRecipe(target, randomRecipe(rng));
            document->changeRecipe(target, randomRecipe(rng), RecipeControl::KeyColor, false);
            break;
        case 8:
            document->resetRecipes();
            break;
        case 9:
            // Shows a variant right before the edit, so that steps of different variants follow
            // each other in the history.
            document->showVariant(randomVariant());
            document->changeRecipe(target, randomRecipe(rng), RecipeControl::Saturation, false);
            break;
        case 10:
            // Adding stops at four variants, and the deletions here and below leave at least two.
            // Undos alone can bring the count down to one, where deleting would throw.
            if (document->variantCount() < 4)
                document->addVariant(newName());
            else
                document->deleteVariant(randomVariant());
            break;
        default:
            switch (rng() % 3) {
            case 0:
                document->renameVariant(randomVariant(), newName());
                break;
            case 1:
                if (document->variantCount() > 2)
                    document->deleteVariant(randomVariant());
                else
                    document->addVariant(newName());
                break;
            default: {
                // Drawn in a statement of its own so that the order of the random draws is fixed.
                // Both positions can be the same.
                const int from = randomVariant();
                document->moveVariant(from, randomVariant());
            }
            }
        }
        record();
        // Checking directly after recording compares two snapshots of one state, so it also finds
        // a state that changes merely by being read.
        const QString problem = trouble();
        QVERIFY2(problem.isEmpty(), qPrintable(where + problem));
    }
    // Enough steps stay in the history to make the replay worth it.
    QVERIFY(history->count() > 10);
    // Walks the whole history down to index 0 and then up again, now with a random variant shown
    // before about a third of the steps.
    while (history->canUndo()) {
        if (rng() % 3 == 0)
            document->showVariant(randomVariant());
        history->undo();
        const QString problem = trouble();
        QVERIFY2(problem.isEmpty(),
                 qPrintable(QStringLiteral("undoing to %1: ").arg(history->index()) + problem));
    }
    // At index 0 the two variants added before the loop are gone too.
    QCOMPARE(document->variantCount(), 1);
    while (history->canRedo()) {
        if (rng() % 3 == 0)
            document->showVariant(randomVariant());
        history->redo();
        const QString problem = trouble();
        QVERIFY2(problem.isEmpty(),
                 qPrintable(QStringLiteral("redoing to %1: ").arg(history->index()) + problem));
    }
}

void TestRecolorVariants::undoOfAnEditInAnotherVariantShowsItFirst_data()
{
    QTest::addColumn<RecipeEdit>("edit");
    // The signal that has to report the edit: a change to one recipe names its group, while edits
    // to all recipes report the groups as a whole.
    QTest::addColumn<QString>("reported");
    QTest::newRow("recipe") << RecipeEdit::ChangeRecipe << "recipe";
    QTest::newRow("reset recolors") << RecipeEdit::ResetRecipes << "groups";
    QTest::newRow("open recolor palette") << RecipeEdit::LoadRecipes << "groups";
}

void TestRecolorVariants::undoOfAnEditInAnotherVariantShowsItFirst()
{
    QFETCH(RecipeEdit, edit);
    QFETCH(QString, reported);
    threeVariants();
    // The edit is made in B, the middle variant, so there is a variant on either side that must
    // stay as it is.
    document->showVariant(1);
    // A recolor palette of the three groups with recipes of its own.
    Palette recolors;
    recolors.AddImageColors(SpriteSet::sprite());
    recolors.Reset();
    {
        const auto all = recolors.GetAllColors();
        // Splits the twelve colors at 4 and 8 as groupThree does, so the groups match those of the
        // document.
        recolors.CreateGroup({all.begin() + 4, all.begin() + 8});
        recolors.CreateGroup({all.begin() + 8, all.end()});
        // Group 1 gets a recipe unlike the one B inherited from A, and groups 0 and 2 keep the
        // reset recipe, so loading has something to change.
        recolors.GetPaletteGroup(1)->SetRemapParams(recipe(0.75f, 2.0f));
    }
    const VariantsState before = stateOf(*document);

    switch (edit) {
    case RecipeEdit::ChangeRecipe:
        document->changeRecipe(group(2), recipe(0.0f, 0.25f), RecipeControl::ValueScale, false);
        break;
    case RecipeEdit::ResetRecipes:
        document->resetRecipes();
        break;
    case RecipeEdit::LoadRecipes:
        // The recipes go through a palette image and are read back from it, as they would be from
        // a file.
        document->loadRecipes(*recolors.SaveToPaletteImage(true, true, true, 16, 16),
                              QStringLiteral("Recolor_p0.png"));
        break;
    }
    const VariantsState after = stateOf(*document);
    // Only the shown variant's recipes changed.
    QVERIFY(after.recipes[1] != before.recipes[1]);
    QCOMPARE(after.recipes[0], before.recipes[0]);
    QCOMPARE(after.recipes[2], before.recipes[2]);

    // One list for three signals keeps the order in which they arrive, which separate counters
    // would lose. The connections are made after the snapshots, which would add reports of their
    // own.
    QStringList reports;
    connect(document.get(), &RecolorDocument::shownVariantChanged, this,
            [&reports](int variant) { reports << QStringLiteral("shown %1").arg(variant); });
    connect(document.get(), &RecolorDocument::recipeChanged, this,
            [&reports](const std::shared_ptr<PaletteGroup>&) { reports << QStringLiteral("recipe"); });
    connect(document.get(), &RecolorDocument::groupsChanged, this,
            [&reports]() { reports << QStringLiteral("groups"); });

    document->showVariant(2);
    // Drops the report of showing variant 2, so that what follows comes from the undo alone.
    reports.clear();
    document->undoStack()->undo();
    // The variant is shown before the edit is reported, so a listener that reads the palette on
    // the second signal already finds B's recipes there.
    QCOMPARE(reports, (QStringList{QStringLiteral("shown 1"), reported}));
    QCOMPARE(document->shownVariant(), 1);
    QVERIFY(paletteShowsItsVariant(*document));
    QVERIFY(stateOf(*document) == before);

    // Variant 0 this time, so the redo comes from the other side of B.
    document->showVariant(0);
    reports.clear();
    document->undoStack()->redo();
    QCOMPARE(reports, (QStringList{QStringLiteral("shown 1"), reported}));
    QVERIFY(paletteShowsItsVariant(*document));
    QVERIFY(stateOf(*document) == after);

    // With its variant shown already, only the edit is reported.
    reports.clear();
    // B is still shown here, because the snapshot above puts back the variant it found.
    document->undoStack()->undo();
    QCOMPARE(reports, QStringList{reported});
    QVERIFY(stateOf(*document) == before);
}

void TestRecolorVariants::nameRules_data()
{
    // The variants are "Red", "Red-team" and "Blue"; position -1 adds a variant.
    QTest::addColumn<QString>("name");
    // The variant being renamed is left out of the comparison with the names in use, which the
    // rows for an own name rely on.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("problem");
    const QString noName = QStringLiteral("A variant needs a name.");
    QTest::newRow("empty") << "" << -1 << noName;
    // The non-breaking space counts as whitespace as well.
    QTest::newRow("only whitespace") << QStringLiteral(" \t\u00a0 ") << -1 << noName;
    QTest::newRow("emptied on rename") << "" << 2 << noName;
    QTest::newRow("same ignoring case")
        << "rED" << -1
        << "The name \"rED\" is taken by the variant \"Red\"; names that differ only in case are alike.";
    QTest::newRow("another's on rename")
        << "blue" << 0
        << "The name \"blue\" is taken by the variant \"Blue\"; names that differ only in case are alike.";
    QTest::newRow("same file name")
        << "Red team" << -1
        << "The names \"Red team\" and \"Red-team\" would give the same file names (\"Red-team\"); the "
           "characters other than letters, digits and \"-\" become \"-\" in them.";
    // Names are compared in their file name form too, again ignoring case: the underscore becomes
    // "-", and "RED-TEAM" is alike to "Red-team". The message quotes the form of the new name.
    QTest::newRow("same file name ignoring case")
        << "RED_TEAM" << -1
        << "The names \"RED_TEAM\" and \"Red-team\" would give the same file names (\"RED-TEAM\"); the "
           "characters other than letters, digits and \"-\" become \"-\" in them.";
    QTest::newRow("slash makes the same file name")
        << "Red/team" << 0
        << "The names \"Red/team\" and \"Red-team\" would give the same file names (\"Red-team\"); the "
           "characters other than letters, digits and \"-\" become \"-\" in them.";
    QTest::newRow("accent makes the same file name")
        << QStringLiteral("Red\u00e9team") << -1
        << QStringLiteral(
               "The names \"Red\u00e9team\" and \"Red-team\" would give the same file names (\"Red-team\"); "
               "the characters other than letters, digits and \"-\" become \"-\" in them.");
    // An empty problem means the name is accepted. Spaces at the ends count for the check of an
    // empty name but are not trimmed away.
    QTest::newRow("accents, spaces and slash kept") << QStringLiteral("  Rouge \u00e9t\u00e9/2 ") << -1 << "";
    QTest::newRow("own name in other case") << "BLUE" << 2 << "";
    // Gives "Red-team", which is the file name of the variant at position 1 itself, so nothing
    // else is in its way.
    QTest::newRow("own file name") << "Red_team" << 1 << "";
    QTest::newRow("differs in one letter") << "Reds" << -1 << "";
}

void TestRecolorVariants::nameRules()
{
    QFETCH(QString, name);
    QFETCH(int, position);
    QFETCH(QString, problem);
    document->renameVariant(0, QStringLiteral("Red"));
    document->addVariant(QStringLiteral("Red-team"));
    document->addVariant(QStringLiteral("Blue"));
    const QStringList names{QStringLiteral("Red"), QStringLiteral("Red-team"), QStringLiteral("Blue")};
    const int steps = document->undoStack()->count();

    // The question asked beforehand and the exception thrown by the command must give the same
    // text, so a dialog can show the problem without trying the command.
    QCOMPARE(document->variantNameProblem(name, position), problem);
    const QString thrown = thrownBy([&]() {
        if (position == -1)
            document->addVariant(name);
        else
            document->renameVariant(position, name);
    });
    // An accepted name throws nothing, and the empty string then equals the empty problem, so one
    // comparison covers both kinds of row.
    QCOMPARE(thrown, problem);
    QStringList now;
    for (int v = 0; v < document->variantCount(); ++v)
        now << document->variantName(v);
    // A refused name leaves neither a changed list nor a step in the history.
    if (!problem.isEmpty()) {
        QCOMPARE(now, names);
        QCOMPARE(document->undoStack()->count(), steps);
        return;
    }
    QStringList expected = names;
    if (position == -1)
        expected << name;
    else
        expected[position] = name;
    // Kept exactly as typed.
    QCOMPARE(now, expected);
    QCOMPARE(document->undoStack()->count(), steps + 1);
    QCOMPARE(document->undoStack()->undoText(),
             position == -1 ? QStringLiteral("New Variant") : QStringLiteral("Rename Variant"));
    document->undoStack()->undo();
    now.clear();
    for (int v = 0; v < document->variantCount(); ++v)
        now << document->variantName(v);
    QCOMPARE(now, names);
}

void TestRecolorVariants::remappedColorsAreThoseOfTheShownVariant_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {4u, 9u, 16u, 25u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestRecolorVariants::remappedColorsAreThoseOfTheShownVariant()
{
    QFETCH(unsigned, seed);
    std::mt19937 rng(seed);
    Palette palette;
    palette.AddImageColors(randomSprite(rng, 24 + int(rng() % 40)));
    palette.Reset();
    document->replaceSet({}, std::move(palette));
    const auto all = document->palette().GetAllColors();
    // Later groups can take colors from earlier ones, so the groups end up with different sizes.
    for (int g = 0; g < 6; ++g) {
        std::vector<std::shared_ptr<PaletteColor>> picked;
        for (int i = 0; i < 5; ++i) {
            const auto& color = all[rng() % all.size()];
            if (std::find(picked.begin(), picked.end(), color) == picked.end())
                picked.push_back(color);
        }
        document->createGroup(picked);
    }
    // Each variant gives some groups recipes of its own; the others keep the shown one's.
    for (int v = 0; v < 3; ++v) {
        // The set comes with its first variant, so two are added, named "Variant 2" and "Variant
        // 3".
        if (v > 0)
            document->addVariant(QStringLiteral("Variant %1").arg(v + 1));
        for (int g = 0; g < document->palette().GetPaletteGroupCount(); ++g)
            if (rng() % 2 == 0)
                document->changeRecipe(group(g), randomRecipe(rng), RecipeControl::Hue, false);
    }

    for (int shown = 0; shown < document->variantCount(); ++shown) {
        document->showVariant(shown);
        // All tables are worked out while one variant is shown, and only then are the variants
        // shown for comparison. With three variants that makes nine combinations, so a table that
        // depended on the shown variant would be found.
        std::vector<std::vector<QRgb>> tables;
        for (int v = 0; v < document->variantCount(); ++v)
            tables.push_back(document->variantRemappedColors(v));
        for (int v = 0; v < document->variantCount(); ++v) {
            document->showVariant(v);
            QVERIFY2(tables[std::size_t(v)] == PaletteState::of(document->palette()).remapped,
                     qPrintable(QStringLiteral("variant %1 worked out with %2 shown").arg(v).arg(shown)));
        }
    }
    // The tables tell the variants apart: a table that ignored its variant would pass the above.
    QVERIFY(document->variantRemappedColors(0) != document->variantRemappedColors(1));
    QVERIFY(document->variantRemappedColors(1) != document->variantRemappedColors(2));
}

void TestRecolorVariants::lastVariantCannotBeDeleted()
{
    groupThree();
    document->changeRecipe(group(0), recipe(0.3f), RecipeControl::Hue, false);
    // From here on, isModified tells whether the refused deletion left a trace.
    document->markSaved();
    const VariantsState before = stateOf(*document);
    const int steps = document->undoStack()->count();
    QCOMPARE(thrownBy([&]() { document->deleteVariant(0); }),
             QStringLiteral("The last variant cannot be deleted."));
    QVERIFY(stateOf(*document) == before);
    QCOMPARE(document->undoStack()->count(), steps);
    QVERIFY(!document->isModified());
    // With one variant, position 1 does not exist; it is refused as out of range.
    QVERIFY_EXCEPTION_THROWN(document->deleteVariant(1), std::runtime_error);
}

void TestRecolorVariants::deletedVariantComesBackInPlace_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("shownAfter");
    // When the shown variant is deleted, the one that moves into its place is shown, or the one
    // before it if it was the last. In the row below, C stays shown although its position changes
    // from 2 to 1.
    QTest::newRow("shown first") << 0 << 0 << "B";
    QTest::newRow("shown in the middle") << 1 << 1 << "C";
    QTest::newRow("shown last") << 2 << 2 << "B";
    QTest::newRow("not shown") << 0 << 2 << "C";
}

void TestRecolorVariants::deletedVariantComesBackInPlace()
{
    QFETCH(int, deleted);
    QFETCH(int, shown);
    QFETCH(QString, shownAfter);
    threeVariants();
    document->showVariant(shown);
    const VariantsState before = stateOf(*document);
    const QString shownName = document->variantName(shown);
    // The spies are set up after the first snapshot and read before the next one, since snapshots
    // show variants and would raise the count.
    QSignalSpy shownChanges(document.get(), &RecolorDocument::shownVariantChanged);
    QSignalSpy listChanges(document.get(), &RecolorDocument::variantsChanged);

    document->deleteVariant(deleted);
    QCOMPARE(listChanges.count(), 1);
    QCOMPARE(shownChanges.count(), deleted == shown ? 1 : 0);
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("Delete Variant"));
    QCOMPARE(document->variantCount(), 2);
    QCOMPARE(document->variantName(document->shownVariant()), shownAfter);
    QVERIFY(paletteShowsItsVariant(*document));
    QStringList expectedNames = before.names;
    expectedNames.removeAt(deleted);
    const VariantsState after = stateOf(*document);
    QCOMPARE(after.names, expectedNames);
    // The others keep their recipes.
    for (int v = 0, from = 0; v < 2; ++v, ++from) {
        // Skips the deleted position in the old numbering. With 1 deleted, new positions 0 and 1
        // are compared with old 0 and 2.
        if (from == deleted)
            ++from;
        QCOMPARE(after.recipes[std::size_t(v)], before.recipes[std::size_t(from)]);
    }

    document->undoStack()->undo();
    QVERIFY(stateOf(*document) == before);
    // Compared by name, because positions shift with the deletion and its undo.
    QCOMPARE(document->variantName(document->shownVariant()), shownName);
    QVERIFY(paletteShowsItsVariant(*document));
    document->undoStack()->redo();
    QVERIFY(stateOf(*document) == after);
    QCOMPARE(document->variantName(document->shownVariant()), shownAfter);
}

void TestRecolorVariants::variantCommandsAreStepsAndShowingIsNot()
{
    groupThree();
    document->changeRecipe(group(1), recipe(0.2f), RecipeControl::Hue, false);
    document->markSaved();
    QSignalSpy shownChanges(document.get(), &RecolorDocument::shownVariantChanged);

    document->addVariant(QStringLiteral("Second"));
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("New Variant"));
    QCOMPARE(document->shownVariant(), 1);
    QCOMPARE(shownChanges.count(), 1);
    // A copy of the variant shown before.
    QCOMPARE(recipeBitsOf(*document, 1), recipeBitsOf(*document, 0));
    QVERIFY(document->isModified());
    document->markSaved();

    const int steps = document->undoStack()->count();
    document->showVariant(0);
    QCOMPARE(shownChanges.count(), 2);
    QCOMPARE(shownChanges.last().first().toInt(), 0);
    QCOMPARE(document->undoStack()->count(), steps);
    QVERIFY(!document->isModified());
    // Showing the shown one again reports nothing.
    document->showVariant(0);
    QCOMPARE(shownChanges.count(), 2);

    // The shown variant stays shown wherever it moves.
    document->moveVariant(0, 1);
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("Move Variant"));
    QCOMPARE(document->variantName(0), QStringLiteral("Second"));
    QCOMPARE(document->shownVariant(), 1);
    // The position of the shown variant went from 0 to 1, but it is the same variant, so
    // shownVariantChanged is not emitted.
    QCOMPARE(shownChanges.count(), 2);
    QVERIFY(document->isModified());
    document->undoStack()->undo();
    QCOMPARE(document->variantName(0), QStringLiteral("Variant 1"));
    QCOMPARE(document->shownVariant(), 0);
    // Undoing the move brings the history back to the saved step.
    QVERIFY(!document->isModified());

    // A recipe step of a variant survives its renaming and moving.
    document->showVariant(1);
    document->changeRecipe(group(2), recipe(0.6f), RecipeControl::Hue, false);
    const std::vector<QByteArray> edited = recipeBitsOf(*document, 1);
    document->renameVariant(1, QStringLiteral("Renamed"));
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("Rename Variant"));
    document->moveVariant(1, 0);
    // Takes back the move and then the renaming, which puts the variant at position 1 again.
    document->undoStack()->undo();
    document->undoStack()->undo();
    // Shows the other variant first, so undoing the recipe edit has to switch to the variant it
    // was made in.
    document->showVariant(0);
    document->undoStack()->undo();
    QCOMPARE(document->shownVariant(), 1);
    QCOMPARE(recipeBitsOf(*document, 1), recipeBitsOf(*document, 0));
    // Recipe, renaming and move come back in this order, and the variant ends at position 0 with
    // its edited recipe.
    document->undoStack()->redo();
    document->undoStack()->redo();
    document->undoStack()->redo();
    QCOMPARE(document->variantName(0), QStringLiteral("Renamed"));
    QCOMPARE(recipeBitsOf(*document, 0), edited);

    QVERIFY_EXCEPTION_THROWN(document->moveVariant(0, 2), std::runtime_error);
    QVERIFY_EXCEPTION_THROWN(document->renameVariant(2, QStringLiteral("x")), std::runtime_error);
}

void TestRecolorVariants::addedVariantsTakeTheirRecipes()
{
    groupThree();
    document->changeRecipe(group(0), recipe(0.2f), RecipeControl::Hue, false);
    const VariantsState before = stateOf(*document);
    const int steps = document->undoStack()->count();
    // Each variant brings one recipe per group, in the order of the groups, here three.
    const std::vector<VariantRecipes> added{
        {QStringLiteral("Night"), {recipe(0.0f, 0.5f), recipe(0.1f), recipe(0.0f)}},
        {QStringLiteral("Ghost"), {recipe(0.0f, 1.0f, true), recipe(0.0f), recipe(-0.2f, 1.5f)}}};

    // Nothing is added when one of them cannot be.
    std::vector<VariantRecipes> tooFew = added;
    // The first of the two is still valid, so this shows that the whole list is checked before
    // anything is added.
    tooFew[1].recipes.pop_back();
    QCOMPARE(thrownBy([&]() { document->addVariants(tooFew); }),
             QStringLiteral("The variant \"Ghost\" has 2 recipes for 3 groups."));
    std::vector<VariantRecipes> twice = added;
    // The clash is between two of the new names, not with a variant the document already has.
    twice[1].name = QStringLiteral("night");
    QCOMPARE(thrownBy([&]() { document->addVariants(twice); }),
             QStringLiteral("The name \"night\" is taken by the variant \"Night\"; names that differ only in "
                            "case are alike."));
    QVERIFY(stateOf(*document) == before);
    QCOMPARE(document->undoStack()->count(), steps);

    QSignalSpy shownChanges(document.get(), &RecolorDocument::shownVariantChanged);
    document->addVariants(added);
    QCOMPARE(document->undoStack()->count(), steps + 1);
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("Add Variants"));
    QCOMPARE(document->variantCount(), 3);
    // Several variants are added as one step, and the first of them is shown, with a single
    // signal.
    QCOMPARE(document->shownVariant(), 1);
    QCOMPARE(shownChanges.count(), 1);
    QVERIFY(paletteShowsItsVariant(*document));
    for (int v = 1; v < 3; ++v) {
        const VariantRecipes recipes = document->variantRecipes(v);
        // Position 0 is the variant that was there before, so the added ones are offset by one.
        QCOMPARE(recipes.name, added[std::size_t(v - 1)].name);
        for (std::size_t g = 0; g < 3; ++g)
            QCOMPARE(PaletteState::recipeBits(recipes.recipes[g]),
                     PaletteState::recipeBits(added[std::size_t(v - 1)].recipes[g]));
    }
    document->undoStack()->undo();
    QVERIFY(stateOf(*document) == before);
    QCOMPARE(document->shownVariant(), 0);
    QVERIFY(paletteShowsItsVariant(*document));
}

void TestRecolorVariants::groupEditsApplyToEveryVariant()
{
    threeVariants();
    const VariantsState before = stateOf(*document);
    // Held as a pointer, as the position may not stay the same through the group edits below.
    const auto reds = group(0);

    // A new group has the reset recipe in every variant; the group it came from keeps its own.
    document->showVariant(1);
    // Takes two of the four reds, so the group they came from lives on with the other two.
    const auto made = document->createGroup(colors(0, 2));
    for (int v = 0; v < 3; ++v) {
        QCOMPARE(PaletteState::recipeBits(document->variantRecipe(v, *made)),
                 PaletteState::recipeBits(PaletteGroupRemapParams{}));
        QCOMPARE(PaletteState::recipeBits(document->variantRecipe(v, *reds)),
                 before.recipes[std::size_t(v)][0]);
    }
    // Appended colors take the group's recipe in every variant.
    const auto blue = colors(8, 1).front();
    document->appendToGroup({blue}, reds);
    for (int v = 0; v < 3; ++v) {
        // The group's parameters and the colors' remapped values are those of the shown variant,
        // so each has to be shown to be read.
        document->showVariant(v);
        QCOMPARE(PaletteState::recipeBits(reds->GetRemapParams()), before.recipes[std::size_t(v)][0]);
        // remappedValuesUnder lists its values in the order of the members, so the color's place
        // among them picks the value to compare.
        const std::size_t at = std::size_t(std::find(reds->members().begin(), reds->members().end(), blue) -
                                           reds->members().begin());
        QCOMPARE(blue->GetRemappedColor().rgba(), reds->remappedValuesUnder(reds->GetRemapParams())[at]);
    }
    // Reset Groups gives the one group the reset recipe in every variant.
    document->resetGroups();
    for (int v = 0; v < 3; ++v)
        QCOMPARE(recipeBitsOf(*document, v),
                 std::vector<QByteArray>{PaletteState::recipeBits(PaletteGroupRemapParams{})});
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("Reset Groups"));

    // Undone with another variant shown, every variant gets its recipes back.
    document->showVariant(2);
    document->undoStack()->undo();
    document->undoStack()->undo();
    document->showVariant(0);
    document->undoStack()->undo();
    QVERIFY(paletteShowsItsVariant(*document));
    QVERIFY(stateOf(*document) == before);
}

void TestRecolorVariants::addedImagesBringAGroupResetInEveryVariant()
{
    threeVariants();
    // B is shown when the images are added, yet the new group must have the reset recipe in A and
    // C as well.
    document->showVariant(1);
    const VariantsState before = stateOf(*document);
    QImage more(2, 1, QImage::Format_ARGB32);
    more.setPixel(0, 0, qRgb(250, 0, 0));
    more.setPixel(1, 0, qRgb(0, 0, 250));
    Palette gathered;
    gathered.AddImageColors(more);

    const auto added =
        document->addImages({{QStringLiteral("more.png"), std::make_shared<QImage>(more)}}, gathered);
    QVERIFY(added);
    for (int v = 0; v < 3; ++v)
        QCOMPARE(PaletteState::recipeBits(document->variantRecipe(v, *added)),
                 PaletteState::recipeBits(PaletteGroupRemapParams{}));
    // A second step, which belongs to B alone, on a group that undoing the first step removes.
    document->changeRecipe(added, recipe(0.3f), RecipeControl::Hue, false);
    const VariantsState after = stateOf(*document);

    document->showVariant(2);
    document->undoStack()->undo();
    document->showVariant(0);
    document->undoStack()->undo();
    QVERIFY(paletteShowsItsVariant(*document));
    QVERIFY(stateOf(*document) == before);
    document->undoStack()->redo();
    // The group is back after the first redo; the second then has to return to B by itself.
    document->showVariant(2);
    document->undoStack()->redo();
    QCOMPARE(document->shownVariant(), 1);
    QVERIFY(paletteShowsItsVariant(*document));
    QVERIFY(stateOf(*document) == after);
}

void TestRecolorVariants::recipePreviewEndsWhenAnotherVariantIsShown()
{
    threeVariants();
    const VariantsState before = stateOf(*document);
    document->previewRecipe(group(2), recipe(0.45f));
    // The preview shows in the shown variant's colors, and in no other variant's.
    QCOMPARE(document->variantRemappedColors(0), PaletteState::of(document->palette()).remapped);
    QCOMPARE(document->variantRemappedColors(1), before.remapped[1]);
    // Showing another variant drops the preview, so going back to A finds the recipe from before
    // it.
    document->showVariant(1);
    QVERIFY(paletteShowsItsVariant(*document));
    document->showVariant(0);
    QVERIFY(stateOf(*document) == before);
    // Nothing is left to put back.
    int recipeChanges = 0;
    connect(document.get(), &RecolorDocument::recipeChanged, this,
            [&recipeChanges](const std::shared_ptr<PaletteGroup>&) { ++recipeChanges; });
    // Must be a no-op: the preview has already ended, so no recipe change is reported.
    document->revertRecipePreview();
    QCOMPARE(recipeChanges, 0);
}

void TestRecolorVariants::setReplacedWithVariants()
{
    Palette palette;
    palette.AddImageColors(SpriteSet::sprite());
    palette.Reset();
    {
        const auto all = palette.GetAllColors();
        // Leaves colors 0 to 5 in group 0 and puts 6 to 11 in group 1, so each variant of this set
        // needs two recipes.
        palette.CreateGroup({all.begin() + 6, all.end()});
        // The recipes set on the palette itself become those of the first variant; the list below
        // names the variants after it.
        palette.GetPaletteGroup(0)->SetRemapParams(recipe(0.3f));
    }
    const std::vector<VariantRecipes> further{{QStringLiteral("Dusk"), {recipe(0.0f), recipe(0.5f, 0.5f)}}};
    std::vector<VariantRecipes> wrong = further;
    // Three recipes for two groups, which must be refused.
    wrong.front().recipes.push_back(recipe(0.1f));
    const VariantsState before = stateOf(*document);
    QVERIFY_EXCEPTION_THROWN(document->replaceSet({}, palette, QStringLiteral("Day"), wrong),
                             std::runtime_error);
    QVERIFY_EXCEPTION_THROWN(document->replaceSet({}, palette, QStringLiteral("dusk"), further),
                             std::runtime_error);
    // A refused replacement leaves the old set as it was, so the checks run before anything is
    // replaced.
    QVERIFY(stateOf(*document) == before);

    QSignalSpy listChanges(document.get(), &RecolorDocument::variantsChanged);
    document->addVariant(QStringLiteral("Gone with the set"));
    document->replaceSet({}, palette, QStringLiteral("Day"), further);
    // One signal for the added variant and one for the replaced set.
    QCOMPARE(listChanges.count(), 2);
    QCOMPARE(document->variantCount(), 2);
    QCOMPARE(document->shownVariant(), 0);
    QCOMPARE(document->variantName(0), QStringLiteral("Day"));
    // QCOMPARE allows floats a tiny difference; the comparison of recipe bits below does not.
    QCOMPARE(document->variantRecipes(0).recipes[0].hueShift, 0.3f);
    QCOMPARE(document->variantRecipes(1).name, QStringLiteral("Dusk"));
    QCOMPARE(PaletteState::recipeBits(document->variantRecipes(1).recipes[1]),
             PaletteState::recipeBits(recipe(0.5f, 0.5f)));
    QVERIFY(paletteShowsItsVariant(*document));
    QVERIFY(!document->isModified());
    // The added variant went with the old set, and so did its step: a replacement cannot be
    // undone.
    QCOMPARE(document->undoStack()->count(), 0);
}

// A core application is enough here, since the images are used without any window.
QTEST_GUILESS_MAIN(TestRecolorVariants)
#include "tst_RecolorVariants.moc"
