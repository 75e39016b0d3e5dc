/*
 * Tests RecipeEditor, whose sliders, checkbox and color picker turn user input into a recoloring
 * recipe for one group. init() shows an editor with a two-color group and connects recipeEdited to
 * a slot that appends every report to edits; the tests then move controls and read edits back.
 * They check that the editor reports a recipe without writing it to the group, stays silent when
 * it is merely shown something, and marks which reports continue an earlier gesture. The color
 * picker has signals of its own and must leave edits empty.
 */
#include "model/PaletteColor.h"
#include "model/PaletteGroup.h"
#include "widgets/ClickableSwatch.h"
#include "widgets/ExponentialSlider.h"
#include "widgets/LinearSlider.h"
#include "widgets/RecipeEditor.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QWheelEvent>
#include <QtTest>

#include <memory>
#include <vector>

Q_DECLARE_METATYPE(PaletteGroupRemapParams)

namespace {

// One report of recipeEdited.
struct Edit
{
    RecipeEditor::Control control;
    PaletteGroupRemapParams recipe;
    // False on the first report of a gesture, true on those that carry it on, such as the second
    // step of one drag.
    bool continuing;
};

} // namespace

class TestRecipeEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlsReportTheRecipe_data();
    void controlsReportTheRecipe();
    void showingReportsNothing();
    void withoutGroupNothingIsReported();
    void withoutGroupTheResetRecipeIsShown();
    void scalesShowAsKept_data();
    void scalesShowAsKept();
    void dragContinuesUntilTheNextPress();
    void wheelNotchesContinueOnOneSlider();
    void pickerPreviewsAndEnds();
    void rangeButtonsOnlyOnSaturationAndValue();

private:
    // Gives null when no child has both this name and this type; controlsReportTheRecipe() uses
    // that to tell the two kinds of slider apart.
    template <typename T> T* child(const char* name) { return editor->findChild<T*>(QLatin1String(name)); }
    // The named widget is a compound one, and the QSlider inside it counts in its own steps: for
    // the hue, ten to a degree.
    QSlider* handle(const char* name) { return child<QWidget>(name)->findChild<QSlider*>(); }
    QString label(const char* name)
    {
        return child<QWidget>(name)->findChild<QLabel*>(QStringLiteral("valueLabel"))->text();
    }
    void wheel(QSlider* slider);

    std::unique_ptr<RecipeEditor> editor;
    std::shared_ptr<PaletteGroup> group;
    std::vector<Edit> edits;
};

void TestRecipeEditor::init()
{
    editor = std::make_unique<RecipeEditor>();
    group = std::make_shared<PaletteGroup>(
        std::vector<std::shared_ptr<PaletteColor>>{std::make_shared<PaletteColor>(QColor(200, 30, 30)),
                                                   std::make_shared<PaletteColor>(QColor(120, 10, 10))});
    PaletteGroupRemapParams recipe;
    // Not the default, so that a report which loses the group's other values can be noticed.
    recipe.valueShift = 0.1f;
    group->SetRemapParams(recipe);
    // The test object lives through all test functions, so reports of the previous one have to go.
    edits.clear();
    // Connected before showGroup() below, so that a report made while showing the group would land
    // in edits and upset the counts.
    connect(editor.get(), &RecipeEditor::recipeEdited, this,
            [this](RecipeEditor::Control control, const PaletteGroupRemapParams& recipe, bool continuing) {
                edits.push_back({control, recipe, continuing});
            });
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    editor->showGroup(group);
}

void TestRecipeEditor::cleanup()
{
    editor.reset();
}

void TestRecipeEditor::wheel(QSlider* slider)
{
    const QPointF middle(slider->width() / 2.0, slider->height() / 2.0);
    // An angle delta of 120 is one notch of a usual mouse wheel. sendEvent() delivers it directly,
    // so the slider has handled it when this function returns.
    QWheelEvent event(middle, slider->mapToGlobal(middle.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &event);
}

void TestRecipeEditor::controlsReportTheRecipe_data()
{
    QTest::addColumn<QString>("slider");
    QTest::addColumn<float>("value");
    QTest::addColumn<RecipeEditor::Control>("control");
    QTest::addColumn<float>("stored"); // the field written; scales as the slider reports them

    // The sliders take degrees and percent but the recipe holds fractions: 45 / 360 = 0.125 of a
    // turn, and -20 / 100 = -0.2.
    QTest::newRow("hue 45 degrees") << "hueSlider" << 45.0f << RecipeEditor::Control::HueShift << 0.125f;
    QTest::newRow("saturation -20%") << "saturationSlider" << -20.0f << RecipeEditor::Control::SaturationShift
                                     << -0.2f;
    QTest::newRow("value 35%") << "valueSlider" << 35.0f << RecipeEditor::Control::ValueShift << 0.35f;
    QTest::newRow("hue scale 2") << "hueCompressionSlider" << 2.0f << RecipeEditor::Control::HueScale
                                 << -1.0f;
    QTest::newRow("saturation scale 0.5")
        << "saturationCompressionSlider" << 0.5f << RecipeEditor::Control::SaturationScale << -1.0f;
    QTest::newRow("value scale 1.5") << "valueCompressionSlider" << 1.5f << RecipeEditor::Control::ValueScale
                                     << -1.0f;
}

void TestRecipeEditor::controlsReportTheRecipe()
{
    QFETCH(QString, slider);
    QFETCH(float, value);
    QFETCH(RecipeEditor::Control, control);
    QFETCH(float, stored);

    const QByteArray name = slider.toLatin1();
    if (auto* linear = child<LinearSlider>(name.constData())) {
        linear->setValue(value);
    } else {
        auto* exponential = child<ExponentialSlider>(name.constData());
        exponential->setValue(value);
        // Replaces the -1 of the scale rows, which is never compared: an exponential slider may
        // settle near the value asked for instead of on it.
        stored = exponential->value();
    }
    QCOMPARE(int(edits.size()), 1);
    QCOMPARE(edits[0].control, control);
    QVERIFY(!edits[0].continuing);
    const PaletteGroupRemapParams& recipe = edits[0].recipe;
    // Indexed by the number of the control, so the order here has to follow the first six Control
    // values. Opacity has no place in it and is checked through the checkbox further down.
    const float fields[6] = {recipe.hueShift, recipe.saturationShift, recipe.valueShift,
                             recipe.hueScale, recipe.saturationScale, recipe.valueScale};
    QCOMPARE(fields[int(control)], stored);
    // The other parts are the group's own, and the group itself is left as it was.
    if (control != RecipeEditor::Control::ValueShift)
        QCOMPARE(recipe.valueShift, 0.1f);
    QCOMPARE(group->GetRemapParams().valueShift, 0.1f);

    child<QCheckBox>("opaqueCheckbox")->click();
    QCOMPARE(int(edits.size()), 2);
    QCOMPARE(edits[1].control, RecipeEditor::Control::Opacity);
    QVERIFY(edits[1].recipe.transparent);
}

void TestRecipeEditor::showingReportsNothing()
{
    PaletteGroupRemapParams offGrid;
    // A value that falls between slider steps: the slider rounds it, and that rounding must not
    // come back as an edit.
    offGrid.hueShift = 0.1234f;
    offGrid.saturationScale = 0.1f;
    offGrid.transparent = true;
    group->SetRemapParams(offGrid);
    editor->showGroup(group);
    QVERIFY(edits.empty());
    // 0.1234 of a turn is 44.424 degrees, or 444.24 steps, which is rounded to 444.
    QCOMPARE(handle("hueSlider")->value(), 444);
    QVERIFY(!child<QCheckBox>("opaqueCheckbox")->isChecked());
    QCOMPARE(child<QWidget>("selectedGroupShiftedSwatch")->palette().color(QPalette::Window),
             group->GetRemapColorCentroid());
    editor->showRecipe(PaletteGroupRemapParams());
    QVERIFY(edits.empty());
    QCOMPARE(handle("hueSlider")->value(), 0);
}

void TestRecipeEditor::withoutGroupNothingIsReported()
{
    editor->showGroup(nullptr);
    QVERIFY(!editor->group());
    child<LinearSlider>("hueSlider")->setValue(90.0f);
    child<QCheckBox>("opaqueCheckbox")->click();
    QVERIFY(edits.empty());
    QCOMPARE(child<QWidget>("selectedGroupShiftedSwatch")->palette().color(QPalette::Window),
             editor->palette().color(QPalette::Window));
    // The picker exists as a child of the editor before it is first opened, so the check is that
    // it stays hidden.
    QTest::mouseClick(child<ClickableSwatch>("selectedGroupShiftedSwatch"), Qt::LeftButton);
    QVERIFY(!editor->findChild<QColorDialog*>()->isVisible());
}

void TestRecipeEditor::withoutGroupTheResetRecipeIsShown()
{
    PaletteGroupRemapParams edited;
    edited.hueShift = 0.25f;
    edited.valueShift = -0.3f;
    edited.hueScale = 2.0f;
    edited.valueScale = -1.0f;
    edited.transparent = true;
    group->SetRemapParams(edited);
    editor->showGroup(group);
    QCOMPARE(handle("hueSlider")->value(), 900);
    QCOMPARE(label("valueCompressionSlider"), QStringLiteral("-1.00x"));

    // Nothing is edited any more: none of the old group's values stay on the controls.
    editor->showGroup(nullptr);
    QVERIFY(edits.empty());
    const PaletteGroupRemapParams reset;
    QCOMPARE(handle("hueSlider")->value(), 0);
    QCOMPARE(handle("valueSlider")->value(), 0);
    QVERIFY(child<QCheckBox>("opaqueCheckbox")->isChecked());
    // The reset hue scale is compared with all three labels, which relies on the three scales
    // having the same default.
    for (const char* scale :
         {"hueCompressionSlider", "saturationCompressionSlider", "valueCompressionSlider"})
        QCOMPARE(label(scale), QStringLiteral("%1x").arg(double(reset.hueScale), 0, 'f', 2));
}

void TestRecipeEditor::scalesShowAsKept_data()
{
    QTest::addColumn<QByteArray>("slider");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QString>("shown");
    // Negative scales come only from files: no slider position stands for them.
    QTest::newRow("negative hue scale")
        << QByteArray("hueCompressionSlider") << -2.0f << QStringLiteral("-2.00x");
    QTest::newRow("negative saturation scale")
        << QByteArray("saturationCompressionSlider") << -0.5f << QStringLiteral("-0.50x");
    QTest::newRow("value scale past the top")
        << QByteArray("valueCompressionSlider") << 9.0f << QStringLiteral("9.00x");
}

void TestRecipeEditor::scalesShowAsKept()
{
    QFETCH(QByteArray, slider);
    QFETCH(float, scale);
    QFETCH(QString, shown);
    PaletteGroupRemapParams recipe;
    if (slider == "hueCompressionSlider")
        recipe.hueScale = scale;
    else if (slider == "saturationCompressionSlider")
        recipe.saturationScale = scale;
    else
        recipe.valueScale = scale;
    group->SetRemapParams(recipe);
    editor->showGroup(group);
    QCOMPARE(label(slider.constData()), shown);
    QVERIFY(edits.empty());
}

void TestRecipeEditor::dragContinuesUntilTheNextPress()
{
    QSlider* hue = handle("hueSlider");
    // setSliderDown() acts as press and release without a mouse. The first drag gives false, true,
    // true, the second starts again with false, and the last move gives false as well.
    hue->setSliderDown(true);
    for (int step = 1; step <= 3; ++step)
        hue->setValue(hue->value() + 15);
    hue->setSliderDown(false);
    hue->setSliderDown(true);
    hue->setValue(hue->value() + 15);
    hue->setSliderDown(false);
    // A move with no handle held is a gesture of its own.
    hue->setValue(hue->value() + 15);
    std::vector<bool> continuing;
    for (const Edit& edit : edits)
        continuing.push_back(edit.continuing);
    QCOMPARE(continuing, (std::vector<bool>{false, true, true, false, false}));
}

void TestRecipeEditor::wheelNotchesContinueOnOneSlider()
{
    QSlider* hue = handle("hueSlider");
    QSlider* value = handle("valueSlider");
    // Two notches each: the second on a slider continues the first, while going over to the other
    // slider begins a new gesture.
    wheel(hue);
    wheel(hue);
    wheel(value);
    wheel(value);
    QTest::mousePress(value, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseRelease(value, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    // Counted after the press because a click near the slider's edge may itself move the handle
    // and add reports, which makes a fixed number unreliable.
    const std::size_t beforeWheel = edits.size();
    wheel(value);
    QVERIFY(beforeWheel >= 4);
    QCOMPARE(edits[0].control, RecipeEditor::Control::HueShift);
    QVERIFY(!edits[0].continuing);
    QVERIFY(edits[1].continuing);
    QCOMPARE(edits[2].control, RecipeEditor::Control::ValueShift);
    QVERIFY(!edits[2].continuing);
    QVERIFY(edits[3].continuing);
    // After a press the wheel starts a new gesture.
    QCOMPARE(edits.size(), beforeWheel + 1);
    QVERIFY(!edits.back().continuing);
}

void TestRecipeEditor::pickerPreviewsAndEnds()
{
    QSignalSpy colors(editor.get(), &RecipeEditor::keyColorPreviewed);
    int recipesPreviewed = 0;
    PaletteGroupRemapParams previewed;
    connect(editor.get(), &RecipeEditor::recipePreviewed, this, [&](const PaletteGroupRemapParams& recipe) {
        ++recipesPreviewed;
        previewed = recipe;
    });
    QSignalSpy accepted(editor.get(), &RecipeEditor::keyColorAccepted);
    QSignalSpy rejected(editor.get(), &RecipeEditor::keyColorRejected);

    QTest::mouseClick(child<ClickableSwatch>("selectedGroupShiftedSwatch"), Qt::LeftButton);
    auto* picker = editor->findChild<QColorDialog*>();
    QVERIFY(picker->isVisible());
    QVERIFY(picker->isModal());
    // Compared as rgba values, since == on QColor also tells apart equal colors held in different
    // color models.
    QCOMPARE(picker->currentColor().rgba(), group->GetRemapColorCentroid().rgba());
    QCOMPARE(colors.count(), 0);

    picker->setCurrentColor(QColor(40, 200, 220));
    QCOMPARE(colors.count(), 1);
    QCOMPARE(colors.last().at(0).value<QColor>(), QColor(40, 200, 220));
    // Back at the color it opened with, the recipe of that moment, exactly.
    picker->setCurrentColor(group->GetRemapColorCentroid());
    QCOMPARE(recipesPreviewed, 1);
    QCOMPARE(previewed.valueShift, 0.1f);
    picker->reject();
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(accepted.count(), 0);

    editor->openKeyColorPicker();
    picker->setCurrentColor(QColor(30, 90, 200));
    picker->accept();
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(colors.last().at(0).value<QColor>(), QColor(30, 90, 200));
    QVERIFY(edits.empty());
}

void TestRecipeEditor::rangeButtonsOnlyOnSaturationAndValue()
{
    auto shown = [this](const char* slider) {
        return child<QWidget>(slider)->findChild<QWidget*>(QStringLiteral("rangeUpButton"))->isVisible();
    };
    QVERIFY(!shown("saturationSlider"));
    editor->setShowRangeButtons(true);
    QVERIFY(shown("saturationSlider"));
    QVERIFY(shown("valueSlider"));
    // The hue slider has such a button too, as the lookup needs one, but it stays hidden.
    QVERIFY(!shown("hueSlider"));
    editor->setShowRangeButtons(false);
    QVERIFY(!shown("valueSlider"));
}

QTEST_MAIN(TestRecipeEditor)
#include "tst_recipeeditor.moc"
