#pragma once

#include "model/OpenAddressingTable.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class PaletteColor;

/// How a table of color objects hashes their addresses. The null pointer marks a free slot. At
/// most half full: the table is asked once per group member on every repaint of the key picture,
/// so short probe runs are worth the room.
struct ColorAddressTraits
{
    static constexpr const PaletteColor* empty = nullptr;
    static constexpr int hashBits = 64;
    static constexpr std::size_t loadNumerator = 1;
    static constexpr std::size_t loadDenominator = 2;

    static std::uint64_t hash(const PaletteColor* color)
    {
        // Objects are aligned, so the low bits carry nothing; a multiplicative hash spreads
        // the rest into the top bits, which pick the slot.
        return std::uint64_t(reinterpret_cast<std::uintptr_t>(color)) * 0x9e3779b97f4a7c15ull;
    }
};

/// The position of each color object of a list, found by the object's address. Finding a
/// color by its value first reads the value from the object, a cache miss of its own for each
/// of a group's scattered members; the address is in the group's member list already.
class ColorIdentityIndex
{
public:
    ColorIdentityIndex() = default;
    /// Positions in `colors`; of an object listed twice, the last position is kept. Empty
    /// handles are not indexed.
    explicit ColorIdentityIndex(const std::vector<std::shared_ptr<PaletteColor>>& colors)
        : table(colors.size())
    {
        for (std::size_t i = 0; i < colors.size(); ++i)
            if (const PaletteColor* color = colors[i].get())
                *table.insert(color, quint32(i)).first = quint32(i);
    }

    /// The position of this object, or null when it is not in the list.
    const quint32* find(const PaletteColor* color) const { return table.find(color); }

    /// Starts fetching what find(color) will read.
    void prefetch(const PaletteColor* color) const { table.prefetch(color); }

private:
    OpenAddressingTable<const PaletteColor*, quint32, ColorAddressTraits> table;
};
