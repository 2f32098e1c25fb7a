/*
 * Checks the ordering and parsing of UpdateVersion. A parameterized table feeds version pairs
 * through parse and the <=> operator, and each pair is checked in both directions. The cases
 * expect absent trailing parts to count as zero, leading zeros to be ignored and parts to compare
 * as numbers, not text. A separate test lists text that parse must refuse and checks one round
 * trip through toString.
 */
#include "platform/update/UpdateVersion.h"

#include <gtest/gtest.h>

namespace q740 {
namespace {

struct OrderCase
{
    const char *name;
    const char *left;
    const char *right;
    int expected; // sign of left <=> right
};

// Makes gtest print only the case name in failure messages instead of dumping the struct's bytes.
void PrintTo(const OrderCase &c, std::ostream *out)
{
    *out << c.name;
}

class UpdateVersionOrder : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(UpdateVersionOrder, ComparesNumberByNumber)
{
    const OrderCase &c = GetParam();
    const std::optional<UpdateVersion> left = UpdateVersion::parse(QString::fromLatin1(c.left));
    const std::optional<UpdateVersion> right = UpdateVersion::parse(QString::fromLatin1(c.right));
    ASSERT_TRUE(left && right);
    const std::strong_ordering order = *left <=> *right;
    // Reduces the ordering to -1, 0 or 1 so it can be compared with the expected sign.
    EXPECT_EQ(order < 0 ? -1 : order > 0 ? 1 : 0, c.expected);
    // The same question asked the other way round gives the opposite answer.
    const std::strong_ordering reverse = *right <=> *left;
    EXPECT_EQ(reverse < 0 ? -1 : reverse > 0 ? 1 : 0, -c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, UpdateVersionOrder,
                         ::testing::Values(OrderCase{"TenAfterTwo", "1.8.0.10", "1.8.0.2", 1},
                                           OrderCase{"Same", "1.8.0.2", "1.8.0.2", 0},
                                           OrderCase{"MissingPartsAreZero", "1.8", "1.8.0.0", 0},
                                           OrderCase{"ShorterButNewer", "1.9", "1.8.9.9", 1},
                                           OrderCase{"NotAsText", "2", "10", -1},
                                           OrderCase{"LeadingZeros", "1.08", "1.8", 0},
                                           OrderCase{"OlderMinor", "1.7.99", "1.8", -1},
                                           OrderCase{"LargestNumbers", "999999999", "999999998.9", 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(UpdateVersion, RefusesWhatIsNotOneToFourWholeNumbers)
{
    // "999999999" parses in the table above but "1234567890" must be refused, so a ten-digit part
    // is out of range.
    for (const char *text : {"", "1.", ".1", "1..2", "1.2.3.4.5", "a.b", "1.-2", " 1.2", "1.2 ", "+1", "1,2",
                             "1234567890", "v1.8", "1.8.0.2-beta"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(UpdateVersion::parse(QString::fromLatin1(text)));
    }
    EXPECT_EQ(UpdateVersion::parse(QStringLiteral("1.8.0.2"))->toString(), QStringLiteral("1.8.0.2"));
}

} // namespace
} // namespace q740
