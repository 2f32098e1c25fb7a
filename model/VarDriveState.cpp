#include "model/VarDriveState.h"

#include "model/ModelEvents.h"
#include "model/VarDriveNumbers.h"
#include "platform/AppFolders.h"

#include <QLocale>

namespace {

struct SharedState
{
    TTableState tables;
    TDriveState drive;
    TLinkState link;
    TPollingState polling;
    TProjectState project;
    TProgramOptions options;
    ValueEngineState valueEngine; // not reset either (see ValueEngineState)
    // Not reset with the records: the views' connections to it stay.
    q740::ModelEvents events;
};

SharedState &shared()
{
    static SharedState state;
    return state;
}

QString withoutTrailingSeparator(QString folder)
{
    while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    return folder;
}

} // namespace

// ---- Tables ------------------------------------------------------------------------------------

std::array<int, kDependencyMapSize> TTableState::unboundMap()
{
    std::array<int, kDependencyMapSize> map;
    map.fill(-1);
    return map;
}

int TTableState::BoundRow(int Index) const
{
    if (Index <= deiNone || Index >= kDependencyMapSize)
        return -1;
    return DependencyMap[size_t(Index)];
}

void TTableState::reset()
{
    ParameterTable.clear();
    MonitorTable.clear();
    for (auto &entry : FlashVersionTable)
        entry.reset();
    FlashVersionCount = 0;
    LastFlashVersionIndex = 0;
    for (auto &entry : DriveModelTable)
        entry.reset();
    DriveModelCount = 0;
    DependencyMap = unboundMap();
    MonitorGroups.fill(TMonitorGroup());
    MaximaTable = TMaximaTable();
    TransferRowList.fill(0);
    TableRowCounter = 0;
    MonitorRegisterCounter = 0;
    TableBuildEnabled = false;
    SubGroupNumber = 0;
    GroupKey = QStringLiteral("--");
    PreviousGroupKey = QStringLiteral("XX");
}

// ---- Polling and project -----------------------------------------------------------------------

void TPollingState::reset()
{
    BusyCount.store(0);
    KeypadTurn = 1;
    KeypadActive = false;
    MonitorLoopRunning = false;
    TrendLoopRunning = false;
    StatusLoopRunning = false;
    PlcFormActive = false;
    MainFormReady = false;
    MainFormShown = false;
    OfflineDemoMode = false;
    TrendPlaybackOnly = false;
    CustomSampleRate = 10;
    SingleTransmitRefused = false;
}

TProjectState::TProjectState()
{
    for (auto &column : ReportColumns)
        column.resize(kMaxParameterRows);
}

// ---- Options -----------------------------------------------------------------------------------

const std::array<TProgramOptionEntry, 22> &ProgramOptionTable()
{
    static const std::array<TProgramOptionEntry, 22> table = {{
        {"L1A", &TProgramOptions::StandardSoftwareMode, false},
        {"L2", &TProgramOptions::ConfirmDriveParameterChange, true},
        {"L3", &TProgramOptions::AutoScanAfterOnline, false},
        {"L4", &TProgramOptions::WelcomeScreenAtStartup, true},
        {"L5", &TProgramOptions::AskStartupQuestions, false},
        {"L7", &TProgramOptions::OpenOverviewAfterRead, false},
        {"L8", &TProgramOptions::OpenUserInfoAfterLoad, false},
        {"L12", &TProgramOptions::ShowScanResultDialog, false},
        {"L13", &TProgramOptions::OpenOverviewAfterLoad, false},
        {"L15", &TProgramOptions::FactoryMode, false},
        {"L16", &TProgramOptions::ConfirmRunCommand, false},
        {"L17", &TProgramOptions::ConfirmStopCommand, false},
        {"L18", &TProgramOptions::ConfirmResetCommand, false},
        {"L19", &TProgramOptions::ConfirmReferenceChange, false},
        {"L20", &TProgramOptions::ConfirmProgramParameterChange, true},
        {"L21", &TProgramOptions::ConfirmKeypadClose, true},
        {"L22", &TProgramOptions::IgnoreParameterCommErrors, false},
        {"L23", &TProgramOptions::ConfirmDirectionCommand, false},
        {"L24", &TProgramOptions::Motor50HzDefaults, false},
        {"L26", &TProgramOptions::OfferBackupAfterOnline, true},
        {"L27", &TProgramOptions::CheckLimitsOnRead, false},
        {"L28", &TProgramOptions::ShowKeypadWarning, true},
    }};
    return table;
}

// ---- Accessors ---------------------------------------------------------------------------------

TTableState &Tables()
{
    return shared().tables;
}

q740::ModelEvents &StateEvents()
{
    return shared().events;
}

TDriveState &DriveState()
{
    return shared().drive;
}

TLinkState &LinkState()
{
    return shared().link;
}

TPollingState &PollingState()
{
    return shared().polling;
}

TProjectState &ProjectState()
{
    return shared().project;
}

TProgramOptions &ProgramOptions()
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
    state.link.reset();
    state.polling.reset();
    state.project.reset();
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
    ReadLocaleSeparators();
    ResetSharedState();
}

QString GetTempFolder()
{
    return withoutTrailingSeparator(q740::AppFolders::tempFolder());
}

QChar LocaleDecimalSeparator()
{
    return NumberFormat().DecimalSeparator;
}

QChar LocaleThousandSeparator()
{
    return NumberFormat().ThousandSeparator;
}
