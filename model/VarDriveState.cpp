/*
 * Keeps every shared record of the program in one function-local SharedState and hands out
 * references to its parts through the accessors, so all callers see the same objects for the whole
 * run. ResetSharedState returns the tables, drive selection, main-window flags, project and
 * options to their start values, then refills the two folders. It leaves the value engine state
 * and the event object alone. InitVarDriveGlobals reads the number format first, since the reset
 * never touches it. The option table ties each registry name to a ProgramOptions member pointer
 * and its start value.
 */
#include "model/VarDriveState.h"

#include "model/ModelEvents.h"
#include "model/VarDriveNumbers.h"
#include "platform/AppFolders.h"

#include <QLocale>

namespace {

// Not copyable, because TableState deletes its copy operations, so resets go member by member
// rather than by assigning a fresh SharedState.
struct SharedState
{
    TableState tables;
    DriveState drive;
    MainFormState mainForm;
    ProjectState project;
    ProgramOptions options;
    ValueEngineState valueEngine; // not reset either (see ValueEngineState)
    // Not reset with the records: the views' connections to it stay.
    q740::ModelEvents events;
};

SharedState &shared()
{
    // Built on the first call and destroyed at program exit; every accessor below returns a
    // reference into it.
    static SharedState state;
    return state;
}

QString withoutTrailingSeparator(QString folder)
{
    // Strips every trailing slash or backslash, so "C:/app//" becomes "C:/app" and a lone "/"
    // becomes empty.
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder;
}

} // namespace

// ---- Tables ------------------------------------------------------------------------------------

std::array<int, kDependencyMapSize> TableState::unboundMap()
{
    std::array<int, kDependencyMapSize> map;
    // -1 in every entry marks each index as unbound.
    map.fill(-1);
    return map;
}

int TableState::BoundRow(int Index) const
{
    // Indexes at or below deiNone and indexes past the map give -1 without touching the array.
    if (Index <= deiNone || Index >= kDependencyMapSize)
        return -1;
    return DependencyMap[size_t(Index)];
}

void TableState::reset()
{
    ParameterTable.clear();
    MonitorTable.clear();
    // Deletes each owned FLASH_REC; the slots stay in the array as nulls.
    for (auto &entry : FlashVersionTable)
        entry.reset();
    FlashVersionCount = 0;
    LastFlashVersionIndex = 0;
    for (auto &entry : DriveModelTable)
        entry.reset();
    DriveModelCount = 0;
    DependencyMap = unboundMap();
    MonitorGroups.fill(MonitorGroupRecord());
    MaximaTable = MaximaRecord();
    TransferRowList.fill(0);
    TableRowCounter = 0;
    MonitorRegisterCounter = 0;
    TableBuildEnabled = false;
    SubGroupNumber = 0;
    // The two group keys return to the same differing values as their member initialisers.
    GroupKey = QStringLiteral("--");
    PreviousGroupKey = QStringLiteral("XX");
}

// ---- Polling and project -----------------------------------------------------------------------

void PollingState::reset()
{
    // Clearing BusyCount lets the heartbeat poll again, and KeypadTurn 1 gives the line back to
    // the polling loops.
    BusyCount.store(0);
    KeypadTurn = 1;
    KeypadActive = false;
    MonitorLoopRunning = false;
    TrendLoopRunning = false;
    StatusLoopRunning = false;
    PlcFormActive = false;
    OfflineDemoMode = false;
    TrendPlaybackOnly = false;
    CustomSampleRate = 10;
}

ProjectState::ProjectState()
{
    // Each report column holds 900 entries from the start. reset() assigns a fresh ProjectState,
    // which runs this constructor, so the size survives a reset.
    for (auto &column : ReportColumns)
        column.resize(kMaxParameterRows);
}

// ---- Options -----------------------------------------------------------------------------------

const std::array<ProgramOptionEntry, 22> &ProgramOptionTable()
{
    // Each Start value equals its member's default in ProgramOptions, and the entries follow the
    // order of the members.
    static const std::array<ProgramOptionEntry, 22> table = {{
        {"L1A", &ProgramOptions::StandardSoftwareMode, false},
        {"L2", &ProgramOptions::ConfirmDriveParameterChange, true},
        {"L3", &ProgramOptions::AutoScanAfterOnline, false},
        {"L4", &ProgramOptions::WelcomeScreenAtStartup, true},
        {"L5", &ProgramOptions::AskStartupQuestions, false},
        {"L7", &ProgramOptions::OpenOverviewAfterRead, false},
        {"L8", &ProgramOptions::OpenUserInfoAfterLoad, false},
        {"L12", &ProgramOptions::ShowScanResultDialog, false},
        {"L13", &ProgramOptions::OpenOverviewAfterLoad, false},
        {"L15", &ProgramOptions::FactoryMode, false},
        {"L16", &ProgramOptions::ConfirmRunCommand, false},
        {"L17", &ProgramOptions::ConfirmStopCommand, false},
        {"L18", &ProgramOptions::ConfirmResetCommand, false},
        {"L19", &ProgramOptions::ConfirmReferenceChange, false},
        {"L20", &ProgramOptions::ConfirmProgramParameterChange, true},
        {"L21", &ProgramOptions::ConfirmKeypadClose, true},
        {"L22", &ProgramOptions::IgnoreParameterCommErrors, false},
        {"L23", &ProgramOptions::ConfirmDirectionCommand, false},
        {"L24", &ProgramOptions::Motor50HzDefaults, false},
        {"L26", &ProgramOptions::OfferBackupAfterOnline, true},
        {"L27", &ProgramOptions::CheckLimitsOnRead, false},
        {"L28", &ProgramOptions::ShowKeypadWarning, true},
    }};
    return table;
}

// ---- Accessors ---------------------------------------------------------------------------------

TableState &Tables()
{
    return shared().tables;
}

q740::ModelEvents &StateEvents()
{
    return shared().events;
}

DriveState &driveState()
{
    return shared().drive;
}

MainFormState &mainFormState()
{
    return shared().mainForm;
}

ProjectState &projectState()
{
    return shared().project;
}

QStringList projectInfoLines()
{
    QStringList lines;
    for (const INFO_REC &line : projectState().ProjectInfoLines)
        lines << line.LINE;
    // Only empty lines at the end are dropped; for example, "a", "", "b", "", "" gives "a", "",
    // "b".
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

ProgramOptions &programOptions()
{
    return shared().options;
}

ValueEngineState &ValueEngine()
{
    return shared().valueEngine;
}

const std::array<TExternalDocument, 2> DocumentTable = {{
    {QStringLiteral("Brochure (PDF)"), QStringLiteral("Q740BR.PDF")},
    {QStringLiteral("Instruction Manual (PDF)"), QStringLiteral("Q740IM.PDF")},
}};

const std::array<QString, 26> SearchPresets = {
    QStringLiteral("%"),         QStringLiteral("Acceleration"), QStringLiteral("Baseblock"),
    QStringLiteral("Bias"),      QStringLiteral("Control"),      QStringLiteral("Deceleration"),
    QStringLiteral("Detection"), QStringLiteral("Display"),      QStringLiteral("Fault"),
    QStringLiteral("Frequency"), QStringLiteral("Gain"),         QStringLiteral("Hz"),
    QStringLiteral("Input"),     QStringLiteral("Language"),     QStringLiteral("Limit"),
    QStringLiteral("Mode"),      QStringLiteral("Motor"),        QStringLiteral("Offset"),
    QStringLiteral("Output"),    QStringLiteral("PID"),          QStringLiteral("Preset"),
    QStringLiteral("Reference"), QStringLiteral("Run"),          QStringLiteral("Torque"),
    QStringLiteral("Trip"),      QStringLiteral("V/f"),
};

// ---- Start values ------------------------------------------------------------------------------

void ResetSharedState()
{
    SharedState &state = shared();
    state.tables.reset();
    state.drive.reset();
    state.mainForm.reset();
    state.project.reset();
    // options.reset() empties both folders, so they are filled after it.
    state.options.reset();
    state.options.ProgramFolder = withoutTrailingSeparator(q740::AppFolders::programFolder());
    state.options.TempFolder = GetTempFolder();
}

void ReadLocaleSeparators()
{
    SetNumberFormatFromLocale(QLocale::system());
}

void InitVarDriveGlobals()
{
    // The number format comes first because ResetSharedState never touches it.
    ReadLocaleSeparators();
    ResetSharedState();
}

QString GetTempFolder()
{
    return withoutTrailingSeparator(q740::AppFolders::tempFolder());
}

QChar LocaleDecimalSeparator()
{
    // Returns the separator last stored by ReadLocaleSeparators.
    return NumberFormat().DecimalSeparator;
}

QChar LocaleThousandSeparator()
{
    return NumberFormat().ThousandSeparator;
}
