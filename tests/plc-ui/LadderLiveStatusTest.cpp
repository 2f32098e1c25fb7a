/*
 * Checks the painter's live-status pass, PaintLiveStatus, which switches element pictures in the
 * grid between inactive and active forms using the live state tables. Contact columns read
 * LiveContactState and column 7 reads LiveCoilState. After drawing, the pass copies the live entry
 * into the matching Shown table, and it redraws the mult/div block only when live and shown
 * differ. The parameterized suite seeds the live table, the shown table and the opposite table
 * with conflicting values, so a wrong table or a missing copy shows up. The other tests cover
 * offline drawing, connectors, the single refresh, out-of-range numbers, SnapshotIoStatus and
 * repainting after an edit.
 */
#include "LadderGridFixture.h"

#include <QSignalSpy>

namespace {

using q740::test::LadderGridTest;
using P = LadderPicture;

enum class Table { Contact, Coil };

// One element cell, the live entry set for it, and the picture the live view draws for it.
struct LiveCase
{
    const char *name;
    quint8 code;
    quint8 number;
    // Column 7 is the coil column and any other value is a contact column; the column picks both
    // the live table and the code map used in entryOf.
    int column;
    bool online;
    // Written into the live entry, while the shown table and the opposite table get its negation.
    bool on;
    LadderPicture picture;
};

class LivePicture : public LadderGridTest, public ::testing::WithParamInterface<LiveCase>
{
protected:
    // The entry of the element's kind in a states table, by its column and code.
    static bool &entryOf(PlcElementStates &states, const LiveCase &c)
    {
        // In the coil column the code selects the table directly. Relay coils are numbered from 9,
        // so number 10 reads Relay[2]. The four relay codes differ only in their option bits, as
        // do the four auxiliary ones, and any code not listed, such as 0xB0, lands on MultDiv.
        if (c.column == 7) {
            switch (c.code) {
            case 0x00: case 0x40: case 0x80: case 0xC0: return states.Relay[c.number - 8];
            case 0x10: case 0x50: case 0x90: case 0xD0: return states.Auxiliary[c.number];
            case 0x20: return states.Timer[c.number];
            case 0x30: return states.Operation[c.number];
            case 0x60: return states.Counter[c.number];
            case 0x70: return states.AddSubtract[c.number];
            case 0xA0: return states.Comparator[c.number];
            default: return states.MultDiv[c.number];
            }
        }
        // Codes 9 and 10 are the differential contacts, which read the input they follow.
        if (c.code == 9 || c.code == 10)
            return states.Input[c.number];
        // Masking with 0x70 drops the 0x80 bit, so a closed contact shares its open form's table:
        // 0x90 and 0x10 both read Input, and 0xF0 and 0x70 both fall through to Relay.
        switch (c.code & 0x70) {
        case 0x10: return states.Input[c.number];
        case 0x20: return states.Timer[c.number];
        case 0x30: return states.Counter[c.number];
        case 0x40: return states.Auxiliary[c.number];
        case 0x50: return states.Operation[c.number];
        case 0x60: return states.Comparator[c.number];
        default: return states.Relay[c.number];
        }
    }
};

TEST_P(LivePicture, FollowsTheElementStateAndTheLink)
{
    const LiveCase &c = GetParam();
    // Places and paints the element on rung 3 with a symbol, so the pass starts from the inactive
    // picture that PaintCell drew.
    placeAndPaint(3, c.column, c.code, c.number, QStringLiteral("Sym"));
    // Kept to prove that the pass changes only the picture, not the label or symbol.
    const QString caption = grid->cellText(3, c.column);
    // Cleared after placing, so the final check catches any write the pass makes to the ladder.
    state.LadderCells.setLadderModified(false);
    online = c.online;
    PlcElementStates &live = c.column == 7 ? state.LiveCoilState : state.LiveContactState;
    PlcElementStates &shown = c.column == 7 ? state.ShownCoilState : state.ShownContactState;
    entryOf(live, c) = c.on;
    // Shown holds the opposite value, so the pass sees a change and must copy the live value over
    // it.
    entryOf(shown, c) = !c.on;
    // The other table holds the opposite state, which must not be read.
    PlcElementStates &other = c.column == 7 ? state.LiveContactState : state.LiveCoilState;
    entryOf(other, c) = !c.on;

    painter->PaintLiveStatus();

    // On failure the actual picture's name is printed, which is easier to read than its enum
    // value.
    EXPECT_EQ(grid->cellPicture(3, c.column), c.picture)
        << LadderPictures::name(grid->cellPicture(3, c.column)).toStdString();
    EXPECT_EQ(entryOf(shown, c), c.on);
    EXPECT_EQ(grid->cellText(3, c.column), caption);
    EXPECT_FALSE(state.LadderCells.LadderModified());
}

// Closed contacts follow their own rule: online and off gives Contact_Closed_Active, and on gives
// Contact_Open whether online or not. Offline and off gives plain Contact_Closed. Every coil and
// block shows its active form only when online and on. The last argument names each instance after
// its case.
INSTANTIATE_TEST_SUITE_P(Cases, LivePicture, ::testing::Values(
    // Normally open contacts light only while on and online.
    LiveCase{"InputOpenOnOnline", 0x10, 3, 1, true, true, P::Contact_open_active},
    LiveCase{"InputOpenOnOffline", 0x10, 3, 1, false, true, P::Contact_Open},
    LiveCase{"InputOpenOffOnline", 0x10, 3, 1, true, false, P::Contact_Open},
    LiveCase{"TimerContactOn", 0x20, 2, 3, true, true, P::Contact_open_active},
    LiveCase{"CounterContactOn", 0x30, 8, 5, true, true, P::Contact_open_active},
    LiveCase{"AuxiliaryContactOn", 0x40, 15, 1, true, true, P::Contact_open_active},
    LiveCase{"OperationContactOn", 0x50, 1, 1, true, true, P::Contact_open_active},
    LiveCase{"CompareContactOn", 0x60, 4, 1, true, true, P::Contact_open_active},
    LiveCase{"RelayContactOn", 0x70, 2, 1, true, true, P::Contact_open_active},
    LiveCase{"DifferentialReadsItsInput", 9, 1, 1, true, true, P::Contact_open_active},
    // Normally closed contacts conduct while their element is off.
    LiveCase{"ClosedI2OnlineInputOff", 0x90, 2, 1, true, false, P::Contact_Closed_Active},
    LiveCase{"ClosedI2OnlineInputOn", 0x90, 2, 1, true, true, P::Contact_Open},
    LiveCase{"ClosedOfflineOff", 0x90, 2, 1, false, false, P::Contact_Closed},
    LiveCase{"ClosedOfflineOnShowsOpen", 0xC0, 5, 1, false, true, P::Contact_Open},
    LiveCase{"ClosedDifferentialOn", 10, 1, 3, true, true, P::Contact_Open},
    LiveCase{"ClosedRelayContactOff", 0xF0, 3, 5, true, false, P::Contact_Closed_Active},
    // Coils and blocks of the coil column.
    LiveCase{"RelayCoilReadsRelayNumberLessEight", 0x40, 10, 7, true, true, P::Relay_active},
    LiveCase{"RelayCoilOffline", 0x00, 9, 7, false, true, P::Relay_Inactive},
    LiveCase{"RelayCoilOff", 0xC0, 11, 7, true, false, P::Relay_Inactive},
    LiveCase{"AuxiliaryCoil", 0xD0, 12, 7, true, true, P::Flag_active},
    LiveCase{"Timer", 0x20, 8, 7, true, true, P::Timer_Active},
    LiveCase{"Operation", 0x30, 1, 7, true, true, P::Operation_active},
    LiveCase{"Counter", 0x60, 2, 7, true, true, P::Counter_active},
    LiveCase{"AddSubtract", 0x70, 4, 7, true, true, P::Add_Subtract_Active},
    LiveCase{"Comparator", 0xA0, 3, 7, true, true, P::Compare_Ana_active},
    LiveCase{"ComparatorOffline", 0xA0, 3, 7, false, true, P::Compare_Ana_Inactive},
    LiveCase{"MultDivChanged", 0xB0, 2, 7, true, true, P::Mult_Div_Active}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LadderGridTest, OfflineEveryPictureIsInactiveButAClosedContactWhoseElementIsOn)
{
    placeAndPaint(1, 1, 0x10, 1);
    placeAndPaint(1, 3, 0x90, 2);
    placeAndPaint(1, 5, 0x90, 3);
    placeAndPaint(1, 7, 0x00, 9);
    placeAndPaint(2, 7, 0x20, 1);
    // Brace assignment fills indices 0 to 3, so I1 and I2 are on and I3 is off. The open I1 stays
    // Contact_Open offline, the closed I2 shows open and the closed I3 shows closed. Relay 9
    // (Relay[1]) and timer 1 stay inactive even though their live entries are on.
    state.LiveContactState.Input = {false, true, true, false};
    state.LiveCoilState.Relay[1] = true;
    state.LiveCoilState.Timer[1] = true;
    online = false;
    painter->PaintLiveStatus();
    EXPECT_EQ(grid->cellPicture(1, 1), P::Contact_Open);
    EXPECT_EQ(grid->cellPicture(1, 3), P::Contact_Open); // I2 is on
    EXPECT_EQ(grid->cellPicture(1, 5), P::Contact_Closed);
    EXPECT_EQ(grid->cellPicture(1, 7), P::Relay_Inactive);
    EXPECT_EQ(grid->cellPicture(2, 7), P::Timer_Inactive);
}

TEST_F(LadderGridTest, AMultDivBlockIsDrawnOnlyWhenItsStateChanged)
{
    placeAndPaint(4, 7, 0xB0, 1);
    online = true;
    state.LiveCoilState.MultDiv[1] = false;
    state.ShownCoilState.MultDiv[1] = false;
    grid->setCellPicture(4, 7, P::Mult_Div_Active); // what an earlier pass left
    // Live and shown agree, so the pass leaves the planted picture alone even though live is off.
    painter->PaintLiveStatus();
    EXPECT_EQ(grid->cellPicture(4, 7), P::Mult_Div_Active);

    state.LiveCoilState.MultDiv[1] = true;
    // Live now differs from shown, so the pass draws the active form and records true as shown.
    painter->PaintLiveStatus();
    EXPECT_EQ(grid->cellPicture(4, 7), P::Mult_Div_Active);
    EXPECT_TRUE(state.ShownCoilState.MultDiv[1]);

    state.LiveCoilState.MultDiv[1] = false;
    // The change back to off is what finally replaces the picture planted at the start.
    painter->PaintLiveStatus();
    EXPECT_EQ(grid->cellPicture(4, 7), P::Mult_Div_Inactive);
    EXPECT_FALSE(state.ShownCoilState.MultDiv[1]);
}

TEST_F(LadderGridTest, ConnectorsAndEmptyCellsAreLeftAloneAndTheGridRefreshesOnce)
{
    // Code 22 places a connector, which the pass does not redraw.
    placeAndPaint(1, 2, 22, 0);
    placeAndPaint(1, 1, 0x10, 1);
    placeAndPaint(2, 1, 0x10, 2);
    grid->setCellPicture(1, 2, P::Line_Cross); // not what the ladder holds: the pass must not touch it
    // Cell (3, 3) holds nothing in the ladder, so its planted picture must survive as well.
    grid->setCellPicture(3, 3, P::Contact_Closed);
    online = true;
    QSignalSpy refreshed(grid->model(), &QAbstractItemModel::dataChanged);
    painter->PaintLiveStatus();
    // There are two element cells but only one dataChanged, so the pass refreshes the grid once
    // rather than once per cell.
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(grid->cellPicture(1, 2), P::Line_Cross);
    EXPECT_EQ(grid->cellPicture(3, 3), P::Contact_Closed);
}

TEST_F(LadderGridTest, ALadderWithoutElementsIsNotRefreshed)
{
    // Code 1 is a line connector, so the ladder holds no element and the pass emits no refresh.
    placeAndPaint(1, 2, 1, 0);
    QSignalSpy refreshed(grid->model(), &QAbstractItemModel::dataChanged);
    painter->PaintLiveStatus();
    EXPECT_EQ(refreshed.count(), 0);
}

TEST_F(LadderGridTest, ElementNumbersBeyondTheLiveTablesAreDrawnInactive)
{
    // A ladder read from a drive may carry M16 or I9; nothing has a live state for them.
    ASSERT_TRUE(state.LadderCells.setElement(1, 1, 0x40, 16));
    ASSERT_TRUE(state.LadderCells.setElement(1, 3, 0x90, 9));
    ASSERT_TRUE(state.LadderCells.setElement(1, 7, 0x70, 16));
    online = true;
    // The pass must not write the shown table for numbers past its end either.
    const PlcElementStates shownBefore = state.ShownContactState;
    painter->PaintLiveStatus();
    EXPECT_EQ(grid->cellPicture(1, 1), P::Contact_Open);
    EXPECT_EQ(grid->cellPicture(1, 3), P::Contact_Closed);
    EXPECT_EQ(grid->cellPicture(1, 7), P::Add_Subtract_Inactive);
    EXPECT_EQ(state.ShownContactState, shownBefore);
}

TEST_F(LadderGridTest, SnapshotIoStatusMakesInputsAndRelaysStale)
{
    state.LiveContactState.Input[2] = true;
    state.LiveContactState.Relay[3] = true;
    state.ShownContactState.Timer[1] = true;
    const PlcElementStates coilsBefore = state.ShownCoilState;
    EXPECT_FALSE(painter->LiveRedrawPending());
    // Inputs 1 to 8 and the relay entries checked become the negation of their live values, so the
    // next pass sees them as changed. Shown timers and the coil table keep their values, and the
    // redraw flag is raised.
    painter->SnapshotIoStatus();
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(state.ShownContactState.Input[n], n != 2) << n;
    EXPECT_TRUE(state.ShownContactState.Relay[1]);
    EXPECT_FALSE(state.ShownContactState.Relay[3]);
    EXPECT_TRUE(state.ShownContactState.Timer[1]);
    EXPECT_EQ(state.ShownCoilState, coilsBefore);
    EXPECT_TRUE(painter->LiveRedrawPending());
}

TEST_F(LadderGridTest, AnEditDrawsTheInactivePictureAgain)
{
    placeAndPaint(2, 1, 0x10, 1);
    online = true;
    state.LiveContactState.Input[1] = true;
    // Online with I1 on, the pass draws the active open contact.
    painter->PaintLiveStatus();
    ASSERT_EQ(grid->cellPicture(2, 1), P::Contact_open_active);
    // Painting a new element over the cell draws the plain inactive picture, so the live form does
    // not outlast the edit.
    placeAndPaint(2, 1, 0x10, 2);
    EXPECT_EQ(grid->cellPicture(2, 1), P::Contact_Open);
}

} // namespace
