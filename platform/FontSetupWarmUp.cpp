#include "platform/FontSetupWarmUp.h"

#include <future>
#include <mutex>
#include <system_error>

#if defined(__linux__)
#include <dlfcn.h>
#define Q740_FONT_LIBRARY "libfontconfig.so.1"
#endif

namespace q740 {

namespace {

std::mutex warmUpMutex;
std::shared_future<void> warmUp;
bool warmUpStarted = false;

// The font library's own set-up, when the program holds the library: loading it just for this
// would cost more than it saves, and the windows may use another font system.
std::function<void()> fontLibrarySetUp()
{
#ifdef Q740_FONT_LIBRARY
    void *library = dlopen(Q740_FONT_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return {};
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(library, "FcInit"));
    if (!init) {
        dlclose(library);
        return {};
    }
    // The library makes its configuration once, whichever thread asks first, so text laid out
    // elsewhere before this ends is served as well.
    return [library, init] {
        (void)init();
        dlclose(library);
    };
#else
    return {};
#endif
}

} // namespace

void FontSetupWarmUp::start(std::function<void()> read)
{
    const std::lock_guard lock(warmUpMutex);
    if (warmUpStarted)
        return;
    warmUpStarted = true;
    if (!read)
        read = fontLibrarySetUp();
    if (!read)
        return;
    try {
        warmUp = std::async(std::launch::async, std::move(read)).share();
    } catch (const std::system_error &) {
        // No thread to be had: the first text sets the library up itself.
    }
}

void FontSetupWarmUp::wait()
{
    std::shared_future<void> running;
    {
        const std::lock_guard lock(warmUpMutex);
        running = warmUp;
    }
    if (running.valid())
        running.wait();
}

} // namespace q740
