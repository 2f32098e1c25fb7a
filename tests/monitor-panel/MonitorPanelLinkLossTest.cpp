// The monitor panel polling the drive simulator while its motor runs at 45 Hz, and the simulator
// killed: from the moment the link closes (looked at from inside the message about it, as the
// message box's own event loop would show the panel) and after that message, the caption and the
// status bar say offline and no meter or value box shows a value (each is greyed or blank), nor is
// any reading replaced by a zero the drive never sent. Each case is a medium and a kind for each
// meter; the loop's steps are dispatched by the test.

#include "foundation/instruments/ValueDisplay.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/panel/MonitorWindowRules.h"
#include "monitor/panel/TMoni.h"
#include "support/ScriptedPrintDialog.h"
#include "support/SimLinkFixture.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <array>
#include <ostream>

namespace q740::test {
namespace {

struct LinkLossCase
{
    const char *name;
    SimMedium medium;
    std::array<int, kMeterCount> kinds; // TMeterKind of meters 1 to 4
};

void PrintTo(const LinkLossCase &c, std::ostream *os)
{
    *os << c.name;
}

const LinkLossCase kCases[] = {
    {"RtuGaugeScaleDigitsChart", SimMedium::Rtu, {mkAngularGauge, mkSlidingScale, mkLedDisplay, mkStripChart}},
    {"TcpLinearChartGaugeDigits", SimMedium::Tcp, {mkLinearGauge, mkStripChart, mkAngularGauge, mkLedDisplay}},
};

class MonitorPanelLinkLoss : public SimLinkFixture, public ::testing::WithParamInterface<LinkLossCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        InitializeMonitoringUnits(units);
        ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1")}));
        command(QStringLiteral("clock manual"));
        ASSERT_TRUE(goOnlineAt(GetParam().medium, 300));
        session.Scheduler().setTimeSlice(0);
        window = std::make_unique<TMoni>(session, prompt, waiter, store, printDialog, monitorPanelUnits(units));
    }
    // The panel closes before the link does.
    void TearDown() override
    {
        window.reset();
        SimLinkFixture::TearDown();
    }

    void step() { session.Scheduler().dispatch(); }

    // Everything that reads as the drive's present state: the caption and status bar saying
    // online, and each value box or shown meter that is not greyed or blank.
    QStringList liveReadings() const
    {
        QStringList live;
        if (window->windowTitle() != QString::fromLatin1(MonitorWindowText::CaptionOffline))
            live << QStringLiteral("caption ") + window->windowTitle();
        if (window->controls().StatusPanel1->text() != QStringLiteral("OFFLINE"))
            live << QStringLiteral("status bar ") + window->controls().StatusPanel1->text();
        for (int n = 1; n <= kMeterCount; ++n) {
            const auto *value = window->findChild<ValueDisplay *>(QStringLiteral("V%1").arg(n));
            if (!value || value->isEnabled())
                live << QStringLiteral("V%1 = ").arg(n) + (value ? value->model().text() : QString());
            const QWidget *meter = window->kindWidget(n, GetParam().kinds[std::size_t(n - 1)]);
            if (!meter || !meter->isVisible() || meter->isEnabled())
                live << QStringLiteral("meter %1 ").arg(n) + (meter ? meter->objectName() : QString());
        }
        return live;
    }

    MonitoringUnitsState units;
    ScriptedPrintDialog printDialog;
    std::unique_ptr<TMoni> window;
};

TEST_P(MonitorPanelLinkLoss, NoMeterReadsAsLiveOnceTheLinkCloses)
{
    const LinkLossCase &c = GetParam();
    runMotorFromLine(4500, 6000);
    window->show();
    const std::array<TDependencyIndex, kMeterCount> signalsShown = {PidOut_Addr, deiOutputCurrent, deiOutputVoltage,
                                                                    deiMotorSpeed};
    for (int n = 1; n <= kMeterCount; ++n) {
        ASSERT_TRUE(window->SelectSignal(n, Tables().BoundRow(signalsShown[std::size_t(n - 1)]))) << n;
        window->settings().MeterKind[std::size_t(n - 1)] = c.kinds[std::size_t(n - 1)];
        window->MonitorSetup(n);
    }
    window->loop().StartBClick();
    // The preparation, then one pass for each meter.
    for (int i = 0; i <= kMeterCount; ++i)
        step();
    ASSERT_TRUE(window->loop().Running());
    std::array<double, kMeterCount> read{};
    for (int n = 1; n <= kMeterCount; ++n) {
        read[std::size_t(n - 1)] = window->meter(n).Value.value();
        ASSERT_GT(read[std::size_t(n - 1)], 0.0) << "meter " << n << " reads the running motor";
    }
    ASSERT_EQ(liveReadings().size(), 2 + 2 * kMeterCount) << liveReadings().join(u'/').toStdString();

    // The next round's first pass reads the drive again.
    const std::optional<QStringList> whileTold =
        killSimUntilShown(QString::fromLatin1(MonitorPanelLoop::kCommunicationLost), kMeterCount, [this] { step(); },
                          [this] { return liveReadings(); });
    ASSERT_TRUE(whileTold.has_value()) << "a pass finds the simulator gone";
    EXPECT_FALSE(session.linkState().DriveOnline);
    EXPECT_EQ(whileTold->join(u'/').toStdString(), "") << "while the message is shown";
    EXPECT_EQ(liveReadings().join(u'/').toStdString(), "") << "after OK";
    EXPECT_FALSE(window->loop().Running());
    for (int n = 1; n <= kMeterCount; ++n)
        EXPECT_EQ(window->meter(n).Value.value(), read[std::size_t(n - 1)]) << "meter " << n << " keeps its reading";
    step();
    EXPECT_EQ(liveReadings().join(u'/').toStdString(), "") << "and stays so";
    EXPECT_EQ(prompt.shown().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, MonitorPanelLinkLoss, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LinkLossCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace q740::test
