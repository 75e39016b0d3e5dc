#pragma once

#include <QRgb>

#include <cstddef>

// Turns rows of index pixels into colors through a table, as Palette::CreateColorImage does for
// every row of an index image: a visible pixel's index (red + 256 green + 65536 blue) picks its
// table entry, an index from `past` on picks entry `past`, and an invisible pixel becomes
// transparent black. The table is small and its entries are found without a search, so every
// visible pixel reads it: with vector instructions eight pixels take one gather, and blocks of
// eight invisible pixels (a sheet's background) are passed over whole.
class IndexRows
{
public:
    /// Decodes width pixels of `in` into `out` through `colors`, which has past + 1 entries.
    /// Uses AVX2 where the processor has it; the result is the same either way.
    static void decode(const QRgb* in, QRgb* out, int width, const QRgb* colors, std::size_t past);
    /// decode() without vector instructions.
    static void decodePortable(const QRgb* in, QRgb* out, int width, const QRgb* colors, std::size_t past);

private:
    static void decodeAvx2(const QRgb* in, QRgb* out, int width, const QRgb* colors, std::size_t past);
};
