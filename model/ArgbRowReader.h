#pragma once

#include <QImage>
#include <QRgb>
#include <QVector>

#include <vector>

// Reads an image row by row as the 8-bit straight ARGB values that QImage::pixelColor(x, y).rgba()
// gives, so that every palette operation sees the same pixels whatever the image's format. That
// value is also what every exported file holds: a palette color taken from a 16-bit or
// premultiplied image at full precision would not survive its own export and reopening. The
// formats sprites are loaded in are read straight from the scan line; every other format goes
// through pixelColor, which defines the values.
class ArgbRowReader
{
public:
    /// The image must outlive the reader and stay unchanged while it is read.
    explicit ArgbRowReader(const QImage& image);

    /// Row y (0 <= y < height) as width ARGB values; valid until the next call.
    const QRgb* row(int y);

private:
    enum class Mode { Direct, Opaque, Indexed, Rgba64, Rgba64Premultiplied, Generic };

    const QImage& image;
    Mode mode;
    QVector<QRgb> colorTable;
    std::vector<QRgb> buffer;
};
