#pragma once

#include <cstddef>

namespace q740 {

// Lets the window thread's heap be served in huge pages where the kernel offers them on request.
//
// Start-up fills many megabytes of fresh heap: the parameter tables, their rows and texts, and
// the windows. Taken a 4 KiB page at a time, each page costs a fault; on a virtual machine the
// faults alone come to tens of milliseconds before the first frame. The heap is given a generous
// free top, the region is advised for huge pages, and blocks of up to a few megabytes come from
// the heap instead of separate mappings, so that they share the huge pages too.
class StartupHeap
{
public:
    struct Outcome
    {
        bool advised = false;
        std::size_t hugePageSize = 0; // bytes; 0 when the kernel offers none on request
        const char *begin = nullptr;  // the advised region of the heap
        const char *end = nullptr;
    };

    // Call once, first thing in main(), before threads start. Does nothing where huge pages
    // are off or unknown; memory use grows by at most the free top kept. The kernel's settings
    // are read from the folder given.
    static Outcome prepare(const char *hugePageSettings = kHugePageSettings);

    static constexpr const char *kHugePageSettings = "/sys/kernel/mm/transparent_hugepage";

    static constexpr std::size_t kFreeTop = std::size_t(16) << 20;
    static constexpr std::size_t kLargestHeapBlock = std::size_t(8) << 20;

    // The untouched rest of the huge-page range where the free top started, held so that the
    // heap goes on from the next boundary; null when nothing is held.
    static const void *heldBelowBoundary() { return s_heldBelowBoundary; }

private:
    static void *s_heldBelowBoundary;
};

} // namespace q740
