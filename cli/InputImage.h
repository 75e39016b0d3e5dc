#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

/// Reading the sprites and index images named on the command line. Nobody is there to answer
/// the window's question about a very large image, so a limit far above any sprite sheet
/// decides instead, before anything is decoded.
class InputImage
{
    Q_DECLARE_TR_FUNCTIONS(InputImage)

public:
    /// 16384 x 16384 pixels at four bytes each.
    static constexpr qint64 largestImageBytes = qint64(1) << 30;

    /// The image in the file. Throws FileError naming the file when it is missing, not an image,
    /// a damaged PNG, or declares more than largestImageBytes.
    static QImage read(const QString& fileName);
};
