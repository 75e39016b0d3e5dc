#pragma once

#include <QPoint>
#include <QPointF>
#include <QVector2D>
#include <QWidget>

#include <memory>

class QImage;
class QPixmap;
class QScrollBar;
class QTimer;

namespace Ui {
class ImageViewer;
}

/// A titled, scrollable view of one image at one of seventeen zoom factors (1/9 to 9),
/// drawn without smoothing, with an optional pulsing selection overlay on top. It reports
/// clicks in image pixels, Control-wheel zoom requests and its scroll position, and can
/// follow the scroll position of another viewer.
class ImageViewer : public QWidget
{
    Q_OBJECT

public:
    /// Builds an empty viewer at factor 1 with the title "Image Viewer".
    explicit ImageViewer(QWidget *parent = nullptr);
    ~ImageViewer() override;

    /// Shows a copy of the image at the current zoom factor, replacing any earlier one.
    void SetImage(const QImage &image);
    /// Shows the pixmap as it is (pixmaps share their pixels, so nothing is copied or converted).
    void SetImage(const QPixmap &pixmap);
    /// Stops showing an image.
    void ClearImage();

    /// Lays a copy of the overlay over the image and starts its pulse from invisible.
    void SetSelectionOverlay(const QImage &overlay);
    /// The same with an overlay that is already a pixmap, which several viewers can share.
    void SetSelectionOverlay(const QPixmap &overlay);
    /// Removes the overlay and stops its pulse.
    void ClearSelectionOverlay();

    /// Zooms in one level about the middle of the view.
    void ZoomIn();
    /// Zooms out one level about the middle of the view.
    void ZoomOut();
    /// Returns to the factor 1 about the middle of the view.
    void Zoom1x();
    /// Zooms in one level keeping the image point under \a anchor (view coordinates) in place.
    void ZoomIn(QPoint anchor);
    /// Zooms out one level keeping the image point under \a anchor (view coordinates) in place.
    void ZoomOut(QPoint anchor);

    /// The current zoom factor: 1/9, 1/8, ..., 1/2, 1, 2, ..., 9.
    float GetZoomFactor() const;

    /// The title line above the view.
    QString title() const;
    /// Sets the title line above the view.
    void setTitle(const QString &text);

    /// The view's horizontal scroll bar.
    QScrollBar *horizontalScrollBar() const;
    /// The view's vertical scroll bar.
    QScrollBar *verticalScrollBar() const;

    /// Reports the current scroll position through scrollChanged(), unless a zoom is still
    /// waiting to restore its scroll position.
    void EmitScrollEvent();

public slots:
    /// Scrolls to a position reported by another viewer, unless a zoom of this viewer is
    /// still waiting to restore its own scroll position.
    void onScrollChanged(int hScroll, int vScroll);

signals:
    /// Emitted when the image is pressed with the left mouse button; \a pixel is the image
    /// pixel under the pointer and \a source is this viewer. A private slot shares the name,
    /// so connect with qOverload<QPoint, ImageViewer *>(&ImageViewer::imageClicked).
    void imageClicked(QPoint pixel, ImageViewer *source);

    /// Emitted when the scroll position changes, except while a zoom restores it.
    void scrollChanged(int hScroll, int vScroll);

    /// Emitted when the user asks to zoom with Control and the wheel or trackpad over the
    /// image; \a viewPosition is the pointer in view coordinates (suitable as the anchor of
    /// ZoomIn() or ZoomOut()), \a zoomDelta the step as ClickableImage reports it.
    void imageWheelZoomed(QPoint viewPosition, int zoomDelta);

private slots:
    void imageClicked(QPointF imageLocation);
    void animateSelection();
    void applyRelativeScroll();
    void onHScrollChanged(int hScroll);
    void onVScrollChanged(int vScroll);
    void onImageWheelZoomed(QPointF position, int zoomDelta);

private:
    void storeRelativeScroll(QPoint anchor);
    void refreshImageZoom();
    QPoint viewCenter() const;
    // Where the image's top left corner lies in the view.
    QPoint contentOffset() const;
    void zoomTo(int level, QPoint anchor);

    std::unique_ptr<Ui::ImageViewer> ui;
    std::unique_ptr<QPixmap> imagePixmap;
    std::unique_ptr<QPixmap> overlayPixmap;
    QTimer *selectionTimer = nullptr;
    float selectionPhase = 0.0f;
    int zoomLevel = 0;
    // The image point (in unzoomed pixels) that lay under zoomAnchor when the zoom started
    // to change, so that it can be put back under the anchor at the new factor.
    QVector2D relativeScroll;
    QPoint zoomAnchor;
    // Set from the start of a zoom change until its scroll position has been restored. The
    // scroll bars pass through intermediate values meanwhile that must neither be reported
    // to linked viewers nor be overwritten by theirs.
    bool scrollRestorePending = false;
};
