// KroShared: debug output.

#include "foundation/KroShared.h"

Q_LOGGING_CATEGORY(lcFoundation, "q740.foundation")

void DebugOutput(const QString &text)
{
    if (!text.isEmpty())
        qCDebug(lcFoundation).noquote() << text;
}

// Count is held between 0 and the buffer size. Each byte appears as "0xNN (c) ", with
// non-printable bytes shown as '.'. The prefix alone is still logged when no bytes are shown.
void DebugHexDump(const TKroBuffer &bytes, int count, const QString &prefix)
{
    QString text = prefix;
    const int n = qBound(0, count, int(bytes.size()));
    for (int i = 0; i < n; ++i) {
        const quint8 b = quint8(bytes.at(i));
        const QChar shown = (b >= 32 && b <= 126) ? QChar(char16_t(b)) : QChar(u'.');
        text += QStringLiteral("0x%1 (%2) ").arg(b, 2, 16, QLatin1Char('0')).arg(shown);
    }
    DebugOutput(text);
}
