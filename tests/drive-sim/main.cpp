#include "DriveSim.h"
#include "SimOptions.h"

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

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
    // A paced line sends each byte at its time; the kernel's default 50 us of timer slack would
    // make every reply late by that much.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);

    drivesim::DriveSim sim(options);
    return sim.run();
}
