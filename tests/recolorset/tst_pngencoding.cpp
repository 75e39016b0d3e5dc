#include "model/Palette.h"
#include "model/TestImages.h"
#include "recolorset/ImageFiles.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QThreadPool>
#include <QtEndian>
#include <QtTest>

#include <random>

namespace {

constexpr int dotsPerMeterAt96Dpi = 3780;

// What Qt's own writer makes of the image, at the resolution the program writes.
QByteArray writtenByQt(const QImage& image)
{
    QImage fixed = image;
    fixed.setDotsPerMeterX(dotsPerMeterAt96Dpi);
    fixed.setDotsPerMeterY(dotsPerMeterAt96Dpi);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(fixed))
        return QByteArray();
    return bytes;
}

struct Chunk
{
    QByteArray type;
    QByteArray data;
};

// The file's chunks in order, or none when it is not a sound PNG.
QVector<Chunk> chunksOf(const QByteArray& png)
{
    QVector<Chunk> chunks;
    if (!png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return chunks;
    for (int at = 8; at + 12 <= png.size();) {
        const int length = int(qFromBigEndian<quint32>(png.constData() + at));
        if (length < 0 || at + 12 + length > png.size())
            return {};
        chunks.push_back({png.mid(at + 4, 4), png.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

// The chunks other than the image data, each as its type and data.
QStringList chunksBesideImageData(const QByteArray& png)
{
    QStringList listed;
    for (const Chunk& chunk : chunksOf(png))
        if (chunk.type != "IDAT")
            listed << QString::fromLatin1(chunk.type) + QLatin1Char(' ') +
                          QString::fromLatin1(chunk.data.toHex());
    return listed;
}

QImage decoded(const QByteArray& png)
{
    return QImage::fromData(png, "png").convertToFormat(QImage::Format_ARGB32);
}

// A sheet of one sprite painted again and again, a pixel or two apart: the repeats that
// compression finds far back in the data.
QImage repeatedSprites(int width, int height, std::mt19937& rng)
{
    const QImage sprite = testimages::spriteSheet(20, 20, testimages::distinctColors(30, rng), rng, 3);
    QImage sheet(width, height, QImage::Format_ARGB32);
    sheet.fill(0u);
    QPainter painter(&sheet);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    std::uniform_int_distribution<int> shift(0, 2);
    for (int top = 0; top + 24 <= height; top += 24)
        for (int left = 0; left + 24 <= width; left += 24)
            painter.drawImage(left + shift(rng), top + shift(rng), sprite);
    painter.end();
    return sheet;
}

QImage indexImageOf(const QImage& image)
{
    Palette palette;
    palette.AddImageColors(image);
    palette.Reset();
    return *palette.CreateIndexImage(image, true);
}

} // namespace

class TestPngEncoding : public QObject
{
    Q_OBJECT

private slots:
    // The program's images, encoded with quicker settings than Qt's writer uses, decode to the
    // very pixels given, whichever code filtered the rows, and both codes give the same bytes.
    void keepsEveryPixel_data()
    {
        QTest::addColumn<QImage>("image");
        std::mt19937 rng(4);
        const std::vector<QRgb> colors = testimages::distinctColors(200, rng);
        QTest::newRow("transparent runs and repeated neighbours")
            << testimages::spriteSheet(97, 61, colors, rng, 12);
        QTest::newRow("every pixel its own value") << testimages::noise(53, 41, rng);
        QTest::newRow("one pixel") << testimages::noise(1, 1, rng);
        // Rows of 1 to 5 pixels: shorter than the filters' blocks of 16 bytes, and ending
        // inside one.
        for (int width = 2; width <= 5; ++width)
            QTest::newRow(qPrintable(QStringLiteral("%1 pixels wide").arg(width)))
                << testimages::noise(width, 9, rng);
        QTest::newRow("a column") << testimages::spriteSheet(1, 70, colors, rng, 5);
        QTest::newRow("repeated sprites") << repeatedSprites(130, 75, rng);
        QImage invisible = testimages::noise(40, 30, rng);
        for (int y = 0; y < invisible.height(); ++y)
            for (int x = 0; x < invisible.width(); ++x)
                invisible.setPixel(x, y, invisible.pixel(x, y) & 0x00ffffffu);
        QTest::newRow("invisible pixels keep their red, green and blue") << invisible;
        QImage extremes(33, 7, QImage::Format_ARGB32);
        for (int y = 0; y < extremes.height(); ++y)
            for (int x = 0; x < extremes.width(); ++x)
                extremes.setPixel(x, y, (x + y) % 2 ? 0xffffffffu : (x % 3 ? 0x00000000u : 0x80ff0080u));
        QTest::newRow("values at the byte limits") << extremes;
        // More than 2 MiB of rows: compressed in parts on several threads and joined.
        QTest::newRow("large enough to be compressed in parts")
            << testimages::spriteSheet(1100, 1000, colors, rng, 12);
    }

    void keepsEveryPixel()
    {
        QFETCH(QImage, image);
        QString error;
        const QByteArray fastest = encodePng(image, &error, PngFilterCode::Fastest);
        QVERIFY2(!fastest.isEmpty(), qPrintable(error));
        const QByteArray portable = encodePng(image, &error, PngFilterCode::Portable);
        QCOMPARE(decoded(fastest), image);
        QCOMPARE(decoded(portable), image);
        QCOMPARE(fastest, portable);
    }

    // The parts of a large image are the same however many threads compress them.
    void sameBytesOnAnyNumberOfThreads()
    {
        std::mt19937 rng(6);
        const QImage image = testimages::spriteSheet(900, 1300, testimages::distinctColors(500, rng), rng, 8);
        QString error;
        const QByteArray usual = encodePng(image, &error);
        QThreadPool* pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        pool->setMaxThreadCount(1);
        const QByteArray oneHelper = encodePng(image, &error);
        pool->setMaxThreadCount(8);
        const QByteArray manyHelpers = encodePng(image, &error);
        pool->setMaxThreadCount(threads);
        QVERIFY(!usual.isEmpty());
        QCOMPARE(oneHelper, usual);
        QCOMPARE(manyHelpers, usual);
        QCOMPARE(decoded(usual), image);
    }

    // Everything but the image data is as Qt's writer writes it: the header, the resolution and
    // each text key in its kind of chunk (plain, compressed or international), so that readers
    // of the text find what the image held.
    void chunksAsQtWritesThem_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("no text") << QStringList() << QStringList();
        QTest::newRow("a short value") << QStringList{"Fingerprint"} << QStringList{"0123456789abcdef"};
        QTest::newRow("a value of 40 characters, compressed")
            << QStringList{"Fingerprint"} << QStringList{QString(40, QLatin1Char('7'))};
        QTest::newRow("a value Latin-1 cannot hold")
            << QStringList{"Name"} << QStringList{QString::fromUtf8("\xe2\x9c\x93 done")};
        QTest::newRow("a long value Latin-1 cannot hold")
            << QStringList{"Name"} << QStringList{QString::fromUtf8("\xe2\x9c\x93").repeated(45)};
        QTest::newRow("a control character") << QStringList{"Tab"} << QStringList{"a\tb"};
        QTest::newRow("a key past 79 characters")
            << QStringList{QString(90, QLatin1Char('k'))} << QStringList{"value"};
        QTest::newRow("keys set out of order, one empty")
            << QStringList{"Zebra", "Alpha", "", "Middle"} << QStringList{"z", "a", "nothing", "m"};
    }

    void chunksAsQtWritesThem()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        std::mt19937 rng(9);
        QImage image = testimages::spriteSheet(20, 12, testimages::distinctColors(10, rng), rng, 4);
        for (int i = 0; i < keys.size(); ++i)
            image.setText(keys[i], values[i]);
        QString error;
        const QByteArray ours = encodePng(image, &error);
        QVERIFY2(!ours.isEmpty(), qPrintable(error));
        const QByteArray qts = writtenByQt(image);
        QCOMPARE(chunksBesideImageData(ours), chunksBesideImageData(qts));
        QVERIFY(chunksOf(ours).size() > 3);
        const QImage read = QImage::fromData(ours, "png");
        for (int i = 0; i < keys.size(); ++i)
            if (!keys[i].isEmpty())
                QCOMPARE(read.text(keys[i].left(79)), values[i]);
    }

    // Images the program never writes itself are left to Qt's writer, byte for byte.
    void otherImagesAsQtWritesThem_data()
    {
        QTest::addColumn<QImage>("image");
        std::mt19937 rng(12);
        const QImage sprite = testimages::spriteSheet(19, 13, testimages::distinctColors(20, rng), rng, 4);
        QTest::newRow("opaque 32-bit") << sprite.convertToFormat(QImage::Format_RGB32);
        QTest::newRow("premultiplied") << sprite.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("indexed") << sprite.convertToFormat(QImage::Format_Indexed8);
        QTest::newRow("gray") << sprite.convertToFormat(QImage::Format_Grayscale8);
        QImage inColorSpace = sprite;
        inColorSpace.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
        QTest::newRow("with a color space") << inColorSpace;
        QImage offset = sprite;
        offset.setOffset(QPoint(3, 4));
        QTest::newRow("with an offset") << offset;
    }

    void otherImagesAsQtWritesThem()
    {
        QFETCH(QImage, image);
        QString error;
        QCOMPARE(encodePng(image, &error), writtenByQt(image));
    }

    void nullImageIsRefused()
    {
        QString error;
        QVERIFY(encodePng(QImage(), &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    // The quicker settings cost little room: index images of sheets stay within a tenth of
    // what Qt's writer makes of them, whether their pixels repeat nearby or far back.
    void indexImagesStaySmall_data()
    {
        QTest::addColumn<QImage>("image");
        std::mt19937 rng(31);
        QTest::newRow("runs of many colors")
            << indexImageOf(testimages::spriteSheet(384, 256, testimages::distinctColors(3000, rng), rng, 6));
        QTest::newRow("repeated sprites") << indexImageOf(repeatedSprites(384, 256, rng));
        QTest::newRow("compressed in parts") << indexImageOf(
            testimages::spriteSheet(1100, 1000, testimages::distinctColors(3000, rng), rng, 6));
    }

    void indexImagesStaySmall()
    {
        QFETCH(QImage, image);
        QString error;
        const double ours = encodePng(image, &error).size();
        const double qts = writtenByQt(image).size();
        QVERIFY2(ours <= 1.1 * qts,
                 qPrintable(QStringLiteral("%1 bytes against Qt's %2").arg(ours).arg(qts)));
    }
};

QTEST_MAIN(TestPngEncoding)
#include "tst_pngencoding.moc"
