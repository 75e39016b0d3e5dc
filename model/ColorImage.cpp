#include "model/ColorImage.h"

#include "model/ArgbRowReader.h"

#include <QImage>

#include <algorithm>

QImage toStraightArgb32(const QImage& image)
{
    if (image.isNull() || image.format() == QImage::Format_ARGB32)
        return image;
    QImage converted(image.size(), QImage::Format_ARGB32);
    if (converted.isNull())
        return converted;
    // Not convertToFormat: from premultiplied and 16-bit formats it rounds differently from
    // pixelColor, and the two must agree to the bit.
    ArgbRowReader reader(image);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(reader.row(y), width, reinterpret_cast<QRgb*>(converted.scanLine(y)));
    converted.setDotsPerMeterX(image.dotsPerMeterX());
    converted.setDotsPerMeterY(image.dotsPerMeterY());
    return converted;
}
