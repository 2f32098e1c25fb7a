#include "FactoryValues.h"

#include "model/ModelEvents.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "model/VersionDefinitions.h"
#include "platform/IPrompt.h"

namespace drivesim {

namespace {

// The simulator reports a table fault as an error text of its own; nothing is shown.
class QuietPrompt : public q740::IPrompt
{
public:
    q740::PromptButton askNow(const q740::PromptRequest &) override { return q740::PromptButton::Ok; }
    QString openFileNameNow(const q740::FileDialogRequest &) override { return {}; }
    QString saveFileNameNow(const q740::FileDialogRequest &) override { return {}; }
};

} // namespace

std::string factoryValues(int model, int software, std::vector<std::pair<int, uint16_t>> &words)
{
    static const bool initialised = [] {
        // A fault in the built-in tables is reported as an error text; the simulator goes on with zeros.
        StateEvents().setExitHandler([](int) {});
        QuietPrompt quiet;
        return InitializeTableBuilder(quiet);
    }();
    if (!initialised)
        return "the built-in tables cannot be built: " + LastTableBuildError().toStdString();

    int versionIndex = -1;
    for (int i = 0; i < kMaxFlashVersions; ++i) {
        const auto &version = Tables().FlashVersionTable[size_t(i)];
        if (version && version->FlashNum == software)
            versionIndex = i;
    }
    if (versionIndex < 0)
        return "no built-in tables for software number " + std::to_string(software);
    if (FindModelIndex(model, 0) == 0)
        return "no built-in model with code " + std::to_string(model);

    DriveState &drive = driveState();
    drive.SoftwareVersionIndex = versionIndex;
    drive.SelectedFlashNo = quint16(software);
    drive.DriveModelCode = model;
    drive.DriveModelIndex = FindModelIndex(model, 1) - 1;
    QuietPrompt quiet;
    if (!BuildAllTables(1, quiet))
        return "the tables of model " + std::to_string(model) + ", software " + std::to_string(software)
            + " cannot be built: " + LastTableBuildError().toStdString();

    PrmTable &params = Tables().ParameterTable;
    const int column = drive.ControlModeColumn;
    words.clear();
    for (int row = 1; row <= params.count(); ++row) {
        const PRM_REC *record = params.row(row);
        // Read-only rows count too (a carrier-frequency limit has its factory value); the drive's
        // live readings among them are set over these by its behaviour.
        if (!record || !IsParameterVisible(params, row, column, 0))
            continue;
        const ValueWord word = ValueToRegister(params, row, kDefaultColumn);
        if (word.ok())
            words.emplace_back(record->PRMADDR, word.Word);
    }
    return {};
}

} // namespace drivesim
