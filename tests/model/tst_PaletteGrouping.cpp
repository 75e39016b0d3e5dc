#include "common/PaletteState.h"
#include "model/Palette.h"
#include "model/PaletteGrouping.h"

#include <QImage>
#include <QtTest>

#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using ColorList = std::vector<std::shared_ptr<PaletteColor>>;

// Undo and redo of moves the way the document's steps do them: the grouping before a move is
// recorded as far as the move can change it and settled once the move is made; the grouping the
// move made is recorded at its first undo. The reference side records every step in full.
class History
{
public:
    History(Palette& palette, bool light) : palette(palette), light(light) {}

    void move(const ColorList& colors, const std::shared_ptr<PaletteGroup>& target)
    {
        Step step;
        step.before =
            light ? PaletteGrouping::ofMoving(palette, colors, target.get()) : PaletteGrouping::of(palette);
        if (target)
            palette.AppendGroup(colors, target);
        else
            palette.CreateGroup(colors);
        step.before.settleMove(palette);
        push(std::move(step));
    }

    // A change that no move record knows: a recipe, recorded in full as the document does.
    void setRecipe(const std::shared_ptr<PaletteGroup>& group, const PaletteGroupRemapParams& recipe)
    {
        Step step;
        step.before = PaletteGrouping::of(palette);
        group->SetRemapParams(recipe);
        push(std::move(step));
    }

    bool canUndo() const { return done > 0; }
    bool canRedo() const { return done < steps.size(); }
    std::size_t index() const { return done; }

    void undo()
    {
        Step& step = steps[--done];
        if (!step.afterRecorded) {
            step.after =
                light ? PaletteGrouping::ofChangedSince(palette, step.before) : PaletteGrouping::of(palette);
            step.afterRecorded = true;
        }
        step.before.restoreInto(palette);
    }

    void redo() { steps[done++].after.restoreInto(palette); }

    // What the newest record holds.
    std::size_t lastRecordSize() const { return steps[done - 1].before.memberEntryCount(); }

private:
    struct Step
    {
        PaletteGrouping before;
        PaletteGrouping after;
        bool afterRecorded = false;
    };

    void push(Step step)
    {
        steps.resize(done);
        steps.push_back(std::move(step));
        ++done;
    }

    Palette& palette;
    bool light;
    std::vector<Step> steps;
    std::size_t done = 0;
};

QByteArray recipeBits(const PaletteGroupRemapParams& p)
{
    return PaletteState::recipeBits(p);
}

// Whether each of the palette's colors is listed by two groups or more. Such a color's remapped
// color is whatever the holder recomputed last gave it, and an undo recomputes only the groups
// it records: one that records the whole grouping recomputes them all.
std::vector<bool> listedTwice(const Palette& palette)
{
    const ColorList colors = palette.GetAllColors();
    std::vector<bool> twice(colors.size(), false);
    std::map<const PaletteColor*, int> holders;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        ColorList members = palette.GetPaletteGroup(g)->GetAllColors();
        std::sort(members.begin(), members.end());
        members.erase(std::unique(members.begin(), members.end()), members.end());
        for (const auto& member : members)
            ++holders[member.get()];
    }
    for (std::size_t i = 0; i < colors.size(); ++i)
        twice[i] = holders[colors[i].get()] > 1;
    return twice;
}

// Everything a grouping decides, by value, so that two palettes of different color objects
// compare: members in order, membership of every palette value, recipes, both centroids and
// the remapped color of every color that one group lists. Empty when they agree, else the
// first difference.
QString difference(const Palette& palette, const Palette& reference)
{
    if (palette.GetPaletteGroupCount() != reference.GetPaletteGroupCount())
        return QStringLiteral("group count %1, expected %2")
            .arg(palette.GetPaletteGroupCount())
            .arg(reference.GetPaletteGroupCount());
    const ColorList colors = palette.GetAllColors();
    const ColorList referenceColors = reference.GetAllColors();
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
        const PaletteGroup& group = *palette.GetPaletteGroup(g);
        const PaletteGroup& expected = *reference.GetPaletteGroup(g);
        const ColorList members = group.GetAllColors();
        const ColorList expectedMembers = expected.GetAllColors();
        if (members.size() != expectedMembers.size())
            return QStringLiteral("group %1 has %2 members, expected %3")
                .arg(g)
                .arg(members.size())
                .arg(expectedMembers.size());
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i]->GetColor().rgba() != expectedMembers[i]->GetColor().rgba())
                return QStringLiteral("group %1 member %2").arg(g).arg(i);
        for (const auto& color : referenceColors)
            if (group.ContainsColor(color->GetColor()) != expected.ContainsColor(color->GetColor()))
                return QStringLiteral("group %1 membership of %2")
                    .arg(g)
                    .arg(color->GetColor().rgba(), 8, 16);
        if (recipeBits(group.GetRemapParams()) != recipeBits(expected.GetRemapParams()))
            return QStringLiteral("group %1 recipe").arg(g);
        if (group.GetOriginalColorCentroid().rgba() != expected.GetOriginalColorCentroid().rgba() ||
            group.GetRemapColorCentroid().rgba() != expected.GetRemapColorCentroid().rgba())
            return QStringLiteral("group %1 centroids").arg(g);
    }
    const std::vector<bool> twice = listedTwice(palette);
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (!twice[i] &&
            colors[i]->GetRemappedColor().rgba() != referenceColors[i]->GetRemappedColor().rgba())
            return QStringLiteral("remapped color %1").arg(i);
    return {};
}

PaletteGroupRemapParams randomRecipe(std::mt19937& rng)
{
    std::uniform_real_distribution<float> shift(-0.5f, 0.5f);
    PaletteGroupRemapParams recipe;
    recipe.hueShift = shift(rng);
    recipe.saturationShift = shift(rng);
    recipe.valueShift = shift(rng);
    recipe.valueScale = 1.0f + shift(rng);
    recipe.transparent = rng() % 11 == 0;
    return recipe;
}

QImage randomColors(std::mt19937& rng, int count)
{
    QImage image(count, 1, QImage::Format_ARGB32);
    for (int i = 0; i < count; ++i) {
        // A few grays (hue -1) and half-transparent colors among them.
        const int red = int(rng() % 256);
        const bool gray = rng() % 9 == 0;
        image.setPixel(i, 0,
                       qRgba(red, gray ? red : int(rng() % 256), gray ? red : int(rng() % 256),
                             rng() % 6 == 0 ? 128 : 255));
    }
    return image;
}

// Two palettes of the same colors, as different objects, and the same moves made on both.
struct Twins
{
    Palette light;
    Palette reference;

    explicit Twins(const QImage& image)
    {
        for (Palette* palette : {&light, &reference}) {
            palette->AddImageColors(image);
            palette->Reset();
        }
    }
};

// Random colors in two groups: the first `split` colors come last, in a group of their own.
Palette twoGroups(std::mt19937& rng, int colorCount, int split)
{
    Palette palette;
    palette.AddImageColors(randomColors(rng, colorCount));
    palette.Reset();
    const ColorList colors = palette.GetAllColors();
    palette.CreateGroup(ColorList(colors.begin(), colors.begin() + split));
    return palette;
}

// Rows for a case run once for each kind of move.
void moveRows()
{
    QTest::addColumn<bool>("append");
    QTest::newRow("create group") << false;
    QTest::newRow("append to group") << true;
}

} // namespace

class TestPaletteGrouping : public QObject
{
    Q_OBJECT

private slots:
    void generatedMovesUndoAndRedoAsFullRecordsDo();
    void recipesComeBackWithTheMembers_data();
    void recipesComeBackWithTheMembers();
    void recordHoldsTheMovedColorsOnly_data();
    void recordHoldsTheMovedColorsOnly();
    void fallsBackToWholeGroupings_data();
    void fallsBackToWholeGroupings();
    void restoringOutOfOrderThrowsAndChangesNothing();
};

// Random palettes and random histories of Create Group, Append to Group and recipe changes,
// with undos and redos in between; lists hold empty handles, colors already in the target and
// whole groups, and in some rounds repeated colors. After every step the palette with the
// lighter records must agree with one whose every record is the whole grouping (but for the
// remapped colors of colors that two groups list, which repeated colors bring about), and hold
// the very same objects as it did at that point of its history. Without repeated colors, it
// must also be just as it was then, recipes, key colors and remapped colors included; with
// them, even whole records need not give that back: rebuilding a group forgets which of its
// members were stale.
void TestPaletteGrouping::generatedMovesUndoAndRedoAsFullRecordsDo()
{
    std::mt19937 rng(23);
    for (int round = 0; round < 40; ++round) {
        Twins twins(randomColors(rng, 6 + int(rng() % 40)));
        History lightHistory(twins.light, true);
        History referenceHistory(twins.reference, false);
        const ColorList lightColors = twins.light.GetAllColors();
        const ColorList referenceColors = twins.reference.GetAllColors();
        const unsigned colorCount = unsigned(lightColors.size());
        const bool repeatedInLists = round % 4 == 1;
        const bool repeatingGroup = round % 8 == 7;
        // A group listing a color twice, beside one of the other colors: no partial record can
        // undo a move while it is there.
        if (repeatingGroup) {
            for (Palette* palette : {&twins.light, &twins.reference}) {
                const ColorList colors = palette->GetAllColors();
                palette->ReplaceGroups(
                    {std::make_shared<PaletteGroup>(ColorList{colors[0], colors[1], colors[0]}),
                     std::make_shared<PaletteGroup>(ColorList(colors.begin() + 2, colors.end()))});
            }
        }
        std::vector<PaletteState> states{PaletteState::of(twins.light)};
        // The first way the palette differs from the reference or from its history, if any.
        const auto trouble = [&]() -> QString {
            const QString differs = difference(twins.light, twins.reference);
            if (!differs.isEmpty())
                return differs;
            const PaletteState now = PaletteState::of(twins.light);
            const PaletteState& then = states[lightHistory.index()];
            if (now.groups != then.groups || now.members != then.members)
                return QStringLiteral("not the same objects");
            if (!repeatedInLists && !repeatingGroup && now != then)
                return QStringLiteral("not the same state");
            return {};
        };

        for (int step = 0; step < 30; ++step) {
            const QString where = QStringLiteral("round %1 step %2: ").arg(round).arg(step);
            const int kind = int(rng() % 8);
            const int groupCount = twins.light.GetPaletteGroupCount();
            const int g = int(rng() % unsigned(groupCount));
            if (kind <= 1 && lightHistory.canUndo()) {
                const int back = 1 + int(rng() % std::min<std::size_t>(3, lightHistory.index()));
                for (int i = 0; i < back; ++i) {
                    lightHistory.undo();
                    referenceHistory.undo();
                    QVERIFY2(trouble().isEmpty(), qPrintable(where + "undo: " + trouble()));
                }
                continue;
            }
            if (kind == 2 && lightHistory.canRedo()) {
                lightHistory.redo();
                referenceHistory.redo();
                QVERIFY2(trouble().isEmpty(), qPrintable(where + "redo: " + trouble()));
                continue;
            }
            if (kind == 3) {
                const PaletteGroupRemapParams recipe = randomRecipe(rng);
                lightHistory.setRecipe(twins.light.GetPaletteGroup(g), recipe);
                referenceHistory.setRecipe(twins.reference.GetPaletteGroup(g), recipe);
            } else {
                // Positions into the palette's colors; -1 is an empty handle.
                std::vector<int> picks;
                const int size = int(rng() % (step % 4 == 0 ? colorCount : 5u));
                for (int i = 0; i < size; ++i)
                    picks.push_back(rng() % 13 == 0 ? -1 : int(rng() % colorCount));
                const auto positionOf = [&](const std::shared_ptr<PaletteColor>& color) {
                    return int(std::find(lightColors.begin(), lightColors.end(), color) -
                               lightColors.begin());
                };
                // A whole group, which the move then empties; or some of the target's own.
                const int other = int(rng() % unsigned(groupCount));
                if (rng() % 3 == 0)
                    for (const auto& color : twins.light.GetPaletteGroup(other)->GetAllColors())
                        picks.push_back(positionOf(color));
                if (rng() % 3 == 0)
                    for (const auto& color : twins.light.GetPaletteGroup(g)->GetAllColors())
                        if (rng() % 2 == 0)
                            picks.push_back(positionOf(color));
                std::shuffle(picks.begin(), picks.end(), rng);
                ColorList lightList, referenceList;
                for (std::size_t i = 0; i < picks.size(); ++i) {
                    const int pick = picks[i];
                    if (!repeatedInLists && pick >= 0 &&
                        std::find(picks.begin(), picks.begin() + long(i), pick) != picks.begin() + long(i))
                        continue;
                    lightList.push_back(pick < 0 ? nullptr : lightColors[std::size_t(pick)]);
                    referenceList.push_back(pick < 0 ? nullptr : referenceColors[std::size_t(pick)]);
                }
                const bool append = kind >= 6;
                lightHistory.move(lightList, append ? twins.light.GetPaletteGroup(g) : nullptr);
                referenceHistory.move(referenceList, append ? twins.reference.GetPaletteGroup(g) : nullptr);
            }
            states.resize(lightHistory.index());
            states.push_back(PaletteState::of(twins.light));
            QVERIFY2(trouble().isEmpty(), qPrintable(where + trouble()));
        }

        const QString where = QStringLiteral("round %1 back and forth: ").arg(round);
        while (lightHistory.canUndo()) {
            lightHistory.undo();
            referenceHistory.undo();
            QVERIFY2(trouble().isEmpty(), qPrintable(where + trouble()));
        }
        while (lightHistory.canRedo()) {
            lightHistory.redo();
            referenceHistory.redo();
            QVERIFY2(trouble().isEmpty(), qPrintable(where + trouble()));
        }
    }
}

void TestPaletteGrouping::recipesComeBackWithTheMembers_data()
{
    moveRows();
}

// The groups a move changed get back the recipes they had when it was recorded, even when
// something outside the history changed them since: undo the one from before the move, redo
// the one from its first undo.
void TestPaletteGrouping::recipesComeBackWithTheMembers()
{
    QFETCH(bool, append);
    std::mt19937 rng(12);
    Twins twins(randomColors(rng, 30));
    History lightHistory(twins.light, true);
    History referenceHistory(twins.reference, false);
    std::vector<int> firstGroup(10);
    std::iota(firstGroup.begin(), firstGroup.end(), 0);
    const auto listOf = [](const Palette& palette, const std::vector<int>& positions) {
        ColorList list;
        for (int i : positions)
            list.push_back(palette.GetAllColors()[std::size_t(i)]);
        return list;
    };
    for (Palette* palette : {&twins.light, &twins.reference})
        palette->CreateGroup(listOf(*palette, firstGroup));

    const auto editBoth = [&] {
        const PaletteGroupRemapParams recipe = randomRecipe(rng);
        for (Palette* palette : {&twins.light, &twins.reference})
            for (int g = 0; g < palette->GetPaletteGroupCount(); ++g)
                palette->GetPaletteGroup(g)->SetRemapParams(recipe);
    };
    editBoth();
    lightHistory.move(listOf(twins.light, {3, 12, 20}), append ? twins.light.GetPaletteGroup(1) : nullptr);
    referenceHistory.move(listOf(twins.reference, {3, 12, 20}),
                          append ? twins.reference.GetPaletteGroup(1) : nullptr);
    editBoth();
    lightHistory.undo();
    referenceHistory.undo();
    QVERIFY2(difference(twins.light, twins.reference).isEmpty(),
             qPrintable(difference(twins.light, twins.reference)));
    editBoth();
    lightHistory.redo();
    referenceHistory.redo();
    QVERIFY2(difference(twins.light, twins.reference).isEmpty(),
             qPrintable(difference(twins.light, twins.reference)));
}

void TestPaletteGrouping::recordHoldsTheMovedColorsOnly_data()
{
    moveRows();
}

// 1,000 colors out of 16 groups of a 20,000-color palette: the record of the move holds those
// colors, and for Append the ones the target gained, not the groups' member lists.
void TestPaletteGrouping::recordHoldsTheMovedColorsOnly()
{
    QFETCH(bool, append);
    QImage image(200, 100, QImage::Format_ARGB32);
    for (int i = 0; i < 20000; ++i)
        image.setPixel(i % 200, i / 200, 0xff000000u | ((quint32(i + 1) * 2654435761u) & 0xffffffu));
    Palette palette;
    palette.AddImageColors(image);
    palette.Reset();
    const ColorList colors = palette.GetAllColors();
    for (int g = 1; g < 16; ++g) {
        ColorList members;
        for (std::size_t i = std::size_t(g); i < colors.size(); i += 16)
            members.push_back(colors[i]);
        palette.CreateGroup(members);
    }
    ColorList selection;
    for (std::size_t i = 0; i < 1000; ++i)
        selection.push_back(colors[i * 19 % colors.size()]);
    const auto target = append ? palette.GetPaletteGroup(3) : nullptr;
    const ColorList targetBefore = append ? target->GetAllColors() : ColorList{};
    std::size_t alreadyInTarget = 0;
    for (const auto& color : selection)
        alreadyInTarget += std::count(targetBefore.begin(), targetBefore.end(), color);
    History history(palette, true);
    history.move(selection, target);
    const std::size_t left = selection.size() - alreadyInTarget;
    QCOMPARE(history.lastRecordSize(), append ? 2 * left : left);
}

void TestPaletteGrouping::fallsBackToWholeGroupings_data()
{
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("moved");
    QTest::newRow("group listing a color twice") << true << 20 << 2;
    QTest::newRow("most of the colors") << false << 5 << 30;
}

// The whole grouping is recorded when a group lists a color twice, or when the move takes most
// of the colors; undo still gives back the grouping.
void TestPaletteGrouping::fallsBackToWholeGroupings()
{
    QFETCH(bool, repeat);
    QFETCH(int, first);
    QFETCH(int, moved);
    std::mt19937 rng(3);
    Palette palette = twoGroups(rng, 40, 20);
    const ColorList colors = palette.GetAllColors();
    if (repeat)
        palette.ReplaceGroups({palette.GetPaletteGroup(0), std::make_shared<PaletteGroup>(ColorList{
                                                               colors[0], colors[1], colors[2], colors[0]})});
    std::size_t memberCount = 0;
    for (int g = 0; g < palette.GetPaletteGroupCount(); ++g)
        memberCount += std::size_t(palette.GetPaletteGroup(g)->GetColorCount());
    const PaletteState before = PaletteState::of(palette);
    const ColorList selection(colors.begin() + first, colors.begin() + first + moved);

    History history(palette, true);
    history.move(selection, nullptr);
    QCOMPARE(history.lastRecordSize(), memberCount);
    history.undo();
    QVERIFY(PaletteState::of(palette) == before);
}

// A record of what a move changed fits only the groups as that move left them: put back onto
// other groups it throws and leaves the palette alone.
void TestPaletteGrouping::restoringOutOfOrderThrowsAndChangesNothing()
{
    std::mt19937 rng(8);
    Palette palette = twoGroups(rng, 30, 10);
    const ColorList colors = palette.GetAllColors();
    const PaletteState start = PaletteState::of(palette);

    PaletteGrouping first = PaletteGrouping::ofMoving(palette, {colors[2], colors[15]}, nullptr);
    QVERIFY_EXCEPTION_THROWN(first.restoreInto(palette), std::runtime_error);
    palette.CreateGroup({colors[2], colors[15]});
    first.settleMove(palette);
    PaletteGrouping second = PaletteGrouping::ofMoving(palette, {colors[3], colors[16]}, nullptr);
    palette.CreateGroup({colors[3], colors[16]});
    second.settleMove(palette);

    // The first move's record, with the second move not undone: groups lost colors since.
    const PaletteState now = PaletteState::of(palette);
    QVERIFY_EXCEPTION_THROWN(first.restoreInto(palette), std::runtime_error);
    QVERIFY(PaletteState::of(palette) == now);
    second.restoreInto(palette);
    first.restoreInto(palette);
    QVERIFY(PaletteState::of(palette) == start);
}

QTEST_GUILESS_MAIN(TestPaletteGrouping)

#include "tst_PaletteGrouping.moc"
