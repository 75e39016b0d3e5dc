#pragma once

#include <QColor>
#include <QImage>
#include <QRgb>
#include <QVector>

#include <vector>

// Reads an image row by row as the ARGB values that QImage::pixelColor(x, y).rgba() gives, so
// that every palette operation sees the same pixels whatever the image's format. The formats
// sprites are loaded in (32-bit ARGB and RGB, 8-bit indexed) are read straight from the scan
// line; every other format goes through pixelColor, which defines the values.
class ArgbRowReader
{
public:
    /// The image must outlive the reader and stay unchanged while it is read.
    explicit ArgbRowReader(const QImage& image);

    /// Row y (0 <= y < height) as width ARGB values; valid until the next call.
    const QRgb* row(int y);

    /// The pixel as the QColor that pixelColor gives, given the value row() returned for it.
    /// Only formats with more than 8 bits per channel carry more than that value.
    QColor color(int x, int y, QRgb value) const
    {
        return mode == Mode::Generic ? image.pixelColor(x, y) : QColor::fromRgba(value);
    }

private:
    enum class Mode { Direct, Opaque, Indexed, Generic };

    const QImage& image;
    Mode mode;
    QVector<QRgb> colorTable;
    std::vector<QRgb> buffer;
};
