#pragma once

#include "widgets/ConvertedPart.h"

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QPointF>

class QMouseEvent;
class QPaintEvent;
class QWheelEvent;

/// A label that paints its picture (or else its pixmap) stretched over its whole area at an
/// adjustable opacity, never smoothed, and turns left-button presses and Control-wheel or
/// trackpad gestures into signals. Its text is never drawn.
class ClickableImage : public QLabel
{
    Q_OBJECT

public:
    /// Creates the image fully opaque.
    explicit ClickableImage(QWidget* parent = nullptr);

    /// Sets the opacity at which the pixmap is painted, clamped to 0..1, and repaints.
    void setOpacityF(float value);

    /// The opacity at which the pixmap is painted, in 0..1.
    float opacityF() const { return opacity; }

    /// Paints this picture instead of the pixmap, sharing its pixels. A premultiplied picture
    /// (QImage::Format_ARGB32_Premultiplied) is drawn without any conversion, an 8-bit indexed one
    /// converts only the part in sight, once; a null one gives the pixmap back its place.
    void setPicture(const QImage& picture);
    /// The picture painted, or a null image.
    QImage picture() const { return shownPicture; }

signals:
    /// Emitted when the left mouse button is pressed on the image; the position is in this
    /// widget's own coordinates.
    void imageClicked(QPointF localPosition);

    /// Emitted when the user asks to zoom with the Control key held: by mouse wheel, with
    /// the wheel's angle delta in eighths of a degree (normally ±120 per notch), or by
    /// trackpad, with +1 or -1 per 49 pixels of vertical travel. The position is in this
    /// widget's own coordinates.
    void imageWheelZoomed(QPointF localPosition, int zoomDelta);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage shownPicture;
    ConvertedPart indexedPart;
    float opacity = 1.0f;
    // Trackpads report many small pixel steps; they are summed until they make one zoom step.
    QPoint wheelAccumulator;
};
