// An indexed picture drawn from its converted part in sight must look as the whole picture
// converted and drawn does, however the picture, its colors or the part in sight change.

#include "widgets/ConvertedPart.h"

#include <QPainter>
#include <QTest>

#include <random>

namespace {

// An indexed picture of opaque colors and a transparent one, with padded rows.
QImage makePicture(std::mt19937& rng, int width, int height)
{
    QImage picture(width, height, QImage::Format_Indexed8);
    QVector<QRgb> colors{0};
    for (int c = 1; c < 20; ++c)
        colors.push_back(0xff000000u | (rng() & 0xffffffu));
    picture.setColorTable(colors);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, uint(rng() % uint(colors.size())));
    return picture;
}

// What the painter makes of one draw, clipped to the part in sight, on a transparent canvas.
template <typename Draw> QImage drawn(QSize canvas, const QRect& visible, Draw draw)
{
    QImage result(canvas, QImage::Format_ARGB32_Premultiplied);
    result.fill(0);
    QPainter painter(&result);
    painter.setClipRect(visible);
    draw(painter);
    return result;
}

} // namespace

class TestConvertedPart : public QObject
{
    Q_OBJECT

private slots:
    void looksAsTheWholePictureDrawn_data();
    void looksAsTheWholePictureDrawn();
    void followsChangesOfThePicture();
    void zoomedFarOutDrawsThePictureItself();
};

void TestConvertedPart::looksAsTheWholePictureDrawn_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QRect>("visible");

    for (const int zoom : {1, 3}) {
        QTest::addRow("zoom %d, all in sight", zoom) << zoom << QRect(0, 0, 400, 300);
        QTest::addRow("zoom %d, middle part", zoom) << zoom << QRect(37, 21, 50, 40);
        QTest::addRow("zoom %d, corner past the picture", zoom) << zoom << QRect(40, 30, 400, 300);
        QTest::addRow("zoom %d, one pixel", zoom) << zoom << QRect(8, 9, 1, 1);
    }
}

void TestConvertedPart::looksAsTheWholePictureDrawn()
{
    QFETCH(int, zoom);
    QFETCH(QRect, visible);
    std::mt19937 rng{uint(zoom)};
    const QImage picture = makePicture(rng, 61, 43);
    const QRect target(5, 7, picture.width() * zoom, picture.height() * zoom);
    const QImage whole = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize canvas(400, 300);

    ConvertedPart part;
    const QImage fromPart =
        drawn(canvas, visible, [&](QPainter& p) { part.draw(p, target, visible, picture); });
    const QImage reference = drawn(canvas, visible, [&](QPainter& p) { p.drawImage(target, whole); });
    QCOMPARE(fromPart, reference);
    QVERIFY(!part.convertedSource().isEmpty());
    QVERIFY(picture.rect().contains(part.convertedSource()));
}

void TestConvertedPart::followsChangesOfThePicture()
{
    std::mt19937 rng(4);
    QImage picture = makePicture(rng, 61, 43);
    const QRect target(0, 0, picture.width() * 2, picture.height() * 2);
    const QSize canvas(target.size());
    ConvertedPart part;
    const auto check = [&](const QRect& visible) {
        const QImage whole = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(drawn(canvas, visible, [&](QPainter& p) { part.draw(p, target, visible, picture); }),
                 drawn(canvas, visible, [&](QPainter& p) { p.drawImage(target, whole); }));
    };

    const QRect left(0, 0, 40, 86);
    check(left);
    // Pixels changed in place, where the part kept converted lies.
    for (int y = 0; y < 10; ++y)
        picture.setPixel(3, y, uint(y % 5));
    check(left);
    // The colors alone.
    QVector<QRgb> colors = picture.colorTable();
    colors[1] = qRgb(1, 2, 3);
    colors[2] = 0;
    picture.setColorTable(colors);
    check(left);
    // Scrolled past what was converted, and back.
    check(QRect(80, 30, 40, 56));
    check(left);
}

void TestConvertedPart::zoomedFarOutDrawsThePictureItself()
{
    std::mt19937 rng(5);
    const QImage picture = makePicture(rng, 160, 96);
    const QRect target(0, 0, 20, 12);
    ConvertedPart part;
    const QImage whole = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage fromPart =
        drawn(QSize(20, 12), target, [&](QPainter& p) { part.draw(p, target, target, picture); });
    QVERIFY(part.convertedSource().isEmpty());
    // Both sample the same pixels when shrinking by a whole factor without smoothing.
    QCOMPARE(fromPart, drawn(QSize(20, 12), target, [&](QPainter& p) { p.drawImage(target, whole); }));
}

QTEST_MAIN(TestConvertedPart)
#include "tst_convertedpart.moc"
