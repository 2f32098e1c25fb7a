#include "platform/FontSetupWarmUp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace q740 {
namespace {

// Each case runs in a process of its own: the warm-up starts once per process.

// The wait holds the first painting back until the read has ended, and a second start neither
// runs a second read nor replaces the first.
TEST(FontSetupWarmUp, WaitEndsWhenTheReadHasEnded)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> readEnded = false;
    std::atomic<int> secondReads = 0;
    FontSetupWarmUp::start([released, &readEnded] {
        released.wait();
        readEnded = true;
    });
    FontSetupWarmUp::start([&secondReads] { ++secondReads; });

    std::future<bool> waiter = std::async(std::launch::async, [&readEnded] {
        FontSetupWarmUp::wait();
        return readEnded.load();
    });
    EXPECT_EQ(waiter.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout)
        << "the wait ended before the read";
    release.set_value();
    EXPECT_TRUE(waiter.get());
    EXPECT_EQ(secondReads.load(), 0);
}

// The start without a read of its own (the font library's set-up, where the program holds the
// library) is the one start as well: it ends, and a later start is ignored.
TEST(FontSetupWarmUp, TheFontLibrarySetUpIsTheOneStart)
{
    FontSetupWarmUp::start();
    FontSetupWarmUp::wait();
    std::atomic<bool> ran = false;
    FontSetupWarmUp::start([&ran] { ran = true; });
    FontSetupWarmUp::wait();
    EXPECT_FALSE(ran.load());
}

} // namespace
} // namespace q740
