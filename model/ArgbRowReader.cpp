#include "model/ArgbRowReader.h"

#include <QColor>
#include <QRgba64>

ArgbRowReader::ArgbRowReader(const QImage& image) : image(image), buffer(std::size_t(qMax(image.width(), 0)))
{
    switch (image.format()) {
    case QImage::Format_ARGB32:
        mode = Mode::Direct;
        break;
    case QImage::Format_RGB32:
        mode = Mode::Opaque;
        break;
    case QImage::Format_Indexed8:
        mode = Mode::Indexed;
        colorTable = image.colorTable();
        break;
    case QImage::Format_RGBA64:
        mode = Mode::Rgba64;
        break;
    case QImage::Format_RGBA64_Premultiplied:
        mode = Mode::Rgba64Premultiplied;
        break;
    default:
        mode = Mode::Generic;
        break;
    }
}

const QRgb* ArgbRowReader::row(int y)
{
    const int width = image.width();
    const uchar* line = image.constScanLine(y);
    switch (mode) {
    case Mode::Direct:
        return reinterpret_cast<const QRgb*>(line);
    case Mode::Opaque: {
        // The unused top byte of this format may hold anything; the pixel is opaque.
        const QRgb* pixels = reinterpret_cast<const QRgb*>(line);
        for (int x = 0; x < width; ++x)
            buffer[std::size_t(x)] = 0xff000000u | pixels[x];
        break;
    }
    case Mode::Indexed: {
        // An index past the color table reads as transparent black, as pixelColor has it.
        const int tableSize = colorTable.size();
        for (int x = 0; x < width; ++x) {
            const int index = line[x];
            buffer[std::size_t(x)] = index < tableSize ? colorTable[index] : 0u;
        }
        break;
    }
    case Mode::Rgba64: {
        // The rounding to 8 bits is QColor's own, as pixelColor(x, y).rgba() has it.
        const QRgba64* pixels = reinterpret_cast<const QRgba64*>(line);
        for (int x = 0; x < width; ++x)
            buffer[std::size_t(x)] = QColor(pixels[x]).rgba();
        break;
    }
    case Mode::Rgba64Premultiplied: {
        // Unpremultiplied at 16 bits before the rounding, as pixelColor does.
        const QRgba64* pixels = reinterpret_cast<const QRgba64*>(line);
        for (int x = 0; x < width; ++x)
            buffer[std::size_t(x)] = QColor(pixels[x].unpremultiplied()).rgba();
        break;
    }
    case Mode::Generic:
        for (int x = 0; x < width; ++x)
            buffer[std::size_t(x)] = image.pixelColor(x, y).rgba();
        break;
    }
    return buffer.data();
}
