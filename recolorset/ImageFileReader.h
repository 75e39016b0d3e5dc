#pragma once

#include <QCoreApplication>
#include <QImageReader>
#include <QString>

class QImage;

/// Reads an image file as QImageReader does, after a walk over its PNG chunks: a PNG whose chunk
/// lengths run past the end of the file (a few bytes claiming gigabytes) is refused before the
/// reader sees it, with an error that says so. Other files go to the reader as they are.
class ImageFileReader
{
    Q_DECLARE_TR_FUNCTIONS(ImageFileReader)

public:
    explicit ImageFileReader(const QString& fileName);

    /// The size the header declares; invalid when the header cannot be read or the file was
    /// refused.
    QSize size();
    /// What the image will take once held in memory (see decodedSizeInBytes()); zero when the
    /// file was refused or its header cannot be read.
    qint64 decodedSizeInBytes();
    /// The image, or a null image when the file was refused or cannot be decoded.
    QImage read();
    /// Why the last step failed, for a message that follows the file's name.
    QString errorString() const;
    const QString& fileName() const { return file; }

private:
    QString file;
    QString refusal;
    QImageReader reader;
};

/// decodedSizeInBytes() of a checked reader, so that callers written for QImageReader read the
/// same.
qint64 decodedSizeInBytes(ImageFileReader& reader);
