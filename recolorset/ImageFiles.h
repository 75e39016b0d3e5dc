#pragma once

#include <QtGlobal>

/// 4096 x 4096 pixels at 4 bytes each: the largest image the tool is comfortable with.
constexpr qint64 largestComfortableImageBytes = 67108864;

/// The most pixels a palette image the program writes can have: 16,777,216 colors (all that an
/// index image can address), each in a group of its own with its six metadata pixels and its
/// separator, laid out 16 wide with a power-of-two height.
constexpr qint64 largestPaletteImagePixels = qint64(16) * 8388608;

class QByteArray;
class QImage;
class QImageReader;
class QIODevice;
class QString;

/// The bytes an image will take once the program holds it, read from its file's header alone,
/// so that a small file declaring an enormous image can be refused before it costs minutes and
/// gigabytes. Every image is shown as 32-bit pixels, whatever its depth in the file, so this is
/// four bytes a pixel. Zero when the header cannot be read; decoding then fails.
qint64 decodedSizeInBytes(QImageReader& reader);

/// What a walk over a file's PNG chunks found.
enum class PngStructure {
    Sound,   ///< A PNG whose chunks all lie within the file, from IHDR to IEND.
    NotPng,  ///< Not a PNG at all; left to the image reader to recognize or refuse.
    Damaged, ///< A PNG whose chunks run past its end, or that lacks IHDR or IEND.
};

/// Walks the chunk structure of the PNG in the device from its current position, reading only
/// the eight bytes before each chunk and seeking over the rest, so that a file whose chunk
/// lengths claim gigabytes it does not hold is refused before the image reader allocates them.
/// For Damaged, `problem` says what is wrong.
PngStructure checkPngStructure(QIODevice& device, QString* problem);

/// Writes all the bytes to the device and makes sure they reached it: every write accepted,
/// buffers flushed, and the device as large as what was written. On failure returns false with
/// the system's reason in `error` ("No space left on device"). The checks of
/// saveFileAtomically() before its commit; on their own so that a failing device can be tried.
bool writeCompletely(QIODevice& device, const QByteArray& bytes, QString* error);

/// Writes the bytes as the whole content of the file. An existing file is replaced only once the
/// new content is completely on disk, so a full disk or an interrupted write never leaves a
/// truncated file where a good one was, and never passes for success. On failure returns false
/// and says why in `error`.
bool saveFileAtomically(const QByteArray& bytes, const QString& fileName, QString* error);

/// How encodePng() filters the rows of 32-bit images before compressing them: with the
/// processor's vector instructions where it has them, or without. Both give the same bytes; the
/// choice is there for tests that compare them.
enum class PngFilterCode { Fastest, Portable };

/// The image as the bytes of a PNG file, at 96 dots per inch whatever the image says, so that the
/// same image gives the same bytes on every screen and without one. The file holds the chunks
/// that Qt's writer would write (its text keys among them) and the same pixels; 32-bit images
/// (QImage::Format_ARGB32), as the program makes them, are compressed about three times as
/// quickly as Qt does it, for a file a few percent larger. Empty, with the reason in `error`,
/// when the image cannot be encoded.
QByteArray encodePng(const QImage& image, QString* error, PngFilterCode code = PngFilterCode::Fastest);

/// Encodes the image in the format its file name's suffix names (PNG without a suffix, as
/// encodePng() does) and writes it as saveFileAtomically() does.
bool saveImageFile(const QImage& image, const QString& fileName, QString* error);
