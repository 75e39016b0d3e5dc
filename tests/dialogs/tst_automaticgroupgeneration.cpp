/*
 * Drives the group generation dialog through its own controls, found by object name, and watches
 * two outputs: the generateGroups signal, whose arguments carry the group count and a flag, and
 * the values returned by settings(). Each test builds a fresh dialog, so the tests share no state
 * and can run in any order. The dialog is shown only where exposure, layout, focus or the act of
 * showing matters; elsewhere the controls are changed while it stays hidden, because their signals
 * are emitted all the same.
 */
#include "dialogs/AutomaticGroupGeneration.h"

#include "TextsFit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

class TestAutomaticGroupGeneration : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void textsFit();
    void returnKey_data();
    void returnKey();
    void withoutPreviewNothingIsAskedUntilGenerate();
    void previewAsksOnEveryChange_data();
    void previewAsksOnEveryChange();
    void settingsAreStoredBeforeTheRequest();
    void cieModeDisablesHueWeight();
    void cancelKeepsSettingsForNextTime();
    void opensWithPreviewShowingIt();

private:
    // Both the type and the object name must match, otherwise the result is null. Callers use it
    // without a check, so a control renamed in the dialog has to be renamed in these tests as
    // well.
    template <typename T> static T* child(QDialog& dialog, const char* name)
    {
        return dialog.findChild<T*>(QLatin1String(name));
    }
};

void TestAutomaticGroupGeneration::form()
{
    AutomaticGroupGeneration dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Automatic Group Generation"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Not resizable, and at least as large as designed.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.size(), dialog.minimumSize());
    // The designed size is only a lower limit, since fonts and styles may need more room.
    QVERIFY(dialog.width() >= 340 && dialog.height() >= 159);
    QVERIFY(child<QPushButton>(dialog, "regenerateIndex")->isDefault());

    auto* count = child<QSpinBox>(dialog, "colorGroupCount");
    QCOMPARE(count->value(), 4);
    QCOMPARE(count->minimum(), 1);
    QCOMPARE(count->maximum(), 255);
    QCOMPARE(child<QSlider>(dialog, "hueBoost")->value(), 100);
    QCOMPARE(child<QSlider>(dialog, "saturationWeight")->value(), 50);
    QCOMPARE(child<QSlider>(dialog, "valueWeight")->value(), 50);
    // The sliders hold whole percents: 0 to 100 here stands for weights from 0 to 1 in settings(),
    // so 30 becomes 0.3.
    for (const char* name : {"hueBoost", "saturationWeight", "valueWeight"}) {
        QCOMPARE(child<QSlider>(dialog, name)->minimum(), 0);
        QCOMPARE(child<QSlider>(dialog, name)->maximum(), 100);
    }
    QVERIFY(!child<QCheckBox>(dialog, "CIEDistance")->isChecked());
    QCOMPARE(child<QCheckBox>(dialog, "CIEDistance")->text(), QStringLiteral("Use CIE Color Metrics"));
    QVERIFY(!child<QCheckBox>(dialog, "autoGenerate")->isChecked());
    QCOMPARE(child<QPushButton>(dialog, "regenerateIndex")->text(), QStringLiteral("Generate"));
    QCOMPARE(child<QPushButton>(dialog, "cancelButton")->text(), QStringLiteral("Cancel"));
}

void TestAutomaticGroupGeneration::textsFit()
{
    AutomaticGroupGeneration dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList clipped = clippedTexts(dialog);
    // The clipped texts are joined into the failure message, so a failing run names what did not
    // fit.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

void TestAutomaticGroupGeneration::returnKey_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("result");

    // The results are cast to int because QtTest requires the type of each value to match its
    // column exactly.
    QTest::newRow("in the count field generates") << "colorGroupCount" << 1 << int(QDialog::Accepted);
    QTest::newRow("on Preview generates") << "autoGenerate" << 1 << int(QDialog::Accepted);
    QTest::newRow("on Generate generates") << "regenerateIndex" << 1 << int(QDialog::Accepted);
    // A focused push button in a dialog takes Return itself, so here Cancel wins over the default
    // Generate button.
    QTest::newRow("on Cancel cancels") << "cancelButton" << 0 << int(QDialog::Rejected);
}

void TestAutomaticGroupGeneration::returnKey()
{
    QFETCH(QString, focus);
    QFETCH(int, requests);
    QFETCH(int, result);

    AutomaticGroupGeneration dialog;
    QSignalSpy asked(&dialog, &AutomaticGroupGeneration::generateGroups);
    dialog.show();
    dialog.activateWindow();
    // The application reports a focus widget only for an active window, so the focus check below
    // depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* target = dialog.findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    // A new dialog's result is already 0, the value of Rejected. With -1 in its place, the Cancel
    // row can only pass if Return really ended the dialog.
    dialog.setResult(-1);

    QTest::keyClick(target, Qt::Key_Return);

    QCOMPARE(asked.count(), requests);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
}

void TestAutomaticGroupGeneration::withoutPreviewNothingIsAskedUntilGenerate()
{
    AutomaticGroupGeneration dialog;
    QSignalSpy requests(&dialog, &AutomaticGroupGeneration::generateGroups);
    QSignalSpy accepted(&dialog, &QDialog::accepted);

    child<QSpinBox>(dialog, "colorGroupCount")->setValue(9);
    child<QSlider>(dialog, "hueBoost")->setValue(30);
    child<QSlider>(dialog, "saturationWeight")->setValue(70);
    child<QSlider>(dialog, "valueWeight")->setValue(10);
    QCOMPARE(requests.count(), 0);
    // QCOMPARE compares floats with a small tolerance, so dividing a slider value by 100 need not
    // give exactly the same bits as the literal.
    QCOMPARE(dialog.settings().hueWeight, 0.3f);
    QCOMPARE(dialog.settings().saturationWeight, 0.7f);
    QCOMPARE(dialog.settings().valueWeight, 0.1f);

    child<QPushButton>(dialog, "regenerateIndex")->click();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests[0][0].toInt(), 9);
    QCOMPARE(requests[0][1].toBool(), true);
    QCOMPARE(accepted.count(), 1);
}

void TestAutomaticGroupGeneration::previewAsksOnEveryChange_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("count") << "colorGroupCount";
    QTest::newRow("hue") << "hueBoost";
    QTest::newRow("saturation") << "saturationWeight";
    QTest::newRow("value") << "valueWeight";
}

void TestAutomaticGroupGeneration::previewAsksOnEveryChange()
{
    QFETCH(QString, control);
    AutomaticGroupGeneration dialog;
    QSignalSpy requests(&dialog, &AutomaticGroupGeneration::generateGroups);

    // Checking Preview asks at once, with the current count.
    child<QCheckBox>(dialog, "autoGenerate")->setChecked(true);
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests[0][0].toInt(), 4);

    // Each step of a drag is one request.
    QAbstractSpinBox* spin = dialog.findChild<QSpinBox*>(control);
    // The name belongs to either a spin box or a slider, so one of these two pointers is null and
    // the other selects the branch in the loop.
    QAbstractSlider* slider = dialog.findChild<QSlider*>(control);
    // The spin box goes to 5, 6 and 7. A slider goes down by 1, 2 and 3, for the hue 100, 99, 97,
    // 94; it must go down because the hue starts at its maximum, where a step up would be clamped
    // and change nothing.
    for (int step = 1; step <= 3; ++step) {
        if (spin)
            static_cast<QSpinBox*>(spin)->setValue(4 + step);
        else
            slider->setValue(slider->value() - step);
    }
    // One request from checking Preview plus three from the steps.
    QCOMPARE(requests.count(), 4);
    // Only the count row changes the first argument; a slider's request still carries the initial
    // count of 4.
    QCOMPARE(requests.last()[0].toInt(), spin ? 7 : 4);

    // Generate asks once more, though a preview is showing.
    child<QPushButton>(dialog, "regenerateIndex")->click();
    QCOMPARE(requests.count(), 5);

    // Unchecking asks nothing.
    child<QCheckBox>(dialog, "autoGenerate")->setChecked(false);
    QCOMPARE(requests.count(), 5);
}

void TestAutomaticGroupGeneration::settingsAreStoredBeforeTheRequest()
{
    AutomaticGroupGeneration dialog;
    child<QCheckBox>(dialog, "autoGenerate")->setChecked(true);
    // No slider position gives -1, so this value left in place would mean that the listener never
    // ran.
    float seenWeight = -1;
    bool seenCie = false;
    // The connection is direct, so the lambda runs inside setValue() or setChecked(), while the
    // signal is being emitted. It therefore sees the settings exactly as a receiver of the request
    // would, and fails the test if they are written only afterwards.
    connect(&dialog, &AutomaticGroupGeneration::generateGroups, this, [&] {
        seenWeight = dialog.settings().saturationWeight;
        seenCie = dialog.settings().useCIEDistance;
    });
    child<QSlider>(dialog, "saturationWeight")->setValue(25);
    QCOMPARE(seenWeight, 0.25f);
    child<QCheckBox>(dialog, "CIEDistance")->setChecked(true);
    QVERIFY(seenCie);
}

void TestAutomaticGroupGeneration::cieModeDisablesHueWeight()
{
    AutomaticGroupGeneration dialog;
    auto* cie = child<QCheckBox>(dialog, "CIEDistance");
    cie->setChecked(true);
    QVERIFY(dialog.settings().useCIEDistance);
    QVERIFY(!child<QSlider>(dialog, "hueBoost")->isEnabled());
    cie->setChecked(false);
    QVERIFY(!dialog.settings().useCIEDistance);
    QVERIFY(child<QSlider>(dialog, "hueBoost")->isEnabled());
}

void TestAutomaticGroupGeneration::cancelKeepsSettingsForNextTime()
{
    // Declared outside the block so that it outlives the first dialog; the second one can then get
    // the values from nowhere else.
    ColorClustering::Settings left;
    {
        AutomaticGroupGeneration dialog;
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        child<QSlider>(dialog, "valueWeight")->setValue(80);
        child<QCheckBox>(dialog, "CIEDistance")->setChecked(true);
        child<QPushButton>(dialog, "cancelButton")->click();
        QCOMPARE(rejected.count(), 1);
        // Cancel takes back the grouping, not the settings: the same dialog shown again has them.
        left = dialog.settings();
        QCOMPARE(left.valueWeight, 0.8f);
        QVERIFY(left.useCIEDistance);
    }

    // A dialog made from those settings starts from them; building it asks for nothing.
    AutomaticGroupGeneration again(left);
    QCOMPARE(child<QSlider>(again, "valueWeight")->value(), 80);
    QVERIFY(child<QCheckBox>(again, "CIEDistance")->isChecked());
    QVERIFY(!child<QSlider>(again, "hueBoost")->isEnabled());
    // Comparing the whole structure also covers the weights that have no check of their own here.
    QVERIFY(again.settings() == left);

    // A dialog made without settings shows the defaults, whatever another one holds.
    AutomaticGroupGeneration fresh;
    QVERIFY(fresh.settings() == ColorClustering::Settings());
    QCOMPARE(child<QSlider>(fresh, "valueWeight")->value(), 50);
    QVERIFY(!child<QCheckBox>(fresh, "CIEDistance")->isChecked());
}

void TestAutomaticGroupGeneration::opensWithPreviewShowingIt()
{
    AutomaticGroupGeneration dialog;
    QSignalSpy requests(&dialog, &AutomaticGroupGeneration::generateGroups);
    dialog.show();
    QCOMPARE(requests.count(), 0);
    child<QCheckBox>(dialog, "autoGenerate")->setChecked(true);
    child<QSpinBox>(dialog, "colorGroupCount")->setValue(7);
    // One request for checking Preview and one for the new count; the first show() added none
    // because Preview was off.
    QCOMPARE(requests.count(), 2);
    dialog.hide();

    // Opened again with Preview still checked: the preview comes without waiting for a change.
    dialog.show();
    QCOMPARE(requests.count(), 3);
    QCOMPARE(requests.last()[0].toInt(), 7);
    QCOMPARE(requests.last()[1].toBool(), true);
    dialog.hide();

    child<QCheckBox>(dialog, "autoGenerate")->setChecked(false);
    dialog.show();
    // The count stays at 3, so neither unchecking Preview nor showing the dialog without it sends
    // a request.
    QCOMPARE(requests.count(), 3);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestAutomaticGroupGeneration)
#include "tst_automaticgroupgeneration.moc"
