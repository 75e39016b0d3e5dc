#include "model/ColorSet.h"

ColorSet::ColorSet(const std::vector<QRgb>& values)
    : exact(values.size())
{
    // About sixteen bits per value keeps false passes near one in twenty; the bounds keep an
    // empty set cheap and a huge one within the second-level cache.
    int bits = 12;
    while (bits < 20 && (std::size_t(1) << bits) < 16 * values.size())
        ++bits;
    shift = 32 - bits;
    bitmap.assign((std::size_t(1) << bits) / 64, 0);
    for (const QRgb value : values) {
        const quint32 bit = (value * 0x9e3779b1u) >> shift;
        bitmap[bit >> 6] |= quint64(1) << (bit & 63);
        exact.insert(value, 0);
        invisible = invisible || qAlpha(value) == 0;
    }
}
