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
} // namespace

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
    // The toolkit works out q on odd sectors and t on even ones and places them by a switch.
    // Working out both and placing by table gives the same numbers without the branch that the
    // members' scattered hues would mispredict.
    const double q = v * (1.0 - (s * f));
    const double t = v * (1.0 - (s * (1.0 - f)));
    const quint16 rounded[3] = {to16(v), to16(p), to16(sector & 1 ? q : t)};

    // Which of v, p and the rising or falling component each of red, green and blue is.
    static constexpr unsigned char places[6][3] = {
        {0, 2, 1}, // v t p
        {2, 0, 1}, // q v p
        {1, 0, 2}, // p v t
        {1, 2, 0}, // p q v
        {2, 1, 0}, // t p v
        {0, 1, 2}, // v p q
    };
    const unsigned char* place = places[sector];
    return QRgba64::fromRgba64(rounded[place[0]], rounded[place[1]], rounded[place[2]], alpha);
}
