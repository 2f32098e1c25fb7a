#pragma once

#include <QList>
#include <QString>

#include <compare>
#include <optional>

namespace q740 {

// A program version of one to four dot-separated whole numbers ("1.8.0.2"). Versions compare
// number by number with missing numbers taken as 0, so "1.8.0.10" is newer than "1.8.0.2" and
// "1.8" equals "1.8.0.0".
class UpdateVersion
{
public:
    // Nothing for anything but digits and dots in that shape; each number has at most nine digits.
    static std::optional<UpdateVersion> parse(const QString &text);

    // The text as it was parsed; digits and dots only, so it is safe as a folder name.
    QString toString() const { return m_text; }

    std::strong_ordering operator<=>(const UpdateVersion &other) const;
    bool operator==(const UpdateVersion &other) const { return (*this <=> other) == 0; }

private:
    QList<quint32> m_numbers;
    QString m_text;
};

} // namespace q740
