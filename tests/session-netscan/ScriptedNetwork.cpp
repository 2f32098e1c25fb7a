/*
 * Answers each read sent through the FakeTransport with a scripted reply: the constructor hooks
 * onSend so every written frame reaches answer, which logs the request, runs the onRequest hook,
 * then sends back the drive's register word or an exception frame. A unit with no drive, or a read
 * of more than one register, gets no reply and so times out.
 */
#include "ScriptedNetwork.h"

#include "link/ModbusFrame.h"
#include "support/drive/FakeDrive.h"

namespace q740::test {

ScriptedNetwork::ScriptedNetwork(std::shared_ptr<FakeTransport> transport) : m_transport(std::move(transport))
{
    m_transport->onSend = [this](const QByteArray &frame) { answer(frame); };
}

QList<int> ScriptedNetwork::unitsAsked() const
{
    QList<int> units;
    for (const QString &r : requests) {
        const int unit = r.section(QLatin1Char(' '), 1, 1).toInt();
        if (!units.contains(unit))
            units << unit;
    }
    return units;
}

void ScriptedNetwork::answer(const QByteArray &frame)
{
    // Only an 8-byte function-3 request with a good CRC is logged or answered; any other frame
    // stays unanswered.
    if (frame.size() != 8 || !CheckCrc(frame, false) || frame.at(1) != 3)
        return;
    const int unit = quint8(frame.at(0));
    const int address = frameWord(frame, 2);
    const int count = frameWord(frame, 4);
    requests << QStringLiteral("unit %1 %2").arg(unit).arg(QString::number(address, 16).rightJustified(4, u'0').toUpper());
    if (onRequest)
        onRequest(unit, address);
    const auto drive = drives.constFind(unit);
    if (drive == drives.constEnd() || count != 1)
        return;
    quint16 value = 0;
    if (address == 0x0D00) {
        value = drive->model;
    } else if (address == 0x0D01 && !drive->refusesSoftware) {
        value = drive->software;
    } else {
        // Any other register, or a refused software number, gets exception code 2 under function 3
        // with its error bit set (0x83).
        m_transport->arrive(rtuFrame(quint8(unit), 0x83, QByteArray(1, char(2))));
        return;
    }
    // A normal reply body is a byte count of 2 and then the word high byte first, so model 36
    // sends 02 00 24.
    QByteArray body(1, char(2));
    body.append(char(value >> 8));
    body.append(char(value & 0xFF));
    m_transport->arrive(rtuFrame(quint8(unit), 3, body));
}

} // namespace q740::test
