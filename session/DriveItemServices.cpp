/*
 * Reads named quantities of a drive and writes its reset command through the dependency-value
 * routines, which look the items up in the monitor and parameter tables. ShowDriveInfo chains the
 * software-version and model reads and reports them by signal, and followScanResults routes those
 * signals to a view. Each read uses the link's current address except where an address is passed
 * in.
 */
#include "session/DriveItemServices.h"

#include "link/LinkRegisterServices.h"
#include "model/DriveItems.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "platform/IPrompt.h"

namespace q740 {

namespace {

bool readItem(LinkRegisterServices &registers, quint8 address, TDependencyIndex index, Currency &value,
              TKroModbus_Options options, const bool *cancel)
{
    // Every item is looked up in both the monitor and the parameter table.
    return ReadDependencyValue(registers, address, Tables().MonitorTable, Tables().ParameterTable, index, value,
                               options, cancel);
}

} // namespace

bool DriveItemServices::ReadDriveRunning(bool &Running)
{
    Currency value;
    // Empty options here, where the other calls pass kmoAutoIgnoreError.
    if (!readItem(m_registers, quint8(m_link.CurrentDeviceAddress), deiOperationState, value, {}, nullptr))
        return false;
    // Only exactly 1 counts as running; any other state counts as stopped.
    Running = value == 1_cy;
    return true;
}

bool DriveItemServices::CheckDriveStopped()
{
    bool running = false;
    if (!ReadDriveRunning(running))
        return false;
    if (running) {
        m_prompt.warn(QString::fromLatin1(kStopDriveFirst));
        return false;
    }
    return true;
}

int DriveItemServices::ReadSoftwareVersion()
{
    Currency value;
    if (!readItem(m_registers, quint8(m_link.CurrentDeviceAddress), deiSoftwareVersion, value, kmoAutoIgnoreError, nullptr))
        return -1;
    return int(value.truncated());
}

int DriveItemServices::ReadModelCode(quint8 Address, const bool *Cancel)
{
    Currency value;
    if (!readItem(m_registers, Address, deiDriveModel, value, kmoAutoIgnoreError, Cancel))
        return -1;
    const int position = FindModelIndex(int(value.truncated()), 0);
    // Position 0 is taken as no model covering the code; otherwise the model's InvNum.Maximum is
    // the code returned.
    if (position == 0)
        return 0;
    return Tables().DriveModelTable[size_t(position)]->InvNum.Maximum;
}

void DriveItemServices::ShowDriveInfo(int &SoftwareVersion, int &ModelCode)
{
    // Both outputs start at -1 and are set only after both reads succeed; softwareVersionRead is
    // still emitted when the model read then fails.
    SoftwareVersion = -1;
    ModelCode = -1;
    const int version = ReadSoftwareVersion();
    if (version < 0)
        return;
    emit softwareVersionRead(version);
    const int model = ReadModelCode(quint8(m_link.CurrentDeviceAddress), nullptr);
    if (model < 0)
        return;
    emit modelCodeRead(model);
    SoftwareVersion = version;
    ModelCode = model;
    if (programOptions().ShowScanResultDialog)
        emit scanResultsReady();
}

bool DriveItemServices::ReadNodeSoftwareVersion(quint8 Address, quint16 &Version, const bool *Cancel)
{
    Currency value;
    if (!readItem(m_registers, Address, deiSoftwareVersion, value, kmoAutoIgnoreError, Cancel))
        return false;
    Version = quint16(value.truncated());
    return true;
}

bool DriveItemServices::WriteResetParameter(quint8 Code)
{
    // Nothing is written when enabling parameter writes fails.
    if (!EnableParameterWrite())
        return false;
    return WriteDependencyValue(m_registers, quint8(m_link.CurrentDeviceAddress), Tables().MonitorTable, Tables().ParameterTable,
                                deiResetParameter, Currency::fromWhole(Code), kmoAutoIgnoreError, nullptr);
}

void followScanResults(DriveItemServices &items, IScanResultsView &view, const QObject *context)
{
    // Each connection ends with context; view is captured by reference, so it must outlive
    // context.
    QObject::connect(&items, &DriveItemServices::softwareVersionRead, context,
                     [&view](int version) { view.ShowSoftwareVersion(version); });
    QObject::connect(&items, &DriveItemServices::modelCodeRead, context,
                     [&view](int model) { view.ShowModelCode(model); });
    QObject::connect(&items, &DriveItemServices::scanResultsReady, context, [&view] { view.ShowModal(); });
}

} // namespace q740
