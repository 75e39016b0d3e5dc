#pragma once

#include <QtGlobal>

/// 4096 x 4096 pixels at 4 bytes each: the largest image the tool is comfortable with.
constexpr qint64 largestComfortableImageBytes = 67108864;

/// The most pixels a palette image the program writes can have: 16,777,216 colors (all that an
/// index image can address), each in a group of its own with its six metadata pixels and its
/// separator, laid out 16 wide with a power-of-two height.
constexpr qint64 largestPaletteImagePixels = qint64(16) * 8388608;

class QImage;
class QImageReader;
class QString;

/// The bytes an image will take once decoded, read from its file's header alone, so that a small
/// file declaring an enormous image can be refused before it costs minutes and gigabytes. Zero
/// when the header cannot be read; decoding then fails and yields a null image.
qint64 decodedSizeInBytes(QImageReader& reader);

/// Writes the image to the file, in the format its suffix names (PNG without a suffix). An
/// existing file is replaced only once the new one is complete, so an interrupted write never
/// leaves a truncated file where a good one was. On failure returns false and says why in
/// `error`.
bool saveImageFile(const QImage& image, const QString& fileName, QString* error);
