/*
 * Tests that a PaletteGroupStrip shows one view per group of a Palette, in group order, reuses its
 * views when the grouping changes, and leaves selection to its caller. Each test builds a palette
 * with a chosen number of groups, hands it to showGroups() and compares the views with the groups.
 * A fresh row and strip are made before every test function and data row, so no views carry over.
 */
#include "model/Palette.h"
#include "widgets/PaletteGroupStrip.h"
#include "widgets/PaletteGroupView.h"

#include <QHBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Eight colors, each of the first `groups - 1` in a group of its own after the group of the
// rest.
Palette palette(int groups)
{
    QImage image(8, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 8; ++x)
        image.setPixel(x, 0, qRgb(30 * x, 200 - 20 * x, 90));
    Palette made;
    made.AddImageColors(image);
    made.Reset();
    // Starts at 1 because one group is there already: palette(1) creates none, while palette(5)
    // takes out colors 0 to 3 and leaves four in the first group.
    for (int i = 1; i < groups; ++i)
        made.CreateGroup({made.GetAllColors()[size_t(i - 1)]});
    return made;
}

} // namespace

class TestPaletteGroupStrip : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsEveryGroupInOrder_data();
    void showsEveryGroupInOrder();
    void regroupingKeepsTheViewsThereAre();
    void clicksAndSelection();

private:
    std::unique_ptr<QWidget> row;
    PaletteGroupStrip* strip = nullptr;
};

void TestPaletteGroupStrip::init()
{
    row = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(row.get());
    layout->addStretch();
    strip = new PaletteGroupStrip(row.get());
}

void TestPaletteGroupStrip::cleanup()
{
    // Only row is reset; strip keeps its old address until init() assigns the next one, so nothing
    // may use it in between.
    row.reset();
}

void TestPaletteGroupStrip::showsEveryGroupInOrder_data()
{
    QTest::addColumn<int>("groups");
    QTest::newRow("one") << 1;
    QTest::newRow("five") << 5;
}

void TestPaletteGroupStrip::showsEveryGroupInOrder()
{
    QFETCH(int, groups);
    const Palette shown = palette(groups);
    strip->showGroups(shown);
    QCOMPARE(int(strip->views().size()), groups);
    QCOMPARE(row->findChildren<PaletteGroupView*>().size(), groups);
    for (int i = 0; i < groups; ++i) {
        QCOMPARE(strip->views()[size_t(i)]->GetPaletteGroup(), shown.GetPaletteGroup(i));
        QCOMPARE(strip->views()[size_t(i)]->groupNumber(), i + 1);
        QCOMPARE(strip->viewOf(shown.GetPaletteGroup(i)), strip->views()[size_t(i)]);
    }
    strip->clear();
    QVERIFY(strip->views().empty());
    // No event loop runs between clear() and this check, so the views have to be gone at once: one
    // merely handed to deleteLater() would still be found.
    QVERIFY(row->findChildren<PaletteGroupView*>().isEmpty());
    QVERIFY(!strip->viewOf(shown.GetPaletteGroup(0)));
}

void TestPaletteGroupStrip::regroupingKeepsTheViewsThereAre()
{
    const Palette five = palette(5);
    strip->showGroups(five);
    // A copy of the pointers, which still names the first five views after the strip has changed
    // its list. The last two may be dead by then, so only the first three are compared.
    const std::vector<PaletteGroupView*> before = strip->views();
    const Palette three = palette(3);
    strip->showGroups(three);
    QCOMPARE(strip->views(), (std::vector<PaletteGroupView*>{before[0], before[1], before[2]}));
    QCOMPARE(strip->views()[2]->GetPaletteGroup(), three.GetPaletteGroup(2));
    QCOMPARE(row->findChildren<PaletteGroupView*>().size(), 3);
    strip->showGroups(five);
    QCOMPARE(int(strip->views().size()), 5);
    QCOMPARE(strip->views()[0], before[0]);
    QCOMPARE(strip->views()[4]->groupNumber(), 5);
}

void TestPaletteGroupStrip::clicksAndSelection()
{
    const Palette shown = palette(3);
    strip->showGroups(shown);
    std::vector<PaletteGroupView*> clicked;
    connect(strip, &PaletteGroupStrip::groupClicked, this,
            [&clicked](PaletteGroupView* view) { clicked.push_back(view); });
    PaletteGroupView* second = strip->views()[1];
    emit second->paletteGroupClicked(second);
    QCOMPARE(clicked, std::vector<PaletteGroupView*>{second});
    // The strip only reports; marking the edited view is asked for.
    QVERIFY(!second->selected());
    strip->setSelectedView(second);
    QVERIFY(second->selected());
    QVERIFY(!strip->views()[0]->selected());
    strip->setSelectedView(nullptr);
    QVERIFY(!second->selected());
}

QTEST_MAIN(TestPaletteGroupStrip)
#include "tst_palettegroupstrip.moc"
