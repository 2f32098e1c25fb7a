#pragma once

// The start-up wizard ("Start-up Wizard"): six steps through the basic settings of a drive (the
// application and its V/f pattern, the run and frequency sources, frequency limits and ramps, the
// digital inputs, the preset frequencies) and a transfer of them into the program's active
// parameter list. It sends nothing to the drive. Its rules live in QuickSetupController; the
// program keeps one instance and shows it modally with ShowModal(). Its pages are built when it is
// first shown.

#include "platform/DeferredDialog.h"
#include "app/dialogs/QuickSetupController.h"

#include <QClipboard>

#include <map>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TQuickSetup : public q740::DeferredDialog
{
    Q_OBJECT

public:
    // hooks: the main window's help and print services (empty: none, and the system's printing).
    // prompt: the wizard's messages and questions.
    TQuickSetup(QWidget *parent, q740::EditDialogHooks hooks, q740::IPrompt &prompt);
    ~TQuickSetup() override;

    // Shows the wizard modally; the rows it changed have their Refresh_Prm flag set.
    int ShowModal() { return exec(); }

    q740::QuickSetupController &Controller() { return m_controller; }
    // The controls, built first when they are not yet.
    QTabWidget *WizardPages()
    {
        ensureBuilt();
        return m_wizardPages;
    }
    QWidget *ButtonMenu()
    {
        ensureBuilt();
        return m_buttonMenu;
    }
    QGroupBox *VFPanel()
    {
        ensureBuilt();
        return m_vfPanel;
    }

    // Event handlers of the controls.
    void NextPageClick();
    void BackStepButtonClick();
    void TransferClick();
    void SpeedButton36Click();
    void HelpClick();
    void F3OKClick();

protected:
    void buildContents() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Editor;

    QWidget *addPage(const QString &name, const QString &caption, const QString &heading, const QString &explanation);
    // A bound control with its name label and (but for B009) its unit label, on one grid line.
    void addControl(QGridLayout *grid, int line, int column, const q740::WizardControl &control, int span = 1);
    QPushButton *addButton(QWidget *bar, const char *name, const QString &caption, const QString &hint);
    void buildStep1(QWidget *page);
    void buildStep2(QWidget *page);
    void buildStep3(QWidget *page);
    void buildStep4(QWidget *page);
    void buildStep5(QWidget *page);
    void buildStep6(QWidget *page);
    QGroupBox *addRadioGroup(QWidget *page, const QString &caption, const char *name, QButtonGroup *&group,
                             const q740::WizardRadio *radios, int count);
    // The window shows the controller's radio choices and labels, the V/f panel and the page.
    void showChoices();
    void WizardPagesChange(int index);
    // An edit box that has the focus is left before the page changes or the values are taken.
    void leaveFocusedEdit();
    // Leaving an edit box: its range check, and the note when it put the value back to a limit.
    void leaveEdit(QLineEdit *edit);
    // Pastes the clipboard's text (or the selection's) through the key filter.
    void pasteFiltered(QLineEdit *edit, QClipboard::Mode mode);
    void insertFiltered(QLineEdit *edit, const QString &text);

    q740::IPrompt &m_prompt;
    q740::QuickSetupController m_controller;
    QTabWidget *m_wizardPages = nullptr;
    QWidget *m_buttonMenu = nullptr;
    QLabel *m_rangeNote = nullptr;
    QGroupBox *m_vfPanel = nullptr;
    QRadioButton *m_appSelect1 = nullptr;
    QRadioButton *m_appSelect2 = nullptr;
    QRadioButton *m_appSelect3 = nullptr;
    QButtonGroup *m_runStopGroup = nullptr;
    QButtonGroup *m_referenceGroup = nullptr;
    QPushButton *m_nextStepButton = nullptr;
    QPushButton *m_backStepButton = nullptr;
    std::map<QString, std::unique_ptr<Editor>> m_editors;
    // Radio labels by their object name, with the button a click on them checks.
    std::map<QObject *, QAbstractButton *> m_radioLabels;
};
