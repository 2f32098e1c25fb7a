#pragma once

#include "FaultPlan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace drivesim {

// Command-line options of the simulator.
struct SimOptions
{
    bool tcp = false;
    bool rtuTcp = false;
    bool rtu = false;
    uint16_t tcpPort = 0;     // 0: the system picks one
    uint16_t rtuTcpPort = 0;
    uint16_t controlPort = 0;
    std::vector<int> units{1, 2, 3};
    std::string presetsFile;
    int model = 1;            // the identity every unit reports: model code ...
    int software = 125;       // ... and software number
    bool factoryParameters = true; // false: the parameter registers start at 0
    std::string logFile;      // empty: standard error
    bool quiet = false;
    bool stdinCommands = true;
    LineFormat line;
    bool pace = false;
    int gapMs = -1;           // RTU end-of-frame silence; -1: 3.5 characters, at least 3 ms
    std::vector<std::string> commands;

    // Fills the options from argv; on a mistake or --help, returns false with the text to print
    // in message (and exitCode 0 for --help, 2 for a mistake).
    bool parse(int argc, char **argv, std::string &message, int &exitCode);

    static std::string helpText();
};

} // namespace drivesim
