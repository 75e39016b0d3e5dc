/*
 * Sends paint requests, mouse presses and wheel input to a ClickableImage and checks the pixels it
 * draws and the signals it emits. Each test reads its cases from the table of the same name and
 * builds a new widget for each row, so no opacity or partly summed scrolling carries over.
 * Painting goes into a transparent image, where alpha tells what the widget drew. Wheel input is
 * described as a short list of WheelInput values, sent in order while Control is held or not, and
 * the zoom steps that come out are compared as a whole list.
 */
#include "widgets/ClickableImage.h"

#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// The parts of a wheel event that differ between the rows. Position and modifiers are added by
// wheel().
struct WheelInput
{
    Qt::ScrollPhase phase;
    QPoint pixelDelta;
    QPoint angleDelta;
    Qt::MouseEventSource source;
};

// A mouse wheel has no scroll phases and here gives no pixels, just an angle. One usual notch is
// 120, in eighths of a degree.
WheelInput notch(QPoint angle, Qt::MouseEventSource source = Qt::MouseEventNotSynthesized)
{
    return {Qt::NoScrollPhase, QPoint(), angle, source};
}

// A trackpad reports phases and pixels. The angle is left at zero unless a row wants to show which
// of the two counts.
WheelInput pad(Qt::ScrollPhase phase, QPoint pixels = QPoint(), QPoint angle = QPoint())
{
    return {phase, pixels, angle, Qt::MouseEventNotSynthesized};
}

// Qt reads the application's modifier state from the events that reach a window, so the key
// goes through the window rather than straight to a widget.
class ControlKeyHeld
{
public:
    explicit ControlKeyHeld(QWindow* window) : window(window)
    {
        QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
    }
    // Releasing in the destructor also covers a test that leaves early at a failed check.
    // Otherwise Control would stay held in the application's state and spoil the rows that expect
    // it to be up.
    ~ControlKeyHeld() { QTest::keyRelease(window, Qt::Key_Control, Qt::NoModifier); }

private:
    // Not owned, and it must still exist when the key is released.
    QWindow* window;
};

} // namespace

// QtTest passes the column values through QVariant, which needs these types declared.
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(WheelInput)
Q_DECLARE_METATYPE(QVector<WheelInput>)

class TestClickableImage : public QObject
{
    Q_OBJECT

private slots:
    void setOpacityF_data();
    void setOpacityF();
    void paintsPixmapStretchedAndSharp_data();
    void paintsPixmapStretchedAndSharp();
    void mousePress_data();
    void mousePress();
    void wheel_data();
    void wheel();
};

void TestClickableImage::setOpacityF_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("expected");

    // Values outside 0 to 1 are expected to be clamped, both in what opacityF() returns and in
    // what is painted.
    QTest::newRow("inside the range") << 0.25f << 0.25f;
    QTest::newRow("above one paints fully opaque") << 1.5f << 1.0f;
    QTest::newRow("below zero paints nothing") << -0.2f << 0.0f;
}

void TestClickableImage::setOpacityF()
{
    QFETCH(float, value);
    QFETCH(float, expected);

    ClickableImage image;
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    image.setPixmap(QPixmap::fromImage(red));
    image.resize(8, 8);
    image.setOpacityF(value);
    QCOMPARE(image.opacityF(), expected);

    QImage painted(image.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    // Empty flags leave out the window background, which render() would draw by default. It could
    // fill the image and hide how opaque the pixmap itself is.
    image.render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
    // For 0.25 the expected alpha is 63.75, rounded to 64. One step either way is allowed for
    // rounding while painting.
    QVERIFY(qAbs(qAlpha(painted.pixel(4, 4)) - qRound(expected * 255)) <= 1);
}

void TestClickableImage::paintsPixmapStretchedAndSharp_data()
{
    QTest::addColumn<int>("margin");

    QTest::newRow("no margin") << 0;
    QTest::newRow("margin 3") << 3;
}

void TestClickableImage::paintsPixmapStretchedAndSharp()
{
    QFETCH(int, margin);

    // Two pixels, red and blue, stretched to 20 x 10: each must fill a hard-edged half.
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));

    ClickableImage image;
    image.setPixmap(QPixmap::fromImage(source));
    image.setMargin(margin);
    image.setAlignment(Qt::AlignCenter);
    // The margin is added on both sides, so the area left for the picture stays 20 x 10. With
    // margin 3 the widget is 26 x 16.
    image.resize(20 + 2 * margin, 10 + 2 * margin);

    QImage painted(image.size(), QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    image.render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());

    const int m = margin;
    // The corners and the two columns at the seam are probed. With margin 3, red must reach from
    // column 3 to 12 and blue from 13 to 22. Smooth scaling would blend the colors at columns 12
    // and 13 and fail the exact comparison.
    QCOMPARE(painted.pixel(m, m), qRgb(255, 0, 0));
    QCOMPARE(painted.pixel(m + 9, m + 5), qRgb(255, 0, 0));
    QCOMPARE(painted.pixel(m + 10, m + 5), qRgb(0, 0, 255));
    QCOMPARE(painted.pixel(m + 19, m + 9), qRgb(0, 0, 255));
    // The margin itself must stay unpainted. Without one, the pixel at -1 would lie outside the
    // image.
    if (m > 0) {
        QCOMPARE(qAlpha(painted.pixel(m - 1, m - 1)), 0);
        QCOMPARE(qAlpha(painted.pixel(m + 20, m + 10)), 0);
    }
}

void TestClickableImage::mousePress_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("reported");

    QTest::newRow("left") << Qt::LeftButton << true;
    QTest::newRow("right") << Qt::RightButton << false;
    QTest::newRow("middle") << Qt::MiddleButton << false;
}

void TestClickableImage::mousePress()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, reported);

    ClickableImage image;
    image.resize(20, 20);
    QSignalSpy clicked(&image, &ClickableImage::imageClicked);

    // The fractions show that the signal carries the exact position: rounded to whole pixels it
    // would be (3, 0).
    const QPointF position(2.5, 0.2);
    QMouseEvent press(QEvent::MouseButtonPress, position, position, position, button, button, Qt::NoModifier);
    QApplication::sendEvent(&image, &press);
    // The last button argument is the state after the event, so nothing is held any more.
    QMouseEvent release(QEvent::MouseButtonRelease, position, position, position, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&image, &release);

    // Counted after both events, so the test demands one signal for a click without saying whether
    // press or release sends it.
    QCOMPARE(clicked.count(), reported ? 1 : 0);
    if (reported)
        QCOMPARE(clicked.at(0).at(0).toPointF(), position);
}

void TestClickableImage::wheel_data()
{
    // The first column is the key state the application knows, the second the modifier written
    // into the wheel event. They are separate because just the first may allow zooming.
    QTest::addColumn<bool>("controlKeyHeld");
    QTest::addColumn<bool>("eventCarriesControl");
    QTest::addColumn<QVector<WheelInput>>("inputs");
    // A notch is reported with its angle, such as 120, while trackpad travel is reported as 1 or
    // -1 for each step.
    QTest::addColumn<QVector<int>>("steps");

    const QPoint up(0, 120);
    QTest::newRow("notch up") << true << false << QVector<WheelInput>{notch(up)} << QVector<int>{120};
    QTest::newRow("notch down") << true << false << QVector<WheelInput>{notch(-up)} << QVector<int>{-120};
    // The horizontal angle is used when the vertical one is zero, as it can be when a modifier
    // turns the wheel sideways.
    QTest::newRow("horizontal notch")
        << true << false << QVector<WheelInput>{notch(QPoint(-120, 0))} << QVector<int>{-120};
    // The result must be the vertical 120, neither the larger 240 nor the sum.
    QTest::newRow("vertical wins over horizontal")
        << true << false << QVector<WheelInput>{notch(QPoint(240, 120))} << QVector<int>{120};
    QTest::newRow("synthesized by system")
        << true << false << QVector<WheelInput>{notch(up, Qt::MouseEventSynthesizedBySystem)}
        << QVector<int>{};
    QTest::newRow("synthesized by Qt")
        << true << false << QVector<WheelInput>{notch(up, Qt::MouseEventSynthesizedByQt)} << QVector<int>{};
    QTest::newRow("synthesized by application")
        << true << false << QVector<WheelInput>{notch(up, Qt::MouseEventSynthesizedByApplication)}
        << QVector<int>{};

    // 30 + 18 = 48 pixels, one short of a step.
    QTest::newRow("trackpad 48 pixels")
        << true << false
        << QVector<WheelInput>{pad(Qt::ScrollBegin), pad(Qt::ScrollUpdate, QPoint(0, 30)),
                               pad(Qt::ScrollUpdate, QPoint(0, 18))}
        << QVector<int>{};
    QTest::newRow("trackpad reaches 49")
        << true << false
        << QVector<WheelInput>{pad(Qt::ScrollBegin), pad(Qt::ScrollUpdate, QPoint(0, 30)),
                               pad(Qt::ScrollUpdate, QPoint(0, 18)), pad(Qt::ScrollUpdate, QPoint(0, 1))}
        << QVector<int>{1};
    // 60 pixels give one step and the sum drops to zero, so 40 + 8 = 48 gives no second one. If
    // the 11 pixels beyond 49 were kept, the sum would reach 51 at the second update and step
    // again.
    QTest::newRow("trackpad starts again from zero after a step")
        << true << false
        << QVector<WheelInput>{pad(Qt::ScrollUpdate, QPoint(0, 60)), pad(Qt::ScrollUpdate, QPoint(0, 40)),
                               pad(Qt::ScrollUpdate, QPoint(0, 8))}
        << QVector<int>{1};
    QTest::newRow("trackpad reaches -49")
        << true << false
        << QVector<WheelInput>{pad(Qt::ScrollUpdate, QPoint(0, -25)), pad(Qt::ScrollUpdate, QPoint(0, -24))}
        << QVector<int>{-1};
    // Without the reset, 40 + 40 = 80 would be a step.
    QTest::newRow("begin clears a partial sum")
        << true << false
        << QVector<WheelInput>{pad(Qt::ScrollUpdate, QPoint(0, 40)), pad(Qt::ScrollBegin),
                               pad(Qt::ScrollUpdate, QPoint(0, 40))}
        << QVector<int>{};
    QTest::newRow("end clears a partial sum")
        << true << false
        << QVector<WheelInput>{pad(Qt::ScrollUpdate, QPoint(0, -40)), pad(Qt::ScrollEnd),
                               pad(Qt::ScrollUpdate, QPoint(0, -40))}
        << QVector<int>{};
    // Unlike a notch, trackpad travel counts vertically alone, even though 120 pixels would be
    // plenty.
    QTest::newRow("horizontal travel never zooms")
        << true << false
        << QVector<WheelInput>{pad(Qt::ScrollUpdate, QPoint(60, 0)), pad(Qt::ScrollUpdate, QPoint(60, 0))}
        << QVector<int>{};
    QTest::newRow("update without pixels counts as a notch")
        << true << false << QVector<WheelInput>{pad(Qt::ScrollUpdate, QPoint(), up)} << QVector<int>{120};
    // Both the pixels and the angle would be enough for a step, so it is the phase that keeps the
    // picture from zooming on after the fingers have left.
    QTest::newRow("momentum") << true << false
                              << QVector<WheelInput>{pad(Qt::ScrollMomentum, QPoint(0, 100), up)}
                              << QVector<int>{};

    QTest::newRow("without Control") << false << false << QVector<WheelInput>{notch(up)} << QVector<int>{};
    QTest::newRow("without Control on trackpad")
        << false << false << QVector<WheelInput>{pad(Qt::ScrollUpdate, QPoint(0, 100))} << QVector<int>{};
    // A modifier in the event does not count while the application sees the key as up.
    QTest::newRow("Control only in the event")
        << false << true << QVector<WheelInput>{notch(up)} << QVector<int>{};
}

void TestClickableImage::wheel()
{
    QFETCH(bool, controlKeyHeld);
    QFETCH(bool, eventCarriesControl);
    QFETCH(QVector<WheelInput>, inputs);
    QFETCH(QVector<int>, steps);

    ClickableImage image;
    image.resize(40, 40);
    image.show();
    // The native window must exist before the key can be sent: windowHandle() is null for a widget
    // that has not been shown.
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    // Declared after the image, so it is destroyed first and releases the key while the window
    // still exists.
    std::unique_ptr<ControlKeyHeld> control;
    if (controlKeyHeld)
        control = std::make_unique<ControlKeyHeld>(image.windowHandle());
    QSignalSpy zoomed(&image, &ClickableImage::imageWheelZoomed);

    const QPointF position(5, 6);
    const Qt::KeyboardModifiers modifiers = eventCarriesControl ? Qt::ControlModifier : Qt::NoModifier;
    for (const WheelInput& input : qAsConst(inputs)) {
        QWheelEvent event(position, image.mapToGlobal(position.toPoint()), input.pixelDelta, input.angleDelta,
                          Qt::NoButton, modifiers, input.phase, false, input.source);
        QApplication::sendEvent(&image, &event);
        // Accepted means the scroll area behind the image does not scroll too.
        QCOMPARE(event.isAccepted(), controlKeyHeld);
    }

    QVector<int> emitted;
    for (const QList<QVariant>& signal : qAsConst(zoomed)) {
        QCOMPARE(signal.at(0).toPointF(), position);
        emitted << signal.at(1).toInt();
    }
    // Comparing the lists checks number, order and size of the steps together.
    QCOMPARE(emitted, steps);
}

QTEST_MAIN(TestClickableImage)
#include "tst_clickableimage.moc"
