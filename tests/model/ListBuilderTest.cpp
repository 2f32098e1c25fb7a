// List items of parameter and signal rows, filled from the built-in list kinds for hand-built rows:
// version variants, the range of the row, the 0xFFFF rule, the 80-item limit and the list faults.

#include "BuilderFixture.h"

namespace q740::test {
namespace {

// A fixture that adds hand-built parameter or signal rows through the builder and then fills their
// list items from each row's own kind and edit type.
class ListBuilderTest : public BuilderTest
{
protected:
    // A parameter row 03-15 with the given kind, edit type and range; returns its row number.
    static int addParameterRow(TPrmListId list, quint8 editType, Currency minimum, Currency maximum)
    {
        ParameterArgs args;
        args.Menu = QLatin1Char('D');
        args.Number = 15;
        args.Address = 0x030F;
        args.Id = QStringLiteral("03-15");
        // Every default column starts at the minimum, so the row's values lie inside its range.
        args.Defaults.fill(minimum);
        args.Minimum = minimum;
        args.Maximum = maximum;
        args.EDIT_TYPE = editType;
        args.PrmListId = list;
        // The row number is read from TableRowCounter, so it is only right straight after a
        // successful add. If the add fails, the fault text is printed with the failure.
        EXPECT_TRUE(AddParameter(0, args)) << faultText().toStdString();
        return Tables().TableRowCounter;
    }
    // A signal row at the given address with maximum 1. The address is what signal fault texts
    // report.
    static int addSignalRow(TOscListId list, quint8 editType, quint16 address)
    {
        MonitorParameterArgs args;
        args.Address = address;
        args.Maximum = 1_cy;
        args.EDIT_TYPE = editType;
        args.OscListId = list;
        EXPECT_TRUE(AddMonitorParameter(0, args)) << faultText().toStdString();
        return Tables().TableRowCounter;
    }
    static PRM_REC &param(int row) { return *Tables().ParameterTable.row(row); }
    static PRM_REC &signalAt(int row) { return *Tables().MonitorTable.row(row); }
    // Builds the row's items from its stored list kind and edit type. The row number is passed on
    // for use in fault texts.
    static bool fill(int row)
    {
        PRM_REC &r = param(row);
        return DefineParameterListTexts(r.ValueSTR, r.PrmListId, r.EDIT_TYPE, row);
    }
    static bool fillSignal(int row)
    {
        PRM_REC &r = signalAt(row);
        return DefineMonitorListTexts(r.ValueSTR, r.OscListId, r.EDIT_TYPE, row);
    }
    // The item values in order, for comparing against an expected list.
    static QList<quint16> values(const DESC_REC &items) { return {items.TRVALUE.begin(), items.TRVALUE.end()}; }
};

TEST_F(ListBuilderTest, ItemsOfTheKindWithTheirValueInTheText)
{
    // The range 0 to 255 admits all 17 items of the kind, with values 0 to 16. Each text starts
    // with the value in two digits and a colon.
    const int row = addParameterRow(pliVfSelection, PrmEditType::List, 0_cy, 255_cy);
    ASSERT_TRUE(fill(row));
    const DESC_REC &items = param(row).ValueSTR;
    ASSERT_EQ(items.TOTAL, 17);
    EXPECT_EQ(items.STRARRAY.front(), QStringLiteral("00:50Hz General Purpose"));
    EXPECT_EQ(items.TRVALUE.back(), 16);
    EXPECT_EQ(items.STRARRAY.back(), QStringLiteral("16:Custom V/f Pattern (Std 60Hz) - No Limit, 255"));
    // Every built-in item is enabled in the first four of the five slots and carries no extra text
    // and no unit.
    for (int i = 0; i < items.TOTAL; ++i) {
        EXPECT_EQ(items.ENABLE_A[size_t(i)], (std::array<bool, 5>{true, true, true, true, false}));
        EXPECT_TRUE(items.Ext[size_t(i)].isEmpty());
        EXPECT_EQ(items.Units[size_t(i)], 0u);
    }
}

TEST_F(ListBuilderTest, TheRowsRangeLimitsTheItems)
{
    // Only items whose values lie between the row's minimum and maximum are kept.
    const int row = addParameterRow(pliVfSelection, PrmEditType::List, 2_cy, 5_cy);
    ASSERT_TRUE(fill(row));
    EXPECT_EQ(values(param(row).ValueSTR), (QList<quint16>{2, 3, 4, 5}));
}

TEST_F(ListBuilderTest, ItemsOfTheSelectedSoftwareVersion)
{
    const int row = addParameterRow(pliMultiFuncTermSetting, PrmEditType::List, 0_cy, 65_cy);
    // The version index chooses which variant of the list is built: version 4 gives 54 items, and
    // version 5 gives 62 items ending at value 65.
    driveState().SoftwareVersionIndex = 4;
    ASSERT_TRUE(fill(row));
    EXPECT_EQ(param(row).ValueSTR.TOTAL, 54);
    EXPECT_EQ(param(row).ValueSTR.TRVALUE.back(), 53);

    driveState().SoftwareVersionIndex = 5; // a refill replaces the items
    ASSERT_TRUE(fill(row));
    EXPECT_EQ(param(row).ValueSTR.TOTAL, 62);
    EXPECT_EQ(param(row).ValueSTR.STRARRAY.back(), QStringLiteral("65:Short-circuit braking"));

    driveState().SoftwareVersionIndex = 200; // a version beyond the built-in ones: the last list
    ASSERT_TRUE(fill(row));
    EXPECT_EQ(param(row).ValueSTR.TOTAL, 62);
}

TEST_F(ListBuilderTest, TextVariantsByVersion)
{
    // The same value can have a different text per version: value 2 reads Conveyor under version 2
    // and Reserved under version 3.
    const int row = addParameterRow(pliAppAdjustment, PrmEditType::List, 0_cy, 7_cy);
    driveState().SoftwareVersionIndex = 2;
    ASSERT_TRUE(fill(row));
    EXPECT_EQ(param(row).ValueSTR.STRARRAY[2], QStringLiteral("02:Conveyor"));
    driveState().SoftwareVersionIndex = 3;
    ASSERT_TRUE(fill(row));
    EXPECT_EQ(param(row).ValueSTR.STRARRAY[2], QStringLiteral("02:Reserved"));
    EXPECT_EQ(param(row).ValueSTR.TOTAL, 8);
}

TEST_F(ListBuilderTest, ListsThatDoNotStartAtZero)
{
    const int pid = addParameterRow(pliPIDTargetValue, PrmEditType::List, 0_cy, 7_cy);
    const int poles = addParameterRow(pliPolesofMotor, PrmEditType::List, 0_cy, 16_cy);
    // Under version 13 these kinds do not start at zero. The PID target list starts at 1, and the
    // poles list runs in steps of 2.
    driveState().SoftwareVersionIndex = 13;
    ASSERT_TRUE(fill(pid));
    ASSERT_TRUE(fill(poles));
    EXPECT_EQ(values(param(pid).ValueSTR), (QList<quint16>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(values(param(poles).ValueSTR), (QList<quint16>{2, 4, 6, 8, 10, 12, 14, 16}));
    // A value that has no item gives -1, not the nearest item.
    EXPECT_EQ(ListIndexOfValue(Tables().ParameterTable, poles, 5_cy), -1);
}

TEST_F(ListBuilderTest, NoItemInTheRangeIsNoFault)
{
    // The range 100 to 200 keeps none of the 17 values. The list is then empty, but this is not a
    // fault.
    const int row = addParameterRow(pliVfSelection, PrmEditType::List, 100_cy, 200_cy);
    EXPECT_TRUE(fill(row));
    EXPECT_EQ(param(row).ValueSTR.TOTAL, 0);
    EXPECT_TRUE(faultText().isEmpty());
}

TEST_F(ListBuilderTest, ListRowWhoseKindHasNoItems)
{
    // A kind without items and no kind at all give the same fault for a list row. The fault is
    // cleared before each pass, so the text checked belongs to this row.
    for (const TPrmListId kind : {pliAutoTuning, pliNone}) {
        ClearTableBuildError();
        const int row = addParameterRow(kind, PrmEditType::List, 0_cy, 5_cy);
        EXPECT_FALSE(fill(row));
        EXPECT_EQ(faultText(), QStringLiteral("Edit type is combo box but no list found for Save ID: 03-15"))
            << PrmListIdName(kind).toStdString();
    }
}

TEST_F(ListBuilderTest, NumberRowsTakeNoItems)
{
    // A number row without a list kind needs no items, but a number row that has a kind is
    // reported as a fault.
    const int plain = addParameterRow(pliNone, PrmEditType::Number, 0_cy, 5_cy);
    EXPECT_TRUE(fill(plain));
    EXPECT_EQ(param(plain).ValueSTR.TOTAL, 0);

    const int withList = addParameterRow(pliVfSelection, PrmEditType::Number, 0_cy, 5_cy);
    EXPECT_FALSE(fill(withList));
    EXPECT_EQ(faultText(), QStringLiteral("Error in list for Save ID: 03-15"));
}

TEST_F(ListBuilderTest, FollowingValuesAndThePreviousValue)
{
    const int row = addParameterRow(pliVfSelection, PrmEditType::List, 0_cy, 10_cy);
    DESC_REC &items = param(row).ValueSTR;
    // Previous starts at 0. A value of 0xFFFF means the previous value plus one, and each call
    // updates Previous even when its item falls outside the range 0 to 10.
    ListBuildState state{&items, row, 0};
    ASSERT_TRUE(AddRangedListItem(QStringLiteral("a"), 0xFFFF, 0, state)); // 0 + 1
    ASSERT_TRUE(AddRangedListItem(QStringLiteral("b"), 3, 0, state));
    ASSERT_TRUE(AddRangedListItem(QStringLiteral("c"), 0xFFFF, 0, state)); // 4
    ASSERT_TRUE(AddRangedListItem(QStringLiteral("d"), 20, 0, state));     // outside, still the value before
    ASSERT_TRUE(AddRangedListItem(QStringLiteral("e"), 0xFFFF, 0, state)); // 21, outside
    // Trace: a takes 1, b 3, c 4, d 20 and e 21. The last two lie beyond 10 and are dropped, so 1,
    // 3 and 4 remain, and Previous ends at 21.
    EXPECT_EQ(values(items), (QList<quint16>{1, 3, 4}));
    EXPECT_EQ(items.STRARRAY[2], QStringLiteral("04:c"));
    EXPECT_EQ(state.Previous, 21);
}

TEST_F(ListBuilderTest, AtMostEightyItems)
{
    // Items 0 to 79 fill the list. An 81st item is refused with a fault and leaves the total at
    // 80.
    DESC_REC items;
    for (int value = 0; value < 80; ++value)
        ASSERT_TRUE(AddListItem(items, QStringLiteral("Item"), {true, true, true, true}, 0, QString(), quint16(value)));
    EXPECT_FALSE(AddListItem(items, QStringLiteral("Item"), {true, true, true, true}, 0, QString(), 80));
    EXPECT_EQ(faultText(), QStringLiteral("Parameter too many items listed, max = 80!"));
    EXPECT_EQ(items.TOTAL, 80);
    // Each text carries its value padded to at least two digits: 7 becomes 07, and 255 keeps all
    // three digits.
    EXPECT_EQ(items.STRARRAY[0], QStringLiteral("00:Item"));
    EXPECT_EQ(items.STRARRAY[7], QStringLiteral("07:Item"));

    DESC_REC wide;
    ClearTableBuildError();
    // The four flags fill the first four of the five enable slots, and the fifth slot stays false.
    // The unit number is stored with the item.
    ASSERT_TRUE(AddListItem(wide, QStringLiteral("Wide"), {true, false, true, false}, 2, QStringLiteral("x"), 255));
    EXPECT_EQ(wide.STRARRAY[0], QStringLiteral("255:Wide"));
    EXPECT_EQ(wide.ENABLE_A[0], (std::array<bool, 5>{true, false, true, false, false}));
    EXPECT_EQ(wide.Units[0], 2u);
}

TEST_F(ListBuilderTest, SignalItemsArePlainTexts)
{
    // An advanced signal row keeps its kind's texts as they are, without adding a value prefix.
    const int row = addSignalRow(oliTerminal, SignalEditType::Advanced, 0x2522);
    ASSERT_TRUE(fillSignal(row));
    const DESC_REC &items = signalAt(row).ValueSTR;
    EXPECT_EQ(items.STRARRAY, (std::vector<QString>{QStringLiteral("Open"), QStringLiteral("01 Closed")}));
    EXPECT_EQ(values(items), (QList<quint16>{0, 1}));
    ASSERT_TRUE(fillSignal(row));
    EXPECT_EQ(items.TOTAL, 2); // refilled, not appended
}

TEST_F(ListBuilderTest, SignalListFaults)
{
    // A list-type signal row without a kind fails, and the fault gives the address in decimal:
    // 0x2520 is 9504.
    const int noList = addSignalRow(oliNone, SignalEditType::List, 0x2520);
    EXPECT_FALSE(fillSignal(noList));
    EXPECT_EQ(faultText(), QStringLiteral("Signal type is value list but no list found! Address: 9504"));

    ClearTableBuildError();
    // A number-type signal row that has a kind is a fault; 0x0C10 appears as 3088.
    const int plain = addSignalRow(oliTerminal, SignalEditType::Number, 0x0C10);
    EXPECT_FALSE(fillSignal(plain));
    EXPECT_EQ(faultText(), QStringLiteral("Error in list for Address: 3088"));

    ClearTableBuildError();
    // An advanced row may lack a kind: it succeeds with no items, unlike a list row.
    const int scaledWithoutList = addSignalRow(oliNone, SignalEditType::Advanced, 0x0C11);
    EXPECT_TRUE(fillSignal(scaledWithoutList));
    EXPECT_EQ(signalAt(scaledWithoutList).ValueSTR.TOTAL, 0);
}

TEST_F(ListBuilderTest, SignalItemsFollowAndAreLimited)
{
    const int row = addSignalRow(oliTerminal, SignalEditType::List, 0x2522);
    DESC_REC &items = signalAt(row).ValueSTR;
    // Previous starts at 9, so the 0xFFFF value becomes 10, and the extra text is stored with the
    // item.
    ListBuildState state{&items, row, 9};
    ASSERT_TRUE(AddMonitorListItem(QStringLiteral("Ten"), 0xFFFF, QStringLiteral("Hz"), state));
    EXPECT_EQ(items.TRVALUE[0], 10);
    EXPECT_EQ(items.Ext[0], QStringLiteral("Hz"));
    for (int i = 1; i < 80; ++i)
        ASSERT_TRUE(AddPlainListItem(items, QStringLiteral("More"), quint16(i), QString()));
    // Plain items share the 80-item limit and its fault text.
    EXPECT_FALSE(AddPlainListItem(items, QStringLiteral("Too many"), 99, QString()));
    EXPECT_EQ(faultText(), QStringLiteral("Parameter too many items listed, max = 80!"));
}

// ---- Names of the enumerations -------------------------------------------------------------------

template <typename Enum>
void expectEveryValueNamedOnce(int count, QString (*name)(Enum), std::optional<Enum> (*fromName)(const QString &),
                               const char *prefix)
{
    // For each value below count, the name must be non-empty, unique and prefixed, and it must map
    // back to the same value. The first value past the end must have no name, and an unknown
    // prefixed name must not parse.
    QSet<QString> seen;
    for (int value = 0; value < count; ++value) {
        const QString text = name(Enum(value));
        ASSERT_FALSE(text.isEmpty()) << prefix << " value " << value << " has no name";
        // Dependency indexes are exempt from the prefix rule because some of their enumerators are
        // spelled without it, as the next test shows.
        EXPECT_TRUE(text.startsWith(QLatin1String(prefix)) || QByteArray(prefix) == "dei") << text.toStdString();
        EXPECT_FALSE(seen.contains(text)) << text.toStdString();
        seen.insert(text);
        const std::optional<Enum> back = fromName(text);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        EXPECT_EQ(int(*back), value) << text.toStdString();
    }
    // count is one past the last enumerator, so its name must be empty.
    EXPECT_TRUE(name(Enum(count)).isEmpty());
    EXPECT_FALSE(fromName(QLatin1String(prefix) + QStringLiteral("NoSuchName")).has_value());
}

TEST(TableEnumNamesTest, EveryValueHasItsOwnName)
{
    expectEveryValueNamedOnce<TDependencyIndex>(kDependencyIndexCount, &DependencyIndexName, &DependencyIndexFromName, "dei");
    // Each count is the last enumerator plus one, so every value from zero up to that enumerator
    // must have a name.
    expectEveryValueNamedOnce<TPrmListId>(pliPumpInterval + 1, &PrmListIdName, &PrmListIdFromName, "pli");
    expectEveryValueNamedOnce<TOscListId>(oliTerminal + 1, &OscListIdName, &OscListIdFromName, "oli");
    expectEveryValueNamedOnce<TAdvancedOscOrder>(aooShiftThenMask + 1, &AdvancedOscOrderName, &AdvancedOscOrderFromName,
                                                 "aoo");
}

TEST(TableEnumNamesTest, NamesAreTheEnumeratorsSpelling)
{
    // A lookup takes the enumerator's exact spelling, whatever its prefix. A change of case, a
    // leading blank or an empty text gives no value.
    EXPECT_EQ(DependencyIndexFromName(QStringLiteral("deiMotorFla")), deiMotorFla);
    EXPECT_EQ(DependencyIndexFromName(QStringLiteral("PidOut_Addr")), PidOut_Addr);
    EXPECT_EQ(DependencyIndexFromName(QStringLiteral("Max_Freq")), Max_Freq);
    EXPECT_EQ(PrmListIdFromName(QStringLiteral("pliPumpInterval")), pliPumpInterval);
    EXPECT_EQ(OscListIdFromName(QStringLiteral("oliFaultLog")), oliFaultLog);
    EXPECT_EQ(AdvancedOscOrderFromName(QStringLiteral("aooShiftThenMask")), aooShiftThenMask);
    EXPECT_FALSE(PrmListIdFromName(QStringLiteral("PLIVFSELECTION")).has_value());
    EXPECT_FALSE(PrmListIdFromName(QStringLiteral(" pliVfSelection")).has_value());
    EXPECT_FALSE(DependencyIndexFromName(QString()).has_value());
}

} // namespace
} // namespace q740::test
