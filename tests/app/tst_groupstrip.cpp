/*
 * Checks the strip of color group views with a palette of 255 groups: its place in the window, its
 * tool tips and its state after regrouping. initTestCase() writes one image and two palette images
 * to disk, and openManyGroups() loads them through the window's own actions to rebuild the groups
 * in each test. Layout is read after settle(), since Qt delivers layout changes through posted
 * events. The regrouping test then drives the automatic grouping dialog and compares the views
 * with the palette's groups after each run.
 */
#include "WindowTest.h"

#include "dialogs/AutomaticGroupGeneration.h"
#include "model/Palette.h"
#include "widgets/PaletteGroupView.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

constexpr int groupCount = 255;
// The first group keeps this many colors; every other group has one.
constexpr int firstGroupSize = 5;
// The first group and 254 groups of one color each: 5 + 255 - 1 = 259.
constexpr int colorCount = firstGroupSize + groupCount - 1;

QImage distinctColors()
{
    // Red alone can tell 256 colors apart, so green steps from 40 to 140 for the last three. Index
    // 257 becomes (1, 140, 200), which differs from index 1 with (1, 40, 200).
    QImage image(colorCount, 1, QImage::Format_ARGB32);
    for (int i = 0; i < colorCount; ++i)
        image.setPixel(i, 0, qRgb(i % 256, 40 + 100 * (i / 256), 200));
    return image;
}

// The colors of distinctColors() in groupCount groups: the first five together, then one
// group per color; the third group transparent.
std::unique_ptr<Palette> manyGroups(const QImage& image)
{
    auto palette = std::make_unique<Palette>();
    palette->AddImageColors(image);
    palette->Reset();
    // The list is taken before any group is split off, so the indexes in the loop keep referring
    // to the same colors.
    const auto colors = palette->GetAllColors();
    // Colors 5 to 258 each move to a new group, 254 in all. The five not moved stay together as
    // group 0.
    for (int i = firstGroupSize; i < colorCount; ++i)
        palette->CreateGroup({colors[std::size_t(i)]});
    PaletteGroupRemapParams transparent;
    transparent.transparent = true;
    palette->GetPaletteGroup(2)->SetRemapParams(transparent);
    return palette;
}

void settle()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

// mapTo() requires the widget to be a descendant of the window passed in.
QRect geometryIn(const QWidget* widget, const QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

} // namespace

class TestGroupStrip : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void manyGroupsFitTheWindow();
    void toolTips();
    void regroupingsKeepTheStripInStep_data();
    void regroupingsKeepTheStripInStep();

private:
    void openManyGroups();

    QString imagePath;
    QString originalPalettePath;
    QString recolorPalettePath;
};

// The files are written once and shared by all the tests, while init() opens a new window for each
// one. The group count is checked here, before the palette goes through the image files.
void TestGroupStrip::initTestCase()
{
    QVERIFY(prepareFolders());
    const QImage image = distinctColors();
    imagePath = dir.filePath(QStringLiteral("colors.png"));
    QVERIFY(image.save(imagePath));
    const auto palette = manyGroups(image);
    QCOMPARE(palette->GetPaletteGroupCount(), groupCount);
    originalPalettePath = dir.filePath(QStringLiteral("original.png"));
    recolorPalettePath = dir.filePath(QStringLiteral("recolor.png"));
    QVERIFY(palette->SaveToPaletteImage(false, true, true, 0, 0)->save(originalPalettePath));
    QVERIFY(palette->SaveToPaletteImage(true, true, true, 0, 0)->save(recolorPalettePath));
}

void TestGroupStrip::init()
{
    QVERIFY(openWindow());
}

void TestGroupStrip::cleanup()
{
    QVERIFY(closeWindow());
}

// The image, its groups from the original palette and their recipes from the recolor palette.
void TestGroupStrip::openManyGroups()
{
    // The image has to be open before the palettes. The original palette then sets the groups, and
    // the recolor palette supplies recipes for those groups.
    openColorImages({imagePath});
    prompter->fileAnswers = {originalPalettePath};
    trigger("actionOpen_Original_Palette");
    prompter->fileAnswers = {recolorPalettePath};
    trigger("actionOpen_Palette_as_Recolor");
    settle();
}

void TestGroupStrip::manyGroupsFitTheWindow()
{
    openColorImages({imagePath});
    settle();
    // The size with just the image loaded is the baseline: adding 255 groups must not make the
    // window grow.
    const QSize before = window->size();

    openManyGroups();
    QCOMPARE(window->colorGroupViews().size(), std::size_t(groupCount));
    QCOMPARE(window->size(), before);
    // A minimum width above the old width would show that the strip pushes the window wider
    // instead of scrolling.
    QVERIFY(window->minimumSizeHint().width() <= before.width());

    // The editor stays whole inside the window, beside the strip.
    auto* editor = child<QGroupBox>("RecolorControlGroup");
    QVERIFY(editor->isVisible());
    QVERIFY(window->rect().contains(geometryIn(editor, window.get())));

    // The strip scrolls instead, and every view can be brought into sight.
    auto* scroll = child<QScrollArea>("colorGroupsScroll");
    QVERIFY(window->rect().contains(geometryIn(scroll, window.get())));
    // A maximum above zero means that the strip's content is wider than the visible part.
    QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
    // The two ends are the views farthest apart, so reaching both shows that the scroll range
    // covers the whole strip.
    for (PaletteGroupView* view : {window->colorGroupViews().front(), window->colorGroupViews().back()}) {
        QVERIFY(view->isVisible());
        scroll->ensureWidgetVisible(view, 0, 0);
        const QRect shown = geometryIn(view, scroll->viewport());
        QVERIFY2(scroll->viewport()->rect().contains(shown), qPrintable(view->toolTip()));
    }

    // The views run left to right in group order.
    int lastLeft = -1;
    // Positions are taken inside the scrolled widget, so the current scroll offset does not
    // matter. Starting at -1 lets the first view sit at 0, and two views at the same place fail.
    for (PaletteGroupView* view : window->colorGroupViews()) {
        const int left = view->mapTo(scroll->widget(), QPoint(0, 0)).x();
        QVERIFY(left > lastLeft);
        lastLeft = left;
    }
}

void TestGroupStrip::toolTips()
{
    openManyGroups();
    const auto& views = window->colorGroupViews();
    QCOMPARE(views.size(), std::size_t(groupCount));
    QCOMPARE(views[0]->toolTip(), QStringLiteral("Group 1: 5 colors"));
    QCOMPARE(views[1]->toolTip(), QStringLiteral("Group 2: 1 color"));
    // Tool tips count groups from 1, so index 2, the group made transparent in manyGroups(), is
    // shown as group 3.
    QCOMPARE(views[2]->toolTip(), QStringLiteral("Group 3: 1 color, transparent"));
    QCOMPARE(views[groupCount - 1]->toolTip(), QStringLiteral("Group 255: 1 color"));

    // Switching the edited group's opacity in the editor shows at once.
    emit views[1]->paletteGroupClicked(views[1]);
    child<QCheckBox>("opaqueCheckbox")->click();
    QVERIFY(window->editedGroup()->GetRemapParams().transparent);
    QCOMPARE(views[1]->toolTip(), QStringLiteral("Group 2: 1 color, transparent"));
    child<QCheckBox>("opaqueCheckbox")->click();
    QCOMPARE(views[1]->toolTip(), QStringLiteral("Group 2: 1 color"));
}

void TestGroupStrip::regroupingsKeepTheStripInStep_data()
{
    QTest::addColumn<QList<int>>("counts");
    // Starting from 255 groups, the counts fall to 16, rise to 200, stay there for one run and
    // fall to 3, so views have to be removed, added and kept.
    QTest::newRow("fewer, more, the same") << QList<int>{16, 200, 200, 3};
    QTest::newRow("one group each step more") << QList<int>{63, 64, 65, 66, 129};
}

void TestGroupStrip::regroupingsKeepTheStripInStep()
{
    QFETCH(QList<int>, counts);
    openManyGroups();
    auto* scroll = child<QScrollArea>("colorGroupsScroll");
    for (const int count : counts) {
        // The function runs while the dialog is open. The count is set before the button is
        // pressed, so the new grouping uses it.
        QVERIFY(runAutomaticGrouping([&](AutomaticGroupGeneration& dialog) {
            dialog.findChild<QSpinBox*>(QStringLiteral("colorGroupCount"))->setValue(count);
            dialog.findChild<QPushButton*>(QStringLiteral("regenerateIndex"))->click();
        }));
        settle();
        const Palette& palette = window->currentPalette();
        const auto& views = window->colorGroupViews();
        QCOMPARE(palette.GetPaletteGroupCount(), count);
        QCOMPARE(views.size(), std::size_t(count));
        int lastLeft = -1;
        for (int i = 0; i < count; ++i) {
            PaletteGroupView* view = views[std::size_t(i)];
            // The view at an index must show the palette's present group at that index, not one
            // from before the regrouping.
            QCOMPARE(view->GetPaletteGroup(), palette.GetPaletteGroup(i));
            // The colon and space end the number, so "Group 1" cannot pass for "Group 10".
            QVERIFY2(view->toolTip().startsWith(QStringLiteral("Group %1: ").arg(i + 1)),
                     qPrintable(view->toolTip()));
            QVERIFY(view->isVisible());
            const int left = view->mapTo(scroll->widget(), QPoint(0, 0)).x();
            QVERIFY(left > lastLeft);
            lastLeft = left;
        }
        // No view is left over from an earlier grouping.
        QCOMPARE(std::size_t(child<QWidget>("colorGroups")->findChildren<PaletteGroupView*>().size()),
                 std::size_t(count));
    }
}

QTEST_MAIN(TestGroupStrip)
#include "tst_groupstrip.moc"
