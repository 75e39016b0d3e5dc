#include "app/ImageViews.h"

#include "app/ColorSelection.h"
#include "app/Progress.h"
#include "document/RecolorDocument.h"
#include "model/ImagePositions.h"
#include "model/Palette.h"
#include "model/PositionPictures.h"
#include "widgets/ImageViewer.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Long enough to fold the stream of requests from a dragged slider into one recomputation per
// frame, short enough that the views never visibly lag.
constexpr int viewRefreshDelayMs = 16;
// A click is answered in the next turn of the event loop.
constexpr int overlayRefreshDelayMs = 0;

} // namespace

ImageViews::ImageViews(const RecolorDocument& document, const ColorSelection& selection,
                       std::function<std::shared_ptr<QImage>()> shownImage, ImageViewer* original,
                       ImageViewer* control, ImageViewer* recolor, QObject* parent)
    : QObject(parent), document(document), selection(selection), shownImage(std::move(shownImage)),
      original(original), control(control), recolor(recolor)
{
    // The views are not on screen yet, so visibility cannot decide which ones to tie together.
    linkScrolling(true);
    for (ImageViewer* viewer : viewers())
        connect(viewer, &ImageViewer::imageWheelZoomed, this, &ImageViews::wheelZoomed);
}

ImageViews::~ImageViews()
{
    stop();
}

void ImageViews::requestRefresh(bool& pending, int delayMs, void (ImageViews::*refresh)())
{
    if (pending || stopped)
        return;
    pending = true;
    QTimer::singleShot(delayMs, this, [this, refresh] {
        if (!stopped)
            (this->*refresh)();
    });
}

void ImageViews::stop()
{
    stopped = true;
    if (listingStop)
        listingStop->store(true);
}

void ImageViews::updateOriginalDisplay()
{
    requestRefresh(originalUpdatePending, viewRefreshDelayMs, &ImageViews::refreshOriginal);
}

void ImageViews::updateControlDisplay()
{
    requestRefresh(controlUpdatePending, viewRefreshDelayMs, &ImageViews::refreshControl);
}

void ImageViews::updateRecolorDisplay()
{
    requestRefresh(recolorUpdatePending, viewRefreshDelayMs, &ImageViews::refreshRecolor);
}

void ImageViews::updateSelectedColorOverlay()
{
    requestRefresh(overlayUpdatePending, overlayRefreshDelayMs, &ImageViews::refreshOverlay);
}

void ImageViews::updateAll()
{
    updateOriginalDisplay();
    updateControlDisplay();
    updateRecolorDisplay();
    updateSelectedColorOverlay();
}

std::shared_ptr<const ImagePositions> ImageViews::shownImagePositions()
{
    const auto image = shownImage();
    if (!image)
        return nullptr;
    // Worked out again only for another image or when the palette's colors changed (colors
    // are only ever added, or replaced with the whole set), never for an edit of the groups.
    const Palette& palette = document.palette();
    const bool colorsUnchanged =
        shownPositions && shownPositions->colorCount() == std::size_t(palette.GetPaletteColorCount()) &&
        (shownPositions->colors().empty() ||
         palette.GetPaletteColorPtr(shownPositions->colors().front()->GetColor()) ==
             shownPositions->colors().front().get());
    if (!colorsUnchanged || image != shownPositionsImage) {
        BusyCursor busy;
        shownPositions = std::make_shared<const ImagePositions>(*image, palette.GetAllColors());
        shownPositionsImage = image;
        // Until the pixels are listed by color, pictures are painted whole; listing them takes
        // about as long as the positions took, which no click should wait for.
        if (listingStop)
            listingStop->store(true);
        listingStop = std::make_shared<std::atomic<bool>>(false);
        QtConcurrent::run(
            [positions = shownPositions, stop = listingStop] { positions->listPixelsByEntry(stop.get()); });
    }
    return shownPositions;
}

void ImageViews::refreshOriginal()
{
    if (const auto image = shownImage())
        original->SetImage(*image);
    else
        original->ClearImage();
    ++refreshes.original;
    originalUpdatePending = false;
}

void ImageViews::refreshControl()
{
    if (const auto positions = shownImagePositions()) {
        // Drawn through a color table while the groups fit one: a new group then repaints the
        // colors that moved, not every pixel of the groups whose keys it changed.
        if (auto indexed = PositionPictures::groupKeyIndexedTable(document.palette(), *positions))
            showPicture(control, groupKeyPicture, positions, std::move(*indexed));
        else
            showPicture(control, groupKeyPicture, positions,
                        PositionPictures::groupKeyTable(document.palette(), *positions));
    } else {
        control->ClearImage();
    }
    ++refreshes.control;
    controlUpdatePending = false;
}

void ImageViews::refreshRecolor()
{
    if (const auto positions = shownImagePositions())
        showPicture(recolor, recolorPicture, positions, PositionPictures::recolorTable(*positions));
    else
        recolor->ClearImage();
    ++refreshes.recolor;
    recolorUpdatePending = false;
}

template <typename Table>
void ImageViews::showPicture(ImageViewer* viewer, LivePicture& picture,
                             const std::shared_ptr<const ImagePositions>& positions, Table table)
{
    // Many edits leave a view as it is (a new group of colors keeps their recolors): it is then
    // neither changed nor drawn again.
    if (picture.shows(positions, table, viewer->image()))
        return;
    QImage shown = viewer->takeImage();
    picture.show(positions, std::move(table), shown);
    viewer->SetImage(shown);
}

std::vector<QImage> ImageViews::takeSelectionOverlays()
{
    std::vector<QImage> taken{std::move(hiddenOverlay)};
    hiddenOverlay = QImage();
    for (ImageViewer* viewer : viewers())
        taken.push_back(viewer->takeSelectionOverlay());
    return taken;
}

void ImageViews::refreshOverlay()
{
    // One picture, shared by the three views; it is only held here while it changes.
    QImage overlay;
    for (QImage& taken : takeSelectionOverlays())
        if (!taken.isNull())
            overlay = std::move(taken);
    const auto positions = shownImagePositions();
    if (positions && selection.hasColors()) {
        overlayPicture.show(
            positions,
            PositionPictures::selectionOverlayTable(document.palette(), *positions, selection.colors()),
            overlay);
        for (ImageViewer* viewer : viewers())
            viewer->SetSelectionOverlay(overlay);
    } else {
        hiddenOverlay = std::move(overlay);
    }
    ++refreshes.overlay;
    overlayUpdatePending = false;
}

void ImageViews::wheelZoomed(QPoint viewportLocation, int delta)
{
    if (delta == 0)
        return;
    for (ImageViewer* viewer : viewers()) {
        if (delta < 0)
            viewer->ZoomIn(viewportLocation);
        else
            viewer->ZoomOut(viewportLocation);
    }
}

void ImageViews::zoomIn()
{
    for (ImageViewer* viewer : viewers())
        viewer->ZoomIn();
}

void ImageViews::zoomOut()
{
    for (ImageViewer* viewer : viewers())
        viewer->ZoomOut();
}

void ImageViews::zoomFit()
{
    for (ImageViewer* viewer : viewers())
        viewer->Zoom1x();
}

void ImageViews::linkScrolling(bool linkAll)
{
    for (const QMetaObject::Connection& link : scrollLinks)
        disconnect(link);
    scrollLinks.clear();

    const std::pair<ImageViewer*, ImageViewer*> pairs[] = {
        {original, control}, {original, recolor}, {control, recolor}};
    for (const auto& [first, second] : pairs) {
        if (!linkAll && !(first->isVisible() && second->isVisible()))
            continue;
        scrollLinks.push_back(
            connect(first, &ImageViewer::scrollChanged, second, &ImageViewer::onScrollChanged));
        scrollLinks.push_back(
            connect(second, &ImageViewer::scrollChanged, first, &ImageViewer::onScrollChanged));
    }
}

void ImageViews::setViewShown(ImageViewer* viewer, bool shown)
{
    viewer->setVisible(shown);
    linkScrolling(false);
    if (!shown)
        return;
    // The view that reappears takes the scroll position of one still on screen.
    for (ImageViewer* other : viewers()) {
        if (other != viewer && other->isVisible()) {
            other->EmitScrollEvent();
            return;
        }
    }
}
