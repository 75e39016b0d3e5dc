#pragma once

#include "model/RgbLookup.h"

#include <QRgb>

#include <cstddef>
#include <vector>

// A set of ARGB values for asking about every pixel of an image when most pixels are not in it,
// as with the selection overlay. Each value first meets a bitmap indexed by a cheap hash, small
// enough to stay in the first-level cache, which turns most absent values away with one bit
// test; only the few that pass are looked up exactly. On sheets where neighbouring pixels seldom
// repeat, this beats asking the table about each pixel by avoiding its branches, and the bit
// tests of eight pixels at a time can be made with vector instructions.
class ColorSet
{
public:
    /// The set of the given values (repeats are fine).
    explicit ColorSet(const std::vector<QRgb>& values);

    /// Whether the value is in the set.
    bool contains(QRgb value) const
    {
        const quint32 bit = bitOf(value);
        if ((bitmap[bit >> 5] >> (bit & 31)) & 1u)
            return exact.contains(value);
        return false;
    }

    /// Writes `mark` to out[x] for each in[x] in the set and 0 to every other, for x below width.
    /// Uses AVX2 where the processor has it; the result is the same either way.
    void markRow(const QRgb* in, QRgb* out, int width, QRgb mark) const;
    /// markRow without vector instructions.
    void markRowPortable(const QRgb* in, QRgb* out, int width, QRgb mark) const;

private:
    quint32 bitOf(QRgb value) const { return (value * multiplier) >> shift; }
    void markRowAvx2(const QRgb* in, QRgb* out, int width, QRgb mark) const;

    static constexpr quint32 multiplier = 0x9e3779b1u;

    std::vector<quint32> bitmap;
    int shift = 32;
    RgbLookup exact;
    // Whether some value has alpha 0; when none has, the invisible background of a sheet is
    // passed over eight pixels at a time.
    bool invisible = false;
};
