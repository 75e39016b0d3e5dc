#include "widgets/LinearSlider.h"

#include "ui_LinearSlider.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace {

// Slider positions per unit.
constexpr int resolution = 10;

// Large enough for any shift a recipe can hold, small enough that a range one half-width off
// center still has bounds that fit the slider's int positions.
constexpr int maxHalfWidth = std::numeric_limits<int>::max() / (2 * resolution);

} // namespace

LinearSlider::LinearSlider(QWidget* parent) : QWidget(parent), ui(new Ui::LinearSlider)
{
    ui->setupUi(this);

    updateRange();
    unit = QStringLiteral("%");
    updateText();
    setShowRangeButtons(false);
}

LinearSlider::~LinearSlider() = default;

void LinearSlider::setValue(float value)
{
    if (std::isnan(value))
        return;

    const float stepped = std::round(float(resolution) * value);
    // Beyond this the range that would hold the position has bounds no int can store.
    const double limit = double(maxRangeIndex()) * halfWidth * resolution;
    const int position = int(qBound(-limit, double(stepped), limit));

    if (stepped < float(ui->horizontalSlider->minimum()) ||
        stepped > float(ui->horizontalSlider->maximum())) {
        rangeIndex = (position / resolution) / halfWidth;
        updateRange();
    }
    ui->horizontalSlider->setValue(position);
}

void LinearSlider::setRangeHalfWidth(int width)
{
    // A half-width of 0 would leave no range at all and nothing to divide positions by.
    halfWidth = qBound(1, width, maxHalfWidth);
    rangeIndex = qBound(-maxRangeIndex(), rangeIndex, maxRangeIndex());
    updateRange();
}

void LinearSlider::updateRange()
{
    const int step = halfWidth * resolution;
    ui->horizontalSlider->setRange((rangeIndex - 1) * step, (rangeIndex + 1) * step);
}

void LinearSlider::setValueUnit(const QString& text)
{
    unit = text;
    updateText();
}

void LinearSlider::setShowRangeButtons(bool show)
{
    ui->rangeUpButton->setVisible(show);
    ui->rangeDownButton->setVisible(show);
}

bool LinearSlider::showRangeButtons() const
{
    // Relative to the slider, so the answer does not depend on whether the window is open.
    return ui->rangeUpButton->isVisibleTo(this);
}

void LinearSlider::updateText()
{
    ui->valueLabel->setText(labelText(ui->horizontalSlider->value()));
    ui->lowerRangeLabel->setText(labelText(ui->horizontalSlider->minimum()));
    ui->upperRangeLabel->setText(labelText(ui->horizontalSlider->maximum()));
}

void LinearSlider::on_rangeUpButton_clicked()
{
    if (rangeIndex >= maxRangeIndex())
        return;
    ++rangeIndex;
    updateRange();
}

void LinearSlider::on_rangeDownButton_clicked()
{
    if (rangeIndex <= -maxRangeIndex())
        return;
    --rangeIndex;
    updateRange();
}

void LinearSlider::on_horizontalSlider_valueChanged(int value)
{
    ui->valueLabel->setText(labelText(value));
    currentValue = float(value) / float(resolution);
    emit onValueChanged(currentValue);
}

void LinearSlider::on_horizontalSlider_rangeChanged(int min, int max)
{
    ui->lowerRangeLabel->setText(labelText(min));
    ui->upperRangeLabel->setText(labelText(max));
}

QString LinearSlider::labelText(int position) const
{
    // Whole units only: the labels are a guide, the slider carries the tenths.
    return tr("%1%2").arg(QString::number(position / resolution), unit);
}

int LinearSlider::maxRangeIndex() const
{
    return std::numeric_limits<int>::max() / (halfWidth * resolution) - 1;
}
