/*
 * Checks how TableResolver turns a parameter row and its variants into the effective parameter for
 * one software index and model index. A variant replaces one field of a row only for the software
 * indexes from and to that it names. SetUp reads model tables, lists, rows and variants, calls
 * finish, requires that no errors were reported and keeps the resulting data. Each test then
 * resolves rows through at() or through a resolver built on the same data. Numeric results are
 * compared in fixed-point units of k.
 */
#include "TableFixtures.h"

#include "model/tables/TableResolver.h"

#include <gtest/gtest.h>

namespace q740 {
namespace {

using fixtures::FileKind;

// Cell values are held multiplied by this scale. For example, table 24 gives 3.4 for model 1, and
// the tests expect it as 34000.
constexpr qint64 k = kTableFixedScale;

// Rows shaped like the drive's own branches: a range that widens from index 5, a row that steps
// through three value sets, a row that changes its nature, a list row whose kind changes, a row
// whose version set depends on the version, and a row that becomes a list.
class TableResolverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TableDataReader reader;
        // Table 24 gives model 1 the value 3.4, models 2 to 18 the value 50, model 19 the value
        // 1.7, models 20 to 40 the value 100 and model 41 the value 465. The "a" and "b" cells
        // fill the used_for column.
        fixtures::read(reader, FileKind::ModelValues,
                       QStringList{QStringLiteral("0|a|1 to 7: 10; 8 to 10: 15; 11 to 18: 20; 19 to 26: 10; 27 to 29: 15; 30 to 41: 20"),
                                   QStringLiteral("24|b|1: 3.4; 2 to 18: 50; 19: 1.7; 20 to 40: 100; 41: 465")});
        fixtures::read(reader, FileKind::Lists,
                       fixtures::baseLists()
                           + QStringList{QStringLiteral("pliInvalidValidSelection|0|Disabled|0|13"),
                                         QStringLiteral("pliInvalidValidSelection|1|Enabled|0|13"),
                                         QStringLiteral("pliSoftPWM|0|Disabled|0|13"),
                                         QStringLiteral("pliSoftPWM|1|Soft PWM Function 1|0|13"),
                                         QStringLiteral("pliSoftPWM|2|Soft PWM Function 2|0|13")});
        // 00-21 takes its default from table 24 and its maximum as twice that value. 00-28 exists
        // only for indexes 0 to 4, and 00-29 only from index 5. 00-30 and 00-31 start as a
        // two-item list and a plain number.
        fixtures::read(reader, FileKind::Rows,
                       QStringList{
                           QStringLiteral("00-04|0x0004|1|pliLangSelection|Language Selection||0|0|2|1|-|all|-|-"),
                           QStringLiteral("00-11|0x000B|0|-|DC Injection Current|%|40|0|100|1|K|all|-|-"),
                           QStringLiteral("00-21|0x0015|0|-|Rated Current|A|@24|0|2*@24|10|K|all|deiMotorFla|-"),
                           QStringLiteral("00-28|0x001C|0|-|PID Feedback display Gain||100|0|100|100|-|0-4|-|-"),
                           QStringLiteral("00-29|0x001D|0|-|Field-Weakening Voltage Control|%|95|0|100|1|-|5+|-|-"),
                           QStringLiteral("00-30|0x001E|1|pliInvalidValidSelection|Soft PWM Selection||0|0|1|1|-|all|-|-"),
                           QStringLiteral("00-31|0x001F|0|-|Language|%|0|0|3|1|-|all|-|-"),
                       });
        // Where the variant ranges of one field split, as min for 00-11 does at 5 to 6 and 7 to
        // 13, each index takes the value of its own range. The empty value for the 00-31 unit
        // clears the unit from index 8.
        fixtures::read(reader, FileKind::Variants,
                       QStringList{
                           QStringLiteral("00-04|max|5|13|3"),
                           QStringLiteral("00-11|default|5|13|10"),
                           QStringLiteral("00-11|min|5|6|1"),
                           QStringLiteral("00-11|min|7|13|10"),
                           QStringLiteral("00-11|max|5|6|20"),
                           QStringLiteral("00-11|divisor|5|6|10"),
                           QStringLiteral("00-28|title|5|13|Reserved"),
                           QStringLiteral("00-28|default|5|13|0"),
                           QStringLiteral("00-28|max|5|13|65535"),
                           QStringLiteral("00-28|divisor|5|13|1"),
                           QStringLiteral("00-28|flags|5|13|M"),
                           QStringLiteral("00-28|versions|5|13|all"),
                           QStringLiteral("00-29|default|7|13|100"),
                           QStringLiteral("00-29|versions|7|13|8+"),
                           QStringLiteral("00-30|list|5|13|pliSoftPWM"),
                           QStringLiteral("00-30|max|5|13|2"),
                           QStringLiteral("00-31|edit|8|13|1"),
                           QStringLiteral("00-31|list|8|13|pliLangSelection"),
                           QStringLiteral("00-31|unit|8|13|"),
                       });
        reader.finish();
        // The message is only built when the assertion fails, so first() is never called on an
        // empty error list.
        ASSERT_TRUE(reader.errors().isEmpty()) << reader.errors().first().text().toStdString();
        m_data = reader.takeData();
    }

    // Resolves one row by id for the given software index. The model index defaults to 1, so tests
    // that do not care about the model still get values from the tables.
    EffectiveParameter at(const char *id, int softwareIndex, int modelIndex = 1) const
    {
        const ParameterRow *row = m_data.parameter(QString::fromLatin1(id));
        EXPECT_NE(row, nullptr) << id;
        return TableResolver(m_data).parameter(*row, softwareIndex, modelIndex);
    }

    TableData m_data;
};

// 00-04 keeps maximum 2 up to index 4 and takes 3 from index 5. 00-11 uses its base values before
// index 5. At indexes 5 and 6 it has minimum 1, maximum 20 and divisor 10. From index 7 it has
// minimum 10, maximum back at 100 and divisor 1.
TEST_F(TableResolverTest, BranchesHoldForTheirIndexesOnly)
{
    struct Case
    {
        const char *id;
        int index;
        qint64 defaultValue, minimum, maximum;
        int divisor;
    };
    // The default of 00-11 stays 10 at every index from 5 on, because the default variant spans 5
    // to 13.
    const Case cases[] = {
        {"00-04", 0, 0, 0, 2 * k, 1},    {"00-04", 4, 0, 0, 2 * k, 1},     {"00-04", 5, 0, 0, 3 * k, 1},
        {"00-04", 13, 0, 0, 3 * k, 1},   {"00-11", 0, 40 * k, 0, 100 * k, 1}, {"00-11", 4, 40 * k, 0, 100 * k, 1},
        {"00-11", 5, 10 * k, 1 * k, 20 * k, 10}, {"00-11", 6, 10 * k, 1 * k, 20 * k, 10},
        {"00-11", 7, 10 * k, 10 * k, 100 * k, 1}, {"00-11", 13, 10 * k, 10 * k, 100 * k, 1},
        // A version beyond the built-in ones takes the branches of the newest.
        {"00-11", 20, 10 * k, 10 * k, 100 * k, 1},
    };
    for (const Case &c : cases) {
        const EffectiveParameter e = at(c.id, c.index);
        EXPECT_EQ(e.defaultValue, c.defaultValue) << c.id << " @" << c.index;
        EXPECT_EQ(e.minimum, c.minimum) << c.id << " @" << c.index;
        EXPECT_EQ(e.maximum, c.maximum) << c.id << " @" << c.index;
        EXPECT_EQ(e.divisor, c.divisor) << c.id << " @" << c.index;
    }
}

// Model 1 takes 3.4 from table 24, giving a default of 34000 and a maximum of 2 × 34000 = 68000.
// Model 19 takes 1.7, giving 17000 and 34000. Model 41 takes 465, giving 465 k and 930 k. The
// minimum is a plain 0 for every model.
TEST_F(TableResolverTest, PerModelValuesAreTakenAtTheModel)
{
    const struct
    {
        int model;
        qint64 defaultValue, maximum;
    } cases[] = {{1, 34000, 68000}, {18, 50 * k, 100 * k}, {19, 17000, 34000}, {41, 465 * k, 930 * k}};
    for (const auto &c : cases) {
        const EffectiveParameter e = at("00-21", 0, c.model);
        EXPECT_EQ(e.defaultValue, c.defaultValue) << c.model;
        EXPECT_EQ(e.maximum, c.maximum) << c.model;
        EXPECT_EQ(e.minimum, 0);
    }
}

TEST_F(TableResolverTest, ARowMayChangeItsNatureWithTheVersion)
{
    // At index 4 no variant applies, because all variants of 00-28 start at 5, so the base row is
    // returned unchanged.
    const EffectiveParameter gain = at("00-28", 4);
    EXPECT_EQ(gain.title, QStringLiteral("PID Feedback display Gain"));
    EXPECT_EQ(gain.defaultValue, 100 * k);
    EXPECT_EQ(gain.divisor, 100);
    EXPECT_FALSE(gain.flags);
    // The versions cell "0-4" resolves to the range 0 to 4, so the row exists at the index it was
    // resolved for.
    EXPECT_EQ(gain.versions, (VersionSet{0, 4}));
    EXPECT_TRUE(gain.exists);
    // Built for index 4, the row exists in no later index.
    EXPECT_FALSE(gain.versions.contains(5));

    // From index 5 six variants replace the title, default, maximum, divisor, flags and versions.
    // The flag letter M is expected to resolve to MonitorOnly.
    const EffectiveParameter reserved = at("00-28", 5);
    EXPECT_EQ(reserved.title, QStringLiteral("Reserved"));
    EXPECT_EQ(reserved.defaultValue, 0);
    EXPECT_EQ(reserved.maximum, 65535 * k);
    EXPECT_EQ(reserved.divisor, 1);
    EXPECT_EQ(reserved.flags, ParameterFlag::MonitorOnly);
    EXPECT_EQ(reserved.versions, VersionSet::all());
    EXPECT_TRUE(reserved.exists);

    // Before index 8 the row is a plain number with a '%' unit. From index 8 the edit, list and
    // unit variants make it a list row with no unit.
    const EffectiveParameter number = at("00-31", 7);
    EXPECT_EQ(number.edit, 0);
    EXPECT_TRUE(number.list.isEmpty());
    EXPECT_EQ(number.unit, QStringLiteral("%"));
    const EffectiveParameter list = at("00-31", 8);
    EXPECT_EQ(list.edit, 1);
    EXPECT_EQ(list.list, QStringLiteral("pliLangSelection"));
    EXPECT_TRUE(list.unit.isEmpty());
}

// The base row of 00-29 has versions "5+" and default 95. From index 7 the variants change these
// to "8+" and 100. At index 7 the row therefore holds the new default but does not exist.
TEST_F(TableResolverTest, VersionSetThatDependsOnTheVersion)
{
    // Exists for 5 and 6 when built for them, from 8 when built for 7 or later: hidden at 7.
    const struct
    {
        int index;
        bool exists;
        qint64 defaultValue;
    } cases[] = {{0, false, 95 * k}, {4, false, 95 * k}, {5, true, 95 * k}, {6, true, 95 * k},
                 {7, false, 100 * k}, {8, true, 100 * k}, {13, true, 100 * k}, {30, true, 100 * k}};
    for (const auto &c : cases) {
        const EffectiveParameter e = at("00-29", c.index);
        EXPECT_EQ(e.exists, c.exists) << c.index;
        EXPECT_EQ(e.defaultValue, c.defaultValue) << c.index;
    }
}

TEST_F(TableResolverTest, ListKindAndItemsFollowTheVersion)
{
    const TableResolver resolver(m_data);
    // Up to index 4 the row uses its base list. From index 5 the list variant switches it to
    // pliSoftPWM, and the max variant widens the range to 2, so all three items fall inside it.
    EXPECT_EQ(at("00-30", 4).list, QStringLiteral("pliInvalidValidSelection"));
    const EffectiveParameter pwm = at("00-30", 5);
    EXPECT_EQ(pwm.list, QStringLiteral("pliSoftPWM"));
    EXPECT_EQ(resolver.parameterListItems(pwm.list, 5, pwm.minimum, pwm.maximum).size(), 3);

    auto values = [](const QList<ListItem> &items) {
        QList<int> result;
        for (const ListItem &item : items)
            result.append(item.value);
        return result;
    };
    const QString language = QStringLiteral("pliLangSelection");
    // "Reserved" (value 3) joins the list from index 5. Index 40 lies past the item's to of 13 and
    // still gets all four items, so indexes past the known ones behave like the newest.
    EXPECT_EQ(values(resolver.parameterListItems(language, 4)), (QList<int>{0, 1, 2}));
    EXPECT_EQ(values(resolver.parameterListItems(language, 5)), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(values(resolver.parameterListItems(language, 40)), (QList<int>{0, 1, 2, 3}));
    // The row's range limits the items shown: 00-04 shows 0 to 2 before index 5 and 0 to 3 from it.
    for (int index : {4, 5}) {
        const EffectiveParameter e = at("00-04", index);
        // At index 4 the range 0 to 2 keeps three items. At index 5 the max variant raises it to
        // 3, so four items show.
        EXPECT_EQ(resolver.parameterListItems(e.list, index, e.minimum, e.maximum).size(), index < 5 ? 3 : 4);
    }
    // An unknown list name gives an empty result, not a failure.
    EXPECT_TRUE(resolver.parameterListItems(QStringLiteral("pliUnknown"), 0).isEmpty());
}

TEST_F(TableResolverTest, MonitorValuesAreNumbersOrNamedMaxima)
{
    const TableResolver resolver(m_data);
    // A plain number comes back unscaled as 11000. Table 0 at model 8 gives 15, returned as 15 k.
    // Table 24 with factor 2 at model 19 gives 2 × 1.7 = 3.4, which is 34000. The symbol Max_Freq
    // has no value in these tables, so no value is returned.
    EXPECT_EQ(resolver.value(ValueCell::fromNumber(11000), 5), 11000);
    EXPECT_EQ(resolver.value(ValueCell::fromTable(0), 8), 15 * k);
    EXPECT_EQ(resolver.value(ValueCell::fromTable(24, 2), 19), 34000);
    EXPECT_EQ(resolver.value(ValueCell::fromSymbol(QStringLiteral("Max_Freq")), 1), std::nullopt);
}

} // namespace
} // namespace q740
