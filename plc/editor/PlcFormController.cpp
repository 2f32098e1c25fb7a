/*
 * Holds the PLC editor's rules that need no widgets. They cover the options and front option page
 * kept in the setup section, the recent list kept in the history section, the availability
 * figures, Save As naming and the project handed over for opening. Writes to the store are
 * bracketed by Open and Close, while reads go to it directly. The recent-list helpers change
 * PlcState.RecentPlcFiles in place: AddRecentPlcFile shifts and stores the list, while
 * RemoveDuplicateRecentPlcFiles and ShowsRecentPlcFile touch only memory or the disk.
 */
#include "plc/editor/PlcFormController.h"

#include "foundation/uReg.h"
#include "plc/ladder/LadderRules.h"
#include "plc/ladder/VarPlc.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Converted once, so every read and write uses the same section name.
const QString kSetup = QString::fromLatin1(PlcFormController::kSetupSection);

// The options' value names and defaults.
constexpr TKeyValueSettings_Boolean kAutoAdvanceHorizontal{true, "AH"};
constexpr TKeyValueSettings_Boolean kAutoAdvanceVertical{true, "AV"};
constexpr TKeyValueSettings_Boolean kLiveIoStatus{true, "LIVEIO"};
constexpr TKeyValueSettings_Boolean kLiveSignalUpdate{true, "LIVESIGNAL"};
// The option panel has five pages.
constexpr TKeyValueSettings_Integer kMenuSelect{0, 0, 4, "MENU_SELECT"};

} // namespace

PlcFormOptions PlcFormController::ReadOptions(const TCustomRegistry &registry)
{
    PlcFormOptions options;
    // Each value falls back to its constant's default.
    options.AutoAdvanceHorizontal = registry.ReadBoolean(kSetup, kAutoAdvanceHorizontal);
    options.AutoAdvanceVertical = registry.ReadBoolean(kSetup, kAutoAdvanceVertical);
    options.LiveIoStatus = registry.ReadBoolean(kSetup, kLiveIoStatus);
    options.LiveSignalUpdate = registry.ReadBoolean(kSetup, kLiveSignalUpdate);
    return options;
}

void PlcFormController::WriteOptions(TCustomRegistry &registry, const PlcFormOptions &options, int menuSelect)
{
    // The five writes sit between one Open and one Close.
    registry.Open();
    registry.WriteBoolean(kSetup, kAutoAdvanceHorizontal, options.AutoAdvanceHorizontal);
    registry.WriteBoolean(kSetup, kAutoAdvanceVertical, options.AutoAdvanceVertical);
    registry.WriteBoolean(kSetup, kLiveIoStatus, options.LiveIoStatus);
    registry.WriteBoolean(kSetup, kLiveSignalUpdate, options.LiveSignalUpdate);
    registry.WriteInteger(kSetup, kMenuSelect, menuSelect);
    registry.Close();
}

int PlcFormController::ReadMenuSelect(const TCustomRegistry &registry)
{
    return registry.ReadInteger(kSetup, kMenuSelect);
}

void PlcFormController::ReadRecentPlcFiles(const TCustomRegistry &registry, PlcState &state)
{
    const QString history = QString::fromLatin1(kHistorySection);
    // Slot i reads the value named P(i+1): index 0 reads "P1".
    for (int i = 0; i < kRecentPlcFileCount; ++i)
        state.RecentPlcFiles[std::size_t(i)] = registry.ReadString(history, QStringLiteral("P%1").arg(i + 1), QString());
}

AvailabilityView PlcFormController::Availability(const PlcState &state, bool showUsed)
{
    AvailabilityView view;
    view.Heading = showUsed ? QStringLiteral("Used Functions") : QStringLiteral("Available Functions");
    // Displays[i] belongs to kAvailabilityKinds[i], and that kind picks the FreeElementCount
    // entry.
    for (std::size_t i = 0; i < kAvailabilityKinds.size(); ++i) {
        const int kind = kAvailabilityKinds[i];
        AvailabilityDisplay &display = view.Displays[i];
        if (showUsed) {
            display.Value = UsedElementCount(state, kind);
            display.Colour = q740::Colors::kLime;
        } else {
            display.Value = state.FreeElementCount[std::size_t(kind)];
            // A count of zero or below shows red.
            display.Colour = display.Value > 0 ? q740::Colors::kLime : q740::Colors::kRed;
        }
    }
    return view;
}

QString PlcFormController::PendingPlcFileToOpen(PlcState &state)
{
    // isFile also rejects a folder of that name; the name itself is kept either way.
    state.PendingPlcFileOpen = !state.PendingPlcFile.isEmpty() && QFileInfo(state.PendingPlcFile).isFile();
    return state.PendingPlcFileOpen ? state.PendingPlcFile : QString();
}

void PlcFormController::PendingPlcFileTried(PlcState &state)
{
    state.PendingPlcFileOpen = false;
    state.PendingPlcFile.clear();
}

// ---- PLC files ------------------------------------------------------------------------------------

QString PlcFormController::SaveAsInitialName(const PlcState &state)
{
    if (!state.CurrentPlcFile.isEmpty())
        return state.CurrentPlcFile;
    if (!state.PlcProjectName.isEmpty())
        return state.PlcProjectName;
    return QStringLiteral("Q740PROJECT.Q740PLC");
}

QString PlcFormController::WithPlcExtension(const QString &fileName, bool *otherExtension)
{
    static const QString kExtension = QStringLiteral(".Q740PLC");
    // The last separator of either kind counts as the folder boundary. In "C:\dir.v2\prog" the dot
    // sits before it, so the name has no extension and becomes "C:\dir.v2\prog.Q740PLC".
    const qsizetype folder = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > folder;
    const QString extension = hasExtension ? fileName.mid(dot) : QString();
    if (otherExtension)
        *otherExtension = hasExtension && extension != kExtension;
    return (hasExtension ? fileName.left(dot) : fileName) + kExtension;
}

void PlcFormController::AddRecentPlcFile(TCustomRegistry &registry, PlcState &state, const QString &fileName)
{
    auto &recent = state.RecentPlcFiles;
    // Adding E to [A, B, C, D] gives [E, A, B, C]; D is dropped.
    for (std::size_t i = recent.size() - 1; i > 0; --i)
        recent[i] = recent[i - 1];
    recent[0] = fileName;
    const QString history = QString::fromLatin1(kHistorySection);
    registry.Open();
    for (int i = 0; i < kRecentPlcFileCount; ++i)
        registry.WriteString(history, QStringLiteral("P%1").arg(i + 1), recent[std::size_t(i)]);
    registry.Close();
}

void PlcFormController::RemoveDuplicateRecentPlcFiles(PlcState &state)
{
    auto &recent = state.RecentPlcFiles;
    // The earliest copy survives: by the time first reaches a later copy, that copy has already
    // been emptied. Empty entries match each other, but clearing them changes nothing.
    for (std::size_t first = 0; first < recent.size(); ++first)
        for (std::size_t second = 0; second < recent.size(); ++second)
            if (first != second && recent[first] == recent[second])
                recent[second].clear();
}

bool PlcFormController::ShowsRecentPlcFile(const QString &fileName)
{
    // Existence is tested last, so an empty name or a name starting with "*" never touches the
    // disk.
    return !fileName.isEmpty() && !fileName.startsWith(QLatin1Char('*')) && QFileInfo::exists(fileName);
}

void PlcFormController::MarkFunctionBlockUsage(PlcState &state)
{
    for (int rung = 1; rung <= q740::LadderModel::kRungCount; ++rung) {
        const PlcCell &cell = state.LadderCells.cell(rung, q740::LadderModel::kCoilColumn);
        const int row = PlcCode::FunctionBlockRow(cell.CellType);
        // A negative row, or an element number outside 1 to 15, leaves the flags unchanged.
        if (row >= 0 && cell.ElementNumber >= 1 && cell.ElementNumber <= 15)
            state.FunctionBlockUsed[std::size_t(row)][cell.ElementNumber] = true;
    }
}

void PlcFormController::ClearSymbolsForNew(PlcState &state)
{
    for (int kind = InputSymbolKind::Input; kind <= InputSymbolKind::Operation; ++kind)
        state.InputSymbols.clearKind(kind);
    for (int kind = OutputSymbolKind::Relay; kind <= OutputSymbolKind::Operation; ++kind)
        state.OutputSymbols.clearKind(kind);
    for (auto &row : state.FunctionBlockUsed) {
        row.fill(false);
        // Entry 0 of each row stays set after the fill.
        row[0] = true;
    }
}
