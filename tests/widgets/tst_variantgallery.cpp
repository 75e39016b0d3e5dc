// The variant gallery's grid, clicks, keys and cell size, and which cells it draws again. No
// drawn pixel is compared: where pictures go is read from the rectangles the gallery reports.

#include "widgets/VariantGallery.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QWheelEvent>
#include <QtTest>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>;

// Fills the stem's %1 with numbers from 1, so "sprite %1" and 3 give "sprite 1" to "sprite 3".
// Cell indices start at 0, so row 0 is "sprite 1". A count of 0 gives an empty list.
QStringList names(const QString& stem, int count)
{
    QStringList made;
    for (int i = 0; i < count; ++i)
        made << stem.arg(i + 1);
    return made;
}

// Records the region of every paint event of a widget.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    // Adds up, in the widget's own coordinates, until a test assigns an empty region.
    QRegion painted;
    int paints = 0;

    // Waits until nothing more is drawn for a while: what showing or scrolling left due is done.
    void settle()
    {
        // Starting at -1, which no paint count equals, forces at least one wait. The loop ends
        // after a full 60 ms in which the count did not move, so a widget that repaints without
        // pause would keep it running.
        int before = -1;
        while (before != paints) {
            before = paints;
            QTest::qWait(60);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        // The event is only observed: returning true would swallow it and the widget would never
        // draw.
        return false;
    }
};

} // namespace

class TestVariantGallery : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and each data row, so no scroll
    // position, cell size or mark carries over.
    void init();
    void cleanup();
    void cellsFormTheGrid_data();
    void cellsFormTheGrid();
    void picturesAreEnlargedByWholeFactors_data();
    void picturesAreEnlargedByWholeFactors();
    void clicksActivateTheCellUnderThePointer_data();
    void clicksActivateTheCellUnderThePointer();
    void clicksAfterScrolling();
    void arrowKeysMoveTheCurrentCellAndEnterActivatesIt();
    void cellSizeFromTheSetterTheSliderAndTheWheel();
    void wheelKeepsTheCellUnderThePointer();
    void onlyTheChangedCellIsDrawnAgain();
    void shownCellFollowsTheGrid();

private:
    // Shows the gallery at this size with sprites x variants cells of plain pictures.
    void showGallery(int sprites, int variants, QSize size = QSize(640, 480));
    QAbstractScrollArea* grid() const { return gallery->findChild<QAbstractScrollArea*>(); }
    // Keys are sent to the widget that takes the keyboard focus on the gallery's behalf, not to
    // the gallery itself.
    QWidget* keyTarget() const { return gallery->focusProxy(); }

    std::unique_ptr<VariantGallery> gallery;
    // Read by the picture source at every call, so a test can change it while the gallery is
    // already shown.
    QSize pictureSize{8, 8};
    // The cells whose picture was requested, in order and with repeats; tests clear it before the
    // step they measure and compare it as a set.
    std::vector<Cell> asked;
};

void TestVariantGallery::init()
{
    gallery = std::make_unique<VariantGallery>();
    asked.clear();
    pictureSize = QSize(8, 8);
    gallery->setPictureSource([this](int sprite, int variant) {
        asked.emplace_back(sprite, variant);
        // An invalid pictureSize gives a null image here, which fill() leaves null. That is how a
        // test stands for a cell without a picture.
        QImage picture(pictureSize, QImage::Format_ARGB32_Premultiplied);
        // The remainder keeps each channel within 0 to 255: sprite 7 gives 280, which becomes 24.
        picture.fill(qRgb(40 * sprite % 256, 30 * variant % 256, 90));
        return picture;
    });
}

void TestVariantGallery::cleanup()
{
    // Without this, init() would build the next gallery while the old one still exists, because
    // the assignment destroys the old one only after the new one is made.
    gallery.reset();
}

// The cell size stays at the gallery's default here; tests that depend on it set it afterwards and
// read the rectangles only then.
void TestVariantGallery::showGallery(int sprites, int variants, QSize size)
{
    gallery->setNames(names(QStringLiteral("sprite %1"), sprites),
                      names(QStringLiteral("variant %1"), variants));
    gallery->resize(size);
    gallery->show();
    QVERIFY(QTest::qWaitForWindowExposed(gallery.get()));
}

void TestVariantGallery::cellsFormTheGrid_data()
{
    QTest::addColumn<int>("cellSize");
    QTest::newRow("smallest") << VariantGallery::smallestCellSize;
    QTest::newRow("64") << 64;
    QTest::newRow("odd, 101") << 101;
}

void TestVariantGallery::cellsFormTheGrid()
{
    QFETCH(int, cellSize);
    showGallery(3, 4);
    gallery->setCellSize(cellSize);
    QCOMPARE(gallery->spriteCount(), 3);
    QCOMPARE(gallery->variantCount(), 4);
    for (int s = 0; s < 3; ++s)
        for (int v = 0; v < 4; ++v) {
            // QRect::right() and bottom() are the last pixels inside. A 64 pixel cell starting at
            // 10 ends at 73, so the next one must start at 74 or later. The checks rule out
            // overlap and demand straight rows and columns, but leave the width of the gap open.
            const QRect cell = gallery->cellRect(s, v);
            QCOMPARE(cell.size(), QSize(cellSize, cellSize));
            if (v > 0) {
                QVERIFY(cell.left() > gallery->cellRect(s, v - 1).right());
                QCOMPARE(cell.top(), gallery->cellRect(s, v - 1).top());
            }
            if (s > 0) {
                QVERIFY(cell.top() > gallery->cellRect(s - 1, v).bottom());
                QCOMPARE(cell.left(), gallery->cellRect(s - 1, v).left());
            }
        }
    // With 3 sprites and 4 variants, the indices 3 and 4 are the first ones past the end. They and
    // a negative index must give an empty rectangle.
    QVERIFY(gallery->cellRect(3, 0).isEmpty());
    QVERIFY(gallery->cellRect(0, 4).isEmpty());
    QVERIFY(gallery->cellRect(-1, 0).isEmpty());
}

void TestVariantGallery::picturesAreEnlargedByWholeFactors_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("cellSize");
    QTest::addColumn<int>("factor");
    // The factor is the whole number of times the picture fits in its tighter direction, and at
    // least 1. For 10 x 30 in 64, the width allows 6 and the height 2, so 2 is used; for 7 x 3 in
    // 100, it is 14 and 33, so 14. A 65 pixel width fits 0 times in 64 and is still drawn at 1,
    // one pixel wider than the cell.
    QTest::newRow("10 x 10 in 64") << QSize(10, 10) << 64 << 6;
    QTest::newRow("tall, 10 x 30 in 64") << QSize(10, 30) << 64 << 2;
    QTest::newRow("wide, 7 x 3 in 100") << QSize(7, 3) << 100 << 14;
    QTest::newRow("exactly the cell") << QSize(64, 64) << 64 << 1;
    QTest::newRow("one pixel in 16") << QSize(1, 1) << 16 << 16;
    QTest::newRow("larger than the cell") << QSize(65, 20) << 64 << 1;
}

void TestVariantGallery::picturesAreEnlargedByWholeFactors()
{
    QFETCH(QSize, picture);
    QFETCH(int, cellSize);
    QFETCH(int, factor);
    pictureSize = picture;
    showGallery(2, 2);
    gallery->setCellSize(cellSize);
    const QRect cell = gallery->cellRect(1, 1);
    const QRect drawn = gallery->pictureRect(1, 1);
    QCOMPARE(drawn.size(), picture * factor);
    // Centred, to the pixel that an odd leftover allows.
    QVERIFY(std::abs((drawn.left() - cell.left()) - (cell.right() - drawn.right())) <= 1);
    // 7 x 3 enlarged 14 times is 98 x 42, leaving 1 pixel on each side and 29 above and below. The
    // 65 pixel picture has a leftover of -1, which cannot be halved, so its margins may differ by
    // one.
    QVERIFY(std::abs((drawn.top() - cell.top()) - (cell.bottom() - drawn.bottom())) <= 1);

    // The gallery is not told of the change, so pictureRect() has to go by what the source returns
    // now.
    pictureSize = QSize();
    QVERIFY(gallery->pictureRect(1, 1).isEmpty());
}

void TestVariantGallery::clicksActivateTheCellUnderThePointer_data()
{
    QTest::addColumn<Cell>("cell");
    QTest::newRow("first") << Cell{0, 0};
    QTest::newRow("last") << Cell{2, 3};
    QTest::newRow("middle") << Cell{1, 2};
}

void TestVariantGallery::clicksActivateTheCellUnderThePointer()
{
    QFETCH(Cell, cell);
    showGallery(3, 4);
    gallery->setCellSize(48);
    QSignalSpy activated(gallery.get(), &VariantGallery::cellActivated);
    const QRect rect = gallery->cellRect(cell.first, cell.second);
    // The corners are the outermost pixels that still belong to the cell, so a hit test that is
    // off by one at either edge fails here.
    for (const QPoint& point : {rect.center(), rect.topLeft(), rect.bottomRight()}) {
        QTest::mouseClick(gallery->cellArea(), Qt::LeftButton, Qt::NoModifier, point);
        QCOMPARE(activated.count(), 1);
        // Taking the entry out empties the spy, so each round can expect a count of exactly 1.
        QCOMPARE(activated.takeFirst(), (QList<QVariant>{cell.first, cell.second}));
    }
    QCOMPARE(gallery->currentSprite(), cell.first);
    QCOMPARE(gallery->currentVariant(), cell.second);
    // The gallery only reports: marking the shown cell is the window's.
    QCOMPARE(gallery->shownSprite(), -1);

    // Between cells, on the names and past the last cell nothing is activated.
    const QRect first = gallery->cellRect(0, 0);
    const QRect last = gallery->cellRect(2, 3);
    // In order: the gap to the right, the gap below, the name above the column, the name left of
    // the row, and the space past the last cell. topRight() is still inside the cell, so an offset
    // of 2 lands on the second pixel beyond it; the gap must be at least that wide.
    for (const QPoint& point :
         {first.topRight() + QPoint(2, 0), first.bottomLeft() + QPoint(0, 2), QPoint(first.center().x(), 2),
          QPoint(2, first.center().y()), last.bottomRight() + QPoint(20, 20)}) {
        QTest::mouseClick(gallery->cellArea(), Qt::LeftButton, Qt::NoModifier, point);
        QVERIFY2(activated.isEmpty(), qPrintable(QStringLiteral("at %1,%2").arg(point.x()).arg(point.y())));
    }
    // This point has just activated its cell with the left button, so only the button can make the
    // difference.
    QTest::mouseClick(gallery->cellArea(), Qt::RightButton, Qt::NoModifier, rect.center());
    QVERIFY(activated.isEmpty());
}

void TestVariantGallery::clicksAfterScrolling()
{
    showGallery(12, 9, QSize(360, 300));
    gallery->setCellSize(64);
    grid()->horizontalScrollBar()->setValue(grid()->horizontalScrollBar()->maximum());
    grid()->verticalScrollBar()->setValue(grid()->verticalScrollBar()->maximum());
    // Shows that the grid really overflows the window; otherwise nothing would have scrolled and
    // the click would prove nothing about offsets.
    QVERIFY(grid()->verticalScrollBar()->maximum() > 0);
    QSignalSpy activated(gallery.get(), &VariantGallery::cellActivated);
    const QRect rect = gallery->cellRect(11, 8);
    // cellRect() has to follow the scroll position: the last cell must now lie wholly inside the
    // visible area, or the click on its centre could miss.
    QVERIFY(gallery->cellArea()->rect().contains(rect));
    QTest::mouseClick(gallery->cellArea(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.takeFirst(), (QList<QVariant>{11, 8}));
    // The first cell has scrolled under the names: a click there is on a name.
    QVERIFY(gallery->cellRect(0, 0).bottom() < 0 || gallery->cellRect(0, 0).right() < 0);
}

void TestVariantGallery::arrowKeysMoveTheCurrentCellAndEnterActivatesIt()
{
    // Four rows of 96 pixels need 384, more than the window's 240, so moving down has to scroll.
    showGallery(4, 3, QSize(300, 240));
    gallery->setCellSize(96);
    QSignalSpy activated(gallery.get(), &VariantGallery::cellActivated);
    QCOMPARE(gallery->currentSprite(), -1);
    // With no current cell, marked by -1, there is nothing to activate.
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    QVERIFY(activated.isEmpty());

    // The first key starts where the window shows, then each moves one cell, stopping at the
    // edges; the current cell is scrolled into sight.
    gallery->setShownCell(1, 1);
    // The first Down only makes the shown cell (1, 1) current, and the second moves to (2, 1). The
    // repeated entries are the edges: 4 sprites end at row 3, 3 variants end at column 2, and Left
    // stops at column 0.
    const std::vector<std::pair<Qt::Key, Cell>> steps{
        {Qt::Key_Down, {1, 1}},  {Qt::Key_Down, {2, 1}},  {Qt::Key_Down, {3, 1}}, {Qt::Key_Down, {3, 1}},
        {Qt::Key_Right, {3, 2}}, {Qt::Key_Right, {3, 2}}, {Qt::Key_Up, {2, 2}},   {Qt::Key_Left, {2, 1}},
        {Qt::Key_Left, {2, 0}},  {Qt::Key_Left, {2, 0}},
    };
    for (const auto& [key, cell] : steps) {
        QTest::keyClick(keyTarget(), key);
        QCOMPARE(Cell(gallery->currentSprite(), gallery->currentVariant()), cell);
        QVERIFY(gallery->cellArea()->rect().contains(gallery->cellRect(cell.first, cell.second)));
    }
    QVERIFY(activated.isEmpty());
    // Key_Enter is the keypad's key and Key_Return the main one; both must activate the current
    // cell.
    QTest::keyClick(keyTarget(), Qt::Key_Enter);
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.at(0), (QList<QVariant>{2, 0}));
    QCOMPARE(activated.at(1), (QList<QVariant>{2, 0}));
    // Neither moving nor activating changes the shown cell, which is still the one set before the
    // first key.
    QCOMPARE(gallery->shownSprite(), 1);
}

void TestVariantGallery::cellSizeFromTheSetterTheSliderAndTheWheel()
{
    showGallery(3, 3);
    QSignalSpy sized(gallery.get(), &VariantGallery::cellSizeChanged);
    // 5 and 100000 lie outside the range and are clamped to its ends. Each call changes the size,
    // so two signals are expected; setting the largest size once more changes nothing and must add
    // none.
    gallery->setCellSize(5);
    QCOMPARE(gallery->cellSize(), VariantGallery::smallestCellSize);
    gallery->setCellSize(100000);
    QCOMPARE(gallery->cellSize(), VariantGallery::largestCellSize);
    QCOMPARE(sized.count(), 2);
    gallery->setCellSize(VariantGallery::largestCellSize);
    QCOMPARE(sized.count(), 2);

    auto* slider = gallery->findChild<QSlider*>();
    QVERIFY(slider);
    QCOMPARE(slider->value(), VariantGallery::largestCellSize);
    // The slider and the gallery follow each other, so one move of the slider must end in a single
    // signal and not be echoed back as a second one.
    slider->setValue(80);
    QCOMPARE(gallery->cellSize(), 80);
    QCOMPARE(gallery->cellRect(0, 0).size(), QSize(80, 80));
    QCOMPARE(sized.count(), 3);

    const QPoint over = gallery->cellRect(1, 1).center();
    // Sends the event straight to the cell area and returns once it is handled, so the size can be
    // read at once. The angle is in eighths of a degree, 120 for one notch of an ordinary wheel.
    auto wheel = [&](int angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(over, gallery->cellArea()->mapToGlobal(over), QPoint(), QPoint(0, angle),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(gallery->cellArea(), &event);
    };
    wheel(120, Qt::ControlModifier);
    const int larger = gallery->cellSize();
    QVERIFY(larger > 80);
    QCOMPARE(slider->value(), larger);
    wheel(-120, Qt::ControlModifier);
    QVERIFY(gallery->cellSize() < larger);
    // Half a notch at a time: the second half makes the step.
    const int before = gallery->cellSize();
    // The two full notches before this leave no remainder, so 60 alone falls short of a step and
    // the next 60 completes the 120.
    wheel(60, Qt::ControlModifier);
    QCOMPARE(gallery->cellSize(), before);
    wheel(60, Qt::ControlModifier);
    QVERIFY(gallery->cellSize() > before);
    // Without Control the wheel scrolls and leaves the size alone.
    const int scrolled = gallery->cellSize();
    wheel(-120, Qt::NoModifier);
    QCOMPARE(gallery->cellSize(), scrolled);
}

void TestVariantGallery::wheelKeepsTheCellUnderThePointer()
{
    showGallery(10, 10, QSize(420, 360));
    gallery->setCellSize(48);
    // Starting away from the origin leaves room to scroll in both directions, which keeping a cell
    // in place needs when the size changes.
    grid()->horizontalScrollBar()->setValue(100);
    grid()->verticalScrollBar()->setValue(120);
    const QRect before = gallery->cellRect(4, 4);
    QVERIFY(gallery->cellArea()->rect().contains(before));
    // A point off the centre of the 48 pixel cell, so that merely centring the cell would not pass
    // for holding it under the pointer.
    const QPoint over = before.topLeft() + QPoint(10, 30);
    // Two steps in, one out, then two notches in a single event. The pointer stays put, and the
    // cell is checked after every event so that a drift cannot cancel out by the end.
    for (int angle : {120, 120, -120, 240}) {
        QWheelEvent event(over, gallery->cellArea()->mapToGlobal(over), QPoint(), QPoint(0, angle),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(gallery->cellArea(), &event);
        QVERIFY2(gallery->cellRect(4, 4).contains(over),
                 qPrintable(QStringLiteral("size %1").arg(gallery->cellSize())));
    }
}

void TestVariantGallery::onlyTheChangedCellIsDrawnAgain()
{
    showGallery(12, 10, QSize(420, 360));
    gallery->setCellSize(48);
    PaintRecorder recorder(gallery->cellArea());
    // Painting still due from showing and resizing must be over before the records are cleared, or
    // it would count as caused by the changes below.
    recorder.settle();
    recorder.painted = QRegion();
    asked.clear();

    // A cell out of sight draws nothing; two cells far apart draw those two alone.
    QVERIFY(!gallery->cellArea()->rect().intersects(gallery->cellRect(11, 9)));
    gallery->pictureChanged(11, 9);
    gallery->pictureChanged(0, 0);
    gallery->pictureChanged(2, 3);
    // The repaint comes through the event loop, so this waits for the first request; settle() then
    // catches paints that arrive later.
    QTRY_VERIFY(!asked.empty());
    recorder.settle();
    QCOMPARE(std::set<Cell>(asked.begin(), asked.end()), (std::set<Cell>{{0, 0}, {2, 3}}));
    // The requests alone would miss repainted gaps or names, so the painted region must also have
    // nothing left once both cells are taken away. A repaint of the rectangle around both cells
    // would fail here.
    QVERIFY((recorder.painted - gallery->cellRect(0, 0) - gallery->cellRect(2, 3)).isEmpty());

    // Every cell in sight, and those alone.
    asked.clear();
    gallery->picturesChanged();
    QTRY_VERIFY(!asked.empty());
    recorder.settle();
    for (int s = 0; s < 12; ++s)
        for (int v = 0; v < 10; ++v) {
            // A cell cut off by the edge still intersects the area and must be drawn. The
            // comparison works both ways: a visible cell left out fails, and so does a hidden one
            // that is requested.
            const bool inSight = gallery->cellArea()->rect().intersects(gallery->cellRect(s, v));
            QCOMPARE(std::find(asked.begin(), asked.end(), Cell(s, v)) != asked.end(), inSight);
        }
}

void TestVariantGallery::shownCellFollowsTheGrid()
{
    showGallery(3, 4);
    gallery->setShownCell(2, 3);
    QCOMPARE(Cell(gallery->shownSprite(), gallery->shownVariant()), Cell(2, 3));
    gallery->setCurrentCell(1, 1);
    // Row 3 is past the last of three sprites. An invalid cell clears the mark to (-1, -1) instead
    // of keeping the earlier (2, 3).
    gallery->setShownCell(3, 0);
    QCOMPARE(Cell(gallery->shownSprite(), gallery->shownVariant()), Cell(-1, -1));
    gallery->setShownCell(2, 3);

    // Fewer variants: the shown cell is gone, the current one stays.
    gallery->setNames(names(QStringLiteral("sprite %1"), 3), names(QStringLiteral("variant %1"), 2));
    // Only columns 0 and 1 remain, so the shown cell in column 3 is dropped while the current cell
    // (1, 1) still fits.
    QCOMPARE(Cell(gallery->shownSprite(), gallery->shownVariant()), Cell(-1, -1));
    QCOMPARE(Cell(gallery->currentSprite(), gallery->currentVariant()), Cell(1, 1));
    QCOMPARE(gallery->variantNames(), names(QStringLiteral("variant %1"), 2));

    // Marking another cell draws the two cells again, not their neighbours.
    PaintRecorder recorder(gallery->cellArea());
    gallery->setShownCell(0, 0);
    // The first mark must be fully drawn before the records are cleared; after that, only the move
    // of the mark from (0, 0) to (2, 1) is measured.
    recorder.settle();
    recorder.painted = QRegion();
    asked.clear();
    gallery->setShownCell(2, 1);
    QTRY_VERIFY(!asked.empty());
    recorder.settle();
    QCOMPARE(std::set<Cell>(asked.begin(), asked.end()), (std::set<Cell>{{0, 0}, {2, 1}}));
}

QTEST_MAIN(TestVariantGallery)
#include "tst_variantgallery.moc"
