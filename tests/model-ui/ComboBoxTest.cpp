/*
 * Exercises binding a combo box to a list parameter row. The box is filled with the row's items
 * that are enabled in the relevant control mode, fall within the row's range and match the
 * software version, and the held value is selected. The user's pick is then written back. The
 * EditControlTest fixture provides the parameter table, a combo and an edit box, a scripted prompt
 * and the drive and project state. showInCombo binds and fills the box, and StoreComboBoxValue or
 * InitializeComboBox with iemEditToPrm stores. Storing into the active column marks the project
 * modified; storing into the scratch column does not.
 */
#include "ModelUiFixture.h"

#include <QSignalSpy>

namespace q740::test {
namespace {

// A list parameter with items 0 to 5; item n is offered in the control modes of its mask (bit k for
// mode k). The range is 1 to 4; every column holds 2.
PRM_REC &addModeList(PrmTable &table)
{
    // Bit k of an item's mask enables it in mode k. In mode 3 only items 0, 2, 4 and 5 are
    // enabled, and range 1..4 drops 0 and 5, leaving items 2 and 4.
    static constexpr unsigned kModes[] = {0b1111, 0b0011, 0b1111, 0b0101, 0b1110, 0b1111};
    RowSpec shape;
    shape.editType = PrmEditType::List;
    shape.minimum = 1_cy;
    shape.maximum = 4_cy;
    PRM_REC &record = addRow(table, shape);
    // Every column holds 2, and item 2 is enabled in all modes, so every case expects "02:Item 2"
    // as the current text.
    for (Currency &v : record.Value_Index)
        v = 2_cy;
    for (int item = 0; item < 6; ++item) {
        const unsigned m = kModes[item];
        // Each item's text is its two-digit number and label, for example "03:Item 3", and its tag
        // is its number. The four flags are the mask bits, one per control mode.
        record.ValueSTR.AddItem(QString::asprintf("%.2d:Item %d", item, item), quint16(item),
                                {(m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0});
    }
    return record;
}

struct ListRowsCase
{
    const char *name;
    int column;
    int activeColumn;
    QStringList texts;
};

class ComboListRowsTest : public EditControlTest, public ::testing::WithParamInterface<ListRowsCase>
{
};

TEST_P(ComboListRowsTest, OffersTheItemsOfTheModeWithinTheRange)
{
    const ListRowsCase &c = GetParam();
    // ControlModeColumn only matters for the drive and scratch columns, which borrow the items of
    // the active mode.
    driveState().ControlModeColumn = quint8(c.activeColumn);
    addModeList(params());
    showInCombo(1, c.column);
    EXPECT_EQ(comboTexts(m_combo), c.texts);
    EXPECT_EQ(m_combo.currentText(), QStringLiteral("02:Item 2"));
    EXPECT_TRUE(m_combo.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ComboListRowsTest,
    ::testing::Values(
        // Items 0 and 5 lie outside the range 1..4 in every mode.
        ListRowsCase{"Mode0", 0, 0, {"01:Item 1", "02:Item 2", "03:Item 3"}},
        ListRowsCase{"Mode1", 1, 0, {"01:Item 1", "02:Item 2", "04:Item 4"}},
        ListRowsCase{"Mode2", 2, 0, {"02:Item 2", "03:Item 3", "04:Item 4"}},
        ListRowsCase{"Mode3", 3, 0, {"02:Item 2", "04:Item 4"}},
        // Columns past the control modes take the items of the active mode.
        ListRowsCase{"DriveColumnInMode1", kDriveValueColumn, 1, {"01:Item 1", "02:Item 2", "04:Item 4"}},
        ListRowsCase{"ScratchColumnInMode3", kScratchColumn, 3, {"02:Item 2", "04:Item 4"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Ten items holding 3 select "03:Item 3" and show it as the tooltip. At most 8 rows are visible in
// the drop-down, and filling the box emits no currentIndexChanged signal.
TEST_F(EditControlTest, ComboSelectsTheValueShowsItAsHintAndStoresTheChoice)
{
    addListRow(params(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3_cy);
    QSignalSpy changes(&m_combo, &QComboBox::currentIndexChanged);
    showInCombo(1);
    EXPECT_EQ(m_combo.count(), 10);
    EXPECT_EQ(comboTags(m_combo), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(m_combo.currentText(), QStringLiteral("03:Item 3"));
    EXPECT_EQ(m_combo.toolTip(), QStringLiteral("03:Item 3"));
    EXPECT_EQ(m_combo.maxVisibleItems(), 8);
    EXPECT_EQ(changes.count(), 0) << "filling the box is not a choice of the user";

    // The user picks item 7; storing into the scratch column leaves the project unmodified.
    m_combo.setCurrentIndex(7);
    StoreComboBoxValue(params(), kScratchColumn, &m_combo, m_prompt);
    EXPECT_EQ(value(1, kScratchColumn), 7_cy);
    EXPECT_FALSE(projectState().ProjectModified);

    // Into the active column it marks the project as modified.
    StoreComboBoxValue(params(), 0, &m_combo, m_prompt);
    EXPECT_EQ(value(1), 7_cy);
    EXPECT_TRUE(projectState().ProjectModified);
    // Storing into the active column also sets Refresh_Prm on the row.
    EXPECT_TRUE(params().row(1)->Refresh_Prm);
}

// The value 7 is not among items 1 to 3. The prompt names the row, the first item is selected, and
// the stored value is left alone.
TEST_F(EditControlTest, ComboWithAValueNotOfferedWarnsAndSelectsTheFirstItem)
{
    addListRow(params(), {1, 2, 3}, 7_cy);
    m_prompt.expect(QStringLiteral("Parameter setting disabled: Row 1"));
    showInCombo(1);
    EXPECT_EQ(m_combo.currentIndex(), 0);
    EXPECT_EQ(m_combo.toolTip(), QStringLiteral("01:Item 1"));
    EXPECT_EQ(value(1), 7_cy) << "showing does not change the value";
}

// With every item disabled in mode 0 the box holds a single "-" placeholder tagged -1 and is
// disabled. A store then changes neither the value nor the project flag.
TEST_F(EditControlTest, ComboWithNoItemToOfferShowsADisabledPlaceholderAndStoresNothing)
{
    PRM_REC &record = addListRow(params(), {1, 2}, 1_cy);
    for (auto &enabled : record.ValueSTR.ENABLE_A)
        enabled[0] = false; // neither item is offered in mode 0
    m_prompt.expect(QStringLiteral("No enabled items in list."));
    showInCombo(1);
    EXPECT_EQ(comboTexts(m_combo), QStringList{QStringLiteral("-")});
    EXPECT_EQ(comboTags(m_combo), QList<int>{-1});
    EXPECT_FALSE(m_combo.isEnabled());

    StoreComboBoxValue(params(), 0, &m_combo, m_prompt);
    EXPECT_EQ(value(1), 1_cy);
    EXPECT_FALSE(projectState().ProjectModified);
}

// Visible_M1[0] hides the row in mode 0 only. The box shows the placeholder and writes nothing
// back, but showing it in mode 1 refills all three items.
TEST_F(EditControlTest, HiddenListShowsThePlaceholderAndStoresNothing)
{
    PRM_REC &record = addListRow(params(), {0, 1, 2}, 2_cy);
    record.Visible_M1[0] = false;
    showInCombo(1);
    EXPECT_EQ(comboTexts(m_combo), QStringList{QStringLiteral("-")});
    EXPECT_FALSE(m_combo.isEnabled());
    InitializeComboBox(params(), 0, &m_combo, iemEditToPrm, m_prompt);
    EXPECT_EQ(value(1), 2_cy);

    // Shown in another mode, the same box offers the items again.
    showInCombo(1, 1);
    EXPECT_EQ(m_combo.count(), 3);
    EXPECT_TRUE(m_combo.isEnabled());
}

// The row is restricted to software indices 3 to 5. It is hidden with the fixture's index and
// shown once the index is 4.
TEST_F(EditControlTest, ListInAnotherSoftwareVersionIsHidden)
{
    PRM_REC &record = addListRow(params(), {0, 1}, 1_cy);
    record.FLASHNO_INDEX = FlashSetRange(3, 5);
    showInCombo(1);
    EXPECT_EQ(comboTexts(m_combo), QStringList{QStringLiteral("-")});
    driveState().SoftwareVersionIndex = 4;
    showInCombo(1);
    EXPECT_EQ(comboTexts(m_combo), (QStringList{QStringLiteral("00:Item 0"), QStringLiteral("01:Item 1")}));
}

// A monitor-only row is shown disabled with its value. Changing the selection and storing leaves
// the value unchanged.
TEST_F(EditControlTest, ReadOnlyListIsShownDisabledAndNeverStored)
{
    PRM_REC &record = addListRow(params(), {0, 1, 2}, 1_cy);
    record.MONITOR_ONLY = true;
    showInCombo(1);
    EXPECT_FALSE(m_combo.isEnabled());
    EXPECT_EQ(m_combo.currentText(), QStringLiteral("01:Item 1"));
    m_combo.setCurrentIndex(2);
    InitializeComboBox(params(), 0, &m_combo, iemEditToPrm, m_prompt);
    EXPECT_EQ(value(1), 1_cy);
}

// Tag 1 is a plain number row, tag 0 has no parameter and tag 2 lies past the table. Each is
// reported and the box keeps its own items. Storing then ignores a non-list row, an edit box and a
// null control.
TEST_F(EditControlTest, ComboBoundToARowThatIsNoListIsReportedAndLeftAlone)
{
    addRow(params(), RowSpec{});
    m_combo.addItem(QStringLiteral("kept"), 5);
    for (const int tag : {1, 0, 2}) {
        m_prompt.expect(QStringLiteral("Combo tag number is invalid."));
        SetControlTag(&m_combo, tag);
        InitializeComboBox(params(), 0, &m_combo, iemEditToPrm, m_prompt);
    }
    EXPECT_EQ(comboTexts(m_combo), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(value(1), 0_cy);
    // The store routine only acts on combo boxes bound to a list.
    StoreComboBoxValue(params(), 0, &m_combo, m_prompt);
    StoreComboBoxValue(params(), 0, &m_edit, m_prompt);
    StoreComboBoxValue(params(), 0, nullptr, m_prompt);
    InitializeComboBox(params(), 0, nullptr, iemPrmToEdit, m_prompt);
}

// InitializePrmEdit works on whichever control the record holds. Divisor 10 gives one decimal, so
// 12.5 shows as "12.5" with the hint "0.0 to 100.0". A record that holds neither control does
// nothing.
TEST_F(EditControlTest, PrmEditRecordFillsWhicheverControlItHolds)
{
    addListRow(params(), {0, 1}, 1_cy);
    RowSpec number;
    number.divisor = 10_cy;
    number.maximum = 100_cy;
    number.value = 12.5_cy;
    addRow(params(), number);
    SetControlTag(&m_combo, 1);
    SetControlTag(&m_edit, 2);

    TPrmEdit list;
    list.ComboBox = &m_combo;
    InitializePrmEdit(params(), 0, list, iemPrmToEdit, true, m_prompt);
    EXPECT_EQ(m_combo.currentText(), QStringLiteral("01:Item 1"));

    TPrmEdit edit;
    edit.EditBox = &m_edit;
    InitializePrmEdit(params(), 0, edit, iemPrmToEdit, true, m_prompt);
    EXPECT_EQ(m_edit.text(), QStringLiteral("12.5"));
    EXPECT_EQ(m_edit.toolTip(), QStringLiteral("0.0 to 100.0"));

    m_combo.setCurrentIndex(0);
    m_edit.setText(QStringLiteral("20.5"));
    InitializePrmEdit(params(), 0, list, iemEditToPrm, false, m_prompt);
    InitializePrmEdit(params(), 0, edit, iemEditToPrm, false, m_prompt);
    EXPECT_EQ(value(1), 0_cy);
    EXPECT_EQ(value(2), 20.5_cy);
    InitializePrmEdit(params(), 0, TPrmEdit{}, iemEditToPrm, false, m_prompt); // holds neither: nothing
}

} // namespace
} // namespace q740::test
