/*
 * Drives an ImageViewer through its public calls, its child widgets and synthetic input, and
 * checks zoom factors, displayed sizes, reported coordinates, the overlay pulse and scrolling. The
 * helpers look children up by object name, so renaming one in the viewer breaks these tests. A
 * zoom changes the factor at once but restores the scroll position later, from the event loop, so
 * settle() has to run before the restored position can be read. Tests that need real geometry or
 * window input start from shownViewer(); the others keep the viewer off screen and ask isHidden(),
 * not isVisible(). A test with a matching _data slot runs once for each row of that table.
 */
#include "widgets/ClickableImage.h"
#include "widgets/ImageViewer.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Travels through the data table as an int, which QTest can store without registering a new
// metatype.
enum ZoomOperation { ZoomInAt, ZoomOutAt, ZoomInMiddle, ZoomOutMiddle, ZoomTo1x };

// Names the signature explicitly, so that the spies get one definite member pointer even if the
// signal is overloaded.
const auto imageClickedSignal = qOverload<QPoint, ImageViewer*>(&ImageViewer::imageClicked);

// The fill matters: a new QImage has uninitialised pixels, and the color tests need a known one.
QImage solidImage(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Whether any pixel shows the color, to within the rounding of a grab (it goes through a pixmap,
// whose storage and blending depend on the CPU).
bool containsColor(const QImage& image, QRgb color)
{
    // Compares channel by channel and leaves alpha out. With red 255 wanted, 253 still matches and
    // 252 does not.
    const auto near = [color](QRgb pixel) {
        return qAbs(qRed(pixel) - qRed(color)) <= 2 && qAbs(qGreen(pixel) - qGreen(color)) <= 2 &&
               qAbs(qBlue(pixel) - qBlue(color)) <= 2;
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixel(x, y)))
                return true;
    return false;
}

// Gives null when no child has both this name and this type. Callers use the result unchecked, so
// a renamed child ends in a crash rather than a failed comparison.
ClickableImage* baseImage(const ImageViewer& viewer)
{
    return viewer.findChild<ClickableImage*>(QStringLiteral("baseImage"));
}

ClickableImage* overlayImage(const ImageViewer& viewer)
{
    return viewer.findChild<ClickableImage*>(QStringLiteral("overlayImage"));
}

// The widget that the scroll area moves. Its size sets the scroll range, and its position shows
// whether a small image is centred.
QWidget* contents(const ImageViewer& viewer)
{
    return viewer.findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"));
}

QPoint scrollPosition(const ImageViewer& viewer)
{
    return QPoint(viewer.horizontalScrollBar()->value(), viewer.verticalScrollBar()->value());
}

// The bars clamp to their current range, so a target that is too large is cut silently; tests that
// depend on the exact start compare scrollPosition() afterwards. The two bars change one after the
// other, which can give two scroll reports.
void scrollTo(ImageViewer& viewer, QPoint position)
{
    viewer.horizontalScrollBar()->setValue(position.x());
    viewer.verticalScrollBar()->setValue(position.y());
}

// Lets the deferred scroll restore of a zoom run.
void settle()
{
    QCoreApplication::processEvents();
}

// Counts from 1x whatever the zoom was before, and at most one of the loops runs: level 3 is three
// steps in, to factor 4, and level -2 is two steps out, to 1/3. It settles at the end so that no
// restore is left over to undo a scroll the test makes next.
void zoomToLevel(ImageViewer& viewer, int level)
{
    viewer.Zoom1x();
    for (int i = 0; i < level; ++i)
        viewer.ZoomIn();
    for (int i = 0; i > level; --i)
        viewer.ZoomOut();
    settle();
}

// Gives null if the window is not exposed in time, because QVERIFY cannot be used in a function
// that returns a value; callers check the pointer instead. The expected positions in the centring
// tests depend on this window size.
std::unique_ptr<ImageViewer> shownViewer()
{
    auto viewer = std::make_unique<ImageViewer>();
    viewer->resize(200, 180);
    viewer->show();
    if (!QTest::qWaitForWindowExposed(viewer.get()))
        return nullptr;
    return viewer;
}

} // namespace

// QTest runs the private slots in the order of declaration and pairs a slot with the one of the
// same name plus _data. Each test builds its own viewer, so no zoom or scroll state passes from
// one to the next.
class TestImageViewer : public QObject
{
    Q_OBJECT

private slots:
    void title();
    void zoomFactor_data();
    void zoomFactor();
    void zoomStopsAtTheLimits();
    void displaySize_data();
    void displaySize();
    void overlaySizedFromItsOwnImage();
    void zoomWithoutImageKeepsContentSize();
    void nullImageShowsNothing();
    void clickReportsImagePixel_data();
    void clickReportsImagePixel();
    void pressOnOverlayReachesImage();
    void wheelZoomInViewCoordinates_data();
    void wheelZoomInViewCoordinates();
    void wheelScrollsOnlyWithoutControl_data();
    void wheelScrollsOnlyWithoutControl();
    void overlayPulse();
    void zoomKeepsAnchorInPlace_data();
    void zoomKeepsAnchorInPlace();
    void wheelZoomKeepsPointerPointWhenCentred_data();
    void wheelZoomKeepsPointerPointWhenCentred();
    void linkedViewerFollowsScrolling();
    void pendingRestoreIgnoresAndReportsNoScrolling();
};

void TestImageViewer::title()
{
    ImageViewer viewer;
    QCOMPARE(viewer.title(), QStringLiteral("Image Viewer"));
    viewer.setTitle(QStringLiteral("Recolor"));
    QCOMPARE(viewer.title(), QStringLiteral("Recolor"));
    // The title must reach the visible label as well as the getter.
    QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Recolor"));
}

// Level n from 0 up means factor n + 1, and a level below 0 means 1 / (1 - n): level 2 gives 3,
// level -2 gives 1/3. The rows cover the whole range from -8 to 8.
void TestImageViewer::zoomFactor_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<float>("factor");

    QTest::newRow("level -8") << -8 << 1.0f / 9;
    QTest::newRow("level -7") << -7 << 1.0f / 8;
    QTest::newRow("level -6") << -6 << 1.0f / 7;
    QTest::newRow("level -5") << -5 << 1.0f / 6;
    QTest::newRow("level -4") << -4 << 1.0f / 5;
    QTest::newRow("level -3") << -3 << 1.0f / 4;
    QTest::newRow("level -2") << -2 << 1.0f / 3;
    QTest::newRow("level -1") << -1 << 1.0f / 2;
    QTest::newRow("level 0") << 0 << 1.0f;
    QTest::newRow("level 1") << 1 << 2.0f;
    QTest::newRow("level 2") << 2 << 3.0f;
    QTest::newRow("level 3") << 3 << 4.0f;
    QTest::newRow("level 4") << 4 << 5.0f;
    QTest::newRow("level 5") << 5 << 6.0f;
    QTest::newRow("level 6") << 6 << 7.0f;
    QTest::newRow("level 7") << 7 << 8.0f;
    QTest::newRow("level 8") << 8 << 9.0f;
}

void TestImageViewer::zoomFactor()
{
    QFETCH(int, level);
    QFETCH(float, factor);

    ImageViewer viewer;
    // Checked before zoomToLevel(), which resets to 1x itself and would hide a wrong starting
    // factor.
    QCOMPARE(viewer.GetZoomFactor(), 1.0f);
    zoomToLevel(viewer, level);
    QCOMPARE(viewer.GetZoomFactor(), factor);
}

// Tries to pass each limit with both forms of the call, with and without an anchor, then takes one
// step back. That step shows that refused steps are not counted: if the level had gone on to 10,
// one ZoomOut() would not bring the factor to 8.
void TestImageViewer::zoomStopsAtTheLimits()
{
    ImageViewer viewer;
    zoomToLevel(viewer, 8);
    viewer.ZoomIn();
    viewer.ZoomIn(QPoint(3, 4));
    QCOMPARE(viewer.GetZoomFactor(), 9.0f);
    viewer.ZoomOut();
    QCOMPARE(viewer.GetZoomFactor(), 8.0f);

    zoomToLevel(viewer, -8);
    viewer.ZoomOut();
    viewer.ZoomOut(QPoint(3, 4));
    QCOMPARE(viewer.GetZoomFactor(), 1.0f / 9);
    viewer.ZoomIn();
    QCOMPARE(viewer.GetZoomFactor(), 1.0f / 8);

    viewer.Zoom1x();
    QCOMPARE(viewer.GetZoomFactor(), 1.0f);
    // Lets the restores that the zooms left waiting run while the viewer still exists.
    settle();
}

// Sizes are cut to whole pixels, not rounded. At 1/2, 11x5 would be 5.5 x 2.5 and becomes 5x2; at
// 1/9, 10x7 would be 1.11 x 0.78 and becomes 1x0, so a side of 0 is a legal result.
void TestImageViewer::displaySize_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("shownSize");

    QTest::newRow("10x7 at 1/3") << -2 << QSize(10, 7) << QSize(3, 2);
    QTest::newRow("10x7 at 3") << 2 << QSize(10, 7) << QSize(30, 21);
    QTest::newRow("10x7 at 1") << 0 << QSize(10, 7) << QSize(10, 7);
    QTest::newRow("10x7 at 9") << 8 << QSize(10, 7) << QSize(90, 63);
    QTest::newRow("10x7 at 1/9") << -8 << QSize(10, 7) << QSize(1, 0);
    QTest::newRow("11x5 at 1/2") << -1 << QSize(11, 5) << QSize(5, 2);
}

void TestImageViewer::displaySize()
{
    QFETCH(int, level);
    QFETCH(QSize, imageSize);
    QFETCH(QSize, shownSize);

    ImageViewer viewer;
    viewer.SetImage(solidImage(imageSize.width(), imageSize.height(), qRgb(255, 0, 0)));
    // Zooming after the image is set checks that a zoom resizes what is already shown. The second
    // SetImage() below covers the other order.
    zoomToLevel(viewer, level);

    // isVisible() would be false here in any case, since the viewer itself is not shown;
    // isHidden() tells whether the child was hidden explicitly.
    QVERIFY(!baseImage(viewer)->isHidden());
    QCOMPARE(baseImage(viewer)->size(), shownSize);
    QCOMPARE(contents(viewer)->size(), shownSize);

    // A new image is shown at the current factor straight away.
    viewer.SetImage(solidImage(imageSize.width(), imageSize.height(), qRgb(0, 0, 255)));
    QCOMPARE(baseImage(viewer)->size(), shownSize);
}

// The overlay is scaled from its own 20x14 pixels, to 6.67 x 4.67 and so 6x4 at 1/3, while the
// contents widget keeps following the base image at 3x2. A larger overlay therefore does not widen
// the scroll range.
void TestImageViewer::overlaySizedFromItsOwnImage()
{
    ImageViewer viewer;
    zoomToLevel(viewer, -2);
    viewer.SetImage(solidImage(10, 7, qRgb(255, 0, 0)));
    viewer.SetSelectionOverlay(solidImage(20, 14, qRgb(0, 0, 255)));

    QVERIFY(!overlayImage(viewer)->isHidden());
    QCOMPARE(overlayImage(viewer)->size(), QSize(6, 4));
    QCOMPARE(contents(viewer)->size(), QSize(3, 2));

    viewer.ClearSelectionOverlay();
    QVERIFY(overlayImage(viewer)->isHidden());
}

// Clearing the image hides it but leaves the contents at the last size, 10x7. With no image to
// measure, a later zoom changes the factor alone.
void TestImageViewer::zoomWithoutImageKeepsContentSize()
{
    ImageViewer viewer;
    viewer.SetImage(solidImage(10, 7, qRgb(255, 0, 0)));
    viewer.ClearImage();
    QVERIFY(baseImage(viewer)->isHidden());
    QCOMPARE(contents(viewer)->size(), QSize(10, 7));

    viewer.ZoomIn();
    settle();
    QCOMPARE(viewer.GetZoomFactor(), 2.0f);
    QVERIFY(baseImage(viewer)->isHidden());
    QCOMPARE(contents(viewer)->size(), QSize(10, 7));
}

void TestImageViewer::nullImageShowsNothing()
{
    const QRgb red = qRgb(255, 0, 0);
    auto viewer = shownViewer();
    QVERIFY(viewer);
    zoomToLevel(*viewer, 2);
    viewer->SetImage(solidImage(10, 7, red));
    // Proves that the grab does find red while the image is shown; without this the negative check
    // at the end could pass for the wrong reason.
    QVERIFY(containsColor(viewer->grab().toImage(), red));

    viewer->SetImage(QImage());
    viewer->SetSelectionOverlay(QImage());
    viewer->ZoomIn();
    settle();
    // Runs one pulse step by hand on the null overlay instead of waiting for the timer. The call
    // goes by name and returns false if the viewer has no such invokable method.
    QVERIFY(QMetaObject::invokeMethod(viewer.get(), "animateSelection"));
    QVERIFY(!containsColor(viewer->grab().toImage(), red));
}

// The pixel is the press position divided by the factor, then cut. At 1/3, 2.5 becomes 7.5 and so
// pixel 7; at 4, 7.9 becomes 1.975 and so pixel 1. The fractions tell this apart from cutting the
// press first, which at 1/3 would turn 2.5 into 2 and give pixel 6.
void TestImageViewer::clickReportsImagePixel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QPoint>("pixel");

    QTest::newRow("factor 1/3") << -2 << QPointF(2.5, 0.2) << QPoint(7, 0);
    QTest::newRow("factor 4") << 3 << QPointF(7.9, 3.99) << QPoint(1, 0);
    QTest::newRow("factor 1") << 0 << QPointF(9.5, 6.99) << QPoint(9, 6);
    QTest::newRow("factor 9") << 8 << QPointF(17.99, 9.0) << QPoint(1, 1);
    QTest::newRow("factor 1/9") << -8 << QPointF(0.99, 0.2) << QPoint(8, 1);
}

void TestImageViewer::clickReportsImagePixel()
{
    QFETCH(int, level);
    QFETCH(QPointF, press);
    QFETCH(QPoint, pixel);

    ImageViewer viewer;
    viewer.SetImage(solidImage(10, 7, qRgb(255, 0, 0)));
    zoomToLevel(viewer, level);
    QSignalSpy clicked(&viewer, imageClickedSignal);

    // The one point stands for the local, window and screen position alike.
    QMouseEvent event(QEvent::MouseButtonPress, press, press, press, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Sent straight to the widget with no hit test, which the 1/9 row needs because the image is 0
    // pixels high there.
    QApplication::sendEvent(baseImage(viewer), &event);

    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toPoint(), pixel);
    QCOMPARE(clicked.at(0).at(1).value<ImageViewer*>(), &viewer);
}

void TestImageViewer::pressOnOverlayReachesImage()
{
    auto viewer = shownViewer();
    QVERIFY(viewer);
    zoomToLevel(*viewer, 2);
    viewer->SetImage(solidImage(10, 7, qRgb(255, 0, 0)));
    viewer->SetSelectionOverlay(solidImage(10, 7, qRgb(0, 0, 255)));
    QSignalSpy clicked(viewer.get(), imageClickedSignal);

    // Delivered through the window, so the widget under the pointer receives it.
    const QPoint inWindow = baseImage(*viewer)->mapTo(viewer.get(), QPoint(16, 7));
    // The view is at factor 3, so (16, 7) on the image is 5.33 and 2.33 in image pixels, hence (5,
    // 2) below. The release must not add a second report.
    QTest::mousePress(viewer->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    QTest::mouseRelease(viewer->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);

    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toPoint(), QPoint(5, 2));
}

// The view position is the image position minus the scroll, cut to whole pixels: 130.9 - 100 gives
// 30 and 71.5 - 50 gives 21.
void TestImageViewer::wheelZoomInViewCoordinates_data()
{
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<QPointF>("imagePosition");
    QTest::addColumn<QPoint>("viewPosition");

    QTest::newRow("not scrolled") << QPoint(0, 0) << QPointF(30.7, 20.2) << QPoint(30, 20);
    QTest::newRow("scrolled") << QPoint(100, 50) << QPointF(130.9, 71.5) << QPoint(30, 21);
}

void TestImageViewer::wheelZoomInViewCoordinates()
{
    QFETCH(QPoint, scroll);
    QFETCH(QPointF, imagePosition);
    QFETCH(QPoint, viewPosition);

    auto viewer = shownViewer();
    QVERIFY(viewer);
    // Larger than the view in both directions, so both bars have a range and no centring offset
    // enters the sums.
    viewer->SetImage(solidImage(900, 600, qRgb(255, 0, 0)));
    scrollTo(*viewer, scroll);
    QCOMPARE(scrollPosition(*viewer), scroll);
    QSignalSpy zoomed(viewer.get(), &ImageViewer::imageWheelZoomed);

    // Emitting the child's signal directly tests the conversion alone, without a wheel event. The
    // delta has to arrive unchanged.
    emit baseImage(*viewer)->imageWheelZoomed(imagePosition, -1);

    QCOMPARE(zoomed.count(), 1);
    QCOMPARE(zoomed.at(0).at(0).toPoint(), viewPosition);
    QCOMPARE(zoomed.at(0).at(1).toInt(), -1);
}

void TestImageViewer::wheelScrollsOnlyWithoutControl_data()
{
    QTest::addColumn<bool>("control");

    QTest::newRow("without Control") << false;
    QTest::newRow("with Control") << true;
}

// The same wheel event either scrolls or zooms, never both: with Control the position stays and
// one zoom is reported, without it the bar moves and nothing is reported.
void TestImageViewer::wheelScrollsOnlyWithoutControl()
{
    QFETCH(bool, control);

    auto viewer = shownViewer();
    QVERIFY(viewer);
    viewer->SetImage(solidImage(900, 600, qRgb(255, 0, 0)));
    const QPoint scroll(0, 100);
    scrollTo(*viewer, scroll);
    QSignalSpy zoomed(viewer.get(), &ImageViewer::imageWheelZoomed);

    // The application's modifier state follows the key events that reach the window.
    QWindow* window = viewer->windowHandle();
    if (control)
        QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
    // In the image's own coordinates: with 100 scrolled off the top, y = 150 is 50 in the view,
    // which is the point expected below.
    const QPointF position(50, 150);
    const Qt::KeyboardModifiers modifiers = control ? Qt::ControlModifier : Qt::NoModifier;
    // An angle delta of -120 is one wheel notch towards the user; the pixel delta stays empty, as
    // for an ordinary mouse wheel.
    QWheelEvent event(position, baseImage(*viewer)->mapToGlobal(position.toPoint()), QPoint(),
                      QPoint(0, -120), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    // Qt passes an unaccepted wheel event on to the parents only when it came from the system,
    // so it is marked as such and handed over the way QTest hands over its key events.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // sendEvent() would clear the spontaneous mark again, so the event goes through notify().
    qApp->notify(baseImage(*viewer), &event);
    // Released before the checks, because a failing QCOMPARE returns at once and would leave
    // Control held down for the tests that follow.
    if (control)
        QTest::keyRelease(window, Qt::Key_Control, Qt::NoModifier);

    if (control) {
        QCOMPARE(scrollPosition(*viewer), scroll);
        QCOMPARE(zoomed.count(), 1);
        QCOMPARE(zoomed.at(0).at(0).toPoint(), QPoint(50, 50));
        QCOMPARE(zoomed.at(0).at(1).toInt(), -120);
    } else {
        // Only the direction is checked, since the distance of one notch depends on the system's
        // scroll settings.
        QVERIFY(viewer->verticalScrollBar()->value() > scroll.y());
        QCOMPARE(zoomed.count(), 0);
    }
}

void TestImageViewer::overlayPulse()
{
    ImageViewer viewer;
    const QImage mask = solidImage(10, 7, qRgb(0, 0, 255));
    viewer.SetImage(mask);
    viewer.SetSelectionOverlay(mask);
    ClickableImage* overlay = overlayImage(viewer);
    QVERIFY(!overlay->isHidden());

    auto* timer = viewer.findChild<QTimer*>(QStringLiteral("selectionTimer"));
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    QCOMPARE(timer->interval(), 32);
    // Starts the wait from a known 0, so that passing 0.5 can only come from timer ticks. From
    // phase 0 that takes seven of them, a little over 200 ms.
    overlay->setOpacityF(0.0f);
    QTRY_VERIFY(overlay->opacityF() > 0.5f);

    // A new overlay starts again from invisible, whatever the phase was: at once, not only from
    // the next tick on.
    viewer.SetSelectionOverlay(mask);
    QCOMPARE(overlay->opacityF(), 0.0f);
    // Follows the viewer's phase step by step. No events are processed in the loop, so the real
    // timer cannot add a tick in between.
    float phase = 0.0f;
    // 70 steps of 0.1 reach 7.0, beyond 2 pi, so the wrap after the 63rd step, from about 6.3 to
    // 0.017, is covered too.
    for (int tick = 0; tick < 70; ++tick) { // past one full turn of the phase
        QVERIFY(QMetaObject::invokeMethod(&viewer, "animateSelection"));
        // QCOMPARE allows floats only a relative difference, which is tiny near 0, so the mix of
        // float and double has to round as the viewer does. A phase of 0 gives 0, and a quarter
        // turn gives nearly 1.
        const float expected = float(1.0 - std::pow(double(std::cos(phase)), 4));
        QCOMPARE(overlay->opacityF(), expected);
        phase = float(phase + 0.1);
        while (phase > 6.283185307179586)
            phase = float(phase - 6.283185307179586);
    }

    viewer.ClearSelectionOverlay();
    QVERIFY(!timer->isActive());
    QVERIFY(overlay->isHidden());
}

// Each row gives the level and scroll to start from, the zoom call to make and its anchor in view
// coordinates. Worked through for the first row, factor 2 to 3: (100 + 40) / 2 = 70 is the image x
// under the anchor, and 70 * 3 - 40 = 170 is the new scroll x. The rows about the middle leave the
// anchor empty, and the test fills it in.
void TestImageViewer::zoomKeepsAnchorInPlace_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QPoint>("scroll");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QPoint>("anchor");

    QTest::newRow("in about the pointer") << 1 << QPoint(100, 60) << int(ZoomInAt) << QPoint(40, 30);
    QTest::newRow("out about the pointer") << 3 << QPoint(300, 200) << int(ZoomOutAt) << QPoint(50, 70);
    QTest::newRow("out to a third") << -1 << QPoint(100, 50) << int(ZoomOutAt) << QPoint(20, 30);
    QTest::newRow("in about the middle") << 0 << QPoint(50, 40) << int(ZoomInMiddle) << QPoint();
    QTest::newRow("out about the middle") << 2 << QPoint(250, 130) << int(ZoomOutMiddle) << QPoint();
    QTest::newRow("1x about the middle") << 4 << QPoint(800, 500) << int(ZoomTo1x) << QPoint();
    QTest::newRow("in at the top level") << 8 << QPoint(1000, 800) << int(ZoomInMiddle) << QPoint();
}

void TestImageViewer::zoomKeepsAnchorInPlace()
{
    QFETCH(int, level);
    QFETCH(QPoint, scroll);
    QFETCH(int, operation);
    QFETCH(QPoint, anchor);

    auto viewer = shownViewer();
    QVERIFY(viewer);
    viewer->SetImage(solidImage(900, 600, qRgb(255, 0, 0)));
    zoomToLevel(*viewer, level);
    scrollTo(*viewer, scroll);
    // Catches a row whose start lies outside the scroll range before it can lead to a misleading
    // result.
    QCOMPARE(scrollPosition(*viewer), scroll);

    // Without a pointer the zoom is about the middle of the scroll area, taken from the area
    // widget's own size and not from its viewport.
    if (operation != ZoomInAt && operation != ZoomOutAt) {
        const QWidget* area = viewer->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
        anchor = QPoint(int(0.5f * float(area->width())), int(0.5f * float(area->height())));
    }
    const float before = viewer->GetZoomFactor();
    switch (operation) {
    case ZoomInAt:
        viewer->ZoomIn(anchor);
        break;
    case ZoomOutAt:
        viewer->ZoomOut(anchor);
        break;
    case ZoomInMiddle:
        viewer->ZoomIn();
        break;
    case ZoomOutMiddle:
        viewer->ZoomOut();
        break;
    default:
        viewer->Zoom1x();
        break;
    }
    // Can be read before settle(), because only the scroll position is deferred.
    const float after = viewer->GetZoomFactor();
    settle();

    // The image point that was under the anchor is under it again, to the truncated pixel.
    const float imageX = float(scroll.x() + anchor.x()) / before;
    const float imageY = float(scroll.y() + anchor.y()) / before;
    const QPoint expected(int(imageX * after - float(anchor.x())), int(after * imageY - float(anchor.y())));
    // Past the maximum the bar would clamp, and the comparison would fail through a badly chosen
    // row rather than a wrong zoom.
    QVERIFY2(expected.x() <= viewer->horizontalScrollBar()->maximum() &&
                 expected.y() <= viewer->verticalScrollBar()->maximum(),
             "the row must not scroll past the end");
    QCOMPARE(scrollPosition(*viewer), expected);
    // At a limit the zoom changes nothing, so the scroll must equal the start itself and not
    // merely the computed value.
    if (before == after)
        QCOMPARE(scrollPosition(*viewer), scroll);
}

void TestImageViewer::wheelZoomKeepsPointerPointWhenCentred_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<int>("scrollX");
    QTest::addColumn<QPointF>("pointer"); // on the image, in its own coordinates at 1x

    // The viewer's visible area is about 200 x 150: these images are centred in it at 1x and
    // larger than it at 2x. The points lie near enough to the middle that the view can scroll
    // to keep them in place; nearer the edges it would have to scroll past the image's end.
    QTest::newRow("centred both ways") << QSize(120, 100) << 0 << QPointF(72.5, 40.5);
    QTest::newRow("centred both ways, other quarter") << QSize(130, 90) << 0 << QPointF(45.5, 52.5);
    QTest::newRow("scrolled across, centred down") << QSize(400, 100) << 60 << QPointF(150.5, 20.5);
}

void TestImageViewer::wheelZoomKeepsPointerPointWhenCentred()
{
    QFETCH(QSize, imageSize);
    QFETCH(int, scrollX);
    QFETCH(QPointF, pointer);

    auto viewer = shownViewer();
    QVERIFY(viewer);
    viewer->SetImage(solidImage(imageSize.width(), imageSize.height(), qRgb(255, 0, 0)));
    settle();
    const QWidget* viewport = viewer->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->viewport();
    // Each row is centred at least vertically; without that offset the test would repeat the plain
    // scrolled case.
    QVERIFY2(contents(*viewer)->y() > 0, "the image must start out centred");
    viewer->horizontalScrollBar()->setValue(scrollX);
    QCOMPARE(viewer->horizontalScrollBar()->value(), scrollX);
    // Positions reported in whole pixels are truncated.
    const QPoint before = baseImage(*viewer)->mapTo(viewport, QPoint(int(pointer.x()), int(pointer.y())));

    // As the window does: the reported point goes back into the zoom.
    QSignalSpy zoomed(viewer.get(), &ImageViewer::imageWheelZoomed);
    emit baseImage(*viewer)->imageWheelZoomed(pointer, 120);
    QCOMPARE(zoomed.count(), 1);
    const QPoint anchor = zoomed.at(0).at(0).toPoint();
    // The reported point has to include the centring offset, not only the scroll position.
    QCOMPARE(anchor, before);
    viewer->ZoomIn(anchor);
    settle();
    QCOMPARE(viewer->GetZoomFactor(), 2.0f);
    QCOMPARE(contents(*viewer)->size(), imageSize * 2);

    // The image point under the pointer is the one that was there, to the truncated pixel.
    const QPointF after = QPointF(baseImage(*viewer)->mapFrom(viewport, anchor)) / 2.0;
    // One image pixel of slack: cutting the pointer, as 72.5 to 72, loses half a pixel, and a
    // scroll cut to whole view pixels can lose up to another half at 2x.
    QVERIFY2(qAbs(after.x() - pointer.x()) <= 1.0 && qAbs(after.y() - pointer.y()) <= 1.0,
             qPrintable(QStringLiteral("%1,%2 instead of %3,%4")
                            .arg(after.x())
                            .arg(after.y())
                            .arg(pointer.x())
                            .arg(pointer.y())));
}

void TestImageViewer::linkedViewerFollowsScrolling()
{
    auto leader = shownViewer();
    auto follower = shownViewer();
    QVERIFY(leader && follower);
    const QImage image = solidImage(900, 600, qRgb(255, 0, 0));
    leader->SetImage(image);
    follower->SetImage(image);
    // Linked in one direction only, so the follower's own movement does not come back to the
    // leader.
    connect(leader.get(), &ImageViewer::scrollChanged, follower.get(), &ImageViewer::onScrollChanged);
    QSignalSpy reported(leader.get(), &ImageViewer::scrollChanged);

    leader->horizontalScrollBar()->setValue(120);
    QCOMPARE(reported.count(), 1);
    // Each report carries both positions, although only one bar moved.
    QCOMPARE(reported.last(), (QList<QVariant>{120, 0}));
    leader->verticalScrollBar()->setValue(70);
    QCOMPARE(reported.count(), 2);
    QCOMPARE(reported.last(), (QList<QVariant>{120, 70}));
    QCOMPARE(scrollPosition(*follower), QPoint(120, 70));

    // Repeats the current position on request, with no bar having moved.
    leader->EmitScrollEvent();
    QCOMPARE(reported.count(), 3);
    QCOMPARE(reported.last(), (QList<QVariant>{120, 70}));
}

// Between a zoom and its restore the viewer must neither obey a linked viewer nor report
// scrolling, or half-finished positions would spread to the other views.
void TestImageViewer::pendingRestoreIgnoresAndReportsNoScrolling()
{
    auto viewer = shownViewer();
    QVERIFY(viewer);
    viewer->SetImage(solidImage(900, 600, qRgb(255, 0, 0)));
    zoomToLevel(*viewer, 2);
    scrollTo(*viewer, QPoint(200, 100));
    QSignalSpy reported(viewer.get(), &ImageViewer::scrollChanged);

    const QPoint anchor(10, 10);
    viewer->ZoomIn(anchor);
    // Read back rather than assumed, because the zoom may already have altered the bars.
    const QPoint waiting = scrollPosition(*viewer);
    // Differs from the waiting position in both directions, so an obeyed call would show.
    viewer->onScrollChanged(waiting.x() + 7, waiting.y() + 3);
    QCOMPARE(scrollPosition(*viewer), waiting);
    viewer->horizontalScrollBar()->setValue(waiting.x() + 1);
    viewer->verticalScrollBar()->setValue(waiting.y() + 1);
    viewer->EmitScrollEvent();
    QCOMPARE(reported.count(), 0);

    // The factor goes from 3 to 4 about (10, 10): 210 / 3 * 4 - 10 = 270 and 110 / 3 * 4 - 10 =
    // 136.67, cut to 136.
    settle();
    QCOMPARE(reported.count(), 0); // the restore itself is not reported either
    // Restored from where the zoom started, not from the changes made while it waited.
    QCOMPARE(scrollPosition(*viewer), QPoint(int(float(200 + anchor.x()) / 3 * 4 - anchor.x()),
                                             int(float(100 + anchor.y()) / 3 * 4 - anchor.y())));

    // Once the restore is done, following and reporting work again. The two bars may report
    // separately, so only the last report is compared.
    viewer->onScrollChanged(30, 40);
    QCOMPARE(scrollPosition(*viewer), QPoint(30, 40));
    QVERIFY(reported.count() > 0);
    QCOMPARE(reported.last(), (QList<QVariant>{30, 40}));
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_MAIN(TestImageViewer)
#include "tst_imageviewer.moc"
