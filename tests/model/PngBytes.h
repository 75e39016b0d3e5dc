#pragma once

// PNG files written byte by byte, for the kinds of file that QImage never writes itself (gray
// with alpha, 16-bit samples chosen to the bit, palettes with a transparency chunk).

#include <QByteArray>
#include <QtEndian>

#include <vector>

namespace pngbytes {

inline quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void appendChunk(QByteArray& file, const char* type, const QByteArray& data)
{
    uchar length[4];
    qToBigEndian(quint32(data.size()), length);
    file.append(reinterpret_cast<const char*>(length), 4);
    const QByteArray typed = QByteArray(type) + data;
    file.append(typed);
    uchar crc[4];
    qToBigEndian(crc32(typed), crc);
    file.append(reinterpret_cast<const char*>(crc), 4);
}

enum ColorType { Gray = 0, Rgb = 2, Palette = 3, GrayAlpha = 4, Rgba = 6 };

/// A whole PNG file. samples holds every row's samples (big-endian when 16 bits deep) without
/// filter bytes; palette and transparency are the raw PLTE and tRNS chunk contents, if any.
inline QByteArray file(int width, int height, ColorType type, int bitDepth,
                       const std::vector<quint16>& samples, const QByteArray& palette = QByteArray(),
                       const QByteArray& transparency = QByteArray())
{
    const int channels = type == GrayAlpha ? 2 : type == Rgb ? 3 : type == Rgba ? 4 : 1;
    const int rowSamples = width * channels;
    QByteArray raw;
    for (int y = 0; y < height; ++y) {
        raw.append('\0'); // no filter
        for (int i = 0; i < rowSamples; ++i) {
            const quint16 sample = samples[std::size_t(y * rowSamples + i)];
            if (bitDepth == 16)
                raw.append(char(sample >> 8));
            raw.append(char(sample & 0xff));
        }
    }

    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), reinterpret_cast<uchar*>(header.data()));
    qToBigEndian(quint32(height), reinterpret_cast<uchar*>(header.data()) + 4);
    header[8] = char(bitDepth);
    header[9] = char(type);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    if (!palette.isEmpty())
        appendChunk(png, "PLTE", palette);
    if (!transparency.isEmpty())
        appendChunk(png, "tRNS", transparency);
    // qCompress puts the length in front of the zlib stream that PNG wants.
    appendChunk(png, "IDAT", qCompress(raw).mid(4));
    appendChunk(png, "IEND", QByteArray());
    return png;
}

} // namespace pngbytes
