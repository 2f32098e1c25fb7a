#pragma once

// The whole program (start-up, windows, main window with its commands) against the drive
// simulator over Modbus TCP on 127.0.0.1: the drive starts with the defaults of the program's
// selection in its parameter registers and knows their ranges, prompts are scripted, and the
// program's own modal windows (link settings, "Connected?", the backup question, the factory
// reset) are answered by a script that presses their buttons.

#include "app/DriveCommands.h"
#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/StartupSequence.h"
#include "app/WindowRegistry.h"
#include "app/grid/ParameterOverview.h"
#include "foundation/KroUiHelper.h"
#include "monitor/keypad/TOperatorPanel.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderDisplay.h"
#include "session/SerialSetup.h"
#include "session/DriveSession.h"
#include "model/TableBuildSequence.h"
#include "model/TransferState.h"
#include "session/Transmit.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "model/VersionDefinitions.h"
#include "platform/AppFolders.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ribbon/StatusPanel.h"
#include "model-transfer/SimParameterFiles.h"
#include "support/FreshSharedState.h"
#include "support/ParameterRows.h"
#include "support/ScriptedPrompt.h"
#include "support/SimFixture.h"
#include "support/UpdateSettingsSeed.h"
#include "support/ScriptedPrintDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTest>

#include <functional>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {

// Presses buttons of the program's modal windows as they come up: each step names the window
// (its object name) and runs an action on it, usually a click on one of its buttons.
class ModalScript : public QObject
{
public:
    using Action = std::function<void(QWidget *window)>;

    ModalScript()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
        m_timer.start();
    }
    ~ModalScript() override
    {
        for (const Step &step : m_steps)
            ADD_FAILURE() << "modal window never shown: " << step.window.toStdString();
    }

    ModalScript &on(const QString &window, Action action)
    {
        m_steps.append({window, std::move(action)});
        return *this;
    }
    // Clicks the button of that object name.
    ModalScript &click(const QString &window, const QString &button)
    {
        return on(window, [button](QWidget *w) {
            auto *b = w->findChild<QAbstractButton *>(button);
            ASSERT_NE(b, nullptr) << button.toStdString();
            b->click();
        });
    }
    int pending() const { return int(m_steps.size()); }
    QStringList seen() const { return m_seen; }

private:
    struct Step
    {
        QString window;
        Action action;
    };

    void poll()
    {
        if (m_running || m_steps.isEmpty())
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->objectName() != m_steps.first().window)
            return;
        m_running = true;
        const Step step = m_steps.takeFirst();
        m_seen << step.window;
        step.action(modal);
        m_running = false;
    }

    QTimer m_timer;
    QList<Step> m_steps;
    QStringList m_seen;
    bool m_running = false;
};

class CommandsSim : public SimFixture, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        transferState().reset();
        AppFolders::setUserDataFolder(m_dataFolder.path());
        put("TRANSMISSION_DELAY", "0");
        put("RESPONSE_DELAY", "30");
        put("ModbusTcp_RequestDelay", "0");
        put("ModbusTcp_ResponseTimeout", "30");
        put("ModbusTcp_Host", "127.0.0.1");
        put("MEDIUM", "1");
    }

    void TearDown() override
    {
        if (m_startup) {
            session.close();
            m_startup.reset();
        }
        SimFixture::TearDown();
        EXPECT_EQ(pollingState().BusyCount.load(), 0);
        EXPECT_EQ(transferState().TransfersRunning, 0);
        EXPECT_EQ(prompt.pendingCount(), 0);
        AppFolders::setUserDataFolder(QString());
        transferState().reset();
    }

    // Starts the program (software 1.25, the smallest model) and shows its main window; the
    // heartbeat is stopped so the request log holds only the commands' requests.
    void startProgram()
    {
        seedUpdateNoticeClosed(store);
        // The drive scan's results window (shown by default) is not these tests' subject.
        store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PRG"), QStringLiteral("L12"), QStringLiteral("0"));
        printDialog.cancelAnyOther();
        m_startup = std::make_unique<StartupSequence>(session, WindowServices{prompt, waiter, store, printDialog});
        ASSERT_TRUE(m_startup->run({}, m_programFolder.path()));
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
        lifecycle().setHeartbeatEnabled(false);
        QObject::connect(&session.eventLog(), &EventLog::eventLogged, &lifecycle(),
                         [this](const QString &text) { events << text; });
    }

    // Starts the drive simulator with units answering, the program's defaults in their parameter
    // registers and the selection's ranges, and points the link settings at it.
    void startDrive(const QString &units = QStringLiteral("1"), int modelCode = 1, int software = 125)
    {
        ASSERT_TRUE(startSim({QStringLiteral("--presets"), writeDefaults(), QStringLiteral("--units"), units}));
        command(QStringLiteral("identity * %1 %2").arg(modelCode).arg(software));
        command(QStringLiteral("params load ") + writeParameterMap());
        put("ModbusTcp_Port", QString::number(tcpPort()));
        windows().serialSetup()->Load_Baud();
    }

    // Puts the row's maximum into the parameter register of the simulator's unit; the maximum.
    Currency setDriveToMaximum(int unit, int row)
    {
        const Currency maximum = GetParameterMaximum(params(), row, column());
        command(QStringLiteral("set %1 %2 %3")
                    .arg(unit)
                    .arg(params().row(row)->PRMADDR)
                    .arg((maximum * GetParameterDivisor(params(), row, column())).roundedHalfEven()));
        return maximum;
    }

    void useNetwork()
    {
        put("ModbusTcp_Interface", "14");
        windows().serialSetup()->Load_Baud();
    }

    void goOnline()
    {
        ASSERT_TRUE(session.GoOnlineWithoutWindow()) << prompt.shownTexts().join(" / ").toStdString();
        newRequests();
    }

    // The simulator's motor runs from the line at 45 Hz, on its manual clock.
    void motorRunningFromTheLine()
    {
        command(QStringLiteral("clock manual"));
        command(QStringLiteral("set 1 0x0002 2"));
        command(QStringLiteral("set 1 0x0005 3"));
        command(QStringLiteral("set 1 0x2502 4500"));
        command(QStringLiteral("set 1 0x2501 1"));
        command(QStringLiteral("clock step 5000"));
    }

    // Trender On in the recorder shown, on the output current in its first slot; the keypad the
    // recorder opens beside its loop, or null (a failure, the recorder closed) when there is none.
    TOperatorPanel *trendRecorderOn(TTrender &trender)
    {
        SelectComboTag(trender.controls().Signal[0], Tables().BoundRow(deiOutputCurrent));
        trender.display().SignalChange(1);
        trender.controls().START1->click();
        auto *panel = qobject_cast<TOperatorPanel *>(windows().window(QStringLiteral("OperatorPanel")));
        if (!panel) {
            ADD_FAILURE() << "no keypad";
            trender.reject();
        }
        return panel;
    }

    MainForm &form() { return *m_startup->windows().mainForm(); }
    MainFormLifecycle &lifecycle() { return *m_startup->windows().lifecycle(); }
    WindowRegistry &windows() { return m_startup->windows(); }
    ParameterOverviewController &overview() { return windows().parameterOverview()->controller(); }
    QString panel(const char *name) { return form().statusPanel(QString::fromLatin1(name))->text(); }

    // Presses a ribbon button (or status panel, or network bar button) as the user would.
    void press(const char *control)
    {
        QAction *a = form().action(QString::fromLatin1(control));
        ASSERT_NE(a, nullptr) << control;
        a->trigger();
    }

    // ---- The parameter table -----------------------------------------------------------------
    static PrmTable &params() { return Tables().ParameterTable; }
    static int column() { return driveState().ControlModeColumn; }
    static QList<int> existingRows() { return ExistingParameterRows(); }
    static int rowOf(const QString &id) { return requiredParameterRowOf(id, 1); }
    // Number rows of the selection whose maximum is not their default: a value the program can
    // change without touching units, lists or the ranges of other rows (no key parameter, no
    // dependency of its own, a single register).
    static QList<int> plainNumberRows(bool modelDependent)
    {
        const auto &map = Tables().DependencyMap;
        QList<int> rows;
        for (int row : existingRows()) {
            const PRM_REC &record = *params().row(row);
            if (IsListParameter(params(), row) || record.KVA_TOTAL != modelDependent || record.KVA_VOLTAGE
                || record.MONITOR_ONLY || record.ADVANCED > 0 || record.IsContinuation
                || (row < params().count() && params().row(row + 1)->IsContinuation)
                || record.Dependencies[0] != deiNone || record.Dependencies[1] != deiNone
                || std::find(map.begin() + deiAccelerationTime1, map.end(), row) != map.end())
                continue;
            if (GetParameterMaximum(params(), row, column()) != record.Value_Index[kDefaultColumn])
                rows << row;
        }
        return rows;
    }
    // The program value of the row becomes its maximum; the register word it gives.
    static quint16 setToMaximum(int row)
    {
        SetRowValue(params(), row, column(), GetParameterMaximum(params(), row, column()), true);
        const ValueWord word = ValueToRegister(params(), row, column());
        EXPECT_TRUE(word.ok());
        return word.Word;
    }
    quint16 driveRegister(int unit, int row) { return simRegisters(unit, params().row(row)->PRMADDR).value(0); }

    // ---- The simulator -------------------------------------------------------------------------
    QString writeDefaults()
    {
        const QString path = WriteSimPresets(m_files.filePath(QStringLiteral("defaults.txt")));
        EXPECT_FALSE(path.isEmpty());
        return path;
    }
    QString writeParameterMap()
    {
        const QString path = WriteSimParameterMap(m_files.filePath(QStringLiteral("params.txt")));
        EXPECT_FALSE(path.isEmpty());
        return path;
    }
    void put(const char *name, const QString &text)
    {
        store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP"), QString::fromLatin1(name), text);
    }

    MemorySettingsStore store;
    ScriptedPrompt prompt;
    EventLoopWaiter waiter;
    DriveSession session{waiter, prompt};
    ScriptedPrintDialog printDialog;

    LinkState &linkState() { return session.linkState(); }
    const PollingState &pollingState() const { return session.polling(); }
    QTemporaryDir m_programFolder;
    QTemporaryDir m_dataFolder;
    QTemporaryDir m_files;
    std::unique_ptr<StartupSequence> m_startup;
    QStringList events;
};

} // namespace q740::test
