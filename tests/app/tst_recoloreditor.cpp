/*
 * Drives a real main window through its recolor controls and checks three things against each
 * other: the recipe stored in the edited group, the values the widgets show, and the recolored
 * picture. Most tests start with openTwoGroups, which leaves the reds as the edited group, and
 * move between the groups with selectView. Recipes are compared right after an action, while the
 * picture follows on a later refresh and has to be waited for. Dialog answers are queued on the
 * prompter before the action that asks, and cleanup fails a test that leaves one unused.
 */
#include "WindowTest.h"

#include "app/TintwerkMain.h"
#include "document/ChangeRecipe.h"
#include "model/Palette.h"
#include "widgets/ClickableSwatch.h"
#include "widgets/ExponentialSlider.h"
#include "widgets/ImageViewer.h"
#include "widgets/LinearSlider.h"
#include "widgets/PaletteGroupView.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QRgb red = qRgb(200, 30, 30);
const QRgb darkRed = qRgb(120, 10, 10);
const QRgb green = qRgb(30, 180, 40);
const QRgb blue = qRgb(20, 40, 200);

} // namespace

// Lets a whole recipe travel through a test data column: QFETCH reads it back out of a QVariant,
// which needs the type to be declared before its first use.
Q_DECLARE_METATYPE(PaletteGroupRemapParams)

class TestRecolorEditor : public QObject, public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each data row, so a row never sees the groups or slider
    // positions of the row before.
    void init();
    void cleanup();

    void hueSliderShowsDegrees();
    void slidersWriteTheRecipe_data();
    void slidersWriteTheRecipe();
    void lowestScaleIsExactlyZero();
    void selectingAGroupLeavesItsRecipe_data();
    void selectingAGroupLeavesItsRecipe();
    void editorFollowsRecipeOfSelectedGroup();
    void opacitySwitchMakesGroupTransparent();
    void pickerPreviewsAndCancelRestores();
    void pickerAcceptKeepsKeyColor();
    void pickerAcceptedUnchangedKeepsRecipe();
    void resetSelected_data();
    void resetSelected();
    void resetAllAsksFirst();
    void withoutSelectedGroupNothingIsEdited();
    void withoutEditedGroupNoOldValuesShow_data();
    void withoutEditedGroupNoOldValuesShow();
    void welcomeFaceHasNoEditedGroup();
    void rangeButtonsToggleOnlyShiftSliders();

private:
    // Opens a sprite of four colors and splits it into {green, blue} and {red, dark red};
    // returns the second, which is then the edited group.
    std::shared_ptr<PaletteGroup> openTwoGroups();
    // The name belongs to the compound slider; this reaches the plain QSlider inside it, whose
    // integer positions are not the shown units. On the hue slider a position is a tenth of a
    // degree, so 45 degrees reads as 450.
    QSlider* innerSlider(const char* name) { return child<QWidget>(name)->findChild<QSlider*>(); }
    // Raises the view's own click signal instead of sending a mouse event, so the view's place on
    // screen does not matter. After openTwoGroups, index 0 is the green and blue group and index 1
    // the reds.
    void selectView(int index)
    {
        emit window->colorGroupViews().at(index)->paletteGroupClicked(window->colorGroupViews().at(index));
    }
    QImage shownRecolor();
    // Copies the colors out by value, so a snapshot taken before an action can be compared
    // afterwards. The comparison goes element by element and therefore also notices a changed
    // order of the palette.
    std::vector<QColor> remappedColors() const
    {
        std::vector<QColor> colors;
        for (const auto& color : window->currentPalette().GetAllColors())
            colors.push_back(color->GetRemappedColor());
        return colors;
    }
};

void TestRecolorEditor::initTestCase()
{
    QVERIFY(prepareFolders());
}

void TestRecolorEditor::init()
{
    // A failed check in init makes Qt Test skip the test function, so the tests can use the window
    // without checking that it opened.
    QVERIFY(openWindow());
}

void TestRecolorEditor::cleanup()
{
    // An unused answer means that a question the test expected was never asked, so it counts as a
    // failure even when the test's own checks passed.
    QVERIFY2(closeWindow(), "a scripted answer was not used");
}

// The reds are selected before the isolate command runs, because the command splits off what is
// selected at that moment. Callers keep the returned pointer to check the group's recipe after
// another group has become the edited one.
std::shared_ptr<PaletteGroup> TestRecolorEditor::openTwoGroups()
{
    // One row, one pixel per color: x = 0 and 1 are the reds, x = 2 and 3 green and blue. Tests
    // that read the recolored picture rely on these positions.
    QImage image(4, 1, QImage::Format_ARGB32);
    const QRgb pixels[4] = {red, darkRed, green, blue};
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 0, pixels[x]);
    // PNG is lossless, so the four colors come back exactly; a lossy format would blend neighbors
    // and add colors to the palette.
    const QString path = dir.filePath(QStringLiteral("sprite.png"));
    // QVERIFY returns without a value and so cannot be used in a function that returns a group; a
    // sprite that cannot be written ends the run instead.
    if (!image.save(path))
        qFatal("cannot write the sprite");
    openColorImages({path});
    click("originalImageViewer", {0, 0});
    click("originalImageViewer", {1, 0}, true);
    trigger("actionIsolate_Selected_Color");
    return window->editedGroup();
}

QImage TestRecolorEditor::shownRecolor()
{
    return child<ImageViewer>("recolorImageViewer")->image();
}

void TestRecolorEditor::hueSliderShowsDegrees()
{
    // The hue slider alone spans half a turn each way and reads in degrees (the ordinal sign).
    QStringList texts;
    for (const QLabel* label : child<QWidget>("hueSlider")->findChildren<QLabel*>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("180\u00ba")), qPrintable(texts.join(QLatin1Char(' '))));
    QVERIFY(texts.contains(QStringLiteral("-180\u00ba")));
    // 3600 positions over the 360 degrees from -180 to 180 make one position a tenth of a degree.
    // The saturation slider's 2000 positions cover -100 to 100, a tenth of a percent each.
    QCOMPARE(innerSlider("hueSlider")->maximum() - innerSlider("hueSlider")->minimum(), 3600);
    QCOMPARE(innerSlider("saturationSlider")->maximum() - innerSlider("saturationSlider")->minimum(), 2000);
}

void TestRecolorEditor::slidersWriteTheRecipe_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("field"); // 0..2 shifts, 3..5 scales
    QTest::addColumn<float>("stored");

    // Shifts are stored as fractions: hue as part of a full turn, 45 / 360 = 0.125, and saturation
    // and value as hundredths, so -20% becomes -0.2.
    QTest::newRow("hue 45 degrees") << "hueSlider" << 45.0f << 0 << 0.125f;
    QTest::newRow("saturation -20%") << "saturationSlider" << -20.0f << 1 << -0.2f;
    QTest::newRow("value 35%") << "valueSlider" << 35.0f << 2 << 0.35f;
    // The -1 in the scale rows is a filler that is never compared; the test replaces it with the
    // value the slider reports.
    QTest::newRow("hue scale 2") << "hueCompressionSlider" << 2.0f << 3 << -1.0f;
    QTest::newRow("saturation scale 0.5") << "saturationCompressionSlider" << 0.5f << 4 << -1.0f;
    QTest::newRow("value scale 1.5") << "valueCompressionSlider" << 1.5f << 5 << -1.0f;
}

void TestRecolorEditor::slidersWriteTheRecipe()
{
    QFETCH(QString, slider);
    QFETCH(float, value);
    QFETCH(int, field);
    QFETCH(float, stored);

    const auto group = openTwoGroups();
    // Waits for the refresh caused by opening the sprite before taking the count. Otherwise that
    // refresh could arrive later and pass for the one the slider should cause.
    QTRY_VERIFY(window->refreshCounts().recolor > 0);
    const int recolorsBefore = window->refreshCounts().recolor;
    const QColor remapBefore = group->GetRemapColorCentroid();

    float reported = 0;
    if (field < 3) {
        auto* linear = window->findChild<LinearSlider*>(slider);
        linear->setValue(value);
        reported = linear->value();
    } else {
        auto* exponential = window->findChild<ExponentialSlider*>(slider);
        exponential->setValue(value);
        reported = exponential->value();
        // Scales are stored as the slider reports them, on its grid of positions.
        stored = reported;
        // The grid may move the value a little, but a slider that ignored setValue would be caught
        // here, since its own report is what the recipe is compared with.
        QVERIFY(qAbs(reported - value) < 0.01f);
    }
    Q_UNUSED(reported);

    const PaletteGroupRemapParams& params = group->GetRemapParams();
    // The order has to match the numbering of the field column: shifts at 0 to 2, scales at 3 to
    // 5.
    const float fields[6] = {params.hueShift, params.saturationShift, params.valueShift,
                             params.hueScale, params.saturationScale, params.valueScale};
    QCOMPARE(fields[field], stored);
    // The group remaps at once; the recolor view follows on the next refresh.
    if (field < 3)
        QVERIFY(group->GetRemapColorCentroid() != remapBefore);
    QTRY_VERIFY(window->refreshCounts().recolor > recolorsBefore);
}

void TestRecolorEditor::lowestScaleIsExactlyZero()
{
    const auto group = openTwoGroups();
    QSlider* scale = innerSlider("valueCompressionSlider");
    // A QSlider signals only real changes. Going to the maximum first makes the step to the
    // minimum a change wherever the slider stood before.
    scale->setValue(scale->maximum());
    scale->setValue(scale->minimum());
    // Qt compares floats with a relative tolerance, which shrinks to nothing against zero, so a
    // tiny leftover scale would fail here.
    QCOMPARE(group->GetRemapParams().valueScale, 0.0f);
}

void TestRecolorEditor::selectingAGroupLeavesItsRecipe_data()
{
    QTest::addColumn<PaletteGroupRemapParams>("recipe");
    QTest::newRow("reset") << PaletteGroupRemapParams();
    // Values that the sliders can only show rounded. A hue shift of 0.1234 is 44.424 degrees and
    // shows as 44.4; writing that back would store about 0.12333, which the test would notice.
    PaletteGroupRemapParams offGrid;
    offGrid.hueShift = 0.1234f;
    offGrid.saturationShift = -0.33333f;
    offGrid.valueShift = 0.74f;
    offGrid.hueScale = 1.23456f;
    offGrid.saturationScale = 0.1f;
    offGrid.valueScale = 3.7f;
    QTest::newRow("between slider positions") << offGrid;
    PaletteGroupRemapParams transparent;
    transparent.transparent = true;
    transparent.valueScale = 0.0f;
    QTest::newRow("transparent") << transparent;
}

void TestRecolorEditor::selectingAGroupLeavesItsRecipe()
{
    QFETCH(PaletteGroupRemapParams, recipe);
    // No scale position is exactly 1.0: the sliders show the nearest, yet the recipe must stay
    // as it is.
    const auto reds = openTwoGroups();
    // Position 250 is the nearest one to a scale of 1.0. The next check shows that displaying it
    // did not write the rounded scale into the recipe.
    QCOMPARE(innerSlider("hueCompressionSlider")->value(), 250);
    QVERIFY(sameRecipe(reds->GetRemapParams(), PaletteGroupRemapParams()));

    selectView(0);
    const auto others = window->editedGroup();
    QVERIFY(others != reds);
    // Sets the recipe directly on the group, past the editor, so no slider has rounded it yet.
    others->SetRemapParams(recipe);
    const std::vector<QColor> remapped = remappedColors();
    // Leaving and coming back makes the editor load both recipes into its widgets. If loading were
    // taken for editing, the rounded values would end up in one of the groups.
    selectView(1);
    selectView(0);
    QVERIFY(sameRecipe(others->GetRemapParams(), recipe));
    QVERIFY(sameRecipe(reds->GetRemapParams(), PaletteGroupRemapParams()));
    QCOMPARE(remappedColors(), remapped);
}

void TestRecolorEditor::editorFollowsRecipeOfSelectedGroup()
{
    const auto reds = openTwoGroups();
    selectView(0);
    const auto others = window->editedGroup();

    PaletteGroupRemapParams params;
    params.hueShift = 0.1234f;
    params.saturationShift = 1.5f;
    others->SetRemapParams(params);
    // The group was already the edited one when its recipe changed underneath the editor, so it is
    // left and selected again to have the widgets load the new values.
    selectView(1);
    selectView(0);

    // 44.424 degrees is shown at the slider's nearest tenth of a degree; the recipe keeps its own.
    QCOMPARE(innerSlider("hueSlider")->value(), 444);
    QCOMPARE(others->GetRemapParams().hueShift, 0.1234f);
    // 150% lies outside -100..100: the slider's range moves to 0..200 and keeps the value.
    QCOMPARE(window->findChild<LinearSlider*>(QStringLiteral("saturationSlider"))->value(), 150.0f);
    QCOMPARE(others->GetRemapParams().saturationShift, 1.5f);
    QVERIFY(reds != others);
}

void TestRecolorEditor::opacitySwitchMakesGroupTransparent()
{
    const auto reds = openTwoGroups();
    auto* opaque = child<QCheckBox>("opaqueCheckbox");
    QVERIFY(opaque->isChecked());

    QTRY_VERIFY(!shownRecolor().isNull());
    QCOMPARE(qAlpha(shownRecolor().pixel(0, 0)), 255);
    // The count is taken before the click, so the wait below ends only with a newer picture;
    // reading pixels earlier could still show the opaque one.
    const int recolorsBefore = window->refreshCounts().recolor;
    opaque->click();
    QVERIFY(reds->GetRemapParams().transparent);
    QTRY_VERIFY(window->refreshCounts().recolor > recolorsBefore);
    // Both pixels of the edited group become transparent, while the green pixel at x = 2 belongs
    // to the other group and stays opaque.
    QCOMPARE(qAlpha(shownRecolor().pixel(0, 0)), 0);
    QCOMPARE(qAlpha(shownRecolor().pixel(1, 0)), 0);
    QCOMPARE(qAlpha(shownRecolor().pixel(2, 0)), 255);

    // Going to another group and back shows the switch off again.
    selectView(0);
    // The switch follows the selected group: the other group was never made transparent, so it
    // shows as opaque.
    QVERIFY(opaque->isChecked());
    selectView(1);
    QVERIFY(!opaque->isChecked());
    QVERIFY(reds->GetRemapParams().transparent);
}

void TestRecolorEditor::pickerPreviewsAndCancelRestores()
{
    const auto reds = openTwoGroups();
    // Gives the group a recipe other than the default, so that cancelling has to restore it and a
    // plain reset would fail.
    window->findChild<LinearSlider*>(QStringLiteral("valueSlider"))->setValue(-10.0f);
    const PaletteGroupRemapParams before = reds->GetRemapParams();
    const int valuePosition = innerSlider("valueSlider")->value();

    auto* swatch = child<ClickableSwatch>("selectedGroupShiftedSwatch");
    QTest::mouseClick(swatch, Qt::LeftButton);
    auto* picker = window->findChild<QColorDialog*>();
    QVERIFY(picker->isVisible());
    QVERIFY(picker->isModal());

    picker->setCurrentColor(QColor(40, 200, 220));
    // The preview reaches the group while the dialog is still open. One degree of hue is allowed
    // for rounding to 8-bit channels.
    QVERIFY(qAbs(reds->GetRemapColorCentroid().hue() - QColor(40, 200, 220).hue()) <= 1);
    // A second color makes sure that cancelling returns to the state before the dialog opened, not
    // merely to the previous preview.
    picker->setCurrentColor(QColor(250, 250, 20));
    QVERIFY(innerSlider("hueSlider")->value() != 0);

    picker->reject();
    const PaletteGroupRemapParams after = reds->GetRemapParams();
    QCOMPARE(after.hueShift, before.hueShift);
    QCOMPARE(after.saturationShift, before.saturationShift);
    QCOMPARE(after.valueShift, before.valueShift);
    QCOMPARE(after.valueScale, before.valueScale);
    QCOMPARE(innerSlider("valueSlider")->value(), valuePosition);
    QCOMPARE(innerSlider("hueSlider")->value(), 0);
}

void TestRecolorEditor::pickerAcceptKeepsKeyColor()
{
    const auto reds = openTwoGroups();
    QTest::mouseClick(child<ClickableSwatch>("selectedGroupShiftedSwatch"), Qt::LeftButton);
    auto* picker = window->findChild<QColorDialog*>();
    const QColor key(30, 90, 200);
    picker->setCurrentColor(key);
    picker->accept();

    const QColor centroid = reds->GetRemapColorCentroid();
    // Shifts are derived from the key color and then applied again, so each channel may differ by
    // a small rounding error.
    QVERIFY(qAbs(centroid.red() - key.red()) <= 2 && qAbs(centroid.green() - key.green()) <= 2 &&
            qAbs(centroid.blue() - key.blue()) <= 2);
    // The key swatch and the group's own lower swatch show the new centroid.
    QCOMPARE(child<QWidget>("selectedGroupShiftedSwatch")->palette().color(QPalette::Window), centroid);
}

void TestRecolorEditor::pickerAcceptedUnchangedKeepsRecipe()
{
    // A strong value shift on dark colors pushes the key color against white: re-deriving the
    // shifts from that clamped color would give a different recipe.
    const auto reds = openTwoGroups();
    // A shift of 0.74 on top of HSV values of about 0.78 for the red and 0.47 for the dark red
    // passes 1.0 for both.
    window->findChild<LinearSlider*>(QStringLiteral("valueSlider"))->setValue(74.0f);
    // A hue scale other than 1.0 is set as well, so a recipe rebuilt from shifts alone would also
    // show up as different.
    window->findChild<ExponentialSlider*>(QStringLiteral("hueCompressionSlider"))->setValue(1.5f);
    const PaletteGroupRemapParams before = reds->GetRemapParams();
    const std::vector<QColor> remapped = remappedColors();

    // The second round opens the picker after an accept, so a change that builds up with each use
    // is caught too.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(child<ClickableSwatch>("selectedGroupShiftedSwatch"), Qt::LeftButton);
        auto* picker = window->findChild<QColorDialog*>();
        QVERIFY(picker->isVisible());
        // Opening the picker loads the key color into it; that must not count as a choice by the
        // user.
        QVERIFY(sameRecipe(reds->GetRemapParams(), before));
        picker->accept();
        QVERIFY(sameRecipe(reds->GetRemapParams(), before));
        QCOMPARE(remappedColors(), remapped);
    }
}

void TestRecolorEditor::welcomeFaceHasNoEditedGroup()
{
    auto* editor = child<QWidget>("RecolorControlGroup");
    QVERIFY(!editor->isEnabled());
    QVERIFY(!window->editedGroup());

    const auto reds = openTwoGroups();
    window->findChild<LinearSlider*>(QStringLiteral("hueSlider"))->setValue(90.0f);
    QVERIFY(editor->isEnabled());

    // Takes the window back to the state without an image. The test still holds the reds, so their
    // recipe can be read after the editor has let go of them.
    window->setUIEnabledState(false);
    QVERIFY(!editor->isEnabled());
    QVERIFY(!window->editedGroup());
    // No old values are left on show, and the group that was edited keeps its recipe.
    QCOMPARE(innerSlider("hueSlider")->value(), 0);
    QVERIFY(child<QCheckBox>("opaqueCheckbox")->isChecked());
    // 90 degrees is a quarter turn, 90 / 360 = 0.25; putting the slider back to 0 did not write
    // into the group.
    QCOMPARE(reds->GetRemapParams().hueShift, 0.25f);
}

void TestRecolorEditor::resetSelected_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("button") << false;
    QTest::newRow("menu") << true;
}

void TestRecolorEditor::resetSelected()
{
    QFETCH(bool, fromMenu);
    const auto reds = openTwoGroups();
    selectView(0);
    const auto others = window->editedGroup();
    // Both groups get a hue shift of their own, so a reset that reached too far would be seen on
    // the group that is not edited.
    window->findChild<LinearSlider*>(QStringLiteral("hueSlider"))->setValue(90.0f);
    selectView(1);
    window->findChild<LinearSlider*>(QStringLiteral("hueSlider"))->setValue(-30.0f);
    child<QCheckBox>("opaqueCheckbox")->click();

    if (fromMenu)
        child<QAction>("actionReset_Selected_Recolor")->trigger();
    else
        child<QPushButton>("singleGroupResetButton")->click();

    QCOMPARE(reds->GetRemapParams().hueShift, 0.0f);
    QVERIFY(!reds->GetRemapParams().transparent);
    QVERIFY(child<QCheckBox>("opaqueCheckbox")->isChecked());
    QCOMPARE(innerSlider("hueSlider")->value(), 0);
    // Only the edited group is reset, and nothing is asked.
    QCOMPARE(others->GetRemapParams().hueShift, 0.25f);
    QVERIFY(prompter->messages.empty());
}

void TestRecolorEditor::resetAllAsksFirst()
{
    const auto reds = openTwoGroups();
    window->findChild<LinearSlider*>(QStringLiteral("hueSlider"))->setValue(90.0f);

    // The answer is queued first because the question is asked and answered within the click.
    prompter->messageAnswers = {QMessageBox::Cancel};
    child<QPushButton>("resetPalette")->click();
    QCOMPARE(reds->GetRemapParams().hueShift, 0.25f);

    prompter->messageAnswers = {QMessageBox::Reset};
    child<QPushButton>("resetPalette")->click();
    // Two recorded questions prove that the cancelled attempt asked as well and did not just do
    // nothing.
    QCOMPARE(prompter->messageTexts(),
             (QStringList{QStringLiteral("Confirm Reset"), QStringLiteral("Confirm Reset")}));
    QCOMPARE(reds->GetRemapParams().hueShift, 0.0f);
    // Resetting the recipes leaves the groups and the selection alone, unlike the Reset Groups
    // command.
    QCOMPARE(window->editedGroup(), reds);
    QCOMPARE(innerSlider("hueSlider")->value(), 0);
}

void TestRecolorEditor::withoutSelectedGroupNothingIsEdited()
{
    const auto reds = openTwoGroups();
    window->findChild<LinearSlider*>(QStringLiteral("hueSlider"))->setValue(90.0f);
    prompter->messageAnswers = {QMessageBox::Reset};
    child<QAction>("actionReset_Groups")->trigger();
    QVERIFY(!window->editedGroup());

    const auto only = window->currentPalette().GetPaletteGroup(0);
    // With no edited group the slider has nowhere to write. Had it reached the remaining group,
    // -45 degrees would be stored as -0.125.
    window->findChild<LinearSlider*>(QStringLiteral("hueSlider"))->setValue(-45.0f);
    child<QPushButton>("singleGroupResetButton")->click();
    QCOMPARE(only->GetRemapParams().hueShift, 0.0f);

    // The key swatch falls back to the window's background.
    QCOMPARE(child<QWidget>("selectedGroupShiftedSwatch")->palette().color(QPalette::Window),
             window->QWidget::palette().color(QPalette::Window));
    QTest::mouseClick(child<ClickableSwatch>("selectedGroupShiftedSwatch"), Qt::LeftButton);
    // The dialog exists as a child of the window even while closed, so the test asks whether it is
    // visible, not whether it can be found.
    QVERIFY(!window->findChild<QColorDialog*>()->isVisible());
}

void TestRecolorEditor::withoutEditedGroupNoOldValuesShow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("stillEdited");
    QTest::addColumn<int>("huePosition");
    // Reset Groups leaves no group to edit: the reset recipe shows. A recolor palette keeps the
    // groups: the edited one shows the recipe read from the file (a hue shift of 45 degrees).
    QTest::newRow("Reset Groups") << QStringLiteral("actionReset_Groups") << false << 0;
    // 45 degrees in tenths is position 450.
    QTest::newRow("Open Recolor Palette") << QStringLiteral("actionOpen_Palette_as_Recolor") << true << 450;
}

void TestRecolorEditor::withoutEditedGroupNoOldValuesShow()
{
    QFETCH(QString, command);
    QFETCH(bool, stillEdited);
    QFETCH(int, huePosition);
    openTwoGroups();
    // This is the recipe that goes into the exported file: a hue shift of 45 degrees with
    // everything else at its default.
    window->findChild<LinearSlider*>(QStringLiteral("hueSlider"))->setValue(45.0f);
    const QString recolorPalette = dir.filePath(QStringLiteral("recolor.png"));
    prompter->fileAnswers = {recolorPalette};
    trigger("actionExport_Recolor_Palette");
    QVERIFY(QFile::exists(recolorPalette));

    // After the export the controls are moved away from what the file holds, so any old value left
    // on show differs from the expected one.
    window->findChild<LinearSlider*>(QStringLiteral("hueSlider"))->setValue(90.0f);
    window->findChild<LinearSlider*>(QStringLiteral("valueSlider"))->setValue(-40.0f);
    window->findChild<ExponentialSlider*>(QStringLiteral("saturationCompressionSlider"))->setValue(3.0f);
    child<QCheckBox>("opaqueCheckbox")->click();
    QVERIFY(!child<QCheckBox>("opaqueCheckbox")->isChecked());

    // The two commands ask different things: Reset Groups wants a confirmation, opening a recolor
    // palette wants a file. A wrong kind of answer would stay unused.
    if (command == QLatin1String("actionReset_Groups"))
        prompter->messageAnswers = {QMessageBox::Reset};
    else
        prompter->fileAnswers = {recolorPalette};
    trigger(command.toLatin1().constData());

    QCOMPARE(bool(window->editedGroup()), stillEdited);
    QCOMPARE(child<QWidget>("RecolorControlGroup")->isEnabled(), stillEdited);
    QCOMPARE(innerSlider("hueSlider")->value(), huePosition);
    QCOMPARE(innerSlider("valueSlider")->value(), 0);
    // Reads the label rather than the position, since no position of a scale slider is exactly
    // 1.0, while the label must show the recipe's own value.
    QCOMPARE(child<QWidget>("saturationCompressionSlider")
                 ->findChild<QLabel*>(QStringLiteral("valueLabel"))
                 ->text(),
             QStringLiteral("1.00x"));
    QVERIFY(child<QCheckBox>("opaqueCheckbox")->isChecked());
}

void TestRecolorEditor::rangeButtonsToggleOnlyShiftSliders()
{
    auto rangeButtonsShown = [this](const char* slider) {
        // isVisible is true only if the parents are visible too, so this relies on the window
        // being shown.
        return child<QWidget>(slider)->findChild<QWidget*>(QStringLiteral("rangeUpButton"))->isVisible();
    };
    openTwoGroups();
    QVERIFY(!rangeButtonsShown("saturationSlider"));
    // setChecked emits toggled but not triggered, so the buttons have to follow the action's
    // state, not the menu click.
    child<QAction>("actionShow_Range_Buttons")->setChecked(true);
    QVERIFY(rangeButtonsShown("saturationSlider"));
    QVERIFY(rangeButtonsShown("valueSlider"));
    // The hue slider already covers the full turn, so it gets no buttons for moving its range.
    QVERIFY(!rangeButtonsShown("hueSlider"));
    child<QAction>("actionShow_Range_Buttons")->setChecked(false);
    QVERIFY(!rangeButtonsShown("valueSlider"));
}

QTEST_MAIN(TestRecolorEditor)
#include "tst_recoloreditor.moc"
