// The texts and numbers of network nodes: node labels, software versions as the drive reports them
// and as the node table keeps them, in the system's number format, and the node an item text of a
// network tree stands for.

#include "foundation/KroShared.h"
#include "link/NetworkNodes.h"

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

// Quotes QString values in failure output so empty texts and leading spaces are visible.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {
namespace {

// Pins the number format for the test and restores the program's afterwards.
class NumberFormatScope
{
public:
    // The number format is program-wide, so a test that formats numbers pins the separators it
    // expects, and the destructor puts the saved format back. This keeps tests independent of run
    // order. Only the two separators are set; the other KroNumberFormat fields keep their
    // defaults.
    explicit NumberFormatScope(QChar decimal, QChar thousands) : m_saved(NumberFormat())
    {
        KroNumberFormat format;
        format.DecimalSeparator = decimal;
        format.ThousandSeparator = thousands;
        SetNumberFormat(format);
    }
    ~NumberFormatScope() { SetNumberFormat(m_saved); }

private:
    KroNumberFormat m_saved;
};

struct VersionCase
{
    const char *name;
    quint16 reported;  // as the drive reports it
    const char *shown; // FormatSoftwareVersion
    int revision;      // as the node table keeps it (× 100)
    const char *nodeText;
};

class SoftwareVersions : public ::testing::TestWithParam<VersionCase>
{
protected:
    // As a fixture member, it pins '.' and ',' for every parameter row and restores the saved
    // format on teardown.
    NumberFormatScope format{u'.', u','};
};

TEST_P(SoftwareVersions, ShownAndKeptAsTheNodeTableKeepsThem)
{
    const VersionCase &c = GetParam();
    EXPECT_EQ(FormatSoftwareVersion(c.reported), QString::fromLatin1(c.shown));
    EXPECT_EQ(NodeSoftwareRevision(c.reported), c.revision);
    EXPECT_EQ(NodeSoftwareText(NodeSoftwareRevision(c.reported)), QString::fromLatin1(c.nodeText));
}

// Reported values below 100 count tenths (15 → 1.50). From 100 to 1000 they count hundredths (150
// → 1.50, 1000 → 10.00), and above 1000 thousandths (1050 → 1.050). The node table keeps
// hundredths, dropping the thousandths digit without rounding: 1050 → 105, 1001 → 100, and 65535 →
// 6553, shown as 65.53.
INSTANTIATE_TEST_SUITE_P(Versions, SoftwareVersions,
                         ::testing::Values(VersionCase{"Zero", 0, "0.00", 0, "0.00"},
                                           VersionCase{"Tenths", 15, "1.50", 150, "1.50"},
                                           VersionCase{"LastTenths", 99, "9.90", 990, "9.90"},
                                           VersionCase{"FirstHundredths", 100, "1.00", 100, "1.00"},
                                           VersionCase{"Hundredths", 150, "1.50", 150, "1.50"},
                                           VersionCase{"LastHundredths", 1000, "10.00", 1000, "10.00"},
                                           VersionCase{"FirstThousandths", 1001, "1.001", 100, "1.00"},
                                           VersionCase{"Thousandths", 1050, "1.050", 105, "1.05"},
                                           VersionCase{"Largest", 65535, "65.535", 6553, "65.53"}),
                         [](const ::testing::TestParamInfo<VersionCase> &info) { return std::string(info.param.name); });

TEST(SoftwareVersionFormat, FollowsTheSystemsDecimalSeparator)
{
    // Comma as decimal and dot as thousands separator. In "1,050" the comma is the decimal point
    // before thousandths, not a thousands grouping.
    NumberFormatScope format{u',', u'.'};
    EXPECT_EQ(FormatSoftwareVersion(15), QStringLiteral("1,50"));
    EXPECT_EQ(FormatSoftwareVersion(1050), QStringLiteral("1,050"));
    EXPECT_EQ(NodeSoftwareItemText(12, 105), QStringLiteral("012: Software: 1,05"));
}

TEST(NodeTexts, LabelsItemsAndTheFiveCommandItems)
{
    NumberFormatScope format{u'.', u','};
    // Labels are zero-padded to three digits.
    EXPECT_EQ(NodeLabel(5), QStringLiteral("005"));
    EXPECT_EQ(NodeLabel(12), QStringLiteral("012"));
    EXPECT_EQ(NodeLabel(254), QStringLiteral("254"));
    EXPECT_EQ(NodeItemText(5, QStringLiteral("1HP / 0.75kW 230V")), QStringLiteral("005 Q740: 1HP / 0.75kW 230V"));
    // The five command items come in a fixed order; only the last carries the version, formatted
    // from the hundredths revision.
    EXPECT_EQ(NodeCommandItemTexts(5, 150),
              (QStringList{QStringLiteral("005: Parameters"), QStringLiteral("005: Monitor Panel"),
                           QStringLiteral("005: Trend Recorder"), QStringLiteral("005: Diagnostics"),
                           QStringLiteral("005: Software: 1.50")}));
}

TEST(NodeTexts, ContainsIgnoresCase)
{
    EXPECT_TRUE(NodeTextContains(QStringLiteral(" q740"), QStringLiteral("005 Q740: x")));
    EXPECT_TRUE(NodeTextContains(QStringLiteral(": SOFTWARE: "), QStringLiteral("012: Software: 1.05")));
    // The search text keeps its leading space, which "Q740 Network" lacks because Q740 opens it.
    EXPECT_FALSE(NodeTextContains(QStringLiteral(" Q740"), QStringLiteral("Q740 Network")));
}

struct ItemCase
{
    const char *text;
    int node;
};

class ItemTexts : public ::testing::TestWithParam<ItemCase>
{
};

TEST_P(ItemTexts, NodeOfTheText)
{
    // -1 means the text names no node.
    EXPECT_EQ(NodeOfItemText(QString::fromLatin1(GetParam().text)), GetParam().node) << GetParam().text;
}

// A node is named by a three-digit address from 001 to 254, followed by " Q740:" in any case or by
// ": Software:". Command items such as "005: Parameters" name none.
INSTANTIATE_TEST_SUITE_P(Items, ItemTexts,
                         ::testing::Values(ItemCase{"012: Software: 1.05", 12},
                                           ItemCase{"005 Q740: 1HP / 0.75kW 230V", 5},
                                           ItemCase{"254 Q740: UNKNOWN", 254},
                                           ItemCase{"001 q740: lower case", 1},
                                           // The root, the command items and other texts name no node.
                                           ItemCase{"Q740 Network", -1},
                                           ItemCase{"005: Parameters", -1},
                                           ItemCase{"005: Diagnostics", -1},
                                           ItemCase{"", -1},
                                           // Only a drive address in three digits makes a node.
                                           ItemCase{"000 Q740: broadcast", -1},
                                           ItemCase{"255: Software: 1.00", -1},
                                           ItemCase{"A12 Q740: x", -1},
                                           ItemCase{"12 Q740: two digits", -1},
                                           ItemCase{" 12: Software: 1.00", -1}));

TEST(NodesToScan, LimitedToTheDriveAddresses)
{
    const struct
    {
        int stored;
        int used;
    } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {16, 16}, {254, 254}, {255, 254}, {100000, 254}};
    for (const auto &c : cases)
        EXPECT_EQ(ClampNodesToScan(c.stored), c.used) << c.stored;
}

} // namespace
} // namespace q740::test
