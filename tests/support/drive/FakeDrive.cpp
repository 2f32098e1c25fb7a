/*
 * Decodes each RTU frame sent on the fake transport into a DriveRequest, logs it, and answers
 * through the same transport with a read reply, a write echo or an exception frame built by
 * rtuFrame. The constructor hooks answer into the transport's onSend, so the reply arrives while
 * the send is still running. In answer, logging comes first, then silence (another unit or a
 * silent register), then the one-shot exceptions, then refused registers, then the normal reply.
 */
#include "support/drive/FakeDrive.h"

#include "link/ModbusFrame.h"

#include <QStringList>

namespace q740::test {

QByteArray rtuFrame(quint8 unit, quint8 function, const QByteArray &body)
{
    QByteArray frame;
    frame.append(char(unit));
    frame.append(char(function));
    frame.append(body);
    AppendCrc(frame, false);
    return frame;
}

quint16 frameWord(const QByteArray &frame, int at)
{
    // Big-endian: bytes 0x0D then 0x01 at offset at give 0x0D01.
    return quint16((quint8(frame.at(at)) << 8) | quint8(frame.at(at + 1)));
}

namespace {

void appendWord(QByteArray &bytes, quint16 word)
{
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
}

} // namespace

FakeDrive::FakeDrive(std::shared_ptr<FakeTransport> transport, int unit)
    : m_transport(std::move(transport)), m_unit(unit)
{
    // The hook holds a plain this pointer, so the FakeDrive has to stay alive while the transport
    // can still send.
    m_transport->onSend = [this](const QByteArray &frame) { answer(frame); };
}

bool FakeDrive::touches(const QSet<quint16> &set, int address, int count) const
{
    // A count of 0 checks no register and gives false.
    for (int r = address; r < address + count; ++r) {
        if (set.contains(quint16(r)))
            return true;
    }
    return false;
}

void FakeDrive::answer(const QByteArray &frame)
{
    // Eight bytes is the shortest request (unit, function, two words, CRC); shorter frames or a
    // bad CRC are neither logged nor answered.
    if (frame.size() < 8 || !CheckCrc(frame, false))
        return;
    DriveRequest request;
    request.unit = quint8(frame.at(0));
    request.function = quint8(frame.at(1));
    request.address = frameWord(frame, 2);
    request.count = frameWord(frame, 4);
    if (request.function == 16) {
        // A write's words start at byte 7, after the byte count, and the loop stops before the two
        // CRC bytes: with count 2 and 13 bytes, offsets 8 and 10 both pass 8 < 11 and 10 < 11.
        for (int i = 0; i < request.count && 7 + 2 * i + 1 < frame.size() - 2; ++i)
            request.values.append(frameWord(frame, 7 + 2 * i));
    }
    if (offLog.contains(quint16(request.address))) {
        offLogRequests.append(request);
    } else {
        requests.append(request);
        if (onRequest)
            onRequest(request);
    }
    // Requests to another unit or touching a silent register are still logged above, but get no
    // reply.
    if ((m_unit != kEveryUnit && request.unit != m_unit) || touches(silent, request.address, request.count))
        return;

    const auto unitByte = quint8(request.unit);
    for (int i = 0; i < exceptionsOnce.size(); ++i) {
        // The first entry for the request's address is removed, so two entries for one register
        // give two exception replies in a row.
        if (exceptionsOnce.at(i).first == request.address) {
            const quint8 code = exceptionsOnce.takeAt(i).second;
            // An exception reply sets bit 0x80 of the function: 3 becomes 0x83.
            m_transport->arrive(rtuFrame(unitByte, quint8(request.function | 0x80), QByteArray(1, char(code))));
            return;
        }
    }
    if (touches(refused, request.address, request.count)) {
        m_transport->arrive(
            rtuFrame(unitByte, quint8(request.function | 0x80), QByteArray(1, char(exceptionCode))));
        return;
    }
    QByteArray body;
    if (request.function == 3) {
        // A byte count, then each word; with count 2 the count byte is 4.
        body.append(char(2 * request.count));
        for (int i = 0; i < request.count; ++i)
            appendWord(body, registers.value(quint16(request.address + i), 0));
    } else if (request.function == 16) {
        for (int i = 0; i < request.values.size(); ++i)
            registers[quint16(request.address + i)] = request.values.at(i);
        appendWord(body, quint16(request.address));
        appendWord(body, quint16(request.count));
    } else {
        // Any other function gets exception code 1.
        m_transport->arrive(rtuFrame(unitByte, quint8(request.function | 0x80), QByteArray(1, char(1))));
        return;
    }
    m_transport->arrive(rtuFrame(unitByte, quint8(request.function), body));
}

QStringList FakeDrive::requestLog() const
{
    QStringList log;
    for (const DriveRequest &r : requests)
        log << QStringLiteral("f%1 %2 x%3")
                   .arg(r.function)
                   .arg(QString::number(r.address, 16).rightJustified(4, QLatin1Char('0')).toUpper())
                   .arg(r.count);
    return log;
}

} // namespace q740::test
