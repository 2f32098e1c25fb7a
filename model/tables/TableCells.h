#pragma once

// Parsers of the single cells of the table files. Each returns true with the value, or false
// with a short reason ("bad number 'x'") that the reader completes with the column and the
// file position. Decimals go straight from text to fixed point (value × 10000).

#include "model/tables/TableData.h"

#include <QString>

namespace q740 {

class TableCells
{
public:
    // "-12.5", "0.0001", "2416": at most four decimals, no sign "+", no exponent, no blanks.
    static bool parseDecimal(const QString &text, qint64 &fixed, QString &reason);
    // A whole decimal number within minimum..maximum.
    static bool parseInteger(const QString &text, int minimum, int maximum, int &value, QString &reason);
    // "0x0B1E": 0x and four hexadecimal digits.
    static bool parseHexWord(const QString &text, quint16 &value, QString &reason);
    // A from/to pair of software-version indexes, 0 <= from <= to <= 13.
    static bool parseIndexRange(const QString &fromText, const QString &toText, int &from, int &to,
                                QString &reason);
    // "all", "none", "N+" (N to every later index), "A-B".
    static bool parseVersionSet(const QString &text, VersionSet &set, QString &reason);
    // A number, "@N", "K*@N", or (with allowSymbol) a name such as Max_Freq.
    static bool parseValueCell(const QString &text, bool allowSymbol, ValueCell &cell, QString &reason);
    // "-" or letters of R, M, K, V, A, each at most once.
    static bool parseFlags(const QString &text, ParameterFlags &flags, QString &reason);
    // "-" or comma-separated names of default, min, max, divisor, each at most once.
    static bool parseChosen(const QString &text, ChosenCells &cells, QString &reason);
    // An enumeration name with the given prefix (e.g. "pli"), letters, digits and "_" after it.
    static bool parseName(const QString &text, const QString &prefix, QString &name, QString &reason);
    // "-" or comma-separated names with the given prefix ("" accepts any name).
    static bool parseNameList(const QString &text, const QString &prefix, QStringList &names, QString &reason);
    static bool parseYesNo(const QString &text, bool &value, QString &reason);
    // The edit types of parameter rows: 0, 1, 31, 32, 33, 40, 50.
    static bool parseEditType(const QString &text, int &edit, QString &reason);
    // "1 to 7: 10; 8: 15; ..." expanded; every model index 1..41 exactly once.
    static bool parseModelRuns(const QString &text, std::array<qint64, kDriveModelCount> &values, QString &reason);

    // Fixed point back to the shortest decimal text ("1.05", "-3", "0.0001"), for messages.
    static QString formatFixed(qint64 fixed);
    static QString fieldName(ParameterField field);
    static bool parseField(const QString &text, ParameterField &field);
    static QString versionSetText(const VersionSet &set);
    static QString valueCellText(const ValueCell &cell);
};

} // namespace q740
