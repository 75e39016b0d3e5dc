// Palette files of a palette larger than some formats allow, written to disk and read back by
// readers written here from the formats' public descriptions: every format gives back the
// groups (where it has them) and the colors in order; the color table refuses, and a file that
// cannot be written leaves nothing behind.

#include "recolorset/PaletteFileContent.h"
#include "recolorset/PaletteFileWriter.h"

#include "model/Palette.h"

#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <stdexcept>

namespace {

// What a reader gets out of a file. Formats without alpha cannot return it, so the colors here are
// opaque, and the expected palette has to be made opaque to match.
struct ReadGroup
{
    QString name;
    std::vector<QRgb> colors; // opaque RGB
};
using ReadPalette = std::vector<ReadGroup>;

// A file that cannot be opened gives no bytes, which the readers that check a signature or size
// turn into an empty palette. The comparison with the expected colors then fails.
QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// GIMP: header lines, then "# name" comments opening groups and "R G B<tab>name" color lines.
ReadPalette readGimp(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    ReadPalette groups;
    // value(0) also covers an empty list. Without the signature the result is empty.
    if (lines.value(0) != "GIMP Palette")
        return groups;
    for (const QByteArray& line : lines.mid(1)) {
        // A bare \"#\" ends the header and must not open a group. The empty piece that split()
        // leaves behind the last line feed is passed over here too.
        if (line.startsWith("Name:") || line.startsWith("Columns:") || line.trimmed().isEmpty() ||
            line == "#")
            continue;
        if (line.startsWith("# ")) {
            groups.push_back({QString::fromUtf8(line.mid(2)), {}});
            continue;
        }
        // The color's name stands behind the tab and is dropped. simplified() then removes the
        // padding, so \"  0 128 255\" splits into three numbers and not into empty pieces.
        const QList<QByteArray> rgb = line.split('\t').value(0).simplified().split(' ');
        // A line without three channels, or a color ahead of the first group, discards the whole
        // result, so a damaged file cannot pass as a shorter palette.
        if (rgb.size() != 3 || groups.empty())
            return {};
        groups.back().colors.push_back(qRgb(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()));
    }
    return groups;
}

// Swatch exchange: "ASEF", version, block count, then typed blocks with their lengths.
ReadPalette readAse(const QByteArray& bytes)
{
    // QDataStream reads big-endian by default, which is the byte order of this format.
    QDataStream in(bytes);
    // The channels are 4-byte floats. At its default double precision the stream would take 8
    // bytes for each and lose its place.
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    char signature[4];
    quint16 major = 0, minor = 0;
    quint32 blocks = 0;
    in.readRawData(signature, 4);
    in >> major >> minor >> blocks;
    if (QByteArray(signature, 4) != "ASEF" || major != 1 || minor != 0)
        return {};
    // The unit count includes the closing zero, which is read to move on but not added to the
    // name.
    auto readName = [&in]() {
        quint16 units = 0;
        in >> units;
        QString name;
        for (quint16 i = 0; i < units; ++i) {
            quint16 unit = 0;
            in >> unit;
            if (unit != 0)
                name += QChar(unit);
        }
        return name;
    };
    ReadPalette groups;
    bool inGroup = false;
    for (quint32 b = 0; b < blocks; ++b) {
        quint16 type = 0;
        // The length is read to keep the stream in step; how the content is read depends on the
        // block's type.
        quint32 length = 0;
        in >> type >> length;
        if (type == 0xC001) {
            groups.push_back({readName(), {}});
            inGroup = true;
        } else if (type == 0xC002) {
            inGroup = false;
        } else if (type == 0x0001 && inGroup) {
            // The color's name is read just to get past it to the color model. Group names are the
            // ones compared.
            readName();
            char model[4];
            in.readRawData(model, 4);
            float r = 0, g = 0, bl = 0;
            qint16 kind = 0;
            in >> r >> g >> bl >> kind;
            if (QByteArray(model, 4) != "RGB ")
                return {};
            // Rounding matters: 128 is stored as a float near 128 / 255, and times 255 it may land
            // just under 128, which a plain cast would turn into 127.
            groups.back().colors.push_back(
                qRgb(int(std::lround(r * 255)), int(std::lround(g * 255)), int(std::lround(bl * 255))));
        } else {
            // An unknown block type or a color outside a group ends the reading with an empty
            // result.
            return {};
        }
    }
    // Catches both a file cut short, which sets the stream's status, and bytes left over behind
    // the announced number of blocks.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return {};
    return groups;
}

// JASC: three header lines, then the announced number of "R G B" lines.
std::vector<QRgb> readJasc(const QByteArray& bytes)
{
    // The lines end in CR LF. Splitting at the line feed leaves the carriage return, which
    // trimmed() takes off.
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3 || lines[0].trimmed() != "JASC-PAL" || lines[1].trimmed() != "0100")
        return {};
    const int count = lines[2].trimmed().toInt();
    std::vector<QRgb> colors;
    for (int i = 0; i < count; ++i) {
        // value() gives an empty piece past the end, which reads as 0 0 0. A file with fewer lines
        // than announced thus yields black colors that fail the comparison, not an access out of
        // range.
        const QList<QByteArray> rgb = lines.value(3 + i).trimmed().split(' ');
        colors.push_back(qRgb(rgb.value(0).toInt(), rgb.value(1).toInt(), rgb.value(2).toInt()));
    }
    return colors;
}

// The file must have its full size: 768 bytes of colors and four behind them. Other sizes give an
// empty result.
std::vector<QRgb> readColorTable(const QByteArray& bytes)
{
    if (bytes.size() != 772)
        return {};
    // The count is big-endian. The casts to uchar keep a byte of 0x80 or more from turning
    // negative in the sum.
    const int count = (uchar(bytes[768]) << 8) | uchar(bytes[769]);
    std::vector<QRgb> colors;
    // Stops at the count, so the zeros that fill the table are not returned as black colors.
    for (int i = 0; i < count; ++i)
        colors.push_back(qRgb(uchar(bytes[3 * i]), uchar(bytes[3 * i + 1]), uchar(bytes[3 * i + 2])));
    return colors;
}

std::vector<QRgb> readHex(const QByteArray& bytes)
{
    std::vector<QRgb> colors;
    // The line feed after the last color leaves an empty piece, which is skipped. The full alpha
    // is added so that the values match those qRgb() makes for the other formats.
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty())
            colors.push_back(0xFF000000u | line.toUInt(nullptr, 16));
    return colors;
}

// Joins the groups in order, for comparison with formats that store a plain run of colors.
std::vector<QRgb> flatten(const ReadPalette& groups)
{
    std::vector<QRgb> colors;
    for (const ReadGroup& group : groups)
        colors.insert(colors.end(), group.colors.begin(), group.colors.end());
    return colors;
}

} // namespace

class TestPaletteFileRoundTrip : public QObject
{
    Q_OBJECT

private:
    // One folder serves all the tests of this class and is removed together with the test object.
    // The tests therefore use different file names.
    QTemporaryDir dir;
    Palette palette;
    ReadPalette expected; // the palette's groups as the files should give them back

private slots:
    // Qt Test calls this once before the other tests, which read the palette and the expected
    // groups but do not change them.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // 311 distinct colors, two of them translucent, in groups of very different sizes.
        QImage image(311, 1, QImage::Format_ARGB32);
        // The multiplier is odd, so different x give different values in the low 24 bits: the
        // colors are scattered yet cannot repeat, and the palette really holds 311 of them.
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, 0, 0xFF000000u | ((quint32(x) * 2654435761u) & 0xFFFFFFu));
        image.setPixel(5, 0, 0x40123456u);
        image.setPixel(200, 0, 0x01ABCDEFu);
        palette.AddImageColors(image);
        palette.Reset();
        const auto colors = palette.GetAllColors();
        int start = 0;
        // The sizes add up to 311, so each color moves into a new group: the first takes color 0,
        // the second colors 1 to 17, and so on.
        for (int size : {1, 17, 40, 100, 150, 3}) {
            palette.CreateGroup({colors.begin() + start, colors.begin() + start + size});
            start += size;
        }
        // Six and not seven: the group that held all the colors at first is gone once it is empty.
        QCOMPARE(palette.GetPaletteGroupCount(), 6);
        for (int g = 0; g < palette.GetPaletteGroupCount(); ++g) {
            ReadGroup group{QStringLiteral("Group %1").arg(g + 1), {}};
            // The files keep no alpha, so it is set to full here. Pixel 5, 0x40123456, is expected
            // back as 0xFF123456.
            for (const auto& color : palette.GetPaletteGroup(g)->GetAllColors())
                group.colors.push_back(color->GetColor().rgba() | 0xFF000000u);
            expected.push_back(group);
        }
    }

    void groupedFormats_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("gimp") << "gpl";
        QTest::newRow("swatch exchange") << "ase";
    }
    void groupedFormats()
    {
        QFETCH(QString, suffix);
        // write() is given no format; the suffix of the file name decides it.
        const QString fileName = dir.filePath(QStringLiteral("Palette_p12345678.") + suffix);
        PaletteFileWriter::write(
            fileName, PaletteFileContent::fromPalette(palette, false, QStringLiteral("Palette_p12345678")));
        const QByteArray bytes = readAll(fileName);
        const ReadPalette read = suffix == QLatin1String("gpl") ? readGimp(bytes) : readAse(bytes);
        // The counts are compared before the loop, which uses one index for both lists.
        QCOMPARE(int(read.size()), int(expected.size()));
        for (size_t g = 0; g < read.size(); ++g) {
            QCOMPARE(read[g].name, expected[g].name);
            QCOMPARE(read[g].colors, expected[g].colors);
        }
    }

    void flatFormats_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("jasc") << "pal";
        QTest::newRow("hex") << "hex";
    }
    void flatFormats()
    {
        QFETCH(QString, suffix);
        const QString fileName = dir.filePath(QStringLiteral("flat.") + suffix);
        PaletteFileWriter::write(fileName,
                                 PaletteFileContent::fromPalette(palette, false, QStringLiteral("flat")));
        const QByteArray bytes = readAll(fileName);
        // Neither format stores groups, so the expected groups are joined into one run of 311
        // colors.
        QCOMPARE(suffix == QLatin1String("pal") ? readJasc(bytes) : readHex(bytes), flatten(expected));
    }

    // The color table cannot hold 311 colors: refused by name, and a file already there stays.
    void colorTableRefusesAndKeepsTheOldFile()
    {
        const QString fileName = dir.filePath(QStringLiteral("big.act"));
        {
            // The inner block closes the file before the writer runs, so that \"old\" is on disk
            // and no handle stays open on it.
            QFile old(fileName);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        try {
            PaletteFileWriter::write(fileName, PaletteFileContent::fromPalette(palette, false, QString()));
            QFAIL("311 colors were written to a color table");
        } catch (const std::runtime_error& error) {
            // The message names the file with the platform's separators, then gives the encoder's
            // reason with the real number of colors.
            QCOMPARE(
                QString::fromUtf8(error.what()),
                QDir::toNativeSeparators(fileName) +
                    QStringLiteral(": An Adobe Color Table holds at most 256 colors; this palette has 311."));
        }
        QCOMPARE(readAll(fileName), QByteArray("old"));
        // The filter also finds leftovers with \"big\" in their names, such as a temporary file
        // made beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("big")),
                 QStringList{"big.act"});
    }

    void smallColorTableReadsBack()
    {
        // No groups are made here, so the colors stay in the order of the pixels. The third has
        // alpha 0x80 and must come back opaque, as 0xFF778899.
        Palette small;
        QImage image(3, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, 0xFF112233u);
        image.setPixel(1, 0, 0xFF445566u);
        image.setPixel(2, 0, 0x80778899u);
        small.AddImageColors(image);
        small.Reset();
        const QString fileName = dir.filePath(QStringLiteral("small.act"));
        PaletteFileWriter::write(fileName, PaletteFileContent::fromPalette(small, false, QString()));
        QCOMPARE(readColorTable(readAll(fileName)),
                 std::vector<QRgb>({0xFF112233u, 0xFF445566u, 0xFF778899u}));
    }

    void failuresLeaveNothing_data()
    {
        QTest::addColumn<QString>("fileName");
        // The reason is empty for the absent folder because that text comes from the system;
        // contains() is true for an empty string, so just the path at the start is checked there.
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "no/such/folder/x.gpl"
                                        << "";
        QTest::newRow("unknown suffix") << "x.png"
                                        << "the suffix names no palette file format";
    }
    void failuresLeaveNothing()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, reason);
        const QString path = dir.filePath(fileName);
        // Folders are listed as well as files, so a created \"no\" folder would show in the
        // comparison at the end just as a stray file would.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        try {
            PaletteFileWriter::write(path, PaletteFileContent::fromPalette(palette, false, QString()));
            QFAIL("an impossible file was written");
        } catch (const std::runtime_error& error) {
            const QString message = QString::fromUtf8(error.what());
            // Both failures must name the file first, with the platform's separators, so that a
            // message makes sense on its own.
            QVERIFY2(message.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": ")),
                     qPrintable(message));
            QVERIFY2(message.contains(reason), qPrintable(message));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
};

// Runs without a GUI application; the moc file follows because the test class is declared in this
// source file.
QTEST_GUILESS_MAIN(TestPaletteFileRoundTrip)
#include "tst_palettefileroundtrip.moc"
