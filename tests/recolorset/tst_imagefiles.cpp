/*
 * Checks how image files are read and written: damaged PNG data is refused with a reason, the
 * decoded size is known from the header alone, and a failed write is reported and leaves no
 * partial file. The PNG bytes are put together by hand or cut from a small good file, then handed
 * over in a buffer or through a file in a temporary folder that each test makes for itself, so the
 * tests share no state. Write failures come first from a device that imitates a full disk, then
 * from a real tiny file system on which a child process writes and prints its findings for the
 * test to compare.
 */
#include "app/HeaderOnlyPng.h"

#include "recolorset/ImageFileReader.h"
#include "recolorset/ImageFiles.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {

// A PNG header of any depth and color type, with no pixels: enough for the reader's size.
QByteArray headerOnly(quint32 width, quint32 height, char bitDepth, char colorType)
{
    // The 13 bytes of an IHDR are width and height in big-endian order, bit depth, color type, and
    // then compression, filter and interlace, which stay 0.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = bitDepth;
    header[9] = colorType;
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
    // Color type 3 means indexed pixels, and PNG requires a palette before the pixel data then.
    // Six zero bytes make two black entries.
    if (colorType == 3)
        png += pngChunk("PLTE", QByteArray(6, '\0'));
    // qCompress puts four bytes of length before the zlib stream, which PNG does not have, so they
    // are cut off. The 64 bytes inside are far fewer than the pixels need: 4096 x 4096 RGBA would
    // take 67108864.
    return png + pngChunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + pngChunk("IEND", QByteArray());
}

QByteArray smallPng()
{
    // The tests cut this file at fixed places: its first 33 bytes are the 8 byte signature and the
    // 25 byte IHDR chunk, its last 12 the IEND chunk.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Accepts `capacity` bytes, then fails the way a full disk does: the write is refused and errno
// says why, while Qt's own error string stays empty. With `silent`, it claims to accept every
// byte but keeps only `capacity` of them.
class FailingDevice : public QIODevice
{
public:
    FailingDevice(qint64 capacity, bool silent) : capacity(capacity), silent(silent)
    {
        open(QIODevice::WriteOnly);
    }
    // Counts the bytes really kept, not those claimed, so with `silent` this is where the loss
    // shows.
    qint64 size() const override { return stored.size(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        // With a capacity of 5000, a write of 10000 bytes stores 5000 and returns 5000; the next
        // one finds no room and fails. A caller thus sees a short count before it sees an error.
        const qint64 room = qMax<qint64>(0, capacity - stored.size());
        stored.append(data, int(qMin(room, length)));
        // Returns before the check for room, so a silent device never reports a failure, however
        // full it is.
        if (silent)
            return length;
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        return qMin(room, length);
    }

private:
    QByteArray stored;
    qint64 capacity;
    bool silent;
};

} // namespace

class TestImageFiles : public QObject
{
    Q_OBJECT

private slots:
    void pngStructure_data();
    void pngStructure();
    void damagedPngIsRefusedByTheReader();
    void decodedSizeCountsHeldPixels_data();
    void decodedSizeCountsHeldPixels();
    void failingDeviceIsReported_data();
    void failingDeviceIsReported();
    void atomicWriteReplacesWholeFiles();
    void savedBytesDoNotDependOnTheScreen();
    void fullDiskKeepsGoodFile();
};

void TestImageFiles::pngStructure_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Kept as an int, so the enum needs no metatype declaration; pngStructure casts the result to
    // match.
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("problem");

    const QByteArray good = smallPng();
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    // A tEXt chunk claiming 2 GB right after a sound header: 52 bytes in all.
    QByteArray textHead(4, '\0');
    qToBigEndian<quint32>(0x7ffffff0u, textHead.data());
    // 33 bytes of signature and IHDR, 4 of length, 4 of type and 11 of text make 52, while the
    // length field claims 2147483632 bytes of text.
    const QByteArray claimsTooMuch = good.left(33) + textHead + QByteArray("tEXt") + QByteArray(11, 'x');
    QCOMPARE(claimsTooMuch.size(), 52);

    QTest::newRow("good file") << good << int(PngStructure::Sound) << QString();
    // Only the chunks are judged, not whether the compressed data fills the picture, so a file
    // with too few pixels still counts as sound.
    QTest::newRow("header only, pixels short")
        << pngHeaderOnly(20000, 20000) << int(PngStructure::Sound) << QString();
    QTest::newRow("length past end") << claimsTooMuch << int(PngStructure::Damaged) << "tEXt chunk claims";
    // 20 bytes are the signature, the chunk's length and type, and 4 of the 13 data bytes that it
    // claims.
    QTest::newRow("truncated IHDR") << good.left(20) << int(PngStructure::Damaged) << "IHDR chunk claims";
    QTest::newRow("signature only") << signature << int(PngStructure::Damaged) << "before its IHDR";
    // An IEND chunk has no data: 4 bytes each of length, type and checksum. Cutting 12 bytes
    // therefore leaves the chunks before it whole.
    QTest::newRow("missing IEND") << good.left(good.size() - 12) << int(PngStructure::Damaged)
                                  << "without its IEND";
    // The data is 13 bytes long like that of an IHDR, so only the chunk's type can give it away.
    QTest::newRow("first chunk not IHDR") << signature + pngChunk("IDAT", QByteArray(13, '\0'))
                                          << int(PngStructure::Damaged) << "does not begin with an IHDR";
    QTest::newRow("not a PNG") << QByteArray("GIF89a and more") << int(PngStructure::NotPng) << QString();
    QTest::newRow("empty") << QByteArray() << int(PngStructure::NotPng) << QString();
}

void TestImageFiles::pngStructure()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    QFETCH(QString, problem);

    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QString found;
    QCOMPARE(int(checkPngStructure(buffer, &found)), expected);
    // An empty `problem` means that the message is not compared, as for the sound files and those
    // that are no PNG.
    if (!problem.isEmpty())
        QVERIFY2(found.contains(problem), qPrintable(found));
}

void TestImageFiles::damagedPngIsRefusedByTheReader()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("claims.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The 15 bytes are a length of 0x7ffffff0, the type tEXt and 7 bytes of text. The length is
    // given explicitly because the literal is binary data.
    file.write(smallPng().left(33) + QByteArray("\x7f\xff\xff\xf0tEXtxxxxxxx", 15));
    file.close();

    ImageFileReader reader(path);
    // Size and decoded size are asked for before read(), so the damage has to be noticed without
    // decoding first.
    QVERIFY(!reader.size().isValid());
    QCOMPARE(reader.decodedSizeInBytes(), 0);
    QVERIFY(reader.read().isNull());
    QVERIFY2(reader.errorString().contains(QStringLiteral("damaged PNG")), qPrintable(reader.errorString()));

    // A sound file reads as it would with QImageReader.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Opening with WriteOnly alone truncated the file, so nothing of the damaged content is left
    // behind these bytes.
    file.write(smallPng());
    file.close();
    ImageFileReader sound(path);
    QCOMPARE(sound.read().size(), QSize(3, 2));
}

void TestImageFiles::decodedSizeCountsHeldPixels_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<qint64>("bytes");
    // Four bytes for each pixel, 1073741824 in all, however tightly the file packs them: at 1 bit
    // per pixel the same picture is only 33554432 bytes.
    const qint64 big = qint64(16384) * 16384 * 4;
    QTest::newRow("RGBA 4096 x 4096") << headerOnly(4096, 4096, 8, 6) << qint64(67108864);
    QTest::newRow("1-bit gray 16384 x 16384") << headerOnly(16384, 16384, 1, 0) << big;
    QTest::newRow("8-bit indexed 16384 x 16384") << headerOnly(16384, 16384, 8, 3) << big;
    // 16-bit channels count as four bytes per pixel too: 100 * 10 * 4 = 4000, not 8000.
    QTest::newRow("16-bit RGBA 100 x 10") << headerOnly(100, 10, 16, 6) << qint64(4000);
}

void TestImageFiles::decodedSizeCountsHeldPixels()
{
    QFETCH(QByteArray, png);
    QFETCH(qint64, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("header.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(png);
    file.close();

    ImageFileReader checked(path);
    QCOMPARE(checked.decodedSizeInBytes(), bytes);
    QImageReader plain(path);
    // The free function must give the same answer for a plain QImageReader as ImageFileReader
    // gives for its own file.
    QCOMPARE(decodedSizeInBytes(plain), bytes);
}

void TestImageFiles::failingDeviceIsReported_data()
{
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("reason");
    // The expected text comes from the system's own message, since its wording differs between
    // platforms and locales.
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    QTest::newRow("full from the start") << qint64(0) << false << noSpace;
    QTest::newRow("full half way") << qint64(5000) << false << noSpace;
    QTest::newRow("one byte short") << qint64(9999) << false << noSpace;
    // The device claims all 10000 bytes and sets no error, so only comparing what was kept with
    // what was sent can reveal the failure.
    QTest::newRow("drops bytes silently")
        << qint64(6000) << true << QStringLiteral("Only 6000 of 10000 bytes");
}

void TestImageFiles::failingDeviceIsReported()
{
    QFETCH(qint64, capacity);
    QFETCH(bool, silent);
    QFETCH(QString, reason);

    FailingDevice device(capacity, silent);
    QString error;
    QVERIFY(!writeCompletely(device, QByteArray(10000, 'x'), &error));
    QVERIFY2(error.startsWith(reason), qPrintable(error));

    // The capacity is exactly the length written: a device that ends up full without refusing a
    // byte is a success.
    FailingDevice roomy(10000, false);
    QVERIFY(writeCompletely(roomy, QByteArray(10000, 'x'), &error));
}

void TestImageFiles::atomicWriteReplacesWholeFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("palette.gpl"));
    QString error;
    QVERIFY(saveFileAtomically(QByteArray("GIMP Palette\n"), path, &error));
    // The second content is shorter than the first, so bytes left over from the old file would
    // show up after it.
    QVERIFY(saveFileAtomically(QByteArray("new"), path, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("new"));

    // A folder where the file should go cannot be replaced; the reason is the system's.
    const QString blocked = dir.filePath(QStringLiteral("blocked.png"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("blocked.png")));
    QVERIFY(!saveImageFile(QImage(2, 2, QImage::Format_ARGB32), blocked, &error));
    QVERIFY(!error.isEmpty());
    // "Unknown error" is what a QIODevice answers when no error string was set, so it would mean
    // that the real reason got lost.
    QVERIFY(error != QStringLiteral("Unknown error"));
    // The folder blocked.png is not listed under QDir::Files, but a temporary file left by the
    // failed save would be.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("palette.gpl")});
}

void TestImageFiles::savedBytesDoNotDependOnTheScreen()
{
    // Images made under different screens carry different resolutions; the files must not.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 128));
    QByteArray previous;
    // PNG can record the resolution in a chunk of its own, which would make the bytes differ. 3780
    // dots per meter are about 96 per inch, 7559 twice that.
    for (const int dotsPerMeter : {2835, 3780, 7559}) {
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        const QString path = dir.filePath(QStringLiteral("%1.png").arg(dotsPerMeter));
        QString error;
        QVERIFY(saveImageFile(image, path, &error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The first file has nothing to be compared with; after that each is compared with the one
        // before, which makes all three equal.
        if (!previous.isEmpty())
            QCOMPARE(bytes, previous);
        previous = bytes;
    }
}

void TestImageFiles::fullDiskKeepsGoodFile()
{
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        QFAIL("unshare is needed to mount a small file system for this test: install util-linux");
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());

    // A private mount namespace, as an unprivileged user where user namespaces are allowed.
    QProcess process;
    // -r maps the user to root in a new user namespace and -m adds a mount namespace, so the mount
    // is unseen outside and ends with the child. After the script, "sh" becomes $0, the mount
    // point $1 and the writer program $2. Through exec the exit code is the writer's own, while 77
    // stands for a failed mount.
    process.start(
        unshare, {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                  QStringLiteral("mount -t tmpfs -o size=64k tintwerk \"$1\" || exit 77; exec \"$2\" \"$1\""),
                  QStringLiteral("sh"), mountPoint.path(), QStringLiteral(FULL_DISK_WRITER)});
    QVERIFY(process.waitForFinished(60000));
    // A failure without any output means that unshare itself did not get as far as the writer.
    // Reading the output empties it, but && reaches that call only after a failed exit, so a good
    // run keeps its output for the loop below.
    if (process.exitCode() == 77 || (process.exitCode() != 0 && process.readAllStandardOutput().isEmpty()))
        QFAIL(qPrintable(QStringLiteral("cannot mount a small file system here (%1); run as root or allow "
                                        "unprivileged user namespaces")
                             .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed())));
    QCOMPARE(process.exitCode(), 0);

    QMap<QString, QString> facts;
    for (const QString& line :
         QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Splits at the first ": " only, so a value may contain another one. "replace succeeded:
        // 0" has its colon at 17 and the value from 19 on; lines without a key are dropped.
        const int colon = line.indexOf(QLatin1String(": "));
        if (colon > 0)
            facts[line.left(colon)] = line.mid(colon + 2);
    }
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    // A fact that the child did not print reads as an empty string, so it fails these comparisons
    // instead of passing unnoticed.
    QCOMPARE(facts.value(QStringLiteral("good written")), QStringLiteral("1"));
    QCOMPARE(facts.value(QStringLiteral("replace succeeded")), QStringLiteral("0"));
    QCOMPARE(facts.value(QStringLiteral("replace error")), noSpace);
    QCOMPARE(facts.value(QStringLiteral("target unchanged")), QStringLiteral("1"));
    QCOMPARE(facts.value(QStringLiteral("new file succeeded")), QStringLiteral("0"));
    QCOMPARE(facts.value(QStringLiteral("new file error")), noSpace);
    QCOMPARE(facts.value(QStringLiteral("new file exists")), QStringLiteral("0"));
    // No temporary file is left behind either.
    QCOMPARE(facts.value(QStringLiteral("files left")), QStringLiteral("filler,sprite_idx_p0A1B2C3D.png"));
}

QTEST_GUILESS_MAIN(TestImageFiles)
#include "tst_imagefiles.moc"
