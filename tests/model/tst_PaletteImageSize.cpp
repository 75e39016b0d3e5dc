/*
 * Checks how a palette image gets its width and height from an entry count, a fit-within limit
 * and, for fixed sizes, the sides the caller gives. Most tests are pairs: a data function fills
 * rows, and the test of the same name fetches them and calls PaletteImageSize. Refusals arrive as
 * std::runtime_error, so a helper turns a throw into its message and the tests compare text. Sizes
 * named in a message are parsed back out and passed to the fixed rule again, which must then
 * accept them. No state is shared between tests, except that one swaps the process-wide default
 * locale and puts it back.
 */
#include "model/PaletteImageSize.h"

#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

#include <stdexcept>

namespace {

// Subtracting 1 flips the lowest set bit and all bits below it, so the AND is 0 only when a single
// bit was set: 16 & 15 is 0, 12 & 11 is 8. Zero would pass that test too, hence the separate
// check.
bool isPowerOfTwo(quint64 side)
{
    return side != 0 && (side & (side - 1)) == 0;
}

// The message of what `make` throws, or an empty string when it throws nothing.
template <typename Make> QString thrown(Make make)
{
    try {
        // Only std::runtime_error is caught; any other exception leaves the helper and reaches the
        // test framework.
        make();
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// Every "W x H" a message names after its last colon.
QList<PaletteImageSize> suggestedSizes(const QString& message)
{
    QList<PaletteImageSize> sizes;
    // A too-small message has an earlier colon, before the refused size, as in "too small: 5 x 4
    // holds 20". Starting at the last colon keeps that size out of the suggestions.
    const QString tail = message.mid(message.lastIndexOf(QLatin1Char(':')));
    // The pattern relies on sides being written without digit grouping; "3,494 x 16" would be read
    // as 494 x 16.
    const QRegularExpression size(QStringLiteral("(\\d+) x (\\d+)"));
    for (auto it = size.globalMatch(tail); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        sizes.append(PaletteImageSize{match.captured(1).toULongLong(), match.captured(2).toULongLong()});
    }
    return sizes;
}

} // namespace

/// The size rule of palette images: automatic sizes within the fit-within size, fixed sizes with
/// one side worked out, and a too-small size refused with sizes that would do.
class TestPaletteImageSize : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests in this order. A slot ending in _data is not a test
    // itself; it is called first to supply the rows.
    void automaticSizeIsTheSmallestThatFits_data();
    void automaticSizeIsTheSmallestThatFits();
    void automaticSizeOfKnownPalettes_data();
    void automaticSizeOfKnownPalettes();
    void sixteenWideWhileItFits();
    void fixedSize_data();
    void fixedSize();
    void tooSmallNamesSizesThatFit_data();
    void tooSmallNamesSizesThatFit();
    void tooSmallMessageReadsTheSameInEveryLocale();
    void fitWithinMustBePositive();
};

void TestPaletteImageSize::automaticSizeIsTheSmallestThatFits_data()
{
    QTest::addColumn<quint64>("entries");
    QTest::addColumn<int>("fitWithin");

    // The counts sit on and around the points where a width is used up: 16 x 2048 is 32768, 16 x
    // 4096 is 65536 and 16 x 8192 is 131072. The largest, 300000, stays far below 2048 x 2048,
    // which the limit check in the test depends on.
    const quint64 counts[] = {0,      1,      15,     16,     17,     255,    4095,
                              32768,  32769,  65535,  65536,  65537,  98304,  131072,
                              131073, 196498, 196505, 262144, 262145, 299999, 300000};
    for (int fitWithin : {2048, 4096, 8192})
        for (quint64 entries : counts)
            QTest::addRow("%llu entries within %d", entries, fitWithin) << entries << fitWithin;
}

void TestPaletteImageSize::automaticSizeIsTheSmallestThatFits()
{
    QFETCH(quint64, entries);
    QFETCH(int, fitWithin);

    // For 98304 entries within 4096 the checks accept 32 x 4096: it holds 131072, while half the
    // height or half the width would hold only 65536. With 0 entries nothing can be less than the
    // count, so height 1 and width 16 are let through by name.
    const PaletteImageSize size = PaletteImageSize::automatic(entries, fitWithin);
    const QString shown = size.text();
    QVERIFY2(isPowerOfTwo(size.width) && isPowerOfTwo(size.height), qPrintable(shown));
    QVERIFY2(size.width >= 16, qPrintable(shown));
    QVERIFY2(size.entries() >= entries, qPrintable(shown));
    // Every count here fits a square of the limit, so nothing may be larger than the limit.
    QVERIFY2(size.fitsWithin(fitWithin), qPrintable(shown));
    // No lower power of two holds the entries at this width...
    QVERIFY2(size.height == 1 || size.width * (size.height / 2) < entries, qPrintable(shown));
    // ...and no narrower power of two would have held them within the limit.
    QVERIFY2(size.width == 16 || (size.width / 2) * quint64(fitWithin) < entries, qPrintable(shown));
}

void TestPaletteImageSize::automaticSizeOfKnownPalettes_data()
{
    QTest::addColumn<quint64>("entries");
    QTest::addColumn<int>("fitWithin");
    QTest::addColumn<quint64>("width");
    QTest::addColumn<quint64>("height");

    // 196,498 colors in one group need a separator and a recipe too.
    QTest::newRow("196,498 colors within 4096") << quint64(196505) << 4096 << quint64(64) << quint64(4096);
    // 64 x 2048 holds 131072, too few for 196505, so the width doubles to 128.
    QTest::newRow("196,498 colors within 2048") << quint64(196505) << 2048 << quint64(128) << quint64(2048);
    QTest::newRow("196,498 colors within 8192") << quint64(196505) << 8192 << quint64(32) << quint64(8192);
    QTest::newRow("16 x 4096 exactly") << quint64(65536) << 4096 << quint64(16) << quint64(4096);
    QTest::newRow("one past 16 x 4096") << quint64(65537) << 4096 << quint64(32) << quint64(4096);
    // The height stops at 2048, the highest power of two within 3000. 16 x 2048 holds 32768, short
    // of 40000, so the width becomes 32.
    QTest::newRow("a limit that is no power of two")
        << quint64(40000) << 3000 << quint64(32) << quint64(2048);
    // Past the square of the limit no layout fits: the widest within it, as high as needed.
    QTest::newRow("beyond the square of the limit")
        << quint64(2048 * 2048 + 1) << 2048 << quint64(2048) << quint64(4096);
    // The minimum width wins over the limit, and the height goes past it too: 16 x 4 holds only
    // 64, 16 x 8 holds 128.
    QTest::newRow("a limit below 16 keeps 16 wide") << quint64(100) << 4 << quint64(16) << quint64(8);
}

void TestPaletteImageSize::automaticSizeOfKnownPalettes()
{
    QFETCH(quint64, entries);
    QFETCH(int, fitWithin);
    QFETCH(quint64, width);
    QFETCH(quint64, height);

    const PaletteImageSize size = PaletteImageSize::automatic(entries, fitWithin);
    const PaletteImageSize expected{width, height};
    QCOMPARE(size.text(), expected.text());
}

void TestPaletteImageSize::sixteenWideWhileItFits()
{
    // The layout of every palette image written before the limit: 16 wide and the smallest
    // power of two high, from one row up.
    for (int fitWithin : {2048, 4096, 8192}) {
        // The height carries over from one count to the next, which works because the counts only
        // rise. At 35 entries, 16 x 2 holds 32, so it doubles to 4.
        quint64 height = 1;
        for (quint64 entries = 0; entries <= 16 * quint64(fitWithin); entries += 7) {
            while (16 * height < entries)
                height *= 2;
            const PaletteImageSize size = PaletteImageSize::automatic(entries, fitWithin);
            if (size.width != 16 || size.height != height)
                QFAIL(qPrintable(
                    QStringLiteral("%1 entries within %2: %3").arg(entries).arg(fitWithin).arg(size.text())));
        }
    }
}

void TestPaletteImageSize::fixedSize_data()
{
    QTest::addColumn<quint64>("entries");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("expected"); // a size, or the start of the message

    QTest::newRow("as given") << quint64(19) << 5 << 4 << "5 x 4";
    QTest::newRow("exactly full") << quint64(20) << 5 << 4 << "5 x 4";
    QTest::newRow("one row") << quint64(19) << 32 << 1 << "32 x 1";
    // A side worked out is rounded up to whole rows, not to a power of two: 100 / 16 is 6.25,
    // giving 7.
    QTest::newRow("width alone") << quint64(100) << 16 << 0 << "16 x 7";
    QTest::newRow("height alone") << quint64(100) << 0 << 8 << "13 x 8";
    QTest::newRow("width alone, exact") << quint64(96) << 16 << 0 << "16 x 6";
    // Even without entries the image keeps one row, never a height of 0.
    QTest::newRow("width alone, no entries") << quint64(0) << 16 << 0 << "16 x 1";
    QTest::newRow("one row of any width") << quint64(300) << 0 << 1 << "300 x 1";
    // The test passes a limit of 4096, yet 8192 is accepted: for a fixed size the limit only
    // steers what a refusal suggests.
    QTest::newRow("wider than the limit is still made") << quint64(19) << 8192 << 1 << "8192 x 1";
    // The first suggestion keeps the width, 21 / 5 rounded up to 5 rows; the second keeps the
    // height, 21 / 4 rounded up to 6 columns.
    QTest::newRow("too small") << quint64(21) << 5 << 4
                               << "Cannot create palette! Fixed palette size is too small: 5 x 4 holds 20 "
                                  "entries, the palette needs 21 entries: 5 x 5 or 6 x 4.";
    QTest::newRow("neither side") << quint64(19) << 0 << 0
                                  << "Cannot create palette! A fixed palette size needs a width, a height or "
                                     "both; 0 x 0 gives neither.";
    QTest::newRow("negative") << quint64(19) << -5 << 4
                              << "Cannot create palette! A fixed palette size of -5 x 4 is no size.";
}

void TestPaletteImageSize::fixedSize()
{
    QFETCH(quint64, entries);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, expected);

    QString result;
    // When fixed() throws, the assignment never happens and result stays empty, so exactly one of
    // the two strings has text.
    const QString message =
        thrown([&] { result = PaletteImageSize::fixed(entries, width, height, 4096).text(); });
    QCOMPARE(message.isEmpty() ? result : message, expected);
    // The export settings' choice between the rules leads here for a fixed size.
    QCOMPARE(thrown([&] { PaletteImageSize::of(entries, false, width, height, 4096); }), message);
}

void TestPaletteImageSize::tooSmallNamesSizesThatFit_data()
{
    QTest::addColumn<quint64>("entries");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fitWithin");
    QTest::addColumn<QString>("suggested");

    QTest::newRow("either side kept") << quint64(55897) << 16 << 16 << 4096 << "16 x 3494 or 3494 x 16";
    // Keeping width 2 would need 2500 rows, over 2048, so that suggestion is dropped. Keeping
    // height 64 needs 79 columns, as 5000 / 64 is 78.125.
    QTest::newRow("only the height kept fits") << quint64(5000) << 2 << 64 << 2048 << "79 x 64";
    QTest::newRow("only the width kept fits") << quint64(5000) << 64 << 2 << 2048 << "64 x 79";
    // Width 4096 is over the limit already and height 1 would need 5000 columns, so the automatic
    // size is named instead.
    QTest::newRow("a given side over the limit") << quint64(5000) << 4096 << 1 << 2048 << "16 x 512";
    // Either side kept at 8 needs 125000 on the other. 128 x 4096 holds 524288, so the automatic
    // width is 256.
    QTest::newRow("neither fits: the automatic size") << quint64(1000000) << 8 << 8 << 4096 << "256 x 4096";
    QTest::newRow("nothing fits the limit") << quint64(2048 * 2048 + 1) << 1 << 1 << 2048 << "2048 x 4096";
}

void TestPaletteImageSize::tooSmallNamesSizesThatFit()
{
    QFETCH(quint64, entries);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, fitWithin);
    QFETCH(QString, suggested);

    const QString message = thrown([&] { PaletteImageSize::fixed(entries, width, height, fitWithin); });
    QVERIFY2(message.startsWith(
                 QStringLiteral("Cannot create palette! Fixed palette size is too small: %1 x %2 holds ")
                     .arg(width)
                     .arg(height)),
             qPrintable(message));
    QVERIFY2(message.endsWith(QLatin1String(": ") + suggested + QLatin1Char('.')), qPrintable(message));
    const QList<PaletteImageSize> sizes = suggestedSizes(message);
    // Without this an unparsed message would skip the loop below and pass unchecked.
    QVERIFY(!sizes.isEmpty());
    for (const PaletteImageSize& size : sizes) {
        // What is named must do: hold every entry and, where anything can, fit the limit.
        QVERIFY2(size.entries() >= entries, qPrintable(size.text()));
        QVERIFY2(size.fitsWithin(fitWithin) || entries > quint64(fitWithin) * quint64(fitWithin),
                 qPrintable(size.text()));
        QCOMPARE(
            thrown([&] { PaletteImageSize::fixed(entries, int(size.width), int(size.height), fitWithin); }),
            QString());
    }
}

void TestPaletteImageSize::tooSmallMessageReadsTheSameInEveryLocale()
{
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::French, QLocale::France), QLocale::c()}) {
        QLocale::setDefault(locale);
        const QString message = thrown([] { PaletteImageSize::fixed(55897, 16, 16, 4096); });
        // The default locale is restored before comparing, because a failing QCOMPARE returns at
        // once and would leave the changed locale to later tests.
        QLocale::setDefault(before);
        QCOMPARE(message,
                 QStringLiteral("Cannot create palette! Fixed palette size is too small: 16 x 16 holds 256 "
                                "entries, the palette needs 55,897 entries: 16 x 3494 or 3494 x 16."));
    }
    // Covers the singular "1 entry" and a count with two separators.
    QCOMPARE(thrown([] { PaletteImageSize::fixed(1234567, 1, 1, 4096); })
                 .contains(QLatin1String("holds 1 entry, "
                                         "the palette needs "
                                         "1,234,567 entries")),
             true);
}

void TestPaletteImageSize::fitWithinMustBePositive()
{
    for (int fitWithin : {0, -4096}) {
        const QString expected =
            QStringLiteral("Cannot create palette! The fit-within size %1 is not positive.").arg(fitWithin);
        QCOMPARE(thrown([&] { PaletteImageSize::automatic(10, fitWithin); }), expected);
        // 16 x 16 has ample room for 10 entries, so this shows that a bad limit is refused even
        // when no suggestion is needed.
        QCOMPARE(thrown([&] { PaletteImageSize::fixed(10, 16, 16, fitWithin); }), expected);
    }
}

QTEST_APPLESS_MAIN(TestPaletteImageSize)
#include "tst_PaletteImageSize.moc"
