#pragma once

// A drive behind a FakeTransport: it answers Modbus RTU function 3 and 16 requests from a map of
// holding registers, the way the drive would, so the register services can be tested request by
// request without a simulator process. Registers can be made to refuse (exception reply) or stay
// silent, each request is logged, and a hook runs on every request (to set a cancel flag or
// drop the link "while" a transfer runs).

#include "support/FakeTransport.h"

#include <QList>
#include <QMap>
#include <QSet>

#include <functional>
#include <memory>
#include <ostream>

// Texts print as text in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {

struct DriveRequest
{
    int unit = 0;
    int function = 0;
    int address = 0;
    int count = 0;
    QList<quint16> values; // the words of a write

    bool operator==(const DriveRequest &other) const = default;
};

class FakeDrive
{
public:
    // Answers the frames sent on transport; only unit `unit` answers, others stay silent.
    // kEveryUnit: every drive of a line answers alike.
    static constexpr int kEveryUnit = 0;
    FakeDrive(std::shared_ptr<FakeTransport> transport, int unit = 1);

    // Holding registers; an unset register reads 0.
    QMap<quint16, quint16> registers;
    // A request that touches one of these registers gets an exception reply with this code.
    QSet<quint16> refused;
    quint8 exceptionCode = 2;
    // A request that touches one of these registers gets no reply.
    QSet<quint16> silent;
    // A request with this function and first register gets this exception code once per entry
    // (then the drive answers normally): a drive that was busy for a moment.
    QList<std::pair<quint16, quint8>> exceptionsOnce;
    // Runs on every request before it is answered.
    std::function<void(const DriveRequest &request)> onRequest;
    // Requests that start at one of these registers are answered (or refused, or left silent) but
    // go to offLogRequests instead of requests and do not run onRequest: the drive items a test
    // sets up around what it looks at (the motor's state, the software version, the model).
    QSet<quint16> offLog;
    QList<DriveRequest> offLogRequests;

    QList<DriveRequest> requests;
    // The requests as text "f3 0D01 x1", "f16 A000 x10" for readable assertions.
    QStringList requestLog() const;

    int unit() const { return m_unit; }

private:
    void answer(const QByteArray &frame);
    bool touches(const QSet<quint16> &set, int address, int count) const;

    std::shared_ptr<FakeTransport> m_transport;
    int m_unit;
};

// An RTU frame with its CRC appended: address, function, then the given bytes.
QByteArray rtuFrame(quint8 unit, quint8 function, const QByteArray &body);
// The big-endian word at byte offset at of a frame.
quint16 frameWord(const QByteArray &frame, int at);

} // namespace q740::test
