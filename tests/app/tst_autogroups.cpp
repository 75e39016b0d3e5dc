/*
 * Works the automatic grouping dialog in a real window and checks what its preview, Generate and
 * Cancel leave behind. Each test starts with a fresh window showing the same 48-color image;
 * runDialog opens the modal dialog and hands it to a lambda that sets its controls by object name
 * and closes it. Most checks come after the dialog has closed and read the window's palette, group
 * views, selection and edited group. Several tests first call makeThreeRecoloredGroups, so that
 * there are recipes to lose, carry over or restore.
 */
#include "WindowTest.h"
#include "common/Recipes.h"

#include "app/TintwerkMain.h"
#include "dialogs/AutomaticGroupGeneration.h"
#include "model/Palette.h"
#include "widgets/ImageViewer.h"
#include "widgets/PaletteGroupView.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <functional>

namespace {

// Six hues in eight shades each: clusters of it come out well apart and never empty.
QImage sixHues()
{
    QImage image(8, 6, QImage::Format_ARGB32);
    // Hues run from 0 to 300 degrees and values from 80 to 220, so the six rows differ far more in
    // hue than in anything a group should be split by.
    for (int hue = 0; hue < 6; ++hue)
        for (int shade = 0; shade < 8; ++shade)
            image.setPixel(shade, hue, QColor::fromHsv(hue * 60, 200, 80 + shade * 20).rgba());
    return image;
}

// Returns the shared pointers, so comparing two results asks whether the same group objects stand
// in the same order, not whether they look alike. Holding the result also keeps the groups alive
// while the palette is regrouped.
std::vector<std::shared_ptr<PaletteGroup>> groupsOf(const Palette& palette)
{
    std::vector<std::shared_ptr<PaletteGroup>> groups;
    for (int i = 0; i < palette.GetPaletteGroupCount(); ++i)
        groups.push_back(palette.GetPaletteGroup(i));
    return groups;
}

} // namespace

class TestAutoGroups : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cancelRestoresGroupsAndRecolors();
    void generateWithoutPreviewRegroupsOnce();
    void recolorsCarryOverByPosition_data();
    void recolorsCarryOverByPosition();
    void regroupingClearsSelectionAndEditedGroup();
    void cancelBringsBackTheEditedGroup();
    void previewsReachTheViewsWhileOpen();
    void reopenedWithPreviewRegroupsAtOnce();

private:
    // Runs the dialog modally; `work` operates it from inside its event loop and must close it.
    void runDialog(const std::function<void(AutomaticGroupGeneration&)>& work);
    // Gives null for an unknown name, unlike child(), which ends the run with a message.
    template <typename T> T* dialogChild(AutomaticGroupGeneration& dialog, const char* name)
    {
        return dialog.findChild<T*>(QLatin1String(name));
    }
    void makeThreeRecoloredGroups();
};

void TestAutoGroups::initTestCase()
{
    QVERIFY(prepareFolders());
    // Written once for all tests; init() only opens it again in each new window.
    QVERIFY(sixHues().save(dir.filePath(QStringLiteral("hues.png"))));
}

void TestAutoGroups::init()
{
    QVERIFY(openWindow());
    openColorImages({dir.filePath(QStringLiteral("hues.png"))});
}

void TestAutoGroups::cleanup()
{
    QVERIFY2(closeWindow(), "a scripted answer was not used");
}

void TestAutoGroups::runDialog(const std::function<void(AutomaticGroupGeneration&)>& work)
{
    // A failure here marks the test as failed but returns only from this helper, so the calling
    // test still goes on to its next line.
    QVERIFY(runAutomaticGrouping(work));
}

// Leaves three groups with hue shifts 0.1, 0.2 and 0.3, the middle one also transparent, so that
// each position can be told from the others later.
void TestAutoGroups::makeThreeRecoloredGroups()
{
    runDialog([&](AutomaticGroupGeneration& dialog) {
        dialogChild<QSpinBox>(dialog, "colorGroupCount")->setValue(3);
        // Generate has to close the dialog by accepting it: one still open would be rejected by
        // runAutomaticGrouping, and the count of three below would not hold.
        dialogChild<QPushButton>(dialog, "regenerateIndex")->click();
    });
    const Palette& palette = window->currentPalette();
    QCOMPARE(palette.GetPaletteGroupCount(), 3);
    // Set on the groups themselves rather than through the document's changeRecipe.
    palette.GetPaletteGroup(0)->SetRemapParams(recipe(0.1f));
    palette.GetPaletteGroup(1)->SetRemapParams(recipe(0.2f, 1.0f, true));
    palette.GetPaletteGroup(2)->SetRemapParams(recipe(0.3f));
}

void TestAutoGroups::cancelRestoresGroupsAndRecolors()
{
    makeThreeRecoloredGroups();
    const auto before = groupsOf(window->currentPalette());
    std::vector<QColor> remapped;
    for (const auto& color : window->currentPalette().GetAllColors())
        remapped.push_back(color->GetRemappedColor());

    runDialog([&](AutomaticGroupGeneration& dialog) {
        dialogChild<QCheckBox>(dialog, "autoGenerate")->setChecked(true);
        dialogChild<QSpinBox>(dialog, "colorGroupCount")->setValue(6);
        // A second preview on top of the first: Cancel must go back to the state at opening, not
        // just to the preview before.
        dialogChild<QSpinBox>(dialog, "colorGroupCount")->setValue(2);
        // Checked without waiting, so a palette this small has to be regrouped by the time
        // setValue returns.
        QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 2);
        dialogChild<QPushButton>(dialog, "cancelButton")->click();
    });

    QCOMPARE(groupsOf(window->currentPalette()), before);
    QCOMPARE(before[1]->GetRemapParams().hueShift, 0.2f);
    QVERIFY(before[1]->GetRemapParams().transparent);
    // The shared colors show the restored recolors again, not the last preview's.
    const auto colors = window->currentPalette().GetAllColors();
    for (size_t i = 0; i < colors.size(); ++i)
        QCOMPARE(colors[i]->GetRemappedColor(), remapped[i]);
    QCOMPARE(window->colorGroupViews().size(), size_t(3));
}

void TestAutoGroups::generateWithoutPreviewRegroupsOnce()
{
    const auto before = groupsOf(window->currentPalette());
    int requests = 0;
    runDialog([&](AutomaticGroupGeneration& dialog) {
        // Counts every request the dialog makes. The total of one below shows that changing the
        // number without Preview asks for nothing.
        connect(&dialog, &AutomaticGroupGeneration::generateGroups, this, [&] { ++requests; });
        dialogChild<QSpinBox>(dialog, "colorGroupCount")->setValue(6);
        QCOMPARE(groupsOf(window->currentPalette()), before);
        dialogChild<QPushButton>(dialog, "regenerateIndex")->click();
    });
    QCOMPARE(requests, 1);
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 6);
    QCOMPARE(window->colorGroupViews().size(), size_t(6));

    // The next opening backs up the palette as it is now: Cancel keeps the six groups.
    const auto six = groupsOf(window->currentPalette());
    runDialog([&](AutomaticGroupGeneration& dialog) {
        // Checking Preview asks for a regrouping at once, so Cancel has something to take back.
        dialogChild<QCheckBox>(dialog, "autoGenerate")->setChecked(true);
        dialogChild<QPushButton>(dialog, "cancelButton")->click();
    });
    QCOMPARE(groupsOf(window->currentPalette()), six);
}

void TestAutoGroups::recolorsCarryOverByPosition_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("more groups") << 5;
    QTest::newRow("fewer groups") << 2;
}

void TestAutoGroups::recolorsCarryOverByPosition()
{
    QFETCH(int, count);
    makeThreeRecoloredGroups();
    runDialog([&](AutomaticGroupGeneration& dialog) {
        dialogChild<QSpinBox>(dialog, "colorGroupCount")->setValue(count);
        dialogChild<QPushButton>(dialog, "regenerateIndex")->click();
    });
    const Palette& palette = window->currentPalette();
    QCOMPARE(palette.GetPaletteGroupCount(), count);
    // Recipes go by index. With five groups the last two have no predecessor and stay at 0; with
    // two groups the third recipe, 0.3, has no place and is dropped.
    const float expected[5] = {0.1f, 0.2f, 0.3f, 0.0f, 0.0f};
    for (int i = 0; i < count; ++i)
        QCOMPARE(palette.GetPaletteGroup(i)->GetRemapParams().hueShift, expected[i]);
    QVERIFY(palette.GetPaletteGroup(1)->GetRemapParams().transparent);
    QVERIFY(!palette.GetPaletteGroup(0)->GetRemapParams().transparent);
}

void TestAutoGroups::regroupingClearsSelectionAndEditedGroup()
{
    makeThreeRecoloredGroups();
    auto* view = window->colorGroupViews().at(1);
    // Emits the view's signal in place of a mouse click, to make its group the edited one.
    emit view->paletteGroupClicked(view);
    trigger("actionSelect_All");
    // Both must be set beforehand, or the checks after the dialog would pass without anything
    // having been cleared.
    QVERIFY(window->editedGroup());
    QVERIFY(!window->currentSelection().empty());

    runDialog([&](AutomaticGroupGeneration& dialog) {
        dialogChild<QSpinBox>(dialog, "colorGroupCount")->setValue(4);
        dialogChild<QPushButton>(dialog, "regenerateIndex")->click();
    });
    QVERIFY(window->currentSelection().empty());
    QVERIFY(!window->editedGroup());
    QVERIFY(!window->findChild<QGroupBox*>(QStringLiteral("RecolorControlGroup"))->isEnabled());
}

void TestAutoGroups::cancelBringsBackTheEditedGroup()
{
    makeThreeRecoloredGroups();
    auto* view = window->colorGroupViews().at(2);
    emit view->paletteGroupClicked(view);
    const auto edited = window->editedGroup();
    QVERIFY(edited);

    runDialog([&](AutomaticGroupGeneration& dialog) {
        dialogChild<QCheckBox>(dialog, "autoGenerate")->setChecked(true);
        dialogChild<QSpinBox>(dialog, "colorGroupCount")->setValue(5);
        // While a preview is up there is no edited group, since the one clicked is not part of the
        // new grouping.
        QVERIFY(!window->editedGroup());
        dialogChild<QPushButton>(dialog, "cancelButton")->click();
    });

    // The same group object is being edited again, with its controls enabled and its recipe
    // untouched.
    QCOMPARE(window->editedGroup(), edited);
    QVERIFY(window->findChild<QGroupBox*>(QStringLiteral("RecolorControlGroup"))->isEnabled());
    QCOMPARE(edited->GetRemapParams().hueShift, 0.3f);
}

void TestAutoGroups::previewsReachTheViewsWhileOpen()
{
    runDialog([&](AutomaticGroupGeneration& dialog) {
        // Waits for a first refresh before taking the baseline, so that the later rise is not
        // simply the count leaving zero.
        QTRY_VERIFY(window->refreshCounts().control > 0);
        const int before = window->refreshCounts().control;
        dialogChild<QCheckBox>(dialog, "autoGenerate")->setChecked(true);
        // The refresh runs inside the dialog's own event loop.
        QTRY_VERIFY(window->refreshCounts().control > before);
        dialogChild<QPushButton>(dialog, "regenerateIndex")->click();
    });
}

void TestAutoGroups::reopenedWithPreviewRegroupsAtOnce()
{
    const auto before = groupsOf(window->currentPalette());
    // This round only leaves the dialog with Preview checked and five groups entered; cancelling
    // it must not reset either.
    runDialog([&](AutomaticGroupGeneration& dialog) {
        dialogChild<QCheckBox>(dialog, "autoGenerate")->setChecked(true);
        dialogChild<QSpinBox>(dialog, "colorGroupCount")->setValue(5);
        dialogChild<QPushButton>(dialog, "cancelButton")->click();
    });
    QCOMPARE(groupsOf(window->currentPalette()), before);

    // The dialog keeps Preview checked: opening it again shows its five groups before any change.
    int shownGroups = 0;
    size_t shownViews = 0;
    runDialog([&](AutomaticGroupGeneration& dialog) {
        QVERIFY(dialogChild<QCheckBox>(dialog, "autoGenerate")->isChecked());
        // Stored here and compared after the dialog has closed, because a failing QCOMPARE inside
        // the lambda would leave only the lambda and not the test.
        shownGroups = window->currentPalette().GetPaletteGroupCount();
        shownViews = window->colorGroupViews().size();
        dialogChild<QPushButton>(dialog, "cancelButton")->click();
    });
    QCOMPARE(shownGroups, 5);
    QCOMPARE(shownViews, size_t(5));
    // The regrouping done by opening is a preview like any other, and Cancel takes it back.
    QCOMPARE(groupsOf(window->currentPalette()), before);
}

QTEST_MAIN(TestAutoGroups)
#include "tst_autogroups.moc"
