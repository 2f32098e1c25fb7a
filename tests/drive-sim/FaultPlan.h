#pragma once

#include "ModbusFrame.h"

#include <set>
#include <string>
#include <vector>

namespace drivesim {

// Serial character format used to pace RTU replies like a real line would.
struct LineFormat
{
    int baud = 19200;
    int dataBits = 8;
    char parity = 'N'; // N, E or O
    int stopBits = 1;

    int bitsPerChar() const { return 1 + dataBits + (parity == 'N' ? 0 : 1) + stopBits; }
    double microsecondsPerChar() const { return bitsPerChar() * 1e6 / baud; }
    std::string text() const;
    // "8N1", "8E1", "7E2" ...
    bool setFormat(const std::string &format);
};

// The misbehaviour the simulator is told to show. Counted faults ("the next n replies") are
// used up by the requests they hit; the others hold until switched off.
class FaultPlan
{
public:
    // Echo: the request comes back as it was sent. Replay: the connection's previous reply is sent
    // in place of this request's own (which the drive still carries out).
    enum class Action { Reply, Silent, Drop, Exception, Echo, Replay };
    struct Decision
    {
        Action action = Action::Reply;
        int exceptionCode = 0;
    };

    // What to do with a request to a configured unit. canDrop: it came over a connection
    // that can be closed (not the pseudo-terminal).
    Decision decide(const RequestInfo &request, bool canDrop);

    // Applied to replies as they are sent.
    bool takeBadCrc();
    bool takeBadTransactionId();
    // A normal read reply whose byte count is two more than the registers it carries.
    bool takeBadByteCount();
    // The delay of the reply about to be sent (used up when counted).
    int takeDelayMs();
    // How long the reply about to be sent is held back while the replies after it go out as
    // they come (a gateway that loses one reply for a while); 0 for most replies, or
    // kLateUntilNextReply: held until the next reply has been queued, then sent right behind it.
    static constexpr int kLateUntilNextReply = -1;
    int takeLateMs();
    struct Split
    {
        bool on = false;
        int gapMs = 0;
        int headBytes = 0; // 0: half of the reply
    };
    Split takeSplit();
    bool pacing() const { return m_pace; }
    const LineFormat &line() const { return m_line; }
    void setLine(const LineFormat &line) { m_line = line; }
    void setPacing(bool on) { m_pace = on; }
    void setDropNext(int count) { m_dropNext = count; }

    // Runs a fault command; answers "OK ..." or "ERR ...". handles() tells whether the first
    // word names a fault command at all.
    static bool handles(const std::string &verb);
    std::string command(const std::vector<std::string> &words);

    std::string summary() const;

private:
    struct ExceptionRule
    {
        int code = 0;
        int first = 0;
        int last = 0xFFFF;
        int unit = -1;     // -1: any unit
        int function = -1; // -1: any function
    };

    std::string exceptionCommand(const std::vector<std::string> &words);
    std::string splitCommand(const std::vector<std::string> &words);
    std::string lateCommand(const std::vector<std::string> &words);

    std::vector<ExceptionRule> m_exceptions;
    std::set<int> m_silentUnits;
    int m_silentNext = 0;
    int m_silentAfter = 0; // requests answered as usual before the silent ones
    int m_dropNext = 0;
    int m_badCrcNext = 0;
    int m_badTidNext = 0;
    int m_delayMs = 0;
    int m_delayNext = -1; // -1: every reply while a delay is set
    int m_lateMs = 0;
    int m_lateNext = 0;  // replies still to be held back
    int m_lateAfter = 0; // replies that go out as usual before them
    int m_badCountNext = 0;
    int m_echoNext = 0;
    int m_replayNext = 0;
    Split m_split;
    int m_splitRemaining = -1; // -1: every reply while split is on
    bool m_pace = false;
    LineFormat m_line;
};

} // namespace drivesim
