#pragma once

// The paced serial line the transfer benchmarks share: the baud rate and character format given on
// the command line, checked against what the link settings offer, and written as the saved link
// settings of an RTU link to the simulator's pseudo-terminal.

#include "platform/ISettingsStore.h"
#include "session/SerialSetupController.h"

#include <QRegularExpression>
#include <QStringList>
#include <QString>

#include <cstdio>
#include <optional>

namespace q740::bench {

struct SerialLine
{
    int baud = 0;
    int baudIndex = 0;   // in the link settings' list of rates
    int parityIndex = 0; // 0 none, 1 odd, 2 even
    int stopBits = 1;
    int bitsPerChar = 10; // start bit, data bits, parity bit, stop bits
};

// Nothing when the rate is not one the link settings offer or the format is not like "8N1".
inline std::optional<SerialLine> serialLine(int baud, const QString &format)
{
    const int baudIndex = int(SerialSetupController::BaudRateItems().indexOf(QString::number(baud)));
    static const QRegularExpression pattern(QStringLiteral("^([78])([NEO])([12])$"));
    const auto match = pattern.match(format);
    if (baudIndex < 0 || !match.hasMatch())
        return std::nullopt;
    SerialLine line;
    line.baud = baud;
    line.baudIndex = baudIndex;
    line.parityIndex = int(QStringLiteral("NOE").indexOf(match.captured(2)));
    line.stopBits = match.captured(3).toInt();
    line.bitsPerChar = 1 + match.captured(1).toInt() + (line.parityIndex == 0 ? 0 : 1) + line.stopBits;
    return line;
}

// The options both benchmarks take: --delay (transmission delay in the settings' units, 0 to 40),
// --baud, --format and --rounds (1 to 100).
struct LineArguments
{
    int delayUnits = 1;
    int baud = 19200;
    QString format = QStringLiteral("8N1");
    int rounds = 3;

    // Takes one option and its value; false when name is none of these.
    bool take(const QString &name, const QString &value)
    {
        if (name == QLatin1String("--delay"))
            delayUnits = qBound(0, value.toInt(), 40);
        else if (name == QLatin1String("--baud"))
            baud = value.toInt();
        else if (name == QLatin1String("--format"))
            format = value;
        else if (name == QLatin1String("--rounds"))
            rounds = qBound(1, value.toInt(), 100);
        else
            return false;
        return true;
    }
};

// The line of the arguments; nothing, with a message that names program, when the rate is not one
// the link settings offer or the format is not like "8N1".
inline std::optional<SerialLine> serialLine(const LineArguments &arguments, const char *program)
{
    std::optional<SerialLine> line = serialLine(arguments.baud, arguments.format);
    if (!line)
        std::fprintf(stderr, "%s: baud one of %s, format like 8N1\n", program,
                     qPrintable(SerialSetupController::BaudRateItems().join(u' ')));
    return line;
}

// The saved settings of an RTU link on device at this line, with the transmission delay in the
// settings' units and the response time-out both benchmarks measure with.
inline void writeSerialSettings(ISettingsStore &store, const SerialLine &line, const QString &device, int delayUnits)
{
    const QString key = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
    store.writeText(key, QStringLiteral("MEDIUM"), QStringLiteral("0"));
    store.writeText(key, QStringLiteral("PORTDEVICE"), device);
    store.writeText(key, QStringLiteral("BAUDRATE"), QString::number(line.baudIndex));
    store.writeText(key, QStringLiteral("PARITY"), QString::number(line.parityIndex));
    store.writeText(key, QStringLiteral("STOPBITS"), QString::number(line.stopBits - 1));
    store.writeText(key, QStringLiteral("TRANSMISSION_DELAY"), QString::number(delayUnits));
    store.writeText(key, QStringLiteral("RESPONSE_DELAY"), QStringLiteral("30"));
}

} // namespace q740::bench
