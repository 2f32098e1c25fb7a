#pragma once

// A parameter's value as text and back: the shown value, the text of a text parameter, the
// disabled text, and the message for a value its register cannot carry.

#include "model/RegisterWords.h"
#include "model/VarDrive.h"

#include <QString>

// The message for a parameter value in Column that its register cannot carry (empty when Word
// is not OutOfRange): the value, the parameter and the values the register can carry.
QString RegisterWordText(const PrmTable &Table, int Row, int Column, const ValueWord &Word);

// Time of day "hh:mm" (hhmm), minutes "hh:mm", date "yy.mm.dd", else the value in the system's
// number format with the parameter's decimals (of the active column, or of Column).
QString ParameterValueText(const PrmTable &Table, int Row, Currency Value);
QString ParameterValueText(const PrmTable &Table, int Row, Currency Value, int Column);
// ParameterValueText of GetParameterValue in Column.
QString ParameterColumnText(const PrmTable &Table, int Row, int Column, bool UseClock = false);
// The disabled text, the text of a text parameter, or ParameterColumnText.
QString GetParameterValueText(const PrmTable &Table, int Row, int Column, bool UseClock = false);
// Two characters per row over the continuation rows, low byte first, up to the first 0 byte;
// sanitised as SanitizeParameterText.
QString GetTextParameter(const PrmTable &Table, int Row, int Column);
QString GetDisabledText(const PrmTable &Table, int Row);
// Reads a typed or shown value text back: "hh:mm" or hhmm for time-of-day rows, "hh:mm" or hhmm
// (as hours and minutes) for minutes rows, "yy.mm.dd" for date rows, else a number in the system's
// format (thousands separators accepted). False (Value untouched) when the text cannot be read.
bool ParameterTextToValue(const PrmTable &Table, int Row, const QString &Text, Currency &Value);
// The first 15 characters in upper case; characters outside blank ! # $ % & ( ) * + - . 0-9 @ A-Z
// ^ _ become blanks.
QString SanitizeParameterText(const QString &Text);
// "yy.mm.dd" of a date word (day bits 0-4, month 5-8, year 9-15).
QString DateWordText(quint16 Word);
