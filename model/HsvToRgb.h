#pragma once

#include <QRgba64>

// The toolkit's HSV to RGB conversion on plain numbers. Remapping a group turns every member
// into an HSV color and that into RGB; through QColor that is half a dozen library calls per
// member, which dominate a recompute of a large group. This does the same arithmetic itself and
// gives the very components QColor::fromHsvF(hue, saturation, value).convertTo(QColor::Rgb)
// holds: the inputs are first stored as QColor stores them (hue in hundredths of a degree,
// saturation and value in 16 bits, each rounded the toolkit's way), then converted in double
// precision from those stored numbers.
class HsvToRgb
{
public:
    /// The 16-bit RGB of the color QColor::fromHsvF(hue, saturation, value) converts to, with the
    /// given 16-bit alpha. Saturation and value must lie in [0, 1], the hue in [0, 1] or be -1
    /// (achromatic): the range QColor accepts, outside which it makes no color at all.
    static QRgba64 convert(double hue, double saturation, double value, quint16 alpha = 0xffff);
};
