#include "platform/StartupHeap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace q740 {
namespace {

// Each case runs in a process of its own, so each finds the heap as a program finds it.

struct SettingsCase
{
    const char *name;
    const char *enabled;      // the kernel's "enabled" line; null: no such file
    const char *hugePageSize; // "hpage_pmd_size"; null: no such file
};

class StartupHeapSettings : public ::testing::TestWithParam<SettingsCase>
{
};

// Where the kernel gives huge pages to no region, or does not say how large they are, the heap
// is left as it is.
TEST_P(StartupHeapSettings, LeavesTheHeapAloneWithoutHugePagesOnRequest)
{
    const SettingsCase &c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto write = [&folder](const char *name, const char *text) {
        if (!text)
            return;
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("enabled", c.enabled);
    write("hpage_pmd_size", c.hugePageSize);

    const StartupHeap::Outcome outcome = StartupHeap::prepare(QFile::encodeName(folder.path()).constData());
    EXPECT_FALSE(outcome.advised);
    EXPECT_EQ(outcome.hugePageSize, 0u);
    EXPECT_EQ(StartupHeap::heldBelowBoundary(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupHeapSettings,
    ::testing::Values(SettingsCase{"Never", "always madvise [never]\n", "2097152\n"},
                      SettingsCase{"NoEnabledFile", nullptr, "2097152\n"},
                      SettingsCase{"NoSizeFile", "always [madvise] never\n", nullptr},
                      SettingsCase{"SizeNotAPowerOfTwo", "[always] madvise never\n", "3000000\n"},
                      SettingsCase{"SizeZero", "always [madvise] never\n", "0\n"},
                      SettingsCase{"SizeTooLargeForTheFreeTop", "always [madvise] never\n", "536870912\n"},
                      SettingsCase{"SizeNotANumber", "always [madvise] never\n", "large\n"}),
    [](const ::testing::TestParamInfo<SettingsCase> &info) { return std::string(info.param.name); });

bool kernelOffersHugePages()
{
    std::ifstream enabled(std::string(StartupHeap::kHugePageSettings) + "/enabled");
    std::string line;
    std::getline(enabled, line);
    return line.find("[always]") != std::string::npos || line.find("[madvise]") != std::string::npos;
}

// Whether every mapping that overlaps [begin, end) carries the huge-page advice ("hg").
bool advisedThroughout(std::uintptr_t begin, std::uintptr_t end)
{
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool overlapping = false;
    bool seen = false;
    while (std::getline(maps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            overlapping = from < end && to > begin;
            continue;
        }
        if (overlapping && line.rfind("VmFlags:", 0) == 0) {
            seen = true;
            if ((line + ' ').find(" hg ") == std::string::npos)
                return false;
        }
    }
    return seen;
}

// On this machine's kernel: the heap's free top is mapped and advised, and blocks of a size the
// allocator would otherwise map apart come from it, from the first whole huge page on.
TEST(StartupHeap, AdvisesTheHeapAndServesLargerBlocksFromIt)
{
    if (!kernelOffersHugePages())
        GTEST_SKIP() << "the kernel gives no huge pages on request";
    const StartupHeap::Outcome outcome = StartupHeap::prepare();
    ASSERT_TRUE(outcome.advised);
    ASSERT_GT(outcome.hugePageSize, 0u);
    const auto begin = reinterpret_cast<std::uintptr_t>(outcome.begin);
    const auto end = reinterpret_cast<std::uintptr_t>(outcome.end);
    EXPECT_GE(end - begin, StartupHeap::kFreeTop);
    EXPECT_TRUE(advisedThroughout(begin, end));

    // 1 MiB: far above the size from which the allocator maps blocks apart by default.
    void *block = std::malloc(std::size_t(1) << 20);
    ASSERT_NE(block, nullptr);
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    EXPECT_GE(at, begin);
    EXPECT_LE(at + (std::size_t(1) << 20), end);
    if (const void *held = StartupHeap::heldBelowBoundary()) {
        const auto heldAt = reinterpret_cast<std::uintptr_t>(held);
        const std::uintptr_t boundary = (heldAt + outcome.hugePageSize) & ~std::uintptr_t(outcome.hugePageSize - 1);
        EXPECT_GE(at, boundary) << "a block after the hold starts on a huge-page boundary or later";
    }
    std::free(block);

    // Once is enough: a second call finds the free top large and leaves it.
    EXPECT_FALSE(StartupHeap::prepare().advised);
}

} // namespace
} // namespace q740
