// The monitor panel's "Open" and "Save" buttons offscreen: a file's signals and meter kinds reach
// the boxes, the meters and the stored meter settings; a rejected file changes nothing; a save
// writes what the boxes show.

#include "MonitorFileFixture.h"

#include "monitor/panel/TMoni.h"
#include "platform/MemorySettingsStore.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "support/ScriptedPrintDialog.h"

#include <QComboBox>
#include <QPushButton>

namespace q740::test {
namespace {

// Fixture for the panel's file buttons: it adds a real panel on top of MonitorFileTest, built with
// that fixture's prompt and units, and shows it so that the visibility checks on the meter-kind
// widgets mean something.
class MonitorSetupFileWindow : public MonitorFileTest
{
protected:
    void SetUp() override
    {
        MonitorFileTest::SetUp();
        // The panel is built from the members declared below. C++ initializes them before SetUp
        // runs, in declaration order, so the session already holds its waiter and prompt here.
        window = std::make_unique<TMoni>(session, m_prompt, sessionWaiter, store, printDialog, monitorPanelUnits(m_units));
        window->show();
    }
    void TearDown() override
    {
        // The panel is destroyed before the base fixture's tear-down, so it never outlives
        // anything that tear-down may reset.
        window.reset();
        MonitorFileTest::TearDown();
    }

    // Returns nullptr when no child button has that object name, which is why the tests assert on
    // it before clicking.
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(QLatin1String(name)); }
    QString stored(const QString &name) const
    {
        // A value that was never written reads as an empty QString, which lets the rejected-file
        // test tell that nothing was stored.
        return store.readText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\MON\\SETTINGS\\MENU"), name).value_or(QString());
    }
    std::array<int, kMeterCount> rows() const
    {
        // These are the rows selected in meters 1 to 4, in that order, for comparison with
        // MonitorRow values.
        return {window->GetNum(1), window->GetNum(2), window->GetNum(3), window->GetNum(4)};
    }
    std::array<int, kMeterCount> kinds() const { return window->settings().MeterKind; }

    MemorySettingsStore store;
    ScriptedPrintDialog printDialog;
    EventLoopWaiter sessionWaiter;
    DriveSession session{sessionWaiter, m_prompt};
    std::unique_ptr<TMoni> window;
};

TEST_F(MonitorSetupFileWindow, OpenAppliesSignalsAndKindsAndStoresTheKinds)
{
    ASSERT_NE(button("OpenFile"), nullptr);
    EXPECT_TRUE(button("OpenFile")->isEnabled());
    EXPECT_EQ(button("OpenFile")->toolTip(), QStringLiteral("Open Configuration File"));
    // The scripted prompt answers the next file dialog with the golden file, so the click opens it
    // without any user.
    m_prompt.expectFile(monitorDataFile(QStringLiteral("monitor-golden.Q7M")));
    button("OpenFile")->click();

    EXPECT_EQ(rows(), (std::array<int, kMeterCount>{MonitorRow::Frequency, MonitorRow::NotUsed, MonitorRow::Current,
                                                    MonitorRow::NotUsed}));
    EXPECT_EQ(window->signalBox(1)->currentText(), QStringLiteral("Output Frequency"));
    EXPECT_EQ(window->signalBox(2)->currentIndex(), 0) << "NOT USED";
    // The file gives meters 2 and 4 the kinds 3 and 4. The same numbers come back as text from the
    // store under MONITORMTR2 and MONITORMTR4.
    EXPECT_EQ(kinds(), (std::array<int, kMeterCount>{0, 3, 0, 4}));
    EXPECT_TRUE(window->kindWidget(2, mkStripChart)->isVisible());
    EXPECT_TRUE(window->kindWidget(4, mkLinearGauge)->isVisible());
    EXPECT_FALSE(window->kindWidget(4, mkAngularGauge)->isVisible());
    EXPECT_EQ(stored(QStringLiteral("MONITORMTR2")), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("MONITORMTR4")), QStringLiteral("4"));
    // Opening the file also sets the units' ShowMeterDialog flag.
    EXPECT_TRUE(m_units.Monitor.ShowMeterDialog);
}

TEST_F(MonitorSetupFileWindow, RejectedFileLeavesThePanelAsItWas)
{
    // A non-default selection is made first, so the test would catch a rejected file that reset
    // the panel.
    window->SelectSignal(1, MonitorRow::Current);
    const auto rowsBefore = rows();
    const auto kindsBefore = kinds();
    m_prompt.expectFile(monitorDataFile(QStringLiteral("monitor-reader-meter-line-x.Q7M")))
        .expect(QStringLiteral("Error in line : 34 !"));
    button("OpenFile")->click();
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(kinds(), kindsBefore);
    EXPECT_EQ(stored(QStringLiteral("MONITORMTR2")), QString()) << "no meter set up";
}

TEST_F(MonitorSetupFileWindow, SaveWritesWhatTheBoxesShow)
{
    window->SelectSignal(1, MonitorRow::Current);
    window->SelectSignal(3, MonitorRow::Frequency);
    // The kinds are set straight in the settings rather than through the panel, and the save still
    // writes them on the M line.
    window->settings().MeterKind = {2, 0, 1, 3};
    const QString target = path(QStringLiteral("panel.Q7M"));
    m_prompt.expectFile(target);
    ASSERT_NE(button("SaveFile"), nullptr);
    EXPECT_EQ(button("SaveFile")->toolTip(), QStringLiteral("Save Signal Selection"));
    button("SaveFile")->click();

    // Splitting on CRLF leaves an empty element after the final line ending, so a file of 34 lines
    // splits into 35 parts.
    const QStringList lines = QString::fromLatin1(readBytes(target)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 35) << "34 lines and the end of the last";
    EXPECT_EQ(lines[5], QStringLiteral("Signal 1 : Output Current"));
    EXPECT_EQ(lines[6], QStringLiteral("Signal 2 : NOT USED"));
    EXPECT_EQ(lines[10], QStringLiteral("Node 1 : No Network"));
    // The coded line follows the boxes: meter 1 Current, meter 3 Frequency, and the other two
    // NotUsd.
    EXPECT_EQ(lines[25], QStringLiteral("S1=OtpCur;S2=NotUsd;S3=OtpFrq;S4=NotUsd;"));
    EXPECT_EQ(lines[29], QStringLiteral("N1= 0;N2= 0;N3= 0;N4= 0;"));
    // The kinds 2, 0, 1, 3 are written padded to two characters each.
    EXPECT_EQ(lines[33], QStringLiteral("M1= 2;M2= 0;M3= 1;M4= 3;"));
}

} // namespace
} // namespace q740::test
