#pragma once

#include <QByteArray>
#include <QtEndian>

// Builds PNG files that declare a size but carry almost no pixels: a few hundred bytes that
// would cost gigabytes if a reader decoded them before looking at their header.

inline quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : data) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray pngChunk(const char* type, const QByteArray& payload)
{
    QByteArray body = QByteArray(type) + payload;
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(payload.size(), chunk.data());
    chunk += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(body), crc.data());
    return chunk + crc;
}

// A few hundred bytes that declare an RGBA image of the given size and hold no pixel data.
inline QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA
    // One scan line of pixel data, so that the file reads as a well-formed but truncated PNG.
    const QByteArray pixels = qCompress(QByteArray(1 + 4 * 8, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", pixels) +
           pngChunk("IEND", QByteArray());
}
