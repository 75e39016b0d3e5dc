#include "widgets/ImageViewer.h"

#include "ui_ImageViewer.h"

#include <QImage>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int minZoomLevel = -8;
constexpr int maxZoomLevel = 8;

// One pulse tick; about 30 frames per second.
constexpr int selectionTickMs = 32;
// Phase advance per tick: a pulse period of pi / 0.1, about 31 ticks or one second.
constexpr double selectionPhaseStep = 0.1;
constexpr double twoPi = 6.283185307179586;

float zoomFactorOf(int level)
{
    if (level > 0)
        return float(level + 1);
    if (level == 0)
        return 1.0f;
    return 1.0f / float(1 - level);
}

// Zoomed size of a picture; partial pixels are dropped.
QSize zoomedSize(const QImage& picture, float factor)
{
    return QSize(int(float(picture.width()) * factor), int(float(picture.height()) * factor));
}

} // namespace

ImageViewer::ImageViewer(QWidget* parent) : QWidget(parent), ui(new Ui::ImageViewer)
{
    ui->setupUi(this);

    ui->baseImage->move(0, 0);
    ui->overlayImage->move(0, 0);
    // Presses and wheel turns over the overlay belong to the image beneath it.
    ui->overlayImage->setAttribute(Qt::WA_TransparentForMouseEvents);

    selectionTimer = new QTimer(this);
    selectionTimer->setObjectName(QStringLiteral("selectionTimer"));
    selectionTimer->setSingleShot(false);
    selectionTimer->setInterval(selectionTickMs);

    connect(ui->baseImage, &ClickableImage::imageClicked, this,
            qOverload<QPointF>(&ImageViewer::imageClicked));
    connect(ui->baseImage, &ClickableImage::imageWheelZoomed, this, &ImageViewer::onImageWheelZoomed);
    connect(selectionTimer, &QTimer::timeout, this, &ImageViewer::animateSelection);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &ImageViewer::onHScrollChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ImageViewer::onVScrollChanged);
}

ImageViewer::~ImageViewer() = default;

namespace {

// Drawing premultiplied pixels needs no conversion; nor does drawing an indexed picture, whose
// few colors are converted as its pixels are drawn, and only the pixels in sight.
QImage drawable(const QImage& image)
{
    if (image.isNull() || !image.hasAlphaChannel() || image.format() == QImage::Format_ARGB32_Premultiplied ||
        image.format() == QImage::Format_Indexed8)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

void ImageViewer::SetImage(const QImage& image)
{
    shownImage = drawable(image);
    refreshImageZoom();
}

void ImageViewer::ClearImage()
{
    shownImage.reset();
    refreshImageZoom();
}

QImage ImageViewer::takeImage()
{
    QImage taken = shownImage.value_or(QImage());
    ClearImage();
    return taken;
}

QImage ImageViewer::image() const
{
    return shownImage.value_or(QImage());
}

void ImageViewer::SetSelectionOverlay(const QImage& overlay)
{
    // A new selection starts its pulse from invisible so that the change is seen at once.
    selectionPhase = 0.0f;
    selectionTimer->start();
    // The overlay keeps the opacity of the last pulse until the first tick; without this it
    // would flash at that opacity before fading in.
    ui->overlayImage->setOpacityF(0.0f);
    shownOverlay = drawable(overlay);
    refreshImageZoom();
}

void ImageViewer::ClearSelectionOverlay()
{
    selectionTimer->stop();
    shownOverlay.reset();
    refreshImageZoom();
}

QImage ImageViewer::takeSelectionOverlay()
{
    QImage taken = shownOverlay.value_or(QImage());
    ClearSelectionOverlay();
    return taken;
}

QImage ImageViewer::selectionOverlay() const
{
    return shownOverlay.value_or(QImage());
}

void ImageViewer::ZoomIn()
{
    ZoomIn(viewCenter());
}

void ImageViewer::ZoomOut()
{
    ZoomOut(viewCenter());
}

void ImageViewer::Zoom1x()
{
    zoomTo(0, viewCenter());
}

void ImageViewer::ZoomIn(QPoint anchor)
{
    zoomTo(std::min(zoomLevel + 1, maxZoomLevel), anchor);
}

void ImageViewer::ZoomOut(QPoint anchor)
{
    zoomTo(std::max(zoomLevel - 1, minZoomLevel), anchor);
}

float ImageViewer::GetZoomFactor() const
{
    return zoomFactorOf(zoomLevel);
}

QString ImageViewer::title() const
{
    return ui->label->text();
}

void ImageViewer::setTitle(const QString& text)
{
    ui->label->setText(text);
}

QScrollBar* ImageViewer::horizontalScrollBar() const
{
    return ui->scrollArea->horizontalScrollBar();
}

QScrollBar* ImageViewer::verticalScrollBar() const
{
    return ui->scrollArea->verticalScrollBar();
}

void ImageViewer::EmitScrollEvent()
{
    if (scrollRestorePending)
        return;
    emit scrollChanged(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ImageViewer::onScrollChanged(int hScroll, int vScroll)
{
    if (scrollRestorePending)
        return;
    horizontalScrollBar()->setValue(hScroll);
    verticalScrollBar()->setValue(vScroll);
}

void ImageViewer::imageClicked(QPointF imageLocation)
{
    const double factor = GetZoomFactor();
    const QPoint pixel(int(std::floor(imageLocation.x() / factor)),
                       int(std::floor(imageLocation.y() / factor)));
    emit imageClicked(pixel, this);
}

void ImageViewer::animateSelection()
{
    const double c = std::cos(selectionPhase);
    ui->overlayImage->setOpacityF(float(1.0 - std::pow(c, 4)));

    selectionPhase = float(double(selectionPhase) + selectionPhaseStep);
    while (double(selectionPhase) > twoPi)
        selectionPhase = float(double(selectionPhase) - twoPi);
}

void ImageViewer::applyRelativeScroll()
{
    const float factor = GetZoomFactor();
    horizontalScrollBar()->setValue(int(relativeScroll.x() * factor - float(zoomAnchor.x())));
    verticalScrollBar()->setValue(int(factor * relativeScroll.y() - float(zoomAnchor.y())));
    // Cleared only now so that the two settings above are not reported as scrolling.
    scrollRestorePending = false;
}

void ImageViewer::onHScrollChanged(int hScroll)
{
    if (scrollRestorePending)
        return;
    emit scrollChanged(hScroll, verticalScrollBar()->value());
}

void ImageViewer::onVScrollChanged(int vScroll)
{
    if (scrollRestorePending)
        return;
    emit scrollChanged(horizontalScrollBar()->value(), vScroll);
}

void ImageViewer::onImageWheelZoomed(QPointF position, int zoomDelta)
{
    const QPoint offset = contentOffset();
    const QPoint viewPosition(int(position.x() + offset.x()), int(position.y() + offset.y()));
    emit imageWheelZoomed(viewPosition, zoomDelta);
}

void ImageViewer::storeRelativeScroll(QPoint anchor)
{
    const float factor = GetZoomFactor();
    const QPoint offset = contentOffset();
    zoomAnchor = anchor;
    relativeScroll =
        QVector2D(float(anchor.x() - offset.x()) / factor, float(anchor.y() - offset.y()) / factor);
    scrollRestorePending = true;
}

QPoint ImageViewer::contentOffset() const
{
    // Scrolled content lies at minus the bar values; content smaller than the view is centred
    // and lies further in, where the bars, at 0, do not tell.
    return ui->scrollAreaWidgetContents->pos();
}

void ImageViewer::refreshImageZoom()
{
    const float factor = GetZoomFactor();

    if (shownImage) {
        const QSize size = zoomedSize(*shownImage, factor);
        ui->baseImage->show();
        ui->baseImage->setPicture(*shownImage);
        ui->baseImage->setScaledContents(true);
        ui->baseImage->setFixedSize(size);
        ui->scrollAreaWidgetContents->setFixedSize(size);
    } else {
        // Nothing of the picture may stay held here once it has been handed over.
        ui->baseImage->setPicture(QImage());
        ui->baseImage->hide();
    }

    if (shownOverlay) {
        ui->overlayImage->show();
        ui->overlayImage->setPicture(*shownOverlay);
        ui->overlayImage->setScaledContents(true);
        ui->overlayImage->setFixedSize(zoomedSize(*shownOverlay, factor));
    } else {
        ui->overlayImage->setPicture(QImage());
        ui->overlayImage->hide();
    }
}

QPoint ImageViewer::viewCenter() const
{
    return QPoint(int(0.5f * float(ui->scrollArea->width())), int(0.5f * float(ui->scrollArea->height())));
}

void ImageViewer::zoomTo(int level, QPoint anchor)
{
    storeRelativeScroll(anchor);
    zoomLevel = level;
    refreshImageZoom();
    // The scroll bars take the new content size into account only once the event loop has
    // run, so the position is restored afterwards.
    QTimer::singleShot(0, this, &ImageViewer::applyRelativeScroll);
}
