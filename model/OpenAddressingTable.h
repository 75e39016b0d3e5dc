#pragma once

#include "model/Prefetch.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

/// A hash table of small keys and payloads in one flat array, probed linearly. The model asks
/// such tables about every pixel of an image or every member of a group: an ordered map costs a
/// dozen scattered reads per lookup, this table usually one.
///
/// `Traits` describes the key:
/// - `Traits::empty`, the key value that marks a free slot. That value is still a legal key: it
///   is kept beside the slots, so storing it costs nothing of the others.
/// - `Traits::hashBits` and `Traits::hash(key)`: a hash of `hashBits` bits whose top bits pick
///   the slot, so it must mix every key bit into the top ones.
/// - `Traits::loadNumerator` and `Traits::loadDenominator`: the fullest the slots may be.
///
/// The table holds at least 16 slots once it holds anything, and a power of two; the slots of
/// the keys depend on nothing but the keys inserted and the growth, so two tables filled alike
/// list their keys alike.
template <typename Key, typename Payload, typename Traits> class OpenAddressingTable
{
public:
    /// An empty table with room for about expectedCount keys (it grows as needed). An empty
    /// table takes no memory until its first key: most tables made for an image stay empty or
    /// small.
    explicit OpenAddressingTable(std::size_t expectedCount = 0)
    {
        if (expectedCount > 0)
            rehash(slotCountFor(expectedCount));
    }

    OpenAddressingTable(const OpenAddressingTable&) = default;
    OpenAddressingTable& operator=(const OpenAddressingTable&) = default;
    /// Moving leaves the source empty and usable.
    OpenAddressingTable(OpenAddressingTable&& other) noexcept { *this = std::move(other); }
    OpenAddressingTable& operator=(OpenAddressingTable&& other) noexcept
    {
        if (this != &other) {
            table = std::move(other.table);
            mask = other.mask;
            shift = other.shift;
            count = other.count;
            hasEmptyKey = other.hasEmptyKey;
            emptyKeyPayload = other.emptyKeyPayload;
            other.forget();
        }
        return *this;
    }

    /// The payload of key, inserting `initial` first when the key is absent; the flag tells
    /// whether it was inserted. The pointer is valid until the next insertion.
    std::pair<Payload*, bool> insert(Key key, Payload initial)
    {
        if (key == Traits::empty) {
            const bool inserted = !hasEmptyKey;
            if (inserted) {
                hasEmptyKey = true;
                emptyKeyPayload = initial;
                ++count;
            }
            return {&emptyKeyPayload, inserted};
        }
        if (table.empty())
            rehash(slotCountFor(1));
        else if (tooFull(count + 1, table.size()))
            rehash(table.size() * 2);
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
            Slot& slot = table[i];
            if (slot.key == key)
                return {&slot.payload, false};
            if (slot.key == Traits::empty) {
                slot = Slot{key, initial};
                ++count;
                return {&slot.payload, true};
            }
        }
    }

    /// The payload of key, or null when absent.
    const Payload* find(Key key) const
    {
        if (key == Traits::empty)
            return hasEmptyKey ? &emptyKeyPayload : nullptr;
        if (table.empty())
            return nullptr;
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask) {
            const Slot& slot = table[i];
            if (slot.key == key)
                return &slot.payload;
            if (slot.key == Traits::empty)
                return nullptr;
        }
    }
    Payload* find(Key key)
    {
        return const_cast<Payload*>(static_cast<const OpenAddressingTable*>(this)->find(key));
    }

    /// Starts fetching key's slot from memory. Looking up many scattered keys is bound by cache
    /// misses; asking a dozen keys ahead lets them overlap.
    void prefetch(Key key) const
    {
        if (!table.empty())
            ::prefetch(table.data() + slotOf(key));
    }

    /// Removes key; false when it was absent. Payload pointers taken before are invalid.
    bool erase(Key key)
    {
        if (key == Traits::empty) {
            if (!hasEmptyKey)
                return false;
            hasEmptyKey = false;
            emptyKeyPayload = Payload{};
            --count;
            return true;
        }
        if (table.empty())
            return false;
        std::size_t hole = slotOf(key);
        while (table[hole].key != key) {
            if (table[hole].key == Traits::empty)
                return false;
            hole = (hole + 1) & mask;
        }
        // No tombstones: the keys of the run after the hole move back into it wherever that
        // keeps them reachable from their own slot, so lookups still stop at the first free slot.
        for (std::size_t i = (hole + 1) & mask; table[i].key != Traits::empty; i = (i + 1) & mask) {
            const std::size_t home = slotOf(table[i].key);
            if (((i - home) & mask) >= ((i - hole) & mask)) {
                table[hole] = table[i];
                hole = i;
            }
        }
        table[hole] = Slot{Traits::empty, Payload{}};
        --count;
        return true;
    }

    /// A copy holding the same keys, each with f(its payload) as payload.
    template <typename F> OpenAddressingTable withPayloads(F f) const
    {
        OpenAddressingTable copy(*this);
        copy.updatePayloads(f);
        return copy;
    }

    /// Gives every payload the value f(payload), in place.
    template <typename F> void updatePayloads(F f)
    {
        for (Slot& slot : table)
            if (slot.key != Traits::empty)
                slot.payload = f(slot.payload);
        if (hasEmptyKey)
            emptyKeyPayload = f(emptyKeyPayload);
    }

    /// Calls f(key, payload) for every key: the free-slot key first when it is stored, then the
    /// others in slot order, which nothing should rely on.
    template <typename F> void forEach(F f) const
    {
        if (hasEmptyKey)
            f(Key(Traits::empty), emptyKeyPayload);
        for (const Slot& slot : table)
            if (slot.key != Traits::empty)
                f(slot.key, slot.payload);
    }

    bool contains(Key key) const { return find(key) != nullptr; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    /// The number of slots: what the table costs, whatever it holds.
    std::size_t slotCount() const { return table.size(); }

    /// Makes room for `keys` keys in all, so that inserting up to that many moves nothing.
    void reserve(std::size_t keys)
    {
        const std::size_t wanted = slotCountFor(keys);
        if (wanted > table.size())
            rehash(wanted);
    }

    /// Removes every key and gives back the memory.
    void clear()
    {
        std::vector<Slot>().swap(table);
        forget();
    }

private:
    struct Slot
    {
        Key key;
        Payload payload;
    };

    static bool tooFull(std::size_t keys, std::size_t slotTotal)
    {
        return Traits::loadDenominator * keys > Traits::loadNumerator * slotTotal;
    }

    static std::size_t slotCountFor(std::size_t keys)
    {
        std::size_t slotTotal = 16;
        while (tooFull(keys, slotTotal))
            slotTotal *= 2;
        return slotTotal;
    }

    std::size_t slotOf(Key key) const { return std::size_t(Traits::hash(key) >> shift); }

    void rehash(std::size_t slotTotal)
    {
        std::vector<Slot> old(slotTotal, Slot{Traits::empty, Payload{}});
        old.swap(table);
        mask = slotTotal - 1;
        shift = Traits::hashBits;
        for (std::size_t n = slotTotal; n > 1; n /= 2)
            --shift;
        for (const Slot& slot : old) {
            if (slot.key == Traits::empty)
                continue;
            std::size_t i = slotOf(slot.key);
            while (table[i].key != Traits::empty)
                i = (i + 1) & mask;
            table[i] = slot;
        }
    }

    // The state of an empty table, with the slots already given away.
    void forget()
    {
        table.clear();
        mask = 0;
        shift = Traits::hashBits;
        count = 0;
        hasEmptyKey = false;
        emptyKeyPayload = Payload{};
    }

    std::vector<Slot> table;
    std::size_t mask = 0;
    int shift = Traits::hashBits;
    std::size_t count = 0;
    bool hasEmptyKey = false;
    Payload emptyKeyPayload{};
};
