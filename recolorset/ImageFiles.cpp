#include "recolorset/ImageFiles.h"

#include "recolorset/VariantNameChunk.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QMap>
#include <QMutex>
#include <QRunnable>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>
#include <QtEndian>

#include <png.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

// The reason a device gives, or the system's where Qt has none to give: a flush that fails
// inside QFileDevice::close() leaves nothing but "Unknown error" behind.
QString reasonFor(const QIODevice& device, int systemError)
{
    const QString reason = device.errorString();
    if (!reason.isEmpty() && reason != QCoreApplication::translate("QIODevice", "Unknown error"))
        return reason;
    if (systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
    return QString();
}

bool fail(const QIODevice& device, int systemError, const QString& fallback, QString* error)
{
    const QString reason = reasonFor(device, systemError);
    *error = reason.isEmpty() ? fallback : reason;
    return false;
}

} // namespace

qint64 decodedSizeInBytes(QImageReader& reader)
{
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return 0;
    // Whatever the file's depth, the window converts every image to 32-bit pixels for its views.
    return qint64(size.width()) * size.height() * 4;
}

PngStructure checkPngStructure(QIODevice& device, QString* problem)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (device.read(8) != QByteArray(signature, 8))
        return PngStructure::NotPng;
    if (device.isSequential())
        return PngStructure::Sound;

    const qint64 end = device.size();
    bool first = true;
    for (;;) {
        const qint64 at = device.pos();
        const QByteArray head = device.read(8);
        if (head.size() < 8) {
            *problem =
                first ? QCoreApplication::translate("ImageFiles", "The file ends before its IHDR header.")
                      : QCoreApplication::translate(
                            "ImageFiles", "The file ends without its IEND chunk; it is incomplete.");
            return PngStructure::Damaged;
        }
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        QString type = QString::fromLatin1(head.mid(4, 4));
        for (QChar& c : type) {
            if (!c.isLetter())
                c = QLatin1Char('?');
        }
        if (first && (type != QLatin1String("IHDR") || length != 13)) {
            *problem =
                QCoreApplication::translate("ImageFiles", "The file does not begin with an IHDR header.");
            return PngStructure::Damaged;
        }
        // Chunk data, then four bytes of checksum.
        const qint64 next = at + 8 + qint64(length) + 4;
        if (length > 0x7fffffffu || next > end) {
            *problem =
                QCoreApplication::translate(
                    "ImageFiles", "Its %1 chunk claims %2 bytes, more than the %3 bytes left in the file.")
                    .arg(type)
                    .arg(length)
                    .arg(qMax<qint64>(0, end - at - 8));
            return PngStructure::Damaged;
        }
        if (type == QLatin1String("IEND"))
            return PngStructure::Sound;
        if (!device.seek(next)) {
            *problem = device.errorString();
            return PngStructure::Damaged;
        }
        first = false;
    }
}

bool writeCompletely(QIODevice& device, const QByteArray& bytes, QString* error)
{
    const qint64 start = device.pos();
    qint64 written = 0;
    errno = 0;
    while (written < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return fail(device, errno,
                        QCoreApplication::translate("ImageFiles", "The data could not be written."), error);
        written += n;
    }

    // A small write only fills a buffer; the disk's answer comes with the flush.
    if (auto* file = qobject_cast<QFileDevice*>(&device)) {
        if (!file->flush() || file->error() != QFileDevice::NoError)
            return fail(device, errno,
                        QCoreApplication::translate("ImageFiles", "The data could not be written."), error);
#if defined(Q_OS_UNIX)
        // Some file systems report a full disk only when the data is put on it.
        if (file->handle() >= 0 && ::fsync(file->handle()) != 0 && errno != EINVAL && errno != EROFS)
            return fail(device, errno,
                        QCoreApplication::translate("ImageFiles", "The data could not be written."), error);
#endif
    }

    if (!device.isSequential()) {
        const qint64 size = device.size();
        if (size < start + bytes.size())
            return fail(device, errno,
                        QCoreApplication::translate("ImageFiles", "Only %1 of %2 bytes reached the file.")
                            .arg(qMax<qint64>(0, size - start))
                            .arg(bytes.size()),
                        error);
    }
    return true;
}

bool saveFileAtomically(const QByteArray& bytes, const QString& fileName, QString* error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // Everything is checked before the commit: QSaveFile commits after a flush that failed
    // inside its close, renaming an empty temporary file over the good one.
    if (!writeCompletely(file, bytes, error)) {
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit())
        return fail(file, errno, QCoreApplication::translate("ImageFiles", "The file could not be replaced."),
                    error);
    return true;
}

namespace {

constexpr int dotsPerMeterAt96Dpi = 3780;

QByteArray encodeWithQt(const QImage& image, const QByteArray& format, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A new image takes the screen's resolution, which PNG files record: fixed, the same set
    // gives the same bytes on every screen and without one.
    QImage fixedResolution = image;
    fixedResolution.setDotsPerMeterX(dotsPerMeterAt96Dpi);
    fixedResolution.setDotsPerMeterY(dotsPerMeterAt96Dpi);
    if (!writer.write(fixedResolution)) {
        *error = writer.errorString();
        return QByteArray();
    }
    return bytes;
}

} // namespace

// PNG files of 32-bit images are written here rather than by Qt's writer, which leaves libpng's
// defaults: every row tried with all five filters in plain C and compressed at zlib's level 6,
// which takes most of the time of indexing a large sheet. The files hold the same chunks as Qt
// writes them (header, resolution, text) and the same pixels; only the image data is encoded
// with quicker settings, for files a few percent larger.
namespace {

// libpng's messages, as Qt's writer reports them, so that they reach the same handlers.
Q_LOGGING_CATEGORY(imageIo, "qt.gui.imageio")

constexpr int bytesPerPixel = 4;
// The rows of the filters below, with room before each for the pixel left of the first one,
// which the filters read as zeros.
constexpr int rowMargin = 16;

enum Filter : uchar { None, Sub, Up, Average, Paeth, filterCount };

// The cost that libpng's default heuristic gives a filtered byte: its size read as signed.
inline unsigned costOf(uchar byte)
{
    return byte < 128 ? byte : 256u - byte;
}

inline uchar paethPredictor(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return uchar(a);
    return uchar(pb <= pc ? b : c);
}

// Each row filtered five ways; the one written is the one whose bytes, read as signed, add up
// to the least (libpng's default choice, which keeps files as small as Qt's writer makes them).
class RowFilters
{
public:
    RowFilters(int width, PngFilterCode code) : length(width * bytesPerPixel), code(code)
    {
        // Room after each row as well, for the vector code's last block.
        for (std::vector<uchar>& row : rows)
            row.assign(std::size_t(rowMargin + length + 16), 0);
        for (std::vector<uchar>& out : filtered)
            out.assign(std::size_t(1 + length + 16), 0);
    }

    /// Takes the row above the next one (by default a row of zeros, as above the first).
    void setAbove(const QRgb* pixels) { toBytes(pixels, rows[1 - current].data() + rowMargin); }

    /// The filter type byte and the filtered bytes of the next row, filteredLength() bytes, valid
    /// until the next call.
    const uchar* filter(const QRgb* pixels)
    {
        toBytes(pixels, rows[current].data() + rowMargin);
        const uchar* row = rows[current].data() + rowMargin;
        const uchar* above = rows[1 - current].data() + rowMargin;
        std::array<quint64, filterCount> sums{};
#if defined(__SSE2__)
        if (code == PngFilterCode::Fastest)
            filterVector(row, above, sums);
        else
#endif
            filterPortable(row, above, sums);
        int best = None;
        for (int f = Sub; f < filterCount; ++f)
            if (sums[std::size_t(f)] < sums[std::size_t(best)])
                best = f;
        current = 1 - current;
        uchar* out = filtered[std::size_t(best)].data();
        out[0] = uchar(best);
        return out;
    }

    int filteredLength() const
    {
        return length + 1;
    }

private:
    void toBytes(const QRgb* pixels, uchar* bytes) const
    {
        for (int x = 0; x < length / bytesPerPixel; ++x) {
            const QRgb pixel = pixels[x];
            bytes[4 * x] = uchar(qRed(pixel));
            bytes[4 * x + 1] = uchar(qGreen(pixel));
            bytes[4 * x + 2] = uchar(qBlue(pixel));
            bytes[4 * x + 3] = uchar(qAlpha(pixel));
        }
    }

    void filterPortable(const uchar* row, const uchar* above, std::array<quint64, filterCount>& sums)
    {
        std::array<uchar*, filterCount> out;
        for (std::size_t f = 0; f < filterCount; ++f)
            out[f] = filtered[f].data() + 1;
        for (int i = 0; i < length; ++i) {
            // Left of the first pixel lies the zeroed margin.
            const int a = row[i - bytesPerPixel], b = above[i], c = above[i - bytesPerPixel];
            const uchar bytes[filterCount] = {row[i], uchar(row[i] - a), uchar(row[i] - b),
                                              uchar(row[i] - ((a + b) >> 1)),
                                              uchar(row[i] - paethPredictor(a, b, c))};
            for (std::size_t f = 0; f < filterCount; ++f) {
                out[f][i] = bytes[f];
                sums[f] += costOf(bytes[f]);
            }
        }
    }

#if defined(__SSE2__)
    // The same with 16 bytes at a time (SSE2 is part of every x86-64 processor). The rows'
    // buffers run on to a multiple of 16 bytes, whose bytes past the row are never written out
    // but would enter the sums: the last block is masked.
    void filterVector(const uchar* row, const uchar* above, std::array<quint64, filterCount>& sums)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i one = _mm_set1_epi8(1);
        __m128i total[filterCount] = {zero, zero, zero, zero, zero};
        std::array<uchar*, filterCount> out;
        for (std::size_t f = 0; f < filterCount; ++f)
            out[f] = filtered[f].data() + 1;
        auto load = [](const uchar* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
        for (int i = 0; i < length; i += 16) {
            const __m128i x = load(row + i), a = load(row + i - bytesPerPixel), b = load(above + i),
                          c = load(above + i - bytesPerPixel);
            // Floor of the mean: _mm_avg_epu8 rounds up.
            const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
            const __m128i bytes[filterCount] = {x, _mm_sub_epi8(x, a), _mm_sub_epi8(x, b),
                                                _mm_sub_epi8(x, mean), _mm_sub_epi8(x, paethVector(a, b, c))};
            // Bytes past the row's end count nothing.
            const int past = i + 16 - length;
            const __m128i keep = past > 0 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(keepMask + past))
                                          : _mm_set1_epi8(-1);
            for (std::size_t f = 0; f < filterCount; ++f) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out[f] + i), bytes[f]);
                const __m128i cost = _mm_min_epu8(bytes[f], _mm_sub_epi8(zero, bytes[f]));
                total[f] = _mm_add_epi64(total[f], _mm_sad_epu8(_mm_and_si128(cost, keep), zero));
            }
        }
        for (std::size_t f = 0; f < filterCount; ++f) {
            quint64 halves[2];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(halves), total[f]);
            sums[f] = halves[0] + halves[1];
        }
    }

    static __m128i paethVector(__m128i a, __m128i b, __m128i c)
    {
        const __m128i zero = _mm_setzero_si128();
        __m128i halves[2];
        for (int h = 0; h < 2; ++h) {
            const __m128i a16 = h ? _mm_unpackhi_epi8(a, zero) : _mm_unpacklo_epi8(a, zero);
            const __m128i b16 = h ? _mm_unpackhi_epi8(b, zero) : _mm_unpacklo_epi8(b, zero);
            const __m128i c16 = h ? _mm_unpackhi_epi8(c, zero) : _mm_unpacklo_epi8(c, zero);
            const __m128i bc = _mm_sub_epi16(b16, c16), ac = _mm_sub_epi16(a16, c16);
            const __m128i both = _mm_add_epi16(bc, ac);
            const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
            const __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
            const __m128i pc = _mm_max_epi16(both, _mm_sub_epi16(zero, both));
            const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
            const __m128i notB = _mm_cmpgt_epi16(pb, pc);
            const __m128i bOrC = _mm_or_si128(_mm_and_si128(notB, c16), _mm_andnot_si128(notB, b16));
            halves[h] = _mm_or_si128(_mm_and_si128(notA, bOrC), _mm_andnot_si128(notA, a16));
        }
        return _mm_packus_epi16(halves[0], halves[1]);
    }

    // 16 bytes of ones then 16 of zeros: from keepMask + n, the first 16 - n bytes are kept.
    static constexpr uchar keepMask[32] = {255, 255, 255, 255, 255, 255, 255, 255,
                                           255, 255, 255, 255, 255, 255, 255, 255};
#endif

    const int length;
    const PngFilterCode code;
    // This row and the one above, in turns.
    std::array<std::vector<uchar>, 2> rows;
    int current = 0;
    std::array<std::vector<uchar>, filterCount> filtered;
};

// The image data is the filtered rows compressed as one zlib stream. Level 6 as libpng sets it
// (lazy matching, short matches left to the Huffman codes: Z_FILTERED) takes its time on rows
// of scattered indexes, where it follows chains of 128 earlier places for every byte; 16 are
// enough there, while matches are taken whole (up to 258 bytes) and sought lazily up to 32, as
// sheets of repeated sprites need. On a sheet of 55,000 colors this is about three times as
// quick, for files within a few percent of the size.
//
// A large image is compressed in parts of rows on several threads, each part primed with the
// 32 KiB of filtered rows before it, so that it finds the matches a single pass would, and
// ended on a byte boundary for the next part to follow (as pigz does). The parts depend on the
// image's size alone, never on the number of threads: the bytes are the same everywhere.
constexpr int windowBytes = 32768;
constexpr qint64 partBytes = qint64(1) << 21;

int deflateStart(z_stream& z)
{
    // Raw deflate data: the parts are joined under one zlib header and checksum.
    const int result = deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_FILTERED);
    return result == Z_OK ? deflateTune(&z, 16, 32, 258, 16) : result;
}

struct ImagePart
{
    int firstRow = 0;
    int endRow = 0;
    QByteArray deflated;
    uLong adler = 1;
    uLong length = 0;
    bool good = false;
};

void compressPart(const QImage& image, PngFilterCode code, bool last, ImagePart& part)
{
    const int width = image.width();
    auto row = [&image](int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); };
    RowFilters filters(width, code);
    z_stream z{};
    if (deflateStart(z) != Z_OK) {
        deflateEnd(&z);
        return;
    }
    if (part.firstRow > 0) {
        // The rows before, filtered again exactly as their own part filters them.
        const int before = qMin(part.firstRow, windowBytes / filters.filteredLength() + 1);
        if (part.firstRow > before)
            filters.setAbove(row(part.firstRow - before - 1));
        QByteArray window;
        for (int y = part.firstRow - before; y < part.firstRow; ++y)
            window.append(reinterpret_cast<const char*>(filters.filter(row(y))), filters.filteredLength());
        const int used = qMin(window.size(), windowBytes);
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(window.constData() + window.size() - used),
                             uInt(used));
    }
    const qint64 rowBytes = filters.filteredLength();
    part.deflated.reserve(int(
        qMin<qint64>(deflateBound(&z, uLong(rowBytes * (part.endRow - part.firstRow))) + 64, INT_MAX / 2)));
    constexpr int block = 1 << 16;
    bool good = true;
    for (int y = part.firstRow; y < part.endRow && good; ++y) {
        const uchar* filtered = filters.filter(row(y));
        part.adler = adler32(part.adler, filtered, uInt(rowBytes));
        part.length += uLong(rowBytes);
        z.next_in = const_cast<Bytef*>(filtered);
        z.avail_in = uInt(rowBytes);
        const bool end = y + 1 == part.endRow;
        const int flush = !end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        int result = Z_OK;
        do {
            const int at = part.deflated.size();
            part.deflated.resize(at + block);
            z.next_out = reinterpret_cast<Bytef*>(part.deflated.data() + at);
            z.avail_out = uInt(block);
            result = deflate(&z, flush);
            part.deflated.resize(at + block - int(z.avail_out));
        } while (result == Z_OK && z.avail_out == 0);
        good = flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK || result == Z_BUF_ERROR;
    }
    deflateEnd(&z);
    part.good = good;
}

// Hands out the parts, one at a time, to the calling thread and to helpers of the global pool,
// and tells when all of them are done. Helpers share it, so that one starting after the last part
// was taken (and then doing nothing) never outlives it; the image and the parts are touched only
// for a part taken, which the caller waits for.
class PartCompression
{
public:
    PartCompression(const QImage& image, PngFilterCode code, std::vector<ImagePart>& parts)
        : image(image), code(code), parts(parts), count(int(parts.size()))
    {
    }

    void run()
    {
        for (int p = next.fetchAndAddRelaxed(1); p < count; p = next.fetchAndAddRelaxed(1)) {
            compressPart(image, code, p + 1 == count, parts[std::size_t(p)]);
            QMutexLocker locker(&mutex);
            if (++done == count)
                allDone.wakeAll();
        }
    }

    void waitForAll()
    {
        QMutexLocker locker(&mutex);
        while (done < count)
            allDone.wait(&mutex);
    }

    // Compresses every part, with as many helpers as there are other processors.
    static void runAll(const QImage& image, PngFilterCode code, std::vector<ImagePart>& parts)
    {
        class Helper : public QRunnable
        {
        public:
            explicit Helper(std::shared_ptr<PartCompression> work) : work(std::move(work)) {}
            void run() override { work->run(); }

        private:
            std::shared_ptr<PartCompression> work;
        };
        const auto work = std::make_shared<PartCompression>(image, code, parts);
        const int helperCount = qMax(0, qMin(int(parts.size()), QThread::idealThreadCount()) - 1);
        for (int h = 0; h < helperCount; ++h)
            QThreadPool::globalInstance()->start(new Helper(work));
        work->run();
        work->waitForAll();
    }

private:
    const QImage& image;
    const PngFilterCode code;
    std::vector<ImagePart>& parts;
    const int count;
    QAtomicInt next{0};
    QMutex mutex;
    QWaitCondition allDone;
    int done = 0;
};

// Appends the zlib stream to the file in IDAT chunks of at most 1 MiB.
class ImageDataChunks
{
public:
    explicit ImageDataChunks(QByteArray& file) : file(file) {}

    void append(const char* data, int size)
    {
        while (size > 0) {
            if (chunkStart < 0) {
                chunkStart = file.size();
                file.append("\0\0\0\0IDAT", 8);
            }
            const int length = qMin(size, chunkLength - (file.size() - chunkStart - 8));
            file.append(data, length);
            data += length;
            size -= length;
            if (file.size() - chunkStart - 8 == chunkLength)
                close();
        }
    }

    void finish()
    {
        if (chunkStart >= 0)
            close();
    }

private:
    void close()
    {
        const int length = file.size() - chunkStart - 8;
        qToBigEndian(quint32(length), file.data() + chunkStart);
        const uLong crc =
            crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(file.constData() + chunkStart + 4),
                  uInt(length + 4));
        char crcBytes[4];
        qToBigEndian(quint32(crc), crcBytes);
        file.append(crcBytes, 4);
        chunkStart = -1;
    }

    static constexpr int chunkLength = 1 << 20;
    QByteArray& file;
    int chunkStart = -1;
};

// Appends the image data to the file: the zlib stream's header (deflate, 32 KiB window,
// default level), the parts, and the checksum of all the filtered bytes.
bool appendImageData(const QImage& image, PngFilterCode code, QByteArray& file, QString* error)
{
    const qint64 rowBytes = qint64(image.width()) * bytesPerPixel + 1;
    const int rowsPerPart = int(qMax<qint64>(1, partBytes / rowBytes));
    std::vector<ImagePart> parts;
    for (int y = 0; y < image.height(); y += rowsPerPart) {
        ImagePart part;
        part.firstRow = y;
        part.endRow = qMin(image.height(), y + rowsPerPart);
        parts.push_back(std::move(part));
    }
    PartCompression::runAll(image, code, parts);

    qint64 total = file.size() + 2 + 4;
    for (const ImagePart& part : parts) {
        if (!part.good) {
            *error = QCoreApplication::translate("ImageFiles", "The image could not be compressed.");
            return false;
        }
        total += part.deflated.size();
    }
    // Every chunk adds 12 bytes.
    file.reserve(int(qMin<qint64>(total + 12 * (total / (1 << 20) + 1), INT_MAX / 2)));
    ImageDataChunks chunks(file);
    chunks.append("\x78\x9c", 2);
    uLong adler = adler32(0, nullptr, 0);
    for (ImagePart& part : parts) {
        chunks.append(part.deflated.constData(), part.deflated.size());
        part.deflated = QByteArray();
        adler = adler32_combine(adler, part.adler, z_off_t(part.length));
    }
    char checksum[4];
    qToBigEndian(quint32(adler), checksum);
    chunks.append(checksum, 4);
    chunks.finish();
    return true;
}

// Qt's writer's text chunks: every non-empty key, in key order, its name cut to 79 Latin-1
// characters; a value of 40 characters or more compressed; a value that Latin-1 cannot hold
// (or holding control characters) as international text in UTF-8. A variant's name is
// international text whatever it holds, so that readers meet one encoding for it.
class TextChunks
{
public:
    explicit TextChunks(const QImage& image)
    {
        QMap<QString, QString> text;
        for (const QString& key : image.textKeys())
            if (!key.isEmpty())
                text.insert(key, image.text(key));
        for (auto it = text.cbegin(); it != text.cend(); ++it) {
            const QString& value = it.value();
            const bool compressed = value.length() >= 40;
            bool international = it.key() == VariantNameChunk::key();
            for (const QChar c : value) {
                const uchar cell = uchar(c.cell());
                if (c.row() != 0 || (cell < 0x20 && cell != '\n') || (cell > 0x7e && cell < 0xa0)) {
                    international = true;
                    break;
                }
            }
            Entry entry;
            entry.key = it.key().left(79).toLatin1();
            if (international) {
                entry.value = value.toUtf8();
                entry.translatedKey = it.key().toUtf8();
                entry.compression = compressed ? PNG_ITXT_COMPRESSION_zTXt : PNG_ITXT_COMPRESSION_NONE;
            } else {
                entry.value = value.toLatin1();
                entry.compression = compressed ? PNG_TEXT_COMPRESSION_zTXt : PNG_TEXT_COMPRESSION_NONE;
            }
            entries.push_back(std::move(entry));
        }
        for (Entry& entry : entries) {
            png_text chunk{};
            chunk.compression = entry.compression;
            chunk.key = entry.key.data();
            chunk.text = entry.value.data();
            if (entry.translatedKey.isNull()) {
                chunk.text_length = std::size_t(entry.value.size());
            } else {
                chunk.itxt_length = std::size_t(entry.value.size());
                chunk.lang = const_cast<char*>("UTF-8");
                chunk.lang_key = entry.translatedKey.data();
            }
            chunks.push_back(chunk);
        }
    }

    png_text* data() { return chunks.data(); }
    int size() const { return int(chunks.size()); }

private:
    struct Entry
    {
        QByteArray key;
        QByteArray value;
        QByteArray translatedKey;
        int compression;
    };
    std::vector<Entry> entries;
    std::vector<png_text> chunks;
};

struct PngOutput
{
    QByteArray bytes;
    QString error;
};

void appendToOutput(png_structp png, png_bytep data, std::size_t length)
{
    static_cast<PngOutput*>(png_get_io_ptr(png))
        ->bytes.append(reinterpret_cast<const char*>(data), int(length));
}

void flushNothing(png_structp) {}

[[noreturn]] void stopWriting(png_structp png, png_const_charp message)
{
    static_cast<PngOutput*>(png_get_error_ptr(png))->error = QString::fromLatin1(message);
    png_longjmp(png, 1);
}

void reportWarning(png_structp, png_const_charp message)
{
    qCWarning(imageIo, "libpng warning: %s", message);
}

// Writes the signature and every chunk before the image data, exactly as Qt's writer has libpng
// write them. Nothing here may own memory: libpng leaves by a long jump on errors.
bool writeHeader(const QImage& image, int dotsPerMeter, png_text* text, int textCount, PngOutput& output)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &output, stopWriting, reportWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
#ifdef PNG_BENIGN_ERRORS_SUPPORTED
    png_set_benign_errors(png, 1);
#endif
    png_set_write_fn(png, &output, appendToOutput, flushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_set_pHYs(png, info, png_uint_32(dotsPerMeter), png_uint_32(dotsPerMeter), PNG_RESOLUTION_METER);
    if (textCount > 0)
        png_set_text(png, info, text, textCount);
    png_write_info(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

QByteArray encodePng(const QImage& image, QString* error, PngFilterCode code)
{
    // Other formats, color spaces and offsets are Qt's to write; the program's images are none
    // of them. A row must fit libpng's limits too.
    if (image.format() != QImage::Format_ARGB32 || image.colorSpace().isValid() || !image.offset().isNull() ||
        image.isNull() || image.width() > (1 << 24))
        return encodeWithQt(image, "png", error);

    TextChunks text(image);
    PngOutput output;
    if (!writeHeader(image, dotsPerMeterAt96Dpi, text.data(), text.size(), output)) {
        *error = output.error.isEmpty()
                     ? QCoreApplication::translate("ImageFiles", "The image could not be encoded.")
                     : output.error;
        return QByteArray();
    }
    if (!appendImageData(image, code, output.bytes, error))
        return QByteArray();
    output.bytes.append("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return output.bytes;
}

bool saveImageFile(const QImage& image, const QString& fileName, QString* error)
{
    const QString suffix = QFileInfo(fileName).suffix();
    const QByteArray format = suffix.isEmpty() ? QByteArray("png") : suffix.toLower().toLatin1();
    const QByteArray bytes = format == "png" ? encodePng(image, error) : encodeWithQt(image, format, error);
    if (bytes.isEmpty())
        return false;
    return saveFileAtomically(bytes, fileName, error);
}
