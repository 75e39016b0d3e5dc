#pragma once

#include "model/LivePicture.h"

#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QPoint>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class ColorSelection;
class ImagePositions;
class ImageViewer;
class RecolorDocument;

/// The three views of the shown image (original, group key, recolor) and the selection overlay
/// they share: brought up to date on request, deferred and merged, and zoomed and scrolled
/// together.
///
/// A refresh request only marks its view: the picture is worked out once per turn of the event
/// loop (once per frame for the views), however many requests came. The group key and recolor
/// pictures are made from the shown image's palette positions (worked out once per image and set
/// of colors) and repaint only what changed; a viewer's picture is taken back before it changes,
/// so that nothing is copied.
class ImageViews : public QObject
{
    Q_OBJECT

public:
    /// How many times each refresh has actually recomputed its picture; lets tests see that
    /// requests merge.
    struct RefreshCounts
    {
        int original = 0;
        int control = 0;
        int recolor = 0;
        int overlay = 0;
    };

    /// `shownImage` gives the image to show (or none); the overlay marks the selection's colors.
    ImageViews(const RecolorDocument& document, const ColorSelection& selection,
               std::function<std::shared_ptr<QImage>()> shownImage, ImageViewer* original,
               ImageViewer* control, ImageViewer* recolor, QObject* parent = nullptr);
    ~ImageViews() override;

    RefreshCounts refreshCounts() const { return refreshes; }
    /// The original, group key and recolor viewers.
    std::vector<ImageViewer*> viewers() const { return {original, control, recolor}; }

    /// Shows or hides one of viewers(); a view that reappears takes the scroll position of one on
    /// screen, and only the views on screen scroll together.
    void setViewShown(ImageViewer* viewer, bool shown);
    void zoomIn();
    void zoomOut();
    void zoomFit();
    /// The window has closed for good: no picture still due is made any more. A huge image's
    /// pictures take seconds, which would otherwise keep the program running after its window
    /// has gone.
    void stop();

public slots:
    // Requests, merged until the refresh runs.
    void updateOriginalDisplay();
    void updateControlDisplay();
    void updateRecolorDisplay();
    void updateSelectedColorOverlay();
    /// Every view, the overlay included.
    void updateAll();

private:
    void wheelZoomed(QPoint viewportLocation, int delta);
    void linkScrolling(bool linkAll);
    void requestRefresh(bool& pending, int delayMs, void (ImageViews::*refresh)());
    void refreshOriginal();
    void refreshControl();
    void refreshRecolor();
    void refreshOverlay();
    std::shared_ptr<const ImagePositions> shownImagePositions();
    std::vector<QImage> takeSelectionOverlays();
    // Table: what LivePicture::show takes.
    template <typename Table>
    void showPicture(ImageViewer* viewer, LivePicture& picture,
                     const std::shared_ptr<const ImagePositions>& positions, Table table);

    const RecolorDocument& document;
    const ColorSelection& selection;
    std::function<std::shared_ptr<QImage>()> shownImage;
    ImageViewer* original;
    ImageViewer* control;
    ImageViewer* recolor;
    bool originalUpdatePending = false;
    bool controlUpdatePending = false;
    bool recolorUpdatePending = false;
    bool overlayUpdatePending = false;
    bool stopped = false;
    // Turned true when the pixel listing running on another thread is of use to nobody: the
    // application waits for every such job as it ends.
    std::shared_ptr<std::atomic<bool>> listingStop;
    std::vector<QMetaObject::Connection> scrollLinks;
    // The palette positions of the shown image's pixels, from which its pictures are made, and
    // the image they were worked out for (they hold the palette's colors of that time).
    std::shared_ptr<const ImagePositions> shownPositions;
    std::shared_ptr<QImage> shownPositionsImage;
    // The derived pictures, each brought up to date by repainting only what changed.
    LivePicture groupKeyPicture;
    LivePicture recolorPicture;
    LivePicture overlayPicture;
    // The overlay while nothing is selected: kept so that the next selection only marks its own
    // pixels instead of painting a whole picture.
    QImage hiddenOverlay;
    RefreshCounts refreshes;
};
