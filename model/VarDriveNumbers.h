#pragma once

// Number texts of the drive data model: values shown and typed in the system's number format
// (NumberFormat() of the foundation gives the separators), plain texts for files, and the small
// padding helpers of the file writers. Everything works on Currency digits directly; no value is
// ever converted through floating point.

#include "model/Currency.h"

#include <QString>

// Number of decimals a divisor implies: how often it can be divided by 10 while it is at least 10
// (1 gives 0, 10 gives 1, 100 gives 2, 1000 gives 3, 50 gives 1, 0.1 gives 0).
int DecimalsOfDivisor(Currency Divisor);

// Value rounded to Decimals places (halves away from zero). Plain: '.' as decimal point and no
// grouping, right-aligned in Width (0: no minimum width); otherwise the system's number format
// with thousands separators.
QString FormatCurrency(int Width, int Decimals, bool Plain, Currency Value);
// FormatCurrency with width 0 and no decimals.
QString FormatCurrencyInt(bool Plain, Currency Value);
// The plain text of Value with Decimals decimals, then ";", then blanks up to Width characters.
QString FormatValueField(int Decimals, int Width, Currency Value);
// "-" for a negative value, then its absolute value with Decimals decimals and no grouping; the
// decimal point is the system's decimal separator.
QString FloatToLocaleText(int Decimals, Currency Value);

// Reads a decimal number. UseVal: plain notation ('.' decimal point, no grouping); otherwise the
// system's number format, thousands separators accepted in the whole part. Blanks around the
// number and a leading sign are allowed; more than four decimals are rounded half to even. False
// (Value untouched) when the text is not a number or is out of range.
bool TryTextToCurrency(const QString &Text, bool UseVal, Currency &Value);
// TryTextToCurrency with 0 for a text that is not a number.
Currency TextToCurrency(const QString &Text, bool UseVal);
Currency TextToCurrencyDef(const QString &Text, bool UseVal, Currency Default);
// A whole number 0..65535 (thousands separators accepted unless UseVal); 0 when not one.
quint16 TextToWord(const QString &Text, bool UseVal);
// Forgiving reader of typed numbers: keeps digits and '.', a '-' only in first place, turns the
// system's decimal separator into '.', drops its thousands separator and any other character,
// then reads the rest. Code is 0 on success, else the 1-based position of the first character of
// the cleaned text that could not be read (the result is then 0).
Currency LocaleTextToFloat(const QString &Text, int &Code);

// Text followed by blanks up to Width characters; a longer text is returned whole.
QString PadToWidth(int Width, const QString &Text);
QString PadTextToWidth(const QString &Text, int Width);
// Two upper-case hexadecimal digits.
QString ByteToHex(quint8 Value);
