#pragma once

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
    /// An empty table sized for about expectedCount keys (it grows as needed).
    explicit RgbLookup(std::size_t expectedCount = 0);

    /// The payload of key, inserting `initial` first when the key is absent; the flag tells
    /// whether it was inserted. The pointer is valid until the next insertion.
    std::pair<quint32*, bool> insert(QRgb key, quint32 initial);

    /// The payload of key, or null when absent.
    const quint32* find(QRgb key) const
    {
        if (key == 0)
            return hasZero ? &zeroPayload : nullptr;
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
            const Slot& slot = table[i];
            if (slot.key == key)
                return &slot.payload;
            if (slot.key == 0)
                return nullptr;
        }
    }
    quint32* find(QRgb key) { return const_cast<quint32*>(static_cast<const RgbLookup*>(this)->find(key)); }

    bool contains(QRgb key) const { return find(key) != nullptr; }
    std::size_t size() const { return count; }

private:
    struct Slot
    {
        QRgb key;
        quint32 payload;
    };

    std::size_t slotOf(QRgb key) const
    {
        // Fibonacci hashing: neighbouring colors differ in low bits, the product spreads them.
        return std::size_t((key * 0x9E3779B1u) >> shift);
    }
    void rehash(std::size_t slotCount);

    std::vector<Slot> table;
    std::size_t mask = 0;
    int shift = 32;
    std::size_t count = 0;
    bool hasZero = false;
    quint32 zeroPayload = 0;
};
