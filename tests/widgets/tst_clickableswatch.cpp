/*
 * Presses and releases a mouse button over a ClickableSwatch that lies beside a plain widget in a
 * shared parent. A press and its release must give one signal that names the swatch, for left,
 * right and middle button alike, even when the release happens over the neighbour. A press alone
 * must give none. The parent counts the presses that reach it, and must see none.
 */
#include "widgets/ClickableSwatch.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

namespace {

// Counts the presses that reach it, so a test can see whether the swatch passed one on.
class PressCounter : public QWidget
{
public:
    // A widget that ignores a press lets Qt offer it to its parent, so this rises above 0 if the
    // swatch does not keep the press.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        QWidget::mousePressEvent(event);
    }
};

enum Release { ReleaseInside, ReleaseOutside, NoRelease };

} // namespace

Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Release)

class TestClickableSwatch : public QObject
{
    Q_OBJECT

private slots:
    void click_data();
    void click();
};

void TestClickableSwatch::click_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Release>("release");
    QTest::addColumn<int>("clicks");

    QTest::newRow("left") << Qt::LeftButton << ReleaseInside << 1;
    QTest::newRow("right") << Qt::RightButton << ReleaseInside << 1;
    QTest::newRow("middle") << Qt::MiddleButton << ReleaseInside << 1;
    // Qt sends the release to the widget that took the press, wherever the pointer is by then.
    QTest::newRow("left released over the neighbour") << Qt::LeftButton << ReleaseOutside << 1;
    QTest::newRow("right released over the neighbour") << Qt::RightButton << ReleaseOutside << 1;
    // Shows that the signal waits for the release.
    QTest::newRow("press alone") << Qt::LeftButton << NoRelease << 0;
}

void TestClickableSwatch::click()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Release, release);
    QFETCH(int, clicks);

    // The events go through the window, as real ones do, so that the toolkit decides which
    // widget receives the release.
    PressCounter parent;
    parent.resize(80, 40);
    // The parent owns the swatch and the neighbour and deletes them at the end of the test.
    auto* swatch = new ClickableSwatch(&parent);
    swatch->setGeometry(0, 0, 40, 40);
    auto* neighbour = new QWidget(&parent);
    // The swatch covers x from 0 to 39 and the neighbour 40 to 79, so the release at 25 is inside
    // the swatch and the one at 60 is over the neighbour.
    neighbour->setGeometry(40, 0, 40, 40);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // The parent is the top-level widget, so window positions equal positions in the parent.
    QWindow* window = parent.windowHandle();
    QSignalSpy clicked(swatch, &ClickableSwatch::swatchClicked);

    QTest::mousePress(window, button, Qt::NoModifier, QPoint(20, 20));
    if (release == ReleaseInside)
        QTest::mouseRelease(window, button, Qt::NoModifier, QPoint(25, 20));
    else if (release == ReleaseOutside)
        QTest::mouseRelease(window, button, Qt::NoModifier, QPoint(60, 20));

    QCOMPARE(clicked.count(), clicks);
    if (clicks > 0)
        QCOMPARE(clicked.at(0).at(0).value<ClickableSwatch*>(), swatch);
    // Checked for the press without release as well, since the press alone must already be kept.
    QCOMPARE(parent.presses, 0);
}

QTEST_MAIN(TestClickableSwatch)
#include "tst_clickableswatch.moc"
