/*
 * Stores the built-in definitions row by row into the shared tables of Tables(). Each add routine
 * takes the next row number from TableRowCounter and gets the record: a new one in mode 0, the one
 * reused in a rebuild. It then fills every field and checks the definition afterwards. The first
 * failed check is kept in the builder record inside tableBuildState(), and every later row,
 * version or model add then returns false at once, so a build stops at its first fault. Signal
 * rows also bind dependency indices to their row and take their register address from
 * MonitorRegisterCounter, which the group markers and the address flags move. Small helpers
 * assemble the scaling records that advanced signal rows carry.
 */
#include "model/TableBuilder.h"

#include "model/ModelEvents.h"
#include "model/TableBuildLog.h"
#include "model/TableBuildState.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"

namespace {

// Every builder routine reaches its progress and its fault through here, so they all share the one
// record inside tableBuildState().
TableBuilderState &builderState()
{
    return tableBuildState().Builder;
}

// The row text of the parameter messages: the register's high byte and the number, "3-15".
QString parameterRowText(const ParameterArgs &args)
{
    // Example: Address 0x0A05 and Number 12 give "10-12"; the low byte of the address plays no
    // part.
    return QString::number(args.Address >> 8) + QLatin1Char('-') + QString::number(args.Number);
}

// The checks of a stored parameter, on the argument values of the call.
bool checkParameter(const ParameterArgs &args)
{
    // The checks run in this order and stop at the first that fails, so a row with several faults
    // reports only the first, e.g. Min>Max before a zero divisor.
    const QString row = parameterRowText(args);
    // Equal bounds are allowed only for a row marked MONITOR_ONLY; reversed bounds are refused for
    // every row by the next check.
    if (args.Minimum == args.Maximum && !args.MONITOR_ONLY)
        return RaiseTableBuildError(QStringLiteral("Paramater List Error Min=Max List No. : ") + row);
    if (args.Minimum > args.Maximum)
        return RaiseTableBuildError(QStringLiteral("Paramater List Error Min>Max List No. : ") + row);
    if (args.Divisor.isZero())
        return RaiseTableBuildError(QStringLiteral("Range Step List Error List No. : ") + row);
    if (args.Divisor.isNegative())
        return RaiseTableBuildError(QStringLiteral("Range Step List Error List < 0 NO. : ") + row);
    const bool hasDisabledValue = HasDisabledValueEditType(args.EDIT_TYPE);
    static const char *const kDefaultTexts[4] = {
        "Default Value Control Mode 1 not in Range List Parameter No: ",
        "Default Value Control Mode 2 not in Range List Parameter No: ",
        "Default Value Control Mode 3 not in Range List Parameter No: ",
        "Default Value Control Mode 4 not in Range List Parameter No: ",
    };
    for (size_t mode = 0; mode < 4; ++mode) {
        const Currency value = args.Defaults[mode];
        // A default outside the range passes only when the edit type has a disabled value and the
        // default is exactly that value. Example: with range 0 to 100 and DisabledValue -1, a
        // default of -1 passes for such a type and fails for any other.
        if ((value < args.Minimum || value > args.Maximum) && !(hasDisabledValue && value == args.DisabledValue))
            return RaiseTableBuildError(QLatin1String(kDefaultTexts[mode]) + row);
    }
    if (args.EDIT_TYPE != PrmEditType::List && !IsEditableEditType(args.EDIT_TYPE))
        return RaiseTableBuildError(QStringLiteral("Parameter Type is not Valid List Parameter No: ") + row);
    // StepSize 1, the ParameterArgs default, counts as no step given, so a stepped row must set
    // another step.
    if ((args.EDIT_TYPE == PrmEditType::Stepped || args.EDIT_TYPE == PrmEditType::SteppedDisabled)
        && args.StepSize == 1_cy)
        return RaiseTableBuildError(QStringLiteral("Resolution not set for List Type Parameter No: ") + row);
    if (hasDisabledValue) {
        // -1, the ParameterArgs default, counts as no disabled value given.
        if (args.DisabledValue == -1_cy)
            return RaiseTableBuildError(QStringLiteral("Disabled Value not set for List Parameter No: ") + row);
        if (args.DisabledText.isEmpty())
            return RaiseTableBuildError(QStringLiteral("Disabled Text not set for List Parameter No: ") + row);
    }
    return true;
}

bool checkSignal(const MonitorParameterArgs &args, int row)
{
    const QString number = QString::number(row);
    // The signal checks differ from the parameter checks: the address fault names the title, not
    // the row; equal bounds pass; only a zero divisor is refused; and no disabled value excuses a
    // default.
    if (args.Address < 62)
        return RaiseTableBuildError(QStringLiteral("Memory address for \"") + args.Title
                                    + QStringLiteral("\" is below base address."));
    if (args.Minimum > args.Maximum)
        return RaiseTableBuildError(QStringLiteral("OSCILLOSCOPE LIST ERROR MIN>MAX LIST NO. :") + number);
    if (args.Divisor.isZero())
        return RaiseTableBuildError(QStringLiteral("OSCILLOSCOPE RANGE STEP LIST ERROR LIST NO. :") + number);
    static const char *const kDefaultTexts[4] = {
        "OSCILLOSCOPE DEFAULT VALUE VF not in Range LIST NO :",
        "OSCILLOSCOPE DEFAULT VALUE PG not in Range LIST NO :",
        "OSCILLOSCOPE DEFAULT VALUE FL not in Range LIST NO :",
        "OSCILLOSCOPE DEFAULT VALUE FLPG not in Range LIST NO :",
    };
    for (size_t mode = 0; mode < 4; ++mode) {
        const Currency value = args.Defaults[mode];
        if (value < args.Minimum || value > args.Maximum)
            return RaiseTableBuildError(QLatin1String(kDefaultTexts[mode]) + number);
    }
    return true;
}

void setRange(PRM_REC &record, Currency divisor, Currency minimum, Currency maximum, const QString &unit)
{
    SetRangeValue(record.Range_Step, rkDivisor, divisor);
    SetRangeValue(record.Range_Step, rkMaximum, maximum);
    SetRangeValue(record.Range_Step, rkMinimum, minimum);
    SetRangeUnit(record.Range_Step, unit);
}

// The record for row R of a table in the build mode: a new one, counted in the table, in a first
// build (Mode 0); the one the first build allocated in a rebuild; null (with the fault kept) when
// the row cannot be stored.
PRM_REC *rowRecord(PrmTable &table, int row, quint8 mode, const QString &what)
{
    // Mode 0 puts a fresh record at the row and sets the table count to that row, so with
    // ascending rows the count is the last row stored.
    if (mode == 0) {
        PRM_REC *record = table.setRow(row, std::make_unique<PRM_REC>());
        table.setCount(row);
        return record;
    }
    // A rebuild reuses the record at the row; a row past the count the first build left gives
    // null, and the kept fault stops the rebuild there.
    PRM_REC *record = row <= table.count() ? table.row(row) : nullptr;
    if (!record)
        RaiseTableBuildError(QStringLiteral("Rebuild defines more %1 than the first build! Row: %2").arg(what).arg(row));
    return record;
}

// The fields a parameter row and a signal row take alike from their arguments (ParameterArgs,
// MonitorParameterArgs): place, title, per-mode defaults and visibility, edit and help type,
// versions and range.
template <class Args>
void setSharedFields(PRM_REC &record, int row, const Args &args)
{
    // Index and Num both hold the row number; Num is cut to 16 bits.
    record.Index = row;
    record.Num = quint16(row);
    record.Menu = args.Menu;
    record.Menu_Sub = args.Menu_Sub;
    record.PRMADDR = args.Address;
    record.Title = args.Title;
    // Only the four control-mode columns are set here; any further column of Value_Index is left
    // to the caller.
    for (size_t mode = 0; mode < 4; ++mode) {
        record.Value_Index[mode] = args.Defaults[mode];
        record.Visible_M1[mode] = args.Visible[mode];
    }
    record.EDIT_TYPE = args.EDIT_TYPE;
    record.HELP_TYPE = args.HELP_TYPE;
    record.FLASHNO_INDEX = args.Versions;
    record.MONITOR_ONLY = args.MONITOR_ONLY;
    record.IsContinuation = args.IsContinuation;
    setRange(record, args.Divisor, args.Minimum, args.Maximum, args.Units);
}

} // namespace

// ---- Builder state -------------------------------------------------------------------------------

TableBuilderState &tableBuilderState()
{
    return builderState();
}

// Only the first fault of a build is kept and logged; later calls change nothing but still return
// false, so the text names the definition where the build stopped.
bool RaiseTableBuildError(const QString &Text)
{
    TableBuilderState &state = builderState();
    if (state.ErrorText.isEmpty()) {
        // An empty text is replaced so that failed() still turns true and the build stops.
        state.ErrorText = Text.isEmpty() ? QStringLiteral("Table build error") : Text;
        qCWarning(lcTableBuild).noquote() << "table build stopped:" << state.ErrorText;
    }
    return false;
}

void ClearTableBuildError()
{
    builderState().ErrorText.clear();
}

DependencyIndexSet DependencySet(std::initializer_list<TDependencyIndex> Members)
{
    DependencyIndexSet set;
    // A repeated member sets the same bit again; a member at or above kDependencyIndexCount makes
    // std::bitset::set throw std::out_of_range.
    for (const TDependencyIndex member : Members)
        set.set(size_t(member));
    return set;
}

quint8 ParameterFlagBits(std::initializer_list<ParameterFlagBit> Flags)
{
    quint8 bits = 0;
    // Example: {pafAdvanced, pafMonitorOnly} gives 0x01 | 0x04 = 0x05.
    for (const ParameterFlagBit flag : Flags)
        bits |= quint8(1u << flag);
    return bits;
}

// ---- Parameters ----------------------------------------------------------------------------------

bool AddParameter(quint8 Mode, const ParameterArgs &Args)
{
    TableState &tables = Tables();
    TableBuilderState &state = builderState();
    // A disabled builder or a build that has already failed adds nothing; only the disabled case
    // returns false without a kept fault.
    if (!tables.TableBuildEnabled || state.failed())
        return false;

    // The shared row counter advances before any check, so a refused row still uses up its number.
    const int row = ++tables.TableRowCounter;
    if (Mode == 0) {
        // A row number that does not follow the rows counted so far would leave a gap or overwrite a
        // row; the table's own count is held to the same order.
        if (row != state.LastParameterRowNumber + 1 || row != tables.ParameterCount + 1)
            return RaiseTableBuildError(
                QStringLiteral("Parameter list should be an ascending order with stepsize of 1! ") + QString::number(row));
        // The row number is noted before the limit check, and the limit is checked before any
        // record is allocated.
        state.LastParameterRowNumber = quint16(row);
        if (tables.ParameterCount + 1 > kMaxParameterRows)
            return RaiseTableBuildError(QStringLiteral("Maximum number of parameters exceeded!"));
    }
    // In a rebuild this is the record from the first build, so every field below is written again
    // rather than kept from the previous selection.
    PRM_REC *record = rowRecord(tables.ParameterTable, row, Mode, QStringLiteral("parameters"));
    if (!record)
        return false;

    setSharedFields(*record, row, Args);
    record->SHT = Args.SHT;
    record->PRMNUM = Args.Number;
    record->PARAMETER_ID = Args.Id;
    record->SaveId = Args.Id;
    record->RUNNING = Args.RUNNING;
    record->KVA_TOTAL = Args.KVA_TOTAL;
    record->KVA_VOLTAGE = Args.KVA_VOLTAGE;
    record->ADVANCED = Args.ADVANCED;
    record->APPLICATION_ID = Args.Applications;
    record->ENGINEERING = Args.ENGINEERING;
    record->StepSize = Args.StepSize;
    record->DisabledValue = Args.DisabledValue;
    record->DisabledText = Args.DisabledText;
    record->PrmListId = Args.PrmListId;
    // These fields have no argument; they get fixed values so that a reused record keeps nothing
    // an earlier build wrote into them.
    record->AutomaticTimeUnits = ktuSec;
    record->DemoModeBase = Currency();
    record->DemoModeRange = 0;
    record->LegacyIndex = -1;
    record->Mask = 0;
    record->Shift = 0;
    record->OscListId = oliNone;
    record->PowerFormat = pofNone;
    record->TimeFormat = tifNone;
    record->Refresh_Prm = false;

    // Consecutive rows with the same group letter and sub-letter share one tree index; each change
    // raises it. Example: rows keyed A1, A1, B1, A1 after a B2 row numbered 5 get 6, 6, 7, 8,
    // since a group met again counts as new.
    tables.GroupKey = QString(Args.Menu) + Args.Menu_Sub;
    if (tables.GroupKey != tables.PreviousGroupKey) {
        tables.PreviousGroupKey = tables.GroupKey;
        ++tables.SubGroupNumber;
    }
    record->intTreeMainIndex = tables.SubGroupNumber;

    // The default snapshot and the drive-value column start from the active control mode's
    // default, in the first build too: the program's one build at start must leave the values a
    // rebuild would. Copied per row: the checks below also go row by row.
    const size_t active = size_t(qBound(0, int(driveState().ControlModeColumn), 3));
    record->Value_Index[kDefaultColumn] = record->Value_Index[active];
    record->Value_Index[kDriveValueColumn] = record->Value_Index[active];

    // The check runs after the row is stored: a failing row stays in the table fully written, and
    // the kept fault stops every later add.
    return checkParameter(Args);
}

QString ParameterIdentifier(QChar Group, quint16 Number)
{
    // Example: 'Z' and 120 give "25-120", as the width 2 is only a minimum; 'd' and 120 give
    // "@@-120", since only capitals map to digits.
    const char16_t letter = Group.unicode();
    const QString digits = letter >= u'A' && letter <= u'Z'
        ? QStringLiteral("%1").arg(int(letter - u'A'), 2, 10, QLatin1Char('0'))
        : QStringLiteral("@@");
    return digits + QLatin1Char('-') + QStringLiteral("%1").arg(Number, 2, 10, QLatin1Char('0'));
}

bool AddParameterEx(quint8 Mode, const ParameterExArgs &Args)
{
    ParameterArgs args;
    args.SHT = 0;
    args.Menu = Args.Group;
    args.Menu_Sub = QLatin1Char('1');
    args.Number = Args.Number;
    args.Address = Args.Address;
    args.Id = ParameterIdentifier(Args.Group, Args.Number);
    args.Title = Args.Title;
    args.Units = Args.Units;
    // One default for all four control modes; AddParameter then copies it into the snapshot and
    // drive-value columns too.
    args.Defaults.fill(Args.Default);
    args.Minimum = Args.Minimum;
    args.Maximum = Args.Maximum;
    args.Divisor = Args.Divisor;
    args.Visible = {true, true, true, true};
    args.EDIT_TYPE = Args.EDIT_TYPE;
    args.HELP_TYPE = 1;
    // ADVANCED is stored as 1, the other flags as booleans. Example: Flags 0x14 (bits 2 and 4)
    // sets only MONITOR_ONLY and RUNNING.
    args.ADVANCED = (Args.Flags & (1u << pafAdvanced)) ? 1 : 0;
    args.KVA_VOLTAGE = Args.Flags & (1u << pafVoltageDependent);
    args.MONITOR_ONLY = Args.Flags & (1u << pafMonitorOnly);
    args.KVA_TOTAL = Args.Flags & (1u << pafModelDependent);
    args.RUNNING = Args.Flags & (1u << pafRunTimeChangeable);
    args.Versions = Args.Versions;
    args.Applications = Args.Applications;
    args.ENGINEERING = 0;
    args.StepSize = Args.StepSize;
    args.DisabledValue = Args.DisabledValue;
    args.DisabledText = Args.DisabledText;
    args.IsContinuation = Args.IsContinuation;
    args.PrmListId = Args.PrmListId;
    const bool added = AddParameter(Mode, args);
    // Advances even when AddParameter refused the row.
    ++Tables().MonitorRegisterCounter;
    return added;
}

// ---- Monitor signals -----------------------------------------------------------------------------

bool AddMonitorParameter(quint8 Mode, const MonitorParameterArgs &Args)
{
    TableState &tables = Tables();
    TableBuilderState &state = builderState();
    if (!tables.TableBuildEnabled || state.failed())
        return false;

    const int row = ++tables.TableRowCounter;
    if (Mode == 0) {
        // Mode 0 keeps two counts in step: the builder's SignalRowsCounted and the table's
        // MonitorCount must agree, and the new row must follow them. Example: with both at 9, the
        // counter must give 10.
        if (state.SignalRowsCounted != tables.MonitorCount || row != tables.MonitorCount + 1)
            return RaiseTableBuildError(QStringLiteral("Oscilloscope list should be an ascending order with stepsize of 1!"));
        ++state.SignalRowsCounted;
        if (tables.MonitorCount + 1 > kMaxMonitorRows)
            return RaiseTableBuildError(QStringLiteral("Maximum number of oscilloscope U1/U2 parameters exceeded!"));
    }
    PRM_REC *record = rowRecord(tables.MonitorTable, row, Mode, QStringLiteral("signals"));
    if (!record)
        return false;

    setSharedFields(*record, row, Args);
    // A signal's PRMNUM is its row number, not a number from its definition.
    record->PRMNUM = quint16(row);
    record->DemoModeBase = Args.DemoModeBase;
    record->DemoModeRange = Args.DemoModeRange;
    record->Mask = Args.Mask;
    record->Shift = Args.Shift;
    record->OscListId = Args.OscListId;
    // Signal rows carry none of the parameter-only settings: fixed values overwrite whatever a
    // reused record held, and SaveId is emptied so that SetSignalSaveId can set it again on each
    // build.
    record->ADVANCED = 0;
    record->APPLICATION_ID = FlashSetRange(1, 9);
    record->DisabledText = QStringLiteral("Off");
    record->DisabledValue = -1_cy;
    record->ENGINEERING = 0;
    record->KVA_TOTAL = false;
    record->KVA_VOLTAGE = false;
    record->RUNNING = false;
    record->LegacyIndex = -1;
    record->PARAMETER_ID.clear();
    record->SaveId.clear();
    record->PowerFormat = pofNone;
    record->PrmListId = pliNone;
    record->SHT = 0;
    record->StepSize = 1_cy;
    record->TimeFormat = tifNone;
    record->Dependencies = {deiNone, deiNone};

    // Each identity in the set points DependencyMap at this row; a later row naming the same
    // identity replaces it, so the last definition wins. Members below deiAbnormalState or above
    // PidOut_Addr are not looked at.
    for (int index = deiAbnormalState; index <= PidOut_Addr; ++index)
        if (Args.Identities.test(size_t(index)))
            tables.DependencyMap[size_t(index)] = row;

    // As with parameters, the row is stored before its checks run.
    return checkSignal(Args, row);
}

bool AddSignalRow(quint8 Mode, const SignalRowArgs &Args)
{
    MonitorParameterArgs args;
    args.Menu = QLatin1Char('U');
    args.Menu_Sub = QLatin1Char('1');
    // The row takes the current register counter as its address, and the counter moves only after
    // the add and only with AdvanceAddress. Example: from 100, rows with AdvanceAddress false,
    // false, true, true get 100, 100, 100, 101.
    args.Address = Tables().MonitorRegisterCounter;
    args.Title = Args.Title;
    args.Units = Args.Units;
    // Every default equals the minimum, so the default check passes whenever Minimum is not above
    // Maximum.
    args.Defaults.fill(Args.Minimum);
    args.Minimum = Args.Minimum;
    args.Maximum = Args.Maximum;
    args.Divisor = Args.Divisor;
    args.Visible = {true, true, true, true};
    args.EDIT_TYPE = Args.EDIT_TYPE;
    args.HELP_TYPE = 1;
    args.Versions = FlashSetRange(0, 255);
    args.DemoModeBase = Args.DemoBase;
    args.DemoModeRange = Args.DemoRange;
    args.Identities = Args.Identities;
    args.MONITOR_ONLY = Args.MonitorOnly;
    args.Mask = Args.Mask;
    args.Shift = Args.Shift;
    args.IsContinuation = Args.IsContinuation;
    args.OscListId = Args.OscListId;
    const bool added = AddMonitorParameter(Mode, args);
    if (Args.AdvanceAddress)
        ++Tables().MonitorRegisterCounter;
    return added;
}

bool AddMonitorSignal(const QString &Title, const TAdvancedOscUnits &Units, const TAdvancedOscRange &Range,
                      const TAdvancedOscValue &Precision, const TAdvancedOscOperations &Operations,
                      const TAdvancedOscRange &Demo, const DependencyIndexSet &Identities, TOscListId OscListId,
                      quint8 Flags)
{
    SignalRowArgs args;
    args.Title = Title;
    args.Units = Units.Text;
    // Only the constant parts of Range become the plain bounds; a maximum bound to an index stays
    // in AdvancedOscRange, copied below.
    args.Minimum = Range.Minimum.Value;
    args.Maximum = Range.Maximum.Value;
    args.Divisor = 1_cy;
    args.EDIT_TYPE = SignalEditType::Advanced;
    args.DemoBase = Demo.Minimum.Value;
    // The spread is the whole part of Demo's Maximum held to 0 to 255: DemoHalfScaleSpread(300)
    // gives 255, DemoFixed gives 0.
    args.DemoRange = quint8(qBound(qint64(0), Demo.Maximum.Value.truncated(), qint64(255)));
    args.Identities = Identities;
    args.AdvanceAddress = Flags & kSignalAdvancesAddress;
    args.IsContinuation = Flags & kSignalContinuation;
    args.MonitorOnly = Flags & kSignalMonitorOnly;
    args.Mask = 0xFFFF;
    args.Shift = 0;
    args.OscListId = OscListId;
    // Takes SignalBuildMode, not a Mode argument: the signal-table build must set it before its
    // first AddMonitorSignal.
    if (!AddSignalRow(builderState().SignalBuildMode, args))
        return false;
    // TableRowCounter now names the row just added, whose scaling records are filled here.
    PRM_REC *record = Tables().MonitorTable.row(Tables().TableRowCounter);
    if (!record)
        return false;
    record->AdvancedOscOperations = Operations;
    record->AdvancedOscPrecision = Precision;
    record->AdvancedOscRange = Range;
    record->AdvancedOscUnits = Units;
    return true;
}

bool AddPlaceholderSignal(quint8 Mode)
{
    SignalRowArgs args;
    // AdvanceAddress stays false, so a placeholder does not move the register counter and the next
    // row shares its address.
    args.Title = QStringLiteral("NOT USED");
    args.Minimum = 0_cy;
    args.Maximum = 1_cy;
    args.Divisor = 1_cy;
    args.EDIT_TYPE = SignalEditType::Number;
    args.Mask = 0;
    args.Shift = 0;
    args.OscListId = oliNone;
    return AddSignalRow(Mode, args);
}

void SetSignalSaveId(const QString &Key, int LegacyIndex)
{
    TableState &tables = Tables();
    // Works on the row at TableRowCounter, so it must follow the add of the signal it names. The
    // first non-empty key on a row stays; AddMonitorParameter empties SaveId, so every build sets
    // it anew.
    PRM_REC *record = tables.MonitorTable.row(tables.TableRowCounter);
    const QString key = Key.trimmed();
    if (!record || !record->SaveId.isEmpty() || key.isEmpty())
        return;
    record->SaveId = key;
    record->LegacyIndex = LegacyIndex;
}

void StartMonitorGroup(int Address)
{
    TableState &tables = Tables();
    const int group = builderState().GroupNumber;
    // GroupNumber advances only in EndMonitorGroup, so starts and ends must pair: two starts in a
    // row rewrite the same group's FirstRow.
    if (group < 1 || group > kMonitorGroupCount)
        return;
    // FirstRow is the row the next add will take.
    tables.MonitorGroups[size_t(group)].FirstRow = tables.TableRowCounter + 1;
    if (Address != -1)
        tables.MonitorRegisterCounter = quint16(Address);
}

void EndMonitorGroup()
{
    TableState &tables = Tables();
    int &group = builderState().GroupNumber;
    if (group < 1 || group > kMonitorGroupCount)
        return;
    // LastRow is the row added last, so a group with no rows gets LastRow one below FirstRow.
    // After group 9 ends the number is 10, and both markers then do nothing.
    tables.MonitorGroups[size_t(group)].LastRow = tables.TableRowCounter;
    ++group;
}

quint8 SignalFlags(quint8 N)
{
    // Bit 0 is kSignalAdvancesAddress. Example: N 1 gives 0x03 (advance and continuation), N 2
    // gives 0x05 (advance and monitor-only), N 0 and any N above 7 give 0x01.
    if (N > 7)
        return 1;
    return quint8((1u << N) | 1u);
}

// ---- Scaling records -----------------------------------------------------------------------------

TAdvancedOscIndex ClearOscIndex()
{
    // An index record bound to no dependency, read as a plain value.
    return {deiNone, aitValue};
}

TAdvancedOscValue ClearOscValue()
{
    return {ClearOscIndex(), Currency()};
}

TAdvancedOscUnits ClearOscUnits()
{
    return {ClearOscIndex(), QString()};
}

TAdvancedOscOperations ClearOscOperations()
{
    // Cleared operations keep the divide-then-multiply order with two cleared values.
    return {aooDivideThenMultiply, ClearOscValue(), ClearOscValue()};
}

TAdvancedOscRange ClearOscRange()
{
    return {ClearOscValue(), ClearOscValue()};
}

TAdvancedOscValue MakeOscConstValue(Currency C)
{
    return {ClearOscIndex(), C};
}

TAdvancedOscValue MakeOscIndexValue(TDependencyIndex Index, TAdvancedOscIndexType IndexType)
{
    return {{Index, IndexType}, Currency()};
}

TAdvancedOscUnits MakeOscUnits(const QString &Text)
{
    return {ClearOscIndex(), Text};
}

TAdvancedOscOperations MakeOscOperations(TAdvancedOscOrder Order, const TAdvancedOscValue &Value1,
                                         const TAdvancedOscValue &Value2)
{
    return {Order, Value1, Value2};
}

TAdvancedOscOperations MakeOscConstOperations(TAdvancedOscOrder Order, Currency C1, Currency C2)
{
    return MakeOscOperations(Order, MakeOscConstValue(C1), MakeOscConstValue(C2));
}

TAdvancedOscRange MakeOscRange(const TAdvancedOscValue &Minimum, const TAdvancedOscValue &Maximum)
{
    TAdvancedOscRange range;
    range.Minimum = Minimum;
    range.Maximum = Maximum;
    return range;
}

TAdvancedOscRange MakeOscConstRange(Currency Minimum, Currency Maximum)
{
    return MakeOscRange(MakeOscConstValue(Minimum), MakeOscConstValue(Maximum));
}

TAdvancedOscRange MakeOscIndexRange(TDependencyIndex Index, TAdvancedOscIndexType IndexType, Currency Minimum)
{
    // The minimum is a constant; the maximum is read through the dependency index.
    return MakeOscRange(MakeOscConstValue(Minimum), MakeOscIndexValue(Index, IndexType));
}

TAdvancedOscOperations IdentityOperations()
{
    // Divide-then-multiply with 1 and 1 leaves the value unchanged.
    return MakeOscConstOperations(aooDivideThenMultiply, 1_cy, 1_cy);
}

TAdvancedOscOperations DivideByOperations(Currency C)
{
    return MakeOscConstOperations(aooDivideThenMultiply, C, 1_cy);
}

TAdvancedOscOperations BitOperations(int N)
{
    // Shift-then-mask with N as the first constant and 1 as the second.
    return MakeOscConstOperations(aooShiftThenMask, Currency::fromWhole(N), 1_cy);
}

TAdvancedOscRange UnitRange()
{
    return MakeOscConstRange(0_cy, 1_cy);
}

TAdvancedOscRange PercentRange()
{
    return MakeOscConstRange(0_cy, 100_cy);
}

TAdvancedOscRange WordRange()
{
    return MakeOscConstRange(0_cy, 65535_cy);
}

TAdvancedOscRange FrequencyRange()
{
    return MakeOscIndexRange(Max_Freq, aitValue, 0_cy);
}

TAdvancedOscRange SpeedRange()
{
    return MakeOscIndexRange(Max_RPM, aitValue, 0_cy);
}

TAdvancedOscRange VoltageRange()
{
    return MakeOscIndexRange(Max_Volt, aitValue, 0_cy);
}

TAdvancedOscRange DemoFixed(Currency X)
{
    // In demo records Minimum is the base and the whole part of Maximum the spread (see
    // AddMonitorSignal): here base X, spread 0.
    return MakeOscConstRange(X, 0_cy);
}

TAdvancedOscRange DemoHalfScale()
{
    return MakeOscConstRange(65535_cy, 0_cy);
}

TAdvancedOscRange DemoHalfScaleSpread(int N)
{
    // Base 65535 with a spread of N.
    return MakeOscConstRange(65535_cy, Currency::fromWhole(N));
}

// ---- Versions and models -------------------------------------------------------------------------

bool AddFlashVersion(quint16 Index, quint16 FlashNum, const QString &Name, const QString &Display)
{
    TableState &tables = Tables();
    if (!tables.TableBuildEnabled || builderState().failed())
        return false;
    // The count rises before the checks, so a refused index still counts; a repeated index
    // replaces the earlier entry and counts again.
    if (++tables.FlashVersionCount > kMaxFlashVersions)
        return RaiseTableBuildError(QStringLiteral("Maximum number of flash versions exceeded."));
    if (Index >= kMaxFlashVersions)
        return RaiseTableBuildError(QStringLiteral("Invalid flash version index."));
    auto record = std::make_unique<FLASH_REC>();
    record->Num = quint8(Index);
    record->FlashNum = FlashNum;
    record->FlashStr = Name;
    const QString display = Display.trimmed();
    // Example: a Display of only spaces trims to empty, so Name is shown.
    record->FlashVersionDisplay = display.isEmpty() ? Name : display;
    tables.FlashVersionTable[Index] = std::move(record);
    // The index added last, which need not be the largest.
    tables.LastFlashVersionIndex = Index;
    return true;
}

bool AddDriveModel(quint16 Index, int Code, const QString &Name, int CodeMax)
{
    TableState &tables = Tables();
    if (!tables.TableBuildEnabled || builderState().failed())
        return false;
    // Drive models use 1 to kMaxDriveModels; index 0 is refused.
    if (Index == 0 || Index > kMaxDriveModels)
        return RaiseTableBuildError(QStringLiteral("Invalid device model index."));
    // A repeated index replaces the earlier entry and still raises the count.
    ++tables.DriveModelCount;
    auto record = std::make_unique<INVERTER_REC>();
    record->Num = quint8(Index);
    record->InvNum.Minimum = Code;
    // Example: Code 40 with CodeMax 45 stands for codes 40 to 45; CodeMax -1 narrows it to 40
    // alone.
    record->InvNum.Maximum = CodeMax == -1 ? Code : CodeMax;
    record->InvStr = Name;
    tables.DriveModelTable[Index] = std::move(record);
    return true;
}

// ---- Start and end -------------------------------------------------------------------------------

void PrepareTableBuild()
{
    emit StateEvents().captionChanged(QString::fromLatin1(kTableBuildCaption));
    RefreshUnitDependencies();
}

void FreeParameterTables()
{
    TableState &tables = Tables();
    // The project information lines keep their slots; only their text is cleared.
    for (INFO_REC &line : projectState().ProjectInfoLines)
        line.LINE.clear();
    tables.ParameterTable.clear();
    tables.MonitorTable.clear();
    // Version and model slots are reset one by one, with their counts set back to 0; the parameter
    // and signal tables are cleared whole.
    for (auto &entry : tables.FlashVersionTable)
        entry.reset();
    tables.FlashVersionCount = 0;
    for (auto &entry : tables.DriveModelTable)
        entry.reset();
    tables.DriveModelCount = 0;
}
