#pragma once

#include "DriveBehaviour.h"
#include "FaultPlan.h"
#include "ModbusFrame.h"
#include "ParameterMap.h"
#include "RegisterBank.h"
#include "SimOptions.h"

#include <modbus.h>

#include <csignal>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace drivesim {

// The simulator's single-threaded event loop: loopback listeners, the pseudo-terminal, the
// control channel and the timers of delayed, split and paced replies all run from one poll().
// libmodbus builds every normal reply (modbus_reply into a socket pair); framing, unit-id
// filtering, faults and delivery are done here, where they can be bent on purpose.
class DriveSim
{
public:
    explicit DriveSim(const SimOptions &options);
    ~DriveSim();
    DriveSim(const DriveSim &) = delete;
    DriveSim &operator=(const DriveSim &) = delete;

    int run();

    // Async-signal-safe: ends the loop at its next turn.
    static void requestStop();

private:
    struct OutChunk
    {
        Bytes bytes;
        size_t sent = 0;
        int64_t dueUs = 0;
        bool paced = false;
        int64_t startUs = -1; // when pacing began
        bool held = false;    // held back on its own: replies queued after it may go first
        bool untilReply = false; // held until the connection's next reply, then written together behind it
    };

    struct Connection
    {
        int fd = -1;
        Medium medium = Medium::Tcp;
        int id = 0;
        Bytes in;
        int64_t lastRxUs = 0;
        int64_t lineFreeUs = 0; // when the last paced byte has left the line
        std::deque<OutChunk> out;
        bool waitWritable = false;
        bool closing = false;
        Bytes lastReply; // the reply sent before, for the replay fault
    };

    struct ControlClient
    {
        int fd = -1;
        std::string buffer;
        bool closing = false;
    };

    bool setUp(std::string &error);
    int listenLoopback(uint16_t port, uint16_t &actualPort, std::string &error);
    bool openPty(std::string &error);
    void acceptClient(int listenFd, Medium medium);
    void readConnection(Connection &connection, int64_t now);
    void extractFrames(Connection &connection, bool gapExpired);
    void handleFrame(Connection &connection, const Bytes &frame);
    Bytes libmodbusReply(Medium medium, const uint8_t *frame, size_t size, int unit);
    // requestBytes: the request's size, whose time on a paced line comes before the reply;
    // delayMs: how long the drive holds the reply back; lateMs: how long the line holds this
    // reply alone back, letting the replies after it overtake it.
    void queueReply(Connection &connection, Bytes reply, size_t requestBytes = 0, int delayMs = 0, int lateMs = 0);
    void flushOutput(Connection &connection, int64_t now);
    int64_t nextWakeUs(const Connection &connection, int64_t now) const;
    void closeConnection(Connection &connection, const char *why);
    int64_t gapUs() const;
    double microsecondsPerChar() const { return m_faults.line().microsecondsPerChar(); }

    std::string execute(const std::string &line);
    std::string registersCommand(const std::vector<std::string> &words);
    void readControl(ControlClient &client, bool fromStdin);

    void logRequest(const Connection &connection, const RequestInfo &info, const std::string &action,
                    const Bytes &frame, const Bytes &reply);
    void logEvent(const Connection &connection, const char *what);
    // Lets the drive act on a write it has carried out (the reset command) and logs what it did.
    void driveAfterWrite(const Connection &connection, int unit, const RequestInfo &info);
    // The motor's run, stop, direction, fault and reset events, as EVT lines.
    void logDriveEvents();
    double elapsedMs() const;

    SimOptions m_options;
    RegisterBank m_bank;
    DriveBehaviour m_drive{m_bank};
    ParameterMap m_params{m_bank};
    FaultPlan m_faults;
    modbus_t *m_tcpContext = nullptr;
    modbus_t *m_rtuContext = nullptr;
    int m_replyPair[2] = {-1, -1}; // libmodbus writes to [0], we read its reply from [1]

    struct Listener
    {
        int fd;
        Medium medium;
    };
    std::vector<Listener> m_listeners;
    int m_controlListener = -1;
    std::vector<ControlClient> m_controlClients;
    ControlClient m_stdin;
    bool m_stdinOpen = false;
    std::map<int, Connection> m_connections; // by id; the pseudo-terminal is id 0
    int m_nextConnectionId = 1;
    int m_ptySlave = -1; // held open so the master never sees a hang-up between clients
    std::string m_ptyPath;

    std::vector<std::string> m_readyLines;
    FILE *m_log = nullptr;
    long m_requestCount = 0;
    int64_t m_startUs = 0;
    bool m_quit = false;

    static volatile std::sig_atomic_t s_stop;
};

} // namespace drivesim
