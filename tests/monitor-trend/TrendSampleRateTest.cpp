// The "Sample Rate" dialog: its layout, the rate it shows, Enter storing the typed number as it is,
// leaving the edit bounding it, "&Accept", "&Cancel", Escape and the title bar.

#include "monitor/units/MonitoringUnits.h"
#include "monitor/trend/TSmp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <functional>

namespace q740::test {
namespace {

class TrendSampleRateTest : public ::testing::Test
{
protected:
    // The edit is left the way Tab leaves it.
    void leaveEdit()
    {
        // A Tab focus-out sent straight to the edit runs the dialog's leave handling without real
        // focus.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(m_dialog.SAMPLER, &out);
    }
    void type(const QString &text)
    {
        // Clearing first makes the typed text replace the old value instead of adding to it.
        m_dialog.SAMPLER->clear();
        QTest::keyClicks(m_dialog.SAMPLER, text);
    }

    // m_state is declared before m_dialog because the dialog is built from it and members start in
    // declaration order.
    SamplerUnitState m_state;
    TSmp m_dialog{m_state};
};

TEST_F(TrendSampleRateTest, LayoutTextsAndStartValue)
{
    EXPECT_EQ(m_dialog.objectName(), QStringLiteral("Smp"));
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("Sample Rate"));
    EXPECT_EQ(m_dialog.SAMPLER->text(), QStringLiteral("10"));
    EXPECT_EQ(m_dialog.SAMPLER->toolTip(), QStringLiteral("1 out of n Samples is stored"));
    // The four-character limit is what cuts five typed digits to four.
    EXPECT_EQ(m_dialog.SAMPLER->maxLength(), 4);
    EXPECT_EQ(m_dialog.CtrlOK->text(), QStringLiteral("&Accept"));
    EXPECT_EQ(m_dialog.CANCEL->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(m_state.DialogSampleRate, 10);
}

struct LeaveCase
{
    const char *name;
    const char *typed;
    const char *shown;
    quint16 rate;
};

class TrendSampleRateLeaveTest : public TrendSampleRateTest, public ::testing::WithParamInterface<LeaveCase>
{
};

TEST_P(TrendSampleRateLeaveTest, LeavingTheEditBoundsTheRate)
{
    m_dialog.show();
    type(QString::fromLatin1(GetParam().typed));
    leaveEdit();
    EXPECT_EQ(m_state.DialogSampleRate, GetParam().rate);
    EXPECT_EQ(m_dialog.SAMPLER->text(), QString::fromLatin1(GetParam().shown));
}

// Empty and 0 become 1, "-5" ends as 9999, letters are dropped ("2a5" gives 25) and "12345" is cut
// to 1234 by the length limit.
INSTANTIATE_TEST_SUITE_P(Cases, TrendSampleRateLeaveTest,
                         ::testing::Values(LeaveCase{"Empty", "", "1", 1}, LeaveCase{"Negative", "-5", "9999", 9999},
                                           LeaveCase{"Zero", "0", "1", 1}, LeaveCase{"TwentyFive", "25", "25", 25},
                                           LeaveCase{"LettersDropped", "2a5", "25", 25},
                                           LeaveCase{"FiveDigitsCut", "12345", "1234", 1234}),
                         [](const ::testing::TestParamInfo<LeaveCase> &info) { return std::string(info.param.name); });

TEST_F(TrendSampleRateTest, EnterStoresZeroAsTypedAndLeavingMakesItOne)
{
    m_dialog.show();
    type(QStringLiteral("0"));
    // Return stores the typed 0 without bounding it and leaves the dialog open.
    QTest::keyClick(m_dialog.SAMPLER, Qt::Key_Return);
    EXPECT_EQ(m_state.DialogSampleRate, 0);
    EXPECT_EQ(m_dialog.SAMPLER->text(), QStringLiteral("0"));
    EXPECT_TRUE(m_dialog.isVisible()) << "Enter does not close the dialog";
    leaveEdit();
    EXPECT_EQ(m_state.DialogSampleRate, 1);
    EXPECT_EQ(m_dialog.SAMPLER->text(), QStringLiteral("1"));
}

TEST_F(TrendSampleRateTest, CancelAndEscapeRestoreTheRateShown)
{
    // The same steps run twice, once closing with the Cancel button and once with Escape.
    for (const std::function<void()> &cancel : {std::function<void()>([this] { m_dialog.CANCEL->click(); }),
                                                std::function<void()>([this] {
                                                    QTest::keyClick(&m_dialog, Qt::Key_Escape);
                                                })}) {
        // Set before show(), which puts the rate into the edit.
        m_state.DialogSampleRate = 7;
        m_dialog.show();
        EXPECT_EQ(m_dialog.SAMPLER->text(), QStringLiteral("7"));
        type(QStringLiteral("25"));
        leaveEdit();
        // Leaving the edit already stored 25, so the cancel path has to put back the 7 from the
        // showing.
        ASSERT_EQ(m_state.DialogSampleRate, 25);
        cancel();
        EXPECT_FALSE(m_dialog.isVisible());
        EXPECT_EQ(m_state.DialogSampleRate, 7);
    }
}

TEST_F(TrendSampleRateTest, AcceptBoundsTheEntryEvenWithoutLeavingTheEdit)
{
    m_dialog.show();
    type(QStringLiteral("0"));
    QTest::keyClick(m_dialog.SAMPLER, Qt::Key_Return);
    // Called directly while the edit still holds the unbounded 0.
    m_dialog.CtrlOKClick();
    EXPECT_EQ(m_state.DialogSampleRate, 1);
    EXPECT_FALSE(m_dialog.isVisible());
}

TEST_F(TrendSampleRateTest, TheTitleBarKeepsWhatEnterStoredAndTheNextShowingTurnsZeroIntoOne)
{
    m_dialog.show();
    type(QStringLiteral("0"));
    QTest::keyClick(m_dialog.SAMPLER, Qt::Key_Return);
    // Closing from the title bar keeps the 0 Enter stored.
    m_dialog.close();
    EXPECT_EQ(m_state.DialogSampleRate, 0);
    // The next show bounds the stored 0 to 1.
    m_dialog.show();
    EXPECT_EQ(m_state.DialogSampleRate, 1);
    EXPECT_EQ(m_dialog.SAMPLER->text(), QStringLiteral("1"));
    m_dialog.close();
}

} // namespace
} // namespace q740::test
