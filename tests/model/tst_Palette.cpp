/*
 * Checks that a palette collects image colors in order of first appearance, finds them again by
 * value and moves them between groups with centroids and remapped colors kept right. Small
 * palettes come from paletteOf, which loads a few pixels and gathers them into one group. Expected
 * results are literal lists, a snapshot taken before the call, or the answer of a plain reference
 * in the oracle namespace. The last test drives SequentialGrouping beside the palette, on twin
 * color objects, and compares the two through GroupState after each step. Each test builds its own
 * palettes and random generator from a fixed seed, so no state passes between tests and a failure
 * repeats.
 */
#include "common/PixelImages.h"
#include "model/Palette.h"

#include "GroupOracle.h"
#include "PaletteOracle.h"
#include "TestImages.h"

#include <QtTest>

#include <algorithm>
#include <random>

namespace {

using ColorList = std::vector<std::shared_ptr<PaletteColor>>;

// A palette of count opaque colors in one group.
Palette paletteOf(int count)
{
    std::vector<QRgb> pixels;
    // The red part alone keeps small palettes free of duplicates: it steps by 20, so colors 0, 1
    // and 4 are (10, 255, 0), (30, 225, 70) and (90, 135, 24), the last blue being 280 % 256. A
    // duplicate would be merged on loading and leave fewer than count colors.
    for (int i = 0; i < count; ++i)
        pixels.push_back(qRgb(20 * i + 10, 255 - 30 * i, (70 * i) % 256));
    Palette palette;
    palette.AddImageColors(imageOf(pixels));
    // Loading alone leaves the colors in no group. Reset puts them all into group 0, which the
    // group tests count on.
    palette.Reset();
    return palette;
}

// Reduces handles to 8-bit values so that lists made of different objects can be compared. An
// empty handle gives 0, fully transparent black, which differs from every opaque color.
std::vector<QRgb> valuesOf(const ColorList& colors)
{
    std::vector<QRgb> values;
    for (const auto& color : colors)
        values.push_back(color ? color->GetColor().rgba() : 0);
    return values;
}

// Grouping done the plain way: one color at a time, each change recomputing its group.
struct SequentialGrouping
{
    // Kept in the order the palette should show: new groups go to the end, and erasing one moves
    // those behind it down by one index.
    std::vector<std::shared_ptr<oracle::Group>> groups;

    // Removes the color from the first group that holds its value, or does nothing when no group
    // does. If that group is keep, the color stays where it is. Passing null for keep spares no
    // group.
    void takeOut(const std::shared_ptr<PaletteColor>& color, const oracle::Group* keep)
    {
        for (auto it = groups.begin(); it != groups.end(); ++it) {
            if (!(*it)->contains(color->GetColor()))
                continue;
            // This test comes before the count test, so a target whose only color is in the list
            // is not erased just before colors are added to it.
            if (it->get() == keep)
                return;
            // A group about to lose its last color is dropped whole, so taking colors out leaves
            // no empty group behind. The erase invalidates the iterator, which is harmless only
            // because the function returns right after it.
            if ((*it)->count() == 1)
                groups.erase(it);
            else
                (*it)->removeColor(color);
            return;
        }
    }

    // All colors leave their old groups before the new one is appended, so the search in takeOut
    // cannot meet the new group. A color listed twice is found the first time only. An empty list
    // still appends a group, with no colors in it.
    void createGroup(const ColorList& list)
    {
        for (const auto& color : list)
            takeOut(color, nullptr);
        groups.push_back(std::make_shared<oracle::Group>(list));
    }

    // The target must be one of the groups. Colors it already holds are not taken out, yet they
    // are passed to addColor like the others. The handle must not refer to an element of groups,
    // since takeOut may erase from that vector and shift its elements.
    void appendGroup(const ColorList& list, const std::shared_ptr<oracle::Group>& target)
    {
        for (const auto& color : list)
            takeOut(color, target.get());
        for (const auto& color : list)
            target->addColor(color);
    }
};

// What a group shows: member values, recipe, centroids, remapped colors (at full precision).
struct GroupState
{
    // Compared as a sequence, so the same colors in another order count as a different state.
    std::vector<QRgb> members;
    // Held with 16 bits per component, as the centroids are. At 8 bits, two slightly different
    // results could round to the same value and pass as equal.
    std::vector<quint64> remapped;
    PaletteGroupRemapParams params;
    quint64 centroid;
    quint64 remapCentroid;

    explicit GroupState(const PaletteGroup& group)
        : GroupState(group.GetAllColors(), group.GetRemapParams(), group.GetOriginalColorCentroid(),
                     group.GetRemapColorCentroid())
    {
    }
    explicit GroupState(const oracle::Group& group)
        : GroupState(group.members(), group.params(), group.centroid(), group.remapCentroid())
    {
    }
    // Both public constructors end here, so a palette group and a reference group are read in
    // exactly the same way. Unlike valuesOf, the loop below dereferences each handle, so a group
    // must not list an empty one.
    GroupState(const ColorList& colors, const PaletteGroupRemapParams& params, const QColor& centroid,
               const QColor& remapCentroid)
        : members(valuesOf(colors)), params(params), centroid(centroid.rgba64()),
          remapCentroid(remapCentroid.rgba64())
    {
        for (const auto& color : colors)
            remapped.push_back(color->GetRemappedColor().rgba64());
    }
    // The comparison is exact, with no tolerance: both sides have to reach the same 16-bit
    // components and the same recipe values.
    bool operator==(const GroupState& o) const
    {
        return members == o.members && remapped == o.remapped && params == o.params &&
               centroid == o.centroid && remapCentroid == o.remapCentroid;
    }
};

} // namespace

class TestPalette : public QObject
{
    Q_OBJECT

private slots:
    void addImageColors_data()
    {
        QTest::addColumn<std::vector<QRgb>>("pixels");
        QTest::addColumn<std::vector<QRgb>>("expected");
        const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
        QTest::newRow("all transparent adds nothing")
            << std::vector<QRgb>{qRgba(255, 0, 0, 0), qRgba(0, 0, 0, 0)} << std::vector<QRgb>{};
        QTest::newRow("order of first appearance")
            << std::vector<QRgb>{red, blue, red} << std::vector<QRgb>{red, blue};
        QTest::newRow("alpha makes a different color")
            << std::vector<QRgb>{red, qRgba(255, 0, 0, 128)} << std::vector<QRgb>{red, qRgba(255, 0, 0, 128)};
        // The value 0 is transparent black and the fourth pixel is a transparent blue. Neither may
        // be added, and the gap must not make the second red count as new.
        QTest::newRow("transparent pixels between runs")
            << std::vector<QRgb>{red, 0, red, qRgba(0, 0, 255, 0), blue} << std::vector<QRgb>{red, blue};
    }

    void addImageColors()
    {
        QFETCH(std::vector<QRgb>, pixels);
        QFETCH(std::vector<QRgb>, expected);
        Palette palette;
        palette.AddImageColors(imageOf(pixels));
        QCOMPARE(valuesOf(palette.GetAllColors()), expected);
        QCOMPARE(palette.GetPaletteColorCount(), int(expected.size()));
        // Adding colors does not group them. That takes Reset, CreateGroup or CreateOrphanGroup.
        QCOMPARE(palette.GetPaletteGroupCount(), 0);
        for (QRgb value : expected)
            QVERIFY(palette.GetPaletteColorPtr(QColor::fromRgba(value)));
    }

    void addImageColorsAppendsAcrossImages()
    {
        Palette palette;
        palette.AddImageColors(imageOf({qRgb(1, 2, 3), qRgb(4, 5, 6)}));
        const auto first = palette.GetAllColors();
        palette.AddImageColors(imageOf({qRgb(7, 8, 9), qRgb(1, 2, 3)}));
        const auto all = palette.GetAllColors();
        QCOMPARE(valuesOf(all), (std::vector<QRgb>{qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)}));
        // Compares handles, not values: the second image also holds (1, 2, 3), and the object made
        // for the first image must stay in place, since groups and callers may hold it.
        QCOMPARE(all[0], first[0]);
    }

    // Every format is read as pixelColor(x, y).rgba() reads it: 16-bit and premultiplied
    // pixels give the 8-bit straight colors that an exported file holds, not QColors of more
    // precision, which would not survive their own export.
    void addImageColorsMatchesPixelColor_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("ARGB32") << int(QImage::Format_ARGB32);
        QTest::newRow("RGB32") << int(QImage::Format_RGB32);
        QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("indexed") << int(QImage::Format_Indexed8);
        QTest::newRow("RGBA64") << int(QImage::Format_RGBA64);
        QTest::newRow("RGBA64 premultiplied") << int(QImage::Format_RGBA64_Premultiplied);
        QTest::newRow("grayscale 16") << int(QImage::Format_Grayscale16);
        QTest::newRow("RGB888") << int(QImage::Format_RGB888);
    }

    void addImageColorsMatchesPixelColor()
    {
        QFETCH(int, format);
        std::mt19937 rng(11);
        const QImage sheet = testimages::spriteSheet(61, 37, testimages::distinctColors(150, rng), rng, 6);
        QImage image = sheet.convertToFormat(QImage::Format(format));
        if (format == QImage::Format_RGBA64 || format == QImage::Format_RGBA64_Premultiplied) {
            // Components that are not multiples of 257 exercise the 16-bit readings.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); x += 3) {
                    QRgba64 c = image.pixelColor(x, y).rgba64();
                    // Widening 8 bits to 16 repeats the byte, which is a multiplication by 257. An
                    // opaque red of 0x8080 becomes 0x80d5 here, a value that no 8-bit component
                    // widens to.
                    c.setRed(quint16(c.red() ^ 0x55));
                    image.setPixelColor(x, y, QColor(c));
                }
        }
        Palette palette;
        // One color is present beforehand, so the image's colors have to be appended behind it.
        // The reference starts from the same color.
        palette.AddImageColors(imageOf({qRgb(9, 9, 9)}));
        palette.AddImageColors(image);
        const std::vector<QColor> expected = oracle::addImageColors({QColor(9, 9, 9)}, image);
        std::vector<QColor> actual;
        for (const auto& color : palette.GetAllColors())
            actual.push_back(color->GetColor());
        QCOMPARE(actual.size(), expected.size());
        // QColor equality looks at the 16-bit components, so a color stored with more than 8 bits
        // of precision fails here even if its rgba() is right.
        QVERIFY(actual == expected);
    }

    void reset()
    {
        // With no colors to hold, Reset must not leave an empty group behind.
        Palette empty;
        empty.Reset();
        QCOMPARE(empty.GetPaletteGroupCount(), 0);

        Palette palette = paletteOf(5);
        palette.CreateGroup({palette.GetAllColors()[1]});
        palette.Reset();
        QCOMPARE(palette.GetPaletteGroupCount(), 1);
        // Color 1 had been split off, yet it returns to position 1: the single group follows the
        // palette order, not the order of the former groups.
        QCOMPARE(palette.GetPaletteGroup(0)->GetAllColors(), palette.GetAllColors());
    }

    void resetRemaps()
    {
        Palette palette = paletteOf(4);
        palette.CreateGroup({palette.GetAllColors()[0]});
        // Group 0 now holds colors 1 to 3 and group 1 holds color 0. Both get a recipe, so a reset
        // that stops at the first group is noticed.
        palette.GetPaletteGroup(0)->SetRemapParams(PaletteGroupRemapParams{0.1f, 0, 0, 2, 1, 1, true});
        palette.GetPaletteGroup(1)->SetRemapParams(PaletteGroupRemapParams{0, 0.2f, 0, 1, 1, 0.5f, false});
        palette.ResetRemaps();
        for (int g = 0; g < 2; ++g)
            QVERIFY(palette.GetPaletteGroup(g)->GetRemapParams() == PaletteGroupRemapParams{});
        // The default recipe changes nothing, so each remapped color must equal its original.
        // Restoring the recipe without recomputing the colors would fail here.
        for (const auto& color : palette.GetAllColors())
            QCOMPARE(color->GetRemappedColor().rgba(), color->GetColor().rgba());
    }

    void createGroupFromOneColorGroupReplacesIt()
    {
        Palette palette = paletteOf(5);
        const auto colors = palette.GetAllColors();
        const auto single = palette.CreateGroup({colors[0]});
        // The groups are now {3, 4}, {0} and {1, 2}. Taking color 0 again empties the middle one,
        // which goes away while the new group is appended: {3, 4}, {1, 2}, {0}. The count stays at
        // 3.
        palette.CreateGroup({colors[1], colors[2]});
        QCOMPARE(palette.GetPaletteGroupCount(), 3);
        const auto moved = palette.CreateGroup({colors[0]});
        QCOMPARE(palette.GetPaletteGroupCount(), 3);
        // The handle in single keeps the old group alive, so the new group cannot have been given
        // the same address by chance.
        QVERIFY(moved != single);
        QCOMPARE(palette.GetPaletteGroup(2), moved);
        QCOMPARE(palette.GetPaletteGroup(0)->GetColorCount(), 2);
        QCOMPARE(palette.GetPaletteGroup(1)->GetColorCount(), 2);
    }

    void createGroupTakesColorsOut()
    {
        Palette palette = paletteOf(5);
        const auto colors = palette.GetAllColors();
        const auto whole = palette.GetPaletteGroup(0);
        const QColor before = whole->GetOriginalColorCentroid();
        const auto group = palette.CreateGroup({colors[3], colors[1]});
        QCOMPARE(palette.GetPaletteGroupCount(), 2);
        QCOMPARE(whole->GetAllColors(), (ColorList{colors[0], colors[2], colors[4]}));
        QVERIFY(whole->GetOriginalColorCentroid() != before);
        // The new group keeps the order of the list it was given, not the palette order.
        QCOMPARE(group->GetAllColors(), (ColorList{colors[3], colors[1]}));
        QCOMPARE(palette.GetPaletteGroupContainingColor(colors[3]->GetColor()), group);
        QCOMPARE(palette.GetPaletteGroupContainingColor(colors[1]->GetColor()), group);
        QCOMPARE(palette.GetPaletteGroupContainingColor(colors[0]->GetColor()), whole);
    }

    void createGroupFromEmptyListAppendsEmptyGroup()
    {
        Palette palette = paletteOf(3);
        const auto group = palette.CreateGroup({});
        QCOMPARE(palette.GetPaletteGroupCount(), 2);
        QCOMPARE(group->GetColorCount(), 0);
        // An empty group made on request stays until this call, which must leave the group that
        // has colors alone.
        palette.removeEmptyGroups();
        QCOMPARE(palette.GetPaletteGroupCount(), 1);
    }

    void appendGroupWithOwnColorsChangesNothing()
    {
        Palette palette = paletteOf(4);
        const auto colors = palette.GetAllColors();
        palette.CreateGroup({colors[2], colors[3]});
        const auto target = palette.GetPaletteGroup(0);
        target->GetRemapParams().hueShift = 0.3f; // stale on purpose: nothing may recompute it
        const PaletteSnapshot before(palette);
        // The list names the target's two colors in reverse. Neither their order nor the stale
        // remapped colors may change, so the call has to notice that there is nothing to move.
        palette.AppendGroup({colors[1], colors[0]}, target);
        QVERIFY(PaletteSnapshot(palette) == before);
    }

    void appendGroupMovesColors()
    {
        Palette palette = paletteOf(6);
        const auto colors = palette.GetAllColors();
        const auto second = palette.CreateGroup({colors[4]});
        const auto third = palette.CreateGroup({colors[5], colors[3]});
        second->SetRemapParams(PaletteGroupRemapParams{0.2f, 0, 0, 1, 1, 1, false});
        // Before the call the groups are {0, 1, 2}, {4} and {5, 3}. Color 4 already belongs to the
        // target and keeps its first place, then 3 and 0 follow in list order, giving {1, 2}, {4,
        // 3, 0} and {5}. The target's recipe is kept.
        palette.AppendGroup({colors[3], colors[0], colors[4]}, second);
        QCOMPARE(palette.GetPaletteGroupCount(), 3);
        QCOMPARE(palette.GetPaletteGroup(1), second);
        QCOMPARE(second->GetAllColors(), (ColorList{colors[4], colors[3], colors[0]}));
        QCOMPARE(second->GetRemapParams().hueShift, 0.2f);
        QCOMPARE(third->GetAllColors(), (ColorList{colors[5]}));
        QCOMPARE(palette.GetPaletteGroup(0)->GetAllColors(), (ColorList{colors[1], colors[2]}));
    }

    void appendGroupToMissingGroupThrows()
    {
        Palette palette = paletteOf(3);
        const PaletteSnapshot before(palette);
        QVERIFY_EXCEPTION_THROWN(palette.AppendGroup(palette.GetAllColors(), nullptr), std::runtime_error);
        // The target has to be checked before any color is taken out of its group, or the failed
        // call would leave colors without one.
        QVERIFY(PaletteSnapshot(palette) == before);
    }

    void orphanGroup()
    {
        Palette palette = paletteOf(3);
        // When every color has a group the result is null, and no empty group is appended.
        QVERIFY(!palette.CreateOrphanGroup());
        QCOMPARE(palette.GetPaletteGroupCount(), 1);

        palette.AddImageColors(imageOf({qRgb(1, 1, 1), qRgb(2, 2, 2)}));
        const auto orphans = palette.CreateOrphanGroup();
        QVERIFY(orphans);
        QCOMPARE(palette.GetPaletteGroupCount(), 2);
        QCOMPARE(palette.GetPaletteGroup(1), orphans);
        QCOMPARE(valuesOf(orphans->GetAllColors()), (std::vector<QRgb>{qRgb(1, 1, 1), qRgb(2, 2, 2)}));
    }

    void copySharesGroups()
    {
        Palette palette = paletteOf(4);
        const Palette copy = palette;
        palette.GetPaletteGroup(0)->SetRemapParams(PaletteGroupRemapParams{0.4f, 0, 0, 1, 1, 1, false});
        palette.CreateGroup({palette.GetAllColors()[0]});
        // The copy has its own list of groups but shares the group objects. The new recipe
        // therefore shows in the copy, while the group created afterwards does not.
        QCOMPARE(copy.GetPaletteGroupCount(), 1);
        QCOMPARE(copy.GetPaletteGroup(0)->GetRemapParams().hueShift, 0.4f);
        QCOMPARE(palette.GetPaletteGroupCount(), 2);
    }

    void movedFromPaletteIsUsable()
    {
        Palette palette = paletteOf(3);
        const Palette moved = std::move(palette);
        QCOMPARE(moved.GetPaletteColorCount(), 3);
        palette = Palette();
        // The lookup by value must be replaced along with the color list. An index left over from
        // the old contents would still find this color.
        QVERIFY(!palette.GetPaletteColor(moved.GetAllColors()[0]->GetColor()));
        palette.AddImageColors(imageOf({qRgb(1, 2, 3), qRgb(1, 2, 3)}));
        QCOMPARE(palette.GetPaletteColorCount(), 1);
        QCOMPARE(palette.addPaletteColor(QColor(1, 2, 3)), palette.GetAllColors()[0]);
    }

    void lookups()
    {
        Palette palette = paletteOf(2);
        const auto first = palette.GetAllColors()[0];
        QCOMPARE(palette.GetPaletteColor(first->GetColor()), first);
        QCOMPARE(palette.GetPaletteColorPtr(first->GetColor()), first.get());
        QVERIFY(!palette.GetPaletteColor(QColor(1, 2, 3)));
        QVERIFY(!palette.GetPaletteColorPtr(QColor(1, 2, 3)));
        // Adding a value that is already present returns the existing object and leaves the count
        // alone, as the count of 3 after the next addition shows.
        QCOMPARE(palette.addPaletteColor(first->GetColor()), first);
        const auto added = palette.addPaletteColor(QColor(1, 2, 3, 4));
        QCOMPARE(palette.GetPaletteColorCount(), 3);
        QCOMPARE(palette.GetAllColors().back(), added);
        QVERIFY(!palette.GetPaletteGroupContainingColor(added->GetColor()));
    }

    void addImageColorsAsksWhetherToGoOn()
    {
        // Enough rows of distinct colors that the question comes several times.
        QImage image(1024, 4096, QImage::Format_ARGB32);
        // Each pixel gets its own color: blue holds x / 256 in its upper part and y / 256 in its
        // lower four bits. For x = 700 and y = 3000 that gives (188, 184, 2 * 16 + 11 = 43). All
        // 1024 * 4096 = 4194304 values differ.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
        Palette plain = paletteOf(2);
        plain.AddImageColors(image);

        Palette asked = paletteOf(2);
        std::vector<int> rows;
        QVERIFY(asked.AddImageColors(image, [&](int done) {
            rows.push_back(done);
            return true;
        }));
        QVERIFY(rows.size() >= 3);
        QVERIFY(std::is_sorted(rows.begin(), rows.end()));
        // The question is put only while rows remain, so the full height is not reported.
        QVERIFY(rows.back() < image.height());
        QCOMPARE(valuesOf(asked.GetAllColors()), valuesOf(plain.GetAllColors()));

        Palette stopped = paletteOf(2);
        const PaletteSnapshot before(stopped);
        int questions = 0;
        // The first answer is 1 < 2, go on, and the second is 2 < 2, stop. Colors read before the
        // stop must not show in the palette, and no third question may follow.
        QVERIFY(!stopped.AddImageColors(image, [&](int) { return ++questions < 2; }));
        QCOMPARE(questions, 2);
        QVERIFY(PaletteSnapshot(stopped) == before);
        // The first pixel was read before the stop, so a lookup that finds it would mean the index
        // kept colors that the list does not have.
        QVERIFY(!stopped.GetPaletteColor(QColor::fromRgba(image.pixel(0, 0))));
        // What was not added can be added later, whole.
        QVERIFY(stopped.AddImageColors(image, [](int) { return true; }));
        QCOMPARE(valuesOf(stopped.GetAllColors()), valuesOf(plain.GetAllColors()));
    }

    void takeLastColorsAndAppendThemAgain()
    {
        Palette palette = paletteOf(2);
        const ColorList known = palette.GetAllColors();
        palette.AddImageColors(imageOf({qRgb(1, 1, 1), qRgb(2, 2, 2)}));
        const ColorList all = palette.GetAllColors();

        const ColorList taken = palette.takeLastColors(2);
        // The colors come back in palette order, not last one first, so handing the same list to
        // appendColorObjects restores the original sequence.
        QCOMPARE(taken, ColorList(all.begin() + 2, all.end()));
        QCOMPARE(palette.GetAllColors(), known);
        QVERIFY(!palette.GetPaletteColor(QColor(1, 1, 1)));
        QCOMPARE(palette.GetPaletteColor(known[1]->GetColor()), known[1]);

        // The very objects come back, found by value again.
        palette.appendColorObjects(taken);
        QCOMPARE(palette.GetAllColors(), all);
        QCOMPARE(palette.GetPaletteColor(QColor(2, 2, 2)), all[3]);
        // Colors added afterwards take the next positions.
        const auto later = palette.addPaletteColor(QColor(3, 3, 3));
        QCOMPARE(palette.GetAllColors().back(), later);
        QCOMPARE(palette.GetPaletteColor(QColor(3, 3, 3)), later);
    }

    void takeOrAppendThatCannotBeDoneChangesNothing()
    {
        Palette palette = paletteOf(3);
        const PaletteSnapshot before(palette);
        QVERIFY_EXCEPTION_THROWN(palette.takeLastColors(4), std::runtime_error);
        QVERIFY_EXCEPTION_THROWN(palette.takeLastColors(-1), std::runtime_error);
        QVERIFY(PaletteSnapshot(palette) == before);

        const auto fresh = std::make_shared<PaletteColor>(QColor(1, 2, 3));
        // A value the palette holds, a value listed twice, an empty handle: the fresh color
        // listed before each must not stay indexed.
        const ColorList present{fresh, std::make_shared<PaletteColor>(palette.GetAllColors()[1]->GetColor())};
        const ColorList twice{fresh, std::make_shared<PaletteColor>(QColor(1, 2, 3))};
        const ColorList empty{fresh, nullptr};
        for (const ColorList& list : {present, twice, empty}) {
            // The whole list has to be checked, or the work undone, before the exception leaves.
            // The snapshot covers the visible state, and the lookup covers the index entry for the
            // fresh color.
            QVERIFY_EXCEPTION_THROWN(palette.appendColorObjects(list), std::runtime_error);
            QVERIFY(PaletteSnapshot(palette) == before);
            QVERIFY(!palette.GetPaletteColor(QColor(1, 2, 3)));
        }
        QCOMPARE(palette.takeLastColors(0), ColorList());
        QVERIFY(PaletteSnapshot(palette) == before);
    }

    void groupIndexOutOfRangeThrows_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -1;
        QTest::newRow("one past the end") << 1;
    }

    void groupIndexOutOfRangeThrows()
    {
        QFETCH(int, index);
        // There is a single group, so 0 is the only valid index.
        const Palette palette = paletteOf(2);
        QVERIFY_EXCEPTION_THROWN(palette.GetPaletteGroup(index), std::runtime_error);
    }

    // The palette moves many colors at once and recomputes each group once; the result must
    // be what moving them one at a time gives, recipes left stale on purpose included.
    void groupMovesMatchOneAtATime()
    {
        std::mt19937 rng(5);
        const QImage image = testimages::spriteSheet(40, 30, testimages::distinctColors(60, rng), rng, 3);
        for (int round = 0; round < 30; ++round) {
            Palette palette;
            palette.AddImageColors(image);
            palette.Reset();
            const auto colors = palette.GetAllColors();
            // The reference works on separate objects with the same values. With shared ones, both
            // sides would write their remapped colors to the same place and the comparison could
            // not fail.
            ColorList twins;
            for (const auto& color : colors)
                twins.push_back(std::make_shared<PaletteColor>(color->GetColor()));
            SequentialGrouping plain;
            plain.groups.push_back(std::make_shared<oracle::Group>(twins));

            for (int step = 0; step < 25; ++step) {
                // Every fourth step takes any number of colors, from none to all, and the others
                // take one to four. Cutting a shuffled list of indices short gives a random choice
                // without repeats. Steps divisible by four are even, so the large lists go to
                // CreateGroup.
                std::uniform_int_distribution<int> sizes(0, int(colors.size()));
                std::vector<std::size_t> picks(colors.size());
                std::iota(picks.begin(), picks.end(), 0);
                std::shuffle(picks.begin(), picks.end(), rng);
                const int size = step % 4 == 0 ? sizes(rng) : std::uniform_int_distribution<int>(1, 4)(rng);
                picks.resize(std::size_t(size));
                if (size > 0 && step % 7 == 3)
                    picks.push_back(picks.front()); // a repeated color
                ColorList list, twinList;
                for (std::size_t i : picks) {
                    list.push_back(colors[i]);
                    twinList.push_back(twins[i]);
                }

                const int groupCount = palette.GetPaletteGroupCount();
                QCOMPARE(int(plain.groups.size()), groupCount);
                // There is at least one group at this point: creating appends one and appending
                // keeps its target. The range is therefore valid.
                const int g = std::uniform_int_distribution<int>(0, groupCount - 1)(rng);
                // On odd steps the edited group is also the target of the append. On even steps it
                // is refreshed only if the new group takes a color from it.
                if (step % 5 == 2) {
                    // Edited in place without an update: only the operations that recompute
                    // this group may refresh it.
                    palette.GetPaletteGroup(g)->GetRemapParams().hueShift = 0.1f * float(step);
                    plain.groups[std::size_t(g)]->params().hueShift = 0.1f * float(step);
                }
                if (step % 2 == 0) {
                    palette.CreateGroup(list);
                    plain.createGroup(twinList);
                } else {
                    palette.AppendGroup(list, palette.GetPaletteGroup(g));
                    // A copy of the handle, not a reference into the vector. If group 0 is erased
                    // while g is 2, slot 2 then holds what was group 3, and colors would be added
                    // to the wrong group.
                    const auto target = plain.groups[std::size_t(g)];
                    plain.appendGroup(twinList, target);
                }

                QCOMPARE(palette.GetPaletteGroupCount(), int(plain.groups.size()));
                for (int k = 0; k < palette.GetPaletteGroupCount(); ++k)
                    QVERIFY2(
                        GroupState(*palette.GetPaletteGroup(k)) == GroupState(*plain.groups[std::size_t(k)]),
                        qPrintable(QStringLiteral("round %1 step %2 group %3").arg(round).arg(step).arg(k)));
                // Reads the remapped colors through the original handles, so the objects the test
                // holds must be the ones the groups update.
                for (std::size_t i = 0; i < colors.size(); ++i)
                    QCOMPARE(colors[i]->GetRemappedColor().rgba64(), twins[i]->GetRemappedColor().rgba64());
            }
        }
    }
};

// QImage and QColor work without a GUI application, so a QCoreApplication is enough and no display
// is needed.
QTEST_GUILESS_MAIN(TestPalette)
#include "tst_Palette.moc"
