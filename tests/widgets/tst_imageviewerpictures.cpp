// Pictures handed to the viewer are shown as they are: their pixels are shared, not copied, one
// overlay can serve several viewers, and a picture taken back is the only holder of its pixels,
// so that it can change in place.

#include "widgets/ClickableImage.h"
#include "widgets/ImageViewer.h"

#include <QImage>
#include <QTest>
#include <QTimer>

namespace {

ClickableImage* part(const ImageViewer& viewer, const char* name)
{
    return viewer.findChild<ClickableImage*>(QLatin1String(name));
}

QImage filled(int width, int height, QRgb color, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(width, height, format);
    image.fill(color);
    return image;
}

} // namespace

class TestImageViewerPictures : public QObject
{
    Q_OBJECT

private slots:
    void premultipliedImageIsShownAsItIs();
    void straightImageIsConvertedOnce();
    void overlayIsSharedByViewers();
    void takenPicturesAreHeldNowhereElse();
};

void TestImageViewerPictures::premultipliedImageIsShownAsItIs()
{
    ImageViewer viewer;
    viewer.ZoomIn();
    const QImage picture = filled(10, 7, qRgb(255, 0, 0));
    viewer.SetImage(picture);
    ClickableImage* base = part(viewer, "baseImage");
    QVERIFY(!base->isHidden());
    QCOMPARE(base->picture().constBits(), picture.constBits());
    QCOMPARE(viewer.image().constBits(), picture.constBits());
    QCOMPARE(base->size(), QSize(20, 14));

    viewer.ClearImage();
    QVERIFY(base->isHidden());
    QVERIFY(viewer.image().isNull());
}

void TestImageViewerPictures::straightImageIsConvertedOnce()
{
    ImageViewer viewer;
    const QImage straight = filled(4, 3, qRgba(200, 100, 50, 128), QImage::Format_ARGB32);
    viewer.SetImage(straight);
    const QImage shown = part(viewer, "baseImage")->picture();
    QCOMPARE(shown.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown, straight.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // What is drawn is the converted picture itself, not another conversion per paint.
    QCOMPARE(viewer.image().constBits(), shown.constBits());
}

void TestImageViewerPictures::overlayIsSharedByViewers()
{
    ImageViewer first;
    ImageViewer second;
    const QImage overlay = filled(6, 4, qRgb(255, 255, 0));
    for (ImageViewer* viewer : {&first, &second}) {
        viewer->SetSelectionOverlay(overlay);
        ClickableImage* shown = part(*viewer, "overlayImage");
        QVERIFY(!shown->isHidden());
        QCOMPARE(shown->picture().constBits(), overlay.constBits());
        // The pulse starts from invisible.
        QVERIFY(viewer->findChild<QTimer*>(QStringLiteral("selectionTimer"))->isActive());
    }
    first.ClearSelectionOverlay();
    QVERIFY(part(first, "overlayImage")->isHidden());
    QVERIFY(!first.findChild<QTimer*>(QStringLiteral("selectionTimer"))->isActive());
    QCOMPARE(second.selectionOverlay().constBits(), overlay.constBits());
}

void TestImageViewerPictures::takenPicturesAreHeldNowhereElse()
{
    ImageViewer viewer;
    viewer.SetImage(filled(5, 5, qRgb(0, 0, 255)));
    viewer.SetSelectionOverlay(filled(5, 5, qRgb(255, 255, 0)));

    QImage image = viewer.takeImage();
    QImage overlay = viewer.takeSelectionOverlay();
    QVERIFY(part(viewer, "baseImage")->isHidden());
    QVERIFY(part(viewer, "overlayImage")->isHidden());
    QVERIFY(viewer.image().isNull());
    QVERIFY(viewer.selectionOverlay().isNull());

    // Asking for writable pixels copies shared ones; these stay where they are.
    for (QImage* taken : {&image, &overlay}) {
        const uchar* before = taken->constBits();
        QCOMPARE(static_cast<const uchar*>(taken->bits()), before);
    }
    image.setPixel(2, 2, qRgb(0, 255, 0));
    viewer.SetImage(image);
    QCOMPARE(viewer.image().pixel(2, 2), qRgb(0, 255, 0));
    QVERIFY(!part(viewer, "baseImage")->isHidden());
}

QTEST_MAIN(TestImageViewerPictures)
#include "tst_imageviewerpictures.moc"
