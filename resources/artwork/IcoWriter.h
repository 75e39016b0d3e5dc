#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QVector>

// Builds a Windows icon (.ico) file: a directory followed by one BMP DIB per image,
// each with its AND mask. Only the two depths the application icon needs are
// supported: 4 bits per pixel with a 16-color palette and 24 bits per pixel.
// Written by hand rather than through QImageWriter because Qt's ICO writer only
// produces 32-bit images and cannot emit 16-color entries.
class IcoWriter
{
public:
    explicit IcoWriter(QVector<QRgb> palette16);

    // Adds an image with 4 bits per pixel; each opaque pixel takes the nearest palette color.
    void addFourBit(const QImage& image);
    // Adds an image with 24 bits per pixel.
    void addTrueColor(const QImage& image);

    // The complete file, images in the order they were added.
    QByteArray data() const;

private:
    struct Entry
    {
        int width;
        int height;
        int bitsPerPixel;
        QByteArray dib;
    };

    int nearestPaletteIndex(QRgb color) const;
    static QByteArray infoHeader(int width, int height, int bitsPerPixel, int imageBytes, int colorsUsed);
    static QByteArray andMask(const QImage& image);

    QVector<QRgb> m_palette;
    QVector<Entry> m_entries;
};
