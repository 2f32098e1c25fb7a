#pragma once

// Plain, validated contents of the built-in table files (model/data), as the strict reader
// produces them. Nothing here knows the table records: the table builder turns these structs into
// rows. Decimal values are fixed point (value × 10000); enumeration names (`pli...`, `dei...`,
// `aoo...`, `oli...`) stay text, the builder maps them.

#include <QFlags>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace q740 {

// Decimals of the tables are held as value × 10000.
constexpr qint64 kTableFixedScale = 10000;
// Software-version indexes 0..13 and model indexes 1..41 of the built-in tables.
constexpr int kSoftwareVersionCount = 14;
constexpr int kLastSoftwareVersionIndex = kSoftwareVersionCount - 1;
constexpr int kDriveModelCount = 41;
// More list items than this stop a table build.
constexpr int kMaxListItems = 80;

// Where a row came from, for messages in the form "file:line: reason".
struct SourceRef
{
    QString file;
    int line = 0;

    QString where() const { return file + QLatin1Char(':') + QString::number(line); }
};

// A default, minimum or maximum cell: a plain number, a whole multiple of a per-model table
// taken at the selected model, or (monitor ranges only) the name of a computed maximum.
struct ValueCell
{
    enum class Kind : quint8 { Number, ModelTable, Symbol };

    Kind kind = Kind::Number;
    qint64 number = 0; // Number: value × 10000
    int table = -1;    // ModelTable: table number of model_values.tsv
    int factor = 1;    // ModelTable: the table value is multiplied by this
    QString symbol;    // Symbol: e.g. Max_Freq

    static ValueCell fromNumber(qint64 fixed)
    {
        ValueCell cell;
        cell.number = fixed;
        return cell;
    }
    static ValueCell fromTable(int table, int factor = 1)
    {
        ValueCell cell;
        cell.kind = Kind::ModelTable;
        cell.table = table;
        cell.factor = factor;
        return cell;
    }
    static ValueCell fromSymbol(const QString &name)
    {
        ValueCell cell;
        cell.kind = Kind::Symbol;
        cell.symbol = name;
        return cell;
    }
    bool operator==(const ValueCell &other) const = default;
};

// The software-version indexes in which a row exists, first..last inclusive. An open set ("all",
// "5+") runs to 255 so that versions served by flash definition files beyond index 13 are in it.
struct VersionSet
{
    static constexpr int kOpenEnd = 255;

    int first = 0;
    int last = kOpenEnd;

    static VersionSet all() { return {0, kOpenEnd}; }
    static VersionSet none() { return {1, 0}; }
    bool isEmpty() const { return first > last; }
    bool contains(int index) const { return index >= first && index <= last; }
    bool operator==(const VersionSet &other) const = default;
};

enum class ParameterFlag : quint8 {
    RunTimeChangeable = 0x01, // R
    MonitorOnly = 0x02,       // M
    ModelDependent = 0x04,    // K
    VoltageDependent = 0x08,  // V
    Advanced = 0x10,          // A
};
Q_DECLARE_FLAGS(ParameterFlags, ParameterFlag)

// The value columns of a parameter row that may be marked as chosen (not given by the drive
// family's documents).
enum class ChosenCell : quint8 { Default = 0x01, Minimum = 0x02, Maximum = 0x04, Divisor = 0x08 };
Q_DECLARE_FLAGS(ChosenCells, ChosenCell)

// The fields of a parameter row that a version branch may override.
enum class ParameterField : quint8 { Default, Minimum, Maximum, Divisor, Title, Unit, List, Flags, Versions, Edit };

// One line of a variants file: the value of one field for the software indexes from..to.
// Only the member that belongs to `field` is meaningful.
struct ParameterVariant
{
    SourceRef source;
    ParameterField field = ParameterField::Default;
    int from = 0;
    int to = 0;
    ValueCell cell;    // Default, Minimum, Maximum
    int number = 0;    // Divisor, Edit
    QString text;      // Title, Unit, List (empty list = none)
    ParameterFlags flags;
    VersionSet versions;
};

// One parameter row with its values as of software index 0 and the branches for other indexes.
struct ParameterRow
{
    SourceRef source;
    QString id; // "NN-II"
    int group = 0;
    int index = 0;
    quint16 registerAddress = 0;
    int edit = 0;
    QString list; // `pli...`, empty for none
    QString title;
    QString unit;
    ValueCell defaultValue;
    ValueCell minimum;
    ValueCell maximum;
    int divisor = 1;
    ParameterFlags flags;
    VersionSet versions;
    QStringList bindings; // `dei...`
    ChosenCells chosen;
    QList<ParameterVariant> variants;
};

// One item of a list kind with the software indexes in which it exists with this text. Monitor
// list items exist in every index; only they carry an extra (unit) text.
struct ListItem
{
    SourceRef source;
    quint16 value = 0;
    QString text;
    int from = 0;
    int to = kLastSoftwareVersionIndex;
    QString ext;
};

struct ListKind
{
    QString name;
    QList<ListItem> items; // in file order
};

struct MonitorSignal
{
    SourceRef source;
    int row = 0;
    quint16 registerAddress = 0;
    QString title;
    QString unit;
    QStringList identities;
    QString list; // `oli...`; `oliNone` where the file says `-`
    QString operation; // `aoo...`, empty for the placeholder row
    int value1 = 0;
    int value2 = 0;
    int precision = 0;
    ValueCell minimum;
    ValueCell maximum;
    int divisor = 1;
    quint16 mask = 0xFFFF;
    qint64 demoBase = 0;   // × 10000
    qint64 demoSpread = 0; // × 10000
    bool advances = false;
    bool monitorOnly = false;
    QString saveId;        // empty for none
    int legacyIndex = -1;  // -1 for none
};

struct MonitorGroup
{
    SourceRef source;
    int group = 0;
    quint16 firstRegister = 0;
    int firstRow = 0;
    int lastRow = 0;
};

struct SoftwareVersion
{
    SourceRef source;
    int index = 0;
    int flashNo = 0;
    QString name;    // pattern with %p1%, or literal text when number is absent
    QString display; // likewise
    std::optional<qint64> number; // × 10000

    // The name or display pattern with %p1% replaced by the number with two decimals.
    QString formatted(const QString &pattern, QChar decimalSeparator) const;
};

struct DriveModel
{
    SourceRef source;
    int index = 0;
    int code = 0;
    QString text;
    QString voltageClass; // "200/230 V" or "400/460 V"
    int sizeClass = 0;
};

// One per-model table expanded from its run-length text: element i-1 belongs to model index i.
struct ModelTable
{
    SourceRef source;
    int table = 0;
    QString usedFor;
    QString valuesText;
    std::array<qint64, kDriveModelCount> values{}; // × 10000

    qint64 value(int modelIndex) const { return values[size_t(modelIndex - 1)]; }
};

struct TableData
{
    QList<ParameterRow> parameters;    // table order
    QHash<QString, int> parameterById; // id -> position in parameters
    QList<ListKind> parameterLists;    // order of the list kinds
    QHash<QString, int> parameterListByName;
    QList<MonitorSignal> monitorSignals;
    QList<MonitorGroup> monitorGroups;
    QList<ListKind> monitorLists;
    QHash<QString, int> monitorListByName;
    QList<SoftwareVersion> softwareVersions;
    QList<DriveModel> driveModels;
    QMap<int, ModelTable> modelTables;

    const ParameterRow *parameter(const QString &id) const
    {
        const auto it = parameterById.constFind(id);
        return it == parameterById.cend() ? nullptr : &parameters[*it];
    }
    const ListKind *parameterList(const QString &name) const
    {
        const auto it = parameterListByName.constFind(name);
        return it == parameterListByName.cend() ? nullptr : &parameterLists[*it];
    }
    const ListKind *monitorList(const QString &name) const
    {
        const auto it = monitorListByName.constFind(name);
        return it == monitorListByName.cend() ? nullptr : &monitorLists[*it];
    }
};

} // namespace q740

Q_DECLARE_OPERATORS_FOR_FLAGS(q740::ParameterFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(q740::ChosenCells)
