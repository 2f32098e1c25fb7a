/*
 * Tests ParameterSearch's static searchString and findRows on a table of nine rows built by hand,
 * and the last-search state its controller keeps. The fixture constructor adds the rows in order,
 * so they get the row numbers 1 to 9 from the comment table, and it turns factory mode off. find
 * passes driveState's control-mode column, which findRows uses both to pick a row's visibility
 * entry and to pick the value column to search. The expected results are row numbers in ascending
 * order.
 */
#include "DialogFixture.h"

#include "app/dialogs/ParameterSearch.h"

namespace q740::test {
namespace {

// A small table built by hand:
//  1 00-01 "Motor Rated Current"     12.5 A (divisor 10)
//  2 00-02 "Run Command Source"      list, value 3 ("03:Item 3")
//  3 00-03 "Acceleration Time 1"     10.0 s
//  4 00-04 "Output Frequency"        read-only, Hz
//  5 00-05 "Wide Counter"            its continuation row 6
//  7 00-07 "Motor Poles"             not shown in the active control mode
//  8 00-08 "Motor Slip"              factory access only
//  9 00-09 "PID Gain"                50 %
class ParameterSearchTest : public DialogTest
{
protected:
    ParameterSearchTest()
    {
        add({.maximum = 200_cy, .divisor = 10_cy, .unit = "A", .value = 12.5_cy},
            "Motor Rated Current");
        // A list row with items 0 to 3 and current value 3; only the current item's text becomes
        // searchable.
        addListRow(params(), {0, 1, 2, 3}, 3_cy).Title = QStringLiteral("Run Command Source");
        add({.maximum = 600_cy, .divisor = 10_cy, .unit = "s", .value = 10_cy}, "Acceleration Time 1");
        // MONITOR_ONLY marks the read-only row that findRows drops when withReadOnly is false.
        add({.unit = "Hz", .value = 50_cy}, "Output Frequency").MONITOR_ONLY = true;
        add({.value = 7_cy}, "Wide Counter");
        // Row 6 continues row 5 and never appears in a result.
        RowSpec continuation;
        continuation.continuation = true;
        addRow(params(), continuation).Title = QStringLiteral("Wide Counter high word");
        // Entry 0 is false, so the row is hidden while the control-mode column is 0 and appears
        // once it is 1.
        add({}, "Motor Poles").Visible_M1 = {false, true, true, true, false};
        // ADVANCED = 1 keeps the row out of every result until FactoryMode is turned on.
        add({}, "Motor Slip").ADVANCED = 1;
        add({.maximum = 100_cy, .unit = "%", .value = 50_cy}, "PID Gain");
        programOptions().FactoryMode = false;
    }

    struct Spec
    {
        // Unless a Spec says otherwise, a row gets maximum 65535 and divisor 1.
        Currency maximum = 65535_cy;
        Currency divisor = 1_cy;
        const char *unit = "";
        Currency value;
    };
    PRM_REC &add(const Spec &shape, const char *title)
    {
        RowSpec row;
        row.maximum = shape.maximum;
        row.divisor = shape.divisor;
        row.unit = QLatin1String(shape.unit);
        row.value = shape.value;
        PRM_REC &record = addRow(params(), row);
        record.Title = QLatin1String(title);
        return record;
    }

    // withReadOnly defaults to true, so read-only rows are searched unless a test says otherwise.
    QList<int> find(const char *text, bool withReadOnly = true)
    {
        return ParameterSearch::findRows(params(), driveState().ControlModeColumn, QString::fromUtf8(text),
                                         withReadOnly);
    }
};

TEST_F(ParameterSearchTest, SearchStringHoldsIdentifierTitleValueUnitAndItem)
{
    // The identifier, title, value and unit are joined by spaces and the current item's text comes
    // last; row 1 has no item, so its string ends with a space. A row number past the table gives
    // an empty string.
    EXPECT_EQ(ParameterSearch::searchString(params(), 1, 0), QStringLiteral("00-01 Motor Rated Current 12.5 A "));
    EXPECT_EQ(ParameterSearch::searchString(params(), 2, 0), QStringLiteral("00-02 Run Command Source 3 03:Item 3"));
    EXPECT_EQ(ParameterSearch::searchString(params(), 99, 0), QString());
}

TEST_F(ParameterSearchTest, FindsByIdentifierAndByText)
{
    struct Case { const char *name; const char *text; QList<int> rows; };
    // Row 6 is a continuation, row 7 is hidden in column 0 and row 8 needs factory mode, so the
    // empty text and the wildcard alone give these six rows.
    const QList<int> allShown{1, 2, 3, 4, 5, 9};
    // Matching ignores case and looks for the text anywhere in the search string; # matches any
    // run between two parts that must come in that order, so "acc#1" finds "Acceleration Time 1"
    // but "1#acc" finds nothing.
    const Case cases[] = {
        {"identifier", "00-02", {2}},
        {"identifier prefix", "00-0", allShown},
        {"title word, any case", "mOtOr", {1}},
        {"title words", "rated current", {1}},
        {"value with unit", "12.5 A", {1}},
        {"unit", "hz", {4}},
        {"percent preset", "%", {9}},
        {"list item text", "item 3", {2}},
        {"another item is not searched", "item 1", {}},
        {"wildcard between words", "acc#1", {3}},
        {"wildcard order matters", "1#acc", {}},
        {"wildcard alone", "#", allShown},
        {"empty text", "", allShown},
        {"no match", "torque", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(find(c.text), c.rows) << c.name;
}

TEST_F(ParameterSearchTest, ReadOnlyRowsCanBeLeftOut)
{
    // "hz" matches only the read-only row 4, so leaving read-only rows out gives nothing.
    EXPECT_EQ(find("hz", false), QList<int>{});
    EXPECT_EQ(find("", false), (QList<int>{1, 2, 3, 5, 9}));
}

TEST_F(ParameterSearchTest, FactoryModeAndControlModeDecideWhatIsSearched)
{
    programOptions().FactoryMode = true;
    // Factory mode adds row 8; switching to column 1 then adds row 7 as well.
    EXPECT_EQ(find("motor"), (QList<int>{1, 8}));
    driveState().ControlModeColumn = 1;
    EXPECT_EQ(find("motor"), (QList<int>{1, 7, 8}));
}

TEST_F(ParameterSearchTest, ValuesAreSearchedInTheGivenColumn)
{
    // Only column 0 gets the new value 7.5, so 12.5 is still found when the default column is
    // searched.
    SetParameterValue(params(), 1, 0, 7.5_cy, false);
    EXPECT_EQ(find("7.5 A"), QList<int>{1});
    EXPECT_EQ(find("12.5"), QList<int>{});
    EXPECT_EQ(ParameterSearch::findRows(params(), kDefaultColumn, QStringLiteral("12.5"), true), QList<int>{1});
}

TEST_F(ParameterSearchTest, DialogControllerKeepsTheLastSearch)
{
    ParameterSearch search;
    search.setText(QStringLiteral("Gain"));
    search.search(QStringLiteral("Gain"));
    EXPECT_EQ(search.show(), QStringLiteral("Gain"));
    // show returns the last text and starts a new round, so a search made before it does not count
    // as accepted.
    EXPECT_FALSE(search.accepted()); // the earlier search does not count
    search.search(QStringLiteral("pid"));
    EXPECT_TRUE(search.accepted());
    EXPECT_EQ(find(search.text().toUtf8().constData()), QList<int>{9});
    search.close();
    // close clears the accepted flag but keeps the last text.
    EXPECT_FALSE(search.accepted());
    EXPECT_EQ(search.text(), QStringLiteral("pid"));
    EXPECT_EQ(ParameterSearch::presets().size(), 26);
}

} // namespace
} // namespace q740::test
