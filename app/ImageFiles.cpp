/*
 * Holds two independent helpers for image files: one turns a reader's header fields into a byte
 * count without decoding, the other encodes into a QSaveFile, whose commit is the step that
 * replaces the target.
 */
#include "app/ImageFiles.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

qint64 decodedSizeInBytes(QImageReader& reader)
{
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return 0;
    const QImage::Format format = reader.imageFormat();
    // A format the reader cannot tell counts as 32 bits per pixel. For example, a row of 10 pixels
    // at 24 bits is 240 bits, rounded up to 256, so 32 bytes.
    const int depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    // Scan lines are padded to 32 bits, as QImage lays them out.
    const qint64 bytesPerLine = ((qint64(size.width()) * depth + 31) / 32) * 4;
    return bytesPerLine * size.height();
}

bool saveImageFile(const QImage& image, const QString& fileName, QString* error)
{
    const QString suffix = QFileInfo(fileName).suffix();
    const QByteArray format = suffix.isEmpty() ? QByteArray("png") : suffix.toLower().toLatin1();

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
