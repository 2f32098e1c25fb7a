// The builder core on small hand-built definitions: every check with its exact text, the build
// modes, the fields a stored row gets, the signal adders, group markers, scaling records, the
// version and model adders and the hooks.

#include "BuilderFixture.h"

namespace q740::test {
namespace {

// A valid numeric parameter 03-15 at register 0x030F (row text "3-15" in the messages).
ParameterArgs validParameter()
{
    // Returns a row that passes every parameter check: all four defaults at 5 sit inside 0..100
    // and the divisor is positive. Each check case below changes one or two fields of it to set
    // off a single check.
    ParameterArgs args;
    args.Menu = QLatin1Char('D');
    args.Number = 15;
    args.Address = 0x030F;
    args.Id = QStringLiteral("03-15");
    args.Title = QStringLiteral("Test Parameter");
    args.Units = QStringLiteral("Hz");
    args.Defaults.fill(5_cy);
    args.Minimum = 0_cy;
    args.Maximum = 100_cy;
    args.Divisor = 10_cy;
    return args;
}

// ---- Parameter checks ----------------------------------------------------------------------------

struct ParameterCheckCase
{
    const char *name;
    // Applied to a fresh copy of validParameter() before the add, so a case differs from the valid
    // row only in the fields it touches.
    std::function<void(ParameterArgs &)> change;
    const char *text; // empty: accepted
};

// No members of its own: GetParam() supplies the case and BuilderTest supplies the tables, the
// fault text and the helpers.
class ParameterCheckTest : public BuilderTest, public ::testing::WithParamInterface<ParameterCheckCase>
{
};

TEST_P(ParameterCheckTest, RaisesItsTextOrAccepts)
{
    ParameterArgs args = validParameter();
    GetParam().change(args);
    const bool added = AddParameter(0, args);
    // faultText() returns the text the builder raised. An empty case text therefore also proves
    // that no fault was raised.
    EXPECT_EQ(faultText(), QString::fromUtf8(GetParam().text));
    // The return value must agree with the fault text: true exactly when no text was expected.
    EXPECT_EQ(added, QByteArray(GetParam().text).isEmpty());
    // The row is stored before it is checked; a fault stops every later add.
    EXPECT_EQ(Tables().ParameterCount, 1);
    // A refused add leaves its fault set. A valid row added next is then refused too, and the
    // count stays at 1 because the refused row was already stored.
    if (!added) {
        EXPECT_FALSE(AddParameter(0, validParameter()));
        EXPECT_EQ(Tables().ParameterCount, 1);
    }
}

// The cases also fix the order of the checks. When one row breaks two rules, the expected text
// names the one checked first (see MinEqualsMaxBeforeDivisor). Min=Max is refused for parameters,
// though monitor signals allow it.
const ParameterCheckCase kParameterChecks[] = {
    {"Valid", [](ParameterArgs &) {}, ""},
    {"MinEqualsMax", [](ParameterArgs &a) { a.Minimum = a.Maximum = 5_cy; }, "Paramater List Error Min=Max List No. : 3-15"},
    {"MinEqualsMaxMonitorOnly",
     [](ParameterArgs &a) {
         // Minimum, maximum and every default at zero pass only because MONITOR_ONLY is set. The
         // next case drops the flag and gets the Min=Max fault back.
         a.Minimum = a.Maximum = 0_cy;
         a.Defaults.fill(0_cy);
         a.MONITOR_ONLY = true;
     },
     ""},
    {"MinEqualsMaxZeroNotMonitorOnly",
     [](ParameterArgs &a) {
         // The same all-zero row without MONITOR_ONLY. The Min=Max fault returns, so zero alone
         // does not excuse an empty range.
         a.Minimum = a.Maximum = 0_cy;
         a.Defaults.fill(0_cy);
     },
     "Paramater List Error Min=Max List No. : 3-15"},
    {"MinAboveMax", [](ParameterArgs &a) { a.Minimum = 101_cy; }, "Paramater List Error Min>Max List No. : 3-15"},
    {"MinEqualsMaxBeforeDivisor",
     [](ParameterArgs &a) {
         // Both Min=Max and a zero divisor are wrong here. The Min=Max text is the one expected,
         // so that check runs before the divisor checks.
         a.Minimum = a.Maximum = 5_cy;
         a.Divisor = 0_cy;
     },
     "Paramater List Error Min=Max List No. : 3-15"},
    {"DivisorZero", [](ParameterArgs &a) { a.Divisor = 0_cy; }, "Range Step List Error List No. : 3-15"},
    {"DivisorNegative", [](ParameterArgs &a) { a.Divisor = -10_cy; }, "Range Step List Error List < 0 NO. : 3-15"},
    {"Default1AboveMax", [](ParameterArgs &a) { a.Defaults[0] = 100.0001_cy; },
     "Default Value Control Mode 1 not in Range List Parameter No: 3-15"},
    {"Default2BelowMin", [](ParameterArgs &a) { a.Defaults[1] = -0.0001_cy; },
     "Default Value Control Mode 2 not in Range List Parameter No: 3-15"},
    {"Default3AboveMax", [](ParameterArgs &a) { a.Defaults[2] = 200_cy; },
     "Default Value Control Mode 3 not in Range List Parameter No: 3-15"},
    {"Default4AboveMax", [](ParameterArgs &a) { a.Defaults[3] = 200_cy; },
     "Default Value Control Mode 4 not in Range List Parameter No: 3-15"},
    {"DefaultsAtTheRangeEnds",
     [](ParameterArgs &a) {
         // Defaults exactly at 0 and at 100 pass, so the range check includes both ends for every
         // control mode.
         a.Defaults = {0_cy, 100_cy, 0_cy, 100_cy};
     },
     ""},
    {"DefaultIsDisabledValueOfTimeOfDay",
     [](ParameterArgs &a) {
         // For TimeOfDay, a default equal to DisabledValue (9999) passes although it lies above
         // the maximum of 2359.
         a.EDIT_TYPE = PrmEditType::TimeOfDay;
         a.Maximum = 2359_cy;
         a.DisabledValue = 9999_cy;
         a.Defaults.fill(9999_cy);
     },
     ""},
    {"DisabledValueOnlyCountsForItsEditTypes",
     [](ParameterArgs &a) {
         // The same 9999 default and DisabledValue with the edit type left as it is gives the Mode
         // 1 fault. The exemption belongs to some edit types only, and the text names the first
         // control mode out of range.
         a.DisabledValue = 9999_cy;
         a.Defaults.fill(9999_cy);
     },
     "Default Value Control Mode 1 not in Range List Parameter No: 3-15"},
    {"NeitherListNorEditable", [](ParameterArgs &a) { a.EDIT_TYPE = 2; },
     "Parameter Type is not Valid List Parameter No: 3-15"},
    {"ListIsValid", [](ParameterArgs &a) { a.EDIT_TYPE = PrmEditType::List; }, ""},
    {"SteppedWithoutResolution", [](ParameterArgs &a) { a.EDIT_TYPE = PrmEditType::Stepped; },
     "Resolution not set for List Type Parameter No: 3-15"},
    {"SteppedDisabledWithoutResolution",
     [](ParameterArgs &a) {
         // DisabledValue is set, yet the missing resolution is still reported, so SteppedDisabled
         // is held to the same resolution rule as Stepped.
         a.EDIT_TYPE = PrmEditType::SteppedDisabled;
         a.DisabledValue = 0_cy;
     },
     "Resolution not set for List Type Parameter No: 3-15"},
    {"SteppedWithResolution",
     [](ParameterArgs &a) {
         // A StepSize of 0.5 counts as a resolution, so the stepped row passes.
         a.EDIT_TYPE = PrmEditType::Stepped;
         a.StepSize = 0.5_cy;
     },
     ""},
    {"DisabledValueNotSet", [](ParameterArgs &a) { a.EDIT_TYPE = PrmEditType::NumberDisabled; },
     "Disabled Value not set for List Parameter No: 3-15"},
    {"DisabledTextNotSet",
     [](ParameterArgs &a) {
         // DisabledValue is set and DisabledText emptied. The next case shows that the text
         // ParameterArgs starts with already satisfies this check.
         a.EDIT_TYPE = PrmEditType::NumberDisabled;
         a.DisabledValue = 0_cy;
         a.DisabledText.clear();
     },
     "Disabled Text not set for List Parameter No: 3-15"},
    {"DisabledValueAndTextSet",
     [](ParameterArgs &a) {
         // Setting only DisabledValue is enough, and leaving it as ParameterArgs starts it counts
         // as not set (see DisabledValueNotSet).
         a.EDIT_TYPE = PrmEditType::NumberDisabled;
         a.DisabledValue = 0_cy;
     },
     ""},
};

// The case name becomes the test name suffix, so each name in the table must be unique and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(Checks, ParameterCheckTest, ::testing::ValuesIn(kParameterChecks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BuilderTest, RowTextIsHighByteOfTheRegisterAndTheNumber)
{
    // Minimum 200 above maximum 100 forces the Min>Max fault, only so that its row text can be
    // read.
    ParameterArgs args = validParameter();
    args.Address = 0x1420; // 20-33 sits one below the register rule
    args.Number = 33;
    args.Minimum = 200_cy;
    EXPECT_FALSE(AddParameter(0, args));
    // The row text comes from Address and Number, not from Id (still "03-15"): 0x1420 has high
    // byte 0x14 = 20, and with Number 33 that gives "20-33".
    EXPECT_EQ(faultText(), QStringLiteral("Paramater List Error Min>Max List No. : 20-33"));
}

// ---- Order, capacity and build modes -------------------------------------------------------------

TEST_F(BuilderTest, NinehundredParametersFitTheNextOneIsRefused)
{
    for (int row = 1; row <= kMaxParameterRows; ++row)
        ASSERT_TRUE(AddParameter(0, validParameter())) << row << ": " << faultText().toStdString();
    EXPECT_EQ(Tables().ParameterCount, 900);
    // Row 901 is refused with the capacity text and the count stays 900. Unlike a failed check,
    // this refusal stores nothing.
    EXPECT_FALSE(AddParameter(0, validParameter()));
    EXPECT_EQ(faultText(), QStringLiteral("Maximum number of parameters exceeded!"));
    EXPECT_EQ(Tables().ParameterCount, 900);
}

TEST_F(BuilderTest, FirstBuildRowsMustFollowEachOther)
{
    ASSERT_TRUE(AddParameter(0, validParameter()));
    Tables().TableRowCounter = 5; // a definition routine that skipped rows
    EXPECT_FALSE(AddParameter(0, validParameter()));
    // The number in the text is the row the add tried to write, counter + 1 = 6, while the table
    // holds only row 1. Row 6 is never created.
    EXPECT_EQ(faultText(), QStringLiteral("Parameter list should be an ascending order with stepsize of 1! 6"));
    EXPECT_EQ(Tables().ParameterCount, 1);
    EXPECT_EQ(Tables().ParameterTable.row(6), nullptr);
}

TEST_F(BuilderTest, SecondFirstBuildIsRefused)
{
    ASSERT_TRUE(AddParameter(0, validParameter()));
    // With the counter back at 0, the next first-build row would be row 1, which already exists.
    // Mode 0 refuses it instead of overwriting, and the text shows 1.
    Tables().TableRowCounter = 0;
    EXPECT_FALSE(AddParameter(0, validParameter()));
    EXPECT_EQ(faultText(), QStringLiteral("Parameter list should be an ascending order with stepsize of 1! 1"));
}

TEST_F(BuilderTest, RebuildRefillsTheSameRecords)
{
    ASSERT_TRUE(AddParameter(0, validParameter()));
    ASSERT_TRUE(AddParameter(0, validParameter()));
    PRM_REC *first = Tables().ParameterTable.row(1);
    // Marker values in the record let the rebuild below show which fields it overwrites and which
    // it keeps.
    first->Value_Index[0] = 77_cy;
    first->Value_Index[kDriveValueColumn] = 66_cy;
    first->ValueSTR.AddItem(QStringLiteral("01:Kept"), 1, {true, true, true, true});

    // Mode 1 (rebuild) starts again from row 1 and fills the record of each row the first build
    // made, in place.
    Tables().TableRowCounter = 0;
    ParameterArgs changed = validParameter();
    changed.Title = QStringLiteral("New Title");
    changed.Defaults.fill(7_cy);
    // The same pointer comes back: a rebuild reuses the record and does not allocate. Title and
    // all value columns take the new definition's default of 7.
    ASSERT_TRUE(AddParameter(1, changed));
    EXPECT_EQ(Tables().ParameterTable.row(1), first);
    EXPECT_EQ(first->Title, QStringLiteral("New Title"));
    for (const int column : {0, 1, 2, 3, kDefaultColumn, kDriveValueColumn})
        EXPECT_EQ(first->Value_Index[size_t(column)], 7_cy) << column;
    EXPECT_EQ(first->ValueSTR.TOTAL, 1); // list items are the list builder's
    EXPECT_EQ(Tables().ParameterCount, 2);
    // The rebuild of row 1 leaves ParameterCount and LastParameterRowNumber at the two rows the
    // first build counted.
    EXPECT_EQ(tableBuilderState().LastParameterRowNumber, 2);
}

// The program builds its tables once at start: the first build leaves the drive-value column at
// the default, as a rebuild does.
TEST_F(BuilderTest, FirstBuildPutsTheDefaultInTheDriveColumnAsARebuildDoes)
{
    // Every default is 5, so the drive-value column and the default column both read 5 straight
    // after the first build.
    ASSERT_TRUE(AddParameter(0, validParameter()));
    EXPECT_EQ(Tables().ParameterTable.row(1)->Value_Index[kDriveValueColumn], 5_cy);
    EXPECT_EQ(Tables().ParameterTable.row(1)->Value_Index[kDefaultColumn], 5_cy);
}

TEST_F(BuilderTest, RebuildBeyondTheFirstBuildsRowsIsRefused)
{
    // The first build made a single row, so a rebuild (mode 1) that goes on to row 2 has no record
    // to fill.
    ASSERT_TRUE(AddParameter(0, validParameter()));
    ASSERT_TRUE(AddParameter(1, validParameter()) == false);
    // The row named in the text is counter + 1 = 2. The count stays at the first build's 1.
    EXPECT_EQ(faultText(), QStringLiteral("Rebuild defines more parameters than the first build! Row: 2"));
    EXPECT_EQ(Tables().ParameterCount, 1);
}

TEST_F(BuilderTest, DefaultSnapshotComesFromTheActiveControlMode)
{
    // ControlModeColumn picks which entry of Defaults is snapshotted into kDefaultColumn. Column 2
    // of {1, 2, 3, 4} is 3, so the index counts from zero.
    driveState().ControlModeColumn = 2;
    ParameterArgs args = validParameter();
    args.Defaults = {1_cy, 2_cy, 3_cy, 4_cy};
    ASSERT_TRUE(AddParameter(0, args));
    EXPECT_EQ(Tables().ParameterTable.row(1)->Value_Index[kDefaultColumn], 3_cy);
}

TEST_F(BuilderTest, NothingIsStoredWhileTheBuilderIsNotEnabled)
{
    // With building disabled, every adder returns false without storing a row, moving
    // TableRowCounter or raising a fault. Unlike a refused row, this refusal is silent.
    Tables().TableBuildEnabled = false;
    EXPECT_FALSE(AddParameter(0, validParameter()));
    EXPECT_FALSE(AddSignalRow(0, SignalRowArgs{}));
    EXPECT_FALSE(AddFlashVersion(0, 0, QStringLiteral("x"), QString()));
    EXPECT_FALSE(AddDriveModel(1, 1, QStringLiteral("x"), -1));
    EXPECT_EQ(Tables().ParameterCount, 0);
    EXPECT_EQ(Tables().MonitorCount, 0);
    EXPECT_EQ(Tables().FlashVersionCount, 0);
    EXPECT_EQ(Tables().DriveModelCount, 0);
    EXPECT_EQ(Tables().TableRowCounter, 0);
    EXPECT_TRUE(faultText().isEmpty());
}

// ---- AddParameterEx and the stored fields --------------------------------------------------------

TEST_F(BuilderTest, IdentifierFromGroupLetterAndNumber)
{
    // The letter's offset from 'A' becomes two digits ('D' gives 03, 'Z' gives 25). The number is
    // padded to two digits but never cut, so 123 stays whole.
    EXPECT_EQ(ParameterIdentifier(QLatin1Char('D'), 7), QStringLiteral("03-07"));
    EXPECT_EQ(ParameterIdentifier(QLatin1Char('A'), 0), QStringLiteral("00-00"));
    EXPECT_EQ(ParameterIdentifier(QLatin1Char('Z'), 99), QStringLiteral("25-99"));
    EXPECT_EQ(ParameterIdentifier(QLatin1Char('a'), 7), QStringLiteral("@@-07"));
    EXPECT_EQ(ParameterIdentifier(QLatin1Char('D'), 123), QStringLiteral("03-123"));
}

TEST_F(BuilderTest, AddParameterExStoresARowVisibleEverywhere)
{
    ParameterExArgs args;
    args.Group = QLatin1Char('D');
    args.Number = 7;
    args.Address = 0x0307;
    args.Title = QStringLiteral("Multi-Function Terminal");
    args.Units = QStringLiteral("sec.");
    args.Default = 2.5_cy;
    args.Minimum = 0.1_cy;
    args.Maximum = 600_cy;
    args.Divisor = 10_cy;
    args.Versions = FlashSetRange(5, 255);
    args.Flags = ParameterFlagBits({pafRunTimeChangeable, pafModelDependent});
    Tables().MonitorRegisterCounter = 10;
    ASSERT_TRUE(AddParameterEx(0, args));

    // Row 1 is the first row built. Index and Num both take that row number, while PRMNUM and
    // PRMADDR take the Number and Address given.
    const PRM_REC &r = *Tables().ParameterTable.row(1);
    EXPECT_EQ(r.PARAMETER_ID, QStringLiteral("03-07"));
    EXPECT_EQ(r.SaveId, QStringLiteral("03-07"));
    EXPECT_EQ(r.Index, 1);
    EXPECT_EQ(r.Num, 1);
    EXPECT_EQ(r.Menu, QLatin1Char('D'));
    EXPECT_EQ(r.Menu_Sub, QLatin1Char('1'));
    EXPECT_EQ(r.PRMNUM, 7);
    EXPECT_EQ(r.PRMADDR, 0x0307);
    EXPECT_EQ(r.Title, args.Title);
    EXPECT_EQ(GetRangeUnit(r.Range_Step), QStringLiteral("sec."));
    EXPECT_EQ(GetRangeValue(r.Range_Step, rkMinimum), 0.1_cy);
    EXPECT_EQ(GetRangeValue(r.Range_Step, rkMaximum), 600_cy);
    EXPECT_EQ(GetRangeValue(r.Range_Step, rkDivisor), 10_cy);
    for (const int column : {0, 1, 2, 3, kDefaultColumn})
        EXPECT_EQ(r.Value_Index[size_t(column)], 2.5_cy) << column;
    EXPECT_EQ(r.Visible_M1, (std::array<bool, 5>{true, true, true, true, false}));
    EXPECT_EQ(r.HELP_TYPE, 1);
    EXPECT_EQ(r.SHT, 0);
    EXPECT_EQ(r.ENGINEERING, 0);
    EXPECT_EQ(r.FLASHNO_INDEX, FlashSetRange(5, 255));
    // APPLICATION_ID is set to the range 1..9 whatever the arguments, and FLASHNO_INDEX keeps the
    // Versions passed in.
    EXPECT_EQ(r.APPLICATION_ID, FlashSetRange(1, 9));
    // pafRunTimeChangeable sets RUNNING and pafModelDependent sets KVA_TOTAL. The flags not passed
    // leave their fields false or 0.
    EXPECT_TRUE(r.RUNNING);
    EXPECT_TRUE(r.KVA_TOTAL);
    EXPECT_FALSE(r.KVA_VOLTAGE);
    EXPECT_FALSE(r.MONITOR_ONLY);
    EXPECT_EQ(r.ADVANCED, 0);
    EXPECT_EQ(r.StepSize, 1_cy);
    EXPECT_EQ(r.DisabledValue, -1_cy);
    EXPECT_EQ(r.DisabledText, QStringLiteral("Off"));
    EXPECT_FALSE(r.IsContinuation);
    EXPECT_EQ(r.AutomaticTimeUnits, ktuSec);
    EXPECT_EQ(r.LegacyIndex, -1);
    EXPECT_EQ(r.Mask, 0);
    EXPECT_EQ(r.OscListId, oliNone);
    EXPECT_EQ(r.TimeFormat, tifNone);
    EXPECT_EQ(r.PowerFormat, pofNone);
    EXPECT_EQ(Tables().MonitorRegisterCounter, 11);
}

TEST_F(BuilderTest, EachFlagBitSetsItsField)
{
    struct Case
    {
        ParameterFlagBit flag;
        // A null member pointer marks pafAdvanced, which sets the integer ADVANCED to 1 instead of
        // a bool field.
        bool PRM_REC::*field; // null: ADVANCED
    };
    const Case cases[] = {
        {pafAdvanced, nullptr},
        {pafVoltageDependent, &PRM_REC::KVA_VOLTAGE},
        {pafMonitorOnly, &PRM_REC::MONITOR_ONLY},
        {pafModelDependent, &PRM_REC::KVA_TOTAL},
        {pafRunTimeChangeable, &PRM_REC::RUNNING},
    };
    // Each pass adds one row with a single flag. The row is then found at TableRowCounter, because
    // every add advances that counter.
    for (const Case &c : cases) {
        ParameterExArgs args;
        args.Maximum = 10_cy;
        args.Flags = ParameterFlagBits({c.flag});
        ASSERT_TRUE(AddParameterEx(0, args)) << faultText().toStdString();
        const PRM_REC &r = *Tables().ParameterTable.row(Tables().TableRowCounter);
        // For each single flag, exactly its own field is set and the other three bool fields stay
        // false. ADVANCED is 1 only for pafAdvanced.
        EXPECT_EQ(r.ADVANCED, c.field ? 0 : 1) << int(c.flag);
        for (bool PRM_REC::*field : {&PRM_REC::KVA_VOLTAGE, &PRM_REC::MONITOR_ONLY, &PRM_REC::KVA_TOTAL, &PRM_REC::RUNNING})
            EXPECT_EQ(r.*field, field == c.field) << int(c.flag);
    }
    // Combining pafAdvanced and pafRunTimeChangeable gives the mask 0x11, so each flag has its own
    // bit in the value.
    EXPECT_EQ(ParameterFlagBits({pafAdvanced, pafRunTimeChangeable}), 0x11);
}

TEST_F(BuilderTest, GroupKeysNumberTheTreeGroups)
{
    // The tree index grows each time the group letter changes from the row before, not once per
    // distinct letter. A, A, B, B, B, D, A gives 1, 1, 2, 2, 2, 3, 4, so the final A gets 4 and
    // not 1.
    const char groups[] = {'A', 'A', 'B', 'B', 'B', 'D', 'A'};
    const int expected[] = {1, 1, 2, 2, 2, 3, 4};
    for (const char group : groups) {
        ParameterExArgs args;
        args.Group = QLatin1Char(group);
        args.Maximum = 1_cy;
        ASSERT_TRUE(AddParameterEx(0, args));
    }
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(Tables().ParameterTable.row(row)->intTreeMainIndex, expected[row - 1]) << row;
    // After the last row, GroupKey reads "A1": that row's group letter followed by "1".
    EXPECT_EQ(Tables().GroupKey, QStringLiteral("A1"));
}

// ---- Monitor signals -----------------------------------------------------------------------------

MonitorParameterArgs validSignal()
{
    // A signal that passes every signal check. Its address 0x0C10 is well above the base address
    // of 62 that the checks enforce.
    MonitorParameterArgs args;
    args.Address = 0x0C10;
    args.Title = QStringLiteral("Frequency Reference");
    args.Units = QStringLiteral("Hz");
    args.Minimum = 0_cy;
    args.Maximum = 400_cy;
    args.Divisor = 100_cy;
    args.Mask = 0xFFFF;
    return args;
}

struct SignalCheckCase
{
    const char *name;
    std::function<void(MonitorParameterArgs &)> change;
    // Empty means the signal is accepted with no fault, as for parameters.
    const char *text;
};

class SignalCheckTest : public BuilderTest, public ::testing::WithParamInterface<SignalCheckCase>
{
};

TEST_P(SignalCheckTest, RaisesItsTextOrAccepts)
{
    MonitorParameterArgs args = validSignal();
    GetParam().change(args);
    // The return value must be true exactly when no fault text is expected.
    EXPECT_EQ(AddMonitorParameter(0, args), QByteArray(GetParam().text).isEmpty());
    EXPECT_EQ(faultText(), QString::fromUtf8(GetParam().text));
}

// Signal faults name the list row (always 1 here, as each test starts with an empty table), not
// the address. Defaults[0] to [3] are reported as VF, PG, FL and FLPG. Unlike parameters, min
// equal to max is accepted.
const SignalCheckCase kSignalChecks[] = {
    {"Valid", [](MonitorParameterArgs &) {}, ""},
    {"AddressAtTheBase", [](MonitorParameterArgs &a) { a.Address = 62; }, ""},
    {"AddressBelowTheBase", [](MonitorParameterArgs &a) { a.Address = 61; },
     "Memory address for \"Frequency Reference\" is below base address."},
    {"MinEqualsMaxIsAllowed", [](MonitorParameterArgs &a) { a.Maximum = 0_cy; }, ""},
    {"MinAboveMax", [](MonitorParameterArgs &a) { a.Minimum = 401_cy; }, "OSCILLOSCOPE LIST ERROR MIN>MAX LIST NO. :1"},
    {"DivisorZero", [](MonitorParameterArgs &a) { a.Divisor = 0_cy; }, "OSCILLOSCOPE RANGE STEP LIST ERROR LIST NO. :1"},
    {"DefaultVF", [](MonitorParameterArgs &a) { a.Defaults[0] = 500_cy; },
     "OSCILLOSCOPE DEFAULT VALUE VF not in Range LIST NO :1"},
    {"DefaultPG", [](MonitorParameterArgs &a) { a.Defaults[1] = -1_cy; },
     "OSCILLOSCOPE DEFAULT VALUE PG not in Range LIST NO :1"},
    {"DefaultFL", [](MonitorParameterArgs &a) { a.Defaults[2] = 500_cy; },
     "OSCILLOSCOPE DEFAULT VALUE FL not in Range LIST NO :1"},
    {"DefaultFLPG", [](MonitorParameterArgs &a) { a.Defaults[3] = 500_cy; },
     "OSCILLOSCOPE DEFAULT VALUE FLPG not in Range LIST NO :1"},
};

INSTANTIATE_TEST_SUITE_P(Checks, SignalCheckTest, ::testing::ValuesIn(kSignalChecks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BuilderTest, HundredSignalsFitTheNextOneIsRefused)
{
    for (int row = 1; row <= kMaxMonitorRows; ++row)
        ASSERT_TRUE(AddMonitorParameter(0, validSignal())) << row;
    EXPECT_FALSE(AddMonitorParameter(0, validSignal()));
    EXPECT_EQ(faultText(), QStringLiteral("Maximum number of oscilloscope U1/U2 parameters exceeded!"));
    EXPECT_EQ(Tables().MonitorCount, 100);
}

TEST_F(BuilderTest, SignalRowsMustFollowEachOther)
{
    ASSERT_TRUE(AddMonitorParameter(0, validSignal()));
    Tables().TableRowCounter = 0; // a second first build of the signal table
    EXPECT_FALSE(AddMonitorParameter(0, validSignal()));
    // With the counter at 0, the next signal row would be row 1, which exists, so the order fault
    // is raised.
    EXPECT_EQ(faultText(), QStringLiteral("Oscilloscope list should be an ascending order with stepsize of 1!"));

    // The fault from the last add is still set and would refuse the next add by itself, so it is
    // cleared to test the jump on its own.
    ClearTableBuildError();
    Tables().TableRowCounter = 40; // far beyond the rows counted: never written outside the table
    EXPECT_FALSE(AddMonitorParameter(0, validSignal()));
    EXPECT_EQ(faultText(), QStringLiteral("Oscilloscope list should be an ascending order with stepsize of 1!"));
    // Neither refused add stored a row, so MonitorCount is still the first row's 1.
    EXPECT_EQ(Tables().MonitorCount, 1);
}

TEST_F(BuilderTest, SignalFieldsAndIdentities)
{
    MonitorParameterArgs args = validSignal();
    // Each identity that the signal table uses is entered in DependencyMap with this row number
    // (1). The record's own Dependencies stay {deiNone, deiNone}.
    args.Identities = DependencySet({deiOutputCurrent, deiDemoMode3, deiMotorFla});
    args.DemoModeBase = 65535_cy;
    args.DemoModeRange = 5;
    args.OscListId = oliTerminal;
    args.MONITOR_ONLY = true;
    ASSERT_TRUE(AddMonitorParameter(0, args));
    const PRM_REC &r = *Tables().MonitorTable.row(1);
    // For a signal, PRMNUM is the row number (1), not the register. Menu is 'U', and no parameter
    // identifier or SaveId is made.
    EXPECT_EQ(r.PRMNUM, 1);
    EXPECT_EQ(r.PRMADDR, 0x0C10);
    EXPECT_EQ(r.Menu, QLatin1Char('U'));
    EXPECT_TRUE(r.PARAMETER_ID.isEmpty());
    EXPECT_TRUE(r.SaveId.isEmpty());
    EXPECT_EQ(r.DisabledText, QStringLiteral("Off"));
    EXPECT_EQ(r.DisabledValue, -1_cy);
    EXPECT_EQ(r.APPLICATION_ID, FlashSetRange(1, 9));
    EXPECT_EQ(r.PrmListId, pliNone);
    EXPECT_EQ(r.OscListId, oliTerminal);
    EXPECT_EQ(r.DemoModeBase, 65535_cy);
    EXPECT_EQ(r.DemoModeRange, 5);
    EXPECT_TRUE(r.MONITOR_ONLY);
    EXPECT_EQ(r.Mask, 0xFFFF);
    EXPECT_EQ(r.Dependencies, (TDependencies{deiNone, deiNone}));
    EXPECT_EQ(GetRangeValue(r.Range_Step, rkDivisor), 100_cy);
    EXPECT_EQ(Tables().DependencyMap[deiOutputCurrent], 1);
    EXPECT_EQ(Tables().DependencyMap[deiDemoMode3], 1);
    EXPECT_EQ(Tables().DependencyMap[deiMotorFla], -1); // parameter identities are not the signals'
}

TEST_F(BuilderTest, SignalRowsShareARegisterUntilOneAdvancesIt)
{
    // A row without AdvanceAddress takes the current register and leaves the counter alone. Rows 1
    // and 2 share 0x2520. Row 3 takes 0x2520 and then moves the counter to 0x2521, row 4 takes
    // 0x2521 and moves it to 0x2522.
    Tables().MonitorRegisterCounter = 0x2520;
    SignalRowArgs bit;
    bit.Maximum = 1_cy;
    ASSERT_TRUE(AddSignalRow(0, bit));
    ASSERT_TRUE(AddSignalRow(0, bit));
    bit.AdvanceAddress = true;
    ASSERT_TRUE(AddSignalRow(0, bit));
    ASSERT_TRUE(AddSignalRow(0, bit));
    EXPECT_EQ(Tables().MonitorTable.row(1)->PRMADDR, 0x2520);
    EXPECT_EQ(Tables().MonitorTable.row(2)->PRMADDR, 0x2520);
    EXPECT_EQ(Tables().MonitorTable.row(3)->PRMADDR, 0x2520);
    EXPECT_EQ(Tables().MonitorTable.row(4)->PRMADDR, 0x2521);
    EXPECT_EQ(Tables().MonitorRegisterCounter, 0x2522);
}

TEST_F(BuilderTest, AddSignalRowDefaultsToTheMinimumEverywhere)
{
    Tables().MonitorRegisterCounter = 0x252A;
    SignalRowArgs args;
    args.Title = QStringLiteral("Analog");
    args.Minimum = -10_cy;
    args.Maximum = 10_cy;
    args.Mask = 0x00FF;
    args.Shift = 3;
    // AddSignalRow puts Minimum (-10) in all four value columns and uses the full version range
    // 0..255. Mask and Shift are stored as given.
    ASSERT_TRUE(AddSignalRow(0, args));
    const PRM_REC &r = *Tables().MonitorTable.row(1);
    for (const int column : {0, 1, 2, 3})
        EXPECT_EQ(r.Value_Index[size_t(column)], -10_cy);
    EXPECT_EQ(r.Visible_M1, (std::array<bool, 5>{true, true, true, true, false}));
    EXPECT_EQ(r.FLASHNO_INDEX, FlashSetRange(0, 255));
    EXPECT_EQ(r.HELP_TYPE, 1);
    EXPECT_EQ(r.Mask, 0x00FF);
    EXPECT_EQ(r.Shift, 3);
    EXPECT_EQ(r.Menu_Sub, QLatin1Char('1'));
}

TEST_F(BuilderTest, AddMonitorSignalStoresTheScalingRecords)
{
    // AddMonitorSignal takes no build mode argument. This builder state chooses between first
    // build (0) and rebuild (1).
    tableBuilderState().SignalBuildMode = 0;
    Tables().MonitorRegisterCounter = 0x0C12;
    // The minimum is the constant 0 and the maximum refers to Max_Freq, so the real scale is read
    // through the reference and not from Range_Step.
    const TAdvancedOscRange range = MakeOscRange(MakeOscConstValue(0_cy), MakeOscIndexValue(Max_Freq, aitValue));
    ASSERT_TRUE(AddMonitorSignal(QStringLiteral("Output Frequency"), MakeOscUnits(QStringLiteral("Hz")), range,
                                 MakeOscConstValue(2_cy), DivideByOperations(100_cy), MakeOscConstRange(65535_cy, 5.7_cy),
                                 DependencySet({deiDemoMode1, PidOut_Addr}), oliNone,
                                 kSignalAdvancesAddress | kSignalMonitorOnly));
    const PRM_REC &r = *Tables().MonitorTable.row(1);
    EXPECT_EQ(r.EDIT_TYPE, SignalEditType::Advanced);
    EXPECT_EQ(r.PRMADDR, 0x0C12);
    EXPECT_EQ(Tables().MonitorRegisterCounter, 0x0C13);
    EXPECT_EQ(r.Mask, 0xFFFF);
    // The divide by 100 is kept in AdvancedOscOperations (Value1 = 100, Value2 = 1), so
    // Range_Step's divisor is left at 1.
    EXPECT_EQ(GetRangeValue(r.Range_Step, rkDivisor), 1_cy);
    EXPECT_EQ(GetRangeValue(r.Range_Step, rkMaximum), 0_cy); // a reference has no constant part
    EXPECT_EQ(GetRangeUnit(r.Range_Step), QStringLiteral("Hz"));
    // MakeOscConstRange(65535, 5.7) gives DemoModeBase 65535, and DemoModeRange 5 from 5.7 with
    // the fraction dropped.
    EXPECT_EQ(r.DemoModeBase, 65535_cy);
    EXPECT_EQ(r.DemoModeRange, 5);
    EXPECT_TRUE(r.MONITOR_ONLY);
    EXPECT_FALSE(r.IsContinuation);
    EXPECT_EQ(r.AdvancedOscRange.Maximum.Index.Index, Max_Freq);
    EXPECT_EQ(r.AdvancedOscRange.Maximum.Index.IndexType, aitValue);
    EXPECT_EQ(r.AdvancedOscOperations.Order, aooDivideThenMultiply);
    EXPECT_EQ(r.AdvancedOscOperations.Value1.Value, 100_cy);
    EXPECT_EQ(r.AdvancedOscOperations.Value2.Value, 1_cy);
    EXPECT_EQ(r.AdvancedOscPrecision.Value, 2_cy);
    EXPECT_EQ(r.AdvancedOscUnits.Text, QStringLiteral("Hz"));
    // PidOut_Addr is among the identities passed, so DependencyMap sends it to this row (1).
    EXPECT_EQ(Tables().DependencyMap[PidOut_Addr], 1);
}

TEST_F(BuilderTest, AddMonitorSignalRefillsInTheRebuildMode)
{
    const auto add = [] {
        return AddMonitorSignal(QStringLiteral("Warning"), MakeOscUnits(QString()), WordRange(), MakeOscConstValue(0_cy),
                                IdentityOperations(), DemoFixed(28_cy), {}, oliFaultLog, kSignalContinuation);
    };
    Tables().MonitorRegisterCounter = 0x2528;
    // First build at register 0x2528. kSignalContinuation sets IsContinuation, and DemoFixed(28)
    // gives DemoModeBase 28.
    ASSERT_TRUE(add());
    PRM_REC *record = Tables().MonitorTable.row(1);
    // Counter reset plus SignalBuildMode 1 turns the second add into a rebuild. It must refill the
    // same record and leave MonitorCount at 1.
    Tables().TableRowCounter = 0;
    tableBuilderState().SignalBuildMode = 1;
    ASSERT_TRUE(add());
    EXPECT_EQ(Tables().MonitorTable.row(1), record);
    EXPECT_EQ(Tables().MonitorCount, 1);
    EXPECT_TRUE(record->IsContinuation);
    EXPECT_EQ(record->DemoModeBase, 28_cy);
}

TEST_F(BuilderTest, PlaceholderSignal)
{
    // The placeholder takes register 62, the base address, and the counter stays at 62 afterwards.
    // It is a NOT USED row ranging 0..1 with no units and mask 0.
    Tables().MonitorRegisterCounter = 62;
    ASSERT_TRUE(AddPlaceholderSignal(0));
    const PRM_REC &r = *Tables().MonitorTable.row(1);
    EXPECT_EQ(r.Title, QStringLiteral("NOT USED"));
    EXPECT_EQ(r.PRMADDR, 62);
    EXPECT_EQ(r.EDIT_TYPE, SignalEditType::Number);
    EXPECT_EQ(GetRangeValue(r.Range_Step, rkMinimum), 0_cy);
    EXPECT_EQ(GetRangeValue(r.Range_Step, rkMaximum), 1_cy);
    EXPECT_EQ(r.Mask, 0);
    EXPECT_TRUE(GetRangeUnit(r.Range_Step).isEmpty());
    EXPECT_EQ(Tables().MonitorRegisterCounter, 62); // the placeholder does not advance
}

TEST_F(BuilderTest, SignalSaveIdIsSetOnceTrimmed)
{
    // SetSignalSaveId works on the last signal row. Called before any row exists, it changes
    // nothing.
    SetSignalSaveId(QStringLiteral("Early"), 4); // no row yet: nothing
    Tables().MonitorRegisterCounter = 62;
    ASSERT_TRUE(AddPlaceholderSignal(0));
    // The text is trimmed first. A blank id leaves SaveId empty and does not count as set, since
    // the next call still stores its id.
    SetSignalSaveId(QStringLiteral("   "), 3);
    EXPECT_TRUE(Tables().MonitorTable.row(1)->SaveId.isEmpty());
    SetSignalSaveId(QStringLiteral("  NotUsd "), 0);
    // Once an id is stored, later calls are ignored. SaveId stays "NotUsd", and LegacyIndex stays
    // 0 from the call that stored it.
    SetSignalSaveId(QStringLiteral("Other"), 7);
    EXPECT_EQ(Tables().MonitorTable.row(1)->SaveId, QStringLiteral("NotUsd"));
    EXPECT_EQ(Tables().MonitorTable.row(1)->LegacyIndex, 0);
}

TEST_F(BuilderTest, MonitorGroupMarkers)
{
    Tables().MonitorRegisterCounter = 62;
    ASSERT_TRUE(AddPlaceholderSignal(0));
    // A non-negative start address moves the register counter to it before the group's rows are
    // added.
    StartMonitorGroup(0x0D00);
    EXPECT_EQ(Tables().MonitorRegisterCounter, 0x0D00);
    SignalRowArgs row;
    row.Maximum = 1_cy;
    row.AdvanceAddress = true;
    ASSERT_TRUE(AddSignalRow(0, row));
    ASSERT_TRUE(AddSignalRow(0, row));
    EndMonitorGroup();
    // The group after the placeholder runs from row 2 to row 3. Each EndMonitorGroup raises
    // GroupNumber by one, here from 1 to 2.
    EXPECT_EQ(Tables().MonitorGroups[1].FirstRow, 2);
    EXPECT_EQ(Tables().MonitorGroups[1].LastRow, 3);
    EXPECT_EQ(tableBuilderState().GroupNumber, 2);

    // -1 keeps the counter at 0x0D02, where the two advancing rows left it. The new group starts
    // at the next row, 4.
    StartMonitorGroup(-1); // keeps the register counter
    EXPECT_EQ(Tables().MonitorRegisterCounter, 0x0D02);
    EXPECT_EQ(Tables().MonitorGroups[2].FirstRow, 4);
    for (int i = 0; i < 8; ++i)
        EndMonitorGroup();
    // Eight more ends raise GroupNumber from 2 to 10.
    EXPECT_EQ(tableBuilderState().GroupNumber, 10);
    const auto groups = Tables().MonitorGroups;
    // At group number 10, both markers do nothing: no counter change, no group record written, no
    // increment.
    StartMonitorGroup(0x1234);
    EndMonitorGroup();
    EXPECT_EQ(tableBuilderState().GroupNumber, 10);
    EXPECT_EQ(Tables().MonitorRegisterCounter, 0x0D02);
    for (size_t g = 1; g <= kMonitorGroupCount; ++g) {
        EXPECT_EQ(Tables().MonitorGroups[g].FirstRow, groups[g].FirstRow) << g;
        EXPECT_EQ(Tables().MonitorGroups[g].LastRow, groups[g].LastRow) << g;
    }
}

TEST_F(BuilderTest, SignalFlagsSetBitNAndBitZero)
{
    // For n from 0 to 7 the result is 1 | (1 << n): 7 gives 128 + 1 = 129 and 0 gives just 1. For
    // n of 8 or more, only bit 0 is set.
    EXPECT_EQ(SignalFlags(0), 1);
    EXPECT_EQ(SignalFlags(1), 3);
    EXPECT_EQ(SignalFlags(2), 5);
    EXPECT_EQ(SignalFlags(7), 129);
    EXPECT_EQ(SignalFlags(8), 1);
    EXPECT_EQ(SignalFlags(9), 1);
}

// ---- Scaling records -----------------------------------------------------------------------------

bool isConstant(const TAdvancedOscValue &value, Currency c)
{
    // A value counts as constant when it refers to no index (deiNone with aitValue) and holds c as
    // its Value.
    return value.Index.Index == deiNone && value.Index.IndexType == aitValue && value.Value == c;
}

TEST(ScalingRecordTest, ConstructorsAndPresets)
{
    EXPECT_TRUE(isConstant(ClearOscValue(), 0_cy));
    EXPECT_TRUE(ClearOscUnits().Text.isEmpty());
    EXPECT_EQ(ClearOscOperations().Order, aooDivideThenMultiply);
    EXPECT_TRUE(isConstant(ClearOscOperations().Value1, 0_cy));
    EXPECT_TRUE(isConstant(ClearOscRange().Maximum, 0_cy));
    EXPECT_TRUE(isConstant(MakeOscConstValue(2.5_cy), 2.5_cy));

    // An index value carries no constant part: Value stays 0 and only the reference and its type
    // are set.
    const TAdvancedOscValue index = MakeOscIndexValue(deiMotorFla, aitMaximum);
    EXPECT_EQ(index.Index.Index, deiMotorFla);
    EXPECT_EQ(index.Index.IndexType, aitMaximum);
    EXPECT_EQ(index.Value, 0_cy);

    // MakeOscIndexRange makes the minimum the constant 5 and points the maximum at Max_Volt.
    const TAdvancedOscRange indexRange = MakeOscIndexRange(Max_Volt, aitValue, 5_cy);
    EXPECT_TRUE(isConstant(indexRange.Minimum, 5_cy));
    EXPECT_EQ(indexRange.Maximum.Index.Index, Max_Volt);

    const TAdvancedOscOperations identity = IdentityOperations();
    EXPECT_EQ(identity.Order, aooDivideThenMultiply);
    EXPECT_TRUE(isConstant(identity.Value1, 1_cy));
    EXPECT_TRUE(isConstant(identity.Value2, 1_cy));
    EXPECT_TRUE(isConstant(DivideByOperations(50_cy).Value1, 50_cy));
    // BitOperations shifts first and then masks. Value1 holds the shift (13) and Value2 the mask
    // of 1, so it picks out a single bit.
    const TAdvancedOscOperations bit = BitOperations(13);
    EXPECT_EQ(bit.Order, aooShiftThenMask);
    EXPECT_TRUE(isConstant(bit.Value1, 13_cy));
    EXPECT_TRUE(isConstant(bit.Value2, 1_cy));

    EXPECT_TRUE(isConstant(UnitRange().Maximum, 1_cy));
    EXPECT_TRUE(isConstant(PercentRange().Maximum, 100_cy));
    EXPECT_TRUE(isConstant(WordRange().Maximum, 65535_cy));
    EXPECT_EQ(FrequencyRange().Maximum.Index.Index, Max_Freq);
    EXPECT_EQ(SpeedRange().Maximum.Index.Index, Max_RPM);
    EXPECT_EQ(VoltageRange().Maximum.Index.Index, Max_Volt);
    EXPECT_TRUE(isConstant(FrequencyRange().Minimum, 0_cy));
    // Demo presets store the base in Minimum and the spread in Maximum. DemoFixed(743) has no
    // spread, and DemoHalfScaleSpread(5) has a spread of 5.
    EXPECT_TRUE(isConstant(DemoFixed(743_cy).Minimum, 743_cy));
    EXPECT_TRUE(isConstant(DemoFixed(743_cy).Maximum, 0_cy));
    EXPECT_TRUE(isConstant(DemoHalfScale().Minimum, 65535_cy));
    EXPECT_TRUE(isConstant(DemoHalfScale().Maximum, 0_cy));
    EXPECT_TRUE(isConstant(DemoHalfScaleSpread(5).Maximum, 5_cy));
}

// ---- Versions and models -------------------------------------------------------------------------

TEST_F(BuilderTest, FlashVersionDisplayTextFallsBackToTheName)
{
    // The first argument is the table slot. The display text is trimmed ("  1.01 " becomes
    // "1.01"), and when nothing is left the version's name is shown instead.
    ASSERT_TRUE(AddFlashVersion(3, 101, QStringLiteral("1.01 Software"), QStringLiteral("  1.01 ")));
    ASSERT_TRUE(AddFlashVersion(0, 0, QStringLiteral("Standard Software"), QStringLiteral("   ")));
    const FLASH_REC &v3 = *Tables().FlashVersionTable[3];
    EXPECT_EQ(v3.Num, 3);
    EXPECT_EQ(v3.FlashNum, 101);
    EXPECT_EQ(v3.FlashStr, QStringLiteral("1.01 Software"));
    EXPECT_EQ(v3.FlashVersionDisplay, QStringLiteral("1.01"));
    EXPECT_EQ(Tables().FlashVersionTable[0]->FlashVersionDisplay, QStringLiteral("Standard Software"));
    // LastFlashVersionIndex records the slot of the most recent call (0), not the highest slot
    // filled.
    EXPECT_EQ(Tables().LastFlashVersionIndex, 0); // the index registered last
    EXPECT_EQ(Tables().FlashVersionCount, 2);
}

TEST_F(BuilderTest, InvalidFlashVersionIndex)
{
    // Slot 14 is out of range, yet FlashVersionCount already reads 1, because the count is raised
    // before the slot is checked.
    EXPECT_FALSE(AddFlashVersion(14, 130, QStringLiteral("1.30 Software"), QString()));
    EXPECT_EQ(faultText(), QStringLiteral("Invalid flash version index."));
    EXPECT_EQ(Tables().FlashVersionCount, 1); // counted before the index is checked
}

TEST_F(BuilderTest, FifteenthFlashVersionIsRefusedEvenWithAValidIndex)
{
    // Slots 0..13 fill all fourteen places. A fifteenth add is refused by the count even though
    // its slot, 5, is valid.
    for (int index = 0; index < 14; ++index)
        ASSERT_TRUE(AddFlashVersion(quint16(index), 100, QStringLiteral("v"), QString()));
    EXPECT_FALSE(AddFlashVersion(5, 100, QStringLiteral("v"), QString()));
    EXPECT_EQ(faultText(), QStringLiteral("Maximum number of flash versions exceeded."));
}

TEST_F(BuilderTest, DriveModelCodeRanges)
{
    // A last code of -1 makes a single-code model (4..4). A last code of 35 gives the range
    // 33..35, stored under slot 20.
    ASSERT_TRUE(AddDriveModel(5, 4, QStringLiteral("Q740-2005: 5HP / 3.7kW 200V"), -1));
    ASSERT_TRUE(AddDriveModel(20, 33, QStringLiteral("Q740-4001: 1HP / 0.75kW 460V"), 35));
    const INVERTER_REC &single = *Tables().DriveModelTable[5];
    EXPECT_EQ(single.Num, 5);
    EXPECT_EQ(single.InvNum.Minimum, 4);
    EXPECT_EQ(single.InvNum.Maximum, 4);
    EXPECT_EQ(Tables().DriveModelTable[20]->InvNum.Minimum, 33);
    EXPECT_EQ(Tables().DriveModelTable[20]->InvNum.Maximum, 35);
    EXPECT_EQ(Tables().DriveModelCount, 2);
}

TEST_F(BuilderTest, InvalidDriveModelIndex)
{
    // Slots 0 and 42 are both refused. Unlike flash versions, the count is not raised. The fault
    // is cleared each time so every add is tested on its own.
    for (const quint16 index : {quint16(0), quint16(42)}) {
        ClearTableBuildError();
        EXPECT_FALSE(AddDriveModel(index, 1, QStringLiteral("x"), -1));
        EXPECT_EQ(faultText(), QStringLiteral("Invalid device model index.")) << index;
    }
    EXPECT_EQ(Tables().DriveModelCount, 0);
}

// ---- Start and end -------------------------------------------------------------------------------

TEST_F(BuilderTest, PrepareTableBuildSetsTheCaption)
{
    // PrepareTableBuild's only effect that shows in the recorded events is setting the caption.
    PrepareTableBuild();
    EXPECT_EQ(m_events.calls, QStringList{QStringLiteral("caption:Q740 Link Software")});
}

TEST_F(BuilderTest, FreeParameterTablesReleasesEverything)
{
    ASSERT_TRUE(AddParameter(0, validParameter()));
    // TableRowCounter is shared by the tables, so it is reset before the signal table is started
    // at row 1.
    Tables().TableRowCounter = 0;
    Tables().MonitorRegisterCounter = 62;
    ASSERT_TRUE(AddPlaceholderSignal(0));
    ASSERT_TRUE(AddFlashVersion(0, 0, QStringLiteral("Standard Software"), QStringLiteral("STD")));
    ASSERT_TRUE(AddDriveModel(1, 1, QStringLiteral("Q740-2001: 1HP"), -1));
    projectState().ProjectInfoLines[3].LINE = QStringLiteral("Customer");

    // Every table is emptied: parameter and signal rows, both counts, the version and model slots,
    // and the project info lines.
    FreeParameterTables();
    EXPECT_EQ(Tables().ParameterTable.row(1), nullptr);
    EXPECT_EQ(Tables().MonitorTable.row(1), nullptr);
    EXPECT_EQ(Tables().ParameterCount, 0);
    EXPECT_EQ(Tables().MonitorCount, 0);
    EXPECT_EQ(Tables().FlashVersionTable[0], nullptr);
    EXPECT_EQ(Tables().DriveModelTable[1], nullptr);
    // No model is left after the release, so FindModelIndex returns -1 for code 1.
    EXPECT_EQ(FindModelIndex(1, -1), -1);
    EXPECT_TRUE(projectState().ProjectInfoLines[3].LINE.isEmpty());
    EXPECT_FALSE(IsValidParameterRow(Tables().ParameterTable, 1));
}

} // namespace
} // namespace q740::test
