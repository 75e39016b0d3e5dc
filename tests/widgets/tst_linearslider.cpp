/*
 * Checks how a LinearSlider rounds, labels and reports its value, and how its visible range moves
 * when a value falls outside it or a range button is pressed. The tests read the state back as
 * text from the slider's labels, found by object name, and collect onValueChanged either with a
 * signal spy or with Reports. Reports also records the labels at the moment of each signal, which
 * exposes the order of range and value changes. The _data slots supply the rows, and each row
 * starts with a new slider.
 */
#include "widgets/LinearSlider.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The name must match a QLabel in the slider: the pointer is used unchecked, so a renamed label
// crashes the test.
QString labelText(const LinearSlider& slider, const char* name)
{
    return slider.findChild<QLabel*>(QLatin1String(name))->text();
}

// "lower..upper value" as the three labels read.
QString labels(const LinearSlider& slider)
{
    // A new slider reads "-100%..100% 0%".
    return labelText(slider, "lowerRangeLabel") + QStringLiteral("..") +
           labelText(slider, "upperRangeLabel") + QLatin1Char(' ') + labelText(slider, "valueLabel");
}

// Every report together with what the labels read at that moment, so that the order of
// range and value changes shows.
class Reports
{
public:
    // The lambda keeps this object and the slider by reference, and the connection lasts as long
    // as the slider does. A Reports must therefore stay where it is, uncopied, for as long as the
    // slider can emit.
    explicit Reports(LinearSlider& slider)
    {
        QObject::connect(&slider, &LinearSlider::onValueChanged, [this, &slider](float value) {
            // Gives entries such as "-300%..-100% -100% = -100": the labels first, then the value
            // carried by the signal.
            list << labels(slider) + QStringLiteral(" = ") + QString::number(double(value));
        });
    }
    QStringList list;
};

QPushButton* button(const LinearSlider& slider, const char* name)
{
    return slider.findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class TestLinearSlider : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void labelsAndReportedValue_data();
    void labelsAndReportedValue();
    void setValueMovesRange_data();
    void setValueMovesRange();
    void rangeButtons_data();
    void rangeButtons();
    void halfWidthAndUnit_data();
    void halfWidthAndUnit();
    void showRangeButtons();
    void extremeValues_data();
    void extremeValues();
};

// Pins the defaults that the expected texts of the other tests build on: half-width 100, unit "%",
// value 0.
void TestLinearSlider::construction()
{
    LinearSlider slider;
    QCOMPARE(labels(slider), QStringLiteral("-100%..100% 0%"));
    QCOMPARE(slider.value(), 0.0f);
    QCOMPARE(slider.rangeHalfWidth(), 100);
    QCOMPARE(slider.valueUnit(), QStringLiteral("%"));
    QVERIFY(!slider.showRangeButtons());
    // Shown first because a child of a window that is not on screen is never visible, which would
    // make the two checks below pass regardless.
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QVERIFY(!button(slider, "rangeUpButton")->isVisible());
    QVERIFY(!button(slider, "rangeDownButton")->isVisible());
}

// Two roundings are at work. The value is rounded to tenths, with halves going away from zero, so
// 0.25 is reported as 0.3 and -0.25 as -0.3. The label cuts that to whole units towards zero, so
// 42.7 reads 42% and -0.5 reads 0%, without a minus sign.
void TestLinearSlider::labelsAndReportedValue_data()
{
    QTest::addColumn<float>("input");
    QTest::addColumn<QString>("valueLabel");
    QTest::addColumn<QStringList>("reported");

    QTest::newRow("whole units") << 42.0f << "42%" << QStringList{"42"};
    QTest::newRow("tenths are cut from the label") << 42.7f << "42%" << QStringList{"42.7"};
    QTest::newRow("minus half a unit reads 0") << -0.5f << "0%" << QStringList{"-0.5"};
    QTest::newRow("minus one and a half reads -1") << -1.5f << "-1%" << QStringList{"-1.5"};
    QTest::newRow("minus ninety-nine point nine") << -99.9f << "-99%" << QStringList{"-99.9"};
    QTest::newRow("half a tenth rounds away from zero") << 0.05f << "0%" << QStringList{"0.1"};
    QTest::newRow("minus half a tenth rounds away from zero") << -0.05f << "0%" << QStringList{"-0.1"};
    QTest::newRow("exact half step rounds up") << 0.25f << "0%" << QStringList{"0.3"};
    QTest::newRow("exact negative half step rounds down") << -0.25f << "0%" << QStringList{"-0.3"};
    // 0.04 rounds to 0.0, the position the slider already has, so there is no change to report.
    QTest::newRow("below half a tenth stays put, nothing reported") << 0.04f << "0%" << QStringList{};
    QTest::newRow("same position again, nothing reported") << 0.0f << "0%" << QStringList{};
}

void TestLinearSlider::labelsAndReportedValue()
{
    QFETCH(float, input);
    QFETCH(QString, valueLabel);
    QFETCH(QStringList, reported);

    LinearSlider slider;
    QSignalSpy spy(&slider, &LinearSlider::onValueChanged);
    slider.setValue(input);

    QCOMPARE(labelText(slider, "valueLabel"), valueLabel);
    QStringList values;
    // Six significant digits hide the float's tail: 42.7f is 42.70000076 as a double and still
    // prints as 42.7.
    for (const QList<QVariant>& arguments : spy)
        values << QString::number(double(arguments.at(0).toFloat()));
    QCOMPARE(values, reported);
    if (!reported.isEmpty())
        QCOMPARE(QString::number(double(slider.value())), reported.last());
    else
        QCOMPARE(slider.value(), 0.0f);
}

// A value inside the current range, bounds included, leaves the range alone. Otherwise the range
// is centred on the value cut towards zero to a whole number of half-widths: 150 gives centre 100
// and 0..200, -250 gives -200 and -300..-100, 1050 gives 1000 and 900..1100. The range moves
// before the value does, so an old value left outside is first pushed to the nearer bound and
// reported.
void TestLinearSlider::setValueMovesRange_data()
{
    QTest::addColumn<float>("input");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<QString>("labelsAfter");

    // A single report, because the old value 0 still fits as the lower bound of 0..200.
    QTest::newRow("150 moves the range up one step")
        << 150.0f << QStringList{"0%..200% 150% = 150"} << "0%..200% 150%";
    // The old position 0 no longer fits, so the slider first reports the bound it is pushed to.
    QTest::newRow("-250 moves the range down two steps")
        << -250.0f << QStringList{"-300%..-100% -100% = -100", "-300%..-100% -250% = -250"}
        << "-300%..-100% -250%";
    QTest::newRow("100 is inside") << 100.0f << QStringList{"-100%..100% 100% = 100"} << "-100%..100% 100%";
    QTest::newRow("-100 is inside") << -100.0f << QStringList{"-100%..100% -100% = -100"}
                                    << "-100%..100% -100%";
    QTest::newRow("a tenth above the top")
        << 100.1f << QStringList{"0%..200% 100% = 100.1"} << "0%..200% 100%";
    QTest::newRow("a rounded half tenth above the top")
        << 100.05f << QStringList{"0%..200% 100% = 100.1"} << "0%..200% 100%";
    QTest::newRow("far above") << 1050.0f << QStringList{"900%..1100% 900% = 900", "900%..1100% 1050% = 1050"}
                               << "900%..1100% 1050%";
}

void TestLinearSlider::setValueMovesRange()
{
    QFETCH(float, input);
    QFETCH(QStringList, reported);
    QFETCH(QString, labelsAfter);

    LinearSlider slider;
    Reports reports(slider);
    slider.setValue(input);

    QCOMPARE(reports.list, reported);
    QCOMPARE(labels(slider), labelsAfter);
}

// One press moves the range by one half-width and leaves the value alone while it still fits. A
// value left outside goes to the nearer bound and is reported once.
void TestLinearSlider::rangeButtons_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<QString>("labelsAfter");

    QTest::newRow("+ once keeps 0") << 0.0f << "+" << QStringList{} << "0%..200% 0%";
    QTest::newRow("+ twice pushes 0 up to the new bound")
        << 0.0f << "++" << QStringList{"100%..300% 100% = 100"} << "100%..300% 100%";
    QTest::newRow("- from 50 pushes it down to 0")
        << 50.0f << "-" << QStringList{"-200%..0% 0% = 0"} << "-200%..0% 0%";
    QTest::newRow("+ then - comes back") << 0.0f << "+-" << QStringList{} << "-100%..100% 0%";
    // The first press gives -300..-100, where -150 still fits; the second gives -400..-200 and
    // pushes it to -200.
    QTest::newRow("- twice from -150, which moved the range to -200..0")
        << -150.0f << "--" << QStringList{"-400%..-200% -200% = -200"} << "-400%..-200% -200%";
}

void TestLinearSlider::rangeButtons()
{
    QFETCH(float, start);
    QFETCH(QString, presses);
    QFETCH(QStringList, reported);
    QFETCH(QString, labelsAfter);

    LinearSlider slider;
    slider.setShowRangeButtons(true);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    // Set before Reports is connected, so the move to the start value is not recorded.
    slider.setValue(start);

    Reports reports(slider);
    for (QChar press : presses) {
        QTest::mouseClick(button(slider, press == QLatin1Char('+') ? "rangeUpButton" : "rangeDownButton"),
                          Qt::LeftButton);
    }

    QCOMPARE(reports.list, reported);
    QCOMPARE(labels(slider), labelsAfter);
}

// valueFirst decides whether the value is set before or after the unit and half-width. Set first,
// it can be pushed by the narrowing; set last, it can move the range.
void TestLinearSlider::halfWidthAndUnit_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("halfWidth");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("valueFirst");
    QTest::addColumn<int>("halfWidthAfter");
    QTest::addColumn<QString>("labelsAfter");

    const QString degrees = QString(QChar(0x00BA));
    QTest::newRow("degrees, half-width 180")
        << degrees << 180 << 0.0f << false << 180 << QStringLiteral("-180%1..180%1 0%1").arg(degrees);
    QTest::newRow("degrees, 180 fits")
        << degrees << 180 << 180.0f << false << 180 << QStringLiteral("-180%1..180%1 180%1").arg(degrees);
    // 150 puts the range one step up, at 0..200. With half-width 50, one step up is centre 50, so
    // the range becomes 0..100 and the value is pushed to 100.
    QTest::newRow("range moved up, then narrowed around the same index")
        << "%" << 50 << 150.0f << true << 50 << "0%..100% 100%";
    QTest::newRow("empty unit") << "" << 100 << -12.3f << false << 100 << "-100..100 -12";
    // With half-width 1 the value 5 gives centre 5, hence 4..6.
    QTest::newRow("half-width 0 counts as 1") << "%" << 0 << 5.0f << false << 1 << "4%..6% 5%";
    QTest::newRow("negative half-width counts as 1") << "%" << -20 << -5.0f << false << 1 << "-6%..-4% -5%";
}

void TestLinearSlider::halfWidthAndUnit()
{
    QFETCH(QString, unit);
    QFETCH(int, halfWidth);
    QFETCH(float, value);
    QFETCH(bool, valueFirst);
    QFETCH(int, halfWidthAfter);
    QFETCH(QString, labelsAfter);

    LinearSlider slider;
    if (valueFirst)
        slider.setValue(value);
    slider.setValueUnit(unit);
    slider.setRangeHalfWidth(halfWidth);
    if (!valueFirst)
        slider.setValue(value);

    QCOMPARE(slider.rangeHalfWidth(), halfWidthAfter);
    QCOMPARE(slider.valueUnit(), unit);
    QCOMPARE(labels(slider), labelsAfter);
}

void TestLinearSlider::showRangeButtons()
{
    LinearSlider slider;
    slider.setShowRangeButtons(true);
    // The getter has to return the setting itself, since the buttons' visibility is false until
    // the slider is on screen.
    QVERIFY2(slider.showRangeButtons(), "reads what was set while the slider is not on screen");
    QCOMPARE(slider.property("showRangeButtons").toBool(), true);

    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    QVERIFY(button(slider, "rangeUpButton")->isVisible());
    QVERIFY(button(slider, "rangeDownButton")->isVisible());
    QVERIFY(slider.showRangeButtons());

    // setProperty() returns true only for a declared property, so this also proves that the name
    // is known to the meta-object system.
    QVERIFY(slider.setProperty("showRangeButtons", false));
    QVERIFY(!button(slider, "rangeUpButton")->isVisible());
    QVERIFY(!button(slider, "rangeDownButton")->isVisible());
    QVERIFY(!slider.showRangeButtons());
}

// Covers input that cannot be turned into a range step directly. NaN leaves the slider as it was,
// while infinities and huge values are held at the farthest position on their side.
void TestLinearSlider::extremeValues_data()
{
    QTest::addColumn<float>("input");
    QTest::addColumn<bool>("reported");

    QTest::newRow("NaN is ignored") << std::numeric_limits<float>::quiet_NaN() << false;
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << true;
    QTest::newRow("minus infinity") << -std::numeric_limits<float>::infinity() << true;
    QTest::newRow("1e30") << 1e30f << true;
    QTest::newRow("-1e30") << -1e30f << true;
}

void TestLinearSlider::extremeValues()
{
    QFETCH(float, input);
    QFETCH(bool, reported);

    LinearSlider slider;
    QSignalSpy spy(&slider, &LinearSlider::onValueChanged);
    slider.setValue(input);

    QCOMPARE(spy.isEmpty(), !reported);
    if (reported) {
        // A push to a bound may be reported first, so only the last signal has to agree with the
        // final value.
        QCOMPARE(spy.last().at(0).toFloat(), slider.value());
        // As far out as the slider goes, on the side asked for.
        QVERIFY(std::isfinite(slider.value()));
        QVERIFY(std::abs(slider.value()) > 1e8f);
        QCOMPARE(slider.value() > 0.0f, input > 0.0f);
        // The range buttons must not step past what the slider can hold.
        const QString before = labels(slider);
        // Presses outward, away from zero, where no further step exists; the labels must stay as
        // they are.
        QTest::mouseClick(button(slider, input > 0.0f ? "rangeUpButton" : "rangeDownButton"), Qt::LeftButton);
        QCOMPARE(labels(slider), before);
    }

    // The slider must find its way back from the far end, and after an ignored NaN it must still
    // stand at its defaults.
    slider.setValue(0.0f);
    QCOMPARE(labels(slider), QStringLiteral("-100%..100% 0%"));
}

QTEST_MAIN(TestLinearSlider)
#include "tst_linearslider.moc"
