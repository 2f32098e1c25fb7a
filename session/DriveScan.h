#pragma once

// The drive scan: asks the drive at CurrentDeviceAddress for its software version and model and
// finds them in the program's version and model lists. Every command that must know the
// connected drive runs it (MODE 1: the result is recorded in SelectionVersionIndex and
// SelectionModelIndex); the selection window's Scan button runs it with MODE 0, which moves the
// window's lists to the drive found instead. The scan records ScannedSoftwareNumber,
// ScannedModelCode and ScannedControlMode.

#include <QObject>

struct LinkState;

namespace q740 {

class DriveItemServices;
class IPrompt;

// What the scan needs of the selection window: its buttons and its two lists.
class ISelectionLists
{
public:
    virtual ~ISelectionLists() = default;
    // "&Accept", "&Cancel" and "&Scan".
    virtual void SetScanButtonsEnabled(bool Enabled) = 0;
    // The software-version list's item (a FlashVersionTable index).
    virtual void SetVersionItem(int Index) = 0;
    // The model list's item (a 0-based DriveModelTable position).
    virtual void SetModelItem(int Index) = 0;
};

class DriveScan : public QObject
{
    Q_OBJECT

public:
    // prompt: where a drive the program does not support is reported.
    DriveScan(DriveItemServices &items, IPrompt &prompt, QObject *parent = nullptr)
        : QObject(parent), m_items(items), m_prompt(prompt)
    {
    }

    static constexpr const char *kVersionNotSupported = "Software Version not supported by program.";
    static constexpr const char *kModelNotSupported = "Q740 type not supported by program.";

    // True when the drive answered and both its software version and its model are in the
    // program's lists. A drive that does not answer gives false without a message; an unknown
    // version or model is told and gives false.
    bool scandriveprocedure(quint16 MODE);

    // The software number the drive reported in the last scan, also in standard-software mode
    // (where ScannedSoftwareNumber becomes 0); -1 when it did not answer.
    int ReportedSoftwareNumber() const { return m_reportedSoftwareNumber; }
    // The session's link state the scan fills.
    LinkState &link() const;

signals:
    // The selection window's buttons are disabled while the drive is asked, and enabled again.
    void scanButtonsEnabledChanged(bool Enabled);
    // The version and model lists' items for the drive found (MODE 0, and the version item in
    // standard-software mode).
    void versionItemFound(int Index);
    void modelItemFound(int Index);

private:
    bool scan(quint16 mode);

    DriveItemServices &m_items;
    IPrompt &m_prompt;
    int m_reportedSoftwareNumber = -1;
};

// The selection window's lists follow the scan, for as long as context lives.
void followSelectionLists(DriveScan &scan, ISelectionLists &lists, const QObject *context);

} // namespace q740
