#include "widgets/ClickableSwatch.h"

#include <QMouseEvent>

ClickableSwatch::ClickableSwatch(QWidget* parent) : QFrame(parent) {}

void ClickableSwatch::mousePressEvent(QMouseEvent*)
{
    // Kept here rather than passed on to the parent: the swatch alone answers the click.
}

void ClickableSwatch::mouseReleaseEvent(QMouseEvent*)
{
    emit swatchClicked(this);
}
