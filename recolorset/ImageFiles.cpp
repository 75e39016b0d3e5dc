#include "recolorset/ImageFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("ImageFiles", text);
}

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
            *problem = first ? tr("The file ends before its IHDR header.")
                             : tr("The file ends without its IEND chunk; it is incomplete.");
            return PngStructure::Damaged;
        }
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        QString type = QString::fromLatin1(head.mid(4, 4));
        for (QChar& c : type) {
            if (!c.isLetter())
                c = QLatin1Char('?');
        }
        if (first && (type != QLatin1String("IHDR") || length != 13)) {
            *problem = tr("The file does not begin with an IHDR header.");
            return PngStructure::Damaged;
        }
        // Chunk data, then four bytes of checksum.
        const qint64 next = at + 8 + qint64(length) + 4;
        if (length > 0x7fffffffu || next > end) {
            *problem = tr("Its %1 chunk claims %2 bytes, more than the %3 bytes left in the file.")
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
            return fail(device, errno, tr("The data could not be written."), error);
        written += n;
    }

    // A small write only fills a buffer; the disk's answer comes with the flush.
    if (auto* file = qobject_cast<QFileDevice*>(&device)) {
        if (!file->flush() || file->error() != QFileDevice::NoError)
            return fail(device, errno, tr("The data could not be written."), error);
#if defined(Q_OS_UNIX)
        // Some file systems report a full disk only when the data is put on it.
        if (file->handle() >= 0 && ::fsync(file->handle()) != 0 && errno != EINVAL && errno != EROFS)
            return fail(device, errno, tr("The data could not be written."), error);
#endif
    }

    if (!device.isSequential()) {
        const qint64 size = device.size();
        if (size < start + bytes.size())
            return fail(device, errno,
                        tr("Only %1 of %2 bytes reached the file.")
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
        return fail(file, errno, tr("The file could not be replaced."), error);
    return true;
}

namespace {

constexpr int dotsPerMeterAt96Dpi = 3780;

} // namespace

bool saveImageFile(const QImage& image, const QString& fileName, QString* error)
{
    const QString suffix = QFileInfo(fileName).suffix();
    const QByteArray format = suffix.isEmpty() ? QByteArray("png") : suffix.toLower().toLatin1();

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
        return false;
    }
    buffer.close();
    return saveFileAtomically(bytes, fileName, error);
}
