/*
 * Defines the MonitorTable signal rows and the items of list signals from the shared built-in
 * table data. DefineMonitorSignals resets the counters and identity bindings, then walks the
 * data's signals in order. Group starts and ends are looked up by row, and defineSignal turns each
 * signal into a plain or a scaled row. The row counter and register the builder leaves behind are
 * then checked against the data. List texts come through DefineMonitorListTexts, which feeds each
 * item to AddMonitorListItem and then to AddPlainListItem, sharing one ListBuildState for the
 * running value.
 */
#include "model/MonitorDefinitions.h"

#include "model/TableDefinitionData.h"
#include "model/TableEnumNames.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "model/tables/TableResolver.h"

namespace {

// Four upper-case hex digits after a lower-case "0x", e.g. 62 gives "0x003E"; used only in the
// register-mismatch message.
QString hexWord(quint16 value)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// A range end: a number, a per-model value at the model, or a computed maximum of the polled
// drive named by its TDependencyIndex (Max_Freq, Max_Volt, Max_RPM, ...).
bool rangeValue(const q740::MonitorSignal &signal, const q740::ValueCell &cell, const q740::TableResolver &resolver,
                int modelIndex, bool allowMaximum, TAdvancedOscValue &value)
{
    // A numeric or per-model cell is resolved at modelIndex; a cell the resolver has no value for
    // counts as raw 0.
    if (cell.kind != q740::ValueCell::Kind::Symbol) {
        value = MakeOscConstValue(Currency::fromRaw(resolver.value(cell, modelIndex).value_or(0)));
        return true;
    }
    // A symbol must name a computed maximum, and only a scaled signal (allowMaximum) may use one;
    // the first failing check raises the build error and returns its result, leaving value
    // untouched.
    const std::optional<TDependencyIndex> index = q740::DependencyIndexFromName(cell.symbol);
    if (!index || !IsMaximumIndex(*index))
        return RaiseTableBuildError(q740::TableSourceError(
            signal.source, QStringLiteral("row %1: '%2' is no computed maximum").arg(signal.row).arg(cell.symbol)));
    if (!allowMaximum)
        return RaiseTableBuildError(q740::TableSourceError(
            signal.source, QStringLiteral("row %1: a plain signal has a numeric range").arg(signal.row)));
    value = MakeOscIndexValue(*index, aitValue);
    return true;
}

// Sets one bit per named identity; an empty list gives an empty set, and a repeated name sets the
// same bit again. Stops at the first unknown name or name outside the monitor identities, so set
// may already hold the names before it.
bool identitiesOf(const q740::MonitorSignal &signal, DependencyIndexSet &set)
{
    for (const QString &name : signal.identities) {
        const std::optional<TDependencyIndex> index = q740::DependencyIndexFromName(name);
        if (!index)
            return RaiseTableBuildError(q740::TableSourceError(
                signal.source, QStringLiteral("row %1: unknown dependency index '%2'").arg(signal.row).arg(name)));
        if (!IsSignalIndex(*index))
            return RaiseTableBuildError(q740::TableSourceError(
                signal.source, QStringLiteral("row %1: '%2' is no monitor identity (1 to 77)").arg(signal.row).arg(name)));
        set.set(size_t(*index));
    }
    return true;
}

// A signal with no operation is plain and goes to AddSignalRow; one with an operation is scaled
// and goes to AddMonitorSignal. Both ranges are resolved before the operation name is checked, so
// a plain signal with a symbolic range fails on its range first.
bool defineSignal(quint8 mode, const q740::MonitorSignal &signal, const q740::TableResolver &resolver, int modelIndex)
{
    DependencyIndexSet identities;
    if (!identitiesOf(signal, identities))
        return false;
    const std::optional<TOscListId> list = q740::OscListIdFromName(signal.list);
    if (!list)
        return RaiseTableBuildError(q740::TableSourceError(
            signal.source, QStringLiteral("row %1: unknown list kind '%2'").arg(signal.row).arg(signal.list)));
    const Currency demoBase = Currency::fromRaw(signal.demoBase);
    const Currency demoSpread = Currency::fromRaw(signal.demoSpread);

    TAdvancedOscValue minimum;
    TAdvancedOscValue maximum;
    const bool scaled = !signal.operation.isEmpty();
    if (!rangeValue(signal, signal.minimum, resolver, modelIndex, scaled, minimum)
        || !rangeValue(signal, signal.maximum, resolver, modelIndex, scaled, maximum))
        return false;

    if (!scaled) {
        // A plain signal read through its divisor and mask (the placeholder row).
        SignalRowArgs args;
        args.Title = signal.title;
        args.Units = signal.unit;
        args.Minimum = minimum.Value;
        args.Maximum = maximum.Value;
        args.Divisor = Currency::fromWhole(signal.divisor);
        args.EDIT_TYPE = SignalEditType::Number;
        args.DemoBase = demoBase;
        // The demo spread is cut to whole units and held in 0 to 255, e.g. 300 becomes 255 and -5
        // becomes 0.
        args.DemoRange = quint8(qBound(qint64(0), demoSpread.truncated(), qint64(255)));
        args.Identities = identities;
        args.MonitorOnly = signal.monitorOnly;
        args.Mask = signal.mask;
        args.Shift = 0;
        args.IsContinuation = false;
        args.AdvanceAddress = signal.advances;
        args.OscListId = *list;
        return AddSignalRow(mode, args);
    }

    const std::optional<TAdvancedOscOrder> order = q740::AdvancedOscOrderFromName(signal.operation);
    if (!order)
        return RaiseTableBuildError(q740::TableSourceError(
            signal.source, QStringLiteral("row %1: unknown operation '%2'").arg(signal.row).arg(signal.operation)));
    // On the scaled path the two booleans travel as bits of one flag byte, while the plain path
    // sets them as separate fields.
    quint8 flags = 0;
    if (signal.advances)
        flags |= kSignalAdvancesAddress;
    if (signal.monitorOnly)
        flags |= kSignalMonitorOnly;
    return AddMonitorSignal(signal.title, MakeOscUnits(signal.unit), MakeOscRange(minimum, maximum),
                            MakeOscConstValue(Currency::fromWhole(signal.precision)),
                            MakeOscConstOperations(*order, Currency::fromWhole(signal.value1),
                                                   Currency::fromWhole(signal.value2)),
                            MakeOscConstRange(demoBase, demoSpread), identities, *list, flags);
}

} // namespace

bool DefineMonitorSignals(quint8 Mode)
{
    QString error;
    const std::shared_ptr<const q740::TableData> data = q740::TableDefinitionData(&error);
    if (!data)
        return RaiseTableBuildError(error);

    TableState &tables = Tables();
    TableBuilderState &state = tableBuilderState();
    // These resets come before the loop because the row and register checks below compare against
    // the counters as they move on from these starting values.
    tables.TableRowCounter = 0;
    tables.MonitorRegisterCounter = 62;
    state.GroupNumber = 1;
    state.SignalBuildMode = Mode;
    const int modelIndex = FindModelIndex(driveState().DriveModelCode, 1);
    // Clears every identity binding from deiAbnormalState to PidOut_Addr, so an identity no signal
    // names stays at -1 after the build.
    for (int index = deiAbnormalState; index <= PidOut_Addr; ++index)
        tables.DependencyMap[size_t(index)] = -1;

    // Groups are found by the row they start and end on; a second group on the same row replaces
    // the first in the hash.
    QHash<int, const q740::MonitorGroup *> starts;
    QHash<int, const q740::MonitorGroup *> ends;
    for (const q740::MonitorGroup &group : data->monitorGroups) {
        starts.insert(group.firstRow, &group);
        ends.insert(group.lastRow, &group);
    }

    const q740::TableResolver resolver(*data);
    for (const q740::MonitorSignal &signal : data->monitorSignals) {
        if (const q740::MonitorGroup *group = starts.value(signal.row)) {
            // state.GroupNumber is the group due next; a group that appears in the data out of
            // that order stops the build.
            if (group->group != state.GroupNumber)
                return RaiseTableBuildError(q740::TableSourceError(
                    group->source, QStringLiteral("group %1 starts where group %2 is due").arg(group->group).arg(state.GroupNumber)));
            StartMonitorGroup(group->firstRegister);
        }
        // The register counter is read before the signal is defined, so address is the register
        // this signal occupies, whatever the counter holds afterwards.
        const quint16 address = tables.MonitorRegisterCounter;
        if (!defineSignal(Mode, signal, resolver, modelIndex))
            return false;
        // Defining the signal must bring the row counter to the data's row number, e.g. data row 5
        // must leave the counter at 5; a skipped or extra row stops the build here.
        if (tables.TableRowCounter != signal.row)
            return RaiseTableBuildError(q740::TableSourceError(
                signal.source, QStringLiteral("row %1 defined as row %2").arg(signal.row).arg(tables.TableRowCounter)));
        if (address != signal.registerAddress)
            return RaiseTableBuildError(q740::TableSourceError(
                signal.source, QStringLiteral("row %1: register %2 in the table, %3 from its group's first register")
                                   .arg(signal.row).arg(hexWord(signal.registerAddress), hexWord(address))));
        // A save id is set only when the data gives one, right after its row is defined.
        if (!signal.saveId.isEmpty())
            SetSignalSaveId(signal.saveId, signal.legacyIndex);
        // A group closes after its last signal, which may be the same row it started on.
        if (ends.contains(signal.row))
            EndMonitorGroup();
    }
    // On a rebuild (Mode not 0) the row count must match MonitorCount from the first build; the
    // message gives both numbers.
    if (Mode != 0 && tables.TableRowCounter != tables.MonitorCount)
        return RaiseTableBuildError(QStringLiteral("Rebuild defines fewer signals than the first build! Rows: %1 of %2")
                                        .arg(tables.TableRowCounter).arg(tables.MonitorCount));
    // A fault raised in a call that still returned true fails the build here through the builder
    // state.
    return !state.failed();
}

bool DefineMonitorListTexts(DESC_REC &Items, TOscListId ListId, quint8 EditType, int Row)
{
    Q_UNUSED(EditType);
    // Items are cleared first, so a fault leaves them empty or partly filled; Previous starts at
    // 0, so a leading 0xFFFF item gets value 1.
    Items.Clear();
    ListBuildState state{&Items, Row, 0};

    QString error;
    const std::shared_ptr<const q740::TableData> data = q740::TableDefinitionData(&error);
    if (!data)
        return RaiseTableBuildError(error);
    const PrmTable &table = Tables().MonitorTable;
    const q740::ListKind *kind = data->monitorList(q740::OscListIdName(ListId));
    // A missing or empty kind is a fault only on a list signal; on any other row Items stay empty
    // and the call succeeds.
    if (!kind || kind->items.isEmpty()) {
        if (IsListSignal(table, Row))
            return RaiseTableBuildError(QStringLiteral("Signal type is value list but no list found! Address: ")
                                        + QString::number(table.row(Row)->PRMADDR));
        return true;
    }
    Items.Reserve(int(kind->items.size()));
    // Items go in data order and stop at the first that fails.
    for (const q740::ListItem &item : kind->items)
        if (!AddMonitorListItem(item.text, item.value, item.ext, state))
            return false;
    return true;
}

bool AddMonitorListItem(const QString &Text, quint16 Value, const QString &Ext, ListBuildState &State)
{
    // 0xFFFF takes the previous value + 1, e.g. 0xFFFF, 5, 0xFFFF gives 1, 5, 6. Previous is
    // updated before the row check, so it moves on even when the item is refused.
    const quint16 value = Value == 0xFFFF ? quint16(State.Previous + 1) : Value;
    State.Previous = value;
    const PrmTable &table = Tables().MonitorTable;
    if (!IsListSignal(table, State.Row)) {
        const PRM_REC *record = table.row(State.Row);
        // A row with no record is reported as address 0.
        return RaiseTableBuildError(QStringLiteral("Error in list for Address: ")
                                    + QString::number(record ? record->PRMADDR : 0));
    }
    return AddPlainListItem(*State.Items, Text, value, Ext);
}

bool AddPlainListItem(DESC_REC &Items, const QString &Text, quint16 Value, const QString &Ext)
{
    // Once the build has failed no more items are added.
    if (tableBuilderState().failed())
        return false;
    // With 80 items already present the next one is refused, so a list holds at most
    // kMaxListItems.
    if (Items.TOTAL + 1 > q740::kMaxListItems)
        return RaiseTableBuildError(QStringLiteral("Parameter too many items listed, max = %1!").arg(q740::kMaxListItems));
    // Monitor item texts are kept as given, with no value prefix, all four enable flags set and
    // item data 0.
    Items.AddItem(Text, Value, {true, true, true, true}, Ext, 0);
    return true;
}
