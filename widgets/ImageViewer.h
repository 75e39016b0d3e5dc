#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QVector2D>
#include <QWidget>

#include <memory>
#include <optional>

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
    explicit ImageViewer(QWidget* parent = nullptr);
    ~ImageViewer() override;

    /// Shows the image at the current zoom factor, replacing any earlier one. The pixels are
    /// shared, not copied; an image with alpha that is not premultiplied is converted once here,
    /// so that drawing never converts the whole image. An 8-bit indexed image is kept as it is:
    /// drawing converts only the pixels in sight, through its color table.
    void SetImage(const QImage& image);
    /// Stops showing an image.
    void ClearImage();
    /// Stops showing the image and hands it over, so that its pixels can change in place (no
    /// copy is made when no one else holds them) before SetImage() shows it again.
    QImage takeImage();
    /// The image shown, or a null image.
    QImage image() const;

    /// Lays the overlay over the image, sharing its pixels as SetImage() does (several viewers
    /// can share one), and starts its pulse from invisible.
    void SetSelectionOverlay(const QImage& overlay);
    /// Removes the overlay and stops its pulse.
    void ClearSelectionOverlay();
    /// Removes the overlay, stops its pulse and hands the overlay over, as takeImage() does.
    QImage takeSelectionOverlay();
    /// The overlay laid over the image, or a null image.
    QImage selectionOverlay() const;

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
    void setTitle(const QString& text);

    /// The view's horizontal scroll bar.
    QScrollBar* horizontalScrollBar() const;
    /// The view's vertical scroll bar.
    QScrollBar* verticalScrollBar() const;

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
    void imageClicked(QPoint pixel, ImageViewer* source);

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
    std::optional<QImage> shownImage;
    std::optional<QImage> shownOverlay;
    QTimer* selectionTimer = nullptr;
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
