#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class LinearSlider;
}

/// A horizontal slider for a shift, in steps of a tenth of a unit, with the value above its
/// middle and the range bounds above its ends, each shown in whole units followed by the
/// unit text. The range is two half-widths wide; optional "+" and "-" buttons move it by one
/// half-width so that values beyond the initial range can be reached.
class LinearSlider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString unit READ valueUnit WRITE setValueUnit DESIGNABLE true STORED true)
    Q_PROPERTY(int rangeHalfWidth READ rangeHalfWidth WRITE setRangeHalfWidth DESIGNABLE true STORED true)
    Q_PROPERTY(
        bool showRangeButtons READ showRangeButtons WRITE setShowRangeButtons DESIGNABLE true STORED true)
    Q_PROPERTY(float value READ value WRITE setValue NOTIFY onValueChanged DESIGNABLE true STORED true)

public:
    /// Builds a slider at 0 over -100..100 with the unit "%" and the range buttons hidden.
    explicit LinearSlider(QWidget* parent = nullptr);
    ~LinearSlider() override;

    /// Moves the slider to the tenth of a unit nearest to \a value (halves away from zero).
    /// A value outside the current range first moves the range, in half-width steps, to one
    /// that holds it. Reports through onValueChanged() only if the position changes; a NaN
    /// is ignored, and values too large for the slider stop at its farthest position.
    void setValue(float value);
    /// The value last reported through onValueChanged(); 0 until the first report.
    float value() const { return currentValue; }

    /// Sets the half-width of the range, in units, keeping the range's place: the range
    /// stays centered on the same multiple of the half-width. Values below 1 count as 1;
    /// the half-width is capped at 107374182, beyond which the slider's positions run out.
    void setRangeHalfWidth(int width);
    /// The half-width of the range, in units.
    int rangeHalfWidth() const { return halfWidth; }
    /// Sets the slider range again from the half-width and the multiple of it that the range
    /// is centered on.
    void updateRange();

    /// Sets the text shown after every number, such as "%", and rewrites the labels.
    void setValueUnit(const QString& text);
    /// The text shown after every number.
    QString valueUnit() const { return unit; }

    /// Shows or hides the buttons that move the range.
    void setShowRangeButtons(bool show);
    /// Whether the buttons that move the range are shown whenever the slider is.
    bool showRangeButtons() const;

    /// Rewrites the value label and both range labels from the slider.
    void updateText();

signals:
    /// Emitted when the slider position changes, by the user, by setValue() or because the
    /// range moved past it; \a value is in units.
    void onValueChanged(float value);

private slots:
    void on_rangeUpButton_clicked();
    void on_rangeDownButton_clicked();
    void on_horizontalSlider_valueChanged(int value);
    void on_horizontalSlider_rangeChanged(int min, int max);

private:
    QString labelText(int position) const;
    int maxRangeIndex() const;

    std::unique_ptr<Ui::LinearSlider> ui;
    float currentValue = 0.0f;
    // The range is centered on rangeIndex half-widths.
    int rangeIndex = 0;
    int halfWidth = 100;
    QString unit;
};
