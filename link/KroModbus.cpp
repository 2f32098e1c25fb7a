#include "link/KroModbus.h"

#include "link/LinkLog.h"
#include "platform/ILinkTransport.h"
#include "platform/IWaiter.h"

#include <algorithm>
#include <limits>

using q740::ILinkTransport;
using q740::WaitEnd;

namespace {

constexpr quint8 kReadHoldingRegisters = 3;
constexpr quint8 kWriteSingleCoil = 5;
constexpr quint8 kWriteSingleRegister = 6;
constexpr quint8 kDiagnostics = 8;
constexpr quint8 kWriteMultipleRegisters = 16;
constexpr quint8 kMaskWriteRegister = 22;
constexpr quint16 kReturnQueryData = 0x0000;
constexpr int kMaxReadRegisters = 125;
constexpr int kMaxWriteRegisters = 123;
// Given-up attempts whose replies are remembered; older ones are forgotten first.
constexpr std::size_t kMaxOwedReplies = 64;

// Functions whose normal reply repeats the request word for word; for every other function a
// reply equal to the request is the request heard back.
bool replyRepeatsRequest(quint8 functionCode)
{
    return functionCode == 5 || functionCode == 6 || functionCode == 8 || functionCode == 22;
}

quint32 addSaturated(quint32 a, quint32 b)
{
    const quint64 sum = quint64(a) + b;
    return quint32(qMin<quint64>(sum, std::numeric_limits<quint32>::max()));
}

// Counts the running request for as long as it is in scope, and tells the owner when the line
// becomes busy and free again.
class BusyScope
{
public:
    BusyScope(int &busy, const KroModbus_BusyEvent &event) : m_busy(busy), m_event(event)
    {
        if (++m_busy == 1 && m_event)
            m_event(true);
    }
    ~BusyScope()
    {
        if (--m_busy == 0 && m_event)
            m_event(false);
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    int &m_busy;
    const KroModbus_BusyEvent &m_event;
};

void resetOutputs(PKroModbus_RequestSettings rs)
{
    if (!rs)
        return;
    rs->ErrorWasIgnored = false;
    rs->ResponseError = kmeNone;
    rs->LastAttemptError = kmeNone;
    rs->ExceptionCode = 0;
    rs->ReplyRejected = false;
}

// A public operation refused before any request (a register count out of range).
bool refuseOperation(PKroModbus_RequestSettings rs)
{
    resetOutputs(rs);
    if (rs)
        rs->ResponseError = kmeEncodeAsciiAdu_Fatal;
    return false;
}

} // namespace

TKroModbus::TKroModbus(q740::IWaiter &waiter) : m_waiter(waiter) {}

TKroModbus::~TKroModbus()
{
    CloseNow();
}

void TKroModbus::setTransportFactory(TransportFactory factory)
{
    m_factory = std::move(factory);
}

q740::IWaiter &TKroModbus::Waiter() const
{
    return m_waiter;
}

bool TKroModbus::Open(const TKroModbus_Settings &settings)
{
    m_strOpenError.clear();
    if (!Close())
        return false;
    if (m_intBusy > 0) {
        // The running request still holds the old transport; a serial port could not be opened
        // twice anyway. The close is pending and happens when that request ends.
        m_strOpenError = QStringLiteral("The link is still busy with a request.");
        qCDebug(lcLink) << "open refused: a request is still running on the link";
        return false;
    }
    m_kmsSettings = settings;

    q740::LinkParams params;
    QString reason;
    if (!settings.GetLinkParams(params, reason)) {
        m_strOpenError = reason;
        return false;
    }
    std::shared_ptr<ILinkTransport> transport = m_factory ? m_factory(params.medium) : nullptr;
    if (!transport) {
        m_strOpenError = QStringLiteral("No connection of this kind is available.");
        return false;
    }
    if (!transport->open(params)) {
        m_strOpenError = transport->errorText();
        if (m_strOpenError.isEmpty())
            m_strOpenError = QStringLiteral("The connection could not be opened.");
        return false;
    }
    transport->clearInput();
    m_params = params;
    m_transport = std::move(transport);
    m_blnOpen = true;
    m_blnEverOpened = true;
    m_drainPending = false;
    m_owedReplies.clear();
    m_connectionsSeen = m_transport->connectionCount();
    return true;
}

bool TKroModbus::Close()
{
    if (!m_blnOpen)
        return true;
    m_blnClosePending = false;
    if (m_intBusy > 0) {
        m_blnClosePending = true;
        return true;
    }
    CloseNow();
    return true;
}

void TKroModbus::CloseNow()
{
    m_blnOpen = false;
    m_blnClosePending = false;
    if (m_transport) {
        m_transport->clearInput();
        m_transport->close();
        m_transport.reset();
    }
}

bool TKroModbus::IsLinkActive() const
{
    return m_blnOpen && m_transport && m_transport->isActive();
}

bool TKroModbus::HasOption(TKroModbus_Option option, const TKroModbus_RequestSettings *rs) const
{
    return m_kmsSettings.Options.contains(option) || (rs && rs->Options.contains(option));
}

bool TKroModbus::IsDebugging(const TKroModbus_RequestSettings *rs) const
{
    return m_kmsSettings.Debugging || (rs && rs->Debugging);
}

ModbusFraming TKroModbus::Framing(const TKroModbus_RequestSettings *rs) const
{
    ModbusFraming framing;
    framing.medium = m_kmsSettings.Medium;
    framing.invertErrorCheck = HasOption(kmoInvertErrorCheck, rs);
    framing.serialEcho = m_kmsSettings.GetSerialEcho();
    framing.transactionId = m_wrdTransactionIdentifier;
    return framing;
}

TKroModbus_CheckResponseError TKroModbus::HandleRequest(quint8 DeviceAddress, quint8 FunctionCode,
                                                        const TKroBuffer &Request, int DataLength, TKroBuffer &Data,
                                                        PKroModbus_RequestSettings RequestSettings)
{
    return Execute(DeviceAddress, FunctionCode, Request, DataLength, Data, RequestSettings, ReplyCheck());
}

TKroModbus_CheckResponseError TKroModbus::Execute(quint8 DeviceAddress, quint8 FunctionCode, const TKroBuffer &Request,
                                                  int DataLength, TKroBuffer &Data, PKroModbus_RequestSettings rs,
                                                  const ReplyCheck &check)
{
    Data.clear();
    resetOutputs(rs);
    auto finish = [rs](TKroModbus_CheckResponseError result) {
        if (rs)
            rs->ResponseError = result;
        return result;
    };

    if (m_intBusy > 0) {
        // Only one request may be on the wire: this one was started from inside another's wait.
        qCDebug(lcLink).nospace() << "request refused, link busy: device " << DeviceAddress << ", function "
                                  << FunctionCode;
        return finish(kmeLinkBusy);
    }
    if (rs && rs->FunctionCode >= 1 && rs->FunctionCode <= 127)
        FunctionCode = rs->FunctionCode;
    if (FunctionCode == 0 || FunctionCode > 127 || Request.size() + 1 > kMaxPduBytes || DataLength < 0
        || DataLength > kMaxPduBytes - 1) {
        qCWarning(lcLink).nospace() << "request refused: function " << FunctionCode << " with "
                                    << Request.size() << " request bytes and " << DataLength
                                    << " reply bytes cannot be framed";
        return finish(kmeEncodeAsciiAdu_Fatal);
    }

    TKroModbus_CheckResponseError result = kmeNone;
    {
        BusyScope busy(m_intBusy, m_evtBusy);
        ++m_requestNumber;
        // Held for the whole request: a close meanwhile must not free the transport under us.
        const std::shared_ptr<ILinkTransport> transport = m_transport;
        TKroBuffer frame = BuildRequestAdu(Framing(rs), DeviceAddress, FunctionCode, Request);
        if (m_kmsSettings.Medium == kmmModbusAscii)
            EncodeAsciiAdu(frame);

        int attempts = 0;
        for (;;) {
            Attempt attempt;
            attempt.functionCode = FunctionCode;
            attempt.dataLength = DataLength;
            attempt.check = &check;
            result = RunAttempt(transport.get(), frame, attempt, rs, Data);
            if (rs) {
                rs->LastAttemptError = result;
                rs->ExceptionCode = attempt.exceptionCode;
                rs->ResponseError = result;
                if (result == kmeByteCount_Transient || result == kmeEcho_Transient
                    || result == kmeReplyData_Transient)
                    rs->ReplyRejected = true;
            }
            // A sent request without a sound reply may still be answered later: on framing
            // without a transaction id that answer must not reach the next request. (Not on a
            // connection made anew since the send: nothing sent before can be answered on it.)
            if (attempt.sent && result != kmeNone && attempt.exceptionCode == 0
                && m_kmsSettings.Medium != kmmModbusTcp && result != kmeLinkClosed_Fatal
                && attempt.connection == m_connectionEpoch) {
                m_drainPending = true;
                m_drainSinceMs = Waiter().nowMs();
                // No whole reply came: it may still come, after the drain as well.
                if (!attempt.framed) {
                    if (m_owedReplies.size() >= kMaxOwedReplies)
                        m_owedReplies.pop_front();
                    m_owedReplies.push_back({m_requestNumber, FunctionCode, DataLength});
                    m_lateWatchUntilMs = m_drainSinceMs + LateReplyWatchMs();
                }
            }
            if (ShouldStopRetrying(result, attempts, rs))
                break;
        }
        if (result != kmeNone)
            Data.clear();
        // Once per request, not per attempt; 65535 is followed by 0.
        if (m_kmsSettings.Medium == kmmModbusTcp)
            ++m_wrdTransactionIdentifier;
        if (result != kmeNone && IsDebugging(rs)) {
            const bool ignored = rs && rs->ErrorWasIgnored;
            qCDebug(lcLink).noquote() << (ignored ? QStringLiteral("+++ Error (Ignored): ") : QStringLiteral("+++ Error: "))
                                             + CheckResponseErrorText(result);
        }
    }
    if (m_blnClosePending && m_intBusy == 0)
        Close();
    return finish(result);
}

TKroModbus_CheckResponseError TKroModbus::RunAttempt(ILinkTransport *transport, const TKroBuffer &frame,
                                                     Attempt &attempt, const TKroModbus_RequestSettings *rs,
                                                     TKroBuffer &data)
{
    data.clear();
    attempt.exceptionCode = 0;
    attempt.sent = false;
    const TKroModbus_CheckResponseError sent = SendRequest(transport, frame, rs ? rs->Cancel : nullptr);
    if (sent != kmeNone)
        return sent;
    attempt.sent = true;
    attempt.connection = m_connectionEpoch;
    if (!IsSerialMedium(m_kmsSettings.Medium) && !IsTcpMedium(m_kmsSettings.Medium))
        return kmeMedium_Fatal;
    return ReceiveAndCheckResponse(transport, frame, attempt, rs, data);
}

quint32 TKroModbus::DrainQuietMs() const
{
    // A whole response time-out: a device slow enough to miss it by up to that much again is
    // still heard and its reply dropped. On a serial line never less than 3.5 characters, the
    // silence that ends an RTU frame.
    const quint32 timeout = m_kmsSettings.Timeout.Response;
    return std::max<quint32>({1, timeout, m_kmsSettings.WireTimeMs(4)});
}

quint32 TKroModbus::LateReplyWatchMs() const
{
    // A device or gateway that answers thirty response times late is not answering any more;
    // watching longer would slow every request after a lost one for nothing.
    return std::max<quint32>(2000, 30 * std::max<quint32>(1, m_kmsSettings.Timeout.Response));
}

bool TKroModbus::LateReplyWatched() const
{
    if (m_owedReplies.empty() || m_kmsSettings.Medium == kmmModbusTcp)
        return false;
    return Waiter().nowMs() < m_lateWatchUntilMs;
}

bool TKroModbus::DropLateBytes(ILinkTransport *transport, int bytes)
{
    if (bytes <= 0)
        return false;
    if (!m_owedReplies.empty()) {
        SettleLateReply(false);
        qCDebug(lcLink) << "dropped a late reply:" << bytes << "bytes";
    } else {
        qCDebug(lcLink) << "dropped" << bytes << "bytes nobody asked for";
    }
    transport->clearInput();
    return true;
}

bool TKroModbus::DrainLine(ILinkTransport *transport, const bool *cancel)
{
    q740::IWaiter &waiter = Waiter();
    const qint64 quiet = DrainQuietMs();
    const qint64 start = waiter.nowMs();
    // Bytes that keep coming longer than this are noise or a chattering peer, not a reply.
    const qint64 giveUp = start + 2 * quiet;
    qint64 lastHeard = m_drainSinceMs;
    int dropped = 0;
    for (;;) {
        if (const int waiting = transport->bytesAvailable(); waiting > 0) {
            dropped += int(transport->read(waiting).size());
            lastHeard = waiter.nowMs();
        }
        const qint64 now = waiter.nowMs();
        const qint64 quietEnd = lastHeard + quiet;
        if (now >= quietEnd || !transport->isActive())
            break;
        // A peer that keeps sending (or a clock that stands still while it does) is noise.
        if (now >= giveUp || dropped > 4 * kMaxReplyBytes) {
            qCDebug(lcLink) << "the line does not fall quiet after a failed attempt";
            if (IsTcpMedium(m_kmsSettings.Medium))
                Reconnect(transport);
            else
                transport->clearInput();
            break;
        }
        const qint64 until = qMin(quietEnd, giveUp);
        const WaitEnd end = transport->waitForBytes(1, quint32(until - now), cancel);
        if (end == WaitEnd::Cancelled)
            return false;
        // On TCP a wait that ends early without a byte found the connection closed: nothing
        // more comes on it, and the next send connects anew.
        if (end != WaitEnd::Done && IsTcpMedium(m_kmsSettings.Medium) && transport->bytesAvailable() == 0
            && waiter.nowMs() < until)
            break;
    }
    if (dropped > 0) {
        qCDebug(lcLink) << "dropped" << dropped << "late bytes before the next request";
        if (!m_owedReplies.empty()) {
            SettleLateReply(false);
            qCDebug(lcLink) << "dropped a late reply";
        }
    }
    m_drainPending = false;
    return true;
}

TKroModbus_CheckResponseError TKroModbus::SendRequest(ILinkTransport *transport, const TKroBuffer &frame,
                                                      const bool *cancel)
{
    // A link that was never opened cannot send; one that was open and closed says so.
    if (!m_blnOpen || !transport)
        return m_blnEverOpened ? kmeLinkClosed_Fatal : kmeSendRequest_Fatal;
    // The transmission delay: the line stays quiet at least this long before every send, and a
    // cancel here sends nothing more.
    Waiter().wait(m_kmsSettings.Delay.BetweenCommands, cancel);
    if (IsCancelled(cancel))
        return kmeCancelled;
    if (m_blnClosePending || !transport->isActive())
        return kmeLinkClosed_Fatal;
    if (m_drainPending && !DrainLine(transport, cancel))
        return kmeCancelled;
    // Whatever came in before now is not the reply to this request; while a late reply is owed,
    // bytes waiting here are that reply.
    if (!(!m_owedReplies.empty() && DropLateBytes(transport, transport->bytesAvailable())))
        transport->clearInput();
    if (frame.isEmpty() || !transport->send(frame)) {
        if (IsTcpMedium(m_kmsSettings.Medium)) {
            Reconnect(transport);
            return kmeSendRequest_Fatal;
        }
        return transport->isActive() ? kmeSendRequest_Fatal : kmeLinkClosed_Fatal;
    }
    // A gateway connection the transport had to make again for this send.
    if (const int connections = transport->connectionCount(); connections != m_connectionsSeen) {
        m_connectionsSeen = connections;
        ForgetLateReplies("the link was connected anew");
    }
    if (m_evtSend)
        m_evtSend(frame);
    return kmeNone;
}

TKroModbus_CheckResponseError TKroModbus::ReceiveAndCheckResponse(ILinkTransport *transport, const TKroBuffer &frame,
                                                                  Attempt &attempt,
                                                                  const TKroModbus_RequestSettings *rs,
                                                                  TKroBuffer &data)
{
    const ModbusFraming framing = Framing(rs);
    bool cancelled = false;
    const TKroBuffer reply = ReceiveResponse(transport, framing, frame, attempt, rs ? rs->Cancel : nullptr, cancelled);
    if (cancelled)
        return kmeCancelled;
    // The line is one reply behind: what came first may be a given-up attempt's reply.
    if (attempt.lateFrame)
        return kmeReplyData_Transient;
    if (!reply.isEmpty() && m_evtReceive)
        m_evtReceive(reply);
    // Checked before the chain: an echoed request carries a valid checksum and header.
    if (!reply.isEmpty() && reply == frame && !replyRepeatsRequest(attempt.functionCode))
        return kmeEcho_Transient;
    const TKroModbus_CheckResponseError result = CheckResponse(framing, frame, reply, attempt.dataLength, data,
                                                               attempt.exceptionCode);
    if (result != kmeNone || !attempt.check || !*attempt.check)
        return result;
    const TKroModbus_CheckResponseError accepted = (*attempt.check)(data);
    if (accepted != kmeNone) {
        qCDebug(lcLink).noquote() << "reply refused:" << CheckResponseErrorText(accepted);
        data.clear();
    }
    return accepted;
}

TKroBuffer TKroModbus::ReceiveResponse(ILinkTransport *transport, const ModbusFraming &framing,
                                       const TKroBuffer &frame, Attempt &attempt, const bool *cancel, bool &cancelled)
{
    cancelled = false;
    const int dataLength = attempt.dataLength;
    const int echo = framing.serialEcho ? int(frame.size()) : 0;
    const int expected = ExpectedResponseLength(framing, int(frame.size()), dataLength);
    // The time-out counts from the send, so on a slow serial line the request and the reply get
    // their time on the wire on top of it.
    const quint32 budget = addSaturated(m_kmsSettings.Timeout.Response,
                                        m_kmsSettings.WireTimeMs(int(frame.size()) + expected - echo));
    q740::IWaiter &waiter = Waiter();
    const qint64 deadline = waiter.nowMs() + budget;

    TKroBuffer received;
    auto takeIn = [&] {
        const int room = kMaxReplyBytes - int(received.size());
        const int count = qMin(transport->bytesAvailable(), room);
        if (count > 0)
            received.append(transport->read(count));
    };

    // The last late reply dropped: when nothing else comes, it is what the checks judge.
    TKroBuffer lateReply;
    int frameBytes = 0; // the whole frame's length, once it has come
    for (;;) {
        takeIn();
        int needed = 0;
        if (const int late = LateTcpReplyLength(framing, frame, received); late > 0) {
            // An earlier request's answer, late: dropped whole, and this request's own is
            // waited for in the time that is left.
            if (received.size() >= late) {
                lateReply = received.left(late);
                received.remove(0, late);
                qCDebug(lcLink) << "dropped a late reply to an earlier request";
                if (waiter.nowMs() >= deadline)
                    break;
                continue;
            }
            needed = late;
        } else {
            const ReplyLength length = NextReplyLength(framing, frame, dataLength, received);
            if (received.size() >= length.bytes) {
                if (length.final) {
                    frameBytes = length.bytes;
                    break;
                }
                continue;
            }
            needed = length.bytes;
        }
        const qint64 remaining = deadline - waiter.nowMs();
        if (remaining <= 0 || !transport->isActive())
            break;
        const WaitEnd end = transport->waitForBytes(needed - int(received.size()), quint32(remaining), cancel);
        if (end == WaitEnd::Cancelled) {
            cancelled = true;
            return {};
        }
        const qsizetype before = received.size();
        takeIn();
        // A wait that ends without new bytes (time-out, or a transport that reports bytes it
        // cannot deliver) ends the reply: never loop on it.
        if (end == WaitEnd::Deadline || received.size() == before)
            break;
    }
    // What has arrived is the reply, up to the buffer's size.
    takeIn();
    if (received.isEmpty())
        received = lateReply;
    // The request heard back whole came in full too: no reply of it is to come later.
    const bool heardBack = received == frame && !replyRepeatsRequest(attempt.functionCode);
    attempt.framed = frameBytes > 0 || heardBack;

    if (frameBytes > 0 && !heardBack && framing.medium != kmmModbusTcp && LateReplyWatched()) {
        // Framing without a transaction id tells a given-up attempt's reply from this request's
        // own only by its shape. Where the frame taken could be the late one, both come within
        // this request's response time, so it is guarded to its end; otherwise only for the
        // silence that ends a frame, in which the rest of a longer frame it was cut from would
        // come. (An exception reply has one shape for every request of its function.)
        const bool exceptionFrame = frameBytes != expected || dataLength <= 1;
        const Lookalikes like = OwedLookalikes(attempt, exceptionFrame);
        const qint64 settleEnd = waiter.nowMs() + qMax<quint32>(2, m_kmsSettings.WireTimeMs(4));
        const qint64 guardEnd = like.own || like.earlier ? qMax<qint64>(deadline, settleEnd) : settleEnd;
        while (received.size() <= frameBytes && transport->isActive()) {
            const qint64 remaining = guardEnd - waiter.nowMs();
            if (remaining <= 0)
                break;
            const WaitEnd end = transport->waitForBytes(1, quint32(remaining), cancel);
            if (end == WaitEnd::Cancelled) {
                cancelled = true;
                return {};
            }
            const qsizetype before = received.size();
            takeIn();
            if (end == WaitEnd::Deadline || received.size() == before)
                break;
        }
        if (received.size() > frameBytes) {
            // Taken only when no earlier request's reply could look like it: then it is this
            // request's own, or the late answer of one of its own attempts, which sent the same
            // frame. Otherwise the line is one reply behind and both are dropped.
            TKroBuffer first = received.left(frameBytes);
            if (!like.earlier && AcceptsReply(framing, frame, first.mid(echo), attempt)) {
                const qsizetype behind = received.size() - frameBytes;
                DropFrameBehind(transport, cancel);
                SettleLateReply(like.own);
                if (like.own) {
                    qCInfo(lcLink) << "a retried request was answered twice (its given-up attempt late, and the retry):"
                                   << "took the first reply, dropped the other";
                } else {
                    qCInfo(lcLink) << "took the reply, dropped" << behind << "bytes of a late reply behind it";
                }
                received = std::move(first);
            } else {
                attempt.lateFrame = true;
                SettleLateReply(false);
                qCDebug(lcLink) << "dropped a late reply: a second frame followed the reply,"
                                << received.size() << "bytes in all";
                transport->clearInput();
                return {};
            }
        }
    }

    if (IsTcpMedium(framing.medium) && received.size() > expected && received != frame) {
        // More than one reply's worth: a gateway that pads a good reply, or bytes of an older
        // reply in front of this one. The first complete frame that passes the checks is the
        // reply; else the last one is, and a stream out of step is connected anew. (The request
        // heard back whole stays whole, so that the checks tell it for what it is.)
        TKroBuffer data;
        quint8 exceptionCode = 0;
        const TKroBuffer first = received.left(expected);
        if (CheckResponse(framing, frame, first, dataLength, data, exceptionCode) == kmeNone) {
            qCDebug(lcLink) << "dropped" << received.size() - expected << "bytes after the reply";
            received = first;
        } else {
            received = received.right(expected);
            qCDebug(lcLink) << "reply longer than expected; connecting anew";
            Reconnect(transport);
        }
    } else if (IsTcpMedium(framing.medium) && transport->bytesAvailable() > 0) {
        qCDebug(lcLink) << "bytes past the reply; connecting anew";
        Reconnect(transport);
    }
    if (echo > 0)
        received = received.size() < echo ? TKroBuffer() : received.mid(echo);
    return received;
}

void TKroModbus::Reconnect(ILinkTransport *transport)
{
    transport->close();
    if (!transport->open(m_params))
        qCDebug(lcLink).noquote() << "reconnect failed:" << transport->errorText();
    transport->clearInput();
    m_connectionsSeen = transport->connectionCount();
    ForgetLateReplies("the link was connected anew");
}

TKroModbus::Lookalikes TKroModbus::OwedLookalikes(const Attempt &attempt, bool exceptionFrame) const
{
    // The device address is not compared: a reply from another device of the same shape would
    // be refused by the checks, not dropped quietly, so it is guarded against like any other.
    Lookalikes like;
    for (const OwedReply &owed : m_owedReplies) {
        if (owed.functionCode != attempt.functionCode || (!exceptionFrame && owed.dataLength != attempt.dataLength))
            continue;
        if (owed.request == m_requestNumber)
            like.own = true;
        else
            like.earlier = true;
    }
    return like;
}

void TKroModbus::SettleLateReply(bool own)
{
    if (own) {
        const auto mine = std::find_if(m_owedReplies.begin(), m_owedReplies.end(),
                                       [this](const OwedReply &owed) { return owed.request == m_requestNumber; });
        if (mine != m_owedReplies.end()) {
            m_owedReplies.erase(mine);
            return;
        }
    }
    if (!m_owedReplies.empty())
        m_owedReplies.pop_front();
}

void TKroModbus::ForgetLateReplies(const char *why)
{
    if (!m_owedReplies.empty() || m_drainPending)
        qCDebug(lcLink) << "no late reply can come any more:" << why;
    m_owedReplies.clear();
    m_drainPending = false;
    ++m_connectionEpoch;
}

void TKroModbus::DropFrameBehind(ILinkTransport *transport, const bool *cancel)
{
    // Its bytes follow each other without the silence that ends a frame; a line that does not
    // fall quiet within a response time is left to the drain before the next send.
    q740::IWaiter &waiter = Waiter();
    const quint32 silence = qMax<quint32>(2, m_kmsSettings.WireTimeMs(4));
    const qint64 giveUp = waiter.nowMs() + qMax<quint32>(silence, m_kmsSettings.Timeout.Response);
    for (;;) {
        if (const int waiting = transport->bytesAvailable(); waiting > 0)
            transport->read(waiting);
        const qint64 now = waiter.nowMs();
        if (now >= giveUp || !transport->isActive()) {
            if (now >= giveUp) {
                m_drainPending = true;
                m_drainSinceMs = now;
            }
            break;
        }
        if (transport->waitForBytes(1, quint32(qMin<qint64>(silence, giveUp - now)), cancel) != WaitEnd::Done)
            break;
    }
    transport->clearInput();
}

bool TKroModbus::AcceptsReply(const ModbusFraming &framing, const TKroBuffer &frame, const TKroBuffer &reply,
                              const Attempt &attempt) const
{
    if (reply == frame && !replyRepeatsRequest(attempt.functionCode))
        return false;
    TKroBuffer data;
    quint8 exceptionCode = 0;
    if (CheckResponse(framing, frame, reply, attempt.dataLength, data, exceptionCode) != kmeNone)
        return false;
    return !attempt.check || !*attempt.check || (*attempt.check)(data) == kmeNone;
}

bool TKroModbus::ShouldStopRetrying(TKroModbus_CheckResponseError &result, int &attempts,
                                    TKroModbus_RequestSettings *rs)
{
    if (result == kmeNone || result == kmeCancelled)
        return true;
    if (m_blnClosePending) {
        result = kmeLinkClosed_Fatal;
        return true;
    }

    bool retriedFatal = false;
    if (IsFatalResponseError(result)) {
        if (HandleError(result, rs) != meaRetry)
            return true;
        attempts = 0;
        retriedFatal = true;
    }

    // A transient result, or a fatal one answered Retry.
    bool stop = false;
    const int limit = (rs && rs->MaxAttempts != 0) ? rs->MaxAttempts : m_kmsSettings.MaxAttempts;
    if (limit != 0) {
        ++attempts;
        if (IsDebugging(rs)) {
            qCDebug(lcLink).noquote() << QStringLiteral("*** Retry attempt %1 of %2 for error: %3")
                                             .arg(attempts)
                                             .arg(limit)
                                             .arg(CheckResponseErrorText(result));
        }
        // Retry after a fatal result always earns one more attempt, whatever the limit.
        if (attempts >= limit && !retriedFatal) {
            if (HandleError(result, rs) == meaRetry)
                attempts = 0;
            else
                stop = true;
        }
    }

    const bool *cancel = rs ? rs->Cancel : nullptr;
    Waiter().wait(m_kmsSettings.Delay.TransientError, cancel);
    if (stop)
        return true;
    if (IsCancelled(cancel)) {
        result = kmeCancelled;
        return true;
    }
    if (m_blnClosePending) {
        result = kmeLinkClosed_Fatal;
        return true;
    }
    return false;
}

TKroModbus_ErrorEventAction TKroModbus::HandleError(TKroModbus_CheckResponseError error,
                                                    TKroModbus_RequestSettings *rs)
{
    TKroModbus_ErrorEventAction action = meaAbort;
    if (HasOption(kmoAutoIgnoreError, rs))
        action = meaIgnore;
    else if (m_evtError)
        m_evtError(error, CheckResponseErrorText(error), HasOption(kmoAllowIgnoreError, rs), action);
    if (action == meaIgnore && rs)
        rs->ErrorWasIgnored = true;
    return action;
}

// ---- Public operations -----------------------------------------------------------------------

bool TKroModbus::Run(quint8 deviceAddress, quint8 functionCode, const TKroBuffer &request, int dataLength,
                     TKroBuffer &data, PKroModbus_RequestSettings rs, const ReplyCheck &check)
{
    return Execute(deviceAddress, functionCode, request, dataLength, data, rs, check) == kmeNone
           && data.size() == dataLength;
}

bool TKroModbus::RunEcho(quint8 deviceAddress, quint8 functionCode, const TKroBuffer &request, int dataLength,
                         PKroModbus_RequestSettings rs)
{
    TKroBuffer data;
    // The device repeats the request: compared byte for byte.
    return Run(deviceAddress, functionCode, request, dataLength, data, rs, [&request](const TKroBuffer &reply) {
        return reply == request ? kmeNone : kmeReplyData_Transient;
    });
}

bool TKroModbus::ReadHoldingRegister(quint8 DeviceAddress, quint16 RegisterAddress, quint16 &Value,
                                     PKroModbus_RequestSettings RequestSettings)
{
    quint16 values[1] = {Value};
    if (!ReadHoldingRegisters(DeviceAddress, RegisterAddress, values, RequestSettings))
        return false;
    Value = values[0];
    return true;
}

bool TKroModbus::ReadHoldingRegisters(quint8 DeviceAddress, quint16 FirstRegister, std::span<quint16> Values,
                                      PKroModbus_RequestSettings RequestSettings)
{
    const int count = int(Values.size());
    if (count < 1 || count > kMaxReadRegisters)
        return refuseOperation(RequestSettings);
    TKroBuffer request;
    AppendWord(request, FirstRegister);
    AppendWord(request, quint16(count));
    TKroBuffer data;
    const auto byteCount = [count](const TKroBuffer &reply) {
        int position = 1;
        return ExpectByte(reply, position, quint8(2 * count)) ? kmeNone : kmeByteCount_Transient;
    };
    if (!Run(DeviceAddress, kReadHoldingRegisters, request, 2 * count + 1, data, RequestSettings, byteCount))
        return false;
    int position = 2;
    for (quint16 &value : Values)
        ReadFrameWord(data, position, value);
    return true;
}

bool TKroModbus::WriteMultipleRegisters(quint8 DeviceAddress, quint16 RegisterAddress, quint16 Value,
                                        PKroModbus_RequestSettings RequestSettings)
{
    const quint16 values[1] = {Value};
    return WriteMultipleRegisters(DeviceAddress, RegisterAddress, std::span<const quint16>(values), RequestSettings);
}

bool TKroModbus::WriteMultipleRegisters(quint8 DeviceAddress, quint16 FirstRegister, std::span<const quint16> Values,
                                        PKroModbus_RequestSettings RequestSettings)
{
    const int count = int(Values.size());
    if (count < 1 || count > kMaxWriteRegisters)
        return refuseOperation(RequestSettings);
    TKroBuffer request;
    AppendWord(request, FirstRegister);
    AppendWord(request, quint16(count));
    AppendByte(request, quint8(2 * count));
    for (quint16 value : Values)
        AppendWord(request, value);
    TKroBuffer data;
    return Run(DeviceAddress, kWriteMultipleRegisters, request, 4, data, RequestSettings,
               [FirstRegister, count](const TKroBuffer &reply) {
                   int position = 1;
                   return ExpectWord(reply, position, FirstRegister) && ExpectWord(reply, position, quint16(count))
                              ? kmeNone
                              : kmeReplyData_Transient;
               });
}

bool TKroModbus::WriteSingleRegister(quint8 DeviceAddress, quint16 RegisterAddress, quint16 Value,
                                     PKroModbus_RequestSettings RequestSettings)
{
    TKroBuffer request;
    AppendWord(request, RegisterAddress);
    AppendWord(request, Value);
    return RunEcho(DeviceAddress, kWriteSingleRegister, request, 4, RequestSettings);
}

bool TKroModbus::WriteSingleCoil(quint8 DeviceAddress, quint16 CoilAddress, bool Value,
                                 PKroModbus_RequestSettings RequestSettings)
{
    TKroBuffer request;
    AppendWord(request, CoilAddress);
    AppendWord(request, Value ? 0xFF00 : 0x0000);
    return RunEcho(DeviceAddress, kWriteSingleCoil, request, 4, RequestSettings);
}

bool TKroModbus::MaskWriteRegister(quint8 DeviceAddress, quint16 RegisterAddress, quint16 AndMask, quint16 OrMask,
                                   PKroModbus_RequestSettings RequestSettings)
{
    TKroBuffer request;
    AppendWord(request, RegisterAddress);
    AppendWord(request, AndMask);
    AppendWord(request, OrMask);
    return RunEcho(DeviceAddress, kMaskWriteRegister, request, 6, RequestSettings);
}

bool TKroModbus::Diagnostics_ReturnQueryData(quint8 DeviceAddress, quint16 Data,
                                             PKroModbus_RequestSettings RequestSettings)
{
    if (!IsSerialMedium(m_kmsSettings.Medium)) {
        resetOutputs(RequestSettings);
        if (RequestSettings)
            RequestSettings->ResponseError = kmeMedium_Fatal;
        return false;
    }
    TKroBuffer request;
    AppendWord(request, kReturnQueryData);
    AppendWord(request, Data);
    return RunEcho(DeviceAddress, kDiagnostics, request, 4, RequestSettings);
}
