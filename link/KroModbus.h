#pragma once

// The Modbus master: one link to a serial port or a TCP endpoint, opened with a set of link
// settings, that runs one request at a time with its waits, attempts, cancellation and an error
// event through which the owner answers Retry, Ignore or Abort. Everything runs on the GUI
// thread; every wait keeps the message loop running, so a caller's cancel flag can end a request
// and other windows may call in (a request started meanwhile is refused as "link busy").

#include "link/KroModbusSettings.h"
#include "link/ModbusFrame.h"

#include <deque>
#include <functional>
#include <memory>
#include <span>

namespace q740 {
class ILinkTransport;
class IWaiter;
}

// Error event: Action comes preset to meaAbort. AllowIgnore is true when kmoAllowIgnoreError is in force.
using TKroModbus_ErrorEvent = std::function<void(TKroModbus_CheckResponseError Error, const QString &Description,
                                                 bool AllowIgnore, TKroModbus_ErrorEventAction &Action)>;
// Called with every reply as received (echo removed) and every request frame after it was sent.
using TKroModbus_ReceiveEvent = std::function<void(const TKroBuffer &Response)>;
using TKroModbus_SendEvent = std::function<void(const TKroBuffer &Request)>;
// Called with true when a request starts on the free line and with false when it has ended.
using KroModbus_BusyEvent = std::function<void(bool Busy)>;

class TKroModbus
{
public:
    // Makes the transport of a medium; nullptr when none is available (the open then fails).
    using TransportFactory = std::function<std::shared_ptr<q740::ILinkTransport>(q740::LinkMedium)>;

    // waiter: the transmission delay and the wait after an error go through it; it outlives the
    // engine.
    explicit TKroModbus(q740::IWaiter &waiter);
    ~TKroModbus();
    TKroModbus(const TKroModbus &) = delete;
    TKroModbus &operator=(const TKroModbus &) = delete;

    void setTransportFactory(TransportFactory factory);
    void setErrorEvent(TKroModbus_ErrorEvent event) { m_evtError = std::move(event); }
    void setReceiveEvent(TKroModbus_ReceiveEvent event) { m_evtReceive = std::move(event); }
    void setSendEvent(TKroModbus_SendEvent event) { m_evtSend = std::move(event); }
    void setBusyEvent(KroModbus_BusyEvent event) { m_evtBusy = std::move(event); }

    // Closes the link and opens it with these settings. False leaves the link closed;
    // OpenErrorText() then says why. Refused while a request is still running.
    bool Open(const TKroModbus_Settings &settings);
    // Closes the link; while a request runs, the close happens when that request ends
    // (and it stops retrying). Always true.
    bool Close();
    bool IsOpen() const { return m_blnOpen; }
    // The link is open and its medium is still there (port not unplugged, socket not dropped).
    bool IsLinkActive() const;
    bool IsBusy() const { return m_intBusy > 0; }
    QString OpenErrorText() const { return m_strOpenError; }
    const TKroModbus_Settings &Settings() const { return m_kmsSettings; }
    // The transaction id the next Modbus TCP request will carry.
    quint16 TransactionIdentifier() const { return m_wrdTransactionIdentifier; }

    // One request with all its attempts. Request: the data after the function code;
    // DataLength: data bytes after the function code of a normal reply; Data: the reply data.
    // Refused at once, without an event: kmeLinkBusy while another request runs,
    // kmeEncodeAsciiAdu_Fatal for a function code outside 1..127 or a PDU over 253 bytes.
    // On RTU and ASCII framing an attempt that timed out or whose reply was refused leaves the
    // line to be drained before the next send: a late reply must never answer a later request.
    TKroModbus_CheckResponseError HandleRequest(quint8 DeviceAddress, quint8 FunctionCode, const TKroBuffer &Request,
                                                int DataLength, TKroBuffer &Data,
                                                PKroModbus_RequestSettings RequestSettings = nullptr);

    // The public operations return true only for a reply without error whose data match the
    // request. Values are written only then; a failed read keeps the caller's values.
    bool ReadHoldingRegister(quint8 DeviceAddress, quint16 RegisterAddress, quint16 &Value,
                             PKroModbus_RequestSettings RequestSettings = nullptr);
    // 1 to 125 registers; otherwise false with kmeEncodeAsciiAdu_Fatal, nothing sent.
    bool ReadHoldingRegisters(quint8 DeviceAddress, quint16 FirstRegister, std::span<quint16> Values,
                              PKroModbus_RequestSettings RequestSettings = nullptr);
    bool WriteMultipleRegisters(quint8 DeviceAddress, quint16 RegisterAddress, quint16 Value,
                                PKroModbus_RequestSettings RequestSettings = nullptr);
    // 1 to 123 registers; otherwise false with kmeEncodeAsciiAdu_Fatal, nothing sent.
    bool WriteMultipleRegisters(quint8 DeviceAddress, quint16 FirstRegister, std::span<const quint16> Values,
                                PKroModbus_RequestSettings RequestSettings = nullptr);
    bool WriteSingleRegister(quint8 DeviceAddress, quint16 RegisterAddress, quint16 Value,
                             PKroModbus_RequestSettings RequestSettings = nullptr);
    bool WriteSingleCoil(quint8 DeviceAddress, quint16 CoilAddress, bool Value,
                         PKroModbus_RequestSettings RequestSettings = nullptr);
    bool MaskWriteRegister(quint8 DeviceAddress, quint16 RegisterAddress, quint16 AndMask, quint16 OrMask,
                           PKroModbus_RequestSettings RequestSettings = nullptr);
    // Function 8, sub-function 0; only on a serial medium (otherwise false with kmeMedium_Fatal,
    // nothing sent).
    bool Diagnostics_ReturnQueryData(quint8 DeviceAddress, quint16 Data,
                                     PKroModbus_RequestSettings RequestSettings = nullptr);

    // How long the line must stay quiet before a send that follows a timed-out or refused
    // attempt (ms): the response time-out, on a serial line at least 3.5 characters.
    quint32 DrainQuietMs() const;
    // A drain is due before the next send.
    bool DrainPending() const { return m_drainPending; }
    // How long the reply of an attempt given up without its reply is watched for (ms), counted
    // from the last such attempt.
    quint32 LateReplyWatchMs() const;
    // A given-up attempt's reply may still come. A reply that could be taken for it (the same
    // function and reply length, or an exception) is then followed by a guard until the end of
    // its response time; any other reply only by the silence that ends a frame. A frame
    // that comes behind a reply shows the line one reply behind: when the first could be an
    // earlier request's late reply, the request fails and is tried again; when it can only be this
    // request's own (or a late answer of one of its own attempts, which sent the same frame), it
    // is taken and the other dropped.
    bool LateReplyWatched() const;
    // Replies of given-up attempts that may still come; forgotten when the link connects anew.
    int LateRepliesOwed() const { return int(m_owedReplies.size()); }

private:
    // Checks the data of a reply that passed the check chain; kmeNone accepts it.
    using ReplyCheck = std::function<TKroModbus_CheckResponseError(const TKroBuffer &data)>;

    bool HasOption(TKroModbus_Option option, const TKroModbus_RequestSettings *rs) const;
    bool IsDebugging(const TKroModbus_RequestSettings *rs) const;
    void CloseNow();
    q740::IWaiter &Waiter() const;
    ModbusFraming Framing(const TKroModbus_RequestSettings *rs) const;

    TKroModbus_CheckResponseError Execute(quint8 deviceAddress, quint8 functionCode, const TKroBuffer &request,
                                          int dataLength, TKroBuffer &data, PKroModbus_RequestSettings rs,
                                          const ReplyCheck &check);
    struct Attempt
    {
        quint8 functionCode = 0;
        int connection = 0;        // out: the link's connection epoch it was sent on
        int dataLength = 0;
        const ReplyCheck *check = nullptr;
        bool sent = false;         // out: the frame went on the wire
        bool framed = false;       // out: a whole reply frame came in
        bool lateFrame = false;    // out: another frame came right behind it
        quint8 exceptionCode = 0;  // out
    };
    TKroModbus_CheckResponseError RunAttempt(q740::ILinkTransport *transport, const TKroBuffer &frame,
                                             Attempt &attempt, const TKroModbus_RequestSettings *rs,
                                             TKroBuffer &data);
    TKroModbus_CheckResponseError SendRequest(q740::ILinkTransport *transport, const TKroBuffer &frame,
                                              const bool *cancel);
    // Waits until the line has been quiet for DrainQuietMs and drops what came meanwhile; a
    // gateway that keeps sending is connected anew. False when the cancel flag ended it.
    bool DrainLine(q740::ILinkTransport *transport, const bool *cancel);
    TKroModbus_CheckResponseError ReceiveAndCheckResponse(q740::ILinkTransport *transport, const TKroBuffer &frame,
                                                          Attempt &attempt, const TKroModbus_RequestSettings *rs,
                                                          TKroBuffer &data);
    TKroBuffer ReceiveResponse(q740::ILinkTransport *transport, const ModbusFraming &framing,
                               const TKroBuffer &frame, Attempt &attempt, const bool *cancel, bool &cancelled);
    // Drops what is waiting on the line when a late reply is owed; true when there was something.
    bool DropLateBytes(q740::ILinkTransport *transport, int bytes);
    // An attempt given up on framing without a transaction id before its reply came: that reply
    // may still arrive, and its shape tells which later replies could be taken for it.
    struct OwedReply
    {
        quint64 request = 0; // the request it belongs to: its attempts all send the same frame
        quint8 functionCode = 0;
        int dataLength = 0; // of a normal reply
    };
    // Which owed replies a whole frame received for this attempt could be: one of this request's
    // own attempts, or one of an earlier request.
    struct Lookalikes
    {
        bool own = false;
        bool earlier = false;
    };
    Lookalikes OwedLookalikes(const Attempt &attempt, bool exceptionFrame) const;
    // One owed reply came and was dropped: the oldest of this request's own when own, else the
    // oldest of all.
    void SettleLateReply(bool own);
    // No reply owed on a connection can come on a new one.
    void ForgetLateReplies(const char *why);
    // A frame behind a taken reply: waits until the line falls quiet (bounded) and drops it all.
    void DropFrameBehind(q740::ILinkTransport *transport, const bool *cancel);
    // The reply passes every check of this attempt.
    bool AcceptsReply(const ModbusFraming &framing, const TKroBuffer &frame, const TKroBuffer &reply,
                      const Attempt &attempt) const;
    bool ShouldStopRetrying(TKroModbus_CheckResponseError &result, int &attempts, TKroModbus_RequestSettings *rs);
    TKroModbus_ErrorEventAction HandleError(TKroModbus_CheckResponseError error, TKroModbus_RequestSettings *rs);
    void Reconnect(q740::ILinkTransport *transport);
    // Runs a request for one of the public operations; true when it succeeded.
    bool Run(quint8 deviceAddress, quint8 functionCode, const TKroBuffer &request, int dataLength, TKroBuffer &data,
             PKroModbus_RequestSettings rs, const ReplyCheck &check);
    bool RunEcho(quint8 deviceAddress, quint8 functionCode, const TKroBuffer &request, int dataLength,
                 PKroModbus_RequestSettings rs);

    q740::IWaiter &m_waiter; // every wait of a request pumps messages through it
    TransportFactory m_factory;
    q740::LinkParams m_params;
    // Shared with every running request, so a close never frees it under a waiting request.
    std::shared_ptr<q740::ILinkTransport> m_transport;

    bool m_blnClosePending = false;
    bool m_blnOpen = false;
    bool m_blnEverOpened = false; // a closed link reports itself closed; one never opened cannot send
    TKroModbus_Settings m_kmsSettings;
    TKroModbus_ErrorEvent m_evtError;
    TKroModbus_ReceiveEvent m_evtReceive;
    TKroModbus_SendEvent m_evtSend;
    KroModbus_BusyEvent m_evtBusy;
    int m_intBusy = 0; // requests running: 0 or 1, the link takes one request at a time
    quint16 m_wrdTransactionIdentifier = 0;
    QString m_strOpenError;
    // RTU and ASCII framing carry no transaction id: after a timed-out or refused attempt the
    // line is drained (counting quiet time from m_drainSinceMs) before the next send.
    bool m_drainPending = false;
    qint64 m_drainSinceMs = 0;
    // Attempts given up on such framing before their reply came (oldest first, at most 64): each
    // reply may still arrive, and is watched for until m_lateWatchUntilMs.
    std::deque<OwedReply> m_owedReplies;
    qint64 m_lateWatchUntilMs = 0;
    quint64 m_requestNumber = 0; // counts requests, so that an owed reply knows its own
    int m_connectionsSeen = 0;   // the transport's connection count when last looked at
    int m_connectionEpoch = 0;   // counts the connections the link has seen made anew
};
