/*
 * Pins down the short hash that identifies a palette's group structure. Small palettes are built
 * from one-row images, regrouped, and their hash is compared with fixed strings, with bytes laid
 * out by hand, or with the hash before a change. Together the tests show that group sizes and key
 * colors count, while recipes and the order of colors inside a group do not.
 */
#include "model/Palette.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {

// An image of width 0 would be null, so an empty list still gives one pixel, left fully
// transparent by the fill; the empty palette cases are built this way.
Palette paletteOf(const std::vector<QRgb>& values)
{
    QImage image(std::max<int>(1, int(values.size())), 1, QImage::Format_ARGB32);
    image.fill(0);
    for (int x = 0; x < int(values.size()); ++x)
        image.setPixel(x, 0, values[std::size_t(x)]);
    Palette palette;
    palette.AddImageColors(image);
    palette.Reset();
    return palette;
}

// The hashed bytes laid out by hand: flag, group count, then size and key color per group,
// all big-endian.
QString hashOfBytes(const QByteArray& bytes)
{
    // Eight upper-case hex digits, which are the first four bytes of the digest.
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper().left(8));
}

void appendBigEndian(QByteArray& bytes, quint32 value)
{
    // The shifts run 24, 16, 8, 0, so a value of 2 is appended as the bytes 00 00 00 02.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xff));
}

} // namespace

class TestPaletteHash : public QObject
{
    Q_OBJECT

private slots:
    void knownHashes_data()
    {
        QTest::addColumn<std::vector<QRgb>>("colors");
        QTest::addColumn<bool>("metadata");
        QTest::addColumn<QString>("hash");
        QTest::newRow("empty palette with metadata") << std::vector<QRgb>{} << true << "C06857E9";
        QTest::newRow("empty palette without metadata") << std::vector<QRgb>{} << false << "CA9C491A";
        QTest::newRow("one group of opaque red") << std::vector<QRgb>{qRgb(255, 0, 0)} << true << "84BE93A1";
    }

    void knownHashes()
    {
        QFETCH(std::vector<QRgb>, colors);
        QFETCH(bool, metadata);
        QFETCH(QString, hash);
        QCOMPARE(paletteOf(colors).GetPaletteStructureMD5(metadata), hash);
    }

    void hashesGroupSizesAndKeyColors()
    {
        Palette palette = paletteOf({qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(9, 9, 9)});
        // Moves one of the four colors out, leaving groups of three and one, so that the two sizes
        // differ.
        palette.CreateGroup({palette.GetAllColors()[1]});
        QByteArray bytes;
        // A zero flag byte goes with the false passed to GetPaletteStructureMD5 below.
        bytes.append(char(0));
        appendBigEndian(bytes, 2);
        for (int g = 0; g < 2; ++g) {
            appendBigEndian(bytes, quint32(palette.GetPaletteGroup(g)->GetColorCount()));
            appendBigEndian(bytes, palette.GetPaletteGroup(g)->GetOriginalColorCentroid().rgba());
        }
        // One flag byte and four for the group count, then eight per group: 21 bytes here.
        QCOMPARE(bytes.size(), 5 + 8 * 2);
        QCOMPARE(palette.GetPaletteStructureMD5(false), hashOfBytes(bytes));
    }

    void recipesAndColorOrderDoNotEnter()
    {
        Palette palette = paletteOf({qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0)});
        const QString before = palette.GetPaletteStructureMD5(true);
        palette.GetPaletteGroup(0)->SetRemapParams(PaletteGroupRemapParams{0.3f, 0.1f, 0, 2, 1, 1, true});
        QCOMPARE(palette.GetPaletteStructureMD5(true), before);

        Palette reordered = paletteOf({qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0)});
        // Regrouping all the colors empties the old group. As the hash must equal that of a single
        // group, an emptied group may not be counted.
        reordered.CreateGroup(reordered.GetAllColors());
        reordered.CreateGroup(
            {reordered.GetAllColors()[2], reordered.GetAllColors()[1], reordered.GetAllColors()[0]});
        QCOMPARE(reordered.GetPaletteStructureMD5(true), before);
    }

    void movingAColorChangesTheHash()
    {
        Palette palette = paletteOf({qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0)});
        palette.CreateGroup({palette.GetAllColors()[2]});
        const QString before = palette.GetPaletteStructureMD5(true);
        // Turns group sizes of 2 and 1 into 1 and 2, so the total stays the same while the hash
        // has to change.
        palette.AppendGroup({palette.GetAllColors()[1]}, palette.GetPaletteGroup(1));
        QVERIFY(palette.GetPaletteStructureMD5(true) != before);
        QCOMPARE(palette.GetPaletteStructureMD5(true).size(), 8);
    }
};

QTEST_GUILESS_MAIN(TestPaletteHash)
#include "tst_Palette_Hash.moc"
