/*
 * Turns integer slider positions into values on an exponential curve and back. value() computes
 * its result afresh from the position, while setValue() inverts the curve and only moves the inner
 * slider, whose change signal then updates the label and emits onValueChanged(). Both directions
 * take the ends of the curve from lowestMappedPosition() and highestMappedPosition(), so a value
 * set at a position reads back from the same one.
 */
#include "widgets/ExponentialSlider.h"

#include "ui_ExponentialSlider.h"

#include <QSignalBlocker>

#include <cmath>

ExponentialSlider::ExponentialSlider(QWidget* parent) : QWidget(parent), ui(new Ui::ExponentialSlider)
{
    // Also connects on_horizontalSlider_valueChanged() by its name, so renaming the slot or the
    // child slider breaks the link without a compile error.
    ui->setupUi(this);
}

ExponentialSlider::~ExponentialSlider() = default;

float ExponentialSlider::value() const
{
    const int position = ui->horizontalSlider->value();
    if (minEndcapEnabled && position == ui->horizontalSlider->minimum())
        return minEndcapValue;
    if (maxEndcapEnabled && position == ui->horizontalSlider->maximum())
        return maxEndcapValue;

    const int lo = lowestMappedPosition();
    const int hi = highestMappedPosition();
    const float t = float(position - lo) / float(hi - lo);
    // With the default mapping, t = 0.5 gives the exponent -0.25 and the value 4^-0.25, about
    // 0.71.
    return std::pow(mappingBase, minExponent + (maxExponent - minExponent) * t);
}

void ExponentialSlider::setValue(float value)
{
    if (std::isnan(value))
        return;

    // A value of 0 gives minus infinity here, which the first branch sends to the lowest position.
    const float exponent = std::log(value) / std::log(mappingBase);
    int position;
    // Written so that the NaN exponent of a negative value also lands at the bottom.
    if (!(exponent >= minExponent)) {
        position = ui->horizontalSlider->minimum();
    } else if (exponent > maxExponent) {
        position = ui->horizontalSlider->maximum();
    } else {
        const int lo = lowestMappedPosition();
        const int hi = highestMappedPosition();
        // With the default mapping, the value 1 has exponent 0, so t = 1.25 / 2 = 0.625.
        const float t = (exponent - minExponent) / (maxExponent - minExponent);
        const float span = float(hi - lo);
        const float steps = std::round(span * t);
        // Compared as floats first: a degenerate mapping can make steps infinite or NaN,
        // which no int can hold.
        if (!(steps >= 0.0f))
            position = lo;
        else if (steps > span)
            position = hi;
        else
            position = lo + int(steps);
    }
    ui->horizontalSlider->setValue(position);
}

void ExponentialSlider::showValue(float value)
{
    if (std::isnan(value))
        return;
    const QSignalBlocker quiet(this);
    setValue(value);
    // Must follow setValue(): the blocker silences only this widget, so the inner slider's slot
    // still runs and writes the position's own value to the label.
    ui->valueLabel->setText(multiplierText(value));
}

void ExponentialSlider::setExponentialMapping(float base, float lowestExponent, float highestExponent)
{
    mappingBase = base;
    minExponent = lowestExponent;
    maxExponent = highestExponent;
    emit onValueChanged(value());
}

void ExponentialSlider::setEndcapBehavior(bool minEnabled, float minValue, bool maxEnabled, float maxValue)
{
    minEndcapEnabled = minEnabled;
    minEndcapValue = minValue;
    maxEndcapEnabled = maxEnabled;
    maxEndcapValue = maxValue;
    emit onValueChanged(value());
}

void ExponentialSlider::on_horizontalSlider_valueChanged(int)
{
    ui->valueLabel->setText(multiplierText(value()));
    emit onValueChanged(value());
}

QString ExponentialSlider::multiplierText(float value)
{
    return tr("%1x").arg(QString::number(value, 'f', 2));
}

int ExponentialSlider::lowestMappedPosition() const
{
    const int min = ui->horizontalSlider->minimum();
    // An enabled endcap takes the end position for itself, so the curve starts one step further
    // in.
    return minEndcapEnabled ? min + 1 : min;
}

int ExponentialSlider::highestMappedPosition() const
{
    const int max = ui->horizontalSlider->maximum();
    return maxEndcapEnabled ? max - 1 : max;
}
