#include "plc/PlcSymbolRule.h"

#include <algorithm>
#include <array>

namespace q740 {

namespace {

// The characters Windows-1252 places at 0x80 to 0x9F (five of those bytes are unassigned).
constexpr std::array<char16_t, 27> kWindows1252Extras = {
    0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192, 0x02C6,
    0x02DC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
    0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122,
};

} // namespace

bool PlcSymbolRule::isAcceptedCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u',' || u == u';')
        return false;
    // Printable ASCII and the Latin-1 half of the code page; C0, DEL and C1 controls are refused.
    if ((u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF))
        return true;
    return std::binary_search(kWindows1252Extras.begin(), kWindows1252Extras.end(), u);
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
