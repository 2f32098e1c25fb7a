#pragma once

// Plain routines without state that the whole program shares: byte strings of Modbus frames,
// the two Modbus checksums, the cancellable wait, number parsing and formatting in the plain
// and in the system's number format, text splitting, durations, text files and debug output.
// Positions in strings and byte strings count from 1.

#include <QByteArray>
#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>

namespace q740 {
class TextFileReader;
class TextFileWriter;
}

// One character per byte: a Modbus frame under construction or received.
using TKroBuffer = QByteArray;
using TKroStringArray = QStringList;
// A set of character codes 0..255 (bit n for code n).
using TKroCharSet = std::bitset<256>;
// Days since 1899-12-30 with the time of day as the fraction, as durations are carried.
using TDateTime = double;
// A decimal with four places: value × 10000.
using TFixedPoint = qint64;

constexpr qint64 kFixedPointScale = 10000;

enum TKroTimeUnits { ktuUsec = 0, ktuMsec = 1, ktuSec = 2, ktuMin = 3, ktuHour = 4 };

struct TKroPrefixSuffix
{
    const char *BufferText;
    const char16_t *Text;
    bool IsPrefix;
};

// ---- The system's number format --------------------------------------------------------------

// Decimal and thousands separators of the system's number format, read once at start.
struct TKroNumberFormat
{
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
};

// The separators in force for every locale conversion of the program.
const TKroNumberFormat &NumberFormat();
// Takes the separators of a locale; when both are the same character, "." and "," are used.
void SetNumberFormatFromLocale(const QLocale &locale);
void SetNumberFormat(const TKroNumberFormat &format);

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
bool ByteInSet(quint16 code, const TKroCharSet &charSet);
TKroCharSet CharSetOf(const char *characters);

int ResolveStartIndex(const TKroBuffer &buffer, int start, int end);
int ResolveEndIndex(const TKroBuffer &buffer, int end);
quint16 Crc16Modbus(const TKroBuffer &buffer, int start = 1, int end = 0);
quint8 Lrc(const TKroBuffer &buffer, int start = 1, int end = 0);

// ---- Wait and cancel -------------------------------------------------------------------------

// Waits in the GUI thread, keeping the message loop running, until the time has passed or *cancel
// is set. Even a wait of 0 ms takes one step.
void WaitMs(quint32 milliseconds, const bool *cancel = nullptr);
inline bool IsCancelled(const bool *cancel) { return cancel && *cancel; }

// ---- Numbers and texts -----------------------------------------------------------------------

int TextToIntDef(const QString &text, int defaultValue, bool useVal);
int TextToIntClamp(const QString &text, int defaultValue, int minValue, int maxValue, bool useVal);
quint16 TextToWordDef(const QString &text, quint16 defaultValue, bool useVal);
long double TextToFloatDef(const QString &text, bool useVal, long double defaultValue);
qint64 TextToInt64(const QString &text, qint64 defaultValue, bool useVal);
TFixedPoint TextToFixedPoint(const QString &text, bool useVal, TFixedPoint defaultValue);
qint64 HexTextToInt64(const QString &text, bool detect, qint64 defaultValue);
QString NormalizeNumberText(const QString &text);
QString NormalizeDecimalText(const QString &text);
QString RemoveThousandSeparator(const QString &text);
QString RemoveCharsInSet(const QString &text, const TKroCharSet &charSet);
bool RemovePrefix(QString &text, const QString &affix);
bool RemoveSuffix(QString &text, const QString &affix);
QString FormatNumber(int width, int decimals, bool plain, long double value);
QString FormatFixedPoint(int width, int decimals, bool plain, TFixedPoint value);
QString ClampIntegerText(const QString &text, int minValue, int maxValue, int defaultValue, int flags);
void SplitAt(QString &text, int count, QString &head);
bool SplitFirst(const QString &separator, QString &text, QString &head, bool trim);

enum TKroSplitOption { ksoKeepRest = 1, ksoSkipEmpty = 2, ksoTrim = 4 };
bool SplitText(const QString &separator, QString &text, TKroStringArray &parts, int options);
void AppendWithSeparator(QString &text, const QString &piece, const QString &separator);
void DivideBySubtraction(quint32 &value, int &quotient, quint16 divisor, bool reset);
void SplitDecimalPairs(quint16 value, quint8 &low, quint8 &middle, quint8 &high);

// ---- Time ------------------------------------------------------------------------------------

TDateTime MsToTime(quint32 milliseconds);
TDateTime MicrosecondsToDateTime(qint64 microseconds);

enum TKroDurationFlag { kdfAlwaysHours = 1, kdfAlwaysMinutes = 2, kdfLabelled = 4 };
QString FormatDuration(int flags, TDateTime value);

// ---- Text files (Windows-1252, CR LF) --------------------------------------------------------

bool OpenTextFileForRead(const QString &fileName, q740::TextFileReader &file);
// False when the file cannot be created; nothing is raised.
bool CreateTextFile(const QString &fileName, q740::TextFileWriter &file);

enum TKroReadLineOption { krlPrefixRequired = 1, krlTrim = 2 };
bool ReadTextLine(q740::TextFileReader &file, QString &line, const QString &prefix, int options);
// Commits a file written with CreateTextFile; false when it could not be written whole.
bool CloseTextFile(q740::TextFileWriter &file);
bool CopyFileTo(const QString &source, const QString &destination, bool failIfExists);

// ---- Debug output ----------------------------------------------------------------------------

void DebugOutput(const QString &text);
void DebugHexDump(const TKroBuffer &bytes, int count, const QString &prefix);
