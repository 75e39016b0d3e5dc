#pragma once

#include "model/Prefetch.h"

#include <QRgb>
#include <QtGlobal>

#include <cstddef>
#include <utility>
#include <vector>

// An open-addressing hash table from 32-bit ARGB values to 32-bit payloads. Image operations
// look up every pixel; an ordered map costs a dozen scattered reads per lookup, this one
// usually a single read. Key 0 marks an empty slot, so transparent black, a legal key, is kept
// beside the table.
class RgbLookup
{
public:
    /// An empty table with room for about expectedCount keys (it grows as needed).
    explicit RgbLookup(std::size_t expectedCount = 0);

    RgbLookup(const RgbLookup&) = default;
    RgbLookup& operator=(const RgbLookup&) = default;
    /// Moving leaves the source empty and usable.
    RgbLookup(RgbLookup&& other) noexcept { *this = std::move(other); }
    RgbLookup& operator=(RgbLookup&& other) noexcept;

    /// The payload of key, inserting `initial` first when the key is absent; the flag tells
    /// whether it was inserted. The pointer is valid until the next insertion.
    std::pair<quint32*, bool> insert(QRgb key, quint32 initial);

    /// The payload of key, or null when absent.
    const quint32* find(QRgb key) const
    {
        if (key == 0)
            return hasZero ? &zeroPayload : nullptr;
        if (table.empty())
            return nullptr;
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
            const Slot& slot = table[i];
            if (slot.key == key)
                return &slot.payload;
            if (slot.key == 0)
                return nullptr;
        }
    }
    quint32* find(QRgb key) { return const_cast<quint32*>(static_cast<const RgbLookup*>(this)->find(key)); }

    /// Starts fetching key's slot from memory. Looking up many scattered keys is bound by cache
    /// misses; asking a dozen keys ahead lets them overlap.
    void prefetch(QRgb key) const
    {
        if (!table.empty())
            ::prefetch(table.data() + slotOf(key));
    }

    /// A copy holding the same keys, each with f(its payload) as payload.
    template <typename F>
    RgbLookup withPayloads(F f) const
    {
        RgbLookup copy(*this);
        for (Slot& slot : copy.table)
            if (slot.key != 0)
                slot.payload = f(slot.payload);
        if (copy.hasZero)
            copy.zeroPayload = f(copy.zeroPayload);
        return copy;
    }

    /// Gives every payload the value f(payload), in place.
    template <typename F>
    void updatePayloads(F f)
    {
        for (Slot& slot : table)
            if (slot.key != 0)
                slot.payload = f(slot.payload);
        if (hasZero)
            zeroPayload = f(zeroPayload);
    }

    /// Calls f(key, payload) for every key, in no particular order.
    template <typename F>
    void forEach(F f) const
    {
        if (hasZero)
            f(QRgb(0), zeroPayload);
        for (const Slot& slot : table)
            if (slot.key != 0)
                f(slot.key, slot.payload);
    }

    /// Removes key; false when it was absent. Payload pointers taken before are invalid.
    bool erase(QRgb key);

    bool contains(QRgb key) const { return find(key) != nullptr; }
    std::size_t size() const { return count; }
    /// Removes every key and gives back the memory.
    void clear();

private:
    struct Slot
    {
        QRgb key;
        quint32 payload;
    };

    std::size_t slotOf(QRgb key) const
    {
        // Image colors are anything but random (gradients, counters, multiplicative
        // patterns), so every key bit is mixed into the top bits that pick the slot.
        key ^= key >> 16;
        key *= 0x85ebca6bu;
        key ^= key >> 13;
        key *= 0xc2b2ae35u;
        key ^= key >> 16;
        return std::size_t(key >> shift);
    }
    void rehash(std::size_t slotCount);

    std::vector<Slot> table;
    std::size_t mask = 0;
    int shift = 32;
    std::size_t count = 0;
    bool hasZero = false;
    quint32 zeroPayload = 0;
};
