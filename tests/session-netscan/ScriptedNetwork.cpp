#include "ScriptedNetwork.h"

#include "link/ModbusFrame.h"

namespace q740::test {

namespace {

quint16 wordAt(const QByteArray &bytes, int at)
{
    return quint16((quint8(bytes.at(at)) << 8) | quint8(bytes.at(at + 1)));
}

QByteArray frameOf(quint8 unit, quint8 function, const QByteArray &body)
{
    QByteArray frame;
    frame.append(char(unit));
    frame.append(char(function));
    frame.append(body);
    AppendCrc(frame, false);
    return frame;
}

} // namespace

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
    if (frame.size() != 8 || !CheckCrc(frame, false) || frame.at(1) != 3)
        return;
    const int unit = quint8(frame.at(0));
    const int address = wordAt(frame, 2);
    const int count = wordAt(frame, 4);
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
        m_transport->arrive(frameOf(quint8(unit), 0x83, QByteArray(1, char(2))));
        return;
    }
    QByteArray body(1, char(2));
    body.append(char(value >> 8));
    body.append(char(value & 0xFF));
    m_transport->arrive(frameOf(quint8(unit), 3, body));
}

} // namespace q740::test
