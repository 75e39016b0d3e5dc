// A picture kept up to date by repainting only the pixels whose colors changed must always equal
// the picture painted anew from the same table, whatever happened to it in between.

#include "model/ImagePositions.h"
#include "model/LivePicture.h"
#include "model/Palette.h"

#include <cstdint>

#include <QTest>

#include <cstring>
#include <random>

namespace {

// Format of the pictures painted from direct tables. Those tables hold premultiplied values, which
// is why randomTable and change pass each value through qPremultiply.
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
            // Of ten kinds, three give a transparent run, one a color outside colorOf and six a
            // palette color. The outside color has blue 251, while colorOf gives blue 1 or 8 for
            // up to 70000 colors, so the two cannot meet. Index 70000, for example, would be red
            // 112, green 17, blue 8.
            const QRgb value = k < 3 ? 0u : k == 3 ? qRgb(250, channel(rng), 251) : colorOf(pick(rng));
            for (int n = run(rng); n > 0 && x < width; --n, ++x)
                sheet.image.setPixel(x, y, value);
        }
    }
    Palette palette;
    // Every color is added whether or not the image drew it, so the positions may also hold
    // entries without a pixel.
    for (int i = 0; i < colorCount; ++i)
        palette.addPaletteColor(QColor::fromRgba(colorOf(i)));
    // The outside colors are drawn in both cases; adding the image's colors here is what makes
    // them known to the positions.
    if (!foreign)
        palette.AddImageColors(sheet.image);
    sheet.positions = std::make_shared<const ImagePositions>(sheet.image, palette.GetAllColors());
    // Repainting in place needs this list, so sheets are handed out with it made. Tests that need
    // unlisted positions build their own from the same image and colors.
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
    // The distribution includes its upper bound, so taking one off leaves the transparent entry
    // out. That needs at least one entry before it, or the unsigned bound would wrap around.
    std::uniform_int_distribution<std::size_t> entry(0,
                                                     positions.transparentIndex() - (transparentToo ? 0 : 1));
    // An entry may be drawn twice, so count is the most entries that change, not the exact number.
    for (; count > 0; --count)
        table[entry(rng)] = qPremultiply(QRgb(rng()));
}

// An indexed table of `size` entries using up to all 256 numbers, with colors of every alpha.
IndexedTable randomIndexed(std::mt19937& rng, std::size_t size)
{
    IndexedTable table;
    // Between 1 and 256 colors, so that each number into them fits the quint8 entries. The colors
    // are not premultiplied, unlike the direct tables, because the color table of an indexed
    // QImage takes plain ARGB values.
    table.colors.resize(int(rng() % 256 + 1));
    for (QRgb& color : table.colors)
        color = QRgb(rng());
    table.entries.resize(size);
    for (quint8& entry : table.entries)
        entry = quint8(rng() % std::uint32_t(table.colors.size()));
    return table;
}

void change(std::mt19937& rng, const ImagePositions& positions, IndexedTable& table, std::size_t count,
            bool transparentToo)
{
    std::uniform_int_distribution<std::size_t> entry(0,
                                                     positions.transparentIndex() - (transparentToo ? 0 : 1));
    // The new number may equal the old one: with a single color every draw gives 0 and no entry
    // changes.
    for (; count > 0; --count)
        table.entries[entry(rng)] = quint8(rng() % std::uint32_t(table.colors.size()));
    // Now and then the colors too, which alone changes no pixel.
    if (rng() % 3 == 0)
        table.colors[int(rng() % std::uint32_t(table.colors.size()))] = QRgb(rng());
}

// The unnamed argument only selects the overload by its type, so that checkSequences can ask for a
// table of either kind with the same call.
std::vector<QRgb> randomTable(std::mt19937& rng, const std::vector<QRgb>&, std::size_t size)
{
    return randomTable(rng, size);
}

IndexedTable randomTable(std::mt19937& rng, const IndexedTable&, std::size_t size)
{
    return randomIndexed(rng, size);
}

QImage paintAnew(const ImagePositions& positions, const std::vector<QRgb>& table)
{
    return positions.paint(table, pictureFormat);
}

QImage paintAnew(const ImagePositions& positions, const IndexedTable& table)
{
    return positions.paint(table.entries, table.colors);
}

// Random steps on live pictures of random sheets, each checked against a picture painted anew.
template <typename Table> void checkSequences(int width, int height, int colorCount, bool foreign)
{
    // The seed depends on the size and color count alone, so a failure repeats, and the direct and
    // indexed cases of one size start from the same sheet.
    std::mt19937 rng(uint(width * 7919 + colorCount));
    for (int sequence = 0; sequence < 12; ++sequence) {
        Sheet sheet = makeSheet(rng, width, height, colorCount, foreign);
        const std::size_t size = sheet.positions->tableSize();
        Table table = randomTable(rng, Table(), size);
        // Both outlive the steps of a sequence, so each step starts from what the earlier ones
        // left behind. The picture is null at first, which makes the first show create it.
        LivePicture live;
        QImage picture;
        std::uniform_int_distribution<int> what(0, 9);
        for (int step = 0; step < 25; ++step) {
            switch (what(rng)) {
            case 0: // everything
                table = randomTable(rng, Table(), size);
                break;
            case 1: // the background too
                change(rng, *sheet.positions, table, 3, true);
                break;
            case 2: // the positions copied, or worked out again and not listed yet
                // Either way the positions become another object for the same image and colors, so
                // the table keeps its size and stays usable. Positions worked out again remain
                // unlisted until a later step lists them.
                sheet.positions =
                    what(rng) < 5
                        ? std::make_shared<const ImagePositions>(*sheet.positions)
                        : std::make_shared<const ImagePositions>(sheet.image, sheet.positions->colors());
                break;
            case 3: // nothing, or the pixels listed now
                sheet.positions->listPixelsByEntry();
                break;
            default:
                // The number of draws runs from 1 to somewhat under a quarter of the table: with
                // 400 entries, from 1 to 9 * 400 / 40 + 1 = 91. Both small and large changes
                // therefore occur.
                change(rng, *sheet.positions, table, std::size_t(what(rng)) * size / 40 + 1, false);
                break;
            }
            live.show(sheet.positions, table, picture);
            const QImage expected = paintAnew(*sheet.positions, table);
            // The format is compared first so that a wrong kind of picture is reported as such and
            // not just as differing images.
            QCOMPARE(picture.format(), expected.format());
            QCOMPARE(picture, expected);
        }
    }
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
        // The table needs the size of the positions, so it is made after the sheet; the show that
        // follows leaves live, table and picture in step for the test to disturb.
        table = randomTable(rng, sheet.positions->tableSize());
        live.show(sheet.positions, table, picture);
    }
    // Paints from the table as it is at the time of the call, so a test changes the table and
    // shows it before comparing.
    QImage madeAnew() const { return sheet.positions->paint(table, pictureFormat); }
};

} // namespace

// The first test takes both kinds of table through random sequences. The others each pin down one
// rule: when pixels are stored in place, when ImagePositions::repaint declines, and what counts as
// the picture already shown. Where the buffer matters, they compare the address from constBits as
// well as the pixels.
class TestLivePicture : public QObject
{
    Q_OBJECT

private slots:
    void equalsAPictureMadeAnew_data();
    void equalsAPictureMadeAnew();
    void fewChangesStayInPlace();
    void unlistedPixelsArePaintedAnew();
    void stoppedListingListsNothing();
    void dominantColorsArePaintedAnew_data();
    void dominantColorsArePaintedAnew();
    void sharedPixelsAreNotChanged();
    void otherPicturesArePaintedAnew();
    void noPixelsGiveANullPicture();
    void knowsWhatItShows();
    void newColorsAloneKeepThePixels();
    void switchesBetweenKinds();
};

void TestLivePicture::equalsAPictureMadeAnew_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colorCount");
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<bool>("indexed");

    for (const bool indexed : {false, true}) {
        const char* kind = indexed ? "indexed" : "direct";
        // Odd widths pad the rows of indexed pictures.
        QTest::addRow("%s, few colors", kind) << 23 << 17 << 9 << false << indexed;
        // 64 pixels fill their 64-byte indexed rows exactly, while a row of 23 pixels takes 24
        // bytes and one of 257 takes 260.
        QTest::addRow("%s, many colors", kind) << 64 << 48 << 900 << false << indexed;
        QTest::addRow("%s, unknown colors", kind) << 31 << 29 << 120 << true << indexed;
        QTest::addRow("%s, one row", kind) << 257 << 1 << 40 << false << indexed;
        // With 70000 colors the entry numbers pass 65535, so storing them in sixteen bits would
        // mix up colors.
        QTest::addRow("%s, wider than sixteen bits", kind) << 300 << 250 << 70000 << true << indexed;
    }
}

void TestLivePicture::equalsAPictureMadeAnew()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colorCount);
    QFETCH(bool, foreign);
    QFETCH(bool, indexed);
    // The kind of table is a template argument, so the flag from the data row has to be turned
    // into a type here.
    if (indexed)
        checkSequences<IndexedTable>(width, height, colorCount, foreign);
    else
        checkSequences<std::vector<QRgb>>(width, height, colorCount, foreign);
}

void TestLivePicture::fewChangesStayInPlace()
{
    std::mt19937 rng(5);
    Started s(rng);
    // constBits does not detach, so this is the buffer of the first show. A newly made picture, or
    // a detached copy, would have its pixels elsewhere.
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
    // Built from the same image and the same colors as the sheet's positions, but without the
    // listing that makeSheet does.
    const ImagePositions unlisted(sheet.image, sheet.positions->colors());
    QVERIFY(!unlisted.pixelsListed());
    const std::vector<QRgb> before = randomTable(rng, unlisted.tableSize());
    std::vector<QRgb> after = before;
    change(rng, unlisted, after, 2, false);
    QImage picture = unlisted.paint(before, pictureFormat);
    // A deep copy, since a plain one would leave picture sharing its pixels and so change the case
    // being tested.
    const QImage shown = picture.copy();

    // Without a list repaint returns false and leaves the picture as it was; a caller then has to
    // paint it anew.
    QVERIFY(!unlisted.repaint(before, after, picture));
    QCOMPARE(picture, shown);
    unlisted.listPixelsByEntry();
    QVERIFY(unlisted.pixelsListed());
    // The same call with the same arguments now succeeds, so the list alone made the difference.
    QVERIFY(unlisted.repaint(before, after, picture));
    QCOMPARE(picture, unlisted.paint(after, pictureFormat));
}

void TestLivePicture::stoppedListingListsNothing()
{
    std::mt19937 rng(9);
    const Sheet sheet = makeSheet(rng, 40, 30, 300, false);
    const ImagePositions positions(sheet.image, sheet.positions->colors());
    const std::vector<QRgb> before = randomTable(rng, positions.tableSize());
    std::vector<QRgb> after = before;
    change(rng, positions, after, 2, false);
    QImage picture = positions.paint(before, pictureFormat);
    const QImage shown = picture.copy();

    // Told to stop, the listing leaves no list behind, so repaints keep painting anew...
    const std::atomic<bool> stop{true};
    // The flag is already set before the call, so the outcome does not depend on timing. The
    // result tells whether the list was made.
    QVERIFY(!positions.listPixelsByEntry(&stop));
    QVERIFY(!positions.pixelsListed());
    QVERIFY(!positions.repaint(before, after, picture));
    QCOMPARE(picture, shown);

    // ...and the next listing is made whole.
    const std::atomic<bool> go{false};
    // A stopped listing must not count as done: the same object can be listed again, and the
    // repaint refused above then works.
    QVERIFY(positions.listPixelsByEntry(&go));
    QVERIFY(positions.pixelsListed());
    QVERIFY(positions.repaint(before, after, picture));
    QCOMPARE(picture, positions.paint(after, pictureFormat));
}

void TestLivePicture::dominantColorsArePaintedAnew_data()
{
    QTest::addColumn<QString>("changed");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("the rare color") << "rare" << true;
    QTest::newRow("the dominant color") << "dominant" << false;
    QTest::newRow("both") << "both" << false;
    QTest::newRow("neither") << "neither" << true;
}

void TestLivePicture::dominantColorsArePaintedAnew()
{
    // A color of more pixels than are ever stored one by one is counted, not listed: a change
    // of it paints anew, and a change of only the rare color still stores its pixels in place.
    QFETCH(QString, changed);
    QFETCH(bool, inPlace);
    const QRgb dominant = qRgb(10, 200, 30);
    const QRgb rare = qRgb(240, 20, 90);
    QImage image(37, 21, QImage::Format_ARGB32);
    image.fill(dominant);
    // Nine pixels, at x = 3, 6, up to 27. With the transparent corner that leaves 777 - 9 - 1 =
    // 767 pixels of the dominant color.
    for (int x = 3; x < 30; x += 3)
        image.setPixel(x, 7, rare);
    image.setPixel(0, 0, 0u);
    Palette palette;
    palette.AddImageColors(image);
    const ImagePositions positions(image, palette.GetAllColors());
    positions.listPixelsByEntry();
    // Both lookups are dereferenced unchecked, which holds because the palette took its colors
    // from this very image.
    const std::size_t dominantEntry = *positions.indexOf(dominant);
    const std::size_t rareEntry = *positions.indexOf(rare);

    // All other entries stay 0 in both tables, so the two named colors are the only possible
    // difference between them.
    std::vector<QRgb> before(positions.tableSize(), 0);
    before[dominantEntry] = qPremultiply(qRgba(1, 2, 3, 200));
    before[rareEntry] = qPremultiply(qRgba(4, 5, 6, 100));
    std::vector<QRgb> after = before;
    if (changed == "rare" || changed == "both")
        after[rareEntry] = qPremultiply(qRgba(200, 100, 50, 255));
    if (changed == "dominant" || changed == "both")
        after[dominantEntry] = qPremultiply(qRgba(9, 90, 190, 255));
    QImage picture = positions.paint(before, pictureFormat);
    const QImage shown = picture.copy();

    // With neither color changed the tables are equal, and repaint still reports success, having
    // nothing to store.
    QCOMPARE(positions.repaint(before, after, picture), inPlace);
    // A refusal covers the whole change: when both colors differ, the rare one must not have been
    // stored either, so the picture still equals the one shown before.
    QCOMPARE(picture, inPlace ? positions.paint(after, pictureFormat) : shown);
}

void TestLivePicture::sharedPixelsAreNotChanged()
{
    std::mt19937 rng(6);
    Started s(rng);
    // Assigning a QImage shares the pixels, so the picture is no longer their only owner. The deep
    // copy below records what this holder must still see afterwards.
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
    // The pixel set above has a color that the last table did not put there. Storing just the
    // pixels of the two changed entries could leave it standing, so the picture has to be
    // recognized as altered.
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
    // A picture with the right size and format and pixels of its own is painted over in its own
    // buffer, even though live has not shown it before.
    QCOMPARE(other.constBits(), otherPixels);

    QImage shared(s.picture.size(), pictureFormat);
    shared.fill(Qt::green);
    // The second holder must keep its green, so the picture has to move to other pixels before it
    // is painted.
    const QImage heldElsewhere = shared;
    s.live.show(s.sheet.positions, s.table, shared);
    QCOMPARE(shared, s.madeAnew());
    QCOMPARE(heldElsewhere.pixel(0, 0), QColor(Qt::green).rgba());

    QImage straight(s.picture.size(), QImage::Format_ARGB32);
    straight.fill(Qt::green);
    s.live.show(s.sheet.positions, s.table, straight);
    // The size fits but the format does not, so the picture is replaced by one in the format of
    // the table's kind.
    QCOMPARE(straight.format(), pictureFormat);
    QCOMPARE(straight, s.madeAnew());
}

void TestLivePicture::noPixelsGiveANullPicture()
{
    Palette palette;
    palette.addPaletteColor(QColor(Qt::red));
    const auto none = std::make_shared<const ImagePositions>(QImage(), palette.GetAllColors());
    LivePicture live;
    // Starts with pixels, so that a null picture after the first show is the work of show and not
    // the initial state.
    QImage picture(4, 4, pictureFormat);
    live.show(none, std::vector<QRgb>(none->tableSize(), 0), picture);
    QVERIFY(picture.isNull());
    // The positions themselves may be null; both kinds of table have to accept that and give a
    // null picture.
    live.show(nullptr, std::vector<QRgb>(), picture);
    QVERIFY(picture.isNull());
    // Every entry points at number 0, so a single color is enough to make the table valid.
    live.show(none, IndexedTable{std::vector<quint8>(none->tableSize(), 0), {0}}, picture);
    QVERIFY(picture.isNull());
    live.show(nullptr, IndexedTable(), picture);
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
    // Equal in content but another object: positions are told apart by identity, so a copy does
    // not count as shown.
    const auto copied = std::make_shared<const ImagePositions>(*s.sheet.positions);
    QVERIFY(!s.live.shows(copied, s.table, s.picture));
    // Equal pixels in another buffer do not count as the shown picture either.
    QVERIFY(!s.live.shows(s.sheet.positions, s.table, s.picture.copy()));
    QImage touched = s.picture;
    // Writing detaches this copy from s.picture, which keeps its pixels; whatever color stood here
    // before, the written copy is no longer the one shown.
    touched.setPixel(0, 0, 0);
    QVERIFY(!s.live.shows(s.sheet.positions, s.table, touched));
}

void TestLivePicture::newColorsAloneKeepThePixels()
{
    std::mt19937 rng(10);
    // Not listed: a change of the colors alone must not need the list.
    const Sheet sheet = makeSheet(rng, 41, 30, 300, false);
    const auto positions = std::make_shared<const ImagePositions>(sheet.image, sheet.positions->colors());
    IndexedTable table = randomIndexed(rng, positions->tableSize());
    LivePicture live;
    QImage picture;
    live.show(positions, table, picture);
    // The address, together with the deep copy below, lets the test check that the buffer stays
    // and that the numbers in it do too.
    const uchar* pixels = picture.constBits();
    const QImage before = picture.copy();

    for (QRgb& color : table.colors)
        color = QRgb(rng());
    // A change of the colors alone already makes the picture out of date, although its pixels can
    // stay.
    QVERIFY(!live.shows(positions, table, picture));
    live.show(positions, table, picture);
    QCOMPARE(picture.constBits(), pixels);
    QCOMPARE(picture, positions->paint(table.entries, table.colors));
    QVERIFY(live.shows(positions, table, picture));
    // The images differ in their colors by now, so the stored numbers are compared as bytes. Only
    // the width is compared: a row of 41 pixels takes 44 bytes, and the last three are padding.
    for (int y = 0; y < picture.height(); ++y)
        QCOMPARE(std::memcmp(picture.constScanLine(y), before.constScanLine(y), std::size_t(picture.width())),
                 0);
}

void TestLivePicture::switchesBetweenKinds()
{
    std::mt19937 rng(11);
    const Sheet sheet = makeSheet(rng, 40, 30, 300, false);
    const std::vector<QRgb> direct = randomTable(rng, sheet.positions->tableSize());
    const IndexedTable indexed = randomIndexed(rng, sheet.positions->tableSize());
    LivePicture live;
    QImage picture;
    // The first round starts from a null picture; the second adds the way back from indexed to
    // direct.
    for (int round = 0; round < 2; ++round) {
        live.show(sheet.positions, direct, picture);
        QCOMPARE(picture.format(), pictureFormat);
        QCOMPARE(picture, sheet.positions->paint(direct, pictureFormat));
        // The same positions and picture do not suffice: asked about a table of the other kind,
        // shows must answer no.
        QVERIFY(!live.shows(sheet.positions, indexed, picture));

        live.show(sheet.positions, indexed, picture);
        QCOMPARE(picture.format(), QImage::Format_Indexed8);
        QCOMPARE(picture, sheet.positions->paint(indexed.entries, indexed.colors));
        QVERIFY(!live.shows(sheet.positions, direct, picture));
        QVERIFY(live.shows(sheet.positions, indexed, picture));
    }
}

QTEST_MAIN(TestLivePicture)
#include "tst_LivePicture.moc"
