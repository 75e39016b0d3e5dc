#pragma once

#include "model/OpenAddressingTable.h"

#include <QRgb>
#include <QtGlobal>

#include <cstdint>

/// How a table of ARGB values hashes them. Key 0 (transparent black, a legal key) marks a free
/// slot and is kept beside the slots. Up to two thirds full: probe runs stay short, and a table
/// of a few million colors stays small enough that allocating it does not cost more than
/// filling it.
struct RgbKeyTraits
{
    static constexpr QRgb empty = 0;
    static constexpr int hashBits = 32;
    static constexpr std::size_t loadNumerator = 2;
    static constexpr std::size_t loadDenominator = 3;

    static quint32 hash(QRgb key)
    {
        // Image colors are anything but random (gradients, counters, multiplicative
        // patterns), so every key bit is mixed into the top bits that pick the slot.
        key ^= key >> 16;
        key *= 0x85ebca6bu;
        key ^= key >> 13;
        key *= 0xc2b2ae35u;
        key ^= key >> 16;
        return key;
    }
};

/// A table from 32-bit ARGB values to 32-bit payloads, for asking about every pixel of an image.
using RgbLookup = OpenAddressingTable<QRgb, quint32, RgbKeyTraits>;
