#pragma once

// The "Selection" window: the drive model and software version the program works with, chosen
// from two drop-down lists or found by scanning the connected drive, applied with Accept. Its
// rules live in ModelSelection. The program keeps one instance from start-up to the end; the
// main window shows it through SelectModelAndVersion(), and the commands that must know the
// connected drive use its scan and Transfer_ScanData_to_Table(). Its controls are built when it is
// first shown (or ensureBuilt() is called); until then the controller's view is the window's.

#include "app/dialogs/ModelSelection.h"
#include "platform/DeferredDialog.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;

class TCtrlMeth : public q740::DeferredDialog
{
    Q_OBJECT

public:
    // scan: the link's drive scan (SerialSetupController::Scan()); null for a window without a
    // link. prompt: the selection's messages and questions. The lists are filled from the
    // version and model tables here, so the tables must be built first.
    TCtrlMeth(q740::DriveScan *scan, QWidget *parent, q740::IPrompt &prompt);

    ModelSelection &controller() { return m_controller; }

    // Shows the window modally; true when the user accepted a selection (SelectionCancelled is
    // false), which the tables are then built for.
    bool SelectModelAndVersion();

    // The drive scan and the hand-over of its result (see ModelSelection).
    bool scandriveprocedure(quint16 MODE) { return m_controller.scandriveprocedure(MODE); }
    bool Transfer_ScanData_to_Table() { return m_controller.Transfer_ScanData_to_Table(); }
    bool SelectionCancelled() const { return m_controller.SelectionCancelled(); }
    // Scan and Accept without showing the window; false when the change the scan found was
    // refused or could not be applied.
    bool ScanAndAcceptSelection() { return m_controller.ScanAndAccept(); }

    // Event handlers of the controls.
    void SCANDRIVEClick();
    void CTRLOKClick();
    void CANCELClick();
    void HELPClick();

protected:
    void buildContents() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormShow();
    void FormClose();
    void FormDeactivate();
    // Whether window belongs to this one: this window itself, a window parented to it, or any
    // window while something this window started is showing its own.
    bool isOwnWindow(QWidget *window) const;
    void showView();
    QPushButton *addButton(const char *name, const QString &caption);

    ModelSelection m_controller;
    QComboBox *m_DriveType = nullptr;
    QComboBox *m_FLASHNO = nullptr;
    QPushButton *m_ScanDrive = nullptr;
    QPushButton *m_CtrlOK = nullptr;
    QPushButton *m_Cancel = nullptr;
    QPushButton *m_Help = nullptr;
    QLabel *m_Label1 = nullptr;
    QLabel *m_SoftwareLabel = nullptr;
    bool m_deactivationPending = false;
    bool m_listsMade = false; // the tables gave the lists when the window was made
};
