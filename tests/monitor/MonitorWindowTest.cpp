// The monitor panel window offscreen, without a drive: its show online, offline and in multi-drop
// mode, the signal boxes refilled for another software version, the node boxes after a scan, the
// status bar, and the demonstration with a seeded random source.

#include "model/DemoRandom.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/panel/MonitorWindowRules.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/panel/TMoni.h"
#include "platform/MemorySettingsStore.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"
#include "support/SteppingRandom.h"
#include "support/ScriptedPrintDialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

namespace q740::test {
namespace {

// Each test first prepares the session, store, hooks and shared state, then calls make(), because
// the panel reads them when built and shown. SetUp does not create the panel.
class MonitorWindow : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        // Everything below needs the tables. An ASSERT inside SetUp ends the test when building
        // them fails.
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        InitializeMonitoringUnits(units);
        mainFormState().MainFormReady = true;
        // A model with a size class: its maximum frequency and voltage scale the simulated values.
        driveState().DriveModelCode = 4;
        // The stepping source makes the demonstration's values repeatable. The previous source is
        // kept so that TearDown can put it back.
        previousRandom = SetDemoRandomSource(&random);
    }
    void TearDown() override
    {
        // The panel goes first, so it is gone before the random source it may use is swapped back.
        window.reset();
        SetDemoRandomSource(previousRandom);
    }

    void make()
    {
        window = std::make_unique<TMoni>(session, prompt, sessionWaiter, store, printDialog, monitorPanelUnits(units));
        // Hooks are installed when the panel is built. A test that changes them later has to call
        // setHooks again, as the node-box test does.
        window->setHooks(hooks);
    }
    void multiDrop()
    {
        // The saved link settings now report multi-drop, which is what makes the panel ask about
        // scanning and fill the node boxes.
        session.setSavedSettings([] {
            TKroModbus_Settings settings;
            settings.MultiDrop = true;
            return std::optional<TKroModbus_Settings>(settings);
        });
    }
    QString status2()
    {
        // Status panel 2 is refreshed by the timer's tick, so calling the tick directly reads the
        // current text without waiting for the interval.
        window->Timer1Timer();
        return window->controls().StatusPanel2->text();
    }
    QStringList nodeItems(int meter) const
    {
        QStringList items;
        for (int i = 0; i < window->nodeBox(meter)->count(); ++i)
            items << window->nodeBox(meter)->itemText(i);
        return items;
    }
    void found(const QList<int> &addresses)
    {
        // Every node is cleared first, then the given addresses are marked. An address is used
        // directly as the index into NodeTable.
        for (STAT_REC &node : session.linkState().NodeTable)
            node.NODE_ID = false;
        for (int address : addresses)
            session.linkState().NodeTable[std::size_t(address)].NODE_ID = true;
    }

    MemorySettingsStore store;
    ScriptedPrompt prompt;
    ScriptedPrintDialog printDialog;
    MonitoringUnitsState units;
    EventLoopWaiter sessionWaiter;
    DriveSession session{sessionWaiter, prompt};
    MonitorHooks hooks;
    SteppingRandom random;
    IDemoRandom *previousRandom = nullptr;
    std::unique_ptr<TMoni> window;
};

TEST_F(MonitorWindow, ShowOfflineOffersTheDemonstration)
{
    session.setOfflineDemoMode(true);
    // A stored kind for meter 2 is written before the panel is built, so the show has stored kinds
    // to restore.
    store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\MON\\SETTINGS\\MENU"), QStringLiteral("MONITORMTR2"),
                    QStringLiteral("3"));
    make();
    // The spy is attached after construction, so it counts only what the show logs.
    QSignalSpy logged(&session.eventLog(), &EventLog::eventLogged);
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Q740 Monitor Panel : OFFLINE"));
    EXPECT_EQ(window->height(), 700);
    ASSERT_EQ(logged.count(), 1);
    EXPECT_EQ(logged.at(0).at(0).toString(), QStringLiteral("Monitor Panel: ACTIVATED"));
    EXPECT_TRUE(window->controls().DemoMode->isEnabled());
    EXPECT_FALSE(window->controls().ScanNetw->isEnabled());
    EXPECT_FALSE(window->controls().SHOWNW->isEnabled());
    EXPECT_EQ(nodeItems(1), QStringList{QStringLiteral("No Network")});
    EXPECT_EQ(status2(), QStringLiteral(" STATUS: OFF"));
    EXPECT_EQ(window->controls().StatusPanel1->text(), QStringLiteral("OFFLINE"));
    EXPECT_TRUE(window->controls().Timer1->isActive());
    // The stored kinds show their controls again: "Reset Max" only with the angular gauge.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(window->resetMaxButton(n)->isVisible(), window->settings().MeterKind[std::size_t(n - 1)] == mkAngularGauge)
            << n;
    // The report and the set-up files are at hand offline too.
    for (QPushButton *b : {window->controls().OpenFile, window->controls().SaveFile, window->controls().Preview,
                           window->controls().Print})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(MonitorWindow, ShowOnlineHidesTheDemonstrationMenu)
{
    // The drive is marked online before make(), so the first show already sees it.
    session.linkState().DriveOnline = true;
    make();
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Q740 Monitor Panel : ONLINE"));
    EXPECT_FALSE(window->controls().DemoMode->isEnabled());
    EXPECT_TRUE(window->controls().DemoButton->isEnabled()) << "the button is always there";
    EXPECT_EQ(status2(), QStringLiteral(" STATUS: OFF (Click start button to activate monitor real-time)"));
    EXPECT_EQ(window->controls().StatusPanel1->text(), QStringLiteral("ONLINE"));
}

TEST_F(MonitorWindow, MultiDropUnscannedAsksToScan)
{
    struct Case
    {
        PromptButton answer;
        bool scanFinds;
        QStringList items;
    };
    // No means no scan, so No Network. Yes with a scan that leaves the network unscanned also
    // gives No Network, even though nodes 2 and 5 are marked. Only a completed scan lists the
    // nodes, as three-digit names.
    const Case cases[] = {
        {PromptButton::No, true, {QStringLiteral("No Network")}},
        {PromptButton::Yes, false, {QStringLiteral("No Network")}},
        {PromptButton::Yes, true, {QStringLiteral("Node 002"), QStringLiteral("Node 005")}},
    };
    session.linkState().DriveOnline = true;
    multiDrop();
    for (const Case &c : cases) {
        // The hook sets this flag, so it is cleared again for every case.
        session.linkState().NetworkScanned = false;
        int scans = 0;
        hooks.ScanNetworkClick = [this, &scans, &c] {
            ++scans;
            found({2, 5});
            session.linkState().NetworkScanned = c.scanFinds;
        };
        // Each case builds a new panel and resets it at the end, so every show is a first show
        // that asks again.
        make();
        prompt.expect(QStringLiteral("Network has not been scanned!, would you like to scan it now?"), c.answer);
        window->show();
        // The scan hook runs only when the answer is Yes.
        EXPECT_EQ(scans, c.answer == PromptButton::Yes ? 1 : 0);
        EXPECT_EQ(nodeItems(3), c.items);
        EXPECT_TRUE(window->controls().ScanNetw->isEnabled());
        EXPECT_TRUE(window->controls().SHOWNW->isEnabled());
        window.reset();
    }
    // Every scripted answer was used.
    EXPECT_EQ(prompt.pendingCount(), 0);
}

TEST_F(MonitorWindow, MultiDropOfflineAsksNothing)
{
    // Multi-drop settings while the drive is offline: the show must neither ask about scanning nor
    // list nodes.
    multiDrop();
    make();
    window->show();
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(nodeItems(1), QStringList{QStringLiteral("No Network")});
}

TEST_F(MonitorWindow, SignalBoxesRefilledOnlyForAnotherVersion)
{
    driveState().SelectedFlashNo = 501;
    make();
    window->show();
    QComboBox *box = window->signalBox(2);
    ASSERT_GT(box->count(), 3);
    EXPECT_EQ(box->itemText(0), QStringLiteral("NOT USED"));
    // The panel records the software version its signal boxes were last filled for.
    EXPECT_EQ(units.Monitor.LastFilledFlashNo, 501);
    // Non-default entries are picked so that a later show can reveal whether the boxes were
    // refilled.
    box->setCurrentIndex(3);
    window->signalBox(4)->setCurrentIndex(2);
    const QString chosen = box->currentText();

    window->hide();
    window->show();
    EXPECT_EQ(box->currentIndex(), 3) << "the same version keeps the choices";
    EXPECT_EQ(box->currentText(), chosen);
    EXPECT_EQ(window->signalBox(4)->currentIndex(), 2);

    window->hide();
    // A different version makes the next show refill every box, which puts each one back on entry
    // 0.
    driveState().SelectedFlashNo = 502;
    window->show();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(window->signalBox(n)->currentIndex(), 0) << n;
    EXPECT_EQ(units.Monitor.LastFilledFlashNo, 502);
    EXPECT_TRUE(box->isEnabled());
}

TEST_F(MonitorWindow, NodeBoxesFollowTheCurrentAddressOrTheRememberedPosition)
{
    multiDrop();
    session.linkState().NetworkScanned = true;
    // Address 9 is not among the nodes found (3 and 4), so on the first fill the boxes start on
    // their first entry.
    session.linkState().CurrentDeviceAddress = 9;
    found({3, 4});
    make();
    window->show();
    EXPECT_EQ(nodeItems(1), (QStringList{QStringLiteral("Node 003"), QStringLiteral("Node 004")}));
    EXPECT_EQ(window->NodeText(1), QStringLiteral("Node 003")) << "the first entry before any fill found it";

    // The first scan lists node 9 in third position. The second scan leaves it out.
    const QList<QList<int>> scans = {{3, 7, 9}, {2, 3, 5, 7}};
    auto next = scans.begin();
    // Each click of the scan hook takes the next list of found nodes.
    hooks.ScanNetworkClick = [this, &next] {
        found(*next++);
        session.linkState().NetworkScanned = true;
    };
    // The hooks changed after make(), so the panel is given them again.
    window->setHooks(hooks);
    window->ScanNetwClick();
    // After the first scan, node 9 is present and is the current address, so every box selects it.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(window->NodeText(n), QStringLiteral("Node 009")) << n;
    // Node 9 is gone: each box takes the position where it was found last (the third).
    window->ScanNetwClick();
    // The second scan gives four entries, 002, 003, 005 and 007. The third of them is 005.
    EXPECT_EQ(nodeItems(2).size(), 4);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(window->NodeText(n), QStringLiteral("Node 005")) << n;
        EXPECT_TRUE(window->nodeBox(n)->isEnabled());
    }
}

TEST_F(MonitorWindow, DemonstrationShowsOneMeterPerTick)
{
    session.setOfflineDemoMode(true);
    make();
    window->show();
    // No row is bound to the fourth demonstration signal, so meter 4 stays on NOT USED.
    ASSERT_EQ(Tables().BoundRow(deiDemoMode4), -1);
    window->controls().DemoButton->click();
    // Starting the demonstration puts fixed rows into meters 1 to 3.
    EXPECT_EQ(window->GetNum(1), 33);
    EXPECT_EQ(window->GetNum(2), 35);
    EXPECT_EQ(window->GetNum(3), 34);
    EXPECT_EQ(window->signalBox(4)->currentText(), QStringLiteral("NOT USED"));
    EXPECT_TRUE(window->controls().DemoTimer->isActive());
    EXPECT_EQ(window->controls().DemoTimer->interval(), 100);
    EXPECT_EQ(status2(), QStringLiteral(" STATUS: DEMO RUNNING"));

    // The gauge values are recorded before the ticks, so each tick can be compared with the one
    // before.
    std::array<double, 4> last{};
    for (int n = 1; n <= 4; ++n)
        last[std::size_t(n - 1)] = window->meter(n).Gauge.value();
    for (int tick = 0; tick < 8; ++tick) {
        // Over eight ticks the demonstration slot goes 1, 2, 3, 4 twice.
        const int meter = tick % 4 + 1;
        ASSERT_EQ(window->demo().DemoSlot(), meter);
        window->DemoTimerTimer();
        for (int n = 1; n <= 4; ++n) {
            const double value = window->meter(n).Gauge.value();
            // Only the meter in the current slot may move, and meter 4 never moves because it has
            // no signal. This relies on the stepping source giving a new value on each draw.
            const bool changes = n == meter && n != 4;
            EXPECT_EQ(value != last[std::size_t(n - 1)], changes) << "tick " << tick << " meter " << n;
            last[std::size_t(n - 1)] = value;
        }
        EXPECT_TRUE(window->controls().DemoTimer->isActive());
        // The signal boxes stay disabled for as long as the demonstration runs.
        EXPECT_FALSE(window->signalBox(1)->isEnabled());
    }
    EXPECT_EQ(window->unitLabel(1)->text(), QStringLiteral("Hz"));
    // Meter 4 has no signal, so it shows no unit.
    EXPECT_EQ(window->unitLabel(4)->text(), QString());
}

TEST_F(MonitorWindow, DemonstrationStops)
{
    session.setOfflineDemoMode(true);
    make();
    window->show();
    // "Monitor Off" ends it with the signal boxes left disabled.
    window->DemoModeClick();
    window->DemoTimerTimer();
    ASSERT_NE(window->meter(1).Gauge.value(), 0);
    window->controls().Stop1->click();
    EXPECT_FALSE(window->controls().DemoTimer->isActive());
    // Stopping the monitor also zeroes the gauge.
    EXPECT_EQ(window->meter(1).Gauge.value(), 0);
    EXPECT_FALSE(window->signalBox(1)->isEnabled());
    EXPECT_EQ(status2(), QStringLiteral(" STATUS: OFF"));

    // Its own command ends it with the boxes back.
    window->DemoModeClick();
    ASSERT_TRUE(window->controls().DemoTimer->isActive());
    // A second click of the same command stops the demonstration and enables the boxes again.
    window->DemoModeClick();
    EXPECT_FALSE(window->controls().DemoTimer->isActive());
    EXPECT_TRUE(window->signalBox(1)->isEnabled());
    EXPECT_FALSE(window->demo().Running());

    // Closing the window stops it.
    window->DemoModeClick();
    // The close happens while the demonstration is running, so this checks that the demo timer is
    // stopped.
    window->controls().CloseButton->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->controls().DemoTimer->isActive());
}

TEST_F(MonitorWindow, HelpAndNetworkTreeGoThroughTheHooks)
{
    QStringList topics;
    int trees = 0;
    hooks.GetHelp = [&topics](const QString &topic) { topics << topic; };
    hooks.ShowNetworkTree = [&trees] { ++trees; };
    make();
    // The help button and the help action both go through GetHelp with the same topic. The network
    // tree action only calls ShowNetworkTree.
    window->controls().HelpButton->click();
    window->controls().HELP->trigger();
    window->controls().SHOWNW->trigger();
    EXPECT_EQ(topics, (QStringList{QStringLiteral("Monitor_Panel"), QStringLiteral("Monitor_Panel")}));
    EXPECT_EQ(trees, 1);
}

TEST_F(MonitorWindow, NoSignalsLeaveTheBoxesDisabledAndEndTheShow)
{
    session.setOfflineDemoMode(true);
    make();
    // The demo action is disabled beforehand, so if it is still disabled after the show, the step
    // that enables it never ran.
    window->controls().DemoMode->setEnabled(false);
    Tables().MonitorCount = 0; // a selection that offers no signal
    // The show must raise this message once it finds no signals.
    prompt.expect(QStringLiteral("No signals are available."));
    window->show();
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(window->signalBox(n)->isEnabled()) << n;
    EXPECT_FALSE(window->controls().DemoMode->isEnabled()) << "the rest of the show is skipped";
    EXPECT_EQ(units.Monitor.LastFilledFlashNo, 1000);
}

TEST_F(MonitorWindow, MenuAndButtonBar)
{
    make();
    struct Item
    {
        const char *name;
        const char *text;
        QKeySequence keys;
    };
    // Each entry gives an action's object name, its text and its shortcut. An empty key sequence
    // means the action has no shortcut.
    const Item items[] = {
        {"StartB", "Monitor On", QKeySequence(Qt::Key_F6)},
        {"StopB", "Monitor Off", QKeySequence(Qt::Key_F7)},
        {"Printpreview1", "Print preview", {}},
        {"print1", "Print...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"DemoMode", "Demo Mode", QKeySequence(Qt::ALT | Qt::Key_D)},
        {"Exit1", "E&xit", {}},
        {"DigitalOperator1", "&Keypad", QKeySequence(Qt::ALT | Qt::Key_K)},
        {"ScanNetw", "&Scan Network", {}},
        {"SHOWNW", "Network &Tree", {}},
        {"HELP", "Help", QKeySequence(Qt::Key_F1)},
    };
    // A missing action stops the test there, before its text is read.
    for (const Item &item : items) {
        auto *action = window->findChild<QAction *>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromLatin1(item.text));
        EXPECT_EQ(action->shortcut(), item.keys) << item.name;
    }
    struct Button
    {
        const char *name;
        const char *hint;
    };
    // The object name of each tool button, with its tooltip.
    const Button buttons[] = {{"DemoButton", "Run Demo Mode"},
                              {"HelpButton", "Get Help!"},
                              {"Preview", "Monitor Report Preview"},
                              {"Print", "Print Monitor Report"},
                              {"OpenFile", "Open Configuration File"},
                              {"SaveFile", "Save Signal Selection"}};
    for (const Button &b : buttons) {
        auto *button = window->findChild<QPushButton *>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.hint));
    }
    EXPECT_EQ(window->controls().DemoButton->text(), QStringLiteral("Demo On/Off"));
    EXPECT_EQ(window->controls().MonitorSelection->tabText(1), QStringLiteral("Export / E-Mail"));
    // The status timer fires every 500 ms.
    EXPECT_EQ(window->controls().Timer1->interval(), 500);
}

TEST(MonitorWindowRules, StatusTexts)
{
    struct Case
    {
        bool demo, loop, online;
        const char *text;
    };
    // Demo mode gives DEMO RUNNING whatever the other two flags are. Otherwise ACTIVE needs both
    // the loop and an online drive. Online with the loop stopped adds the start hint. Offline
    // always gives plain OFF, even with the loop on.
    const Case cases[] = {
        {true, true, true, " STATUS: DEMO RUNNING"},
        {true, false, false, " STATUS: DEMO RUNNING"},
        {false, true, true, " STATUS: ACTIVE"},
        {false, false, true, " STATUS: OFF (Click start button to activate monitor real-time)"},
        {false, true, false, " STATUS: OFF"},
        {false, false, false, " STATUS: OFF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MonitorStatusText(c.demo, c.loop, c.online), QString::fromLatin1(c.text))
            << c.demo << c.loop << c.online;
}

} // namespace
} // namespace q740::test
