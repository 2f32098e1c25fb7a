// The drive-model and software-version lists and their lookups, and the per-model value tables.

#include "BuilderFixture.h"

namespace q740::test {
namespace {

TEST_F(BuiltTablesTest, EveryModelCodeFindsItsModelAndNoOtherCodeDoes)
{
    // Codes 1 to 18 map to themselves, and codes 33 to 55 map to indexes 19 to 41 (33 gives 19).
    // Every other code gives the fallback passed as the second argument.
    for (int code = -5; code <= 300; ++code) {
        const int expected = code >= 1 && code <= 18 ? code : code >= 33 && code <= 55 ? code - 14 : -1;
        EXPECT_EQ(FindModelIndex(code, -1), expected) << code;
    }
    // An unknown code returns the caller's fallback as it is.
    EXPECT_EQ(FindModelIndex(19, 1), 1);
    EXPECT_EQ(FindModelIndex(56, 0), 0);
}

TEST_F(BuiltTablesTest, ModelNamesAndRatings)
{
    struct Case
    {
        int code;
        const char *name;
        const char *rating;
    };
    // Codes outside the table give UNKNOWN for both name and rating.
    const Case cases[] = {
        {1, "Q740-2001", "1HP / 0.75kW 230V"},       {16, "Q740-2125", "125HP / 90kW 200VV"},
        {18, "Q740-2175", "175HP /130kW 200V"},      {33, "Q740-4001", "1HP / 0.75kW 460V"},
        {55, "Q740-4425", "425HP / 315kW 400V"},     {19, "UNKNOWN", "UNKNOWN"},
        {0, "UNKNOWN", "UNKNOWN"},                   {56, "UNKNOWN", "UNKNOWN"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetModelName(c.code), QString::fromLatin1(c.name)) << c.code;
        EXPECT_EQ(GetModelRating(c.code), QString::fromLatin1(c.rating)) << c.code;
        // With true, the model text is just the rating.
        EXPECT_EQ(GetModelText(c.code, true), GetModelRating(c.code));
    }
}

TEST_F(BuiltTablesTest, ModelByItsName)
{
    // Name lookup ignores letter case but needs the whole name. UNKNOWN resolves to code 1, while
    // a name with its rating appended, an unknown name or an empty text gives -1.
    EXPECT_EQ(FindModelByText(QStringLiteral("Q740-2001")), 1);
    EXPECT_EQ(FindModelByText(QStringLiteral("q740-4001")), 33);
    EXPECT_EQ(FindModelByText(QStringLiteral("Q740-4425")), 55);
    EXPECT_EQ(FindModelByText(QStringLiteral("UNKNOWN")), 1);
    EXPECT_EQ(FindModelByText(QStringLiteral("unknown")), 1);
    EXPECT_EQ(FindModelByText(QStringLiteral("Q740-9999")), -1);
    EXPECT_EQ(FindModelByText(QStringLiteral("Q740-2001: 1HP / 0.75kW 230V")), -1);
    EXPECT_EQ(FindModelByText(QString()), -1);
}

TEST_F(BuilderTest, ModelTextsOfOddEntries)
{
    // An entry's text splits at the first colon into a trimmed name and a trimmed rating, and a
    // missing part reads UNKNOWN. An entry with a last argument other than -1 covers the codes
    // from its own code up to that value.
    ASSERT_TRUE(AddDriveModel(1, 70, QStringLiteral("No separator"), -1));
    ASSERT_TRUE(AddDriveModel(2, 71, QStringLiteral("  : only a rating"), -1));
    ASSERT_TRUE(AddDriveModel(3, 72, QStringLiteral(" Name : "), -1));
    ASSERT_TRUE(AddDriveModel(4, 73, QStringLiteral("Q740-X: a: b"), 75));
    EXPECT_EQ(GetModelName(70), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(GetModelRating(70), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(GetModelName(71), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(GetModelRating(71), QStringLiteral("only a rating"));
    EXPECT_EQ(GetModelName(72), QStringLiteral("Name"));
    EXPECT_EQ(GetModelRating(72), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(GetModelName(74), QStringLiteral("Q740-X")); // a code inside the entry's range
    EXPECT_EQ(GetModelRating(74), QStringLiteral("a: b"));
    EXPECT_EQ(FindModelByText(QStringLiteral("q740-x")), 75); // the range's highest code
}

TEST_F(BuiltTablesTest, SoftwareVersionList)
{
    struct Case
    {
        int flashNo;
        const char *name;
        const char *display;
    };
    // Fourteen versions in table order. Flash numbers such as 1001 and 1241 appear as 1.001 and
    // 1.241, so the order follows the table, not the number.
    const Case versions[] = {
        {0, "Standard Software", "STD"}, {100, "1.00 Software", "1.00"},   {1001, "1.001 Software", "1.001"},
        {101, "1.01 Software", "1.01"},  {102, "1.02 Software", "1.02"},   {110, "1.10 Software", "1.10"},
        {111, "1.11 Software", "1.11"},  {120, "1.20 Software", "1.20"},   {121, "1.21 Software", "1.21"},
        {122, "1.22 Software", "1.22"},  {123, "1.23 Software", "1.23"},   {124, "1.24 Software", "1.24"},
        {1241, "1.241 Software", "1.241"}, {125, "1.25 Software", "1.25"},
    };
    ScopedNumberFormat english(englishFormat());
    // The count is reset so the definition starts from an empty version table.
    Tables().FlashVersionCount = 0;
    ASSERT_TRUE(DefineFlashVersions());
    for (int index = 0; index < 14; ++index) {
        const FLASH_REC &v = *Tables().FlashVersionTable[size_t(index)];
        EXPECT_EQ(v.Num, index);
        EXPECT_EQ(v.FlashNum, versions[index].flashNo) << index;
        EXPECT_EQ(v.FlashStr, QString::fromLatin1(versions[index].name)) << index;
        EXPECT_EQ(v.FlashVersionDisplay, QString::fromLatin1(versions[index].display)) << index;
    }
}

TEST_F(BuilderTest, VersionNamesInTheSystemNumberFormat)
{
    // Version names use the system's decimal separator, so 1.00 becomes 1,00 under German
    // settings. The standard entry and the numeric FlashNum are unaffected.
    ScopedNumberFormat german(germanFormat());
    ASSERT_TRUE(DefineFlashVersions());
    EXPECT_EQ(Tables().FlashVersionTable[1]->FlashStr, QStringLiteral("1,00 Software"));
    EXPECT_EQ(Tables().FlashVersionTable[2]->FlashStr, QStringLiteral("1,001 Software"));
    EXPECT_EQ(Tables().FlashVersionTable[12]->FlashVersionDisplay, QStringLiteral("1,241"));
    EXPECT_EQ(Tables().FlashVersionTable[13]->FlashStr, QStringLiteral("1,25 Software"));
    EXPECT_EQ(Tables().FlashVersionTable[0]->FlashStr, QStringLiteral("Standard Software"));
    EXPECT_EQ(Tables().FlashVersionTable[13]->FlashNum, 125);
}

TEST_F(BuilderTest, PerModelTables)
{
    // Indexes 0 and 42 fall outside table 24 and read as zero.
    EXPECT_EQ(GetModelDefault(0, 1), 10_cy);
    EXPECT_EQ(GetModelDefault(0, 41), 20_cy);
    EXPECT_EQ(GetModelDefault(24, 1), 3.4_cy);
    EXPECT_EQ(GetModelDefault(24, 40), 465_cy);
    EXPECT_EQ(GetModelDefault(35, 1), 4.848_cy);
    EXPECT_EQ(GetModelDefault(36, 33), 0.003_cy);
    EXPECT_EQ(GetModelDefault(65, 14), 182_cy);
    EXPECT_EQ(GetModelDefault(44, 1), 0_cy); // read by nothing
    EXPECT_EQ(GetModelDefault(24, 0), 0_cy);
    EXPECT_EQ(GetModelDefault(24, 42), 0_cy);
}

} // namespace
} // namespace q740::test
