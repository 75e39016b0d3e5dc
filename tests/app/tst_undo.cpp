/*
 * Works the main window through its widgets and actions and checks that an edit becomes one step
 * in the document's undo history, however many changes a drag, a color picker or a dialog makes on
 * the way. init() opens a window on a twelve-color sprite, forms three groups and then clears the
 * history, so a test counts steps from zero; cleanup() throws the work away and closes the window.
 * Snapshots of the palette taken before and after an edit are what undo and redo must restore.
 * Answers have to be queued in the prompter before the action that asks for them.
 */
#include "WindowTest.h"
#include "common/PaletteState.h"

#include "app/TintwerkMain.h"
#include "dialogs/AutomaticGroupGeneration.h"
#include "document/ChangeRecipe.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "widgets/ClickableSwatch.h"
#include "widgets/ExponentialSlider.h"
#include "widgets/ImageViewer.h"
#include "widgets/LinearSlider.h"
#include "widgets/PaletteGroupView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest>

#include <functional>

namespace {

// Twelve colors in three hues, four shades each, on one row.
QImage threeHues()
{
    QImage image(12, 1, QImage::Format_ARGB32);
    // i / 4 picks the hue (0, 120 or 240) and i % 4 the brightness (90, 130, 170 or 210). Pixel 6
    // thus has hue 120 and brightness 170.
    for (int i = 0; i < 12; ++i)
        image.setPixel(i, 0, QColor::fromHsv((i / 4) * 120, 200, 90 + (i % 4) * 40).rgba());
    return image;
}

} // namespace

// QObject must be the first base, as moc requires. The window, the prompter and helpers such as
// click() and trigger() come from WindowTest.
class TestUndo : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyEditUndoesAndRedoes_data();
    void everyEditUndoesAndRedoes();
    void dragOfTwentyStepsIsOneStep();
    void groupingWithPreviewsIsOneStep();
    void cancelledGroupingLeavesNothingToUndo();
    void openingANewSetClearsTheHistory();

private:
    // {shades 0-3}, {shades 4-7} turned, {shades 8-11} in the first group: three groups.
    void groupAndRecolor();
    // Reaches the plain QSlider inside the compound one, so that a test can press it, move it in
    // raw steps and let it go.
    QSlider* handle(const char* slider) { return child<QWidget>(slider)->findChild<QSlider*>(); }
    QUndoStack* history() { return window->currentDocument().undoStack(); }
    void selectView(int index)
    {
        // at() throws on an index that has no view. Emitting the view's own signal takes the place
        // of a mouse click on it.
        auto* view = window->colorGroupViews().at(size_t(index));
        emit view->paletteGroupClicked(view);
    }
    void runDialog(const std::function<void(AutomaticGroupGeneration&)>& work);
    // The group key and recolor views show the palette's own pictures of the sprite.
    void checkViews();
    QString writePalette(const QString& name, bool recolor, const std::function<void(Palette&)>& arrange);

    QString sprite;
};

void TestUndo::initTestCase()
{
    QVERIFY(prepareFolders());
    sprite = dir.filePath(QStringLiteral("hues.png"));
    // PNG keeps colors exactly, so pictures computed from threeHues() can be compared with what
    // the window shows after loading the file.
    QVERIFY(threeHues().save(sprite));
}

void TestUndo::init()
{
    QVERIFY(openWindow());
    openColorImages({sprite});
    groupAndRecolor();
}

void TestUndo::cleanup()
{
    // Closing with unsaved work asks; the test's work is thrown away.
    prompter->messageAnswers.push_back(QMessageBox::Discard);
    window->close();
    // A test that ends without unsaved work is not asked, and its Discard stays queued. It is
    // dropped here because closeWindow() checks that no scripted answer is left over.
    prompter->messageAnswers.clear();
    QVERIFY2(closeWindow(), "a scripted answer was not used");
}

void TestUndo::groupAndRecolor()
{
    // The first click starts a new selection and the ones passing true extend it, which gathers
    // columns 4 to 7, the four shades of the second hue.
    click("originalImageViewer", {4, 0});
    for (int x = 5; x < 8; ++x)
        click("originalImageViewer", {x, 0}, true);
    trigger("actionIsolate_Selected_Color");
    child<LinearSlider>("hueSlider")->setValue(60.0f);
    click("originalImageViewer", {8, 0});
    for (int x = 9; x < 12; ++x)
        click("originalImageViewer", {x, 0}, true);
    trigger("actionIsolate_Selected_Color");
    child<QCheckBox>("opaqueCheckbox")->click();
    // Forgets the steps but keeps their result, so the first edit of a test is step one and
    // undoing it leads back to these three groups.
    history()->clear();
}

void TestUndo::checkViews()
{
    // Images of different formats do not compare equal, so both sides are converted.
    // Premultiplying also turns every fully transparent pixel into 0, whatever color it carried.
    const auto shown = [this](const char* viewer) {
        return child<ImageViewer>(viewer)->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const auto premultiplied = [](const std::unique_ptr<QImage>& picture) {
        return picture->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const Palette& palette = window->currentPalette();
    // The views may be redrawn some time after the palette changes, so the comparison is repeated,
    // with events being handled, until it holds or times out.
    QTRY_COMPARE(shown("controlImageViewer"), premultiplied(palette.CreateControlImage(threeHues())));
    QTRY_COMPARE(shown("recolorImageViewer"), premultiplied(palette.RecolorImage(threeHues())));
}

void TestUndo::runDialog(const std::function<void(AutomaticGroupGeneration&)>& work)
{
    // A failure is recorded but returns only from this helper; the calling test goes on.
    QVERIFY(runAutomaticGrouping(work));
}

// Saves a palette of the sprite's colors, grouped by arrange, as an image that the open commands
// can load; recolor is handed on to choose between the two kinds. It reports failure with qFatal()
// because QVERIFY cannot be used in a function that returns a value.
QString TestUndo::writePalette(const QString& name, bool recolor,
                               const std::function<void(Palette&)>& arrange)
{
    Palette palette;
    palette.AddImageColors(threeHues());
    palette.Reset();
    arrange(palette);
    const QString path = dir.filePath(name);
    if (!palette.SaveToPaletteImage(recolor, true, true, 16, 16)->save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestUndo::everyEditUndoesAndRedoes_data()
{
    // The first column selects a branch of the test, the second is the whole text the Undo action
    // must show afterwards.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("create group") << "create"
                                  << "Undo Create Group";
    QTest::newRow("append to group") << "append"
                                     << "Undo Append to Group";
    QTest::newRow("reset groups") << "resetGroups"
                                  << "Undo Reset Groups";
    QTest::newRow("reset all recolors") << "resetRecolors"
                                        << "Undo Reset Recolors";
    QTest::newRow("reset selected") << "resetSelected"
                                    << "Undo Reset Recolor";
    QTest::newRow("value slider") << "value"
                                  << "Undo Value Shift";
    QTest::newRow("value scale") << "valueScale"
                                 << "Undo Value Scale";
    QTest::newRow("opacity switch") << "opacity"
                                    << "Undo Transparency";
    QTest::newRow("key color") << "key"
                               << "Undo Key Color";
    QTest::newRow("open original palette") << "original"
                                           << "Undo Open Original Palette";
    QTest::newRow("open recolor palette") << "recolor"
                                          << "Undo Open Recolor Palette";
}

void TestUndo::everyEditUndoesAndRedoes()
{
    QFETCH(QString, edit);
    QFETCH(QString, undoText);
    // Selects the group whose hue was turned, so that resetting the selected recolor has something
    // to reset.
    selectView(1);
    const PaletteState before = PaletteState::of(window->currentPalette());

    if (edit == QLatin1String("create")) {
        // Columns 0 and 9 lie in different groups, so undo has to give a color back to each of
        // them.
        click("originalImageViewer", {0, 0});
        click("originalImageViewer", {9, 0}, true);
        trigger("actionIsolate_Selected_Color");
    } else if (edit == QLatin1String("append")) {
        click("originalImageViewer", {0, 0});
        trigger("actionAppend_Group_with_Selection");
    } else if (edit == QLatin1String("resetGroups") || edit == QLatin1String("resetRecolors")) {
        prompter->messageAnswers.push_back(QMessageBox::Reset);
        trigger(edit == QLatin1String("resetGroups") ? "actionReset_Groups" : "actionReset_Recolors");
    } else if (edit == QLatin1String("resetSelected")) {
        child<QPushButton>("singleGroupResetButton")->click();
    } else if (edit == QLatin1String("value")) {
        child<LinearSlider>("valueSlider")->setValue(-35.0f);
    } else if (edit == QLatin1String("valueScale")) {
        child<ExponentialSlider>("valueCompressionSlider")->setValue(2.0f);
    } else if (edit == QLatin1String("opacity")) {
        child<QCheckBox>("opaqueCheckbox")->click();
    } else if (edit == QLatin1String("key")) {
        // The click opens the picker as a child of the window. Two colors are tried before it is
        // accepted, yet the history below must hold a single step.
        QTest::mouseClick(child<ClickableSwatch>("selectedGroupShiftedSwatch"), Qt::LeftButton);
        auto* picker = window->findChild<QColorDialog*>();
        picker->setCurrentColor(QColor(200, 40, 160));
        picker->setCurrentColor(QColor(20, 200, 60));
        picker->accept();
    } else if (edit == QLatin1String("original")) {
        prompter->fileAnswers.push_back(
            writePalette(QStringLiteral("Palette_other.png"), false, [](Palette& p) {
                const auto all = p.GetAllColors();
                // Groups of three and two colors cannot match the groups of four made by init(),
                // so opening this file is certain to change the palette.
                p.CreateGroup({all[0], all[4], all[8]});
                p.CreateGroup({all[1], all[2]});
            }));
        trigger("actionOpen_Original_Palette");
    } else if (edit == QLatin1String("recolor")) {
        prompter->fileAnswers.push_back(
            writePalette(QStringLiteral("Recolor_other.png"), true, [](Palette& p) {
                const auto all = p.GetAllColors();
                p.CreateGroup({all.begin() + 4, all.begin() + 8});
                p.CreateGroup({all.begin() + 8, all.end()});
                PaletteGroupRemapParams params;
                params.saturationShift = -0.5f;
                for (int i = 0; i < 3; ++i)
                    p.GetPaletteGroup(i)->SetRemapParams(params);
            }));
        trigger("actionOpen_Palette_as_Recolor");
    }

    const PaletteState after = PaletteState::of(window->currentPalette());
    // Without a real change the comparisons after undo would prove nothing.
    QVERIFY(after != before);
    QCOMPARE(history()->count(), 1);
    checkViews();
    auto* undo = child<QAction>("actionUndo");
    auto* redo = child<QAction>("actionRedo");
    QCOMPARE(undo->text(), undoText);
    QVERIFY(undo->isEnabled());

    // Read after checkViews() has seen both views catch up with the edit, so a higher count later
    // points to the undo.
    const int controlRefreshes = window->refreshCounts().control;
    const int recolorRefreshes = window->refreshCounts().recolor;
    undo->trigger();
    QVERIFY(PaletteState::of(window->currentPalette()) == before);
    QVERIFY(window->currentSelection().empty());
    QCOMPARE(window->colorGroupViews().size(), before.groups.size());
    QTRY_VERIFY(window->refreshCounts().recolor > recolorRefreshes);
    // A refresh of the group key view is demanded only if the undo changed groups or members; the
    // recolor view has to refresh in any case.
    if (after.groups != before.groups || after.members != before.members)
        QTRY_VERIFY(window->refreshCounts().control > controlRefreshes);

    checkViews();

    QVERIFY(redo->isEnabled());
    // Going forward and back once more shows that a step can still be undone after it was redone.
    redo->trigger();
    QVERIFY(PaletteState::of(window->currentPalette()) == after);
    checkViews();
    undo->trigger();
    QVERIFY(PaletteState::of(window->currentPalette()) == before);
    checkViews();
}

void TestUndo::dragOfTwentyStepsIsOneStep()
{
    selectView(1);
    const PaletteState before = PaletteState::of(window->currentPalette());
    QSlider* hue = handle("hueSlider");
    // Holding the slider down marks the moves as one drag. It starts at 600 and twenty moves of 15
    // take it to 900, and the release ends the step.
    hue->setSliderDown(true);
    for (int step = 1; step <= 20; ++step)
        hue->setValue(hue->value() + 15);
    hue->setSliderDown(false);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(child<QAction>("actionUndo")->text(), QStringLiteral("Undo Hue Shift"));

    child<QAction>("actionUndo")->trigger();
    QVERIFY(PaletteState::of(window->currentPalette()) == before);
    // The slider follows the recipe back.
    QCOMPARE(hue->value(), 600);

    // A second drag is a step of its own, as is a drag of another slider.
    child<QAction>("actionRedo")->trigger();
    hue->setSliderDown(true);
    hue->setValue(hue->value() - 100);
    hue->setSliderDown(false);
    handle("valueSlider")->setValue(handle("valueSlider")->value() + 50);
    // The redone drag, the second drag and the move of the value slider, which was never pressed,
    // make three.
    QCOMPARE(history()->count(), 3);
}

void TestUndo::groupingWithPreviewsIsOneStep()
{
    const PaletteState before = PaletteState::of(window->currentPalette());
    runDialog([&](AutomaticGroupGeneration& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("autoGenerate"))->setChecked(true);
        // The counts 5 and 2 and the regeneration are tried within one opening of the dialog; only
        // the last count may remain, as a single step.
        dialog.findChild<QSpinBox*>(QStringLiteral("colorGroupCount"))->setValue(5);
        dialog.findChild<QSpinBox*>(QStringLiteral("colorGroupCount"))->setValue(2);
        dialog.findChild<QPushButton*>(QStringLiteral("regenerateIndex"))->click();
    });
    QCOMPARE(window->currentPalette().GetPaletteGroupCount(), 2);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(child<QAction>("actionUndo")->text(), QStringLiteral("Undo Automatic Group Generation"));
    const PaletteState after = PaletteState::of(window->currentPalette());
    child<QAction>("actionUndo")->trigger();
    QVERIFY(PaletteState::of(window->currentPalette()) == before);
    child<QAction>("actionRedo")->trigger();
    QVERIFY(PaletteState::of(window->currentPalette()) == after);
}

void TestUndo::cancelledGroupingLeavesNothingToUndo()
{
    const PaletteState before = PaletteState::of(window->currentPalette());
    runDialog([&](AutomaticGroupGeneration& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("autoGenerate"))->setChecked(true);
        dialog.findChild<QSpinBox*>(QStringLiteral("colorGroupCount"))->setValue(4);
        // Cancelling comes after settings were changed, so the palette must return to its state
        // before the dialog.
        dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    QVERIFY(PaletteState::of(window->currentPalette()) == before);
    QCOMPARE(history()->count(), 0);
    QVERIFY(!child<QAction>("actionUndo")->isEnabled());
}

void TestUndo::openingANewSetClearsTheHistory()
{
    selectView(1);
    // Gives the history something to lose and makes the set unsaved, which is why opening another
    // one asks and needs the Discard below.
    child<LinearSlider>("valueSlider")->setValue(20.0f);
    QCOMPARE(history()->count(), 1);
    prompter->messageAnswers.push_back(QMessageBox::Discard);
    openColorImages({sprite});
    QCOMPARE(history()->count(), 0);
    QVERIFY(!window->isWindowModified());
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
