#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

/// Keeps large blocks in the heap instead of mapping each one freshly from the system.
///
/// Every refresh of a view makes its picture anew, and a picture of a 4096 x 4096 sheet takes
/// 64 MiB. Left to itself, glibc maps every block that large on its own and unmaps it on release,
/// so each refresh pays for faulting in every page once more; on some virtual machines that costs
/// ten times the work of computing the picture. Kept in the heap, the memory of one refresh is
/// reused by the next. The heap still gives memory back once 512 MiB at its top lie unused,
/// about what the views of such a sheet hold at once.
inline void useHeapForLargeImages()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
#endif
}
