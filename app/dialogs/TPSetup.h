#pragma once

// The "Program Properties" dialog: the program options as check boxes on tabbed pages, the number
// of nodes a network scan tries, and the update check setting. Its rules live in ProgramProperties;
// creating the dialog loads the options into programOptions(). The controls are built when the
// dialog is first shown (or ensureBuilt() is called, or a handler of the controls runs).

#include "app/dialogs/ProgramProperties.h"
#include "platform/DeferredDialog.h"

#include <QMap>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TLink;

class TPSetup : public q740::DeferredDialog
{
    Q_OBJECT

public:
    // store, prompt: where the options are kept and the questions asked.
    TPSetup(QWidget *parent, q740::ISettingsStore &store, q740::IPrompt &prompt);

    // Shows the dialog modally; the options are in programOptions() afterwards.
    int ShowModal() { return exec(); }

    ProgramProperties &controller() { return m_controller; }
    TReg &REGIST() { return m_controller.REGIST(); }

    void FormShow();
    void SaveSetupClick();
    void CancelSetupClick();
    void NextStepButtonClick();
    void BackStepButtonClick();
    void HelpClick();
    void SCANNODEExit();
    void URLClick();

protected:
    void buildContents() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *addPage(const QString &name, const QString &caption);
    QCheckBox *addCheckBox(QWidget *page, const ProgramPropertyOption &option);
    QPushButton *addButton(QWidget *bar, const QString &name, const QString &caption, const QString &hint);
    void stepPage(int direction);
    ProgramPropertiesValues controlValues() const;

    ProgramProperties m_controller;
    QString m_scanNodeText; // the node count loaded when the dialog was made
    QTabWidget *m_SetupTabs = nullptr;
    QMap<QString, QAbstractButton *> m_optionControls; // by settings value name
    QRadioButton *m_L25 = nullptr;
    QLineEdit *m_SCANNODE = nullptr;
    QCheckBox *m_L60 = nullptr;
    TLink *m_URL = nullptr;
};
