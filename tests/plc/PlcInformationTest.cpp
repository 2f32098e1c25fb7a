// The cell information page's texts: every row of the coil-column and contact tables, and the
// edge cases of the page.

#include "PlcEditTestUtil.h"

#include "plc/ladder/PlcCodes.h"
#include "plc/settings/PlcCellInfo.h"

namespace q740::test {
namespace {

using Page = PlcCellInfo::SymbolPage;

// One table row: a cell given by column, code, number and setting bytes, and every field
// PlcCellDescription::describe is expected to return for it.
struct InfoCase
{
    const char *name;
    int column;
    quint8 code;
    quint8 number;
    std::array<quint8, 12> bytes;
    // Expected TypeText, Letter and Number. shownNumber can differ from number: relay coil 0x00
    // with number 9 shows as Q1. Cells without an element show "-" and 0.
    const char *type;
    const char *letter;
    int shownNumber;
    // Lines joined with "|", headings marked with a leading "#".
    const char *settings;
    // Expected HelpTopic. An empty text also means describe must report the cell as Empty.
    const char *help;
    // Expected symbol page; Page::Unchanged for cells the page has no symbol table for.
    Page page;
    // Expected SymbolKind, compared only when page is not Page::Unchanged; those rows carry -1.
    int kind;
};

// gtest finds this overload to print a parameter in failure messages and test listings; without it
// the struct would be printed as raw bytes.
void PrintTo(const InfoCase &c, std::ostream *os)
{
    *os << c.name;
}

// Flattens Settings into one string for comparison. A heading "Mode: 1" and a line "On-delay timer
// mode 1" give "#Mode: 1|On-delay timer mode 1". An empty heading followed by three empty lines
// gives "#|||", as the differential input rows expect. No lines give "", as the empty coil rows
// expect.
QString rendered(const PlcCellInfo &info)
{
    QStringList lines;
    for (const PlcInfoLine &line : info.Settings)
        lines << (line.heading ? QStringLiteral("#") : QString()) + line.text;
    return lines.join(QLatin1Char('|'));
}

// Coil rows sit in column 7. Relay coils show number - 8 and list terminals for 9 to 11, while 12
// gives NA. Empty, erased (255) and unknown (0xE0) coil cells give "-" with no settings at all,
// and 0xE0 is a compare contact in column 3. Among the contacts, codes with the high bit set
// (0x90, 0xF0, 0xC0, 0xA0, 0xB0, 0xE0, 0xD0) give the same type as without it. Numbers out of
// range (Q4, M16, T12, C9, G0, F10) fall back to a text without the number. Empty and erased
// contacts say "No Information Available" and have no help topic.
const InfoCase kCases[] = {
    // ---- The coil column ----
    {"RelayNormalR1", 7, 0x00, 9, {}, "Output Coil (N)", "Q", 1,
     "#Output Type|Normal|#Drive Output|Output Relay R1A, R1B, R1C", "PLC_Q_Function", Page::Outputs, 0},
    {"RelaySetR2", 7, 0x40, 10, {}, "Output Coil (S)", "Q", 2,
     "#Output Type|Set|#Drive Output|Output Relay R2A, R2B", "PLC_Q_Function", Page::Outputs, 0},
    {"RelayResetR3", 7, 0x80, 11, {}, "Output Coil (R)", "Q", 3,
     "#Output Type|Reset|#Drive Output|Output Relay R3A, R3B", "PLC_Q_Function", Page::Outputs, 0},
    {"RelayPulseOutsideRange", 7, 0xC0, 12, {}, "Output Coil (P)", "Q", 4,
     "#Output Type|Pulse|#Drive Output|NA", "PLC_Q_Function", Page::Outputs, 0},
    {"InternalNormal", 7, 0x10, 5, {}, "Internal Coil (N)", "M", 5, "#Output Type|Normal", "PLC_M_Function",
     Page::Outputs, 1},
    {"InternalSet", 7, 0x50, 6, {}, "Internal Coil (S)", "M", 6, "#Output Type|Set", "PLC_M_Function", Page::Outputs, 1},
    {"InternalReset", 7, 0x90, 7, {}, "Internal Coil (R)", "M", 7, "#Output Type|Reset", "PLC_M_Function",
     Page::Outputs, 1},
    {"InternalPulse", 7, 0xD0, 15, {}, "Internal Coil (P)", "M", 15, "#Output Type|Pulse", "PLC_M_Function",
     Page::Outputs, 1},
    // Mode 1 at 0.1 s, 12.3 s.
    {"TimerMode1", 7, 0x20, 1, {0x51, 0, 0x00, 0x7B}, "Timer", "T", 1,
     "#Mode: 1|On-delay timer mode 1|#On Timer|12.3 sec.", "PLC_T_Function", Page::Outputs, 2},
    // Mode 2 at 1 s, 45 s, reset by I3.
    {"TimerMode2", 7, 0x20, 2, {0x62, 0x12, 0x00, 0x2D}, "Timer", "T", 2,
     "#Mode: 2|On-delay timer mode 2|#On Timer|45 sec.|#Reset Input|I, Input NO #3", "PLC_T_Function",
     Page::Outputs, 2},
    // Mode 7 (flash) takes the on time from counter 2 and the off time from timer 4 (off source).
    {"TimerFlashSources", 7, 0x20, 3, {0x5F, 0, 0x00, 0x21, 0x00, 0x13, 0, 0, 0, 0, 0x04}, "Timer", "T", 3,
     "#Mode: 7|Flash timer mode 3|#On Timer|Counter Value #2|#Off Timer|Timer Value #:4|Timer Mode: 7 (Off)",
     "PLC_T_Function", Page::Outputs, 2},
    // Mode 2, preset 250, counting down with I1, reset by M4.
    {"Counter", 7, 0x60, 2, {0, 0x02, 0x10, 0x43, 0x00, 0xFA}, "Counter", "C", 2,
     "#Mode: 2|Counter stops when max. count is reached and is not stored on power down.|#Counter Preset Value|250|"
     "#Direction Selection|I, Input NO #1|#Reset Input|M, Internal Coil NO #4",
     "PLC_C_Function", Page::Outputs, 3},
    // Mode 3 compares signal 2 between 10.00 and 50.00.
    {"Comparator", 7, 0xA0, 3, {0x03, 0x32, 0x13, 0x88, 0x03, 0xE8}, "Compare Analog", "G", 3,
     "#Mode: 3|Lower limit <= Current value <= Upper limit.|#Signal|Signal Value #2|#Upper Limit|50.00|"
     "#Lower Limit|10.00",
     "PLC_G_Function", Page::Outputs, 4},
    // Ramps 5.0 s and 10.0 s, 60.00 Hz and the keypad, direction from I2.
    {"Operation", 7, 0x30, 4, {0, 0x01, 0, 0x11, 0x00, 0x32, 0x00, 0x64, 0x17, 0x70, 0x00, 0x35}, "Operation", "F", 4,
     "#Ramp Times|Acceleration: 5.0 sec.|Deceleration: 10.0 sec.||#Frequency Reference 1|60.00 Hz|"
     "#Frequency Reference 2|V5: Keypad|#Direction Selection|I, Input NO #2",
     "PLC_F_Function", Page::Outputs, 5},
    // 100 + timer 1 - 30, error coil M2.
    {"AddSubtract", 7, 0x70, 1, {0x11, 0x02, 0x00, 0x64, 0x00, 0x00, 0x00, 0x1E}, "Add/Subtract", "AS", 1,
     "#Error Coil|M - Coil #2|#Value 1|100|#Value 2|Timer Value #1|Timer Mode: 1-6, 7 (On)|#Value 3|30|"
     "#Result|Value 1 + Value 2 - Value 3",
     "PLC_AS_Function", Page::Outputs, 6},
    {"MultiplyDivide", 7, 0xB0, 2, {0, 0, 0x00, 0x07, 0x00, 0x08, 0x00, 0x02}, "Multiply/Divide", "MD", 2,
     "#Value 1|7|#Value 2|8|#Value 3|2|#Result|Value 1 x Value 2 \u00F7 Value 3", "PLC_MD_Function",
     Page::Outputs, 7},
    {"EmptyCoilCell", 7, 0x00, 0, {}, "-", "-", 0, "", "", Page::Unchanged, -1},
    {"ErasedCoilCell", 7, 255, 0, {}, "-", "-", 0, "", "", Page::Unchanged, -1},
    {"UnknownCoilCode", 7, 0xE0, 1, {}, "-", "-", 0, "", "", Page::Unchanged, -1},
    // ---- Contacts and connectors ----
    {"Line", 2, 1, 0, {}, "Interconnect", "-", 0,
     "#Interconnect|Connection used to connect input and outputs functions.", "PLCFunctions", Page::Unchanged, -1},
    {"Cross", 4, 20, 0, {}, "Interconnect", "-", 0,
     "#Interconnect|Connection used to connect input and outputs functions.", "PLCFunctions", Page::Unchanged, -1},
    {"ConnectorUpDownLeft", 6, 31, 0, {}, "Interconnect", "-", 0,
     "#Interconnect|Connection used to connect input and outputs functions.", "PLCFunctions", Page::Unchanged, -1},
    {"DifferentialOpen", 1, 9, 1, {}, "Differential Input", "D", 1, "#|||", "PLCFunctions", Page::Inputs, 0},
    {"DifferentialClosed", 3, 10, 1, {}, "Differential Input", "D", 1, "#|||", "PLCFunctions", Page::Inputs, 0},
    {"InputOpen", 3, 0x10, 3, {}, "Digital Input", "I", 3,
     "#Multi-function Input|Use SW3 for NPN/PNP|NPN use 24VG|PNP use +24V", "PLCFunctions", Page::Inputs, 0},
    {"InputClosed", 5, 0x90, 6, {}, "Digital Input", "I", 6,
     "#Multi-function Input|Use SW3 for NPN/PNP|NPN use 24VG|PNP use +24V", "PLCFunctions", Page::Inputs, 0},
    {"RelayContact1", 1, 0x70, 1, {}, "Output Coil Contact", "Q", 1,
     "#Output Relay Status|Internal contact reflects status of actual output relay R1A, R1B, R1C", "PLCFunctions",
     Page::Inputs, 1},
    {"RelayContact2", 1, 0xF0, 2, {}, "Output Coil Contact", "Q", 2,
     "#Output Relay Status|Internal contact reflects status of actual output relay R2A, R2B", "PLCFunctions",
     Page::Inputs, 1},
    {"RelayContact3", 1, 0x70, 3, {}, "Output Coil Contact", "Q", 3,
     "#Output Relay Status|Internal contact reflects status of actual output relay R3A, R3B", "PLCFunctions",
     Page::Inputs, 1},
    {"RelayContact4", 1, 0x70, 4, {}, "Output Coil Contact", "Q", 4,
     "#Output Relay Status|Internal contact reflects status of actual output relay", "PLCFunctions", Page::Inputs, 1},
    {"InternalContact15", 3, 0x40, 15, {}, "Internal Coil Contact", "M", 15,
     "#Internal Coil Status|Internal contact reflects status of internal Coil #15", "PLCFunctions", Page::Inputs, 2},
    {"InternalContact16", 3, 0xC0, 16, {}, "Internal Coil Contact", "M", 16,
     "#Internal Coil Status|Internal contact reflects status of internal Coil", "PLCFunctions", Page::Inputs, 2},
    {"TimerContact8", 5, 0x20, 8, {}, "Timer Contact", "T", 8,
     "#Timer Status|Internal contact reflects status of Timer #8", "PLCFunctions", Page::Inputs, 3},
    {"TimerContact12", 5, 0xA0, 12, {}, "Timer Contact", "T", 12,
     "#Timer Status|Internal contact reflects status of a Timer block", "PLCFunctions", Page::Inputs, 3},
    {"CounterContact1", 1, 0x30, 1, {}, "Counter Contact", "C", 1,
     "#Counter Status|Internal contact reflects status of Counter #1", "PLCFunctions", Page::Inputs, 4},
    {"CounterContact9", 1, 0xB0, 9, {}, "Counter Contact", "C", 9,
     "#Counter Status|Internal contact reflects status of a Counter block", "PLCFunctions", Page::Inputs, 4},
    {"CompareContact2", 3, 0x60, 2, {}, "Cmp Analog Contact", "G", 2,
     "#Compare Analog Status|Internal contact reflects status of Compare Analog block #2", "PLCFunctions",
     Page::Inputs, 5},
    {"CompareContact0", 3, 0xE0, 0, {}, "Cmp Analog Contact", "G", 0,
     "#Compare Analog Status|Internal contact reflects status of a Compare Analog block", "PLCFunctions",
     Page::Inputs, 5},
    {"OperationContact5", 5, 0x50, 5, {}, "Operation Contact", "F", 5,
     "#Operation Status|Internal contact reflects status of the Operation block #5", "PLCFunctions", Page::Inputs, 6},
    {"OperationContact10", 5, 0xD0, 10, {}, "Operation Contact", "F", 10,
     "#Operation Status|Internal contact reflects status of a Operation block", "PLCFunctions", Page::Inputs, 6},
    {"EmptyContact", 1, 0x00, 0, {}, "-", "-", 0, "#No Information Available", "", Page::Unchanged, -1},
    {"ErasedContact", 5, 255, 0, {}, "-", "-", 0, "#No Information Available", "", Page::Unchanged, -1},
};

struct PlcInformationTable : PlcEditFixture, ::testing::WithParamInterface<InfoCase>
{
};

// Runs once per kCases row.
TEST_P(PlcInformationTable, DescribesTheCell)
{
    const InfoCase &c = GetParam();
    PlcCell cell = makeCell(c.code, c.number);
    cell.DataBytes = c.bytes;
    // Each row gets its own symbol text so the last check can tell whether describe passed the
    // symbol through or blanked it.
    cell.CellSymbol = QStringLiteral("Sym %1").arg(QLatin1String(c.name));
    // describe takes the state as well as the cell and column, so the tests below also check that
    // nothing from an earlier call stays behind.
    const PlcCellInfo info = PlcCellDescription::describe(cell, c.column, state);
    EXPECT_EQ(info.TypeText, QString::fromUtf8(c.type));
    EXPECT_EQ(info.Letter, QString::fromLatin1(c.letter));
    EXPECT_EQ(info.Number, c.shownNumber);
    EXPECT_EQ(rendered(info), QString::fromUtf8(c.settings)) << rendered(info).toStdString();
    EXPECT_EQ(info.HelpTopic, QString::fromLatin1(c.help));
    EXPECT_EQ(info.Page, c.page);
    if (c.page != Page::Unchanged) {
        EXPECT_EQ(info.SymbolKind, c.kind);
    }
    // Empty is tied to the help column. Empty, erased and unknown-coil cells and empty contacts
    // have no help topic and must be Empty; connectors have a topic and are not Empty.
    EXPECT_EQ(info.Empty, *c.help == 0);
    // A cell without an element (empty, unknown or a connector) shows no symbol, whatever text it
    // still carries from the element it held.
    const bool element = QLatin1String(c.letter) != QLatin1String("-");
    EXPECT_EQ(info.Symbol, element ? cell.CellSymbol : QString()) << info.Symbol.toStdString();
}

// The lambda turns each row's name into the test name. gtest requires these names to be unique and
// made only of letters, digits and underscores, which every kCases name is.
INSTANTIATE_TEST_SUITE_P(Cells, PlcInformationTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<InfoCase> &info) { return std::string(info.param.name); });

using PlcInformation = PlcEditFixture;

// The page loads each block afresh: nothing of the element shown before stays.
TEST_F(PlcInformation, MultiplyDivideRightAfterAddSubtractShowsItsOwnOperands)
{
    // The add/subtract operands (0x11, 0x22, 0x33) sit where the multiply/divide ones (4, 5, 6)
    // sit, so any value left over from the first call would show up in the second text.
    PlcCell as = makeCell(0x70, 1);
    as.DataBytes = {0x11, 0x07, 0x00, 0x11, 0x00, 0x22, 0x00, 0x33};
    PlcCell md = makeCell(0xB0, 3);
    md.DataBytes = {0, 0, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06};
    // The result is dropped; the call matters only for what it might leave behind.
    PlcCellDescription::describe(as, 7, state);
    const PlcCellInfo shown = PlcCellDescription::describe(md, 7, state);
    EXPECT_EQ(rendered(shown), QStringLiteral("#Value 1|4|#Value 2|5|#Value 3|6|#Result|Value 1 x Value 2 \u00F7 Value 3"));
}

TEST_F(PlcInformation, TimerAfterCounterShowsTheTimersUnitAndMode)
{
    PlcCell counter = makeCell(0x60, 1);
    counter.DataBytes = {0, 0x04, 0, 0, 0x00, 0x10};
    // Mode 4 (off-delay with reset) counting minutes: 3 min., reset by I1.
    PlcCell timer = makeCell(0x20, 5);
    timer.DataBytes = {0x74, 0x10, 0x00, 0x03};
    // The counter is described first, so a unit or mode it left behind would replace the timer's
    // "Min." and "Mode: 4".
    PlcCellDescription::describe(counter, 7, state);
    const PlcCellInfo shown = PlcCellDescription::describe(timer, 7, state);
    EXPECT_EQ(rendered(shown),
              QStringLiteral("#Mode: 4|Off-delay timer mode 4|#On Timer|3 Min.|#Reset Input|I, Input NO #1"));
}

// The page shows no dialog, so a block the dialog would refuse is described without its message;
// opening the dialog on it still says so.
TEST_F(PlcInformation, ABadBlockIsDescribedWithoutTheDialogsMessage)
{
    const PlcCell timer = makeCell(0x20, 1); // mode 0
    // With no settings set, describe must still name the type and must not raise a prompt, which
    // the next check confirms by finding none shown.
    EXPECT_EQ(PlcCellDescription::describe(timer, 7, state).TypeText, QStringLiteral("Timer"));
    EXPECT_TRUE(prompt.shown().isEmpty());
    // The expected message is registered before LoadTimerBlock, the dialog path, which must report
    // the error naming T1.
    prompt.expect(QStringLiteral("ERROR 002 #T1"));
    state.LoadTimerBlock(timer);
}

TEST_F(PlcInformation, HelpTopicsFollowTheColumnAndCode)
{
    // helpTopic depends on both column and code: 0x20 is a timer block in column 7 but a contact
    // in column 3.
    EXPECT_EQ(PlcCellDescription::helpTopic(makeCell(0x20, 1), 7), QStringLiteral("PLC_T_Function"));
    EXPECT_EQ(PlcCellDescription::helpTopic(makeCell(0x20, 1), 3), QStringLiteral("PLCFunctions"));
    // 0xE0 has no coil topic.
    EXPECT_EQ(PlcCellDescription::helpTopic(makeCell(0xE0, 1), 7), QString());
    // Code 0x00 is a relay coil only with a number: with 0 it is an empty cell and gets no topic,
    // with 9 it gets the output topic.
    EXPECT_EQ(PlcCellDescription::helpTopic(makeCell(0x00, 0), 7), QString());
    EXPECT_EQ(PlcCellDescription::helpTopic(makeCell(0x00, 9), 7), QStringLiteral("PLC_Q_Function"));
}

} // namespace
} // namespace q740::test
