/*
 * Runs a Modbus drive simulator on loopback sockets and an optional pseudo-terminal. setUp opens
 * the log, fills the register bank, creates two libmodbus contexts that only write into a socket
 * pair, and opens the listeners. run then loops on ppoll: bytes from each connection are cut into
 * TCP or RTU frames, each frame passes the fault plan and the parameter map's refusals before
 * libmodbus builds the reply, and replies wait as timed chunks that flushOutput writes out, paced
 * by character time on serial media. Control lines from sockets, stdin or --cmd go through
 * execute. Connections marked closing are erased only at the end of a loop turn, so references
 * taken during dispatch stay valid.
 */
#include "DriveSim.h"

#include "FactoryValues.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <sstream>

namespace drivesim {

// Set by requestStop and read at the top of each loop turn; volatile sig_atomic_t so that a write
// from a signal handler is seen by the loop.
volatile std::sig_atomic_t DriveSim::s_stop = 0;

namespace {

// An RTU buffer that grows past this without holding a complete request is handed to handleFrame
// whole, without waiting for the silence.
constexpr size_t kMaxRequestBytes = 512; // longer "requests" are garbage and get dropped
// The longest ppoll wait, so the drive's clock is ticked several times a second even when no
// descriptor is busy.
constexpr int kMaxPollMs = 100;

// Monotonic time, so changes to the wall clock move no deadline.
int64_t nowUs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void setNonBlocking(int fd)
{
    // A failing fcntl is not reported; the descriptor then stays blocking.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// Splits on runs of whitespace; a blank line gives an empty vector, which execute treats as
// nothing to do.
std::vector<std::string> splitWords(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Only the low 16 bits are printed, so 0x1234A gives "0x234A"; the buffer fits "0x", four digits
// and the terminator.
std::string hexWord(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value & 0xFFFF);
    return text;
}

} // namespace

// The fault plan gets the line settings and the pacing flag here, before setUp, so gapUs and
// queueReply can use them from the first frame on.
DriveSim::DriveSim(const SimOptions &options)
    : m_options(options)
    , m_bank(options.units)
{
    m_faults.setLine(options.line);
    m_faults.setPacing(options.pace);
}

// The pseudo-terminal's master is one of m_connections (id 0) and is closed in the first loop;
// connections already closed by closeConnection were erased in run.
DriveSim::~DriveSim()
{
    for (auto &[id, connection] : m_connections) {
        if (connection.fd >= 0)
            close(connection.fd);
    }
    for (const Listener &listener : m_listeners)
        close(listener.fd);
    for (const ControlClient &client : m_controlClients)
        close(client.fd);
    if (m_controlListener >= 0)
        close(m_controlListener);
    if (m_ptySlave >= 0)
        close(m_ptySlave);
    for (int fd : m_replyPair) {
        if (fd >= 0)
            close(fd);
    }
    if (m_tcpContext)
        modbus_free(m_tcpContext);
    if (m_rtuContext)
        modbus_free(m_rtuContext);
    if (m_log && m_log != stderr)
        std::fclose(m_log);
}

// Only raises the flag; the loop notices it when the current ppoll returns, which is within
// kMaxPollMs.
void DriveSim::requestStop()
{
    s_stop = 1;
}

// Milliseconds since setUp, printed as t= in every log line.
double DriveSim::elapsedMs() const
{
    return double(nowUs() - m_startUs) / 1000.0;
}

int64_t DriveSim::gapUs() const
{
    if (m_options.gapMs > 0)
        return int64_t(m_options.gapMs) * 1000;
    return std::max<int64_t>(3000, int64_t(std::ceil(3.5 * microsecondsPerChar())));
}

// Port 0 lets the kernel pick a free port; getsockname then reports the chosen one in actualPort.
// On failure the socket is closed, error is filled and -1 returned.
int DriveSim::listenLoopback(uint16_t port, uint16_t &actualPort, std::string &error)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    const int one = 1;
    // Lets a restarted simulator bind a port that still has connections in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // never any other interface
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) < 0 || listen(fd, 16) < 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
        close(fd);
        return -1;
    }
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    actualPort = ntohs(address.sin_port);
    setNonBlocking(fd);
    return fd;
}

// The master end becomes connection id 0 with RTU framing; the slave stays open in m_ptySlave for
// the simulator's whole life, and its path is announced as the device a client opens.
bool DriveSim::openPty(std::string &error)
{
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) < 0) {
        error = std::string("openpty: ") + std::strerror(errno);
        return false;
    }
    // Raw both ways: no echo of our replies back to us, no line editing, no CR/LF mapping.
    termios settings{};
    tcgetattr(slave, &settings);
    cfmakeraw(&settings);
    tcsetattr(slave, TCSANOW, &settings);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    setNonBlocking(master);
    m_ptySlave = slave;
    m_ptyPath = name;
    Connection pty;
    pty.fd = master;
    pty.medium = Medium::Rtu;
    pty.id = 0;
    // Id 0 marks the pseudo-terminal elsewhere: read errors and EOF never close it, a write
    // failure only forgets its output, and `drop` skips it.
    m_connections[0] = std::move(pty);
    return true;
}

bool DriveSim::setUp(std::string &error)
{
    // Taken first, so every log line's t= counts from the start of setup.
    m_startUs = nowUs();
    if (m_options.logFile.empty()) {
        m_log = stderr;
    } else {
        m_log = std::fopen(m_options.logFile.c_str(), "a");
        if (!m_log) {
            error = "cannot write the log " + m_options.logFile + ": " + std::strerror(errno);
            return false;
        }
    }

    // The order of filling matters: bank defaults, then factory parameters over them, then the
    // identity, then the motor's signals, and presets last so that they override all of these.
    m_bank.loadDefaults();
    if (m_options.factoryParameters) {
        std::vector<std::pair<int, uint16_t>> words;
        const std::string problem = factoryValues(m_options.model, m_options.software, words);
        // A problem is only a warning: the words that were produced, if any, are still applied and
        // setup goes on.
        if (!problem.empty())
            std::fprintf(stderr, "q740-drive-sim: %s; the parameter registers start at 0\n", problem.c_str());
        for (const auto &[address, word] : words)
            m_bank.set(-1, address, word);
    }
    // The identity and the motor's state after the factory values: they are the drive's own.
    m_bank.set(-1, DriveBehaviour::kModelCode, uint16_t(m_options.model));
    m_bank.set(-1, DriveBehaviour::kSoftwareNumber, uint16_t(m_options.software));
    // Must follow the identity writes, as it loads the stopped-drive signals for the identity the
    // bank holds.
    m_drive.loadDefaults();
    if (!m_options.presetsFile.empty()) {
        // A presets error aborts setup with that message.
        error = m_bank.loadFile(m_options.presetsFile);
        if (!error.empty())
            return false;
    }

    // libmodbus only ever writes its replies into this socket pair; we read them back.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_replyPair) < 0) {
        error = std::string("socketpair: ") + std::strerror(errno);
        return false;
    }
    // Only the reading end is non-blocking; libmodbusReply drains it with MSG_DONTWAIT until
    // nothing is left.
    setNonBlocking(m_replyPair[1]);
    // No connect is ever made with these contexts: the address, port and device only satisfy the
    // constructors, and the socket set below is where every reply goes.
    m_tcpContext = modbus_new_tcp("127.0.0.1", 502);
    m_rtuContext = modbus_new_rtu("/dev/null", m_options.line.baud, 'N', 8, 1);
    if (!m_tcpContext || !m_rtuContext) {
        error = std::string("libmodbus: ") + modbus_strerror(errno);
        return false;
    }
    for (modbus_t *context : {m_tcpContext, m_rtuContext}) {
        modbus_set_socket(context, m_replyPair[0]);
        // libmodbus sleeps for the response time-out before some exception replies; keep it tiny.
        modbus_set_response_timeout(context, 0, 1);
    }

    // Returns true when the listener is not wanted; on failure listenLoopback has filled error.
    // The READY lines are only collected here and printed by run after the --cmd commands succeed.
    const auto addListener = [&](bool wanted, uint16_t port, Medium medium, const char *label) {
        if (!wanted)
            return true;
        uint16_t actual = 0;
        const int fd = listenLoopback(port, actual, error);
        if (fd < 0)
            return false;
        m_listeners.push_back({fd, medium});
        m_readyLines.push_back(std::string("READY ") + label + " 127.0.0.1:" + std::to_string(actual));
        return true;
    };
    // Short-circuits: the rtutcp listener is not tried once the tcp one failed.
    if (!addListener(m_options.tcp, m_options.tcpPort, Medium::Tcp, "tcp")
        || !addListener(m_options.rtuTcp, m_options.rtuTcpPort, Medium::RtuTcp, "rtutcp"))
        return false;
    if (m_options.rtu) {
        if (!openPty(error))
            return false;
        m_readyLines.push_back("READY rtu " + m_ptyPath);
    }
    uint16_t controlPort = 0;
    // Unlike the Modbus listeners, the control listener is always opened.
    m_controlListener = listenLoopback(m_options.controlPort, controlPort, error);
    if (m_controlListener < 0)
        return false;
    m_readyLines.push_back("READY control 127.0.0.1:" + std::to_string(controlPort));

    m_stdinOpen = m_options.stdinCommands;
    // Stdin is wrapped as a ControlClient so readControl can buffer its lines like a socket's; it
    // is polled only when m_stdinOpen.
    m_stdin.fd = 0;
    return true;
}

// Returns 1 when setup or poll fails, 2 when a --cmd answer starts with ERR, and 0 once a quit
// command or requestStop ends the loop.
int DriveSim::run()
{
    std::string error;
    if (!setUp(error)) {
        std::fprintf(stderr, "q740-drive-sim: %s\n", error.c_str());
        return 1;
    }
    // Run before the first poll, so no request is served before their effects are in place.
    for (const std::string &command : m_options.commands) {
        const std::string answer = execute(command);
        if (answer.rfind("ERR", 0) == 0) {
            std::fprintf(stderr, "q740-drive-sim: --cmd \"%s\": %s\n", command.c_str(), answer.c_str());
            return 2;
        }
    }
    for (const std::string &line : m_readyLines)
        std::printf("%s\n", line.c_str());
    // The bare READY comes after every per-medium line and stdout is flushed, so a parent reading
    // the pipe sees all addresses at once.
    std::printf("READY\n");
    std::fflush(stdout);

    // The poll list is rebuilt each turn because connections and control clients come and go;
    // owners maps each slot back by vector index (listeners, control clients) or by connection id.
    std::vector<pollfd> fds;
    enum class Kind { Listener, Control, ControlClient, Stdin, Connection };
    std::vector<std::pair<Kind, int>> owners; // what each pollfd is: kind and index or id

    while (!s_stop && !m_quit) {
        fds.clear();
        owners.clear();
        for (size_t i = 0; i < m_listeners.size(); ++i) {
            fds.push_back({m_listeners[i].fd, POLLIN, 0});
            owners.push_back({Kind::Listener, int(i)});
        }
        fds.push_back({m_controlListener, POLLIN, 0});
        owners.push_back({Kind::Control, 0});
        for (size_t i = 0; i < m_controlClients.size(); ++i) {
            fds.push_back({m_controlClients[i].fd, POLLIN, 0});
            owners.push_back({Kind::ControlClient, int(i)});
        }
        if (m_stdinOpen) {
            fds.push_back({0, POLLIN, 0});
            owners.push_back({Kind::Stdin, 0});
        }
        int64_t now = nowUs();
        // The wake-up time is the earliest of the poll cap, each connection's next output moment,
        // and, for RTU media with pending bytes, the moment the silence would end their frame.
        int64_t wake = now + int64_t(kMaxPollMs) * 1000;
        for (auto &[id, connection] : m_connections) {
            short events = POLLIN;
            if (connection.waitWritable)
                events |= POLLOUT;
            fds.push_back({connection.fd, events, 0});
            owners.push_back({Kind::Connection, id});
            wake = std::min(wake, nextWakeUs(connection, now));
            if (connection.medium != Medium::Tcp && !connection.in.empty())
                wake = std::min(wake, connection.lastRxUs + gapUs());
        }
        // Microseconds, not milliseconds: a paced line must not run late by a rounded-up millisecond.
        const int64_t timeoutUs = std::max<int64_t>(0, wake - now);
        // For example 2500 µs becomes 0 seconds and 2500000 nanoseconds.
        const timespec timeout{time_t(timeoutUs / 1000000), long(timeoutUs % 1000000) * 1000};
        const int ready = ppoll(fds.data(), fds.size(), &timeout, nullptr);
        // A signal gives EINTR and ready -1: no descriptor is handled this turn, but the tick, the
        // silence check and the flush below still run.
        if (ready < 0 && errno != EINTR) {
            std::fprintf(stderr, "q740-drive-sim: poll: %s\n", std::strerror(errno));
            return 1;
        }
        now = nowUs();
        // The drive's clock is ticked every turn in milliseconds, whatever woke the loop.
        m_drive.tick(now / 1000);
        logDriveEvents();
        for (size_t i = 0; ready > 0 && i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            const auto [kind, index] = owners[i];
            switch (kind) {
            case Kind::Listener:
                // Listeners never change after setUp, so the index taken when the poll list was
                // built is still valid.
                acceptClient(m_listeners[size_t(index)].fd, m_listeners[size_t(index)].medium);
                break;
            case Kind::Control: {
                // A failed accept is ignored; the listener is polled again next turn.
                const int fd = accept4(m_controlListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd >= 0)
                    m_controlClients.push_back({fd, {}, false});
                break;
            }
            case Kind::ControlClient:
                readControl(m_controlClients[size_t(index)], false);
                break;
            case Kind::Stdin:
                readControl(m_stdin, true);
                break;
            case Kind::Connection: {
                // Looked up by id, and skipped when an earlier handler in this pass closed it.
                const auto it = m_connections.find(index);
                if (it == m_connections.end() || it->second.closing)
                    break;
                // Writability clears the back-pressure flag so the flush pass below writes again.
                if (fds[i].revents & POLLOUT)
                    it->second.waitWritable = false;
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
                    readConnection(it->second, now);
                break;
            }
            }
        }
        now = nowUs();
        // Second pass: an RTU buffer whose silence has run out is handed over even when
        // incomplete, then every connection not waiting for POLLOUT writes what is due.
        for (auto &[id, connection] : m_connections) {
            if (!connection.closing && connection.medium != Medium::Tcp && !connection.in.empty()
                && now - connection.lastRxUs >= gapUs())
                extractFrames(connection, true);
            if (!connection.closing && !connection.waitWritable)
                flushOutput(connection, now);
        }
        // Erased only now, after every handler that held a reference to a connection has returned.
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            if (it->second.closing)
                it = m_connections.erase(it);
            else
                ++it;
        }
        // The descriptor is closed inside the predicate, just before the client is removed.
        std::erase_if(m_controlClients, [](const ControlClient &client) {
            if (client.closing)
                close(client.fd);
            return client.closing;
        });
    }
    return 0;
}

void DriveSim::acceptClient(int listenFd, Medium medium)
{
    const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    // A failed accept is ignored.
    if (fd < 0)
        return;
    // Every write is its own segment, so split replies really arrive in two parts.
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    Connection connection;
    connection.fd = fd;
    connection.medium = medium;
    connection.id = m_nextConnectionId++;
    // Logged before the move so the event still carries the id and medium.
    logEvent(connection, "opened");
    m_connections[connection.id] = std::move(connection);
}

// Calling it again does nothing. The descriptor is closed at once, but the entry stays until the
// end of the loop turn; the closing flag stops further reads, frames and writes on it.
void DriveSim::closeConnection(Connection &connection, const char *why)
{
    if (connection.closing)
        return;
    logEvent(connection, why);
    close(connection.fd);
    connection.closing = true;
}

// One read per readiness. The arrival time is kept for the RTU silence and for pacing, and framing
// is tried at once so a complete request is served without waiting.
void DriveSim::readConnection(Connection &connection, int64_t now)
{
    uint8_t buffer[4096];
    const ssize_t got = read(connection.fd, buffer, sizeof buffer);
    if (got <= 0) {
        // No data for now or an interrupted read is not an end of stream.
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (connection.id == 0) {
            // The pseudo-terminal's slave is held open by us, so this should not happen; do not spin.
            return;
        }
        closeConnection(connection, "closed-by-client");
        return;
    }
    connection.in.insert(connection.in.end(), buffer, buffer + got);
    connection.lastRxUs = now;
    extractFrames(connection, false);
}

// TCP frames carry a 7-byte header whose bytes 4 and 5 give the length of the unit byte plus the
// PDU; with 0x00 0x06 the frame is 12 bytes. Several frames in one read are handled in turn and a
// partial one waits for more bytes.
void DriveSim::extractFrames(Connection &connection, bool gapExpired)
{
    Bytes &in = connection.in;
    if (connection.medium == Medium::Tcp) {
        while (!connection.closing && in.size() >= 7) {
            const size_t length = size_t(in[4]) << 8 | in[5];
            // A length outside 2..254 leaves no way to find the next frame in the stream, so the
            // connection is closed.
            if (length < 2 || length > 254) {
                RequestInfo info;
                logRequest(connection, info, "malformed", in, {});
                closeConnection(connection, "malformed-header");
                return;
            }
            if (in.size() < 6 + length)
                break;
            const Bytes frame(in.begin(), in.begin() + long(6 + length));
            in.erase(in.begin(), in.begin() + long(6 + length));
            handleFrame(connection, frame);
        }
        return;
    }
    // RTU framing: a request ends where its function says (and its CRC holds), or at a silence.
    while (!connection.closing && !in.empty()) {
        const size_t length = rtuRequestLength(in.data(), in.size());
        if (length > 0 && in.size() >= length && crcOk(in.data(), length)) {
            const Bytes frame(in.begin(), in.begin() + long(length));
            in.erase(in.begin(), in.begin() + long(length));
            handleFrame(connection, frame);
            continue;
        }
        if (gapExpired || in.size() > kMaxRequestBytes) {
            // Cleared after the move, since a moved-from vector's contents are not specified.
            const Bytes frame = std::move(in);
            in.clear();
            handleFrame(connection, frame);
        }
        break;
    }
}

// modbus_reply writes the reply into one end of the socket pair and it is read back from the other
// end; unit picks the bank's mapping for that drive. Returns an empty reply when modbus_reply
// fails or sends nothing.
Bytes DriveSim::libmodbusReply(Medium medium, const uint8_t *frame, size_t size, int unit)
{
    // libmodbus reads fields at fixed offsets; a zero-padded copy keeps a short frame harmless.
    uint8_t request[MODBUS_TCP_MAX_ADU_LENGTH + 16] = {};
    std::memcpy(request, frame, std::min(size, sizeof request));
    modbus_t *context = medium == Medium::Tcp ? m_tcpContext : m_rtuContext;
    Bytes reply;
    if (modbus_reply(context, request, int(size), m_bank.mapping(unit)) < 0)
        return reply;
    uint8_t buffer[1024];
    // Drains every byte waiting in the socket pair, so nothing lingers to be mistaken for the next
    // reply.
    for (;;) {
        const ssize_t got = recv(m_replyPair[1], buffer, sizeof buffer, MSG_DONTWAIT);
        if (got <= 0)
            break;
        reply.insert(reply.end(), buffer, buffer + got);
    }
    return reply;
}

// Steps run in order: CRC check (RTU only), request counter, malformed requests, RTU broadcasts,
// unknown units, then the fault plan's decision and the building of the reply.
void DriveSim::handleFrame(Connection &connection, const Bytes &frame)
{
    const bool rtuFramed = connection.medium != Medium::Tcp;
    RequestInfo info;
    if (rtuFramed) {
        if (frame.size() < 4 || !crcOk(frame.data(), frame.size())) {
            logRequest(connection, info, "bad-crc", frame, {});
            return;
        }
        // RTU frames are unit byte, PDU and two CRC bytes, so the PDU is size - 3 bytes from
        // offset 1; TCP frames have the unit at offset 6 and the PDU from offset 7.
        info = describeRequest(frame[0], frame.data() + 1, frame.size() - 3);
    } else {
        info = describeRequest(frame[6], frame.data() + 7, frame.size() - 7);
    }
    // Counts every frame that got past the CRC check, malformed ones included.
    ++m_requestCount;
    if (!info.wellFormed) {
        logRequest(connection, info, "malformed", frame, {});
        return;
    }
    if (rtuFramed && info.unit == 0) {
        // Broadcast: every drive on the line acts on it, none answers.
        logRequest(connection, info, "broadcast", frame, {});
        // A broadcast is carried out on every unit, with the fault plan not consulted; libmodbus's
        // reply, if any, is drained and dropped.
        for (int unit : m_bank.units()) {
            libmodbusReply(connection.medium, frame.data(), frame.size(), unit);
            driveAfterWrite(connection, unit, info);
        }
        return;
    }
    // A unit the bank does not hold gets no answer, as a drive on a shared line would ignore it.
    if (!m_bank.hasUnit(info.unit)) {
        logRequest(connection, info, "other-unit", frame, {});
        return;
    }

    // The flag tells the fault plan whether the request came over a socket rather than the
    // pseudo-terminal.
    const FaultPlan::Decision decision = m_faults.decide(info, connection.id != 0);
    Bytes reply;
    std::string action;
    switch (decision.action) {
    case FaultPlan::Action::Drop:
        logRequest(connection, info, "drop", frame, {});
        // The connection is closed so the client sees the loss.
        closeConnection(connection, "dropped");
        return;
    case FaultPlan::Action::Silent:
        logRequest(connection, info, "silent", frame, {});
        return;
    case FaultPlan::Action::Echo:
        // The whole request, CRC or header included, goes back as the reply.
        reply = frame;
        action = "echo";
        break;
    case FaultPlan::Action::Exception:
        reply = exceptionReply(connection.medium, frame, uint8_t(decision.exceptionCode));
        action = "exception:" + std::to_string(decision.exceptionCode);
        break;
    case FaultPlan::Action::Replay:
    case FaultPlan::Action::Reply:
        // The parameter map may refuse the request with an exception code; it gets the PDU as
        // describeRequest did. A non-zero code replaces the libmodbus reply.
        if (const int code = m_params.refusal(info.unit, frame.data() + (rtuFramed ? 1 : 7),
                                              frame.size() - (rtuFramed ? 3 : 7))) {
            reply = exceptionReply(connection.medium, frame, uint8_t(code));
            action = "exception:" + std::to_string(code);
            break;
        }
        reply = libmodbusReply(connection.medium, frame.data(), frame.size(), info.unit);
        action = "reply";
        if (reply.empty()) {
            logRequest(connection, info, "no-reply", frame, {});
            return;
        }
        // An exception libmodbus built itself has the function byte's high bit set, followed by
        // the exception code, at offset 1 (RTU) or 7 (TCP).
        if (reply.size() >= 2 && (reply[rtuFramed ? 1 : 7] & 0x80))
            action = "exception:" + std::to_string(reply[rtuFramed ? 2 : 8]);
        break;
    }
    const size_t pdu = rtuFramed ? 1 : 7;
    // Only a plain function-3 read reply has a byte count at pdu + 1. Raising it by 2, say from 4
    // to 6, makes it disagree with the data; on RTU the CRC is recomputed so only the count is
    // wrong.
    const bool normalRead = (action == "reply") && info.function == 3 && reply.size() > pdu + 1;
    if (normalRead && m_faults.takeBadByteCount()) {
        reply[pdu + 1] = uint8_t(reply[pdu + 1] + 2);
        if (rtuFramed) {
            reply.resize(reply.size() - 2);
            appendCrc(reply);
        }
        action += ",bad-count";
    }
    if (rtuFramed && m_faults.takeBadCrc()) {
        // Flips bits in the last CRC byte (RTU) or in the transaction id (TCP), so the client has
        // to reject the reply.
        reply.back() ^= 0x5A;
        action += ",bad-crc";
    } else if (!rtuFramed && m_faults.takeBadTransactionId()) {
        reply[1] ^= 0x5A;
        action += ",bad-tid";
    }
    // True only when the action is still plain "reply": an exception or any fault suffix added
    // above leaves the drive untouched.
    const bool carriedOut = action == "reply";
    // The new reply is stored and the previous one sent; while no earlier reply exists, the new
    // one goes out normally.
    if (decision.action == FaultPlan::Action::Replay && !connection.lastReply.empty()) {
        // The drive acts on the request, but the line delivers the reply it sent before.
        connection.lastReply.swap(reply);
        action += ",replay";
    } else {
        connection.lastReply = reply;
    }
    // Each take consumes a one-shot fault, and the suffixes record it in the log line.
    const int delayMs = m_faults.takeDelayMs();
    if (delayMs > 0)
        action += ",delay:" + std::to_string(delayMs);
    const int lateMs = m_faults.takeLateMs();
    if (lateMs == FaultPlan::kLateUntilNextReply)
        action += ",late:reply";
    else if (lateMs > 0)
        action += ",late:" + std::to_string(lateMs);
    logRequest(connection, info, action, frame, reply);
    // After the REQ line, so the log shows the request before the drive events it causes.
    if (carriedOut)
        driveAfterWrite(connection, info.unit, info);
    queueReply(connection, std::move(reply), frame.size(), delayMs, lateMs);
}

// The due time is now plus the delay; on a paced line it counts from the request's last byte and
// adds the request's own transmission time, e.g. 8 bytes at 1000 µs per character put the reply
// 8000 µs after lastRxUs.
void DriveSim::queueReply(Connection &connection, Bytes reply, size_t requestBytes, int delayMs, int lateMs)
{
    const bool paced = m_faults.pacing() && connection.medium != Medium::Tcp;
    // A paced line carries the request too: the drive has it whole only after its bytes' time,
    // counted from when its last byte came in, so that our own wake-up does not delay the reply.
    const int64_t requestUs = paced ? int64_t(double(requestBytes) * microsecondsPerChar()) : 0;
    const int64_t due = (paced ? connection.lastRxUs : nowUs()) + int64_t(delayMs) * 1000 + requestUs;
    if (lateMs == FaultPlan::kLateUntilNextReply) {
        // The chunk's fields are bytes, bytes sent, due time, paced, start time (-1 not started),
        // held and held-until-reply; INT64_MAX means it never becomes due on its own and waits for
        // the next reply to carry it.
        connection.out.push_back(OutChunk{std::move(reply), 0, INT64_MAX, paced, -1, true, true});
        return;
    }
    if (lateMs > 0) {
        // Held alone: it goes to the back and lets every later reply pass until it is due.
        connection.out.push_back(OutChunk{std::move(reply), 0, due + int64_t(lateMs) * 1000, paced, -1, true});
        flushOutput(connection, nowUs());
        return;
    }
    // A reply held for the next one goes out with it, right behind it in the same write, so that
    // both are on the line together whatever the scheduling.
    for (auto held = connection.out.begin(); held != connection.out.end(); ++held) {
        if (held->untilReply) {
            reply.insert(reply.end(), held->bytes.begin(), held->bytes.end());
            connection.out.erase(held);
            break;
        }
    }
    // A reply overtakes the held ones that have not started on the line and are due after it.
    auto at = connection.out.end();
    while (at != connection.out.begin()) {
        const auto before = std::prev(at);
        if (!before->held || before->startUs >= 0 || before->dueUs <= due)
            break;
        at = before;
    }
    const FaultPlan::Split split = m_faults.takeSplit();
    if (split.on && reply.size() >= 2) {
        // Head bytes default to half the reply and are clamped so each part has at least one byte:
        // a 9-byte reply splits 4 and 5, and a head of 20 becomes 8.
        size_t head = split.headBytes > 0 ? size_t(split.headBytes) : reply.size() / 2;
        head = std::clamp<size_t>(head, 1, reply.size() - 1);
        OutChunk first{Bytes(reply.begin(), reply.begin() + long(head)), 0, due, paced, -1};
        OutChunk second{Bytes(reply.begin() + long(head), reply.end()), 0, due + int64_t(split.gapMs) * 1000,
                        paced, -1};
        at = connection.out.insert(at, std::move(first));
        // The tail goes right behind the head, due gapMs later.
        connection.out.insert(std::next(at), std::move(second));
    } else {
        connection.out.insert(at, OutChunk{std::move(reply), 0, due, paced, -1});
    }
    flushOutput(connection, nowUs());
}

// Only the front chunk is written, so chunks leave in queue order. Returns when the front is not
// yet due, is only partly written, or the socket would block; finished chunks are popped.
void DriveSim::flushOutput(Connection &connection, int64_t now)
{
    while (!connection.out.empty() && !connection.closing) {
        OutChunk &chunk = connection.out.front();
        if (now < chunk.dueUs)
            return;
        if (chunk.startUs < 0) {
            // A paced reply starts on the line when it is due (or when the line is free again),
            // not when we happen to wake up: a late wake sends the bytes that are overdue at once.
            chunk.startUs = chunk.paced ? std::max(chunk.dueUs, connection.lineFreeUs) : now;
            if (chunk.paced)
                connection.lineFreeUs = chunk.startUs + int64_t(double(chunk.bytes.size()) * microsecondsPerChar());
        }
        size_t allowed = chunk.bytes.size();
        if (chunk.paced) {
            // Byte i has left the line's UART when i + 1 character times have passed.
            const auto done = size_t(double(now - chunk.startUs) / microsecondsPerChar());
            allowed = std::min(allowed, done);
        }
        if (allowed > chunk.sent) {
            const ssize_t wrote = write(connection.fd, chunk.bytes.data() + chunk.sent, allowed - chunk.sent);
            if (wrote < 0) {
                if (errno == EAGAIN || errno == EINTR) {
                    // run then polls for POLLOUT and skips this connection's flush until the
                    // socket is writable again.
                    connection.waitWritable = true;
                    return;
                }
                if (connection.id != 0)
                    closeConnection(connection, "write-failed");
                else
                    connection.out.clear(); // nobody reads the pseudo-terminal: forget the reply
                return;
            }
            chunk.sent += size_t(wrote);
        }
        if (chunk.sent < chunk.bytes.size())
            return;
        connection.out.pop_front();
    }
}

// INT64_MAX when nothing is queued or the socket awaits POLLOUT; the due time for a chunk not yet
// started; for a started paced chunk, when its next byte's character time ends; otherwise now, so
// the poll does not wait.
int64_t DriveSim::nextWakeUs(const Connection &connection, int64_t now) const
{
    if (connection.out.empty() || connection.waitWritable)
        return INT64_MAX;
    const OutChunk &chunk = connection.out.front();
    if (chunk.startUs < 0)
        return chunk.dueUs;
    if (chunk.paced)
        return chunk.startUs + int64_t(double(chunk.sent + 1) * microsecondsPerChar());
    return now;
}

// Lines end at LF with a trailing CR dropped; each is executed and a non-empty answer goes back to
// the sender, or to stdout for stdin. A partial line stays buffered for the next read.
void DriveSim::readControl(ControlClient &client, bool fromStdin)
{
    char buffer[4096];
    const ssize_t got = read(client.fd, buffer, sizeof buffer);
    if (got <= 0) {
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (fromStdin) {
            // Whoever started us has gone (or the user typed Ctrl-D): end, rather than linger.
            m_stdinOpen = false;
            m_quit = true;
        } else {
            client.closing = true;
        }
        return;
    }
    client.buffer.append(buffer, size_t(got));
    // A buffer over 65536 bytes is discarded whole, complete lines in it included, and nothing is
    // answered for it.
    if (client.buffer.size() > 65536) {
        client.buffer.clear();
        return;
    }
    for (;;) {
        const auto newline = client.buffer.find('\n');
        if (newline == std::string::npos)
            break;
        std::string line = client.buffer.substr(0, newline);
        client.buffer.erase(0, newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string answer = execute(line);
        if (answer.empty())
            continue;
        const std::string out = answer + "\n";
        if (fromStdin) {
            std::fputs(out.c_str(), stdout);
            std::fflush(stdout);
        } else if (send(client.fd, out.data(), out.size(), MSG_NOSIGNAL) < 0) {
            client.closing = true;
        }
    }
}

// Blank lines and lines starting with '#' give an empty answer and are not logged. The fault plan
// is asked first, then drop, the drive, the parameter map and set/get. Drive events are logged
// after the CMD line, since commands such as run raise them.
std::string DriveSim::execute(const std::string &line)
{
    const std::vector<std::string> words = splitWords(line);
    if (words.empty() || words[0][0] == '#')
        return {};
    const std::string &verb = words[0];
    std::string answer;
    if (FaultPlan::handles(verb)) {
        answer = m_faults.command(words);
    } else if (verb == "drop") {
        if (words.size() == 1) {
            int dropped = 0;
            // Closes every socket connection that is still open but never the pseudo-terminal (id
            // 0), and reports how many.
            for (auto &[id, connection] : m_connections) {
                if (id != 0 && !connection.closing) {
                    closeConnection(connection, "dropped");
                    ++dropped;
                }
            }
            answer = "OK drop " + std::to_string(dropped);
        } else if (words.size() == 3 && words[1] == "next" && parseNumber(words[2])
                   && *parseNumber(words[2]) >= 0) {
            m_faults.setDropNext(int(*parseNumber(words[2])));
            answer = "OK drop next " + words[2];
        } else {
            answer = "ERR drop | drop next <n>";
        }
    } else if (DriveBehaviour::handles(verb)) {
        answer = m_drive.command(words);
    } else if (ParameterMap::handles(verb)) {
        answer = m_params.command(words);
    } else if (verb == "set" || verb == "get") {
        answer = registersCommand(words);
    } else if (verb == "status") {
        std::string units;
        for (int unit : m_bank.units())
            units += (units.empty() ? "" : ",") + std::to_string(unit);
        answer = "OK units=" + units + " connections=" + std::to_string(m_connections.size())
            + " requests=" + std::to_string(m_requestCount) + " " + m_faults.summary() + " "
            + m_drive.summary();
    } else if (verb == "help") {
        answer = "OK commands: exception silent delay badcrc badtid badcount echo replay split drop pace line set get "
                 "identity run resets fault "
                 "ramp clock clear status help quit (see --help)";
    } else if (verb == "quit") {
        // The loop ends after the current turn; the answer is still sent back.
        m_quit = true;
        answer = "OK quit";
    } else {
        answer = "ERR unknown command " + verb;
    }
    if (m_log && !m_options.quiet) {
        std::fprintf(m_log, "CMD t=%.3f %s -> %s\n", elapsedMs(), line.c_str(), answer.c_str());
        std::fflush(m_log);
    }
    logDriveEvents();
    return answer;
}

// set takes "*" for every unit (unit -1) and one or more values from -32768 to 65535, negatives
// stored as two's complement so -1 becomes 0xFFFF. get takes one real unit and a count of 1 to
// 1000, default 1.
std::string DriveSim::registersCommand(const std::vector<std::string> &words)
{
    const bool isSet = words[0] == "set";
    if (words.size() < (isSet ? 4u : 3u))
        return isSet ? "ERR set <unit>|* <address> <value> [<value>...]" : "ERR get <unit> <address> [<count>]";
    int unit = -1;
    if (!(isSet && words[1] == "*")) {
        const auto u = parseNumber(words[1]);
        if (!u || !m_bank.hasUnit(int(*u)))
            return "ERR unknown unit " + words[1];
        unit = int(*u);
    }
    const auto address = parseNumber(words[2]);
    if (!address || *address < 0 || *address > 0xFFFF)
        return "ERR bad address " + words[2];
    if (isSet) {
        std::vector<uint16_t> values;
        for (size_t i = 3; i < words.size(); ++i) {
            const auto value = parseNumber(words[i]);
            if (!value || *value < -32768 || *value > 0xFFFF)
                return "ERR bad value " + words[i];
            values.push_back(uint16_t(*value));
        }
        // Keeps the run inside the register space: three values at 0xFFFE are refused.
        if (*address + long(values.size()) > 0x10000)
            return "ERR past the last register";
        for (size_t i = 0; i < values.size(); ++i)
            m_bank.set(unit, int(*address) + int(i), values[i]);
        // Each affected unit's motor takes the new words at once, e.g. a new command word or
        // reference.
        for (int u : unit == -1 ? m_bank.units() : std::vector<int>{unit})
            m_drive.afterSet(u, int(*address), int(values.size()));
        return "OK set " + std::to_string(values.size());
    }
    long count = 1;
    if (words.size() >= 4) {
        const auto n = parseNumber(words[3]);
        if (!n || *n < 1 || *n > 1000 || *address + *n > 0x10000)
            return "ERR bad count " + words[3];
        count = *n;
    }
    std::string answer = "OK";
    for (long i = 0; i < count; ++i)
        answer += " " + hexWord(m_bank.get(unit, int(*address + i)));
    return answer;
}

// One REQ line per frame handled, with "-" for the reply when none was built; nothing is written
// when there is no log or in quiet mode.
void DriveSim::logRequest(const Connection &connection, const RequestInfo &info, const std::string &action,
                          const Bytes &frame, const Bytes &reply)
{
    if (!m_log || m_options.quiet)
        return;
    std::fprintf(m_log, "REQ t=%.3f via=%s conn=%d unit=%d fc=%d addr=%d count=%d action=%s frame=%s reply=%s\n",
                 elapsedMs(), mediumName(connection.medium), connection.id, info.unit, info.function, info.address,
                 info.count, action.c_str(), toHex(frame.data(), frame.size()).c_str(),
                 reply.empty() ? "-" : toHex(reply.data(), reply.size()).c_str());
    std::fflush(m_log);
}

void DriveSim::driveAfterWrite(const Connection &connection, int unit, const RequestInfo &info)
{
    // A non-empty event is the text of a parameter reset or a cleared PLC program, logged under
    // the connection; motor events follow as drive events.
    const std::string event = m_drive.afterWrite(unit, info.function, info.address, info.count);
    if (!event.empty())
        logEvent(connection, event.c_str());
    logDriveEvents();
}

void DriveSim::logDriveEvents()
{
    // Taken even when nothing is logged, so the drive's events do not pile up.
    const std::vector<std::string> events = m_drive.takeEvents();
    if (!m_log || m_options.quiet)
        return;
    for (const std::string &event : events)
        std::fprintf(m_log, "EVT t=%.3f via=drive conn=-1 %s\n", elapsedMs(), event.c_str());
    if (!events.empty())
        std::fflush(m_log);
}

void DriveSim::logEvent(const Connection &connection, const char *what)
{
    if (!m_log || m_options.quiet)
        return;
    // Each line is flushed at once, so a reader of the log sees events as they happen.
    std::fprintf(m_log, "EVT t=%.3f via=%s conn=%d %s\n", elapsedMs(), mediumName(connection.medium), connection.id,
                 what);
    std::fflush(m_log);
}

} // namespace drivesim
