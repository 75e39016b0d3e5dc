#pragma once

#include "model/RgbLookup.h"

#include <QRgb>

#include <cstddef>
#include <vector>

// A set of ARGB values for asking about every pixel of an image when most pixels are not in it,
// as with the selection overlay. Each value first meets a bitmap indexed by a cheap hash, which
// is small enough to stay in the first-level cache and turns most absent values away with one
// bit test; only the few that pass are looked up exactly. On sheets where neighbouring pixels
// seldom repeat, this beats asking the table about each pixel by avoiding its branches.
class ColorSet
{
public:
    /// The set of the given values (repeats are fine).
    explicit ColorSet(const std::vector<QRgb>& values);

    /// Whether the value is in the set.
    bool contains(QRgb value) const
    {
        const quint32 bit = (value * 0x9e3779b1u) >> shift;
        if ((bitmap[bit >> 6] >> (bit & 63)) & 1u)
            return exact.contains(value);
        return false;
    }

    /// Whether some value of the set has alpha 0; if none does, no invisible pixel is in it.
    bool hasInvisible() const { return invisible; }

private:
    std::vector<quint64> bitmap;
    int shift = 32;
    RgbLookup exact;
    bool invisible = false;
};
