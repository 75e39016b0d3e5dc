// The display pipeline: deferred, merged refreshes of the three views and the selection
// overlay, shared zoom, linked scrolling and the Show toggles.

#include "app/TintwerkMain.h"
#include "ui_TintwerkMain.h"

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

void TintwerkMain::requestRefresh(bool& pending, int delayMs, void (TintwerkMain::*refresh)())
{
    if (pending)
        return;
    pending = true;
    QTimer::singleShot(delayMs, this, refresh);
}

void TintwerkMain::updateOriginalDisplay()
{
    requestRefresh(originalUpdatePending, viewRefreshDelayMs, &TintwerkMain::updateOriginalDisplayInternal);
}

void TintwerkMain::updateControlDisplay()
{
    requestRefresh(controlUpdatePending, viewRefreshDelayMs, &TintwerkMain::updateControlDisplayInternal);
}

void TintwerkMain::updateRecolorDisplay()
{
    requestRefresh(recolorUpdatePending, viewRefreshDelayMs, &TintwerkMain::updateRecolorDisplayInternal);
}

void TintwerkMain::updateSelectedColorOverlay()
{
    requestRefresh(overlayUpdatePending, overlayRefreshDelayMs,
                   &TintwerkMain::updateSelectedColorOverlayInternal);
}

std::shared_ptr<QImage> TintwerkMain::getSelectedImage() const
{
    const auto found = document->images().find(selectedFileName);
    return found == document->images().end() ? nullptr : found->second;
}

std::shared_ptr<const ImagePositions> TintwerkMain::shownImagePositions()
{
    const auto image = getSelectedImage();
    if (!image)
        return nullptr;
    // Worked out again only for another image or when the palette's colors changed (colors
    // are only ever added, or replaced with the whole set), never for an edit of the groups.
    const Palette& palette = document->palette();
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
        QtConcurrent::run([positions = shownPositions] { positions->listPixelsByEntry(); });
    }
    return shownPositions;
}

void TintwerkMain::updateOriginalDisplayInternal()
{
    if (const auto image = getSelectedImage())
        ui->originalImageViewer->SetImage(*image);
    else
        ui->originalImageViewer->ClearImage();
    ++refreshes.original;
    originalUpdatePending = false;
}

void TintwerkMain::updateControlDisplayInternal()
{
    if (const auto positions = shownImagePositions()) {
        // Drawn through a color table while the groups fit one: a new group then repaints the
        // colors that moved, not every pixel of the groups whose keys it changed.
        if (auto indexed = PositionPictures::groupKeyIndexedTable(document->palette(), *positions))
            showPicture(ui->controlImageViewer, groupKeyPicture, positions, std::move(*indexed));
        else
            showPicture(ui->controlImageViewer, groupKeyPicture, positions,
                        PositionPictures::groupKeyTable(document->palette(), *positions));
    } else {
        ui->controlImageViewer->ClearImage();
    }
    ++refreshes.control;
    controlUpdatePending = false;
}

void TintwerkMain::updateRecolorDisplayInternal()
{
    if (const auto positions = shownImagePositions())
        showPicture(ui->recolorImageViewer, recolorPicture, positions, PositionPictures::recolorTable(*positions));
    else
        ui->recolorImageViewer->ClearImage();
    ++refreshes.recolor;
    recolorUpdatePending = false;
}

template <typename Table>
void TintwerkMain::showPicture(ImageViewer* viewer, LivePicture& picture,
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

std::vector<QImage> TintwerkMain::takeSelectionOverlays()
{
    std::vector<QImage> taken{std::move(hiddenOverlay)};
    hiddenOverlay = QImage();
    for (ImageViewer* viewer : viewers())
        taken.push_back(viewer->takeSelectionOverlay());
    return taken;
}

void TintwerkMain::updateSelectedColorOverlayInternal()
{
    // One picture, shared by the three views; it is only held here while it changes.
    QImage overlay;
    for (QImage& taken : takeSelectionOverlays())
        if (!taken.isNull())
            overlay = std::move(taken);
    const auto positions = shownImagePositions();
    if (positions && !selectedColors.empty()) {
        overlayPicture.show(
            positions, PositionPictures::selectionOverlayTable(document->palette(), *positions, selectedColors),
            overlay);
        for (ImageViewer* viewer : viewers())
            viewer->SetSelectionOverlay(overlay);
    } else {
        hiddenOverlay = std::move(overlay);
    }
    ++refreshes.overlay;
    overlayUpdatePending = false;
}

void TintwerkMain::imageWheelZoomed(QPoint viewportLocation, int delta)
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

void TintwerkMain::on_actionZoom_In_triggered()
{
    for (ImageViewer* viewer : viewers())
        viewer->ZoomIn();
}

void TintwerkMain::on_actionZoom_Out_triggered()
{
    for (ImageViewer* viewer : viewers())
        viewer->ZoomOut();
}

void TintwerkMain::on_actionZoom_Fit_triggered()
{
    for (ImageViewer* viewer : viewers())
        viewer->Zoom1x();
}

void TintwerkMain::linkScrolling(bool linkAll)
{
    for (const QMetaObject::Connection& link : scrollLinks)
        disconnect(link);
    scrollLinks.clear();

    const std::pair<ImageViewer*, ImageViewer*> pairs[] = {
        {ui->originalImageViewer, ui->controlImageViewer},
        {ui->originalImageViewer, ui->recolorImageViewer},
        {ui->controlImageViewer, ui->recolorImageViewer},
    };
    for (const auto& [first, second] : pairs) {
        if (!linkAll && !(first->isVisible() && second->isVisible()))
            continue;
        scrollLinks.push_back(connect(first, &ImageViewer::scrollChanged, second, &ImageViewer::onScrollChanged));
        scrollLinks.push_back(connect(second, &ImageViewer::scrollChanged, first, &ImageViewer::onScrollChanged));
    }
}

void TintwerkMain::showToggled(ImageViewer* viewer, bool checked, ImageViewer* firstOther,
                               ImageViewer* secondOther)
{
    viewer->setVisible(checked);
    linkScrolling(false);
    if (!checked)
        return;
    // The view that reappears takes the scroll position of one still on screen.
    if (firstOther->isVisible())
        firstOther->EmitScrollEvent();
    else if (secondOther->isVisible())
        secondOther->EmitScrollEvent();
}

void TintwerkMain::on_actionShow_Original_Color_toggled(bool checked)
{
    showToggled(ui->originalImageViewer, checked, ui->controlImageViewer, ui->recolorImageViewer);
}

void TintwerkMain::on_actionShow_Control_Map_toggled(bool checked)
{
    showToggled(ui->controlImageViewer, checked, ui->originalImageViewer, ui->recolorImageViewer);
}

void TintwerkMain::on_actionShow_Remapped_Color_toggled(bool checked)
{
    showToggled(ui->recolorImageViewer, checked, ui->originalImageViewer, ui->controlImageViewer);
}
