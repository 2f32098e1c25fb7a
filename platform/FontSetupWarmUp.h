#pragma once

#include <functional>

namespace q740 {

// Reads the system's font configuration on a worker thread while the application is set up.
//
// The first text laid out makes the font library parse its configuration files and load the
// font caches, some tens of milliseconds that would otherwise fall between the splash and the
// main window. Started first thing in main(), that work runs beside the window system's set-up;
// the first painting waits for it, and finds the configuration loaded.
class FontSetupWarmUp
{
public:
    // Starts the read once; a second start does nothing. Without a read of its own, the font
    // library's set-up is run, and nothing at all where the program does not hold that library
    // or no thread can be had.
    static void start(std::function<void()> read = {});
    // Blocks until a read that was started has ended; returns at once otherwise.
    static void wait();
};

} // namespace q740
