#pragma once

#include <QImage>
#include <QRgb>

#include <vector>

/// An image of the given ARGB values, row after row, `width` pixels wide (all in one row when the
/// width is left out), in the straight ARGB format in which the model reads images.
QImage imageOf(const std::vector<QRgb>& pixels, int width = -1);

/// The values as an image of one row.
QImage row(const std::vector<QRgb>& pixels);

/// The image with each pixel drawn as a square of zoom x zoom pixels of its value, straight ARGB:
/// what a whole-factor enlargement with nearest sampling must give.
QImage enlarged(const QImage& image, int zoom);
