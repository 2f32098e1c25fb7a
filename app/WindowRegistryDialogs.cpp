// The dialogs of the application in the window registry: the update dialog, the parameter
// dialogs (search, edit, start-up wizard, factory reset, drive set-up examples), the program
// properties, the selection, the information windows and the keypad's warning.
#include "app/WindowRegistry.h"

#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/MainFormPeers.h"
#include "app/dialogs/TConnectedWindow.h"
#include "app/dialogs/TCtrlMeth.h"
#include "app/dialogs/TDlg1.h"
#include "app/dialogs/TInitMode2.h"
#include "app/dialogs/TPSetup.h"
#include "app/dialogs/TQuickSetup.h"
#include "app/dialogs/TSearchIt.h"
#include "app/dialogs/TShowMessageBb.h"
#include "app/dialogs/TTerminalConnections.h"
#include "app/dialogs/TUpdateAvailableDialog.h"
#include "app/dialogs/TUserInformation.h"
#include "app/dialogs/TUserInformation2.h"
#include "app/dialogs/TWarning.h"
#include "app/dialogs/TWinV2.h"
#include "app/editdialog/EditDialogHooks.h"
#include "app/editdialog/TGroupPrm2.h"
#include "app/editdialog/TransmitParameterWriter.h"
#include "model/InitF.h"
#include "platform/AppFolders.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"

#include <QCoreApplication>

namespace q740 {

namespace {

// The parameter dialogs call only the help on the main window.
EditDialogHooks helpOnly(std::function<void(const QString &topic)> help)
{
    EditDialogHooks hooks;
    hooks.GetHelp = std::move(help);
    return hooks;
}

} // namespace

TUpdateAvailableDialog *WindowRegistry::updateAvailableDialog()
{
    return madeAs<TUpdateAvailableDialog>(WindowId::UpdateAvailableDialog);
}
TInitMode *WindowRegistry::initMode() { return madeAs<TInitMode>(WindowId::InitMode); }
TSearchIt *WindowRegistry::searchIt() { return madeAs<TSearchIt>(WindowId::SearchIt); }
TUserInformation2 *WindowRegistry::reportInfo() { return madeAs<TUserInformation2>(WindowId::UserInformation2); }
TWarning *WindowRegistry::warning() { return madeAs<TWarning>(WindowId::Warning); }
TQuickSetup *WindowRegistry::quickSetup() { return madeAs<TQuickSetup>(WindowId::QuickSetup); }
TGroupPrm2 *WindowRegistry::editDialog() { return madeAs<TGroupPrm2>(WindowId::GroupPrm2); }
TConnectedWindow *WindowRegistry::connectedWindow() { return madeAs<TConnectedWindow>(WindowId::ConnectedWindow); }
TTerminalConnections *WindowRegistry::terminalConnections()
{
    return madeAs<TTerminalConnections>(WindowId::TerminalConnections);
}
TPSetup *WindowRegistry::programProperties() { return madeAs<TPSetup>(WindowId::PSetup); }
TCtrlMeth *WindowRegistry::selection() { return madeAs<TCtrlMeth>(WindowId::CtrlMeth); }

TSearchIt *WindowRegistry::searchItIfMade() const
{
    return madeIfAny<TSearchIt>(WindowId::SearchIt);
}

quint8 WindowRegistry::ShowInitMode()
{
    TInitMode *window = initMode();
    if (!window)
        return 0;
    window->exec();
    return window->InitializationCode();
}

bool WindowRegistry::ShowKeypadWarning()
{
    TWarning *window = warning();
    return window && window->Ask();
}

void WindowRegistry::ShowDriveSetupExamples()
{
    showModal(terminalConnections());
}

void WindowRegistry::ShowQuickSetup()
{
    showModal(quickSetup());
}

QWidget *WindowRegistry::makeUpdateAvailableDialog(const Entry &)
{
    auto *dialog = new TUpdateAvailableDialog(mainForm(), *m_store, *m_prompt);
    UpdateAvailableController &update = dialog->controller();
    MainFormLifecycle *lifecycle = m_lifecycle.get();
    update.setProgramVersion(QString::fromLatin1(MainFormLifecycle::kProgramVersion));
    update.setInstaller(UpdateInstaller(QCoreApplication::applicationFilePath(), AppFolders::programFolder()));
    update.setCloseQuery([lifecycle] { return lifecycle->FormCloseQuery(); });
    // The closing questions were answered before the install: the program ends without them
    // and main starts it again.
    update.setRestart([lifecycle] {
        lifecycle->FormClose();
        qApp->setProperty(kRestartProperty, true);
        QCoreApplication::exit(0);
    });
    return dialog;
}

QWidget *WindowRegistry::makeUserInformation(const Entry &)
{
    return new TUserInformation(*m_prompt, mainForm());
}

// Made and kept, but no command shows it (as InitMode2, ShowMessageBb and WinV2).
QWidget *WindowRegistry::makeDlg1(const Entry &)
{
    return new TDlg1(mainForm());
}

QWidget *WindowRegistry::makeInitMode(const Entry &)
{
    return new TInitMode(*m_prompt, mainForm());
}

QWidget *WindowRegistry::makeSearchIt(const Entry &)
{
    auto *search = new TSearchIt(mainForm());
    // The text of the last search, kept by the main window until this window exists.
    search->setSearchText(m_peers->ParameterSearchText());
    return search;
}

QWidget *WindowRegistry::makeUserInformation2(const Entry &)
{
    return new TUserInformation2(mainForm());
}

QWidget *WindowRegistry::makeWinV2(const Entry &)
{
    return new TWinV2(mainForm());
}

QWidget *WindowRegistry::makeWarning(const Entry &)
{
    return new TWarning(mainForm(), *m_store);
}

QWidget *WindowRegistry::makeShowMessageBb(const Entry &)
{
    return new TShowMessageBb(mainForm());
}

QWidget *WindowRegistry::makeQuickSetup(const Entry &)
{
    auto *wizard = new TQuickSetup(mainForm(), helpOnly(helpHook()), *m_prompt);
    wizard->Controller().setLineHolder(&m_session.Scheduler());
    return wizard;
}

QWidget *WindowRegistry::makeGroupPrm2(const Entry &)
{
    // Single values go to the drive through the parameter transfer, with its drive check.
    m_parameterWriter = std::make_unique<TransmitParameterWriter>(*m_transmit, *m_statusWin);
    auto *dialog = new TGroupPrm2(mainForm(), *m_prompt, m_parameterWriter.get(), helpOnly(helpHook()));
    dialog->Controller().setLineHolder(&m_session.Scheduler());
    return dialog;
}

QWidget *WindowRegistry::makeConnectedWindow(const Entry &)
{
    return new TConnectedWindow(mainForm());
}

QWidget *WindowRegistry::makeInitMode2(const Entry &)
{
    return new TInitMode2(mainForm());
}

QWidget *WindowRegistry::makeTerminalConnections(const Entry &)
{
    return new TTerminalConnections(mainForm(), helpOnly(helpHook()), *m_prompt);
}

QWidget *WindowRegistry::makePSetup(const Entry &)
{
    auto *window = new TPSetup(mainForm(), *m_store, *m_prompt);
    window->controller().setDialogHooks(m_dialogHooks);
    return window;
}

QWidget *WindowRegistry::makeCtrlMeth(const Entry &)
{
    // The selection window's scan is the session's; its lists follow the scans from now on.
    auto *window = new TCtrlMeth(&m_session.Scan(), mainForm(), *m_prompt);
    window->controller().setDialogHooks(m_dialogHooks);
    window->controller().setLineHolder(&m_session.Scheduler());
    MainFormLifecycle *lifecycle = m_lifecycle.get();
    MainFormPeers *peers = m_peers.get();
    window->controller().setLinkSettingsCommand([lifecycle] { lifecycle->SerialSetup1Click(); });
    window->controller().setSaveProject([peers] { return peers->SaveProjectAs(); });
    return window;
}

} // namespace q740
