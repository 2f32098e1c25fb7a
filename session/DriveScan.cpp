/*
 * Runs the drive scan between two button signals. scan() first clears the link's scanned fields,
 * then reads the drive's software number and model code through the drive-item services. It looks
 * the number up in FlashVersionTable, or takes version 0 in standard-software mode, and looks the
 * model code up through FindModelIndex. The version index is stored in SelectionVersionIndex in
 * every mode. MODE 0 reports both positions by signal to the lists wired in followSelectionLists;
 * any other mode stores the model position in SelectionModelIndex.
 */
#include "session/DriveScan.h"

#include "session/DriveItemServices.h"
#include "model/DriveItems.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "platform/IPrompt.h"

namespace q740 {

bool DriveScan::scandriveprocedure(quint16 MODE)
{
    // The window's buttons stay disabled while the drive is asked, on every way out.
    emit scanButtonsEnabledChanged(false);
    const bool found = scan(MODE);
    emit scanButtonsEnabledChanged(true);
    return found;
}

LinkState &DriveScan::link() const
{
    return m_items.link();
}

bool DriveScan::scan(quint16 mode)
{
    LinkState &link = m_items.link();
    DriveState &drive = driveState();
    // Cleared first, so a drive that does not answer leaves no scanned values from an earlier
    // scan.
    link.ScannedSoftwareNumber = -1;
    link.ScannedModelCode = -1;
    link.ScannedControlMode = 0;

    int softwareNumber = -1;
    int modelCode = -1;
    m_items.ShowDriveInfo(softwareNumber, modelCode);
    m_reportedSoftwareNumber = softwareNumber;
    link.ScannedSoftwareNumber = softwareNumber;
    link.ScannedModelCode = modelCode;
    if (softwareNumber < 0 || modelCode < 0)
        return false;

    if (programOptions().StandardSoftwareMode) {
        // The reported number stays in m_reportedSoftwareNumber; the link state and the selection
        // both take 0.
        link.ScannedSoftwareNumber = 0;
        drive.SelectionVersionIndex = 0;
        emit versionItemFound(0);
    } else {
        const TableState &tables = Tables();
        int found = -1;
        // Capped at kMaxFlashVersions so a larger count never indexes past the table; null entries
        // are skipped.
        const int count = qMin(tables.FlashVersionCount, kMaxFlashVersions);
        for (int i = 0; i < count && found < 0; ++i) {
            const FLASH_REC *version = tables.FlashVersionTable[size_t(i)].get();
            if (version && version->FlashNum == softwareNumber)
                found = i;
        }
        if (found < 0) {
            m_prompt.warn(QString::fromLatin1(kVersionNotSupported));
            return false;
        }
        drive.SelectionVersionIndex = found;
        // In MODE 1 the version is only recorded and the list is not moved.
        if (mode == 0)
            emit versionItemFound(found);
    }

    // A result of 0 means not found; otherwise it is one above the list item, e.g. 3 selects item
    // 2.
    const int position = FindModelIndex(modelCode, 0);
    if (position == 0) {
        m_prompt.warn(QString::fromLatin1(kModelNotSupported));
        return false;
    }
    if (mode == 0) {
        emit modelItemFound(position - 1);
    } else {
        drive.SelectionModelIndex = position - 1;
    }
    return true;
}

void followSelectionLists(DriveScan &scan, ISelectionLists &lists, const QObject *context)
{
    // The connections end when context is destroyed; lists is captured by reference, so it must
    // live at least that long.
    QObject::connect(&scan, &DriveScan::scanButtonsEnabledChanged, context,
                     [&lists](bool enabled) { lists.SetScanButtonsEnabled(enabled); });
    QObject::connect(&scan, &DriveScan::versionItemFound, context, [&lists](int index) { lists.SetVersionItem(index); });
    QObject::connect(&scan, &DriveScan::modelItemFound, context, [&lists](int index) { lists.SetModelItem(index); });
}

} // namespace q740
