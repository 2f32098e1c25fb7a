#pragma once

#include "platform/ILinkTransport.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <string>

namespace q740::test {

// A scripted link transport. Replies fed in advance answer the sends in order, one reply per
// send; a reply can arrive whole with its send or in pieces over the following waits. Waits go
// through a waiter (a ManualWaiter in unit tests), so nothing sleeps. Every frame sent is kept.
class FakeTransport : public ILinkTransport
{
public:
    // waiter: what waitForBytes waits with.
    explicit FakeTransport(IWaiter &waiter);

    // ---- Script -------------------------------------------------------------------------------
    // The answer to the next send that has none yet.
    FakeTransport &feed(const QByteArray &reply);
    // The same from hexadecimal text, blanks allowed: "01 03 02 00 05 78 47".
    FakeTransport &feedHex(const char *hex);
    // The next send that has no answer yet gets none.
    FakeTransport &silence();
    // Bytes that arrive now, before or between sends (stale input, a late reply).
    void arrive(const QByteArray &bytes) { m_input.append(bytes); }
    // Replies arrive in pieces of pieceSize bytes: the first with the send, the others during the
    // following waits, each wait getting the pieces it waits for. 0: whole.
    void splitReplies(int pieceSize) { m_pieceSize = pieceSize; }
    // The line hears its own requests: each sent frame arrives ahead of its reply.
    void setEcho(bool echo) { m_echo = echo; }
    // The next open fails with this text.
    void failOpen(const QString &text) { m_failOpenText = text; }
    // The first `sends` sends work; at the next one the medium is gone (send fails, not active).
    void dropAfter(int sends) { m_dropAfter = sends; }
    // The medium is gone now.
    void drop() { m_dropped = true; }
    // The next send fails while the medium stays there.
    void failNextSend() { m_failNextSend = true; }
    // The next send goes on a connection made anew (a gateway's connection made again).
    void connectAnewOnNextSend() { m_connectAnew = true; }
    // Called with every frame sent, after its reply was queued.
    std::function<void(const QByteArray &frame)> onSend;

    // ---- What happened ------------------------------------------------------------------------
    const QList<QByteArray> &written() const { return m_written; }
    int openCount() const { return m_opens; }
    int closeCount() const { return m_closes; }
    int clearCount() const { return m_clears; }
    bool isOpen() const { return m_open; }
    const LinkParams &params() const { return m_params; }
    int pendingReplies() const { return int(m_replies.size()); }

    // ---- ILinkTransport -----------------------------------------------------------------------
    bool open(const LinkParams &params) override;
    QString errorText() const override { return m_errorText; }
    void close() override;
    bool isActive() const override { return m_open && !m_dropped; }
    void clearInput() override;
    bool send(const QByteArray &bytes) override;
    WaitEnd waitForBytes(int count, quint32 timeoutMs, const bool *cancel) override;
    int bytesAvailable() const override { return int(m_input.size()); }
    QByteArray read(int maxBytes) override;
    int connectionCount() const override { return m_connections; }

private:
    struct Reply
    {
        bool silent = false;
        QByteArray bytes;
    };

    IWaiter &m_waiter;
    QList<Reply> m_replies;
    QList<QByteArray> m_inFlight; // pieces of the current reply still to arrive
    QByteArray m_input;
    QList<QByteArray> m_written;
    LinkParams m_params;
    QString m_errorText;
    QString m_failOpenText;
    int m_pieceSize = 0;
    int m_dropAfter = -1;
    int m_opens = 0;
    int m_closes = 0;
    int m_clears = 0;
    bool m_echo = false;
    bool m_open = false;
    bool m_dropped = false;
    bool m_failNextSend = false;
    bool m_connectAnew = false;
    int m_connections = 0;
};

// Bytes from hexadecimal text with blanks: "01 03 0A".
QByteArray hexBytes(const char *hex);
// Upper-case hexadecimal text with a blank between bytes, for readable test failures.
std::string toHex(const QByteArray &bytes);

} // namespace q740::test
