/*
 * Draws a scrollable table of pictures, one row per sprite and one column per variant, with names
 * that stay in place along the top and left edges. The inner Grid forwards paint, mouse, key and
 * wheel events to the gallery, which holds the names, the cell size and two marked cells: the
 * shown one and the keyboard's current one. Pictures are not stored here but requested from the
 * source while painting. Positions derive from the scroll bars, the cell size and the measured
 * name bands, so a change to any of these must be followed by updateScrollBars() or a repaint.
 */
#include "widgets/VariantGallery.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Between two cells; the frames of the shown and the current cell are drawn in it.
constexpr int gap = 8;
// Between a name and the edge of its band.
constexpr int padding = 4;
// The widest the sprites' names may make their column, in average characters.
constexpr int widestNames = 24;
// Each step of the wheel changes the cell size by this factor.
constexpr double wheelFactor = 1.25;
// A notch of a wheel mouse, in eighths of a degree.
constexpr int wheelNotch = 120;

// A light and a dark grey square each way: transparent pixels show as the usual checkerboard.
QBrush checkerboard()
{
    // The tile is 16 by 16 pixels with dark squares on one diagonal, so it repeats without a seam.
    constexpr int square = 8;
    QPixmap tile(2 * square, 2 * square);
    tile.fill(QColor(204, 204, 204));
    QPainter painter(&tile);
    painter.fillRect(0, 0, square, square, QColor(153, 153, 153));
    painter.fillRect(square, square, square, square, QColor(153, 153, 153));
    return QBrush(tile);
}

QPoint wheelPosition(const QWheelEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(5, 14, 0)
    // QWheelEvent::position() exists from Qt 5.14 on; older versions have pos().
    return event->position().toPoint();
#else
    return event->pos();
#endif
}

// An outline of `width` pixels just inside `rect`.
void drawFrame(QPainter& painter, const QRect& rect, int width, const QBrush& brush)
{
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: for rows 0 to 9 and a
    // width of 3 the lower bar starts at 7 and covers 7 to 9. The side bars leave out the corners,
    // so no pixel is painted twice.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), brush);
    painter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), brush);
    painter.fillRect(QRect(rect.left(), rect.top() + width, width, rect.height() - 2 * width), brush);
    painter.fillRect(QRect(rect.right() - width + 1, rect.top() + width, width, rect.height() - 2 * width),
                     brush);
}

} // namespace

// The scrolling grid itself: it hands its events to the gallery, which keeps the state.
class VariantGallery::Grid : public QAbstractScrollArea
{
public:
    explicit Grid(VariantGallery* gallery) : QAbstractScrollArea(gallery), gallery(gallery)
    {
        setFocusPolicy(Qt::StrongFocus);
        // Qt then does not clear the viewport before a paint event, so paintCells() has to cover
        // everything exposed.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(viewport());
        gallery->paintCells(painter, event->region());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            gallery->pressed(event->pos());
        else
            QAbstractScrollArea::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Keys the gallery has no use for go on to the scroll area.
        if (!gallery->keyPressed(event->key()))
            QAbstractScrollArea::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent* event) override
    {
        if (!(event->modifiers() & Qt::ControlModifier)) {
            QAbstractScrollArea::wheelEvent(event);
            return;
        }
        // Fine-grained wheels send parts of a notch, so the remainder is carried over. Three
        // events of 50 add up to 150: one step, with 30 left. Division truncates toward zero, so
        // turning back works the same way with negative numbers.
        gallery->wheelRest += event->angleDelta().y();
        const int steps = gallery->wheelRest / wheelNotch;
        gallery->wheelRest -= steps * wheelNotch;
        if (steps != 0)
            gallery->wheelZoomed(wheelPosition(event), steps);
        // With Control held the wheel belongs to the cell size, never to the scrolling.
        event->accept();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        // The ranges depend on how much of the table fits in the viewport.
        gallery->updateScrollBars();
    }
    // The whole viewport is repainted instead of shifting its pixels, because the name bands must
    // not move along with the cells.
    void scrollContentsBy(int, int) override { viewport()->update(); }
    void focusInEvent(QFocusEvent* event) override
    {
        QAbstractScrollArea::focusInEvent(event);
        // The current cell's frame is drawn only while the grid has the focus, so that cell needs
        // repainting on both gain and loss.
        gallery->updateCell(gallery->current, false);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QAbstractScrollArea::focusOutEvent(event);
        gallery->updateCell(gallery->current, false);
    }
    void changeEvent(QEvent* event) override
    {
        QAbstractScrollArea::changeEvent(event);
        // The name bands are measured in the grid's font.
        if (event->type() == QEvent::FontChange)
            gallery->layoutChanged();
    }

private:
    VariantGallery* gallery;
};

VariantGallery::VariantGallery(QWidget* parent) : QWidget(parent), checkers(checkerboard())
{
    auto* controls = new QHBoxLayout;
    auto* caption = new QLabel(tr("Cell size:"), this);
    slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(smallestCellSize, largestCellSize);
    slider->setSingleStep(8);
    slider->setPageStep(32);
    // Set before valueChanged is connected below, so this does not run setCellSize() while the
    // gallery is half built.
    slider->setValue(size);
    slider->setMaximumWidth(240);
    slider->setToolTip(tr("The size of the cells; Control and the wheel over the cells change it too"));
    caption->setBuddy(slider);
    sizeText = new QLabel(this);
    controls->addWidget(caption);
    controls->addWidget(slider);
    controls->addWidget(sizeText);
    controls->addStretch();

    grid = new Grid(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(controls);
    layout->addWidget(grid, 1);
    setFocusProxy(grid);

    connect(slider, &QSlider::valueChanged, this, &VariantGallery::setCellSize);
    // Needs the grid, whose font it measures, and the size label, so it comes last.
    layoutChanged();
}

VariantGallery::~VariantGallery()
{
    // The grid reports losing the focus as it goes: it must go while the gallery is whole.
    delete grid;
}

void VariantGallery::setPictureSource(PictureSource pictures)
{
    source = std::move(pictures);
    grid->viewport()->update();
}

// A marked cell that the new lists no longer contain becomes no cell instead of moving to a
// neighbour: with three sprites left, a current cell in row 4 is dropped.
void VariantGallery::setNames(const QStringList& spriteNames, const QStringList& variantNames)
{
    sprites = spriteNames;
    variants = variantNames;
    shown = clamped(shown);
    current = clamped(current);
    layoutChanged();
}

void VariantGallery::setCellSize(int cellSize)
{
    resizeCells(cellSize, cellsArea().topLeft());
}

// Changes the cell size around a fixed point given in viewport coordinates. With a pitch growing
// from 72 to 144, a scroll value of 100 and an anchor 50 pixels into the cells, the point at 150
// moves to 300, so the new scroll value is 300 - 50 = 250.
void VariantGallery::resizeCells(int cellSize, QPoint anchor)
{
    cellSize = std::clamp(cellSize, smallestCellSize, largestCellSize);
    // No signal and no repaint when clamping leaves the size as it was.
    if (cellSize == size)
        return;
    // The point of the cells under the anchor stays under it.
    QScrollBar* across = grid->horizontalScrollBar();
    QScrollBar* down = grid->verticalScrollBar();
    const QPoint offset = anchor - cellsArea().topLeft();
    // Taken before size changes, since pitch() is computed from it.
    const double scale = double(cellSize + gap) / double(pitch());
    // Read before updateScrollBars(), because a smaller range would cut these values.
    const int oldAcross = across->value(), oldDown = down->value();
    size = cellSize;
    {
        // The slider may be what called us, or the wheel may have; either way its new value must
        // not start a second resize.
        const QSignalBlocker blocker(slider);
        slider->setValue(size);
    }
    sizeText->setText(tr("%1 px").arg(size));
    // The new ranges must stand before the values are set, or larger values would be cut to the
    // old ranges.
    updateScrollBars();
    across->setValue(int(std::lround((oldAcross + offset.x()) * scale)) - offset.x());
    down->setValue(int(std::lround((oldDown + offset.y()) * scale)) - offset.y());
    grid->viewport()->update();
    emit cellSizeChanged(size);
}

void VariantGallery::setShownCell(int sprite, int variant)
{
    const Cell cell = clamped({sprite, variant});
    if (cell.sprite == shown.sprite && cell.variant == shown.variant)
        return;
    // The old and the new cell are both repainted, with their names, since the names of the shown
    // row and column are highlighted.
    updateCell(shown, true);
    shown = cell;
    updateCell(shown, true);
}

void VariantGallery::setCurrentCell(int sprite, int variant)
{
    const Cell cell = clamped({sprite, variant});
    if (cell.sprite == current.sprite && cell.variant == current.variant)
        return;
    updateCell(current, false);
    current = cell;
    // Scrolling comes before the last update, which works out the cell's place from the scroll
    // bars.
    scrollIntoSight(current);
    updateCell(current, false);
}

QWidget* VariantGallery::cellArea() const
{
    return grid->viewport();
}

// In viewport coordinates, and not limited to what is visible: a cell scrolled away lies outside
// cellsArea(). Empty for a cell that does not exist.
QRect VariantGallery::cellRect(int sprite, int variant) const
{
    if (sprite < 0 || sprite >= spriteCount() || variant < 0 || variant >= variantCount())
        return QRect();
    return QRect(columnLeft(variant), rowTop(sprite), size, size);
}

int VariantGallery::columnLeft(int variant) const
{
    // The first gap lies before column 0. With cells of 64 and no scrolling, column 2 starts 8 + 2
    // * 72 = 152 pixels into the area.
    return cellsArea().left() - grid->horizontalScrollBar()->value() + gap + variant * pitch();
}

int VariantGallery::rowTop(int sprite) const
{
    return cellsArea().top() - grid->verticalScrollBar()->value() + gap + sprite * pitch();
}

QRect VariantGallery::pictureRect(int sprite, int variant) const
{
    const QRect cell = cellRect(sprite, variant);
    if (cell.isEmpty() || !source)
        return QRect();
    // Calls the source each time, since the picture's size decides the rectangle.
    const QImage picture = source(sprite, variant);
    return picture.isNull() ? QRect() : pictureRectIn(picture.size(), cell);
}

void VariantGallery::pictureChanged(int sprite, int variant)
{
    // A cell scrolled out of sight needs no repaint; it asks for its picture when it is next
    // painted.
    const QRect cell = cellRect(sprite, variant).intersected(cellsArea());
    if (!cell.isEmpty())
        grid->viewport()->update(cell);
}

void VariantGallery::picturesChanged()
{
    grid->viewport()->update();
}

QRect VariantGallery::pictureRectIn(QSize picture, const QRect& cell) const
{
    // The largest whole factor that fits both ways: in a cell of 64, a picture of 20 by 30 allows
    // 3 and 2, so it is drawn at 40 by 60. A picture wider or higher than the cell would give 0
    // and is kept at 1. The divisions need a picture that is not empty, so callers test isNull()
    // first.
    const int zoom = std::max(1, std::min(size / picture.width(), size / picture.height()));
    const QSize enlarged = picture * zoom;
    // Centred; a picture larger than the cell shows its middle.
    return QRect(cell.left() + (size - enlarged.width()) / 2, cell.top() + (size - enlarged.height()) / 2,
                 enlarged.width(), enlarged.height());
}

// Paints in layers: the background, then the exposed cells clipped to their area, then the name
// bands around them.
void VariantGallery::paintCells(QPainter& painter, const QRegion& exposed) const
{
    painter.fillRect(exposed.boundingRect(), palette().base());
    const QRect area = cellsArea();
    const QRect cells = exposed.boundingRect().intersected(area);
    if (!cells.isEmpty() && spriteCount() > 0 && variantCount() > 0) {
        painter.save();
        painter.setClipRect(area);
        // Only the cells that the exposed parts touch, frames included: one cell told to change
        // draws one cell, however far apart the cells changed together lie.
        const int firstColumn = std::max(0, (cells.left() - columnLeft(0)) / pitch());
        // The added gap takes in a column of which only the left frame is exposed. At a pitch of
        // 72, an edge 4 pixels before column 3 is at 212, which alone gives column 2; with 8 more
        // it gives 3. The first column needs no such addition, as the right frame lies within its
        // own pitch.
        const int lastColumn = std::min(variantCount() - 1, (cells.right() - columnLeft(0) + gap) / pitch());
        const int firstRow = std::max(0, (cells.top() - rowTop(0)) / pitch());
        const int lastRow = std::min(spriteCount() - 1, (cells.bottom() - rowTop(0) + gap) / pitch());
        for (int s = firstRow; s <= lastRow; ++s)
            for (int v = firstColumn; v <= lastColumn; ++v)
                if (exposed.intersects(cellRect(s, v).adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2)))
                    drawCell(painter, {s, v}, exposed);
        // Lifts the clip to the cells, which would otherwise cut off the names.
        painter.restore();
    }
    drawNames(painter, exposed.boundingRect());
}

void VariantGallery::drawCell(QPainter& painter, Cell cell, const QRegion& exposed) const
{
    const QRect rect = cellRect(cell.sprite, cell.variant);
    // A frame alone is drawn again without asking for the picture.
    if (exposed.intersects(rect)) {
        const QImage picture = source ? source(cell.sprite, cell.variant) : QImage();
        // A cell without a picture, or a gallery without a source, shows as a plain block.
        if (picture.isNull()) {
            painter.fillRect(rect, palette().alternateBase());
        } else {
            const QRect target = pictureRectIn(picture.size(), rect);
            // Ties the checkerboard to the cell's corner; otherwise the pattern would stand still
            // in the viewport while the cells scroll over it.
            painter.setBrushOrigin(rect.topLeft());
            painter.fillRect(target.intersected(rect), checkers);
            painter.save();
            // Cuts a picture larger than its cell, and intersects so that the outer clip to the
            // cells' area still holds.
            painter.setClipRect(rect, Qt::IntersectClip);
            // Whole factors and no smoothing: every pixel a square of equal pixels.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(target, picture);
            painter.restore();
        }
    }
    // This frame takes the three pixels next to the cell and the current cell's frame the fourth,
    // so both can be seen on one cell. Four is half the gap, so frames of neighbours touch without
    // overlapping.
    if (cell.sprite == shown.sprite && cell.variant == shown.variant)
        drawFrame(painter, rect.adjusted(-3, -3, 3, 3), 3, palette().highlight());
    if (cell.sprite == current.sprite && cell.variant == current.variant && grid->hasFocus())
        drawFrame(painter, rect.adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2), 1, palette().text());
}

void VariantGallery::drawNames(QPainter& painter, const QRect& exposed) const
{
    const QRect area = cellsArea();
    // The font that layoutChanged() measured, so the names fit the bands made for them.
    const QFontMetrics metrics = grid->fontMetrics();
    painter.setFont(grid->font());
    auto drawName = [&](const QRect& band, const QString& name, bool highlighted, Qt::Alignment alignment) {
        // The loops below run over all names; those scrolled away or not exposed stop here.
        if (!band.intersects(exposed))
            return;
        if (highlighted)
            painter.fillRect(band, palette().highlight());
        painter.setPen(highlighted ? palette().highlightedText().color() : palette().windowText().color());
        const QRect text = band.adjusted(padding, 0, -padding, 0);
        painter.drawText(text, int(alignment), metrics.elidedText(name, Qt::ElideRight, text.width()));
    };

    // The variants' names over their columns, the sprites' names beside their rows; the corner
    // and the bands behind the names in the window's colour.
    const QRect header(area.left(), 0, area.width(), area.top());
    const QRect side(0, area.top(), area.left(), area.height());
    const QRect corner(0, 0, area.left(), area.top());
    for (const QRect& band : {header, side, corner})
        if (band.intersects(exposed))
            painter.fillRect(band.intersected(exposed), palette().window());
    painter.save();
    // A column partly scrolled out has a band reaching past the header, and the clip keeps its
    // name out of the corner.
    painter.setClipRect(header.intersected(exposed));
    for (int v = 0; v < variantCount(); ++v)
        drawName(QRect(columnLeft(v) - gap / 2, 0, pitch(), area.top()), variants[v], v == shown.variant,
                 Qt::AlignCenter);
    painter.restore();
    painter.save();
    painter.setClipRect(side.intersected(exposed));
    // Starting half a gap before the cell and one pitch high, the bands join without seams, so the
    // highlight covers the whole row.
    for (int s = 0; s < spriteCount(); ++s)
        drawName(QRect(0, rowTop(s) - gap / 2, area.left(), pitch()), sprites[s], s == shown.sprite,
                 Qt::AlignLeft | Qt::AlignVCenter);
    painter.restore();
}

// A click between cells does nothing. One on the cell that is already current still activates it.
void VariantGallery::pressed(QPoint position)
{
    const Cell cell = cellAt(position);
    if (!cell.valid())
        return;
    setCurrentCell(cell.sprite, cell.variant);
    emit cellActivated(cell.sprite, cell.variant);
}

// Returns whether the key was used; the grid passes unused ones to its base class. Enter counts as
// used even with no current cell, and so do the arrows in an empty gallery.
bool VariantGallery::keyPressed(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (current.valid())
            emit cellActivated(current.sprite, current.variant);
        return true;
    }
    int across = 0, down = 0;
    switch (key) {
    case Qt::Key_Left:
        across = -1;
        break;
    case Qt::Key_Right:
        across = 1;
        break;
    case Qt::Key_Up:
        down = -1;
        break;
    case Qt::Key_Down:
        down = 1;
        break;
    default:
        return false;
    }
    if (spriteCount() == 0 || variantCount() == 0)
        return true;
    // The first move starts from the shown cell, or the first one.
    Cell from = current.valid() ? current : shown.valid() ? shown : Cell{0, 0};
    // Without a current cell the arrow only makes one visible, with no step taken. Otherwise the
    // move stops at the edges and does not wrap around.
    if (current.valid()) {
        from.sprite = std::clamp(from.sprite + down, 0, spriteCount() - 1);
        from.variant = std::clamp(from.variant + across, 0, variantCount() - 1);
    }
    setCurrentCell(from.sprite, from.variant);
    return true;
}

void VariantGallery::wheelZoomed(QPoint position, int steps)
{
    // Kept as a double so that several steps are rounded once, at the end: two steps up from 64
    // give 80, then 100. The max and min make each step at least one pixel, where the factor alone
    // could be lost in rounding.
    double wanted = size;
    for (int i = 0; i < std::abs(steps); ++i)
        wanted = steps > 0 ? std::max(wanted + 1, wanted * wheelFactor)
                           : std::min(wanted - 1, wanted / wheelFactor);
    // Over the name bands there is no cell to hold in place, so the top left corner of the cells
    // serves as the anchor.
    resizeCells(int(std::lround(wanted)), cellsArea().contains(position) ? position : cellsArea().topLeft());
}

// Measures the name bands again. This has to come before updateScrollBars(), because cellsArea()
// begins where the bands end.
void VariantGallery::layoutChanged()
{
    const QFontMetrics metrics = grid->fontMetrics();
    int widest = 0;
    for (const QString& name : sprites)
        widest = std::max(widest, metrics.horizontalAdvance(name));
    // Longer names do not widen the column past the limit; drawNames() shortens them with an
    // ellipsis.
    namesWidth = std::min(widest, widestNames * metrics.averageCharWidth()) + 2 * padding;
    namesHeight = metrics.height() + 2 * padding;
    sizeText->setText(tr("%1 px").arg(size));
    updateScrollBars();
    grid->viewport()->update();
}

void VariantGallery::updateScrollBars()
{
    const QRect area = cellsArea();
    // One gap before the first cell and one after each: three columns of 64 need 8 + 3 * 72 = 224
    // pixels.
    const int width = gap + variantCount() * pitch();
    const int height = gap + spriteCount() * pitch();
    QScrollBar* across = grid->horizontalScrollBar();
    QScrollBar* down = grid->verticalScrollBar();
    // The range is what does not fit, so the last cell can just be reached; 0 when everything
    // fits. QScrollBar pulls a value beyond the new range back into it.
    across->setRange(0, std::max(0, width - area.width()));
    across->setPageStep(std::max(1, area.width()));
    across->setSingleStep(std::max(1, pitch() / 4));
    down->setRange(0, std::max(0, height - area.height()));
    down->setPageStep(std::max(1, area.height()));
    down->setSingleStep(std::max(1, pitch() / 4));
}

void VariantGallery::scrollIntoSight(Cell cell)
{
    if (!cell.valid())
        return;
    const QRect area = cellsArea();
    // Widened by the gap so that the frame comes into view with the cell.
    const QRect rect = cellRect(cell.sprite, cell.variant).adjusted(-gap, -gap, gap, gap);
    QScrollBar* across = grid->horizontalScrollBar();
    QScrollBar* down = grid->verticalScrollBar();
    // A cell larger than the view shows its top left corner.
    if (rect.right() > area.right())
        across->setValue(across->value() + rect.right() - area.right());
    if (rect.left() < area.left())
        across->setValue(across->value() - (area.left() - rect.left()));
    if (rect.bottom() > area.bottom())
        down->setValue(down->value() + rect.bottom() - area.bottom());
    if (rect.top() < area.top())
        down->setValue(down->value() - (area.top() - rect.top()));
}

// Asks for a repaint of the cell and its frames, and with withNames also of its column's and row's
// names. Does nothing for an invalid cell, so callers need not test a mark that is unset.
void VariantGallery::updateCell(Cell cell, bool withNames)
{
    if (!cell.valid())
        return;
    const QRect area = cellsArea();
    const QRect rect = cellRect(cell.sprite, cell.variant);
    // The frames lie in the gap around the cell.
    grid->viewport()->update(rect.adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2).intersected(area));
    if (withNames) {
        grid->viewport()->update(QRect(columnLeft(cell.variant) - gap / 2, 0, pitch(), area.top()));
        grid->viewport()->update(QRect(0, rowTop(cell.sprite) - gap / 2, area.left(), pitch()));
    }
}

// The inverse of cellRect(). With cells of 64, an x of 150 leaves 6 after division by 72 and lies
// in column 2; an x of 140 leaves 68, which is in the gap after column 1.
VariantGallery::Cell VariantGallery::cellAt(QPoint position) const
{
    const QRect area = cellsArea();
    if (!area.contains(position))
        return {};
    const int x = position.x() - area.left() + grid->horizontalScrollBar()->value() - gap;
    const int y = position.y() - area.top() + grid->verticalScrollBar()->value() - gap;
    // Negative values are refused first, as division truncating toward zero would put the leading
    // gap into row or column 0.
    if (x < 0 || y < 0 || x % pitch() >= size || y % pitch() >= size)
        return {};
    const Cell cell{y / pitch(), x / pitch()};
    return cell.sprite < spriteCount() && cell.variant < variantCount() ? cell : Cell{};
}

// Does not move a cell to the nearest valid one: if either index is out of range, the result is
// the default Cell, used here for no cell.
VariantGallery::Cell VariantGallery::clamped(Cell cell) const
{
    if (cell.sprite < 0 || cell.sprite >= spriteCount() || cell.variant < 0 || cell.variant >= variantCount())
        return {};
    return cell;
}

int VariantGallery::pitch() const
{
    // The distance from one cell to the next, the same across and down because cells are square.
    return size + gap;
}

QRect VariantGallery::cellsArea() const
{
    // The part of the viewport left over by the name bands; never negative, even when the viewport
    // is smaller than the bands.
    const QRect view = grid->viewport()->rect();
    return QRect(namesWidth, namesHeight, std::max(0, view.width() - namesWidth),
                 std::max(0, view.height() - namesHeight));
}
