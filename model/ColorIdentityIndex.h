#pragma once

#include "model/Prefetch.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class PaletteColor;

/// The position of each color object of a list, found by the object's address. Finding a
/// color by its value first reads the value from the object, a cache miss of its own for each
/// of a group's scattered members; the address is in the group's member list already.
class ColorIdentityIndex
{
public:
    ColorIdentityIndex() = default;
    /// Positions in `colors`; of an object listed twice, the last position is kept.
    explicit ColorIdentityIndex(const std::vector<std::shared_ptr<PaletteColor>>& colors)
    {
        std::size_t slotCount = 16;
        int bits = 4;
        for (; slotCount < 2 * colors.size(); slotCount *= 2)
            ++bits;
        table.assign(slotCount, Slot{nullptr, 0});
        mask = slotCount - 1;
        shift = 64 - bits;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const PaletteColor* color = colors[i].get();
            if (!color)
                continue;
            std::size_t s = slotOf(color);
            while (table[s].color && table[s].color != color)
                s = (s + 1) & mask;
            table[s] = Slot{color, quint32(i)};
        }
    }

    /// The position of this object, or null when it is not in the list.
    const quint32* find(const PaletteColor* color) const
    {
        if (!color || table.empty())
            return nullptr;
        for (std::size_t s = slotOf(color);; s = (s + 1) & mask) {
            if (table[s].color == color)
                return &table[s].position;
            if (!table[s].color)
                return nullptr;
        }
    }

    /// Starts fetching what find(color) will read.
    void prefetch(const PaletteColor* color) const
    {
        if (!table.empty())
            ::prefetch(table.data() + slotOf(color));
    }

private:
    struct Slot
    {
        const PaletteColor* color;
        quint32 position;
    };

    std::size_t slotOf(const PaletteColor* color) const
    {
        // Objects are aligned, so the low bits carry nothing; a multiplicative hash spreads
        // the rest into the top bits, which pick the slot.
        return std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(color)) * 0x9e3779b97f4a7c15ull) >> shift);
    }

    std::vector<Slot> table;
    std::size_t mask = 0;
    int shift = 60;
};
