/*
 * Plays a link in memory: each successful send records its frame and moves the next scripted reply
 * into the input buffer, either whole or as its first piece with the rest held in flight. Waits
 * pull held pieces into the input before asking the waiter, and reads take bytes from the front of
 * the input.
 */
#include "support/FakeTransport.h"

#include "platform/IWaiter.h"

namespace q740::test {

// "01 03 0A" becomes the three bytes 0x01, 0x03, 0x0A once the blanks are removed.
QByteArray hexBytes(const char *hex)
{
    QByteArray text(hex);
    text.replace(' ', QByteArray());
    return QByteArray::fromHex(text);
}

std::string toHex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toUpper().toStdString();
}

FakeTransport::FakeTransport(IWaiter &waiter) : m_waiter(waiter) {}

FakeTransport &FakeTransport::feed(const QByteArray &reply)
{
    m_replies.append(Reply{false, reply});
    return *this;
}

FakeTransport &FakeTransport::feedHex(const char *hex)
{
    return feed(hexBytes(hex));
}

FakeTransport &FakeTransport::silence()
{
    m_replies.append(Reply{true, {}});
    return *this;
}

bool FakeTransport::open(const LinkParams &params)
{
    ++m_opens;
    m_params = params;
    if (!m_failOpenText.isEmpty()) {
        m_errorText = m_failOpenText;
        m_failOpenText.clear();
        m_open = false;
        return false;
    }
    m_errorText.clear();
    m_open = true;
    m_dropped = false;
    m_connections = 1;
    return true;
}

void FakeTransport::close()
{
    ++m_closes;
    m_open = false;
    m_input.clear();
    m_inFlight.clear();
}

void FakeTransport::clearInput()
{
    ++m_clears;
    m_input.clear();
    m_inFlight.clear();
}

bool FakeTransport::send(const QByteArray &bytes)
{
    if (!isActive())
        return false;
    // Counts the frames written so far: with dropAfter(2) the third send fails and the transport
    // stays inactive.
    if (m_dropAfter >= 0 && m_written.size() >= m_dropAfter) {
        m_dropped = true;
        m_errorText = QStringLiteral("The medium has gone.");
        return false;
    }
    if (m_failNextSend) {
        m_failNextSend = false;
        m_errorText = QStringLiteral("The frame could not be written.");
        return false;
    }
    if (m_connectAnew) {
        // Nothing that was on its way over the old connection comes on the new one.
        m_connectAnew = false;
        ++m_connections;
        m_input.clear();
        m_inFlight.clear();
    }
    m_written.append(bytes);
    if (m_echo)
        m_input.append(bytes);
    // A send that failed above neither consumes a reply nor reaches onSend.
    if (!m_replies.isEmpty()) {
        const Reply reply = m_replies.takeFirst();
        if (!reply.silent && !reply.bytes.isEmpty()) {
            if (m_pieceSize <= 0) {
                m_input.append(reply.bytes);
            } else {
                // A 7-byte reply with pieces of 3 gives 3, 3 and 1 bytes; pieces of an earlier
                // reply still in flight stay ahead of them.
                for (qsizetype at = 0; at < reply.bytes.size(); at += m_pieceSize)
                    m_inFlight.append(reply.bytes.mid(at, m_pieceSize));
                m_input.append(m_inFlight.takeFirst());
            }
        }
    }
    if (onSend)
        onSend(bytes);
    return true;
}

// Asking for 5 bytes with 3 in the input and pieces of 3 in flight moves one piece, leaving 6.
WaitEnd FakeTransport::waitForBytes(int count, quint32 timeoutMs, const bool *cancel)
{
    // Pieces still in flight arrive during the wait, as many as it waits for.
    while (m_input.size() < count && !m_inFlight.isEmpty())
        m_input.append(m_inFlight.takeFirst());
    return m_waiter.wait(timeoutMs, cancel, [this, count] { return m_input.size() >= count; });
}

QByteArray FakeTransport::read(int maxBytes)
{
    // A negative maxBytes reads nothing.
    const QByteArray bytes = m_input.left(qMax(0, maxBytes));
    m_input.remove(0, bytes.size());
    return bytes;
}

} // namespace q740::test
