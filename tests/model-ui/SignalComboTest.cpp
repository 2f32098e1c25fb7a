/*
 * Tests FillSignalComboBoxes, which fills every box it is given with the same monitor signals in
 * legacy order, one tag and title per item. The fixture builds eight signal rows with legacy
 * positions and flags, plus a second box to show that both get equal contents. The parameterised
 * suite varies list permission, control mode and factory mode. Two further tests cover the prompt
 * shown when no signal is offered.
 */
#include "ModelUiFixture.h"

namespace q740::test {
namespace {

// Monitor signals "Row 1" to "Row 8". In the order of older files: rows 3, 4, 1 (legacy positions
// 0 to 2), then the rows without a position in table order.
class SignalComboTest : public EditControlTest
{
protected:
    SignalComboTest()
    {
        addSignal(2);                                    // 1
        addSignal(-1, SignalEditType::List);             // 2: a list signal
        addSignal(0);                                    // 3
        // Rows 4 and 5 appear in no case of the suite, even though row 4 has a legacy position.
        addSignal(1).MONITOR_ONLY = true;                // 4
        addSignal(-1).IsContinuation = true;             // 5
        addSignal(-1).Visible_M1 = {false, true, false, false, false}; // 6: control mode 1 only
        addSignal(-1).ADVANCED = 1;                      // 7: factory mode only
        addSignal(-1);                                   // 8
    }

    PRM_REC &addSignal(int legacyIndex, quint8 editType = SignalEditType::Number)
    {
        RowSpec shape;
        shape.editType = editType;
        PRM_REC &record = addRow(signalTable(), shape);
        record.LegacyIndex = legacyIndex;
        return record;
    }

    QComboBox m_second;
};

struct OfferCase
{
    const char *name;
    bool allowLists;
    int controlMode;
    bool factoryMode;
    QList<int> rows;
};

class SignalOfferTest : public SignalComboTest, public ::testing::WithParamInterface<OfferCase>
{
};

TEST_P(SignalOfferTest, FillsEveryBoxWithTheSignalsOfferedInLegacyOrder)
{
    const OfferCase &c = GetParam();
    driveState().ControlModeColumn = quint8(c.controlMode);
    programOptions().FactoryMode = c.factoryMode;
    // The old item must be gone afterwards, because filling replaces a box's contents.
    m_combo.addItem(QStringLiteral("old"), 99);
    // The nullptr in the list is passed over. The returned count adds up each box's items, so two
    // boxes give twice the rows.
    const int added = FillSignalComboBoxes({&m_combo, nullptr, &m_second}, c.allowLists, m_prompt);
    EXPECT_EQ(added, 2 * int(c.rows.size()));
    QStringList titles;
    for (const int row : c.rows)
        titles << QStringLiteral("Row %1").arg(row);
    for (const QComboBox *box : {&m_combo, &m_second}) {
        EXPECT_EQ(comboTags(*box), c.rows);
        EXPECT_EQ(comboTexts(*box), titles);
    }
}

// Row 2, a list signal, needs allowLists. Row 6 appears only in control mode 1, and row 7 only in
// factory mode.
INSTANTIATE_TEST_SUITE_P(Choices, SignalOfferTest,
                         ::testing::Values(OfferCase{"WithoutLists", false, 0, false, {3, 1, 8}},
                                           OfferCase{"WithLists", true, 0, false, {3, 1, 2, 8}},
                                           OfferCase{"OtherControlMode", false, 1, false, {3, 1, 6, 8}},
                                           OfferCase{"FactoryMode", true, 0, true, {3, 1, 2, 7, 8}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SignalComboTest, NoSignalToOfferIsReported)
{
    driveState().SoftwareVersionIndex = 0;
    for (int row = 1; row <= signalTable().count(); ++row)
        signalTable().row(row)->FLASHNO_INDEX = FlashSetRange(5, 6); // rows of another version
    m_combo.addItem(QStringLiteral("old"), 99);
    m_prompt.expect(QStringLiteral("No signals are available."));
    EXPECT_EQ(FillSignalComboBoxes({&m_combo, &m_second}, true, m_prompt), 0);
    // Even with nothing offered, the old item is cleared.
    EXPECT_EQ(m_combo.count(), 0);
    EXPECT_EQ(m_second.count(), 0);
}

TEST_F(SignalComboTest, NoBoxesAddNothing)
{
    m_prompt.expect(QStringLiteral("No signals are available."));
    // An empty box list still shows the prompt and returns 0.
    EXPECT_EQ(FillSignalComboBoxes({}, true, m_prompt), 0);
}

} // namespace
} // namespace q740::test
