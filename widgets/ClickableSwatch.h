#pragma once

#include <QFrame>

class QMouseEvent;

/// A plain color frame that reports a click. Any mouse button counts, and a press that
/// ends outside the frame still counts, since the release goes to the widget that took
/// the press.
class ClickableSwatch : public QFrame
{
    Q_OBJECT

public:
    explicit ClickableSwatch(QWidget* parent = nullptr);

signals:
    /// Emitted when a mouse button is released after a press on this swatch, whichever the
    /// button; \a swatch is this swatch.
    void swatchClicked(ClickableSwatch* swatch);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
