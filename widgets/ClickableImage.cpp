#include "widgets/ClickableImage.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

// Vertical travel, in pixels, that a trackpad gesture needs for one zoom step.
constexpr int trackpadPixelsPerStep = 49;

QPointF wheelPosition(const QWheelEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(5, 14, 0)
    return event->position();
#else
    return event->posF();
#endif
}

// The wheel's travel along one axis, preferring the vertical one, as an ordinary mouse
// wheel reports it.
int singleAxisDelta(const QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    return angle.y() != 0 ? angle.y() : angle.x();
}

} // namespace

ClickableImage::ClickableImage(QWidget* parent) : QLabel(parent) {}

void ClickableImage::setOpacityF(float value)
{
    if (value < 0.0f)
        value = 0.0f;
    else if (value > 1.0f)
        value = 1.0f;
    opacity = value;
    update();
}

void ClickableImage::setPicture(const QImage& picture)
{
    shownPicture = picture;
    update();
}

void ClickableImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit imageClicked(event->localPos());
}

void ClickableImage::mouseReleaseEvent(QMouseEvent*)
{
    // Selection happens on press; the release must not reach QLabel's text interaction.
}

void ClickableImage::wheelEvent(QWheelEvent* event)
{
    if (!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) {
        // Let the scroll area behind the image scroll as usual.
        event->ignore();
        return;
    }

    const QPointF position = wheelPosition(event);
    bool wheelStep = false;
    switch (event->phase()) {
    case Qt::NoScrollPhase:
        wheelStep = true;
        break;
    case Qt::ScrollBegin:
    case Qt::ScrollEnd:
        wheelAccumulator = QPoint(0, 0);
        break;
    case Qt::ScrollUpdate:
        if (event->pixelDelta().isNull()) {
            // A wheel mouse on a platform that reports phases anyway.
            wheelStep = true;
            break;
        }
        wheelAccumulator += event->pixelDelta();
        if (wheelAccumulator.y() >= trackpadPixelsPerStep) {
            emit imageWheelZoomed(position, 1);
            wheelAccumulator = QPoint(0, 0);
        } else if (wheelAccumulator.y() <= -trackpadPixelsPerStep) {
            emit imageWheelZoomed(position, -1);
            wheelAccumulator = QPoint(0, 0);
        }
        break;
    default:
        // Momentum after the fingers have left the pad would keep zooming far past the
        // level the user stopped at.
        break;
    }

    // Only wheel input from a real device zooms; wheel events made up from other input
    // (by the system, the toolkit or an application) are left out.
    if (wheelStep && event->source() == Qt::MouseEventNotSynthesized)
        emit imageWheelZoomed(position, singleAxisDelta(event));

    // With Control held the gesture belongs to the zoom, never to the scroll area.
    event->accept();
}

void ClickableImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    drawFrame(&painter);

    // Sprite pixels must stay hard-edged at every zoom factor.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setOpacity(opacity);
    const int m = margin();
    const QRect target = contentsRect().adjusted(m, m, -m, -m);
    if (!shownPicture.isNull()) {
        if (shownPicture.format() == QImage::Format_Indexed8)
            indexedPart.draw(painter, target, visibleRegion().boundingRect() | event->rect(), shownPicture);
        else
            painter.drawImage(target, shownPicture);
        return;
    }

#if QT_VERSION >= QT_VERSION_CHECK(5, 15, 0)
    const QPixmap shown = pixmap(Qt::ReturnByValue);
#else
    const QPixmap shown = pixmap() ? *pixmap() : QPixmap();
#endif
    if (!shown.isNull())
        painter.drawPixmap(target, shown);
}
