/*
 * Gives gtest printers for QString and QStringList so failed comparisons show the text in quotes.
 * Also gives a scoped guard that switches the global number format to one of four separator setups
 * for the length of a test.
 */
#pragma once

#include "foundation/KroShared.h"

#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[';
    // Writes a comma before every element but the first.
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", " : "") << '"' << list.at(i).toStdString() << '"';
    *os << ']';
}

namespace q740::test {

enum class Separators { English, German, SameComma, SameDot };

inline const char *separatorsName(Separators s)
{
    switch (s) {
    case Separators::English: return "English";
    case Separators::German: return "German";
    case Separators::SameComma: return "SameComma";
    case Separators::SameDot: return "SameDot";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

// Puts a number format in force for one test and restores the previous one afterwards.
class NumberFormatScope
{
public:
    // m_saved is read before the switch runs, so the destructor restores whatever was in force,
    // including a format set by an outer scope still alive.
    explicit NumberFormatScope(Separators separators)
        : m_saved(NumberFormat())
    {
        switch (separators) {
        case Separators::English:
            SetNumberFormatFromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
            break;
        case Separators::German:
            SetNumberFormatFromLocale(QLocale(QLocale::German, QLocale::Germany));
            break;
        case Separators::SameComma:
            // Both characters of the format set to the same comma; SameDot does the same with a
            // dot.
            SetNumberFormat({QLatin1Char(','), QLatin1Char(',')});
            break;
        case Separators::SameDot:
            SetNumberFormat({QLatin1Char('.'), QLatin1Char('.')});
            break;
        }
    }
    ~NumberFormatScope() { SetNumberFormat(m_saved); }
    // Copying is deleted so the saved format is restored exactly once.
    NumberFormatScope(const NumberFormatScope &) = delete;
    NumberFormatScope &operator=(const NumberFormatScope &) = delete;

private:
    KroNumberFormat m_saved;
};

} // namespace q740::test
