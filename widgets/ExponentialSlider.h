#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ExponentialSlider;
}

/// A horizontal slider for a scale factor. Its positions map exponentially onto values, so
/// equal distances give equal ratios: the lowest non-endcap position stands for the base
/// to the lowest exponent, the highest for the base to the highest exponent. Either end
/// position can instead be an endcap with a fixed value; by default the lowest position
/// means exactly 0. A label above the slider shows the value as a multiplier, such as
/// "1.00x".
class ExponentialSlider : public QWidget
{
    Q_OBJECT

public:
    /// Builds the slider at its middle position with base 4, exponents -1.25 to 0.75, the
    /// lowest position an endcap for 0 and no endcap at the top.
    explicit ExponentialSlider(QWidget* parent = nullptr);
    ~ExponentialSlider() override;

    /// The value of the current slider position.
    float value() const;
    /// Moves the slider to the position whose value is nearest to \a value on the
    /// exponential scale. Values below the curve (0 and negative ones included) go to the
    /// lowest position, values above it to the highest; a NaN is ignored. Reports through
    /// onValueChanged() only if the position changes.
    void setValue(float value);

    /// Shows \a value, as a recipe holds it, without reporting anything: the slider goes where
    /// setValue() puts it and the label shows \a value itself, also where no position stands for
    /// it (a negative scale, or one beyond either end of the curve), so that the user sees what
    /// will be kept until the slider is moved. A NaN is ignored.
    void showValue(float value);

    /// Sets the base and the exponents at the lowest and highest non-endcap positions, then
    /// reports the value that the unchanged position now has.
    void setExponentialMapping(float base, float lowestExponent, float highestExponent);
    /// Sets whether the lowest and the highest positions are endcaps and the values they
    /// stand for, then reports the value that the unchanged position now has.
    void setEndcapBehavior(bool minEnabled, float minValue, bool maxEnabled, float maxValue);

signals:
    /// Emitted when the slider position changes and when the mapping or the endcaps are
    /// changed; \a value is the value of the slider position.
    void onValueChanged(float value);

private slots:
    void on_horizontalSlider_valueChanged(int value);

private:
    static QString multiplierText(float value);
    int lowestMappedPosition() const;
    int highestMappedPosition() const;

    std::unique_ptr<Ui::ExponentialSlider> ui;
    bool minEndcapEnabled = true;
    bool maxEndcapEnabled = false;
    float minEndcapValue = 0.0f;
    float maxEndcapValue = 256.0f;
    float mappingBase = 4.0f;
    float minExponent = -1.25f;
    float maxExponent = 0.75f;
};
