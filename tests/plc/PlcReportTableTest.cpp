// The PLC report's function table: which elements give rows, in which order, and their settings
// in words.

#include "PlcEditTestUtil.h"

#include "plc/report/PlcFunctionTable.h"

namespace q740::test {
namespace {

struct PlcReportTable : PlcEditFixture
{
    // Builds a fresh PlcFunctionTable over the fixture's plc and state on every call, so the rows
    // reflect exactly the cells placed before it. rows() is read only after BuildFunctionTable has
    // run.
    QList<TOutputBlock> build()
    {
        PlcFunctionTable table(plc, state);
        table.BuildFunctionTable();
        return table.rows();
    }
    // Places one element through place(), which asserts that the ladder accepts both the element
    // and its settings bytes, and then attaches the symbol. Bytes default to all zero and the
    // symbol to an empty text.
    void put(int rung, int column, quint8 code, quint8 number, const std::array<quint8, 12> &bytes = {},
             const char *symbol = "")
    {
        place(plc.LadderCells, rung, column, code, number, bytes);
        plc.LadderCells.setCellSymbol(rung, column, QString::fromLatin1(symbol));
    }
};

TEST_F(PlcReportTable, NoCoilColumnElementGivesNoRows)
{
    // Code 0x10 gives an "M1 I-Coil" row in column 7 in EveryKindIsDescribedInWords, so here only
    // the column keeps it out of the table; code 1 beside it is a connector joining left and
    // right.
    put(1, 1, 0x10, 1);
    put(1, 2, 1, 0);
    put(2, 3, 0x20, 4); // a timer contact is no timer
    EXPECT_TRUE(build().isEmpty());
}

TEST_F(PlcReportTable, AnElementInTwoRungsGivesOneRowFromTheFirst)
{
    // Placed first but in the later rung, so its bytes and its symbol "late" must not reach the
    // row.
    put(9, 7, 0x20, 2, {0x62, 0x11, 0x00, 0x05}, "late");
    put(5, 7, 0x20, 2, {0x51, 0x00, 0x00, 0x7B}, "early");
    const QList<TOutputBlock> rows = build();
    // The repeated number gives a single row, and its settings and symbol come from rung 5, the
    // lower rung, not from the element placed first.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (TOutputBlock{QStringLiteral("T2 Timer"), QStringLiteral("On-delay timer mode 1, On: 12.3 sec."),
                                     QStringLiteral("early")}));
}

TEST_F(PlcReportTable, ABadBlockIsDescribedWithoutAMessage)
{
    put(2, 7, 0x60, 1); // counter mode 0
    ASSERT_EQ(build().size(), 1);
    // The invalid settings still give a row, and describing them adds nothing to prompt.shown().
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(PlcReportTable, RelayCoilTenIsQ2)
{
    // Coil number 10 is reported as Q2. With numbers 9 and 11 giving Q1 and Q3 in
    // EveryKindIsDescribedInWords, the Q number runs eight below the element number in these
    // cases.
    put(3, 7, 0x00, 10, {}, "pump");
    const QList<TOutputBlock> rows = build();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (TOutputBlock{QStringLiteral("Q2 Coil"), QStringLiteral("Normal Operation"), QStringLiteral("pump")}));
}

// One element of every kind, placed out of order: the rows come by kind, then by number.
TEST_F(PlcReportTable, EveryKindIsDescribedInWords)
{
    put(1, 7, 0xB0, 2, {0, 0, 0x00, 0x07, 0x00, 0x08, 0x00, 0x02}, "scale");
    put(2, 7, 0x70, 1, {0x11, 0x02, 0x00, 0x64, 0x00, 0x00, 0x00, 0x1E}, "sum");
    put(3, 7, 0x30, 4, {0, 0x01, 0, 0x11, 0x00, 0x32, 0x00, 0x64, 0x17, 0x70, 0x00, 0x35}, "ramp");
    put(4, 7, 0xA0, 3, {0x03, 0x32, 0x13, 0x88, 0x03, 0xE8}, "window");
    put(5, 7, 0x60, 1, {0, 0x02, 0x10, 0x43, 0x00, 0xFA}, "parts");
    put(6, 7, 0x20, 2, {0x62, 0x12, 0x00, 0x2D}, "delay");
    put(7, 7, 0x20, 1, {0x51, 0x00, 0x00, 0x7B}, "start");
    put(8, 7, 0xD0, 3, {}, "pulse");
    put(9, 7, 0x10, 1, {}, "flag");
    put(10, 7, 0x00, 11, {}, "fan");
    put(11, 7, 0x40, 9, {}, "main");
    // Settings of more than one line join their lines with a carriage return alone, not a line
    // feed.
    const QChar cr = QLatin1Char('\r');
    // Kinds come in the order Q, M, T, C, G, F, AS, MD, which is not the order of their codes:
    // 0x30 comes after 0xA0, and 0xD0 sits with 0x10 under M. Within a kind the lower number comes
    // first whatever its rung, as Q1 in rung 11 comes before Q3 in rung 10.
    const QList<TOutputBlock> expected = {
        {QStringLiteral("Q1 Coil"), QStringLiteral("Set Operation"), QStringLiteral("main")},
        {QStringLiteral("Q3 Coil"), QStringLiteral("Normal Operation"), QStringLiteral("fan")},
        {QStringLiteral("M1 I-Coil"), QStringLiteral("Internal Coil"), QStringLiteral("flag")},
        {QStringLiteral("M3 I-Coil"), QStringLiteral("Pulse Operation"), QStringLiteral("pulse")},
        {QStringLiteral("T1 Timer"), QStringLiteral("On-delay timer mode 1, On: 12.3 sec."), QStringLiteral("start")},
        {QStringLiteral("T2 Timer"), QStringLiteral("On-delay timer mode 2, On: 45 sec., Reset: I, Input NO #3"),
         QStringLiteral("delay")},
        {QStringLiteral("C1 Counter"),
         QStringLiteral("Stops when max. count is reached and is not stored on power down.") + cr +
             QStringLiteral("Preset: 250, Dir: I, Input NO #1, Reset: M, Internal Coil NO #4"),
         QStringLiteral("parts")},
        {QStringLiteral("G3 CMP A."),
         QStringLiteral("Lower limit <= Current value <= Upper limit.") + cr +
             QStringLiteral("Signal Value #2, U-Limit: 50.00, L-Limit: 10.00"),
         QStringLiteral("window")},
        {QStringLiteral("F4 Operation"),
         QStringLiteral("Acc: 5.0 sec., Decel: 10.0 sec., FREQ 1: 60.00 Hz") + cr +
             QStringLiteral("FREQ 2: V5: Keypad, Dir: I, Input NO #2"),
         QStringLiteral("ramp")},
        {QStringLiteral("AS1 Add/Subtract"),
         QStringLiteral("Value 1: 100, Value 2: Timer Value #1, Value 3: 30, Error Coil: M - Coil #2"),
         QStringLiteral("sum")},
        {QStringLiteral("MD2 Mult/Divide"), QStringLiteral("Value 1: 7, Value 2: 8, Value 3: 2"), QStringLiteral("scale")},
    };
    const QList<TOutputBlock> rows = build();
    ASSERT_EQ(rows.size(), expected.size());
    // Compares field by field with the row index in each message, and prints the produced settings
    // text, so a mismatch names the row and shows the whole text.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Func, expected[i].Func) << i;
        EXPECT_EQ(rows[i].Settings, expected[i].Settings) << i << ": " << rows[i].Settings.toStdString();
        EXPECT_EQ(rows[i].Symbol, expected[i].Symbol) << i;
    }
    // The dialog's state holds the element described last.
    EXPECT_EQ(state.page(), 7);
}

} // namespace
} // namespace q740::test
