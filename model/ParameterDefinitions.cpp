/*
 * Turns each parameter row of the built-in table data into a ParameterTable row and fills the list
 * texts of list parameters. For each row, DefineDefaultParameters resolves the effective values
 * through TableResolver at the selected software version and model. It picks the routine for the
 * row's edit type through routineOf, fills a Definition and hands it through defineRow to
 * AddParameterEx. Rows with bindings are then bound to the row counter. List texts pass from
 * DefineParameterListTexts through AddRangedListItem, which drops items outside the row's range,
 * to AddListItem.
 */
#include "model/ParameterDefinitions.h"

#include "model/TableDefinitionData.h"
#include "model/TableEnumNames.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "model/VersionDefinitions.h"
#include "model/tables/TableResolver.h"

// Raw table decimals go straight into Currency::fromRaw, which only gives the right values while
// both use one fixed-point scale.
static_assert(q740::kTableFixedScale == kFixedPointScale, "table decimals and Currency share their scale");
// The item-limit checks in AddListItem and the header comments rest on this limit of 80.
static_assert(q740::kMaxListItems == 80, "a list holds at most 80 items");

namespace {

// The arguments of the definition routines, in their order.
struct Definition
{
    // 'A' plus the row's group number, e.g. group 2 gives 'C'.
    QChar Group;          // 'A' for group 00
    quint16 Index = 0;
    quint16 Address = 0;
    QString Title;
    QString Units;
    Currency Default;
    Currency Minimum;
    Currency Maximum;
    Currency Divisor;
    TPrmListId ListId = pliNone; // list routine only
    quint8 Flags = 0;            // ParameterFlagBits
    FLASHSET Applications;
    // Empty when the row names no version range.
    FLASHSET Versions;
};

// Every built-in row: step size 1, disabled value -1 with the text "Off", one register.
bool defineRow(quint8 mode, const Definition &d, quint8 editType, TPrmListId listId)
{
    ParameterExArgs args;
    args.Group = d.Group;
    args.Number = d.Index;
    args.Address = d.Address;
    args.Title = d.Title;
    args.Units = d.Units;
    args.Default = d.Default;
    args.Minimum = d.Minimum;
    args.Maximum = d.Maximum;
    args.Divisor = d.Divisor;
    args.EDIT_TYPE = editType;
    args.Versions = d.Versions;
    args.Flags = d.Flags;
    args.Applications = d.Applications;
    // Step size, disabled value and disabled text are the same for every row; between the routines
    // only the edit type and list id differ.
    args.StepSize = 1_cy;
    args.DisabledValue = -1_cy;
    args.DisabledText = QStringLiteral("Off");
    args.IsContinuation = false;
    args.PrmListId = listId;
    return AddParameterEx(mode, args);
}

bool AddNumericParameter(quint8 Mode, const Definition &D)
{
    return defineRow(Mode, D, PrmEditType::Number, pliNone);
}

bool AddListParameter(quint8 Mode, const Definition &D)
{
    return defineRow(Mode, D, PrmEditType::List, D.ListId);
}

bool AddPumpPressureParameter(quint8 Mode, const Definition &D)
{
    return defineRow(Mode, D, PrmEditType::PumpPressure, pliNone);
}

bool AddAlternationTimeParameter(quint8 Mode, const Definition &D)
{
    return defineRow(Mode, D, PrmEditType::AlternationTime, pliNone);
}

bool AddPressureSettingParameter(quint8 Mode, const Definition &D)
{
    return defineRow(Mode, D, PrmEditType::PumpUnits, pliNone);
}

bool AddTimeOfDayParameter(quint8 Mode, const Definition &D)
{
    return defineRow(Mode, D, PrmEditType::Minutes, pliNone);
}

bool AddDateParameter(quint8 Mode, const Definition &D)
{
    return defineRow(Mode, D, PrmEditType::Date, pliNone);
}

using DefinitionRoutine = bool (*)(quint8, const Definition &);

// Any edit type outside these seven gets null, which defineFromRow reports as a fault naming the
// row.
DefinitionRoutine routineOf(int editType)
{
    switch (editType) {
    case PrmEditType::Number: return &AddNumericParameter;
    case PrmEditType::List: return &AddListParameter;
    case PrmEditType::PumpPressure: return &AddPumpPressureParameter;
    case PrmEditType::AlternationTime: return &AddAlternationTimeParameter;
    case PrmEditType::PumpUnits: return &AddPressureSettingParameter;
    case PrmEditType::Minutes: return &AddTimeOfDayParameter;
    case PrmEditType::Date: return &AddDateParameter;
    default: return nullptr;
    }
}

quint8 flagBits(q740::ParameterFlags flags)
{
    // Each of the five table flags maps to its builder bit; any other flag is dropped.
    quint8 bits = 0;
    if (flags & q740::ParameterFlag::Advanced)
        bits |= ParameterFlagBits({pafAdvanced});
    if (flags & q740::ParameterFlag::VoltageDependent)
        bits |= ParameterFlagBits({pafVoltageDependent});
    if (flags & q740::ParameterFlag::MonitorOnly)
        bits |= ParameterFlagBits({pafMonitorOnly});
    if (flags & q740::ParameterFlag::ModelDependent)
        bits |= ParameterFlagBits({pafModelDependent});
    if (flags & q740::ParameterFlag::RunTimeChangeable)
        bits |= ParameterFlagBits({pafRunTimeChangeable});
    return bits;
}

bool defineFromRow(quint8 mode, const q740::ParameterRow &row, const q740::TableResolver &resolver,
                   int softwareIndex, int modelIndex)
{
    // Version branches and per-model values are resolved once here; title, unit, values, divisor,
    // flags, versions and list all come from e, while group, index and register come from the row
    // as written.
    const q740::EffectiveParameter e = resolver.parameter(row, softwareIndex, modelIndex);
    const DefinitionRoutine routine = routineOf(e.edit);
    if (!routine)
        return RaiseTableBuildError(q740::TableSourceError(
            row.source, QStringLiteral("%1: edit type %2 has no definition routine").arg(row.id).arg(e.edit)));
    Definition d;
    // An empty list name leaves ListId at pliNone.
    if (!e.list.isEmpty()) {
        const std::optional<TPrmListId> list = q740::PrmListIdFromName(e.list);
        if (!list)
            return RaiseTableBuildError(
                q740::TableSourceError(row.source, QStringLiteral("%1: unknown list kind '%2'").arg(row.id, e.list)));
        // Only the list routine passes a list kind on; a kind on any other row would be lost.
        if (e.edit != PrmEditType::List && *list != pliNone)
            return RaiseTableBuildError(q740::TableSourceError(
                row.source, QStringLiteral("%1: list kind '%2' on a row of edit type %3").arg(row.id, e.list).arg(e.edit)));
        d.ListId = *list;
    }
    d.Group = QChar(char16_t(u'A' + row.group));
    d.Index = quint16(row.index);
    d.Address = row.registerAddress;
    d.Title = e.title;
    d.Units = e.unit;
    // Default, minimum and maximum are raw fixed-point values, while the divisor is a whole
    // number, e.g. divisor 10 becomes Currency 10.
    d.Default = Currency::fromRaw(e.defaultValue);
    d.Minimum = Currency::fromRaw(e.minimum);
    d.Maximum = Currency::fromRaw(e.maximum);
    d.Divisor = Currency::fromWhole(e.divisor);
    d.Flags = flagBits(e.flags);
    // Every row is enabled for applications 1 to 9.
    d.Applications = FlashSetRange(1, 9);
    // An empty version range gives an empty set, not the range of all versions.
    d.Versions = e.versions.isEmpty() ? FLASHSET() : FlashSetRange(e.versions.first, e.versions.last);
    return routine(mode, d);
}

// Checks every name before binding any, so a bad name leaves this row's bindings unset.
// BindDependency binds to the current row counter, so this must run right after the row is
// defined.
bool bindFromRow(const q740::ParameterRow &row)
{
    DependencyIndexSet set;
    for (const QString &name : row.bindings) {
        const std::optional<TDependencyIndex> index = q740::DependencyIndexFromName(name);
        if (!index)
            return RaiseTableBuildError(
                q740::TableSourceError(row.source, QStringLiteral("%1: unknown dependency index '%2'").arg(row.id, name)));
        if (!IsParameterIndex(*index))
            return RaiseTableBuildError(q740::TableSourceError(
                row.source, QStringLiteral("%1: '%2' is no parameter dependency index (78 to 153)").arg(row.id, name)));
        set.set(size_t(*index));
    }
    BindDependency(set);
    return true;
}

} // namespace

bool DefineDefaultParameters(quint8 Mode)
{
    QString error;
    const std::shared_ptr<const q740::TableData> data = q740::TableDefinitionData(&error);
    if (!data)
        return RaiseTableBuildError(error);

    TableState &tables = Tables();
    // The group keys and counters are reset before any row is defined; the monitor register
    // counter is zeroed here as well.
    tables.GroupKey = QStringLiteral("--");
    tables.PreviousGroupKey = QStringLiteral("XX");
    tables.SubGroupNumber = 0;
    tables.TableRowCounter = 0;
    tables.MonitorRegisterCounter = 0;
    const int modelIndex = FindModelIndex(driveState().DriveModelCode, 1);
    // Clears every parameter binding, so an index that no row binds stays at -1 after the build.
    for (int index = deiAccelerationTime1; index <= deiPressure09; ++index)
        tables.DependencyMap[size_t(index)] = -1;

    // A version beyond the built-in ones takes the branches of the last built-in version; a
    // negative index (no selection) those of the first.
    const int softwareIndex = qMax(0, driveState().SoftwareVersionIndex);
    const q740::TableResolver resolver(*data);
    for (const q740::ParameterRow &row : data->parameters) {
        // Rows are defined in data order, and the first failing row stops the build.
        if (!defineFromRow(Mode, row, resolver, softwareIndex, modelIndex))
            return false;
        if (!row.bindings.isEmpty() && !bindFromRow(row))
            return false;
    }
    // On a rebuild (Mode not 0) the row count must match ParameterCount from the first build.
    if (Mode != 0 && tables.TableRowCounter != tables.ParameterCount)
        return RaiseTableBuildError(QStringLiteral("Rebuild defines fewer parameters than the first build! Rows: %1 of %2")
                                        .arg(tables.TableRowCounter).arg(tables.ParameterCount));
    // A fault raised inside a routine that still returned true fails the build here.
    return !tableBuilderState().failed();
}

void BindDependency(const DependencyIndexSet &Set)
{
    TableState &tables = Tables();
    // Bits outside deiAccelerationTime1 to deiPressure09 are ignored. A bound index is
    // overwritten, so the last row that binds it wins.
    for (int index = deiAccelerationTime1; index <= deiPressure09; ++index)
        if (Set.test(size_t(index)))
            tables.DependencyMap[size_t(index)] = tables.TableRowCounter;
}

bool DefineParameterListTexts(DESC_REC &Items, TPrmListId ListId, quint8 EditType, int Row)
{
    Q_UNUSED(EditType);
    Items.Clear();
    // Items are cleared first; Previous starts at 0, so a leading 0xFFFF item gets value 1.
    ListBuildState state{&Items, Row, 0};

    QString error;
    const std::shared_ptr<const q740::TableData> data = q740::TableDefinitionData(&error);
    if (!data)
        return RaiseTableBuildError(error);
    const PrmTable &table = Tables().ParameterTable;
    const QString name = q740::PrmListIdName(ListId);
    const q740::ListKind *kind = data->parameterList(name);
    // The fault check looks at the kind's items across all versions. Version filtering comes
    // after, so a kind whose items all drop out for this version leaves Items empty without a
    // fault.
    if (!kind || kind->items.isEmpty()) {
        if (IsListParameter(table, Row))
            return RaiseTableBuildError(QStringLiteral("Edit type is combo box but no list found for Save ID: ")
                                        + table.row(Row)->SaveId);
        return true;
    }
    // Same version rule as the build: a negative index uses the first version's branches.
    const int softwareIndex = qMax(0, driveState().SoftwareVersionIndex);
    const QList<q740::ListItem> items = q740::TableResolver(*data).parameterListItems(name, softwareIndex);
    Items.Reserve(int(items.size()));
    for (const q740::ListItem &item : items)
        if (!AddRangedListItem(item.text, item.value, 0, state))
            return false;
    return true;
}

bool AddRangedListItem(const QString &Text, quint16 Value, int UnitCode, ListBuildState &State)
{
    // 0xFFFF takes the previous value + 1; Previous moves on even when the item is out of range or
    // refused.
    const quint16 value = Value == 0xFFFF ? quint16(State.Previous + 1) : Value;
    State.Previous = value;
    const PrmTable &table = Tables().ParameterTable;
    if (!IsListParameter(table, State.Row)) {
        const PRM_REC *record = table.row(State.Row);
        return RaiseTableBuildError(QStringLiteral("Error in list for Save ID: ") + (record ? record->SaveId : QString()));
    }
    // The range is the row's minimum and maximum in the active control-mode column. An item
    // outside it is skipped and the call still succeeds, e.g. with range 0 to 3 an item of value 4
    // is left out.
    const int column = driveState().ControlModeColumn;
    const Currency item = Currency::fromWhole(value);
    if (item < GetParameterMinimum(table, State.Row, column) || item > GetParameterMaximum(table, State.Row, column))
        return true;
    return AddListItem(*State.Items, Text, {true, true, true, true}, UnitCode, QString(), value);
}

bool AddListItem(DESC_REC &Items, const QString &Text, const std::array<bool, 4> &Enabled, int UnitCode,
                 const QString &Ext, quint16 Value)
{
    if (tableBuilderState().failed())
        return false;
    if (Items.TOTAL + 1 > q740::kMaxListItems)
        return RaiseTableBuildError(QStringLiteral("Parameter too many items listed, max = %1!").arg(q740::kMaxListItems));
    // The value is zero-padded to two digits before a colon, e.g. 7 and "Fast" give "07:Fast"; 123
    // keeps all three digits.
    const QString text = QStringLiteral("%1:%2").arg(QStringLiteral("%1").arg(Value, 2, 10, QLatin1Char('0')), Text);
    // A negative unit code is stored as 0 in the item's data.
    Items.AddItem(text, Value, Enabled, Ext, quintptr(qMax(0, UnitCode)));
    return true;
}
