/*
 * Formats the scanned drive's software number and model for the Scan Results window. On close it
 * writes the show-dialog choice to the settings store and to the program options.
 */
#include "session/ScanResultsController.h"

#include "link/NetworkNodes.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"

#include <algorithm>

namespace q740 {

ScanResultsController::ScanResultsController(ISettingsStore &store) : m_regist(store)
{
    m_regist.setObjectName(QStringLiteral("REGIST"));
    m_regist.setPath(QString::fromLatin1(kSettingsPath));
}

void ScanResultsController::ShowSoftwareVersion(int SoftwareVersion)
{
    // Numbers outside 16 bits are clamped before formatting, so -5 shows as version 0.
    m_version = FormatSoftwareVersion(quint16(std::clamp(SoftwareVersion, 0, 0xFFFF)));
}

void ScanResultsController::ShowModelCode(int ModelCode)
{
    m_series = GetModelRating(ModelCode);
}

void ScanResultsController::CloseClick(bool HideDialog)
{
    // The stored value is the opposite of the check box: ticking "Hide Dialog" writes false.
    m_regist.WriteBoolean(QString::fromLatin1(kSettingsSection), QString::fromLatin1(kShowDialogName), !HideDialog);
    programOptions().ShowScanResultDialog = !HideDialog;
}

} // namespace q740
