/*
 * Makes small test images from lists of values and enlarges images pixel by pixel.
 */
#include "common/PixelImages.h"

QImage imageOf(const std::vector<QRgb>& pixels, int width)
{
    if (width < 0)
        width = int(pixels.size());
    // Zero width is caught before the division. Values short of a full row are dropped: 7 values
    // at width 3 give 2 rows.
    const int height = width == 0 ? 0 : int(pixels.size()) / width;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int k = 0; k < width * height; ++k)
        image.setPixel(k % width, k / width, pixels[std::size_t(k)]);
    return image;
}

QImage row(const std::vector<QRgb>& pixels)
{
    return imageOf(pixels);
}

QImage enlarged(const QImage& image, int zoom)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage big(source.width() * zoom, source.height() * zoom, QImage::Format_ARGB32);
    // Integer division repeats pixels: at zoom 3, columns 0 to 2 all read source column 0.
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, source.pixel(x / zoom, y / zoom));
    return big;
}
