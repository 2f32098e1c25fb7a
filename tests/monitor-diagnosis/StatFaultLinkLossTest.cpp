// The diagnosis window polling the drive simulator while its motor runs at 60 Hz, and the simulator
// killed: from the moment the link closes (looked at from inside the message about it, as the
// message box's own event loop would show the window) and after that message, the window says
// offline, every value is greyed and no LED is lit. Passes are dispatched by the test on a manual
// line clock and the motor moves only when the simulator's clock is stepped.

#include "foundation/instruments/Led.h"
#include "model/TableBuildSequence.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/diagnosis/TStatFault.h"
#include "platform/AppFolders.h"
#include "session/LineScheduler.h"
#include "support/ScriptedPrintDialog.h"
#include "support/SimLinkFixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>

namespace q740::test {
namespace {

class StatFaultLinkLoss : public SimLinkFixture, public ::testing::WithParamInterface<SimMedium>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        InitializeMonitoringUnits(units);
        // The window keeps its event log in the data folder.
        ASSERT_TRUE(dataDir.isValid());
        previousDataFolder = AppFolders::userDataFolder();
        AppFolders::setUserDataFolder(dataDir.path());
        ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1")}));
        command(QStringLiteral("clock manual"));
        ASSERT_TRUE(goOnlineAt(GetParam(), 300));
        session.Scheduler().setTimeSlice(0);
        session.Scheduler().setClock([this] { return lineClock; });
    }
    void TearDown() override
    {
        window.close();
        AppFolders::setUserDataFolder(previousDataFolder);
        SimLinkFixture::TearDown();
    }

    // The loop's rest goes by, then its next pass.
    void pass()
    {
        lineClock += StatusDiagnosisController::kPollPauseMs;
        session.Scheduler().dispatch();
    }

    // Everything on the status page and in the title that reads as the drive's present state: the
    // caption and status bar saying online, each lit LED, each value not greyed.
    QStringList liveReadings() const
    {
        QStringList live;
        if (window.windowTitle() != QStringLiteral("Q740 Status : OFFLINE"))
            live << QStringLiteral("caption ") + window.windowTitle();
        const auto *status = window.findChild<QLabel *>(QStringLiteral("StatusPanel1"));
        if (!status || status->text() != QStringLiteral("OFFLINE"))
            live << QStringLiteral("status bar ") + (status ? status->text() : QString());
        for (const StatusLedRule &rule : StatusLedRules()) {
            const auto *led = window.findChild<Led *>(QString::fromLatin1(rule.Name));
            if (!led || led->isLit())
                live << QStringLiteral("LED ") + QString::fromLatin1(rule.Name);
        }
        for (const StatusLabelRule &rule : StatusLabelRules()) {
            const auto *label = window.findChild<QLabel *>(QString::fromLatin1(rule.Name));
            if (!label || label->isEnabled())
                live << QString::fromLatin1(rule.Name) + QStringLiteral(" = ") + (label ? label->text() : QString());
        }
        return live;
    }

    QTemporaryDir dataDir;
    QString previousDataFolder;
    qint64 lineClock = 0; // the line scheduler's clock, ms
    MonitoringUnitsState units;
    ScriptedPrintDialog printDialog;
    TStatFault window{session, prompt, waiter, printDialog, units.Status};
};

TEST_P(StatFaultLinkLoss, NothingReadsAsLiveOnceTheLinkCloses)
{
    runMotorFromLine(6000, 7000);
    window.show();
    window.controller().StartStatClick();
    pass();
    ASSERT_TRUE(window.controller().LoopRunning());
    const QStringList running = liveReadings();
    for (const char *shown : {"LED RUN", "LED FWD", "LED R1A"})
        ASSERT_TRUE(running.contains(QString::fromLatin1(shown))) << shown << ": " << running.join(u'/').toStdString();
    ASSERT_TRUE(running.contains(QStringLiteral("caption Q740 Status : ONLINE")));
    const QString frequency = window.findChild<QLabel *>(QStringLiteral("U02"))->text();
    ASSERT_TRUE(running.contains(QStringLiteral("U02 = ") + frequency));
    ASSERT_NE(frequency, QStringLiteral("0"));

    const std::optional<QStringList> whileTold = killSimUntilShown(
        QStringLiteral("Communication has been lost."), 1, [this] { pass(); }, [this] { return liveReadings(); });
    ASSERT_TRUE(whileTold.has_value()) << "the next poll finds the simulator gone";
    EXPECT_FALSE(session.linkState().DriveOnline);
    EXPECT_EQ(whileTold->join(u'/').toStdString(), "") << "while the message is shown";
    EXPECT_EQ(liveReadings().join(u'/').toStdString(), "") << "after OK";
    EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("U02"))->text(), frequency)
        << "the last value read stays, greyed";
    EXPECT_FALSE(window.controller().LoopRunning());
    pass();
    EXPECT_EQ(liveReadings().join(u'/').toStdString(), "") << "and stays so";
    EXPECT_EQ(prompt.shown().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Media, StatFaultLinkLoss, ::testing::Values(SimMedium::Tcp, SimMedium::Rtu),
                         [](const ::testing::TestParamInfo<SimMedium> &info) {
                             return std::string(simMediumName(info.param));
                         });

} // namespace
} // namespace q740::test
