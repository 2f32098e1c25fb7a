/*
 * Checks PaintCell, which draws a code on the grid's current cell. It draws the picture for the
 * code's side and a caption made of label and symbol, uses red text on even rungs, and after an
 * element moves the cursor to the next cell. placeAndPaint from the fixture places and paints in
 * one step, while PaintCell is called directly for codes the ladder would refuse. Unknown codes
 * blank the cell and painting never writes to the ladder. Each call emits availabilityUpdated
 * once.
 */
#include "LadderGridFixture.h"

#include "plc/grid/LadderCellLook.h"

#include <QSignalSpy>

namespace {

using q740::test::LadderGridTest;
using P = LadderPicture;

// The coil column; an element here moves the cursor to column 1 of the next rung.
constexpr int kCoil = 7;
constexpr int kContact = 3;   // a contact column
constexpr int kConnector = 4; // a connector column

struct PaintCase
{
    const char *name;
    quint8 code;
    quint8 number;
    // Selects column 7; otherwise the case lands in column 3, or in column 4 when it is a
    // connector.
    bool coilSide;
    // The row to paint on; its parity sets the text colour.
    int rung;
    LadderPicture picture;
    const char *label; // empty: no caption
};

class PaintCellTable : public LadderGridTest, public ::testing::WithParamInterface<PaintCase>
{
};

// Every code on its side: the picture, the caption (label, five carriage returns, the symbol), the
// colour of the rung, and the cursor: on to the next cell after an element, staying otherwise.
TEST_P(PaintCellTable, DrawsPictureCaptionAndColour)
{
    const PaintCase &c = GetParam();
    // A contact-side case with a picture but no label is a connector. Empty cases (picture None)
    // also have no label but stay in column 3.
    const bool connector = !c.coilSide && c.picture != P::None && !c.label[0];
    const int column = c.coilSide ? kCoil : connector ? kConnector : kContact;
    placeAndPaint(c.rung, column, c.code, c.number, QStringLiteral("Pump 3"));

    EXPECT_EQ(grid->cellPicture(c.rung, column), c.picture) << LadderPictures::name(grid->cellPicture(c.rung, column)).toStdString();
    const QString label = QString::fromLatin1(c.label);
    EXPECT_EQ(grid->cellText(c.rung, column),
              label.isEmpty() ? QString() : label + QStringLiteral("\r\r\r\r\rPump 3"));
    // Even rungs are red: rung 4 is red and rung 5 is black.
    EXPECT_EQ(grid->cellRed(c.rung, column), c.rung % 2 == 0);
    const bool element = !label.isEmpty();
    // A coil on rung 10 sends the cursor to (11, 1), while a contact in column 3 moves it to
    // column 4 of the same rung.
    const int nextRung = column == kCoil ? c.rung + 1 : c.rung;
    const int nextColumn = column == kCoil ? 1 : column + 1;
    EXPECT_EQ(grid->Row(), element ? nextRung : c.rung);
    EXPECT_EQ(grid->Col(), element ? nextColumn : column);
}

// Relay coils are numbered from 9 and labelled eight lower, so 9 is Q1 and 11 is Q3, with the
// option letter in brackets. On the contact side the 0x80 bit turns an open contact into its
// closed form, and codes 9 and 10 are labelled D. Codes 0 and 255 with number 0 draw nothing on
// either side.
INSTANTIATE_TEST_SUITE_P(Codes, PaintCellTable, ::testing::Values(
    // Coil column.
    PaintCase{"RelayNormal", 0x00, 9, true, 1, P::Relay_Inactive, "Q1(N)"},
    PaintCase{"RelaySet", 0x40, 10, true, 2, P::Relay_Inactive, "Q2(S)"},
    PaintCase{"RelayResetQ2", 0x80, 10, true, 3, P::Relay_Inactive, "Q2(R)"},
    PaintCase{"RelayPulse", 0xC0, 11, true, 4, P::Relay_Inactive, "Q3(P)"},
    PaintCase{"AuxiliaryNormal", 0x10, 1, true, 6, P::Flag_Inactive, "M1(N)"},
    PaintCase{"AuxiliarySet", 0x50, 5, true, 7, P::Flag_Inactive, "M5(S)"},
    PaintCase{"AuxiliaryReset", 0x90, 7, true, 8, P::Flag_Inactive, "M7(R)"},
    PaintCase{"AuxiliaryPulseM12", 0xD0, 12, true, 9, P::Flag_Inactive, "M12(P)"},
    PaintCase{"Timer", 0x20, 1, true, 10, P::Timer_Inactive, "T1"},
    PaintCase{"Operation", 0x30, 2, true, 11, P::Operation_Inactive, "F2"},
    PaintCase{"Counter", 0x60, 3, true, 12, P::Counter_Inactive, "C3"},
    PaintCase{"AddSubtract", 0x70, 4, true, 13, P::Add_Subtract_Inactive, "AS4"},
    PaintCase{"Comparator", 0xA0, 8, true, 14, P::Compare_Ana_Inactive, "G8"},
    PaintCase{"MultDiv", 0xB0, 1, true, 15, P::Mult_Div_Inactive, "MD1"},
    PaintCase{"CoilColumnEmptyCode0", 0x00, 0, true, 16, P::None, ""},
    PaintCase{"CoilColumnEmpty255", 255, 0, true, 17, P::None, ""},
    // Contact columns.
    PaintCase{"InputOpen", 0x10, 2, false, 20, P::Contact_Open, "I2"},
    PaintCase{"TimerOpen", 0x20, 3, false, 21, P::Contact_Open, "T3"},
    PaintCase{"CounterOpen", 0x30, 4, false, 22, P::Contact_Open, "C4"},
    PaintCase{"AuxiliaryOpenRungFourRed", 0x40, 15, false, 4, P::Contact_Open, "M15"},
    PaintCase{"OperationOpenRungFiveBlack", 0x50, 1, false, 5, P::Contact_Open, "F1"},
    PaintCase{"CompareOpen", 0x60, 8, false, 23, P::Contact_Open, "G8"},
    PaintCase{"RelayOpen", 0x70, 3, false, 24, P::Contact_Open, "Q3"},
    PaintCase{"InputClosed", 0x90, 6, false, 25, P::Contact_Closed, "I6"},
    PaintCase{"TimerClosed", 0xA0, 1, false, 26, P::Contact_Closed, "T1"},
    PaintCase{"CounterClosed", 0xB0, 2, false, 27, P::Contact_Closed, "C2"},
    PaintCase{"AuxiliaryClosed", 0xC0, 9, false, 28, P::Contact_Closed, "M9"},
    PaintCase{"OperationClosed", 0xD0, 4, false, 29, P::Contact_Closed, "F4"},
    PaintCase{"CompareClosed", 0xE0, 5, false, 30, P::Contact_Closed, "G5"},
    PaintCase{"RelayClosed", 0xF0, 1, false, 31, P::Contact_Closed, "Q1"},
    PaintCase{"DifferentialOpen", 9, 1, false, 32, P::Contact_Open, "D1"},
    PaintCase{"DifferentialClosed", 10, 1, false, 33, P::Contact_Closed, "D1"},
    PaintCase{"ContactColumnEmptyCode0", 0x00, 0, false, 34, P::None, ""},
    PaintCase{"ContactColumnEmpty255", 255, 0, false, 35, P::None, ""},
    // Connectors, with no text and no cursor move.
    PaintCase{"Line", 1, 0, false, 40, P::Line_straight, ""},
    PaintCase{"Cross", 20, 0, false, 41, P::Line_Cross, ""},
    PaintCase{"TUp", 21, 0, false, 42, P::Line_T_up, ""},
    PaintCase{"TDown", 22, 0, false, 43, P::Line_t_down, ""},
    PaintCase{"DownLeft", 23, 0, false, 44, P::LEFT_RA_DOWN, ""},
    PaintCase{"UpLeft", 24, 0, false, 45, P::LEFT_RA_UP, ""},
    PaintCase{"RightDown", 25, 0, false, 46, P::RIGHT_RA_DOWN, ""},
    PaintCase{"UpRight", 26, 0, false, 47, P::RIGHT_RA_UP, ""},
    PaintCase{"Up", 27, 0, false, 48, P::Line_up, ""},
    PaintCase{"Down", 28, 0, false, 49, P::Line_down, ""},
    PaintCase{"Vertical", 29, 0, false, 50, P::Line_Straight_Up, ""},
    PaintCase{"TRight", 30, 0, false, 51, P::LINE_T_RIGHT, ""},
    PaintCase{"TLeft", 31, 0, false, 80, P::LINE_T_LEFT, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LadderGridTest, ARelayNumberedBelowNineIsLabelledWithoutOption)
{
    // The ladder refuses such a coil; the painter draws what it is given.
    ASSERT_TRUE(grid->setCurrentCell(6, 7));
    // The current cell must be set first because PaintCell paints at the cursor. Number 3 yields
    // Q3 with no option letter, and since nothing was placed there, no symbol follows the returns.
    painter->PaintCell(0x80, 3, true);
    EXPECT_EQ(grid->cellPicture(6, 7), P::Relay_Inactive);
    EXPECT_EQ(grid->cellText(6, 7), QStringLiteral("Q3\r\r\r\r\r"));
}

// Codes outside the tables (the ladder refuses them, so the painter is handed them directly):
// the cell is drawn empty, the cursor stays, and the ladder is not touched.
class PaintUnknownCode : public LadderGridTest, public ::testing::WithParamInterface<std::tuple<int, bool>>
{
};

TEST_P(PaintUnknownCode, DrawsTheCellEmptyAndChangesNothing)
{
    const auto [code, coilSide] = GetParam();
    const int column = coilSide ? kCoil : kContact;
    // A known element goes in first, so the test can see the unknown code clear its picture and
    // text.
    placeAndPaint(12, column, coilSide ? 0x20 : 0x10, 2, QStringLiteral("Kept"));
    state.LadderCells.setLadderModified(false);
    // A snapshot of the ladder cell, used to prove the failed paint leaves it as it was.
    const PlcCell before = state.LadderCells.cell(12, column);
    ASSERT_TRUE(grid->setCurrentCell(12, column));
    // No cellSelected means the cursor neither moved nor was reselected.
    QSignalSpy selected(grid.get(), &LadderGrid::cellSelected);

    painter->PaintCell(quint8(code), 2, coilSide);

    EXPECT_EQ(grid->cellPicture(12, column), P::None);
    EXPECT_TRUE(grid->cellText(12, column).isEmpty());
    EXPECT_EQ(state.LadderCells.cell(12, column), before);
    EXPECT_FALSE(state.LadderCells.LadderModified());
    EXPECT_EQ(grid->Row(), 12);
    EXPECT_EQ(grid->Col(), column);
    EXPECT_EQ(selected.count(), 0);
}

// Some codes valid on one side are unknown on the other. 0x80 is a relay coil but not a contact, 9
// is a differential contact but not a coil, and 0xE0 and 0xF0 are closed contacts but not coil
// codes.
INSTANTIATE_TEST_SUITE_P(Codes, PaintUnknownCode,
    ::testing::Values(std::tuple{0x05, false}, std::tuple{0x0F, false}, std::tuple{0x80, false},
                      std::tuple{0x13, false}, std::tuple{2, false}, std::tuple{19, false}, std::tuple{0x21, false},
                      std::tuple{0x05, true}, std::tuple{0xE0, true}, std::tuple{0xF0, true}, std::tuple{0x21, true},
                      std::tuple{9, true}));

TEST_F(LadderGridTest, PaintCellRecountsTheFreeElementsLast)
{
    // Each PaintCell emits availabilityUpdated exactly once, and the connector at code 1 does too.
    QSignalSpy recounted(painter.get(), &LadderPainter::availabilityUpdated);
    placeAndPaint(1, 7, 0x00, 9);
    EXPECT_EQ(recounted.count(), 1);
    EXPECT_EQ(state.FreeElementCount[FreeElement::Relay], 2);
    placeAndPaint(1, 4, 1, 0);
    EXPECT_EQ(recounted.count(), 2);
}

TEST_F(LadderGridTest, PaintingNeverChangesTheLadder)
{
    placeAndPaint(3, 1, 0x10, 1, QStringLiteral("Start"));
    state.LadderCells.setLadderModified(false);
    const PlcCell before = state.LadderCells.cell(3, 1);
    ASSERT_TRUE(grid->setCurrentCell(3, 1));
    // Drawing I4 where the ladder holds I1 changes only the grid. The caption shows I4 with the
    // cell's existing symbol, while the ladder cell and the modified flag stay as they were.
    painter->PaintCell(0x90, 4, false); // a different contact than the ladder holds
    EXPECT_EQ(state.LadderCells.cell(3, 1), before);
    EXPECT_FALSE(state.LadderCells.LadderModified());
    EXPECT_EQ(grid->cellText(3, 1), QStringLiteral("I4\r\r\r\r\rStart"));
}

TEST_F(LadderGridTest, WithoutAutoAdvanceTheCursorStaysAndTheCellIsSelectedAgain)
{
    // With auto-advance off, the painter reselects the current cell instead of moving, which shows
    // as a cellSelected(7, 5).
    painter->setAutoAdvanceHorizontal(false);
    QSignalSpy selected(grid.get(), &LadderGrid::cellSelected);
    placeAndPaint(7, 5, 0x10, 1);
    // Placing may emit cellSelected more than once, so only the last emission is checked.
    ASSERT_GE(selected.count(), 1);
    EXPECT_EQ(selected.last(), (QList<QVariant>{7, 5}));
    EXPECT_EQ(grid->Row(), 7);
    EXPECT_EQ(grid->Col(), 5);
}

TEST_F(LadderGridTest, AnElementOnTheLastCellLeavesTheCursorThere)
{
    // On the last cell, (80, 7), there is nowhere to advance, so the cursor stays; elsewhere a
    // coil still wraps to the next rung.
    placeAndPaint(80, 7, 0x20, 1);
    EXPECT_EQ(grid->Row(), 80);
    EXPECT_EQ(grid->Col(), 7);
    placeAndPaint(12, 7, 0x20, 2);
    EXPECT_EQ(grid->Row(), 13);
    EXPECT_EQ(grid->Col(), 1);
}

} // namespace
