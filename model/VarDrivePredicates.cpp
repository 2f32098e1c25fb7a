/*
 * Answers questions about single rows of a PrmTable by reading the row's PRM_REC. Most go through
 * validRow, so a row outside 1..count yields false, -1 or an empty value instead of a bad access.
 * Kind predicates compare EDIT_TYPE against fixed sets of edit types. Visibility combines the
 * record's FLASHNO_INDEX bits, its ADVANCED level and its Visible_M1 flags with the shared
 * driveState() and programOptions(). Values spread over several rows are walked with
 * NextParameterRow, which IsDisabledValue uses to test every continuation row. The rest covers
 * range records, group captions, the legacy order of monitor signals and the drive model size
 * classes.
 */
#include "model/VarDrivePredicates.h"

#include "model/VarDriveState.h"
#include "platform/IPrompt.h"

#include <bitset>

namespace {

// Rows are numbered from 1, so row 0 and any row past count() give null; every other lookup here
// starts from this check.
const PRM_REC *validRow(const PrmTable &table, int row)
{
    return (row >= 1 && row <= table.count()) ? table.row(row) : nullptr;
}

// True when the valid row's EDIT_TYPE equals any entry of types; an invalid row or an empty list
// gives false.
bool editTypeIs(const PrmTable &table, int row, std::initializer_list<int> types)
{
    const PRM_REC *record = validRow(table, row);
    if (!record)
        return false;
    for (const int type : types) {
        if (record->EDIT_TYPE == type)
            return true;
    }
    return false;
}

} // namespace

// ---- Rows, columns and dependency indexes ------------------------------------------------------

bool IsValidParameterRow(const PrmTable &Table, int Row)
{
    return validRow(Table, Row) != nullptr;
}

bool IsValidSignalRow(const PrmTable &Table, int Row)
{
    return validRow(Table, Row) != nullptr;
}

bool IsValidColumn(int Column)
{
    return Column >= 0 && Column < kValueColumns;
}

bool IsModeColumn(int Column)
{
    return Column < 5;
}

int EffectiveColumn(int Column)
{
    // Columns 0 to 4 stand for themselves; any higher column follows the active control mode, so
    // with ControlModeColumn 2 both 5 and 9 resolve to 2.
    return Column < 5 ? Column : driveState().ControlModeColumn;
}

bool IsSignalIndex(int Index)
{
    return Index >= deiAbnormalState && Index <= PidOut_Addr;
}

bool IsParameterIndex(int Index)
{
    return Index >= deiAccelerationTime1 && Index <= deiPressure09;
}

bool IsMaximumIndex(int Index)
{
    return Index >= Max_AIn1 && Index <= Max_RPM;
}

bool IsSignalDependency(int Index)
{
    // An index in range whose map entry is -1 is not a dependency.
    return IsSignalIndex(Index) && Tables().BoundRow(Index) != -1;
}

bool IsParameterDependency(int Index)
{
    return IsParameterIndex(Index) && Tables().BoundRow(Index) != -1;
}

int BoundParameterRow(int Index)
{
    // Only a parameter index reaches the map; a signal index gives -1 here even when it is bound.
    return IsParameterIndex(Index) ? Tables().BoundRow(Index) : -1;
}

int BoundSignalRow(int Index)
{
    return IsSignalIndex(Index) ? Tables().BoundRow(Index) : -1;
}

// ---- Kinds of parameter rows -------------------------------------------------------------------

bool IsListParameter(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {PrmEditType::List});
}

bool IsTextParameter(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {PrmEditType::Text});
}

bool IsMultiRegisterParameter(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {PrmEditType::Long32Disabled, PrmEditType::Long32});
}

bool HasDisabledValueEditType(int EditType)
{
    // These five edit types reserve a disabled value; HasDisabledValue, IsDisabledText and
    // IsDisabledValue all rely on this set.
    return EditType == PrmEditType::TimeOfDay || EditType == PrmEditType::NumberDisabled
        || EditType == PrmEditType::SteppedDisabled || EditType == PrmEditType::Long32Disabled
        || EditType == PrmEditType::Temperature;
}

bool HasDisabledValue(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    return record && HasDisabledValueEditType(record->EDIT_TYPE);
}

bool HasStepSize(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {PrmEditType::Stepped, PrmEditType::SteppedDisabled});
}

bool IsTimeOfDayParameter(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {PrmEditType::TimeOfDay});
}

bool IsTemperatureUnitParameter(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {PrmEditType::Temperature});
}

bool IsPumpPressureParameter(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {PrmEditType::PumpPressure});
}

bool IsAlternationTimeParameter(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {PrmEditType::AlternationTime});
}

bool IsPumpUnitParameter(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {PrmEditType::PumpUnits});
}

bool IsMinutesParameter(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {PrmEditType::Minutes});
}

bool IsDateParameter(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {PrmEditType::Date});
}

bool IsEditableEditType(int EditType)
{
    // A bit set over 0..55; anything above is not editable.
    static const std::bitset<56> editable = [] {
        std::bitset<56> set;
        for (const int type : {0, 10, 11, 12, 13, 23, 24, 25, 30, 31, 32, 33, 40, 50})
            set.set(size_t(type));
        return set;
    }();
    // A negative or too large EditType fails the bounds test before test() is reached, so test()
    // never throws here.
    return EditType >= 0 && EditType < 56 && editable.test(size_t(EditType));
}

bool IsEditableParameter(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    return record && IsEditableEditType(record->EDIT_TYPE);
}

// ---- Kinds of signal rows ----------------------------------------------------------------------

bool IsNumericSignal(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {SignalEditType::Number});
}

bool IsCurrentSignal(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {SignalEditType::Current});
}

bool IsFrequencySignal(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {SignalEditType::Frequency});
}

bool IsVoltageSignal(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {SignalEditType::Voltage});
}

bool IsTemperatureSignal(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {SignalEditType::Temperature});
}

bool IsAIn1Signal(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {SignalEditType::AIn1});
}

bool IsAIn2Signal(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {SignalEditType::AIn2});
}

bool IsMultiRegisterSignal(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {SignalEditType::Long32, SignalEditType::Time32, SignalEditType::Power32});
}

bool IsTimeSignal(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    // A Time or Time32 row counts only when its TimeFormat is not tifNone.
    return record
        && (record->EDIT_TYPE == SignalEditType::Time || record->EDIT_TYPE == SignalEditType::Time32)
        && record->TimeFormat != tifNone;
}

bool IsPowerSignal(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    return record && record->EDIT_TYPE == SignalEditType::Power32 && record->PowerFormat != pofNone;
}

bool IsAdvancedSignal(const PrmTable &Table, int Row)
{
    return editTypeIs(Table, Row, {SignalEditType::Advanced});
}

bool IsListSignal(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    // An Advanced row whose OscListId is not oliNone also counts as a list signal.
    return record
        && (record->EDIT_TYPE == SignalEditType::List
            || (record->EDIT_TYPE == SignalEditType::Advanced && record->OscListId != oliNone));
}

// ---- Access, visibility and editing ------------------------------------------------------------

bool IsParameterAccessible(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    // Rows with ADVANCED 1 or more are reachable only in factory mode; signals share the same rule
    // through IsSignalAccessible.
    return record && (record->ADVANCED < 1 || programOptions().FactoryMode);
}

bool IsSignalAccessible(const PrmTable &Table, int Row)
{
    return IsParameterAccessible(Table, Row);
}

namespace {

bool existsInSelectedVersion(const PRM_REC &record)
{
    const int version = driveState().SoftwareVersionIndex;
    // A version index outside 0..255 counts as absent; inside that range, the row exists when its
    // FLASHNO_INDEX bit for that index is set.
    return version >= 0 && version <= 255 && record.FLASHNO_INDEX.test(size_t(version));
}

} // namespace

bool IsParameterVisible(const PrmTable &Table, int Row, int Column, int Mode)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record || !existsInSelectedVersion(*record))
        return false;
    if (Mode == 0)
        return true;
    const int column = EffectiveColumn(Column);
    // Any Mode other than 0 and 1 gets only this test, so it behaves as mode 2. The column is
    // bounds-checked against Visible_M1 because EffectiveColumn passes a negative Column through
    // unchanged.
    if (IsParameterAccessible(Table, Row) && column >= 0 && column < int(record->Visible_M1.size())
        && record->Visible_M1[size_t(column)])
        return true;
    // Mode 1 still admits the row bound to deiCtValue when this test rejects it, for example when
    // the row is not accessible.
    return Mode == 1 && BoundParameterRow(deiCtValue) == Row;
}

bool IsParameterEnabled(const PrmTable &Table, int Row, int Column, int Mode)
{
    // Table.row is read directly because the visibility test has already proved the row valid.
    return IsParameterVisible(Table, Row, Column, Mode) && !Table.row(Row)->MONITOR_ONLY;
}

bool IsSignalAvailable(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    const int column = driveState().ControlModeColumn;
    // The record is tested first, so short-circuit evaluation keeps Visible_M1 from being read
    // through a null record.
    return record && IsSignalAccessible(Table, Row) && existsInSelectedVersion(*record)
        && column < int(record->Visible_M1.size()) && record->Visible_M1[column];
}

// ---- Disabled values and ranges ----------------------------------------------------------------

bool IsDisabledText(const PrmTable &Table, int Row, const QString &Text)
{
    // Compares with the row's DisabledText only for edit types that reserve a disabled value.
    return HasDisabledValue(Table, Row) && Text == Table.row(Row)->DisabledText;
}

bool IsDisabledValue(const PrmTable &Table, int Row, int Column)
{
    if (!HasDisabledValue(Table, Row) || !IsValidColumn(Column))
        return false;
    // Example: row 10 with continuation rows 11 and 12 checks 10, 11 and 12, then stops because
    // row 13 is not a continuation; any row off its DisabledValue gives false at once.
    int row = Row;
    do {
        const PRM_REC *record = Table.row(row);
        if (record->Value_Index[size_t(Column)] != record->DisabledValue)
            return false;
    } while (!NextParameterRow(Table, row, true));
    return true;
}

// ---- Continuation rows -------------------------------------------------------------------------

bool NextParameterRow(const PrmTable &Table, int &Row, bool Advance)
{
    if (Advance)
        ++Row;
    const PRM_REC *record = validRow(Table, Row);
    // Running past the table's end also counts as a stop, so a loop over the last value in the
    // table ends there.
    return !record || !record->IsContinuation;
}

bool NextSignalRow(const PrmTable &Table, int &Row, bool Advance)
{
    return NextParameterRow(Table, Row, Advance);
}

// ---- List items --------------------------------------------------------------------------------

int FindListItem(const DESC_REC &Items, Currency Value)
{
    // TOTAL is capped at the TRVALUE size, so a larger count never reads past the vector.
    const int total = qMin(Items.TOTAL, int(Items.TRVALUE.size()));
    for (int i = 0; i < total; ++i) {
        // Each register value is converted to a whole Currency before comparing. For example,
        // items {0, 1, 5} and Value 5 give index 2, and a repeated value returns its first index.
        if (Currency::fromWhole(Items.TRVALUE[size_t(i)]) == Value)
            return i;
    }
    return -1;
}

int ListIndexOfValue(const PrmTable &Table, int Row, Currency Value)
{
    // Non-list rows, invalid ones included, give -1 without reading ValueSTR.
    if (!IsListParameter(Table, Row))
        return -1;
    return FindListItem(Table.row(Row)->ValueSTR, Value);
}

// ---- Range record ------------------------------------------------------------------------------

bool HasRange(TPrmRangeStep &Range, bool Create)
{
    // Only the first element is created, with default values; an existing list is left untouched.
    if (Range.Ranges.empty() && Create)
        Range.Ranges.emplace_back();
    return !Range.Ranges.empty();
}

bool HasRange(const TPrmRangeStep &Range)
{
    return !Range.Ranges.empty();
}

Currency GetRangeValue(const TPrmRangeStep &Range, int Kind)
{
    // The divisor lives outside Ranges, so it is returned even when no range exists.
    if (Kind == rkDivisor)
        return Range.Divisor;
    if (Range.Ranges.empty())
        return Currency();
    // Any Kind other than rkMaximum and rkDivisor reads the minimum.
    return Kind == rkMaximum ? Range.Ranges.front().Maximum : Range.Ranges.front().Minimum;
}

void SetRangeValue(TPrmRangeStep &Range, int Kind, Currency Value)
{
    // Setting the divisor never creates a range; the other kinds create the first range if needed
    // and then write into it.
    if (Kind == rkDivisor) {
        Range.Divisor = Value;
        return;
    }
    HasRange(Range, true);
    if (Kind == rkMaximum)
        Range.Ranges.front().Maximum = Value;
    else
        Range.Ranges.front().Minimum = Value;
}

QString GetRangeUnit(const TPrmRangeStep &Range)
{
    return Range.Ranges.empty() ? QString() : Range.Ranges.front().Ext;
}

void SetRangeUnit(TPrmRangeStep &Range, const QString &Text)
{
    // Creates the first range when it is missing, so front() has an element.
    HasRange(Range, true);
    Range.Ranges.front().Ext = Text;
}

// ---- Group captions and keys -------------------------------------------------------------------

QString GroupName(const QString &Key)
{
    static const char *const captions[][2] = {
        {"a1", "00:Basic"},
        {"b1", "01:V/F Control"},
        {"c1", "02:IM Motor"},
        {"d1", "03:External Digital Input and Output"},
        {"e1", "04:External Analog Input and Output"},
        {"f1", "05:Multi-Speed"},
        {"g1", "06:Automatic Operation"},
        {"h1", "07:Start/Stop"},
        {"i1", "08:Protection"},
        {"j1", "09:Communication"},
        {"k1", "10:PID"},
        {"l1", "11:Auxiliary"},
        {"m1", "12:Monitoring"},
        {"n1", "13:Maintenance"},
        {"o1", "14:PLC Setting"},
        {"p1", "15:PLC Monitoring"},
        {"q1", "16:LCM Function"},
        {"r1", "17:Automatic Tuning"},
        {"s1", "18:Slip Compensation"},
        {"t1", "19:Wobble Frequency"},
        {"u1", "20:Speed Control"},
        {"v1", "21:Torque Limit"},
        {"w1", "22:IPM Motor"},
        {"x1", "23:Pump & HVAC"},
        {"y1", "24:1 to 8 Pump Card"},
    };
    // A linear search with a case-insensitive key match, so "A1" and "a1" give the same caption.
    for (const auto &caption : captions) {
        if (Key.compare(QLatin1String(caption[0]), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(caption[1]);
    }
    return QStringLiteral("<->");
}

QString FormatSignalKey(const PrmTable &Table, int Row)
{
    const PRM_REC *record = validRow(Table, Row);
    if (!record)
        return QStringLiteral("N/A");
    // PRMNUM is zero-padded to at least three digits, so 7 becomes "-007" after the Menu and
    // Menu_Sub text.
    return QString(record->Menu) + record->Menu_Sub
        + QStringLiteral("-%1").arg(record->PRMNUM, 3, 10, QLatin1Char('0'));
}

// ---- Order of monitor signals ------------------------------------------------------------------

TLegacyIndexToNumArray BuildLegacySignalOrder()
{
    const PrmTable &table = Tables().MonitorTable;
    const int count = Tables().MonitorCount;
    // A negative count yields an empty order.
    TLegacyIndexToNumArray order(size_t(qMax(count, 0)));
    int gapCursor = 0; // the row last placed to fill a gap
    // Example: rows 1..4 with LegacyIndex 1, -1, 0, -1 place row 3 at position 0 and row 1 at
    // position 1; the unpositioned rows 2 and 4 then fill positions 2 and 3.
    for (int position = 0; position < count; ++position) {
        TLegacyIndexToNum &entry = order[size_t(position)];
        // Two rows may share a legacy position; the first one holds it.
        for (int row = 1; row <= count; ++row) {
            const PRM_REC *record = validRow(table, row);
            if (record && record->LegacyIndex == position) {
                entry = {position, row};
                break;
            }
        }
        if (entry.Num != -1)
            continue;
        // The gap search resumes after the last filler row, so each row without a legacy position
        // fills at most one gap, in table order.
        for (int row = gapCursor + 1; row <= count; ++row) {
            const PRM_REC *record = validRow(table, row);
            if (record && record->LegacyIndex == -1) {
                entry = {-1, row};
                gapCursor = row;
                break;
            }
        }
        if (entry.Num == -1)
            gapCursor = count;
    }
    return order;
}

// ---- Drive models ------------------------------------------------------------------------------

int DriveSizeClass(int ModelCode)
{
    if (ModelCode >= 4 && ModelCode <= 18)
        return 1;
    if (ModelCode >= 36 && ModelCode <= 55)
        return 2;
    return 0;
}

bool IsSameSizeClass(int ScannedModelCode)
{
    const int selected = DriveSizeClass(driveState().DriveModelCode);
    // A selected model without a class never matches, even when the scanned code has no class
    // either.
    return selected != 0 && selected == DriveSizeClass(ScannedModelCode);
}

bool Use60HzMotorDefaults()
{
    // The stored option names the 50 Hz choice, so 60 Hz defaults apply whenever it is off.
    return !programOptions().Motor50HzDefaults;
}

Currency SizeClassFrequency(int ModelCode, bool Motor50Hz)
{
    // Example: code 10 (class 1) with Motor50Hz false gives 60; a code without a class gives a
    // zero Currency whatever Motor50Hz is.
    if (DriveSizeClass(ModelCode) == 0)
        return Currency();
    return Motor50Hz ? 50_cy : 60_cy;
}

Currency SizeClassVoltage(int ModelCode)
{
    switch (DriveSizeClass(ModelCode)) {
    case 1:
        return 264_cy;
    case 2:
        return 528_cy;
    default:
        return Currency();
    }
}

// ---- Utilities ---------------------------------------------------------------------------------

bool CheckIoResult(int Code, q740::IPrompt &Prompt)
{
    // The result is true on failure: a non-zero Code shows the warning and tells the caller to
    // stop, while 0 returns false without any message.
    if (Code == 0)
        return false;
    Prompt.warn(QStringLiteral("FILE ERROR!"));
    return true;
}
