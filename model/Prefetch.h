#pragma once

#include <cstddef>

// Starts loading the cache line at address. Walking millions of colors or table slots is bound
// by cache misses; naming the ones a dozen steps ahead lets the misses overlap.
inline void prefetch(const void* address)
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    // GCC discards __builtin_prefetch of a computed address as dead code; the instruction
    // written out stays.
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#elif defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// Calls use(i, object) for every entry of a list of pointers (such as a palette's or a group's
// colors), fetching the objects a few entries ahead: they lie all over memory, and a big list is
// otherwise one cache miss per entry.
template <typename Pointers, typename Use> void forEachFetchedAhead(const Pointers& list, Use use)
{
    constexpr std::size_t ahead = 8;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ahead < count)
            prefetch(&*list[i + ahead]);
        use(i, *list[i]);
    }
}
