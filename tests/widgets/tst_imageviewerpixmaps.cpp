// Pictures handed to the viewer as pixmaps are shown as they are: no copy, no conversion, and
// one overlay pixmap can serve several viewers.

#include "widgets/ClickableImage.h"
#include "widgets/ImageViewer.h"

#include <QPixmap>
#include <QTest>
#include <QTimer>

namespace {

ClickableImage *part(const ImageViewer &viewer, const char *name)
{
    return viewer.findChild<ClickableImage *>(QLatin1String(name));
}

QPixmap filled(int width, int height, Qt::GlobalColor color)
{
    QPixmap pixmap(width, height);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

class TestImageViewerPixmaps : public QObject
{
    Q_OBJECT

private slots:
    void imagePixmapIsShownAsItIs();
    void overlayPixmapIsSharedByViewers();
};

void TestImageViewerPixmaps::imagePixmapIsShownAsItIs()
{
    ImageViewer viewer;
    viewer.ZoomIn();
    const QPixmap picture = filled(10, 7, Qt::red);
    viewer.SetImage(picture);
    ClickableImage *base = part(viewer, "baseImage");
    QVERIFY(!base->isHidden());
    QCOMPARE(base->pixmap()->cacheKey(), picture.cacheKey());
    QCOMPARE(base->size(), QSize(20, 14));

    viewer.ClearImage();
    QVERIFY(base->isHidden());
}

void TestImageViewerPixmaps::overlayPixmapIsSharedByViewers()
{
    ImageViewer first;
    ImageViewer second;
    const QPixmap overlay = filled(6, 4, Qt::yellow);
    for (ImageViewer *viewer : {&first, &second}) {
        viewer->SetSelectionOverlay(overlay);
        ClickableImage *shown = part(*viewer, "overlayImage");
        QVERIFY(!shown->isHidden());
        QCOMPARE(shown->pixmap()->cacheKey(), overlay.cacheKey());
        // The pulse starts from invisible, as for an overlay given as an image.
        QVERIFY(viewer->findChild<QTimer *>(QStringLiteral("selectionTimer"))->isActive());
    }
    first.ClearSelectionOverlay();
    QVERIFY(part(first, "overlayImage")->isHidden());
    QCOMPARE(part(second, "overlayImage")->pixmap()->cacheKey(), overlay.cacheKey());
}

QTEST_MAIN(TestImageViewerPixmaps)
#include "tst_imageviewerpixmaps.moc"
