/*
 * Checks that ImageViews merges refresh requests and keeps three viewers in step with a document,
 * a selection and the shown image. The update calls just ask for work, and the pictures arrive
 * later from the event loop, so the tests wait on refreshCounts() before they look at a viewer.
 * init() builds a document around a four-pixel sprite and hands the views the document, the
 * selection and a function that returns the shown image. A test changes one of these, requests a
 * refresh, waits for the count to rise and then compares single pixels.
 */
#include "app/ColorSelection.h"
#include "app/ImageViews.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "widgets/ImageViewer.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Two reds, a green and a blue, in one row.
QImage sprite()
{
    QImage image(4, 1, QImage::Format_ARGB32);
    const QRgb pixels[4] = {qRgb(200, 30, 30), qRgb(120, 10, 10), qRgb(30, 180, 40), qRgb(20, 40, 200)};
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 0, pixels[x]);
    return image;
}

} // namespace

class TestImageViews : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void requestsMergeIntoOneRefresh();
    void viewsFollowTheDocument();
    void overlayMarksTheSelection();
    void withoutImageTheViewsAreCleared();
    void hiddenViewStaysHidden();
    void stoppedViewsMakeNoPictures();

private:
    std::unique_ptr<RecolorDocument> document;
    ColorSelection selection;
    // The document's image set is given this same pointer. When it is empty, the views are told
    // that no image is shown.
    std::shared_ptr<QImage> shown;
    // Declared after the document, the selection and the image, so it is destroyed before them and
    // its child widgets do not outlive the data they show.
    std::unique_ptr<QWidget> host;
    // In order: the original, the group key and the recolored picture.
    ImageViewer* viewers[3] = {};
    ImageViews* views = nullptr;
};

void TestImageViews::init()
{
    document = std::make_unique<RecolorDocument>();
    Palette palette;
    palette.AddImageColors(sprite());
    palette.Reset();
    shown = std::make_shared<QImage>(sprite());
    document->replaceSet({{QStringLiteral("sprite.png"), shown}}, std::move(palette));
    // The selection is a plain member that lasts from test to test, so colors picked earlier are
    // dropped here.
    selection = ColorSelection();
    host = std::make_unique<QWidget>();
    // The loop variable is a reference to the array element; a copy would leave the members null.
    for (ImageViewer*& viewer : viewers)
        viewer = new ImageViewer(host.get());
    // The lambda reads the member when it is called, so a later shown.reset() reaches the views
    // without building them again.
    views = new ImageViews(
        *document, selection, [this] { return shown; }, viewers[0], viewers[1], viewers[2], host.get());
}

void TestImageViews::cleanup()
{
    // Deletes the viewers while the document still exists. init() replaces the document next, and
    // the old widgets must be gone by then.
    host.reset();
}

void TestImageViews::requestsMergeIntoOneRefresh()
{
    // The event loop does not run inside this loop, so all hundred requests are pending together
    // and must end as one refresh of each kind.
    for (int i = 0; i < 50; ++i) {
        views->updateRecolorDisplay();
        views->updateSelectedColorOverlay();
    }
    QTRY_COMPARE(views->refreshCounts().recolor, 1);
    QTRY_COMPARE(views->refreshCounts().overlay, 1);
    // Gives a surplus refresh the chance to run, since the waits above stop as soon as the count
    // reaches 1.
    QCoreApplication::processEvents();
    QCOMPARE(views->refreshCounts().recolor, 1);
    QCOMPARE(views->refreshCounts().overlay, 1);
    // Asking for the recolor view and the overlay must not refresh the other two pictures.
    QCOMPARE(views->refreshCounts().original, 0);
    QCOMPARE(views->refreshCounts().control, 0);

    // Once a refresh ran, the next request is answered again.
    views->updateAll();
    QTRY_COMPARE(views->refreshCounts().original, 1);
    QTRY_COMPARE(views->refreshCounts().control, 1);
    QTRY_COMPARE(views->refreshCounts().recolor, 2);
}

void TestImageViews::viewsFollowTheDocument()
{
    views->updateAll();
    QTRY_COMPARE(views->refreshCounts().recolor, 1);
    QTRY_COMPARE(views->refreshCounts().original, 1);
    QTRY_COMPARE(views->refreshCounts().control, 1);
    // Both sides are brought to one pixel format, so the comparison is about the pixels and not
    // about how the viewer stores them.
    QCOMPARE(viewers[0]->image().convertToFormat(QImage::Format_ARGB32), *shown);
    QCOMPARE(viewers[2]->image().size(), shown->size());
    QCOMPARE(qAlpha(viewers[2]->image().pixel(0, 0)), 255);

    // The reds become a transparent group of their own: the key and recolor views show it.
    const auto all = document->palette().GetAllColors();
    // The colors come in pixel order here, so 0 and 1 are the two reds.
    const auto reds = document->createGroup({all[0], all[1]});
    PaletteGroupRemapParams transparent;
    transparent.transparent = true;
    document->changeRecipe(reds, transparent, RecipeControl::Opacity, false);
    // Read before the event loop runs again, so this is still the key color from the time when all
    // pixels shared one group.
    const QRgb keyBefore = viewers[1]->image().pixel(0, 0);
    views->updateControlDisplay();
    views->updateRecolorDisplay();
    QTRY_COMPARE(views->refreshCounts().recolor, 2);
    QTRY_COMPARE(views->refreshCounts().control, 2);
    QCOMPARE(qAlpha(viewers[2]->image().pixel(0, 0)), 0);
    QCOMPARE(qAlpha(viewers[2]->image().pixel(1, 0)), 0);
    QCOMPARE(qAlpha(viewers[2]->image().pixel(2, 0)), 255);
    QVERIFY(viewers[1]->image().pixel(0, 0) != keyBefore);
    // The key paints by group: both reds have one color although their own colors differ, and the
    // green pixel has another.
    QCOMPARE(viewers[1]->image().pixel(0, 0), viewers[1]->image().pixel(1, 0));
    QVERIFY(viewers[1]->image().pixel(0, 0) != viewers[1]->image().pixel(2, 0));
}

void TestImageViews::overlayMarksTheSelection()
{
    views->updateAll();
    // The overlay refresh counts even with nothing selected; its result is then a null image.
    QTRY_COMPARE(views->refreshCounts().overlay, 1);
    for (ImageViewer* viewer : viewers)
        QVERIFY(viewer->selectionOverlay().isNull());

    selection.pick(document->palette().GetAllColors()[2], false);
    views->updateSelectedColorOverlay();
    QTRY_COMPARE(views->refreshCounts().overlay, 2);
    // One picture shared by the three views, marking the green pixel alone.
    const QImage overlay = viewers[0]->selectionOverlay();
    QCOMPARE(overlay.size(), shown->size());
    // The marking colors are left open. It is enough that pixel 2 differs and that the unselected
    // pixels 0 and 3 are alike.
    QVERIFY(overlay.pixel(2, 0) != overlay.pixel(0, 0));
    QCOMPARE(overlay.pixel(0, 0), overlay.pixel(3, 0));
    QCOMPARE(viewers[1]->selectionOverlay(), overlay);
    QCOMPARE(viewers[2]->selectionOverlay(), overlay);

    selection.clearColors();
    views->updateSelectedColorOverlay();
    QTRY_COMPARE(views->refreshCounts().overlay, 3);
    for (ImageViewer* viewer : viewers)
        QVERIFY(viewer->selectionOverlay().isNull());
}

void TestImageViews::withoutImageTheViewsAreCleared()
{
    views->updateAll();
    QTRY_COMPARE(views->refreshCounts().recolor, 1);
    QVERIFY(!viewers[2]->image().isNull());
    // Drops the pointer the lambda returns while the document keeps its set, so the views must go
    // by the function.
    shown.reset();
    views->updateAll();
    QTRY_COMPARE(views->refreshCounts().recolor, 2);
    QTRY_COMPARE(views->refreshCounts().original, 2);
    for (ImageViewer* viewer : viewers)
        QVERIFY(viewer->image().isNull());
}

void TestImageViews::hiddenViewStaysHidden()
{
    // A child widget is visible only when its parents are, so the host has to be on screen before
    // isVisible() says anything.
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    views->setViewShown(viewers[1], false);
    QVERIFY(!viewers[1]->isVisible());
    QVERIFY(viewers[0]->isVisible());
    views->setViewShown(viewers[1], true);
    QVERIFY(viewers[1]->isVisible());
}

void TestImageViews::stoppedViewsMakeNoPictures()
{
    // Requests already due and requests made later are both dropped once the window has gone.
    views->updateAll();
    // No events are handled between these calls, so the requests from updateAll() are still
    // pending when stop() runs.
    views->stop();
    views->updateRecolorDisplay();
    // A timer started after the refreshes' own, with a longer delay, fires after theirs would.
    bool passed = false;
    QTimer::singleShot(100, this, [&] { passed = true; });
    QTRY_VERIFY(passed);
    QCoreApplication::processEvents();
    QCOMPARE(views->refreshCounts().original, 0);
    QCOMPARE(views->refreshCounts().control, 0);
    QCOMPARE(views->refreshCounts().recolor, 0);
    QCOMPARE(views->refreshCounts().overlay, 0);
}

QTEST_MAIN(TestImageViews)
#include "tst_imageviews.moc"
