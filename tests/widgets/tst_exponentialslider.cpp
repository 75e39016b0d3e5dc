/*
 * Moves an ExponentialSlider through its inner QSlider and through its own setters, then compares
 * position, value, label and the number of reports. The expected values follow a curve of powers
 * of two: position -999 is 2 to the power -2.5, position 1000 is 2 to the power 1.5, and the 1999
 * steps between them raise the exponent evenly. Position -1000 lies off the curve as an endcap
 * with the value 0. The tests also keep apart what a user's move, a set value and a merely shown
 * value may change or report.
 */
#include "widgets/ExponentialSlider.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The values are given to five decimals.
constexpr float tolerance = 0.000005f;

// The inner widgets are found by object name, so renaming them in the slider breaks these tests.
// The slider keeps ownership, and a name that is not found gives a null pointer.
QSlider* positionSlider(const ExponentialSlider& slider)
{
    return slider.findChild<QSlider*>(QStringLiteral("horizontalSlider"));
}

QString labelText(const ExponentialSlider& slider)
{
    return slider.findChild<QLabel*>(QStringLiteral("valueLabel"))->text();
}

// An absolute difference, unlike the relative one QCOMPARE uses for floats. NaN is never near
// anything, so it fails the check.
bool near(float actual, float expected)
{
    return std::abs(actual - expected) <= tolerance;
}

} // namespace

class TestExponentialSlider : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void positions_data();
    void positions();
    void setValue_data();
    void setValue();
    void mappingAndEndcaps_data();
    void mappingAndEndcaps();
    void showValue_data();
    void showValue();
};

void TestExponentialSlider::construction()
{
    ExponentialSlider slider;
    // The slider starts at position 0 without reporting a move. Its value there is 2 to the power
    // (-2.5 + 999 * 4 / 1999), about 0.70662.
    QCOMPARE(positionSlider(slider)->value(), 0);
    QCOMPARE(positionSlider(slider)->minimum(), -1000);
    QCOMPARE(positionSlider(slider)->maximum(), 1000);
    QCOMPARE(positionSlider(slider)->pageStep(), 100);
    // The label is only written on the first move, so it does not match position 0 yet.
    QCOMPARE(labelText(slider), QStringLiteral("1.00x"));
    QVERIFY2(near(slider.value(), 0.70662f), qPrintable(QString::number(slider.value())));
}

void TestExponentialSlider::positions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("label");

    // No row uses position 0: the slider already stands there, so setting it would report nothing
    // and the count of one would fail.
    QTest::newRow("lowest position is the endcap for 0") << -1000 << 0.0f << "0.00x";
    QTest::newRow("first position on the curve") << -999 << 0.17678f << "0.18x";
    // Exponent -2.5 + 1249 * 4 / 1999 is about -0.00075, so no position gives exactly 1, but two
    // decimals still show 1.00x.
    QTest::newRow("just below 1") << 250 << 0.99948f << "1.00x";
    QTest::newRow("just below 2") << 750 << 1.99965f << "2.00x";
    QTest::newRow("highest position") << 1000 << 2.82843f << "2.83x";
}

void TestExponentialSlider::positions()
{
    QFETCH(int, position);
    QFETCH(float, value);
    QFETCH(QString, label);

    ExponentialSlider slider;
    QSignalSpy spy(&slider, &ExponentialSlider::onValueChanged);
    // Moving the inner slider takes the same path as a drag by the user.
    positionSlider(slider)->setValue(position);

    QVERIFY2(near(slider.value(), value), qPrintable(QString::number(slider.value())));
    // The endcap must be exactly 0. The tolerance above would also let a tiny remainder through.
    if (value == 0.0f)
        QCOMPARE(slider.value(), 0.0f);
    QCOMPARE(labelText(slider), label);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toFloat(), slider.value());
}

void TestExponentialSlider::setValue_data()
{
    QTest::addColumn<float>("input");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("reported");

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();

    // The value goes to the position with the nearest exponent: for 1 that is 250 with -0.00075,
    // as 251 is off by 0.00125. The slider then holds the value of that position and not the one
    // passed in.
    QTest::newRow("1 lands on 250") << 1.0f << 250 << 0.99948f << true;
    QTest::newRow("2 lands on 750") << 2.0f << 750 << 1.99965f << true;
    QTest::newRow("0.5 lands on -249") << 0.5f << -249 << 0.50026f << true;
    // The curve starts at about 0.176777. Input below that falls to the endcap, while 0.1768 in
    // the next row stays on the curve.
    QTest::newRow("just below the curve lands on the endcap") << 0.1767f << -1000 << 0.0f << true;
    QTest::newRow("just above the curve's start") << 0.1768f << -999 << 0.17678f << true;
    QTest::newRow("0 lands on the endcap") << 0.0f << -1000 << 0.0f << true;
    QTest::newRow("above the curve lands on the top") << 3.0f << 1000 << 2.82843f << true;
    // The slider stands on this position already, so nothing moves and nothing is reported.
    QTest::newRow("the start position's value reports nothing") << 0.70662f << 0 << 0.70662f << false;
    QTest::newRow("negative lands on the endcap") << -1.0f << -1000 << 0.0f << true;
    QTest::newRow("infinity lands on the top") << infinity << 1000 << 2.82843f << true;
    // NaN has no place on the curve, so position and value stay as they were.
    QTest::newRow("NaN is ignored") << nan << 0 << 0.70662f << false;
}

void TestExponentialSlider::setValue()
{
    QFETCH(float, input);
    QFETCH(int, position);
    QFETCH(float, value);
    QFETCH(bool, reported);

    ExponentialSlider slider;
    QSignalSpy spy(&slider, &ExponentialSlider::onValueChanged);
    slider.setValue(input);

    QCOMPARE(positionSlider(slider)->value(), position);
    QVERIFY2(near(slider.value(), value), qPrintable(QString::number(slider.value())));
    QCOMPARE(spy.count(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(spy.at(0).at(0).toFloat(), slider.value());
}

void TestExponentialSlider::mappingAndEndcaps_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("changeMapping");
    QTest::addColumn<float>("value");

    // Mapping: base 2, exponents -1..1. Endcaps: no lowest endcap, highest one for 256.
    QTest::newRow("mapping at the top") << 1000 << true << 2.0f;
    // The endcap is separate from the curve, so a new mapping leaves it alone, but the call must
    // still report once.
    QTest::newRow("mapping leaves the lowest endcap at 0") << -1000 << true << 0.0f;
    QTest::newRow("mapping on the first curve position") << -999 << true << 0.5f;
    QTest::newRow("top becomes the endcap for 256") << 1000 << false << 256.0f;
    // With the lowest endcap gone, the curve begins at -1000 itself, so its first value moves
    // there from -999.
    QTest::newRow("bottom leaves its endcap for the curve") << -1000 << false << 0.17678f;
    // The endcap for 256 takes position 1000, so the curve now ends one position earlier.
    QTest::newRow("both ends step inward: just below the top") << 999 << false << 2.82843f;
}

void TestExponentialSlider::mappingAndEndcaps()
{
    QFETCH(int, position);
    QFETCH(bool, changeMapping);
    QFETCH(float, value);

    ExponentialSlider slider;
    // Moved before the spy exists, so that just the report of the setter is counted.
    positionSlider(slider)->setValue(position);
    const QString label = labelText(slider);

    QSignalSpy spy(&slider, &ExponentialSlider::onValueChanged);
    if (changeMapping)
        slider.setExponentialMapping(2.0f, -1.0f, 1.0f);
    else
        slider.setEndcapBehavior(false, 0.0f, true, 256.0f);

    // The setters change what a position means, not the position itself.
    QCOMPARE(positionSlider(slider)->value(), position);
    QVERIFY2(near(slider.value(), value), qPrintable(QString::number(slider.value())));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toFloat(), slider.value());
    // The label keeps the text of the last move: at the top it still reads 2.83x although the
    // value has become 256.
    QCOMPARE(labelText(slider), label);
}

void TestExponentialSlider::showValue_data()
{
    QTest::addColumn<float>("shown");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");

    // Showing a value picks the nearest position but writes the given value into the label, so a
    // scale the slider cannot reach is still displayed as it is.
    QTest::newRow("negative scale, below every position") << -2.0f << -1000 << QStringLiteral("-2.00x");
    QTest::newRow("small negative scale") << -0.25f << -1000 << QStringLiteral("-0.25x");
    QTest::newRow("between the endcap and the curve") << 0.1f << -1000 << QStringLiteral("0.10x");
    QTest::newRow("beyond the top of the curve") << 16.0f << 1000 << QStringLiteral("16.00x");
    QTest::newRow("one, which no position holds exactly") << 1.0f << 250 << QStringLiteral("1.00x");
    QTest::newRow("the endcap's own value") << 0.0f << -1000 << QStringLiteral("0.00x");
}

void TestExponentialSlider::showValue()
{
    QFETCH(float, shown);
    QFETCH(int, position);
    QFETCH(QString, label);

    ExponentialSlider slider;
    QSignalSpy spy(&slider, &ExponentialSlider::onValueChanged);
    slider.showValue(shown);

    QCOMPARE(positionSlider(slider)->value(), position);
    QCOMPARE(labelText(slider), label);
    // Nothing may be reported even though the position has moved, or a value that is just
    // displayed would come back as a change by the user.
    QCOMPARE(spy.count(), 0);

    // Moving the slider afterwards shows and reports the position's own value again.
    positionSlider(slider)->setValue(750);
    // Position 750 holds 1.99965, shown as 2.00x. No row ends at 750, so this is a real move and
    // is reported once.
    QCOMPARE(labelText(slider), QStringLiteral("2.00x"));
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TestExponentialSlider)
#include "tst_exponentialslider.moc"
