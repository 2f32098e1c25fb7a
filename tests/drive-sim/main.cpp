#include "DriveSim.h"
#include "SimOptions.h"

#include <csignal>
#include <cstdio>

namespace {

void onSignal(int)
{
    drivesim::DriveSim::requestStop();
}

} // namespace

int main(int argc, char **argv)
{
    drivesim::SimOptions options;
    std::string message;
    int exitCode = 0;
    if (!options.parse(argc, argv, message, exitCode)) {
        std::fputs(message.c_str(), exitCode == 0 ? stdout : stderr);
        return exitCode;
    }
    struct sigaction action{};
    action.sa_handler = onSignal; // no SA_RESTART: poll() returns at once with EINTR
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    drivesim::DriveSim sim(options);
    return sim.run();
}
