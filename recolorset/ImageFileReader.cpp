/*
 * Checks a file's PNG chunks once, on construction; a non-empty refusal then keeps every later
 * query away from the reader.
 */
#include "recolorset/ImageFileReader.h"

#include "recolorset/ImageFiles.h"

#include <QFile>
#include <QImage>

ImageFileReader::ImageFileReader(const QString& fileName) : file(fileName)
{
    QFile device(fileName);
    if (!device.open(QIODevice::ReadOnly)) {
        refusal = device.errorString();
        return;
    }
    QString problem;
    // NotPng passes as Sound does, so other formats still reach the reader.
    if (checkPngStructure(device, &problem) == PngStructure::Damaged) {
        refusal = tr("It is a damaged PNG file. %1").arg(problem);
        return;
    }
    // Given by name, because device closes when the constructor ends.
    reader.setFileName(fileName);
}

QSize ImageFileReader::size()
{
    return refusal.isEmpty() ? reader.size() : QSize();
}

qint64 ImageFileReader::decodedSizeInBytes()
{
    // Unqualified, the name would find this member instead of the QImageReader overload.
    return refusal.isEmpty() ? ::decodedSizeInBytes(reader) : 0;
}

QImage ImageFileReader::read()
{
    return refusal.isEmpty() ? reader.read() : QImage();
}

QString ImageFileReader::errorString() const
{
    return refusal.isEmpty() ? reader.errorString() : refusal;
}

qint64 decodedSizeInBytes(ImageFileReader& reader)
{
    return reader.decodedSizeInBytes();
}
