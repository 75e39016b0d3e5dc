/*
 * Reads one image file whole. It checks that the file exists, then the size it declares, then
 * decodes it, and throws FileError at the first failure.
 */
#include "cli/InputImage.h"

#include "cli/LibraryMessages.h"

#include "recolorset/FileError.h"
#include "recolorset/ImageFileReader.h"

#include <QDir>
#include <QFileInfo>

QImage InputImage::read(const QString& fileName)
{
    const LibraryMessages::Reading reading(fileName);
    const QString shown = QDir::toNativeSeparators(fileName);
    const QString couldNotRead = tr("Could not read %1.").arg(shown);
    if (!QFileInfo(fileName).isFile())
        throw FileError(fileName, couldNotRead, tr("There is no such file."));
    ImageFileReader reader(fileName);
    const QSize size = reader.size();
    // An invalid size is left for read() to report. At four bytes a pixel, 16384 x 16385 comes to
    // 65536 bytes over the limit and is refused.
    if (size.isValid() && reader.decodedSizeInBytes() > largestImageBytes)
        throw FileError(fileName, couldNotRead,
                        tr("It declares %1 x %2 pixels, more than the 16384 x 16384 that tintwerk-cli reads.")
                            .arg(size.width())
                            .arg(size.height()));
    QImage image = reader.read();
    if (image.isNull())
        throw FileError(fileName, couldNotRead, reader.errorString());
    return image;
}
