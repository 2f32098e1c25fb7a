#pragma once

// The "Scan Results" window: the software version and model of the drive the model-selection
// window has just scanned, shown after the scan unless the user chose "Hide Dialog". Made once at
// start-up, kept on top of the other windows; the drive-item services fill and show it.

#include "session/DriveItemServices.h"
#include "session/ScanResultsController.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TWinV : public QDialog, public q740::IScanResultsView
{
    Q_OBJECT

public:
    // store: where the "Hide Dialog" choice is kept.
    TWinV(QWidget *parent, q740::ISettingsStore &store);
    ~TWinV() override;

    q740::ScanResultsController &Controller() { return m_controller; }

    void ShowSoftwareVersion(int SoftwareVersion) override;
    void ShowModelCode(int ModelCode) override;
    void ShowModal() override;

    QLabel *SoftwareVersionLabel() const { return m_version; }
    QLabel *SeriesLabel() const { return m_series; }
    QCheckBox *HideDialogBox() const { return m_hide; }
    QPushButton *CloseButton() const { return m_close; }

    // Every way of closing ("&Close", Escape, the close box) keeps the "Hide Dialog" choice.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    q740::ScanResultsController m_controller;
    QLabel *m_version = nullptr;
    QLabel *m_series = nullptr;
    QCheckBox *m_hide = nullptr;
    QPushButton *m_close = nullptr;
};
