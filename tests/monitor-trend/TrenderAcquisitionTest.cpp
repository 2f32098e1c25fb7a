// The trend recorder window's acquisition controls without a drive: "Trender On" and "Trender Off"
// wired and usable, the sample box and "Set Custom Rate", the trigger's edge, channel and level
// with its key filter, "C&lear", the elapsed time and the end of a recording by "Trender Off".

#include "TrendFixture.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderAcquisition.h"
#include "session/DriveSession.h"
#include "support/IdleLoop.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace q740::test {
namespace {

// Drives the trend recorder window's acquisition controls with no drive connected, using the
// fixture's prompt, waiter and settings stubs and a real session. The window works on the units'
// oscilloscope state, so each control change is checked in that state, in the session's polling
// values or on the window's labels. A running trend loop is stood in for by an IdleLoop on the
// session's scheduler, which makes the elapsed-time checks see a run. Each test shows the window
// first, and the destructor closes it through its close handler.
class TrenderAcquisitionTest : public TrendTest
{
protected:
    TrenderAcquisitionTest()
    {
        // Recordings go to the fixture's temporary folder.
        m_window.setRecordingFolder(m_dir.path());
        // Every logged event text is collected so that the stop test can find its entry.
        QObject::connect(&m_session.eventLog(), &EventLog::eventLogged, &m_session,
                         [this](const QString &text) { m_logged << text; });
    }
    ~TrenderAcquisitionTest() override
    {
        m_window.CloseBClick();
    }

    TrenderLayout &ui() { return m_window.controls(); }
    OscilUnitState &oscil() { return m_units.Oscil; }

    // Members are built in order, the units and the session before the window that changes the
    // units' oscilloscope state.
    MonitoringUnitsState m_units = startUnits();
    DriveSession m_session{m_waiter, m_prompt};
    TTrender m_window{m_session, m_prompt, m_waiter, m_settings, m_printDialog, m_units.Oscil};
    QStringList m_logged;
};

TEST_F(TrenderAcquisitionTest, StartAndStopAreUsableAndStartOfflineSaysWhy)
{
    m_window.show();
    // Both buttons are enabled even offline; pressing one explains why it cannot start instead of
    // starting.
    for (QPushButton *button : {ui().START1, ui().STOP1})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(ui().StartB->isEnabled());
    EXPECT_TRUE(ui().StopB->isEnabled());
    // The prompt is expected before the click, and a pending count of zero afterwards shows that
    // it was shown.
    m_prompt.expect(QStringLiteral("You are currently OFFLINE, in order to use the trend recorder real-time"));
    ui().START1->click();
    EXPECT_EQ(m_prompt.pendingCount(), 0);
    // No trend loop starts while offline.
    EXPECT_FALSE(m_session.polling().TrendLoopRunning);
    m_prompt.expect(QStringLiteral("You are currently OFFLINE"));
    ui().StartB->trigger();
    EXPECT_EQ(m_prompt.pendingCount(), 0);
}

TEST_F(TrenderAcquisitionTest, TheSampleBoxSetsTheDivisorAndOnlyCustomOffersTheCustomRate)
{
    m_window.show();
    // The custom rate set here is the divisor that the Custom item, index 5, gives.
    m_session.setCustomSampleRate(12);
    // These are the divisors for items 0 to 5: five fixed rates followed by the custom rate of 12.
    const int divisors[] = {1, 5, 10, 15, 20, 12};
    for (int item = 5; item >= 0; --item) {
        ui().SampleBox->setCurrentIndex(item);
        EXPECT_EQ(oscil().SampleDivisor, divisors[item]) << item;
        EXPECT_EQ(oscil().SampleRateIndex, item);
        // Only the Custom item enables "Set Custom Rate".
        EXPECT_EQ(ui().CustRate->isEnabled(), item == 5) << item;
    }
}

TEST_F(TrenderAcquisitionTest, SetCustomRateTakesTheDialogsRate)
{
    m_window.show();
    int asked = 0;
    // The rate dialog is replaced by a stub that counts its calls and returns 25.
    m_window.acquisition().setSampleRateDialog([&asked] {
        ++asked;
        return quint16(25);
    });
    ui().SampleBox->setCurrentIndex(5);
    ui().CustRate->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m_session.polling().CustomSampleRate, 25);
    EXPECT_EQ(oscil().SampleDivisor, 25) << "with Custom shown the divisor follows";
    // Leaving Custom brings back the fixed divisor of item 1.
    ui().SampleBox->setCurrentIndex(1);
    EXPECT_EQ(oscil().SampleDivisor, 5);
}

TEST_F(TrenderAcquisitionTest, TheTriggerControlsSetTheTriggerState)
{
    m_window.show();
    ui().Edge->setCurrentIndex(1);
    EXPECT_TRUE(oscil().TriggerOnFall);
    ui().Edge->setCurrentIndex(0);
    EXPECT_FALSE(oscil().TriggerOnFall);
    // The channel is set directly in the state, so the test can see that the combo's later choice
    // does not replace it.
    oscil().TriggerChannel = 3;
    ui().Triggerchannel->setCurrentIndex(2);
    EXPECT_EQ(oscil().TriggerChannel, 3) << "a channel is taken at the next start";
    ui().Triggerchannel->setCurrentIndex(0);
    EXPECT_EQ(oscil().TriggerChannel, 0) << "Auto while stopped is taken at once";
}

TEST_F(TrenderAcquisitionTest, TheTriggerLevelFiltersKeysAndShowsTwoDecimalsOrThePreviousLevel)
{
    m_window.show();
    QLineEdit *level = ui().TRIGGERLEV;
    level->clear();
    const QString separator(LocaleDecimalSeparator());
    // The key filter drops the 'x', while digits and the locale's decimal separator go through.
    QTest::keyClicks(level, QStringLiteral("1x2") + separator + QStringLiteral("5"));
    EXPECT_EQ(level->text(), QStringLiteral("12") + separator + QStringLiteral("5"));
    // editingFinished is emitted by hand to commit the text, as leaving the field would.
    emit level->editingFinished();
    EXPECT_EQ(oscil().TriggerLevel, TextToCurrency(QStringLiteral("12.5"), true));
    // The field is rewritten with two decimals and no width, the same text FormatCurrency gives.
    EXPECT_EQ(level->text(), FormatCurrency(0, 2, false, TextToCurrency(QStringLiteral("12.5"), true)));
    // Text with no number in it leaves the level as it was and shows that level again.
    level->setText(QStringLiteral("--"));
    emit level->editingFinished();
    EXPECT_EQ(oscil().TriggerLevel, TextToCurrency(QStringLiteral("12.5"), true)) << "no number keeps the level";
    EXPECT_EQ(level->text(), FormatCurrency(0, 2, false, TextToCurrency(QStringLiteral("12.5"), true)));
}

TEST_F(TrenderAcquisitionTest, ClearEmptiesTheChartAndTheRing)
{
    m_window.show();
    StripChartModel &chart = ui().OSC1->model();
    // One chart sample and one empty CSV sample give Clear something to remove.
    chart.addSampleNow();
    m_window.csvRing().AppendCsvSample({}, QDateTime::currentDateTime());
    ASSERT_TRUE(ui().CLEAR1->isEnabled());
    ui().CLEAR1->click();
    EXPECT_EQ(chart.count(), 0);
    EXPECT_EQ(m_window.csvRing().TrendCsvCount, 0);
}

TEST_F(TrenderAcquisitionTest, TheElapsedTimeCountsOnlyWhileRunning)
{
    m_window.show();
    // ElapsedStart is a day fraction, so subtracting 1.0 puts the start a whole day back.
    m_window.ElapsedStart = NowDayTime() - 1.0;
    m_window.acquisition().ElapsedtimeTimer();
    // While idle, the timer moves the start to now, so it ends up within one second of the current
    // time.
    EXPECT_GT(m_window.ElapsedStart, NowDayTime() - 1.0 / 86400.0) << "idle, the start follows now";
    // A run on the line scheduler.
    const IdleLoop run(m_session.Scheduler(), LineScheduler::LoopKind::Trend);
    // This puts the start 65.5 s back: the label shows 00:01:05, one minute and five seconds, with
    // the half second dropped.
    m_window.ElapsedStart = NowDayTime() - (65.0 + 0.5) / 86400.0;
    m_window.acquisition().ElapsedtimeTimer();
    EXPECT_EQ(ui().Timelabel->text(), QStringLiteral("00:01:05"));
}

TEST_F(TrenderAcquisitionTest, TrenderOffEndsARecordingAndFreesTheControls)
{
    m_window.show();
    // The recording flag and an open file give Trender Off a recording to end.
    m_window.recorder().TrendRecording = true;
    ASSERT_TRUE(m_window.recorder().WriteTrendHeader(path(QStringLiteral("Q740OSC.TMP"))));
    // Recording Off is enabled first so that the stop can be seen disabling it.
    ui().Recording_Off1->setEnabled(true);
    ui().STOP1->click();
    EXPECT_FALSE(m_window.recorder().TrendRecording);
    EXPECT_FALSE(m_window.recorder().TrendFileOpen);
    EXPECT_TRUE(m_window.recorder().TrendStopRequested);
    // The stop is logged as an event and caught by the handler the constructor connected.
    EXPECT_TRUE(m_logged.contains(QStringLiteral("Stop Trend Recorder")));
    EXPECT_TRUE(ui().Recording1->isEnabled());
    EXPECT_FALSE(ui().Recording_Off1->isEnabled());
    EXPECT_TRUE(ui().PlayBack1->isEnabled());
    EXPECT_TRUE(ui().CLEAR1->isEnabled());
}

} // namespace
} // namespace q740::test
