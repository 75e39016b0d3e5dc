#pragma once

class QImage;

/// The image as the palette model sees it: a 32-bit straight (non-premultiplied) ARGB image
/// whose every pixel is the 8-bit color that QImage::pixelColor(x, y).rgba() gives, which is
/// what every exported index image and palette holds. Images of 16 bits per channel, grayscale,
/// indexed (with transparency), premultiplied or without alpha are converted once here, so that
/// a palette gathered from a loaded image gives the same colors, hash and recolors when its
/// exports are opened again. A 32-bit ARGB image is returned as it is (shared, not copied); a
/// null image gives a null image. The palette's own operations read unconverted images the
/// same way, so converting first changes no result, only the time taken.
QImage toStraightArgb32(const QImage& image);
