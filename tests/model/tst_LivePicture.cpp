// A picture kept up to date by repainting only the pixels whose colors changed must always equal
// the picture painted anew from the same table, whatever happened to it in between.

#include "model/ImagePositions.h"
#include "model/LivePicture.h"
#include "model/Palette.h"

#include <QTest>

#include <random>

namespace {

constexpr QImage::Format pictureFormat = QImage::Format_ARGB32_Premultiplied;

// An image of `colorCount` colors with runs, transparent pixels and, when `foreign`, colors the
// positions do not know; and its positions.
struct Sheet
{
    QImage image;
    std::shared_ptr<const ImagePositions> positions;
};

Sheet makeSheet(std::mt19937& rng, int width, int height, int colorCount, bool foreign)
{
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> run(1, 3);
    Sheet sheet;
    sheet.image = QImage(width, height, QImage::Format_ARGB32);
    // Distinct colors by construction: the index sits in the color bits.
    const auto colorOf = [](int i) { return qRgba(i & 0xff, (i >> 8) & 0xff, 7 * (i >> 16) + 1, 255); };
    std::uniform_int_distribution<int> pick(0, colorCount - 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const int k = kind(rng);
            const QRgb value = k < 3 ? 0u : k == 3 ? qRgb(250, channel(rng), 251) : colorOf(pick(rng));
            for (int n = run(rng); n > 0 && x < width; --n, ++x)
                sheet.image.setPixel(x, y, value);
        }
    }
    Palette palette;
    for (int i = 0; i < colorCount; ++i)
        palette.addPaletteColor(QColor::fromRgba(colorOf(i)));
    if (!foreign)
        palette.AddImageColors(sheet.image);
    sheet.positions = std::make_shared<const ImagePositions>(sheet.image, palette.GetAllColors());
    sheet.positions->listPixelsByEntry();
    return sheet;
}

std::vector<QRgb> randomTable(std::mt19937& rng, std::size_t size)
{
    std::vector<QRgb> table(size);
    for (QRgb& value : table)
        value = qPremultiply(QRgb(rng()));
    return table;
}

// Changes `count` random entries; the transparent entry only when `transparentToo`.
void change(std::mt19937& rng, const ImagePositions& positions, std::vector<QRgb>& table, std::size_t count,
            bool transparentToo)
{
    std::uniform_int_distribution<std::size_t> entry(0, positions.transparentIndex() - (transparentToo ? 0 : 1));
    for (; count > 0; --count)
        table[entry(rng)] = qPremultiply(QRgb(rng()));
}

// A live picture of a small sheet, shown once.
struct Started
{
    Sheet sheet;
    std::vector<QRgb> table;
    LivePicture live;
    QImage picture;

    explicit Started(std::mt19937& rng) : sheet(makeSheet(rng, 40, 30, 300, false))
    {
        table = randomTable(rng, sheet.positions->tableSize());
        live.show(sheet.positions, table, picture);
    }
    QImage madeAnew() const { return sheet.positions->paint(table, pictureFormat); }
};

} // namespace

class TestLivePicture : public QObject
{
    Q_OBJECT

private slots:
    void equalsAPictureMadeAnew_data();
    void equalsAPictureMadeAnew();
    void fewChangesStayInPlace();
    void unlistedPixelsArePaintedAnew();
    void sharedPixelsAreNotChanged();
    void otherPicturesArePaintedAnew();
    void noPixelsGiveANullPicture();
    void knowsWhatItShows();
};

void TestLivePicture::equalsAPictureMadeAnew_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colorCount");
    QTest::addColumn<bool>("foreign");

    QTest::newRow("few colors") << 23 << 17 << 9 << false;
    QTest::newRow("many colors") << 64 << 48 << 900 << false;
    QTest::newRow("unknown colors") << 31 << 29 << 120 << true;
    QTest::newRow("one row") << 257 << 1 << 40 << false;
    QTest::newRow("wider than sixteen bits") << 300 << 250 << 70000 << true;
}

void TestLivePicture::equalsAPictureMadeAnew()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colorCount);
    QFETCH(bool, foreign);

    std::mt19937 rng(uint(width * 7919 + colorCount));
    for (int sequence = 0; sequence < 12; ++sequence) {
        Sheet sheet = makeSheet(rng, width, height, colorCount, foreign);
        const std::size_t size = sheet.positions->tableSize();
        std::vector<QRgb> table = randomTable(rng, size);
        LivePicture live;
        QImage picture;
        std::uniform_int_distribution<int> what(0, 9);
        for (int step = 0; step < 25; ++step) {
            switch (what(rng)) {
            case 0: // everything
                table = randomTable(rng, size);
                break;
            case 1: // the background too
                change(rng, *sheet.positions, table, 3, true);
                break;
            case 2: // the positions copied, or worked out again and not listed yet
                sheet.positions = what(rng) < 5 ? std::make_shared<const ImagePositions>(*sheet.positions)
                                                : std::make_shared<const ImagePositions>(
                                                      sheet.image, sheet.positions->colors());
                break;
            case 3: // nothing, or the pixels listed now
                sheet.positions->listPixelsByEntry();
                break;
            default:
                change(rng, *sheet.positions, table, std::size_t(what(rng)) * size / 40 + 1, false);
                break;
            }
            live.show(sheet.positions, table, picture);
            QCOMPARE(picture, sheet.positions->paint(table, pictureFormat));
        }
    }
}

void TestLivePicture::fewChangesStayInPlace()
{
    std::mt19937 rng(5);
    Started s(rng);
    const uchar* pixels = s.picture.constBits();
    for (int step = 0; step < 10; ++step) {
        change(rng, *s.sheet.positions, s.table, 2, false);
        s.live.show(s.sheet.positions, s.table, s.picture);
        QCOMPARE(s.picture.constBits(), pixels);
        QCOMPARE(s.picture, s.madeAnew());
    }
}

void TestLivePicture::unlistedPixelsArePaintedAnew()
{
    std::mt19937 rng(8);
    const Sheet sheet = makeSheet(rng, 40, 30, 300, false);
    const ImagePositions unlisted(sheet.image, sheet.positions->colors());
    QVERIFY(!unlisted.pixelsListed());
    const std::vector<QRgb> before = randomTable(rng, unlisted.tableSize());
    std::vector<QRgb> after = before;
    change(rng, unlisted, after, 2, false);
    QImage picture = unlisted.paint(before, pictureFormat);
    const QImage shown = picture.copy();

    QVERIFY(!unlisted.repaint(before, after, picture));
    QCOMPARE(picture, shown);
    unlisted.listPixelsByEntry();
    QVERIFY(unlisted.pixelsListed());
    QVERIFY(unlisted.repaint(before, after, picture));
    QCOMPARE(picture, unlisted.paint(after, pictureFormat));
}

void TestLivePicture::sharedPixelsAreNotChanged()
{
    std::mt19937 rng(6);
    Started s(rng);
    const QImage heldElsewhere = s.picture;
    const QImage before = heldElsewhere.copy();

    change(rng, *s.sheet.positions, s.table, 5, false);
    s.live.show(s.sheet.positions, s.table, s.picture);
    QCOMPARE(s.picture, s.madeAnew());
    QCOMPARE(heldElsewhere, before);
}

void TestLivePicture::otherPicturesArePaintedAnew()
{
    std::mt19937 rng(7);
    Started s(rng);

    // Changed since it was made.
    s.picture.setPixel(3, 4, qRgb(1, 2, 3));
    change(rng, *s.sheet.positions, s.table, 2, false);
    s.live.show(s.sheet.positions, s.table, s.picture);
    QCOMPARE(s.picture, s.madeAnew());

    // Other pictures of the same size: one of its own, one shared, one not premultiplied.
    QImage other(s.picture.size(), pictureFormat);
    other.fill(Qt::green);
    const uchar* otherPixels = other.constBits();
    change(rng, *s.sheet.positions, s.table, 2, false);
    s.live.show(s.sheet.positions, s.table, other);
    QCOMPARE(other, s.madeAnew());
    QCOMPARE(other.constBits(), otherPixels);

    QImage shared(s.picture.size(), pictureFormat);
    shared.fill(Qt::green);
    const QImage heldElsewhere = shared;
    s.live.show(s.sheet.positions, s.table, shared);
    QCOMPARE(shared, s.madeAnew());
    QCOMPARE(heldElsewhere.pixel(0, 0), QColor(Qt::green).rgba());

    QImage straight(s.picture.size(), QImage::Format_ARGB32);
    straight.fill(Qt::green);
    s.live.show(s.sheet.positions, s.table, straight);
    QCOMPARE(straight.format(), pictureFormat);
    QCOMPARE(straight, s.madeAnew());
}

void TestLivePicture::noPixelsGiveANullPicture()
{
    Palette palette;
    palette.addPaletteColor(QColor(Qt::red));
    const auto none = std::make_shared<const ImagePositions>(QImage(), palette.GetAllColors());
    LivePicture live;
    QImage picture(4, 4, pictureFormat);
    live.show(none, std::vector<QRgb>(none->tableSize(), 0), picture);
    QVERIFY(picture.isNull());
    live.show(nullptr, {}, picture);
    QVERIFY(picture.isNull());
}

void TestLivePicture::knowsWhatItShows()
{
    std::mt19937 rng(9);
    Started s(rng);
    QVERIFY(s.live.shows(s.sheet.positions, s.table, s.picture));

    std::vector<QRgb> changed = s.table;
    change(rng, *s.sheet.positions, changed, 1, false);
    QVERIFY(!s.live.shows(s.sheet.positions, changed, s.picture));
    const auto copied = std::make_shared<const ImagePositions>(*s.sheet.positions);
    QVERIFY(!s.live.shows(copied, s.table, s.picture));
    QVERIFY(!s.live.shows(s.sheet.positions, s.table, s.picture.copy()));
    QImage touched = s.picture;
    touched.setPixel(0, 0, 0);
    QVERIFY(!s.live.shows(s.sheet.positions, s.table, touched));
}

QTEST_MAIN(TestLivePicture)
#include "tst_LivePicture.moc"
