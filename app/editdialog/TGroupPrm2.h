#pragma once

// The parameter edit dialog ("Q740 Parameters"): one parameter of ParameterTable with its edit box
// or drop-down list, its range hint and unit, and the buttons Save Working Value (offline) or Write
// to Q740 and Save Working Value (online), Default, Cancel, Help and Print. Its page is built anew
// at every opening; its rules live in ParameterEditController.
//
// The overview grid opens it with EditParameter(row) (after refusing read-only parameters and
// those that need factory access) and then redraws the rows whose Refresh_Prm flag the dialog set.
// The dialog is made at start-up but its controls are built at its first fill or show.

#include "app/editdialog/ParameterEditController.h"
#include "model/VarDriveUi.h"
#include "platform/DeferredDialog.h"

#include <memory>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TGroupPrm2 : public q740::DeferredDialog
{
    Q_OBJECT

public:
    // prompt: the dialog's messages and questions. drive: the write services (not owned; null
    // until the link is there: a write then only saves). hooks: the main window's help and print
    // services (empty: none, and the system's printing).
    TGroupPrm2(QWidget *parent, q740::IPrompt &prompt, q740::IParameterWriteServices *drive = nullptr,
               q740::EditDialogHooks hooks = {});
    ~TGroupPrm2() override;

    void setWriteServices(q740::IParameterWriteServices *drive) { m_controller.setWriteServices(drive); }

    // Edits the parameter at row: builds its page and shows the first page modally. Returns
    // QDialog::Accepted when the value was saved (or written), Rejected otherwise; the rows whose
    // values changed have their Refresh_Prm flag set.
    int EditParameter(int row);

    // Builds the page for the parameter at prm_index; highlight draws its label in red.
    void FillControls(int prm_index, bool highlight);
    void SaveControls() { m_controller.SaveControls(); }
    void set_fields(int mode) { m_controller.set_fields(mode); }

    q740::ParameterEditController &Controller() { return m_controller; }
    // Null until the dialog is built.
    QTabWidget *ParameterTabs() const { return m_parameterTabs; }
    // Entry 1 of the dialog's editors; PrmEditCount() says whether it is in use.
    const TPrmEdit &PrmEdit() const { return m_prmEdit; }
    int PrmEditCount() const { return m_controller.PrmEditCount(); }

protected:
    void buildContents() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing (any way) stores nothing more when the focus leaves the editor.
    void done(int result) override;

private:
    // When the box holds a number outside the parameter's range: puts it back to the limit, shows
    // the note (the separator hint goes) and returns true. Save and Write then stop for this click.
    bool clampWithNote();
    class Editor;

    void buildButtons();
    void clearPage();
    void updateButtons();

    void SavePrmButtonClick();
    void WriteToDriveClick();
    void btnDefaultClick();
    void ESCCANCELClick();
    void Help_ButtonClick();
    void Print_ButtonClick();
    void UpdateDependencies_Field();
    bool separatorKeyDropped(QObject *edit, const QKeyEvent *key);
    void setSeparatorHint(bool shown);
    bool separatorHintShown();

    q740::IPrompt &m_prompt;
    q740::ParameterEditController m_controller;
    QTabWidget *m_parameterTabs = nullptr;
    QPushButton *m_savePrmButton = nullptr;
    QPushButton *m_writeToDrive = nullptr;
    QPushButton *m_btnDefault = nullptr;
    QPushButton *m_escCancel = nullptr;
    QPushButton *m_helpButton = nullptr;
    QPushButton *m_bitBtn2 = nullptr; // the second help button
    QPushButton *m_bitBtn1 = nullptr; // print
    // Holders of the fonts of the run-time labels, lists and edit boxes.
    QLabel *m_fontLabel = nullptr;
    QLabel *m_fontCombo = nullptr;
    QLabel *m_fontEdit = nullptr;

    TPrmEdit m_prmEdit;
    std::unique_ptr<Editor> m_editor;
    // Shown while a decimal separator of the other convention was dropped from the box: the value
    // there is then not what the user meant, so it is not saved. A limit put into the box ends it.
    QLabel *m_separatorHint = nullptr;
    // Shown beside the box when a typed value was put back to its range's limit, so the user sees
    // the change (and whether the range is an estimate) before anything is saved or sent.
    QLabel *m_rangeNote = nullptr;
    bool m_rangeNoteFresh = false; // the note came with the click that is being handled
    bool m_closing = false;
};
