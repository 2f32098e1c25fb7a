// The monitor panel's window offscreen, without a drive: a meter's update on each kind, and a
// meter's set-up (its registry values, the kind shown, "Reset Max" only for the angular gauge).

#include "foundation/instruments/ColorValues.h"
#include "model/TableBuildSequence.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/panel/TMoni.h"
#include "platform/MemorySettingsStore.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "monitor/panel/MonitorWindowRules.h"
#include "support/FreshSharedState.h"
#include "support/LineClickSweep.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedLine.h"
#include "support/drive/FakeDrive.h"
#include "support/ScriptedPrintDialog.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

namespace q740::test {
namespace {

// Each test gets a shown panel on a session with no transport, a memory settings store and
// scripted dialogs; the members are declared before the window, so they exist when SetUp hands
// them to it.
class MonitorPanelWindow : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        // The tables must be built before the panel is made; on failure the assertion ends SetUp
        // and the test, with the builder's error text.
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        InitializeMonitoringUnits(units);
        window = std::make_unique<TMoni>(session, prompt, sessionWaiter, store, printDialog, monitorPanelUnits(units));
        // Showing the panel reads the meter settings from the store, as
        // ShowReadsTheSettingsKeptInRange relies on.
        window->show();
    }
    // The panel goes first, while the session, store and dialogs it was given are still alive.
    void TearDown() override { window.reset(); }

    QString stored(const QString &name) const
    {
        // A value missing from the panel's key reads as an empty string, so a comparison to a
        // digit fails instead of throwing.
        return store.readText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\MON\\SETTINGS\\MENU"), name).value_or(QString());
    }
    // isVisible is true only while the panel itself is shown, so this tells which kind the set-up
    // made visible.
    bool shown(int meter, int kind) const { return window->kindWidget(meter, kind)->isVisible(); }

    MemorySettingsStore store;
    ScriptedPrompt prompt;
    ScriptedPrintDialog printDialog;
    MonitoringUnitsState units;
    EventLoopWaiter sessionWaiter;
    DriveSession session{sessionWaiter, prompt};
    std::unique_ptr<TMoni> window;
};

// The caption follows the link while the panel is shown: a link that opens, and one whose medium a
// request finds gone.
TEST_F(MonitorPanelWindow, CaptionFollowsALinkOpenedAndLost)
{
    // This test's own waiter, transport and session, apart from the fixture's, so the link can be
    // opened and dropped.
    ManualWaiter waiter;
    auto fake = std::make_shared<FakeTransport>(waiter);
    FakeDrive drive{fake, 1};
    DriveSession line{waiter, prompt};
    // Every open, whatever the medium, gets the same fake transport.
    line.setTransportFactory([fake](LinkMedium) { return fake; });
    TMoni panel(line, prompt, waiter, store, printDialog, monitorPanelUnits(units));
    panel.show();
    EXPECT_EQ(panel.windowTitle(), QString::fromLatin1(MonitorWindowText::CaptionOffline));
    ASSERT_TRUE(line.open(scriptedLineSettings()));
    EXPECT_EQ(panel.windowTitle(), QString::fromLatin1(MonitorWindowText::CaptionOnline));

    // The link goes after the bytes written so far, so the next request finds the medium gone.
    fake->dropAfter(int(fake->written().size()));
    quint16 word = 0;
    // The failed read alone marks the drive offline, and the caption follows without any poll.
    EXPECT_FALSE(line.Registers().ReadHoldingRegister(1, 0x0D00, word, kmoAutoIgnoreError, nullptr));
    EXPECT_FALSE(line.linkState().DriveOnline);
    EXPECT_EQ(panel.windowTitle(), QString::fromLatin1(MonitorWindowText::CaptionOffline));
}

TEST_F(MonitorPanelWindow, UpdateMeterDrawsEveryKind)
{
    for (int kind = 0; kind < kMeterKindCount; ++kind) {
        window->settings().MeterKind[0] = kind;
        // The set-up applies the new kind to meter 1 before each update.
        window->Monitor1Setup();
        PreparedSignal p;
        p.SignalMaximum = 60;
        p.SignalDecimals = 1;
        // The raw value 450000 stands for 45, the whole value every instrument below expects.
        p.SignalValue = Currency::fromRaw(450000);
        p.SignalValueText = QStringLiteral("45.0");
        window->UpdateMeter(1, p);
        const MeterInstruments &m = window->meter(1);
        EXPECT_EQ(m.Gauge.value(), 45) << kind;
        EXPECT_EQ(m.Sliding.position(), 45) << kind;
        EXPECT_EQ(m.Digits.value(), 45) << kind;
        // The bar shows a percentage of the maximum: 45 of 60 is 75.
        EXPECT_DOUBLE_EQ(m.Bar.position(), 75) << kind;
        EXPECT_EQ(m.Linear.position(), 45) << kind;
        // The set-up does not clear the chart, so each pass adds one sample: 2 after the first
        // update, 6 after the fifth.
        EXPECT_EQ(m.Chart->count(), kind + 2) << "one sample per update, after the start values";
        EXPECT_TRUE(shown(1, kind));
        for (int other = 0; other < kMeterKindCount; ++other) {
            if (other != kind)
                EXPECT_FALSE(shown(1, other)) << kind << " hides " << other;
        }
        // The Reset Max button is visible only while the meter is an angular gauge.
        EXPECT_EQ(window->resetMaxButton(1)->isVisible(), kind == mkAngularGauge) << kind;
    }
}

TEST_F(MonitorPanelWindow, SetupStoresTheFourValuesAndShowsTheKind)
{
    MeterSettings &s = window->settings();
    s.MeterKind[1] = mkStripChart;
    s.MeterLedColour[1] = 2;
    s.MeterTraceColour[1] = 1;
    s.MeterTimeSpan[1] = 15;
    // The set-up writes the four values under the panel's key, each name ending in the meter's
    // number.
    window->Monitor2Setup();
    EXPECT_EQ(stored(QStringLiteral("MONITORMTR2")), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("MONITORLEDC2")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("MONITORSIGC2")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("MONITORintTB2")), QStringLiteral("15"));
    EXPECT_EQ(s.SelectedMeter, 2);
    EXPECT_TRUE(shown(2, mkStripChart));
    EXPECT_FALSE(shown(2, mkAngularGauge));
    EXPECT_FALSE(window->resetMaxButton(2)->isVisible()) << "Reset Max only for the angular gauge";
    // LED colour 2 draws the digits blue.
    EXPECT_EQ(window->meter(2).Digits.colour(), Colors::kBlue);
    EXPECT_EQ(window->meter(2).Chart->channel(0).colour, MeterTraceChartColour(1));
    // Span 15 titles meter 2's axis "10 min"; meter 1's axis was rewritten too, from the span read
    // when the panel was shown.
    EXPECT_EQ(window->meter(2).Chart->xAxis().title, QStringLiteral("Time Span: 10 min"));
    EXPECT_EQ(window->meter(1).Chart->xAxis().title, QStringLiteral("Time Span: 3 sec"))
        << "every chart's axis (the span the show read)";

    // A kind outside 0..4 leaves the meter shown so far, without its button.
    s.MeterKind[0] = 0;
    // An angular gauge first, so that its button is visible before the out-of-range kind.
    window->Monitor1Setup();
    ASSERT_TRUE(window->resetMaxButton(1)->isVisible());
    s.MeterKind[0] = 7;
    // Kind 7 hides the button but leaves the angular gauge shown, and is stored unchanged.
    window->Monitor1Setup();
    EXPECT_TRUE(shown(1, mkAngularGauge));
    EXPECT_FALSE(window->resetMaxButton(1)->isVisible());
    EXPECT_EQ(stored(QStringLiteral("MONITORMTR1")), QStringLiteral("7"));
}

TEST_F(MonitorPanelWindow, ShowReadsTheSettingsKeptInRange)
{
    // Hidden first, so that the next show reads the store again.
    window->hide();
    store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\MON\\SETTINGS\\MENU"), QStringLiteral("MONITORMTR3"),
                    QStringLiteral("7"));
    store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\MON\\SETTINGS\\MENU"), QStringLiteral("MONITORMTR4"),
                    QStringLiteral("4"));
    window->show();
    // On show, the out-of-range 7 becomes 0 and is written back; 4, inside 0..4, is kept and shows
    // a linear gauge.
    EXPECT_EQ(window->settings().MeterKind[2], 0);
    EXPECT_EQ(stored(QStringLiteral("MONITORMTR3")), QStringLiteral("0"));
    EXPECT_TRUE(shown(4, mkLinearGauge));
    EXPECT_TRUE(shown(3, mkAngularGauge));
}

TEST_F(MonitorPanelWindow, SignalBoxColoursAndResetMax)
{
    QComboBox *box = window->signalBox(1);
    ASSERT_GT(box->count(), 1);
    EXPECT_EQ(box->itemText(0), QStringLiteral("NOT USED"));
    // With no signal chosen, the value box has a light background and gray text.
    EXPECT_EQ(window->meter(1).Value.background(), Colors::kSignalBoxLight);
    EXPECT_EQ(window->meter(1).Value.textColour(), Colors::kGray);
    PreparedSignal p;
    p.SignalValue = Currency::fromWhole(50);
    p.SignalValueText = QStringLiteral("50");
    window->UpdateMeter(1, p);
    // An update with 50 moves the gauge's extra needle to 50.
    ASSERT_EQ(window->meter(1).Gauge.maxHold(), 50);
    // Choosing a real signal colours the box and resets that needle to 0.
    box->setCurrentIndex(1);
    EXPECT_EQ(window->meter(1).Value.background(), Colors::kYellow);
    EXPECT_EQ(window->meter(1).Value.textColour(), Colors::kBlack);
    EXPECT_EQ(window->meter(1).Gauge.maxHold(), 0) << "a new signal resets the extra needle";
    // GetNum returns the data of the chosen item.
    EXPECT_EQ(window->GetNum(1), box->currentData().toInt());
    EXPECT_TRUE(window->SignalIsSelected(1));
}

// ---- Every click under the line's rule ---------------------------------------------------------

// Every button and menu item of the panel (its report's exports and mail among them) pressed while a
// step of another client of the line (the keypad, the trend recorder's loop) waits for the drive: a
// click that asks or opens a dialog does so after that step, not inside its wait.
TEST_F(MonitorPanelWindow, EveryClickDuringAStepOnTheLineAsksOnlyAfterIt)
{
    // Every question, file dialog and other print dialog is refused, so no click blocks the sweep.
    prompt.answerAllWith(PromptButton::Cancel);
    prompt.cancelAllFileDialogs();
    printDialog.cancelAnyOther();
    // Both close the panel.
    const QStringList skip{QStringLiteral("CloseButton"), QStringLiteral("Exit1")};
    // Each control, less the skipped ones, is pressed while a step on the line scheduler waits;
    // the names pressed come back.
    const QStringList pressed = sweepInsideStepWait(session.Scheduler(), *window, skip);
    for (const char *control : {"OpenFile", "SaveFile", "Start1", "Preview", "Print", "CreateMail", "HelpButton"})
        EXPECT_TRUE(pressed.contains(QLatin1String(control))) << control << " was not pressed";
    // At least two file dialogs were asked, after the step and not inside its wait.
    EXPECT_GE(prompt.fileDialogs().size(), 2) << "the exports and the setup files asked for their files after the step";
}

} // namespace
} // namespace q740::test
