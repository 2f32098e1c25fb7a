/*
 * Each test calls select to build the tables of a selection and then startDrive, which writes the
 * defaults as a presets file, starts the simulator with it, puts the link settings into the memory
 * store the link window's controller reads, gives the simulated drive its identity and goes
 * online. loadParameterMap then hands the simulator the register ranges, and the request helpers
 * compute what a transfer should send with the program's own row collection and run grouping.
 * SetUp needs the table builder and the temporary folder. TearDown closes the link before the
 * simulator stops, then checks that no transfer mark, scripted question or error dialog is left
 * over.
 */
#pragma once

// The parameter transfer against the drive simulator through the link window's controller, on
// the built-in tables of a chosen software version and model: the drive starts with the defaults
// of the selection in its parameter registers and knows their ranges (a write outside them is
// refused with exception 3), program values are set away from the defaults, and the request log
// shows what went over the line.

#include "support/EventRecorder.h"
#include "support/FreshSharedState.h"
#include "support/ModelEventRecorder.h"
#include "support/ParameterRows.h"
#include "session/SerialSetupController.h"
#include "session/DriveSession.h"
#include "model/FileDrive.h"
#include "model/StatusWinController.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/TransferState.h"
#include "session/Transmit.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "model/VersionDefinitions.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "model-transfer/SimParameterFiles.h"
#include "support/ScriptedPrompt.h"
#include "support/SimFixture.h"
#include "support/WatchingWaiter.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <ostream>

// Lets gtest print a Currency in a failed comparison as FormatCurrency text rather than as raw
// bytes.
inline void PrintTo(const Currency &value, std::ostream *os)
{
    *os << FormatCurrency(0, 4, true, value).toStdString();
}

namespace q740::test {

// The three ways startDrive reaches the simulator: RTU over its pseudo-terminal, Modbus TCP, and
// RTU framing carried over a TCP port.
enum class Medium { Rtu, Tcp, RtuOverTcp };

// Names the parameterised cases of a test suite.
inline const char *mediumName(Medium medium)
{
    switch (medium) {
    case Medium::Rtu: return "Rtu";
    case Medium::Tcp: return "Tcp";
    case Medium::RtuOverTcp: return "RtuOverTcp";
    }
    // Reached only for a value outside the enum, so every path returns.
    return "?";
}


class TransferSimTest : public SimFixture, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        // Cleared first, so a running mark left by another test is not counted against this one.
        transferState().reset();
        // The table build must never end the test program; a request to do so fails the test
        // instead.
        m_buildEvents.onExit = [](int) { ADD_FAILURE() << "the table build asked to end the program"; };
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        ASSERT_TRUE(m_files.isValid());
        // The controller's pauses become no-ops, so going online does not wait in real time.
        controller.setSleep([](int) {});
        // Each error dialog is recorded and answered Abort; TearDown fails when any was shown.
        session.setErrorPrompt([this](const QString &message, bool) {
            dialogs << message;
            return meaAbort;
        });
    }

    void TearDown() override
    {
        // The link is closed while the simulator still runs, before SimFixture::TearDown stops it.
        controller.Close_Communications();
        SimFixture::TearDown();
        EXPECT_EQ(transferState().TransfersRunning, 0);
        // Every question a test scripted with expect must have been asked.
        EXPECT_EQ(prompt.pendingCount(), 0);
        EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(QStringLiteral(" / ")).toStdString();
        transferState().reset();
    }

    // The tables of a software-version index and model code, as the selection window builds them.
    bool select(int versionIndex, int modelCode)
    {
        DriveState &drive = driveState();
        drive.SoftwareVersionIndex = versionIndex;
        drive.SelectedFlashNo = quint16(softwareNumber(versionIndex));
        drive.DriveModelCode = modelCode;
        // FindModelIndex's result less one is what the state holds as the model index.
        drive.DriveModelIndex = FindModelIndex(modelCode, 1) - 1;
        // The build starts from an unmodified project; the project test checks it is still
        // unmodified after a load.
        projectState().ProjectModified = false;
        return BuildAllTables(1, prompt);
    }
    // Valid only once SetUp has initialised the table builder, which fills the version table.
    static int softwareNumber(int versionIndex) { return Tables().FlashVersionTable[size_t(versionIndex)]->FlashNum; }

    static PrmTable &params() { return Tables().ParameterTable; }
    static int column() { return driveState().ControlModeColumn; }

    static QList<int> existingRows() { return ExistingParameterRows(); }

    QString writeDefaults()
    {
        // An empty path means the file could not be opened; the test fails but goes on with it.
        const QString path = WriteSimPresets(m_files.filePath(QStringLiteral("defaults.txt")));
        EXPECT_FALSE(path.isEmpty());
        return path;
    }
    QString writeParameterMap(int narrow = -1)
    {
        // narrow names a register whose range is cut to its minimum, so the drive refuses any
        // other value there.
        const QString path = WriteSimParameterMap(m_files.filePath(QStringLiteral("params.txt")), narrow);
        EXPECT_FALSE(path.isEmpty());
        return path;
    }
    static void setProgramValues() { SetProgramValuesAwayFromDefaults(); }

    // Starts the drive with the selection's defaults and ranges and goes online to it.
    void startDrive(Medium medium, int modelCode, int software, const QStringList &extra = {})
    {
        QStringList arguments{QStringLiteral("--presets"), writeDefaults(), QStringLiteral("--units"),
                              QStringLiteral("1")};
        arguments << extra;
        ASSERT_TRUE(startSim(arguments));
        // No transmission or request delay, so each request goes out at once.
        put("TRANSMISSION_DELAY", "0");
        put("RESPONSE_DELAY", "30");
        put("ModbusTcp_RequestDelay", "0");
        put("ModbusTcp_ResponseTimeout", "30");
        put("ModbusTcp_Host", "127.0.0.1");
        // RTU over TCP is the TCP medium with ModbusTcp_Medium set to 1, aimed at the simulator's
        // RTU-over-TCP port instead of its Modbus TCP port.
        switch (medium) {
        case Medium::Rtu:
            put("MEDIUM", "0");
            put("PORTDEVICE", ptyPath());
            break;
        case Medium::Tcp:
            put("MEDIUM", "1");
            put("ModbusTcp_Port", QString::number(tcpPort()));
            break;
        case Medium::RtuOverTcp:
            put("MEDIUM", "1");
            put("ModbusTcp_Medium", "1");
            put("ModbusTcp_Port", QString::number(rtuTcpPort()));
            break;
        }
        // The drive scan made on going online reads this model code and software number from the
        // simulated drive.
        command(QStringLiteral("identity 1 %1 %2").arg(modelCode).arg(software));
        ASSERT_TRUE(controller.GoOnlineWithoutWindow()) << prompt.shownTexts().join(" / ").toStdString();
        // Takes the requests of going online out of the log, so a test sees only those of its own
        // transfer.
        newRequests();
    }

    void loadParameterMap(int narrow = -1)
    {
        // From here on, a write outside a register's range is refused with exception 3.
        command(QStringLiteral("params load ") + writeParameterMap(narrow));
    }

    void put(const char *name, const QString &text)
    {
        // All link settings sit under one key of the store, where the controller reads them on
        // going online.
        store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP"), QString::fromLatin1(name), text);
    }
    // "f16 0100 x13": the function in decimal, the address as four upper-case hex digits, the
    // register count.
    static QString describe(int function, int address, int count)
    {
        return QStringLiteral("f%1 %2 x%3")
            .arg(function)
            .arg(QString::number(address, 16).rightJustified(4, QLatin1Char('0')).toUpper())
            .arg(count);
    }
    static QStringList describe(const QList<SimRequest> &requests)
    {
        QStringList texts;
        for (const SimRequest &r : requests)
            texts << describe(r.function, r.address, r.count);
        return texts;
    }
    // The requests a list of rows makes, run by run.
    static QStringList expectedRequests(int function, const QList<int> &rows)
    {
        // One expected request per run that BuildRegisterRuns forms from the rows, so the
        // comparison follows the program's own grouping and run length.
        const std::vector<int> list(rows.cbegin(), rows.cend());
        QStringList texts;
        for (const RegisterRun &run : BuildRegisterRuns(params(), list))
            texts << describe(function, run.FirstRegister, run.Count);
        return texts;
    }
    // All rows from 1 to the table's count, filtered for the active column; running keeps only
    // rows that may change while the motor runs, leaveOutModel drops model-dependent ones.
    static QList<int> rowsToWrite(bool running = false, bool leaveOutModel = false)
    {
        RowFilter filter;
        filter.Column = column();
        filter.MotorRunning = running;
        filter.LeaveOutModelDependent = leaveOutModel;
        int limit = 0;
        return CollectTransferRows(params(), 1, params().count(), filter, params().count(), limit);
    }
    // The read filter, whose rows may differ from those a write sends.
    static QList<int> rowsToRead()
    {
        RowFilter filter;
        filter.Writing = false;
        filter.Column = column();
        int limit = 0;
        return CollectTransferRows(params(), 1, params().count(), filter, params().count(), limit);
    }
    static int rowOf(const QString &id) { return requiredParameterRowOf(id, 1); }

    ModelEventRecorder m_buildEvents;
    QTemporaryDir m_files;
    MemorySettingsStore store;
    ScriptedPrompt prompt;
    // Tests hook onWait to act in the middle of a transfer, such as aborting it or silencing the
    // drive.
    WatchingWaiter waiter;
    // Members are built in declaration order, so the session exists before the controller and the
    // transmit that take it by reference.
    DriveSession session{waiter, prompt};
    SerialSetupController controller{session, store};
    EventRecorder mainHooks{session.eventLog()};
    StatusWinController status{prompt};
    Transmit transmit{session, status, prompt, waiter};

    LinkState &linkState() { return session.linkState(); }
    const PollingState &pollingState() const { return session.polling(); }
    QStringList dialogs;
};

} // namespace q740::test
