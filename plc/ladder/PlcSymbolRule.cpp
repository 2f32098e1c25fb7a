#include "plc/ladder/PlcSymbolRule.h"

#include "platform/Windows1252.h"

#include <algorithm>

namespace q740 {

bool PlcSymbolRule::isAcceptedCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u',' || u == u';')
        return false;
    // C0 controls and DEL are refused (the code page's C1 range holds no controls).
    if (u < 0x20 || u == 0x7F)
        return false;
    return Windows1252::canEncode(c);
}

bool PlcSymbolRule::accepts(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return isAcceptedCharacter(c); });
}

QString PlcSymbolRule::stored(const QString &text)
{
    return text.left(kStoredLength);
}

} // namespace q740
