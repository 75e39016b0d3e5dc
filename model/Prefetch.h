#pragma once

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
