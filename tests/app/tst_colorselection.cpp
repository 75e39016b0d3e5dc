/*
 * Checks how a ColorSelection answers picks of single colors and of lists, plain and additive, and
 * that its group is held apart from its colors. Each test builds its own selection and hands it
 * shared pointers from the four colors that init() makes anew before every test. Those pointers
 * are what the comparisons look at, so order and identity count, not equal color values.
 */
#include "app/ColorSelection.h"
#include "model/PaletteColor.h"
#include "model/PaletteGroup.h"

#include <QtTest>

#include <memory>
#include <vector>

using Colors = std::vector<std::shared_ptr<PaletteColor>>;

class TestColorSelection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pickingOneColor();
    void pickingManyTogglesEach();
    void transparentColorsAreNeverPicked();
    void unpickedKeepsTheOrderOfAll();
    void editedGroupIsIndependentOfColors();

private:
    Colors colors;
};

void TestColorSelection::init()
{
    colors.clear();
    // qRgb() sets alpha to 255; the fourth color has alpha 128, so it stands for one that is
    // partly transparent yet can still be picked.
    for (QRgb rgba : {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgba(90, 90, 90, 128)})
        colors.push_back(std::make_shared<PaletteColor>(QColor::fromRgba(rgba)));
}

void TestColorSelection::pickingOneColor()
{
    ColorSelection selection;
    QVERIFY(!selection.hasColors());
    selection.pick(colors[0], false);
    selection.pick(colors[2], true);
    QCOMPARE(selection.colors(), (Colors{colors[0], colors[2]}));
    // A second additive pick drops the color; a plain pick starts over.
    selection.pick(colors[0], true);
    QCOMPARE(selection.colors(), (Colors{colors[2]}));
    selection.pick(colors[1], false);
    QCOMPARE(selection.colors(), (Colors{colors[1]}));
    // A click on nothing drops everything, unless it adds.
    selection.pick(std::shared_ptr<PaletteColor>(), true);
    QCOMPARE(selection.colors(), (Colors{colors[1]}));
    selection.pick(std::shared_ptr<PaletteColor>(), false);
    QVERIFY(!selection.hasColors());
}

void TestColorSelection::pickingManyTogglesEach()
{
    ColorSelection selection;
    selection.pick(Colors{colors[0], colors[1]}, false);
    // Onto {0, 1}: 1 is dropped, 2 and 3 are appended and the null entry is skipped, which leaves
    // {0, 2, 3}.
    selection.pick(Colors{colors[1], colors[2], nullptr, colors[3]}, true);
    QCOMPARE(selection.colors(), (Colors{colors[0], colors[2], colors[3]}));
    // The same color twice in one pick is picked and dropped again.
    selection.pick(Colors{colors[1], colors[1]}, true);
    QCOMPARE(selection.colors(), (Colors{colors[0], colors[2], colors[3]}));
    selection.pick(Colors{colors[2]}, false);
    QCOMPARE(selection.colors(), (Colors{colors[2]}));
    selection.clearColors();
    QVERIFY(!selection.hasColors());
}

void TestColorSelection::transparentColorsAreNeverPicked()
{
    // Alpha 0, unlike the 128 of colors[3]: alone it leaves the selection empty, and in a list it
    // is passed over while its neighbor is taken.
    const auto clear = std::make_shared<PaletteColor>(QColor(Qt::transparent));
    ColorSelection selection;
    selection.pick(clear, false);
    QVERIFY(!selection.hasColors());
    selection.pick(Colors{colors[0], clear}, false);
    QCOMPARE(selection.colors(), (Colors{colors[0]}));
}

void TestColorSelection::unpickedKeepsTheOrderOfAll()
{
    ColorSelection selection;
    // Picked in the order 2, 0, but the result follows the list handed to unpicked(): 1, then 3.
    selection.pick(Colors{colors[2], colors[0]}, false);
    QCOMPARE(selection.unpicked(colors), (Colors{colors[1], colors[3]}));
    selection.clearColors();
    QCOMPARE(selection.unpicked(colors), colors);
}

void TestColorSelection::editedGroupIsIndependentOfColors()
{
    const auto group = std::make_shared<PaletteGroup>(Colors{colors[0], colors[1]});
    ColorSelection selection;
    QVERIFY(!selection.group());
    selection.setGroup(group);
    selection.pick(colors[2], false);
    // Picking nothing empties the colors but must leave the group; setGroup(nullptr) below must in
    // turn leave the colors.
    selection.pick(std::shared_ptr<PaletteColor>(), false);
    QCOMPARE(selection.group(), group);
    selection.pick(colors[0], false);
    selection.setGroup(nullptr);
    QCOMPARE(selection.colors(), (Colors{colors[0]}));
}

QTEST_MAIN(TestColorSelection)
#include "tst_colorselection.moc"
