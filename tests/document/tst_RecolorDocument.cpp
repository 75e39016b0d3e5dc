/*
 * Drives a RecolorDocument through its public calls and checks that its palette, undo history,
 * image list and signals agree. A typical test records a PaletteState and a step count, makes an
 * edit or a preview, and compares both again, often after undo and redo. init() supplies a new
 * document with a single group, and many tests call groupThree() first to get three distinct
 * groups. Previews are expected to change the palette without adding a step until a later call
 * keeps or drops them. One test replays random histories against a list of recorded states.
 */
#include "SpriteSet.h"
#include "common/PaletteState.h"
#include "common/Recipes.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "model/PaletteGrouping.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

namespace {

// Twelve colors: reds, greens, blues and one half-transparent gray.
enum class Edit {
    // Each value needs a row in undoGivesBackTheEarlierState_data() and a case in the switch of
    // the test. Without a case nothing is edited, and the check that the state has changed fails.
    CreateGroup,
    AppendToGroup,
    ResetGroups,
    ResetRecipes,
    ChangeRecipe,
    LoadGroups,
    LoadRecipes,
    Regroup
};

} // namespace

// addColumn and QFETCH pass values through Qt's meta-type system, so the enum is declared to it
// here. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class TestRecolorDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void undoGivesBackTheEarlierState_data();
    void undoGivesBackTheEarlierState();
    void dragOfManyStepsIsOneStep();
    void stepsOfOtherControlsOrGroupsStaySeparate();
    void gestureEndingWhereItBeganLeavesNoStep();
    void stepsMergeOnlyWhileTheGestureContinues();
    void recipePreviewEndsInOneStepOrIsPutBack_data();
    void recipePreviewEndsInOneStepOrIsPutBack();
    void regroupingPreviewIsReported();
    void failedPaletteReadChangesNothing();
    void cancelledRegroupingLeavesNoStep();
    void modifiedFollowsEditsUndoAndSave();
    void addedImagesJoinOneNewGroup();
    void addingImagesIsAStepOfItsOwn();
    void generatedHistoriesReplayExactly();
    void stepThatNoLongerFitsLeavesTheHistory();

private:
    // Three groups with recipes of their own: reds (shifted), greens (transparent), blues.
    void groupThree();
    // Looks the colors up anew on each call. No range is checked, so first + count must not exceed
    // the number of colors in the palette.
    std::vector<std::shared_ptr<PaletteColor>> colors(int first, int count) const;

    // Replaced before each test, so groups, spies and stack pointers taken from it must not be
    // carried over to another test.
    std::unique_ptr<RecolorDocument> document;
};

void TestRecolorDocument::init()
{
    // Qt Test calls init() before each test function and each data row, so no history or grouping
    // leaks from one to the next.
    document = SpriteSet::openDocument();
}

std::vector<std::shared_ptr<PaletteColor>> TestRecolorDocument::colors(int first, int count) const
{
    return SpriteSet::colors(*document, first, count);
}

void TestRecolorDocument::groupThree()
{
    // The document starts with one group. Moving positions 4 to 7 and then 8 to 11 out of it
    // leaves the reds as group 0, the greens as group 1 and the blues with the gray as group 2;
    // the tests rely on these indices.
    document->createGroup(colors(4, 4));
    document->createGroup(colors(8, 4));
    // These calls leave steps in the history too, so the tests compare with a step count taken
    // after groupThree() and not with zero.
    document->changeRecipe(document->palette().GetPaletteGroup(0), recipe(0.25f, 1.5f), RecipeControl::Hue,
                           false);
    // Group 2 gets no recipe. Other tests depend on that: gestureEndingWhereItBeganLeavesNoStep()
    // returns to recipe(0.0f) as the starting value.
    document->changeRecipe(document->palette().GetPaletteGroup(1), recipe(0.0f, 1.0f, true),
                           RecipeControl::Opacity, false);
}

void TestRecolorDocument::undoGivesBackTheEarlierState_data()
{
    // The column names must match the variable names in the QFETCH lines of the test, as Qt looks
    // the data up by them.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("stepName");
    QTest::newRow("create group") << Edit::CreateGroup << "Create Group";
    QTest::newRow("append to group") << Edit::AppendToGroup << "Append to Group";
    QTest::newRow("reset groups") << Edit::ResetGroups << "Reset Groups";
    QTest::newRow("reset recolors") << Edit::ResetRecipes << "Reset Recolors";
    // The name of a recipe step follows the control that is passed along, here
    // RecipeControl::ValueScale in the matching case.
    QTest::newRow("recipe") << Edit::ChangeRecipe << "Value Scale";
    QTest::newRow("open original palette") << Edit::LoadGroups << "Open Original Palette";
    QTest::newRow("open recolor palette") << Edit::LoadRecipes << "Open Recolor Palette";
    QTest::newRow("automatic grouping") << Edit::Regroup << "Automatic Group Generation";
}

void TestRecolorDocument::undoGivesBackTheEarlierState()
{
    // Runs one edit per data row and puts every row through the same checks: the state changed,
    // one named step was added, and undo, redo and a second undo land exactly on the recorded
    // states.
    QFETCH(Edit, edit);
    QFETCH(QString, stepName);
    groupThree();

    // Palette images of another grouping and other recipes of the same colors.
    Palette other;
    // Built from the same sprite, so its colors match those of the document while its groups and
    // recipes differ.
    other.AddImageColors(SpriteSet::sprite());
    other.Reset();
    {
        auto all = other.GetAllColors();
        // Takes one red, one green and one blue, so this grouping cuts across the three groups of
        // the document. The other nine colors stay in group 0.
        other.CreateGroup({all[0], all[5], all[9]});
        other.GetPaletteGroup(0)->SetRemapParams(recipe(0.5f));
        other.GetPaletteGroup(1)->SetRemapParams(recipe(-0.1f, 0.5f));
    }
    // The first argument is false for the image that loadGroups() reads and true for the one that
    // loadRecipes() reads below.
    const auto originalImage = other.SaveToPaletteImage(false, true, true, 16, 16);
    const int undoneBefore = document->undoStack()->count();
    const PaletteState before = PaletteState::of(document->palette());
    // Created after the setup, so it counts just the signals of the edit and of the undos and
    // redos that follow.
    QSignalSpy changes(document.get(), &RecolorDocument::groupsChanged);

    switch (edit) {
    case Edit::CreateGroup:
        // Position 1 is a red and position 6 a green, so the new group draws on two groups and
        // undo has to return each color to its own.
        document->createGroup({colors(0, 12)[1], colors(0, 12)[6]});
        break;
    case Edit::AppendToGroup:
        // Moves two of the four blues to the reds, so the source group shrinks but does not
        // vanish.
        document->appendToGroup(colors(8, 2), document->palette().GetPaletteGroup(0));
        break;
    case Edit::ResetGroups:
        document->resetGroups();
        break;
    case Edit::ResetRecipes:
        document->resetRecipes();
        break;
    case Edit::ChangeRecipe:
        // Group 2 still has its starting recipe, so this is sure to be a change.
        document->changeRecipe(document->palette().GetPaletteGroup(2), recipe(0.0f, 0.25f),
                               RecipeControl::ValueScale, false);
        break;
    case Edit::LoadGroups:
        document->loadGroups(*originalImage, QStringLiteral("Palette_p0.png"));
        break;
    case Edit::LoadRecipes: {
        // A recolor palette of the same three groups with recipes of its own.
        Palette recolors;
        recolors.AddImageColors(SpriteSet::sprite());
        recolors.Reset();
        const auto all = recolors.GetAllColors();
        // Repeats the membership that groupThree() makes, positions 4 to 7 and 8 to 11, so that
        // the recipes belong to the same groups as in the document.
        recolors.CreateGroup({all.begin() + 4, all.begin() + 8});
        recolors.CreateGroup({all.begin() + 8, all.end()});
        recolors.GetPaletteGroup(2)->SetRemapParams(recipe(0.75f, 2.0f));
        document->loadRecipes(*recolors.SaveToPaletteImage(true, true, true, 16, 16),
                              QStringLiteral("Recolor_p0.png"));
        break;
    }
    case Edit::Regroup:
        // Two previews with different cluster counts run before the finish. Together they must
        // give one step, and its undo must lead to the state before beginRegrouping(), not to the
        // first preview.
        document->beginRegrouping();
        document->previewRegrouping(
            [](Palette& palette) { palette.CreateGroupsByClustering(5, ColorClustering::Settings()); });
        document->previewRegrouping(
            [](Palette& palette) { palette.CreateGroupsByClustering(2, ColorClustering::Settings()); });
        document->finishRegrouping(true);
        break;
    }
    const PaletteState after = PaletteState::of(document->palette());
    // An edit that did nothing would pass all the undo comparisons below, so a real change is
    // required first.
    QVERIFY(!(after == before));
    QCOMPARE(document->undoStack()->count(), undoneBefore + 1);
    QCOMPARE(document->undoStack()->undoText(), stepName);

    document->undoStack()->undo();
    QVERIFY(PaletteState::of(document->palette()) == before);
    document->undoStack()->redo();
    QVERIFY(PaletteState::of(document->palette()) == after);
    // The second undo shows that redo left the step in a condition to be undone again, with the
    // same groups and colors.
    document->undoStack()->undo();
    QVERIFY(PaletteState::of(document->palette()) == before);
    // The edit, two undos and one redo give four occasions to report, of which at least three must
    // be seen. Recipe changes are left out here; the recipe preview test watches recipeChanged for
    // them.
    if (edit != Edit::ChangeRecipe)
        QVERIFY(changes.count() >= 3);
}

void TestRecolorDocument::dragOfManyStepsIsOneStep()
{
    groupThree();
    const auto blues = document->palette().GetPaletteGroup(2);
    const PaletteState before = PaletteState::of(document->palette());
    const int steps = document->undoStack()->count();
    // The hue shift runs from 0.01 to 0.20. The first call finds the greens' opacity step on top
    // and cannot join it, so it adds a step; the other nineteen join that one.
    for (int i = 1; i <= 20; ++i)
        document->changeRecipe(blues, recipe(i / 100.0f), RecipeControl::Hue, true);
    QCOMPARE(document->undoStack()->count(), steps + 1);
    // The merged step must hold the last value of the drag, while its undo leads back to the value
    // before the first.
    QCOMPARE(blues->GetRemapParams().hueShift, 0.2f);
    document->undoStack()->undo();
    QVERIFY(PaletteState::of(document->palette()) == before);
}

void TestRecolorDocument::stepsOfOtherControlsOrGroupsStaySeparate()
{
    groupThree();
    const auto reds = document->palette().GetPaletteGroup(0);
    const auto blues = document->palette().GetPaletteGroup(2);
    const int steps = document->undoStack()->count();
    // Starts from the current recipe and keeps adding to it, so each call changes one value: the
    // second still carries the hue shift of 0.1 from the first.
    PaletteGroupRemapParams edited = blues->GetRemapParams();
    edited.hueShift = 0.1f;
    document->changeRecipe(blues, edited, RecipeControl::Hue, true);
    edited.valueShift = 0.2f;
    // All three calls ask to continue a gesture. This one differs from the step before in its
    // control, and the next one differs in its group only, so each condition is tested alone.
    document->changeRecipe(blues, edited, RecipeControl::Value, true);
    PaletteGroupRemapParams redEdit = reds->GetRemapParams();
    redEdit.valueShift = 0.3f;
    document->changeRecipe(reds, redEdit, RecipeControl::Value, true);
    QCOMPARE(document->undoStack()->count(), steps + 3);

    // Takes back the step of the reds alone; had the two Value steps merged, the blues would not
    // keep their 0.2.
    document->undoStack()->undo();
    QCOMPARE(reds->GetRemapParams().valueShift, 0.0f);
    QCOMPARE(blues->GetRemapParams().valueShift, 0.2f);
}

void TestRecolorDocument::gestureEndingWhereItBeganLeavesNoStep()
{
    groupThree();
    const auto blues = document->palette().GetPaletteGroup(2);
    const int steps = document->undoStack()->count();
    document->changeRecipe(blues, recipe(0.3f), RecipeControl::Hue, true);
    // The blues began with the recipe that recipe(0.0f) gives, so the merged step would go from a
    // state to the same state. It has to leave the stack instead of staying as an undo without
    // effect.
    document->changeRecipe(blues, recipe(0.0f), RecipeControl::Hue, true);
    QCOMPARE(document->undoStack()->count(), steps);
}

void TestRecolorDocument::stepsMergeOnlyWhileTheGestureContinues()
{
    groupThree();
    const auto blues = document->palette().GetPaletteGroup(2);
    const int steps = document->undoStack()->count();
    // Two clicks on the same control are two gestures; a continuing step joins the second.
    document->changeRecipe(blues, recipe(0.1f), RecipeControl::Hue, false);
    // The last argument decides about merging: false starts a new step even for the same group and
    // control, true on the next call joins this one.
    document->changeRecipe(blues, recipe(0.2f), RecipeControl::Hue, false);
    document->changeRecipe(blues, recipe(0.3f), RecipeControl::Hue, true);
    QCOMPARE(document->undoStack()->count(), steps + 2);
    // The top step now runs from 0.1 to 0.3, so undo gives 0.1 and never shows the 0.2 in between.
    document->undoStack()->undo();
    QCOMPARE(blues->GetRemapParams().hueShift, 0.1f);
}

void TestRecolorDocument::recipePreviewEndsInOneStepOrIsPutBack_data()
{
    QTest::addColumn<int>("ending"); // 0 kept, 1 put back, 2 kept as it was
    QTest::newRow("kept") << 0;
    QTest::newRow("put back") << 1;
    QTest::newRow("kept as it was") << 2;
}

void TestRecolorDocument::recipePreviewEndsInOneStepOrIsPutBack()
{
    QFETCH(int, ending);
    groupThree();
    // The reds carry a hue shift of 0.25 from groupThree(), so a preview that is put back must
    // restore that recipe and not a default one.
    const auto reds = document->palette().GetPaletteGroup(0);
    // A copy, since the previews below change the recipe held by the group.
    const PaletteGroupRemapParams original = reds->GetRemapParams();
    const PaletteState before = PaletteState::of(document->palette());
    const int steps = document->undoStack()->count();
    std::vector<std::shared_ptr<PaletteGroup>> recipeChanges;
    connect(
        document.get(), &RecolorDocument::recipeChanged, this,
        [&recipeChanges](std::shared_ptr<PaletteGroup> group) { recipeChanges.push_back(std::move(group)); });

    document->previewKeyColor(reds, QColor(Qt::blue));
    document->previewRecipe(reds, recipe(0.4f));
    // Previews are shown and reported, but they are no steps and no unsaved work of their own.
    QCOMPARE(reds->GetRemapParams().hueShift, 0.4f);
    // Each of the two previews reports the group once, also when it replaces an earlier preview.
    QCOMPARE(recipeChanges, (std::vector<std::shared_ptr<PaletteGroup>>{reds, reds}));
    QCOMPARE(document->undoStack()->count(), steps);

    switch (ending) {
    case 0:
        document->changeRecipe(reds, recipe(0.6f), RecipeControl::KeyColor, false);
        break;
    case 1:
        document->revertRecipePreview();
        break;
    case 2:
        // Confirms the recipe from before the preview. The group must change back from 0.4, but as
        // nothing differs from the start, no step is due.
        document->changeRecipe(reds, original, RecipeControl::KeyColor, false);
        break;
    }
    // Two previews and one ending: each of the three ways to end reports exactly once.
    QCOMPARE(recipeChanges.size(), std::size_t(3));
    if (ending == 0) {
        QCOMPARE(document->undoStack()->count(), steps + 1);
        QCOMPARE(document->undoStack()->undoText(), QStringLiteral("Key Color"));
        QCOMPARE(reds->GetRemapParams().hueShift, 0.6f);
        // The step starts from the recipe before the preview, not from the preview.
        document->undoStack()->undo();
    } else {
        QCOMPARE(document->undoStack()->count(), steps);
    }
    QVERIFY(PaletteState::of(document->palette()) == before);
    // A later edit does not put back a preview that has ended.
    document->revertRecipePreview();
    // Keeping the recipe gives two previews, one change and one undo, so four reports; the other
    // endings stay at three. The extra revertRecipePreview() must add none.
    QCOMPARE(recipeChanges.size(), std::size_t(ending == 0 ? 4 : 3));
}

void TestRecolorDocument::regroupingPreviewIsReported()
{
    groupThree();
    const int steps = document->undoStack()->count();
    QSignalSpy changes(document.get(), &RecolorDocument::groupsChanged);
    document->beginRegrouping();
    document->previewRegrouping(
        [](Palette& palette) { palette.CreateGroupsByClustering(2, ColorClustering::Settings()); });
    // One preview gives one signal, and beginRegrouping() on its own gives none.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(document->palette().GetPaletteGroupCount(), 2);
    // The palette already shows two groups, yet the history stays as it was until
    // finishRegrouping(true).
    QCOMPARE(document->undoStack()->count(), steps);
    document->finishRegrouping(true);
    QCOMPARE(document->undoStack()->count(), steps + 1);
}

void TestRecolorDocument::failedPaletteReadChangesNothing()
{
    groupThree();
    const PaletteState before = PaletteState::of(document->palette());
    const int steps = document->undoStack()->count();
    // An ordinary sprite stands for any image that is not laid out as a palette.
    QImage notAPalette = SpriteSet::sprite();
    QVERIFY_EXCEPTION_THROWN(document->loadGroups(notAPalette, QStringLiteral("a.png")), std::runtime_error);
    QVERIFY_EXCEPTION_THROWN(document->loadRecipes(notAPalette, QStringLiteral("a.png")), std::runtime_error);
    // Holds only if a load throws before it has touched groups, recipes or history; one that
    // changed the palette while reading would fail here.
    QVERIFY(PaletteState::of(document->palette()) == before);
    QCOMPARE(document->undoStack()->count(), steps);
}

void TestRecolorDocument::cancelledRegroupingLeavesNoStep()
{
    groupThree();
    const PaletteState before = PaletteState::of(document->palette());
    const int steps = document->undoStack()->count();
    document->beginRegrouping();
    QVERIFY(document->isRegrouping());
    document->previewRegrouping(
        [](Palette& palette) { palette.CreateGroupsByClustering(4, ColorClustering::Settings()); });
    // With false the groups from before beginRegrouping() come back, although the preview had
    // already replaced them with clusters.
    document->finishRegrouping(false);
    QVERIFY(!document->isRegrouping());
    QVERIFY(PaletteState::of(document->palette()) == before);
    QCOMPARE(document->undoStack()->count(), steps);
}

void TestRecolorDocument::modifiedFollowsEditsUndoAndSave()
{
    QSignalSpy modified(document.get(), &RecolorDocument::modifiedChanged);
    QVERIFY(!document->isModified());
    document->createGroup(colors(0, 2));
    QVERIFY(document->isModified());
    document->undoStack()->undo();
    QVERIFY(!document->isModified());
    document->undoStack()->redo();
    document->markSaved();
    QVERIFY(!document->isModified());
    // The saved point is now one step ahead, so going back from it counts as a change, although
    // this same state was unmodified before the save.
    document->undoStack()->undo();
    QVERIFY(document->isModified());
    // One signal for each change of the flag: on at the edit, off at undo, on at redo, off at the
    // save, on at the last undo.
    QCOMPARE(modified.count(), 5);

    Palette fresh;
    fresh.AddImageColors(SpriteSet::sprite());
    fresh.Reset();
    // A new set starts with an empty history and counts as unmodified, even though the old one had
    // unsaved changes.
    document->replaceSet({}, std::move(fresh));
    QVERIFY(!document->isModified());
    QCOMPARE(document->undoStack()->count(), 0);
}

void TestRecolorDocument::addedImagesJoinOneNewGroup()
{
    groupThree();
    const PaletteState before = PaletteState::of(document->palette());
    // Of the four pixels two bring a new color, the first and the last, which is why the added
    // group holds two.
    QImage more(4, 1, QImage::Format_ARGB32);
    more.setPixel(0, 0, qRgb(250, 0, 0));
    more.setPixel(1, 0, SpriteSet::sprite().pixel(0, 0)); // known already
    more.setPixel(2, 0, qRgba(0, 0, 0, 0));               // transparent: no color
    more.setPixel(3, 0, qRgb(0, 0, 250));
    Palette gathered;
    gathered.AddImageColors(more);

    const auto added =
        document->addImages({{QStringLiteral("more.png"), std::make_shared<QImage>(more)}}, gathered);
    QVERIFY(added);
    QCOMPARE(document->palette().GetPaletteGroupCount(), 4);
    QCOMPARE(document->palette().GetPaletteGroup(3), added);
    QCOMPARE(added->GetColorCount(), 2);
    QCOMPARE(added->GetAllColors()[0]->GetColor().rgba(), qRgb(250, 0, 0));
    QCOMPARE(added->GetAllColors()[1]->GetColor().rgba(), qRgb(0, 0, 250));
    // The groups are compared by handle, so the earlier ones must be the same objects at the same
    // positions, with their members untouched.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(document->palette().GetPaletteGroup(i), before.groups[size_t(i)]);
        QCOMPARE(document->palette().GetPaletteGroup(i)->GetAllColors(), before.members[size_t(i)]);
    }
    QCOMPARE(document->images().size(), size_t(2));
    QVERIFY(document->isModified());

    // The same colors again add no group.
    QVERIFY(!document->addImages({}, gathered));
    QCOMPARE(document->palette().GetPaletteGroupCount(), 4);
}

void TestRecolorDocument::addingImagesIsAStepOfItsOwn()
{
    groupThree();
    // Moves the saved point to the end of the setup, so that undoing the three steps below must
    // arrive at an unmodified document.
    document->markSaved();
    const int earlierSteps = document->undoStack()->count();
    const PaletteState before = PaletteState::of(document->palette());
    const auto colorsBefore = document->palette().GetAllColors();
    QImage more(2, 1, QImage::Format_ARGB32);
    more.setPixel(0, 0, qRgb(250, 0, 0));
    more.setPixel(1, 0, SpriteSet::sprite().pixel(0, 0)); // known already
    Palette gathered;
    gathered.AddImageColors(more);

    const auto added =
        document->addImages({{QStringLiteral("more.png"), std::make_shared<QImage>(more)}}, gathered);
    QVERIFY(added);
    const auto newColor = document->palette().GetAllColors().back();
    QCOMPARE(document->undoStack()->count(), earlierSteps + 1);
    QVERIFY(document->isModified());
    // A later step holds the new group and color.
    document->changeRecipe(added, recipe(0.5f), RecipeControl::Hue, false);
    // The added group holds newColor alone, as the other pixel was known, so this step takes its
    // last color. Undo has to refill that group before the earlier steps are taken back.
    document->createGroup({newColor, colorsBefore[0]});
    const PaletteState afterAll = PaletteState::of(document->palette());

    document->undoStack()->undo();
    document->undoStack()->undo();
    document->undoStack()->undo();
    QVERIFY(PaletteState::of(document->palette()) == before);
    QCOMPARE(document->palette().GetAllColors(), colorsBefore);
    // The lookup by color must forget the new color as well, not just the list and the groups.
    QVERIFY(!document->palette().GetPaletteColor(QColor(250, 0, 0)));
    QCOMPARE(document->images().size(), size_t(1));
    QVERIFY(!document->isModified());

    // The earlier history is still there.
    QVERIFY(document->undoStack()->canUndo());
    // The stack counts undone steps too, until a new edit drops them.
    QCOMPARE(document->undoStack()->count(), earlierSteps + 3);

    document->undoStack()->redo();
    // Redo must bring back the same color and group objects, not equal copies, because the later
    // steps hold these handles and are redone next.
    QCOMPARE(document->palette().GetAllColors().back(), newColor);
    QCOMPARE(document->palette().GetPaletteGroup(3), added);
    QCOMPARE(document->palette().GetPaletteColor(QColor(250, 0, 0)), newColor);
    QCOMPARE(document->images().size(), size_t(2));
    document->undoStack()->redo();
    document->undoStack()->redo();
    QVERIFY(PaletteState::of(document->palette()) == afterAll);
    QVERIFY(document->isModified());
}

void TestRecolorDocument::stepThatNoLongerFitsLeavesTheHistory()
{
    groupThree();
    // Leaves positions 2 and 3 in group 0. The removal below then takes position 2 out directly,
    // without a step, so the groups no longer match what this step left behind.
    document->createGroup(colors(0, 2));
    // Groups changed behind the history's back, as only a fault could do it.
    document->palette().GetPaletteGroup(0)->RemoveColor(colors(2, 1).front());
    const PaletteState changed = PaletteState::of(document->palette());
    const int steps = document->undoStack()->count();
    QSignalSpy groupsChanged(document.get(), &RecolorDocument::groupsChanged);

    // Must come before the undo. It also makes the warning a requirement: the test fails if no
    // message naming the step appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Create Group")));
    document->undoStack()->undo();
    QVERIFY(PaletteState::of(document->palette()) == changed);
    // The step is removed instead of being applied to groups it does not fit, and the palette
    // stays as found. The change is still reported once.
    QCOMPARE(document->undoStack()->count(), steps - 1);
    QCOMPARE(groupsChanged.count(), 1);
}

// Runs with a QCoreApplication, which is enough because the suite works on images and colors and
// opens no window.
QTEST_GUILESS_MAIN(TestRecolorDocument)
// Random histories of moves of selections (as the window makes them: no color twice, here with
// empty handles too, whole groups that the move empties and colors already in the target) and
// recipe changes on random palettes, with undos in between that drop steps: every undo and
// redo must give back the state that the palette had at that point, to the bit.
void TestRecolorDocument::generatedHistoriesReplayExactly()
{
    // The fixed seed makes the same build repeat the same rounds, so the round and step named in a
    // failure can be reached again.
    std::mt19937 rng(17);
    for (int round = 0; round < 25; ++round) {
        // Gives 8 to 55 colors, of which every seventh, from position 0 on, is half transparent.
        const int colorCount = 8 + int(rng() % 48);
        QImage image(colorCount, 1, QImage::Format_ARGB32);
        for (int i = 0; i < colorCount; ++i)
            image.setPixel(
                i, 0, qRgba(int(rng() % 256), int(rng() % 256), int(rng() % 256), i % 7 == 0 ? 128 : 255));
        Palette palette;
        palette.AddImageColors(image);
        palette.Reset();
        document->replaceSet({}, std::move(palette));
        const auto all = document->palette().GetAllColors();
        QUndoStack* history = document->undoStack();
        // states[n] is the palette after n steps, with the start at 0. That matches the index of
        // the stack, which replaceSet() has just brought back to zero.
        std::vector<PaletteState> states{PaletteState::of(document->palette())};
        // Every color must be in exactly one group, and the state now must be the one of that
        // point.
        const auto trouble = [&]() -> QString {
            const std::size_t at = std::size_t(history->index());
            const PaletteState now = PaletteState::of(document->palette());
            std::vector<std::shared_ptr<PaletteColor>> listed;
            for (const auto& members : now.members)
                listed.insert(listed.end(), members.begin(), members.end());
            // Sorting both lists by handle compares them regardless of group order. A lost color
            // makes the list too short and a color in two groups makes it too long.
            std::sort(listed.begin(), listed.end());
            auto sorted = all;
            std::sort(sorted.begin(), sorted.end());
            if (listed != sorted)
                return QStringLiteral("colors not in exactly one group");
            if (now != states[at])
                return QStringLiteral("not the state of step %1").arg(at);
            return {};
        };

        for (int step = 0; step < 24; ++step) {
            const QString where = QStringLiteral("round %1 step %2: ").arg(round).arg(step);
            // 0 undoes, 1 and 2 create a group, 3 and 4 append, 5 and 6 change a recipe. With
            // nothing to undo, 0 falls through to creating a group.
            const int kind = int(rng() % 7);
            const int groupCount = document->palette().GetPaletteGroupCount();
            const auto group = document->palette().GetPaletteGroup(int(rng() % unsigned(groupCount)));
            std::vector<std::shared_ptr<PaletteColor>> picked;
            // Every fifth step draws up to 30 times, the others up to 5. Repeated draws are
            // skipped, so fewer colors may result, but at least one.
            const int size = 1 + int(rng() % (step % 5 == 0 ? 30 : 5));
            for (int i = 0; i < size; ++i) {
                const auto& color = all[rng() % all.size()];
                if (std::find(picked.begin(), picked.end(), color) == picked.end())
                    picked.push_back(color);
            }
            const auto pickAll = [&picked](const std::vector<std::shared_ptr<PaletteColor>>& colors) {
                for (const auto& color : colors)
                    if (std::find(picked.begin(), picked.end(), color) == picked.end())
                        picked.push_back(color);
            };
            if (rng() % 4 == 0)
                pickAll(
                    document->palette().GetPaletteGroup(int(rng() % unsigned(groupCount)))->GetAllColors());
            if (rng() % 4 == 0)
                pickAll(group->GetAllColors());
            // The first draw always adds a color, so the divisor is not zero. The empty handle
            // lands before an existing entry, at the front or in the middle.
            if (rng() % 5 == 0)
                picked.insert(picked.begin() + long(rng() % picked.size()), nullptr);
            if (kind == 0 && history->index() > 0) {
                // Goes back one to three steps but not past the start: with two steps applied, one
                // or two are undone.
                const int back = 1 + int(rng() % unsigned(std::min(3, history->index())));
                for (int i = 0; i < back; ++i) {
                    history->undo();
                    QVERIFY2(trouble().isEmpty(), qPrintable(where + trouble()));
                }
                continue;
            }
            if (kind <= 2) {
                document->createGroup(picked);
            } else if (kind <= 4) {
                document->appendToGroup(picked, group);
            } else {
                std::uniform_real_distribution<float> shift(-0.5f, 0.5f);
                // The false keeps each recipe change a step of its own, so that steps and recorded
                // states stay paired.
                document->changeRecipe(group, recipe(shift(rng), 1.0f + shift(rng), rng() % 9 == 0),
                                       RecipeControl(rng() % 6), false);
            }
            // Forgets the states of steps that the edit dropped. With four steps, two undone and
            // one new, the index is 3: states 0 to 2 stay and the new one becomes states[3].
            states.resize(std::size_t(history->index()));
            states.push_back(PaletteState::of(document->palette()));
            QVERIFY2(trouble().isEmpty(), qPrintable(where + trouble()));
        }
        const QString where = QStringLiteral("round %1: ").arg(round);
        while (history->canUndo()) {
            history->undo();
            QVERIFY2(trouble().isEmpty(), qPrintable(where + trouble()));
        }
        // Also replays steps that were still undone when the loop ended, since their states were
        // kept.
        while (history->canRedo()) {
            history->redo();
            QVERIFY2(trouble().isEmpty(), qPrintable(where + trouble()));
        }
        // Every group is as a rebuild from its members and recipe makes it.
        const PaletteState replayed = PaletteState::of(document->palette());
        // Writes the palette's own grouping back into it, so any value that a replayed step left
        // different from a full rebuild shows in the comparison.
        document->previewRegrouping(
            [](Palette& palette) { PaletteGrouping::of(palette).restoreInto(palette); });
        QVERIFY2(PaletteState::of(document->palette()) == replayed, qPrintable(where + "not as rebuilt"));
        // The rebuild served the comparison only, so it is dropped without a step before the next
        // round replaces the set.
        document->finishRegrouping(false);
    }
}

#include "tst_RecolorDocument.moc"
