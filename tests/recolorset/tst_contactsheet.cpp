// The contact sheet's cells against their pictures, enlarged pixel by pixel here; the labels are
// only located (their pixels depend on the fonts), never compared.

#include "recolorset/ContactSheet.h"

#include <QtTest>

#include <random>
#include <stdexcept>
#include <vector>

namespace {

using Pictures = std::vector<std::vector<QImage>>;

// A picture of random straight values, many of them translucent or fully transparent with color
// bits, which a round trip through premultiplied pixels would change.
QImage picture(int width, int height, unsigned seed)
{
    // The generator's output is fixed by the C++ standard, so a seed gives the same picture on
    // each run and a reported difference can be reproduced.
    std::mt19937 rng(seed);
    QImage made(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb value = QRgb(rng());
            // A second draw decides the alpha: about one pixel in four is opaque, the others get 0
            // to 39. A drawn alpha of 200 becomes 200 % 40 = 0, which makes that pixel transparent
            // while its color bits stay.
            const int alpha = int(rng() % 4) == 0 ? 255 : qAlpha(value) % 40;
            made.setPixel(x, y, qRgba(qRed(value), qGreen(value), qBlue(value), alpha));
        }
    return made;
}

// One row of `columns` pictures per size, each picture one pixel wider than the one before it.
Pictures pictures(const std::vector<QSize>& sizes, int columns)
{
    Pictures made;
    unsigned seed = 1;
    for (const QSize& size : sizes) {
        made.emplace_back();
        // The seed runs on through columns and rows, so a cell that shows its neighbor's picture
        // is noticed. A size of 6 x 5 with three columns gives widths of 6, 7 and 8.
        for (int c = 0; c < columns; ++c)
            made.back().push_back(picture(size.width() + c, size.height(), seed++));
    }
    return made;
}

QStringList names(const QString& stem, int count)
{
    QStringList made;
    for (int i = 0; i < count; ++i)
        made << stem.arg(i + 1);
    return made;
}

// The first pixel of the cell that is not its picture's pixel under it, or an empty string.
QString cellDifference(const QImage& sheet, const QRect& cell, const QImage& picture, int zoom)
{
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            // Integer division maps a block of zoom x zoom sheet pixels to one picture pixel: at
            // zoom 3, x from 0 to 2 reads pixel 0 and x from 3 to 5 reads pixel 1. An empty cell
            // compares nothing and yields the empty string too, so the cell's size needs a check
            // of its own.
            const QRgb wanted = straight.pixel(x / zoom, y / zoom);
            const QRgb found = sheet.pixel(cell.left() + x, cell.top() + y);
            if (found != wanted)
                return QStringLiteral("at %1,%2 of the cell: %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(found, 8, 16)
                    .arg(wanted, 8, 16);
        }
    return QString();
}

} // namespace

// Lets a QVariant carry the sizes, which addColumn and QFETCH rely on. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(std::vector<QSize>)

class TestContactSheet : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot with the _data suffix first and then calls the test once per row of
    // its table, so the two names must stay paired.
    void cellsHoldTheEnlargedPictures_data();
    void cellsHoldTheEnlargedPictures();
    void cellsLabelsAndBackgroundKeepApart_data();
    void cellsLabelsAndBackgroundKeepApart();
    void nullPicturesLeaveTheirPlaceEmpty();
    void badSheetsAreRefused_data();
    void badSheetsAreRefused();
};

void TestContactSheet::cellsHoldTheEnlargedPictures_data()
{
    QTest::addColumn<std::vector<QSize>>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("zoom");
    QTest::newRow("zoom 1") << std::vector<QSize>{{6, 5}, {6, 5}} << 3 << 1;
    QTest::newRow("zoom 3") << std::vector<QSize>{{6, 5}, {6, 5}} << 3 << 3;
    // Column 0 holds widths of 3, 12 and 1 here, so neither the column positions nor the row
    // heights can be taken from a single row.
    QTest::newRow("rows of different sizes, zoom 1") << std::vector<QSize>{{3, 9}, {12, 2}, {1, 1}} << 2 << 1;
    QTest::newRow("rows of different sizes, zoom 3") << std::vector<QSize>{{3, 9}, {12, 2}, {1, 1}} << 2 << 3;
    QTest::newRow("one cell, zoom 5") << std::vector<QSize>{{4, 4}} << 1 << 5;
}

void TestContactSheet::cellsHoldTheEnlargedPictures()
{
    QFETCH(std::vector<QSize>, rows);
    QFETCH(int, columns);
    QFETCH(int, zoom);
    const Pictures given = pictures(rows, columns);
    const ContactSheet sheet(names(QStringLiteral("sprite %1"), int(rows.size())),
                             names(QStringLiteral("Variant %1"), columns), given, zoom);
    const QImage rendered = sheet.render();
    QCOMPARE(rendered.format(), QImage::Format_ARGB32);
    QCOMPARE(rendered.size(), sheet.size());
    for (int s = 0; s < int(rows.size()); ++s)
        for (int v = 0; v < columns; ++v) {
            const QImage& source = given[std::size_t(s)][std::size_t(v)];
            const QRect cell = sheet.cellRect(s, v);
            // The size and the bounds are settled before any pixel is compared, because
            // cellDifference reads the picture at x / zoom and the sheet at the cell's offset
            // without checking either.
            QCOMPARE(cell.size(), source.size() * zoom);
            QVERIFY(rendered.rect().contains(cell));
            const QString difference = cellDifference(rendered, cell, source, zoom);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("sprite %1, variant %2: %3").arg(s).arg(v).arg(difference)));
        }
    // Rows follow each other downwards and columns rightwards, however the sizes differ.
    for (int s = 0; s < int(rows.size()); ++s)
        for (int t = s + 1; t < int(rows.size()); ++t)
            for (int v = 0; v < columns; ++v)
                for (int w = 0; w < columns; ++w) {
                    // bottom() is the last row inside the cell, so cells that touch still pass:
                    // one with top 0 and height 15 has bottom 14, and the next may start at 15.
                    QVERIFY(sheet.cellRect(s, v).bottom() < sheet.cellRect(t, w).top());
                    // The columns are compared across two different rows, so a 12 pixel wide
                    // picture in the upper row must end before the next column starts in a lower
                    // row of narrow ones.
                    if (v < w)
                        QVERIFY(sheet.cellRect(s, v).right() < sheet.cellRect(t, w).left());
                }
}

void TestContactSheet::cellsLabelsAndBackgroundKeepApart_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("longName");
    // At zoom 1 the long name's column holds pictures only 5 and 3 pixels wide, so the text has to
    // get room beyond its own cells without running into its neighbors.
    QTest::newRow("zoom 1, a name wider than its column")
        << 1 << QStringLiteral("A rather long variant name");
    QTest::newRow("zoom 3") << 3 << QStringLiteral("Night");
}

void TestContactSheet::cellsLabelsAndBackgroundKeepApart()
{
    QFETCH(int, zoom);
    QFETCH(QString, longName);
    const std::vector<QSize> rows{{4, 3}, {2, 7}};
    const QStringList variantNames{QStringLiteral("Day"), longName, QStringLiteral("Ice")};
    const QStringList spriteNames{QStringLiteral("hero"), QStringLiteral("a tall lamp post")};
    const ContactSheet sheet(spriteNames, variantNames, pictures(rows, 3), zoom);
    const QImage rendered = sheet.render();

    std::vector<QRect> cells, labels;
    for (int s = 0; s < 2; ++s) {
        labels.push_back(sheet.spriteLabelRect(s));
        for (int v = 0; v < 3; ++v)
            cells.push_back(sheet.cellRect(s, v));
    }
    for (int v = 0; v < 3; ++v)
        labels.push_back(sheet.variantLabelRect(v));
    for (const QRect& label : labels) {
        QVERIFY(!label.isEmpty());
        QVERIFY(rendered.rect().contains(label));
        for (const QRect& cell : cells)
            QVERIFY(!cell.intersects(label));
        // A label intersects itself, so it is skipped by address. Comparing the rectangles instead
        // would also let two labels at the same place pass.
        for (const QRect& other : labels)
            QVERIFY(&other == &label || !other.intersects(label));
        // Something is drawn there, whatever the font.
        bool drawn = false;
        // right() and bottom() are still inside the rectangle, hence <=. The search ends at the
        // first pixel that is not fully transparent.
        for (int y = label.top(); y <= label.bottom() && !drawn; ++y)
            for (int x = label.left(); x <= label.right() && !drawn; ++x)
                drawn = qAlpha(rendered.pixel(x, y)) != 0;
        QVERIFY(drawn);
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t j = i + 1; j < cells.size(); ++j)
            QVERIFY(!cells[i].intersects(cells[j]));
    // Sprite names stand left of their rows, variant names above their columns.
    for (int s = 0; s < 2; ++s) {
        QVERIFY(sheet.spriteLabelRect(s).right() < sheet.cellRect(s, 0).left());
        // The band spans the whole sheet's width at the row's height, so only a vertical overlap
        // is asked for. At zoom 1 the first row is 3 pixels high, and a line of text may stick out
        // of it.
        QVERIFY(sheet.spriteLabelRect(s).intersects(
            QRect(0, sheet.cellRect(s, 0).top(), rendered.width(), sheet.cellRect(s, 0).height())));
    }
    for (int v = 0; v < 3; ++v) {
        QVERIFY(sheet.variantLabelRect(v).bottom() < sheet.cellRect(0, v).top());
        // The same test turned by a quarter: the band has the column's width and the sheet's
        // height, so a name may be wider than its column but must share some x with it.
        QVERIFY(sheet.variantLabelRect(v).intersects(
            QRect(sheet.cellRect(0, v).left(), 0, sheet.cellRect(0, v).width(), rendered.height())));
    }
    // Outside the cells and the labels the sheet is transparent.
    for (int y = 0; y < rendered.height(); ++y)
        for (int x = 0; x < rendered.width(); ++x) {
            const QPoint point(x, y);
            const auto holds = [&point](const QRect& r) { return r.contains(point); };
            // The whole pixel must be zero, not just its alpha: 0x00FFFFFF would look transparent
            // and still fail.
            if (std::none_of(cells.begin(), cells.end(), holds) &&
                std::none_of(labels.begin(), labels.end(), holds))
                QVERIFY2(rendered.pixel(x, y) == 0u, qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        }
}

void TestContactSheet::nullPicturesLeaveTheirPlaceEmpty()
{
    Pictures given = pictures({{5, 5}, {3, 3}}, 2);
    // Row 1 and column 0 each keep one real picture, so the gap lies inside the grid and the cells
    // around it must still be placed and drawn.
    given[1][0] = QImage();
    // Empty names draw no label.
    const ContactSheet sheet({QStringLiteral("one"), QString()}, {QString(), QStringLiteral("B")}, given, 2);
    const QImage rendered = sheet.render();
    QVERIFY(sheet.cellRect(1, 0).isEmpty());
    QVERIFY(sheet.spriteLabelRect(1).isEmpty());
    QVERIFY(sheet.variantLabelRect(0).isEmpty());
    QVERIFY(!sheet.variantLabelRect(1).isEmpty());
    // Indices outside the sheet, such as sprite 2 of two or variant -1, give an empty rectangle
    // instead of an error.
    QVERIFY(sheet.cellRect(2, 0).isEmpty());
    QVERIFY(sheet.cellRect(0, -1).isEmpty());
    for (const auto& [s, v] : std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 1}}) {
        const QString difference =
            cellDifference(rendered, sheet.cellRect(s, v), given[std::size_t(s)][std::size_t(v)], 2);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

void TestContactSheet::badSheetsAreRefused_data()
{
    QTest::addColumn<QStringList>("sprites");
    QTest::addColumn<QStringList>("variants");
    // The picture counts are columns of their own, apart from the name lists, so that a row can
    // make the two disagree.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("zoom");
    const QStringList two{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("zoom 0") << two << two << 2 << 2 << 0;
    QTest::newRow("zoom -2") << two << two << 2 << 2 << -2;
    QTest::newRow("fewer rows than sprite names") << two << two << 1 << 2 << 1;
    QTest::newRow("more pictures than variant names") << two << two << 2 << 3 << 1;
    // Two rows of 4 pixels at zoom 20000 make 160000 pixels of height and the columns at least
    // 180000 of width. Each side fits an int, but the pixel data would take over 100 GB.
    QTest::newRow("too large for one image") << two << two << 2 << 2 << 20000;
    // Here a single side overflows: 4 * 1000000000 is more than 2147483647, so the sizes have to
    // be checked before or while they are multiplied.
    QTest::newRow("a picture enlarged past an int") << two << two << 2 << 2 << 1000000000;
}

void TestContactSheet::badSheetsAreRefused()
{
    QFETCH(QStringList, sprites);
    QFETCH(QStringList, variants);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, zoom);
    try {
        ContactSheet sheet(sprites, variants,
                           pictures(std::vector<QSize>(std::size_t(rows), QSize(4, 4)), columns), zoom);
        // Reached only if the constructor returns. An exception that is not a std::runtime_error
        // is not caught below and fails the test as well.
        QFAIL("the sheet was made");
    } catch (const std::runtime_error& error) {
        QVERIFY(!QString::fromUtf8(error.what()).isEmpty());
    }
}

// The labels are drawn with fonts, which need a GUI application object; QTEST_GUILESS_MAIN would
// not create one.
QTEST_MAIN(TestContactSheet)
#include "tst_contactsheet.moc"
