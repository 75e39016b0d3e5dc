#include "model/HsvToRgb.h"

#include <QtGlobal>

namespace {
constexpr int fullTurn = 36000;
constexpr int achromaticHue = 0xffff;
constexpr double full16 = 65535.0;

quint16 to16(double component)
{
    return quint16(qRound(component * full16));
}
}

QRgba64 HsvToRgb::convert(double hue, double saturation, double value, quint16 alpha)
{
    // Stored first, exactly as the toolkit stores a color made from floating-point HSV: every
    // later step reads only these rounded numbers.
    const int storedHue = hue == -1.0 ? achromaticHue : qRound(hue * fullTurn);
    const int storedSaturation = qRound(saturation * full16);
    const quint16 storedValue = quint16(qRound(value * full16));

    if (storedSaturation == 0 || storedHue == achromaticHue)
        return QRgba64::fromRgba64(storedValue, storedValue, storedValue, alpha);

    // A hue that rounds up to a whole turn is red again.
    const double h = storedHue == fullTurn ? 0.0 : storedHue / 6000.0;
    const double s = storedSaturation / full16;
    const double v = storedValue / full16;
    const int sector = int(h);
    const double f = h - sector;
    const double p = v * (1.0 - s);

    if (sector & 1) {
        const double q = v * (1.0 - (s * f));
        switch (sector) {
        case 1:
            return QRgba64::fromRgba64(to16(q), to16(v), to16(p), alpha);
        case 3:
            return QRgba64::fromRgba64(to16(p), to16(q), to16(v), alpha);
        default:
            return QRgba64::fromRgba64(to16(v), to16(p), to16(q), alpha);
        }
    }
    const double t = v * (1.0 - (s * (1.0 - f)));
    switch (sector) {
    case 0:
        return QRgba64::fromRgba64(to16(v), to16(t), to16(p), alpha);
    case 2:
        return QRgba64::fromRgba64(to16(p), to16(v), to16(t), alpha);
    default:
        return QRgba64::fromRgba64(to16(t), to16(p), to16(v), alpha);
    }
}
