#include "platform/StartupHeap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define Q740_HEAP_ADVICE 1
#endif

namespace q740 {

void *StartupHeap::s_heldBelowBoundary = nullptr;

#ifdef Q740_HEAP_ADVICE
namespace {

bool readLine(const char *folder, const char *name, char *buffer, std::size_t size)
{
    char path[512];
    if (std::snprintf(path, sizeof path, "%s/%s", folder, name) >= static_cast<int>(sizeof path))
        return false;
    std::FILE *file = std::fopen(path, "re");
    if (!file)
        return false;
    const bool read = std::fgets(buffer, static_cast<int>(size), file) != nullptr;
    std::fclose(file);
    return read;
}

// The size of a huge page, when the kernel gives them to regions that ask ("madvise") or to all
// ("always"); 0 when they are off or the kernel does not say.
std::size_t hugePageSizeOnRequest(const char *settings)
{
    char line[128];
    if (!readLine(settings, "enabled", line, sizeof line)
        || (std::strstr(line, "[always]") == nullptr && std::strstr(line, "[madvise]") == nullptr))
        return 0;
    if (!readLine(settings, "hpage_pmd_size", line, sizeof line))
        return 0;
    const unsigned long long size = std::strtoull(line, nullptr, 10);
    // Only sizes that a few megabytes of free top can hold are worth it (2 MiB on x86-64).
    const bool usable = size >= 4096 && (size & (size - 1)) == 0 && size <= StartupHeap::kFreeTop / 2;
    return usable ? static_cast<std::size_t>(size) : 0;
}

} // namespace
#endif

StartupHeap::Outcome StartupHeap::prepare(const char *hugePageSettings)
{
    Outcome outcome;
#ifdef Q740_HEAP_ADVICE
    outcome.hugePageSize = hugePageSizeOnRequest(hugePageSettings);
    if (outcome.hugePageSize == 0)
        return outcome;

    // Fixed values also stop the allocator from tuning the threshold for separate mappings on
    // its own. The trim threshold is above the free top, so freeing does not hand the top back
    // only to take it again.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestHeapBlock));
    mallopt(M_TOP_PAD, static_cast<int>(kFreeTop));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kFreeTop));

    // Grow the heap now, by a block larger than its free top, so that the region to advise is
    // mapped; the block goes back to the top at once. (Volatile: a compiler may drop a block that
    // is freed unused, and the growth with it.)
    const struct mallinfo2 info = mallinfo2();
    const std::size_t request = info.keepcost + 4096;
    if (request >= kLargestHeapBlock)
        return outcome;
    char *const before = static_cast<char *>(sbrk(0));
    char *volatile block = static_cast<char *>(std::malloc(request));
    char *const after = static_cast<char *>(sbrk(0));
    char *const topStart = block;
    std::free(block);
    if (before == reinterpret_cast<char *>(-1) || after <= before || topStart == nullptr)
        return outcome; // the heap could not grow in place: nothing to advise

    if (madvise(before, static_cast<std::size_t>(after - before), MADV_HUGEPAGE) != 0)
        return outcome;
    outcome.advised = true;
    outcome.begin = before;
    outcome.end = after;

    // A huge page is only given to a whole aligned range with nothing in it yet, and the range
    // where the free top starts already holds the heap's first pages. The rest of that range is
    // held, untouched, for the life of the program, so that what follows starts on a boundary.
    // The block that grew the heap was cut from the start of the free top, and so is this one
    // when no free block elsewhere fits it; if one did, it is given back.
    const auto start = reinterpret_cast<std::uintptr_t>(topStart);
    const std::uintptr_t boundary = (start + outcome.hugePageSize - 1) & ~std::uintptr_t(outcome.hugePageSize - 1);
    const std::size_t rest = boundary - start;
    if (rest >= 64 && boundary < reinterpret_cast<std::uintptr_t>(after)) {
        // Less one word: the chunk's size field goes before the block, the next one's after it.
        void *hold = std::malloc(rest - sizeof(std::size_t));
        if (hold == topStart)
            s_heldBelowBoundary = hold;
        else
            std::free(hold);
    }
#else
    (void)hugePageSettings;
#endif
    return outcome;
}

} // namespace q740
