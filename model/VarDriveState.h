#pragma once

// The state the whole program shares: the tables, the drive selection, the link and network
// state, the flags that hand the serial line between polling windows, the project and report
// state, the program options and the folders. Each group is one object reached through one
// accessor (Tables(), driveState(), ...); members keep the names the rest of the program uses.
// Everything runs on the GUI thread; BusyCount alone is changed atomically.

#include "model/VarDrive.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

inline constexpr int kMaxParameterRows = 900;
inline constexpr int kMaxMonitorRows = 100;
inline constexpr int kMaxFlashVersions = 14;   // FlashVersionTable 0..13
inline constexpr int kMaxDriveModels = 41;     // DriveModelTable 1..41
inline constexpr int kMonitorGroupCount = 9;   // MonitorGroups 1..9
inline constexpr int kMaxNodes = 254;          // NodeTable 1..254
inline constexpr int kMaximaSlots = 6;         // one per polled drive
inline constexpr int kMaximaCount = Max_RPM - Max_AIn1 + 1;
inline constexpr int kDependencyMapSize = deiPressure09 + 1; // deiNone..deiPressure09
inline constexpr int kProjectInfoLineCount = 20;
inline constexpr int kReportColumnCount = 6;

// ---- Tables ------------------------------------------------------------------------------------

// A run of MonitorTable rows read with one request.
struct MonitorGroupRecord
{
    int FirstRow = 0;
    int LastRow = 0;
};

// Computed maxima per polled drive: a current slot (1 to 6; 0 before the first selection) and,
// for each of Max_AIn1 .. Max_RPM, one value per slot. Read and written through SelectMaximaSlot,
// GetMaximum and SetMaximum.
struct MaximaRecord
{
    quint8 Slot = 0;
    // [index - Max_AIn1][slot - 1]
    std::array<std::array<Currency, kMaximaSlots>, kMaximaCount> Values{};
};

class TableState
{
public:
    TableState() = default;
    TableState(const TableState &) = delete;
    TableState &operator=(const TableState &) = delete;

    int ParameterCount = 0;                 // rows in use of ParameterTable (at most 900)
    int MonitorCount = 0;                   // rows in use of MonitorTable (at most 100)
    PrmTable ParameterTable{kMaxParameterRows, &ParameterCount};
    PrmTable MonitorTable{kMaxMonitorRows, &MonitorCount};

    std::array<std::unique_ptr<FLASH_REC>, kMaxFlashVersions> FlashVersionTable; // by index 0..13
    int FlashVersionCount = 0;
    quint16 LastFlashVersionIndex = 0;      // a selected index above it is served by a flash file
    std::array<std::unique_ptr<INVERTER_REC>, kMaxDriveModels + 1> DriveModelTable; // 1..41
    int DriveModelCount = 0;

    // The row bound to each dependency index: a MonitorTable row for 1..77, a ParameterTable row
    // for 78..153, -1 when unbound.
    std::array<int, kDependencyMapSize> DependencyMap = unboundMap();
    std::array<MonitorGroupRecord, kMonitorGroupCount + 1> MonitorGroups{}; // 1..9 ([0] unused)
    MaximaRecord MaximaTable;
    std::array<quint16, kMaxParameterRows + 1> TransferRowList{};     // 1..900 ([0] unused)

    // State of a table build in progress.
    quint16 TableRowCounter = 0;            // number of the row being added
    quint16 MonitorRegisterCounter = 0;     // register of the next monitor signal
    bool TableBuildEnabled = false;         // the add routines store rows only while set
    int SubGroupNumber = 0;
    QString GroupKey = QStringLiteral("--");
    QString PreviousGroupKey = QStringLiteral("XX");

    // The table row bound to Index; -1 when unbound or when Index has no map entry.
    int BoundRow(int Index) const;
    // Releases every record and restores the start values.
    void reset();

private:
    static std::array<int, kDependencyMapSize> unboundMap();
};

// ---- Drive selection ---------------------------------------------------------------------------

struct DriveState
{
    quint8 ControlModeColumn = 0;      // the active Value_Index column, 0 to 3
    int SoftwareVersionIndex = 0;      // FlashVersionTable index of the selected version
    quint16 SelectedFlashNo = 0;       // the selected version's FLASH NO.
    int DriveModelIndex = 0;           // 0-based DriveModelTable index of the selected model
    int DriveModelCode = 1;            // 1 to 18, 33 to 55
    quint8 StandardSoftwareVariant = 0;
    // Read from the file being parsed.
    quint16 FileFlashNumber = 0;
    // What the last flash file applied named: its software name and its two case titles.
    QString FileFlashName;
    std::array<QString, 2> FileCaseTitles;
    qint16 FileControlMode = 0;        // 1 vector, 0 V/f, 99 none
    int FileDriveModelCode = 0;
    int FileInfoLineCount = 0;
    // 0-based DriveModelTable and FlashVersionTable positions of a selection waiting to be
    // applied: found by a drive scan that does not move the selection window's lists, or taken
    // from a loaded file.
    int SelectionModelIndex = 0;
    int SelectionVersionIndex = 0;

    void reset() { *this = DriveState(); }
};

// ---- Link and network --------------------------------------------------------------------------
// The records below belong to the drive session (DriveSession::linkState(), polling()); code
// reaches them through the session it was given or a reference handed to it.

struct LinkState
{
    bool DriveOnline = false;
    quint16 CurrentDeviceAddress = 1;  // 1 to 254
    bool NetworkScanned = false;
    bool NetworkScanCancel = false;
    std::array<STAT_REC, kMaxNodes + 1> NodeTable{}; // by node address 1..254 ([0] unused)
    QString ScannedModelText;
    // Model code read from the connected drive by the last scan; -1 while none answered.
    int ScannedModelCode = -1;
    // FLASH NO. of the connected drive from the last scan: -1 when it did not answer, 0 after a
    // scan in standard-software mode.
    int ScannedSoftwareNumber = -1;
    // Control-mode column of the connected drive as the read and compare routines use it; each
    // scan sets 0.
    quint8 ScannedControlMode = 0;

    void reset() { *this = LinkState(); }
};

// ---- Coordination of the polling windows -------------------------------------------------------

struct PollingState
{
    PollingState() = default;
    PollingState(const PollingState &) = delete;
    PollingState &operator=(const PollingState &) = delete;

    // Drive operations and drive windows in progress; the heartbeat skips its poll while above 0.
    std::atomic<int> BusyCount{0};
    int KeypadTurn = 1;                // 1: a polling loop owns the line, 2: the keypad may poll once
    bool KeypadActive = false;
    bool MonitorLoopRunning = false;
    bool TrendLoopRunning = false;
    bool StatusLoopRunning = false;
    bool PlcFormActive = false;        // the PLC editor is shown and active
    bool OfflineDemoMode = false;
    bool TrendPlaybackOnly = false;
    qint16 CustomSampleRate = 10;      // one sample in n is kept

    // A polling window runs, the keypad or the PLC editor is active, or a drive operation holds
    // BusyCount: a background poll (the main window's heartbeat) sends nothing.
    bool Held() const
    {
        return MonitorLoopRunning || TrendLoopRunning || KeypadActive || StatusLoopRunning || PlcFormActive
               || BusyCount.load() > 0;
    }

    void reset();
};

// ---- The main window's life ---------------------------------------------------------------------

struct MainFormState
{
    // The main window is built: table rebuilds refresh its views.
    bool MainFormReady = false;
    // The main window has been shown once.
    bool MainFormShown = false;

    void reset() { *this = MainFormState(); }
};

// ---- Project and report ------------------------------------------------------------------------

struct ProjectState
{
    ProjectState();

    bool ProjectModified = false;      // a program value of the active column changed
    QString CurrentProjectName;
    QString ProjectUserName;
    QString ProjectFileName;           // empty for a new project
    std::array<INFO_REC, kProjectInfoLineCount> ProjectInfoLines{};
    QString CommandLineFile;
    bool CommandLineFilePending = false;

    quint8 ReportType = 0;
    std::array<std::vector<QString>, kReportColumnCount> ReportColumns; // 900 entries each
    int ReportRowCount = 0;
    int FocusedParameterRow = 0;       // -1 none

    void reset() { *this = ProjectState(); }
};

// ---- Program options and folders ---------------------------------------------------------------

struct ProgramOptions
{
    bool StandardSoftwareMode = false;          // L1A
    bool ConfirmDriveParameterChange = true;    // L2
    bool AutoScanAfterOnline = false;           // L3
    bool WelcomeScreenAtStartup = true;         // L4
    bool AskStartupQuestions = false;           // L5
    bool OpenOverviewAfterRead = false;         // L7
    bool OpenUserInfoAfterLoad = false;         // L8
    bool ShowScanResultDialog = false;          // L12
    bool OpenOverviewAfterLoad = false;         // L13
    bool FactoryMode = false;                   // L15
    bool ConfirmRunCommand = false;             // L16
    bool ConfirmStopCommand = false;            // L17
    bool ConfirmResetCommand = false;           // L18
    bool ConfirmReferenceChange = false;        // L19
    bool ConfirmProgramParameterChange = true;  // L20
    bool ConfirmKeypadClose = true;             // L21
    bool IgnoreParameterCommErrors = false;     // L22
    bool ConfirmDirectionCommand = false;       // L23
    bool Motor50HzDefaults = false;             // L24 (L25 is the other choice of the pair)
    bool OfferBackupAfterOnline = true;         // L26
    bool CheckLimitsOnRead = false;             // L27
    bool ShowKeypadWarning = true;              // L28
    int MaxNodesToScan = 16;                    // NSC

    // Read-only program folder (help, manuals, skin, flash definition files) and the private
    // temporary folder, both without a trailing separator.
    QString ProgramFolder;
    QString TempFolder;

    void reset() { *this = ProgramOptions(); }
};

// One Boolean option and its registry value name (section PRG).
struct ProgramOptionEntry
{
    const char *RegistryName;
    bool ProgramOptions::*Member;
    bool Start;
};
// The Boolean options in registry order, L1A to L28.
const std::array<ProgramOptionEntry, 22> &ProgramOptionTable();
// Registry value name of MaxNodesToScan.
inline constexpr const char *kMaxNodesToScanName = "NSC";

// ---- Value engine ------------------------------------------------------------------------------

namespace q740 {
class IDemoRandom;
}

// What the value engine keeps between calls. Not reset with the shared records: a test's random
// source stays installed, and an evaluation in progress keeps its depth.
struct ValueEngineState
{
    // Nesting of the evaluations that reach each other through dependency indexes; a cycle in the
    // tables stops at a fixed depth instead of recursing without end.
    int EvaluationDepth = 0;
    // The offline demonstration's random source; null: the system's generator.
    q740::IDemoRandom *DemoRandom = nullptr;
};

// ---- Accessors ---------------------------------------------------------------------------------

TableState &Tables();
DriveState &driveState();
MainFormState &mainFormState();
ProjectState &projectState();
// The project information lines as reports print them: the stored lines without the empty ones at
// the end.
QStringList projectInfoLines();
ProgramOptions &programOptions();
ValueEngineState &ValueEngine();

// Constant tables.
extern const std::array<TExternalDocument, 2> DocumentTable;
extern const std::array<QString, 26> SearchPresets;

// ---- Start values ------------------------------------------------------------------------------

// Restores the start value of every shared item: empty tables, software version index 0, model
// code 1, device address 1, active column 0, the options' defaults, the folders. The number
// format is left as it is.
void ResetSharedState();
// Start-up: the number format from the system locale, then ResetSharedState.
void InitVarDriveGlobals();
// The system's decimal and thousands separators; when both are the same character "." and ","
// are used instead.
void ReadLocaleSeparators();
QString GetTempFolder();
QChar LocaleDecimalSeparator();
QChar LocaleThousandSeparator();

namespace q740 {

// Keeps the background users of the drive line (the heartbeat) off it while a drive window is
// shown or a drive operation runs: BusyCount. The session's line scheduler is the holder.
class ILineHolder
{
public:
    virtual ~ILineHolder() = default;
    virtual void holdLine() = 0;
    virtual void releaseLine() = 0;
};

// Holds the line for its lifetime; with no holder it holds nothing.
class LineHoldScope
{
public:
    explicit LineHoldScope(ILineHolder *holder) : m_holder(holder)
    {
        if (m_holder)
            m_holder->holdLine();
    }
    ~LineHoldScope()
    {
        if (m_holder)
            m_holder->releaseLine();
    }
    LineHoldScope(const LineHoldScope &) = delete;
    LineHoldScope &operator=(const LineHoldScope &) = delete;

private:
    ILineHolder *m_holder;
};

} // namespace q740
