#include "model/RgbLookup.h"

namespace {
// Up to two thirds full: probe runs stay short, and a table of a few million colors stays
// small enough that allocating it does not cost more than filling it.
bool tooFull(std::size_t keys, std::size_t slotCount)
{
    return 3 * keys > 2 * slotCount;
}

std::size_t slotCountFor(std::size_t keys)
{
    std::size_t slotCount = 16;
    while (tooFull(keys, slotCount))
        slotCount *= 2;
    return slotCount;
}
}

RgbLookup::RgbLookup(std::size_t expectedCount)
{
    // An empty table takes no memory until its first key: most lookups made for an image
    // stay empty or small.
    if (expectedCount > 0)
        rehash(slotCountFor(expectedCount));
}

RgbLookup& RgbLookup::operator=(RgbLookup&& other) noexcept
{
    if (this != &other) {
        table = std::move(other.table);
        mask = other.mask;
        shift = other.shift;
        count = other.count;
        hasZero = other.hasZero;
        zeroPayload = other.zeroPayload;
        other.table.clear();
        other.mask = 0;
        other.shift = 32;
        other.count = 0;
        other.hasZero = false;
        other.zeroPayload = 0;
    }
    return *this;
}

std::pair<quint32*, bool> RgbLookup::insert(QRgb key, quint32 initial)
{
    if (key == 0) {
        const bool inserted = !hasZero;
        if (inserted) {
            hasZero = true;
            zeroPayload = initial;
            ++count;
        }
        return { &zeroPayload, inserted };
    }
    if (table.empty())
        rehash(slotCountFor(1));
    else if (tooFull(count + 1, table.size()))
        rehash(table.size() * 2);
    for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
        Slot& slot = table[i];
        if (slot.key == key)
            return { &slot.payload, false };
        if (slot.key == 0) {
            slot = { key, initial };
            ++count;
            return { &slot.payload, true };
        }
    }
}

bool RgbLookup::erase(QRgb key)
{
    if (key == 0) {
        if (!hasZero)
            return false;
        hasZero = false;
        zeroPayload = 0;
        --count;
        return true;
    }
    if (table.empty())
        return false;
    std::size_t hole = slotOf(key);
    while (table[hole].key != key) {
        if (table[hole].key == 0)
            return false;
        hole = (hole + 1) & mask;
    }
    // No tombstones: the keys of the run after the hole move back into it wherever that keeps
    // them reachable from their own slot, so lookups still stop at the first empty slot.
    for (std::size_t i = (hole + 1) & mask; table[i].key != 0; i = (i + 1) & mask) {
        const std::size_t home = slotOf(table[i].key);
        if (((i - home) & mask) >= ((i - hole) & mask)) {
            table[hole] = table[i];
            hole = i;
        }
    }
    table[hole] = Slot { 0, 0 };
    --count;
    return true;
}

void RgbLookup::rehash(std::size_t slotCount)
{
    std::vector<Slot> old(slotCount, Slot { 0, 0 });
    old.swap(table);
    mask = slotCount - 1;
    shift = 32;
    for (std::size_t n = slotCount; n > 1; n /= 2)
        --shift;
    for (const Slot& slot : old) {
        if (slot.key == 0)
            continue;
        std::size_t i = slotOf(slot.key);
        while (table[i].key != 0)
            i = (i + 1) & mask;
        table[i] = slot;
    }
}

void RgbLookup::clear()
{
    std::vector<Slot>().swap(table);
    mask = 0;
    shift = 32;
    count = 0;
    hasZero = false;
    zeroPayload = 0;
}
