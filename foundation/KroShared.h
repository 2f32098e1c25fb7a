#pragma once

// Plain routines without state that the whole program shares: byte strings of Modbus frames,
// the two Modbus checksums, the cancellable wait, number parsing and formatting in the plain
// and in the system's number format, text splitting, durations, text files and debug output.
// Positions in strings and byte strings count from 1.

#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcFoundation)

namespace q740 {
class IWaiter;
class TextFileReader;
class TextFileWriter;
}

// One character per byte: a Modbus frame under construction or received.
using TKroBuffer = QByteArray;
using TKroStringArray = QStringList;
// A set of character codes 0..255 (bit n for code n).
using KroCharSet = std::bitset<256>;
// Days since 1899-12-30 with the time of day as the fraction, as durations are carried.
using TDateTime = double;
// A decimal with four places: value × 10000.
using FixedPoint = qint64;

constexpr qint64 kFixedPointScale = 10000;

enum TKroTimeUnits { ktuUsec = 0, ktuMsec = 1, ktuSec = 2, ktuMin = 3, ktuHour = 4 };

struct TKroPrefixSuffix
{
    const char *BufferText;
    const char16_t *Text;
    bool IsPrefix;
};

// Notations that flag a hexadecimal number, tried in this order.
inline constexpr TKroPrefixSuffix kKroNumberNotations[] = {
    {"h", u"h", false},
    {"0x", u"0x", true},
    {"$", u"$", true},
};

// ---- The system's number format --------------------------------------------------------------

// Decimal and thousands separators of the system's number format, read once at start.
struct KroNumberFormat
{
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
};

// The separators in force for every locale conversion of the program.
const KroNumberFormat &NumberFormat();
// Takes the separators of a locale. Both setters apply the one rule for a format whose decimal and
// thousands separators are the same character: "." and "," are used instead.
void SetNumberFormatFromLocale(const QLocale &locale);
void SetNumberFormat(const KroNumberFormat &format);

// ---- Byte strings (big-endian words) ---------------------------------------------------------

void AppendByte(TKroBuffer &buffer, quint8 value);
void AppendHexByte(TKroBuffer &buffer, quint8 value);
void AppendWord(TKroBuffer &buffer, quint16 value, bool swap = false);
void AppendBytes(TKroBuffer &buffer, const TKroBuffer &bytes);
bool ReadFrameByte(const TKroBuffer &buffer, int &position, quint8 &value);
bool ReadFrameWord(const TKroBuffer &buffer, int &position, quint16 &value);
bool ReadFrameHexByte(const TKroBuffer &buffer, int &position, quint8 &value);
bool ExpectByte(const TKroBuffer &buffer, int &position, quint8 value);
bool ExpectWord(const TKroBuffer &buffer, int &position, quint16 value);
bool MatchByte(const TKroBuffer &a, const TKroBuffer &b, int &positionA, int &positionB);
bool MatchWord(const TKroBuffer &a, const TKroBuffer &b, int &positionA, int &positionB);
constexpr quint16 JoinBytes(quint8 high, quint8 low) { return quint16((high << 8) | low); }
constexpr quint16 SwapBytes(quint16 value) { return quint16((value << 8) | (value >> 8)); }
quint32 ByteMask(int numBytes);
quint32 ClearBits(quint32 value, quint32 bits, int numBytes);
bool ByteInSet(quint16 code, const KroCharSet &charSet);
KroCharSet CharSetOf(const char *characters);

int ResolveStartIndex(const TKroBuffer &buffer, int start, int end);
int ResolveEndIndex(const TKroBuffer &buffer, int end);
quint16 Crc16Modbus(const TKroBuffer &buffer, int start = 1, int end = 0);
quint8 Lrc(const TKroBuffer &buffer, int start = 1, int end = 0);

// ---- Wait and cancel -------------------------------------------------------------------------

// Waits in the GUI thread, keeping the message loop running, until the time has passed or *cancel
// is set. A wait of 0 ms lets the messages run once and does not sleep. The waiter is the caller's
// (the program's event-loop wait, or a test's manual clock).
void WaitMs(q740::IWaiter &waiter, quint32 milliseconds, const bool *cancel = nullptr);
inline bool IsCancelled(const bool *cancel) { return cancel && *cancel; }

// ---- Numbers and texts -----------------------------------------------------------------------

// useVal: plain notation (files, addresses); otherwise the system's number format, thousands
// separators allowed. Every conversion falls back to its default and never throws.
int TextToIntDef(const QString &text, int defaultValue, bool useVal);
// No limiting when maxValue < minValue.
int TextToIntClamp(const QString &text, int defaultValue, int minValue, int maxValue, bool useVal);
// The default also for a whole number outside 0..65535.
quint16 TextToWordDef(const QString &text, quint16 defaultValue, bool useVal);
long double TextToFloatDef(const QString &text, bool useVal, long double defaultValue);
// The decimal value truncated toward zero; read exactly, without a floating-point step.
qint64 TextToInt64(const QString &text, qint64 defaultValue, bool useVal);
// The decimal value × 10000, rounded half away from zero; read exactly, without a floating-point step.
FixedPoint TextToFixedPoint(const QString &text, bool useVal, FixedPoint defaultValue);
// detect: "h" suffix, "0x" or "$" prefix or a hexadecimal letter make the text hexadecimal, else decimal;
// without detect it is always hexadecimal. A leading "-" negates.
qint64 HexTextToInt64(const QString &text, bool detect, qint64 defaultValue);
// "1Ah", "0x1A" and "1A" become "$1A"; "26" stays "26"; a leading "-" is kept in front.
QString NormalizeNumberText(const QString &text);
QString NormalizeDecimalText(const QString &text);
QString RemoveThousandSeparator(const QString &text);
QString RemoveCharsInSet(const QString &text, const KroCharSet &charSet);
bool RemovePrefix(QString &text, const QString &affix);
bool RemoveSuffix(QString &text, const QString &affix);
// plain: "." and exactly `decimals` decimals; otherwise the system's number format with thousands
// separators. Right-aligned in `width` characters (0: no padding).
QString FormatNumber(int width, int decimals, bool plain, long double value);
// The same for value / 10000, computed on the integer (no rounding through binary floating point).
QString FormatFixedPoint(int width, int decimals, bool plain, FixedPoint value);
// flags bit 0: plain notation for reading and writing; otherwise the system's number format.
QString ClampIntegerText(const QString &text, int minValue, int maxValue, int defaultValue, int flags);
void SplitAt(QString &text, int count, QString &head);
// With trim, blanks are cut from each end of the text that does not start (end) with the separator,
// and from the head. False, with an empty head, when the text holds no separator.
bool SplitFirst(const QString &separator, QString &text, QString &head, bool trim);

enum KroSplitOption { ksoKeepRest = 1, ksoSkipEmpty = 2, ksoTrim = 4 };
// Parts up to each separator (and the rest with ksoKeepRest, which then leaves text empty);
// false when no part results.
bool SplitText(const QString &separator, QString &text, TKroStringArray &parts, int options);
void AppendWithSeparator(QString &text, const QString &piece, const QString &separator);
void DivideBySubtraction(quint32 &value, int &quotient, quint16 divisor, bool reset);
void SplitDecimalPairs(quint16 value, quint8 &low, quint8 &middle, quint8 &high);

// ---- Time ------------------------------------------------------------------------------------

// The duration as a fraction of a day; durations of a day or more are kept whole.
TDateTime MsToTime(quint32 milliseconds);
// The duration cut to whole milliseconds (never rounded up), as a fraction of a day.
TDateTime MicrosecondsToDateTime(qint64 microseconds);

enum KroDurationFlag { kdfAlwaysHours = 1, kdfAlwaysMinutes = 2, kdfLabelled = 4 };
// Compact "1:02:03", "2:03", "3.050", "0.500"; labelled "1 h 2 min 3 s", "3 s 50 ms"; 0 gives "0".
// Hours count on past a day.
QString FormatDuration(int flags, TDateTime value);

// ---- Text files (Windows-1252, CR LF) --------------------------------------------------------

bool OpenTextFileForRead(const QString &fileName, q740::TextFileReader &file);
// Makes `file` a writer for fileName and opens it. False when the file cannot be created; nothing
// is raised and file->errorText() says why. The target is replaced only by CloseTextFile.
bool CreateTextFile(const QString &fileName, std::unique_ptr<q740::TextFileWriter> &file);

enum KroReadLineOption { krlPrefixRequired = 1, krlTrim = 2 };
// False with an empty line at the end of the file, and (the line consumed) when krlPrefixRequired is
// set and the line does not start with prefix (compared without regard to case).
bool ReadTextLine(q740::TextFileReader &file, QString &line, const QString &prefix, int options);
// Commits a file written with CreateTextFile; false when it could not be written whole.
bool CloseTextFile(q740::TextFileWriter &file);
// Copies through a temporary beside the destination, so a failed copy leaves an old destination whole.
// False when a name is empty, the source is missing, both name the same file, or destination exists
// and failIfExists is set.
bool CopyFileTo(const QString &source, const QString &destination, bool failIfExists);

// ---- Debug output ----------------------------------------------------------------------------

// To the debug channel of lcFoundation only.
void DebugOutput(const QString &text);
// prefix then "0x%.2x (c) " for each of the first `count` bytes ("." for codes outside 32..126).
void DebugHexDump(const TKroBuffer &bytes, int count, const QString &prefix);
