/*
 * Implements the main window's peer interfaces over the concrete MainForm and the WindowRegistry:
 * each call the lifecycle makes is passed on to the widget, dialog, command object or table
 * function that does the work. Most windows are looked up in the registry on each call and may be
 * absent; the forwarder then does nothing or returns a fixed fallback (false, a no-answer code,
 * the kept search text), while ScanDrive falls back to the session's own scan. The backup question
 * and the scan window are made for one call and freed afterwards. On a first start the update
 * check is put off until the main window's first frame, and the start-up question timer is paused
 * around it.
 */
#include "app/MainFormPeers.h"

#include "app/DriveCommands.h"
#include "app/FirstFrameProbe.h"
#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/StartupSequence.h"
#include "app/TLoading.h"
#include "app/WelcomePage.h"
#include "app/WindowRegistry.h"
#include "app/dialogs/TBackupView.h"
#include "app/dialogs/TConnectedWindow.h"
#include "app/dialogs/TCtrlMeth.h"
#include "app/dialogs/TPSetup.h"
#include "app/dialogs/TSearchIt.h"
#include "app/dialogs/TUpdateAvailableDialog.h"
#include "app/grid/ParameterOverview.h"
#include "app/project/ProjectCommands.h"
#include "foundation/instruments/Led.h"
#include "model/GaugeTr.h"
#include "model/TransferState.h"
#include "platform/IPrompt.h"
#include "plc/ladder/VarPlc.h"
#include "plc/editor/PLCForm.h"
#include "session/NetScan.h"
#include "session/SerialSetup.h"
#include "session/DriveSession.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDriveState.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonSkin.h"
#include "platform/ribbon/TreeComboBox.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

namespace q740 {

// The network tree wraps the form's network combo, so the scan window can fill the network bar
// through it.
MainFormPeers::MainFormPeers(MainForm &form, WindowRegistry &windows)
    : m_form(form)
    , m_windows(windows)
    , m_networkTree(form.networkCombo())
{
    // The application's help file, set by the start-up sequence before the windows are made.
    const QString helpFile = qApp->property("HelpFile").toString();
    // An empty or unset property falls back to the start-up sequence's built-in help file name.
    m_help.setChmFile(helpFile.isEmpty() ? QString::fromLatin1(StartupSequence::kHelpFile) : helpFile);
}

// ---- The main window -----------------------------------------------------------------------

void MainFormPeers::selectHomeTab()
{
    // Tab 0 is taken as the home tab; FormShow selects it both before and after the skin and
    // caption are applied.
    m_form.ribbon()->setCurrentIndex(0);
}

void MainFormPeers::applySkin()
{
    // The skin follows the program folder, so two installs of the program can look different.
    const QString skin = MainForm::skinForProgramFolder(programOptions().ProgramFolder);
    // The splash window chose the same skin at start; a skin is applied to the whole program,
    // so it is only applied again when it differs.
    if (RibbonSkin::current().name != skin)
        RibbonSkin::named(skin).apply(*qApp);
}

void MainFormPeers::setCaption(const QString &caption)
{
    m_form.setWindowTitle(caption);
}

void MainFormPeers::setWebLinks()
{
    m_form.welcomePage()->setWebAddress(QString::fromLatin1(MainForm::kMakerWebAddress));
}

void MainFormPeers::setNetworkText(const QString &text)
{
    m_form.networkCombo()->setText(text);
}

void MainFormPeers::ShowWelcomeScreen()
{
    m_form.ShowWelcomeScreen();
}

void MainFormPeers::setNetworkBarVisible(bool visible)
{
    m_form.setNetworkBarVisible(visible);
}

void MainFormPeers::showStatusPanels(const StatusPanelState &state)
{
    m_form.showStatusPanels(state);
}

QString MainFormPeers::updateNoticeText() const
{
    return m_form.updateNoticeText();
}

void MainFormPeers::setUpdateNoticeText(const QString &text)
{
    m_form.setUpdateNoticeText(text);
}

void MainFormPeers::setUpdateNoticeVisible(bool visible)
{
    m_form.setUpdateNoticeVisible(visible);
}

void MainFormPeers::blinkHeartbeat(bool answered)
{
    // Shown on every poll, answered or not. An answer flips the lamp, so it blinks at the
    // heartbeat rate; for example, answers on three polls in a row give lit, dark, lit. A poll
    // without an answer forces it dark.
    m_form.heartbeat()->show();
    if (answered)
        m_form.heartbeat()->toggle();
    else
        m_form.heartbeat()->setLit(false);
}

void MainFormPeers::hideBackstage()
{
    m_form.hideBackstage();
}

void MainFormPeers::processEvents()
{
    QApplication::processEvents();
}

// ---- The splash window ---------------------------------------------------------------------

void MainFormPeers::setSplashUpdateLabelVisible(bool visible)
{
    // The splash may already be gone by the time this runs; a null window makes the call a no-op.
    if (TLoading *splash = m_windows.Loading())
        splash->lblUpdateSplash()->setVisible(visible);
}

void MainFormPeers::hideSplash()
{
    if (TLoading *splash = m_windows.Loading())
        splash->hide();
}

// ---- The link settings window ----------------------------------------------------------------

TSerialSetup *MainFormPeers::serialSetup() const
{
    return m_windows.serialSetup();
}

void MainFormPeers::Load_Baud()
{
    // A missing link window leaves the baud rate unloaded here and unsaved in Save_Baud.
    if (TSerialSetup *link = serialSetup())
        link->Load_Baud();
}

void MainFormPeers::Save_Baud()
{
    if (TSerialSetup *link = serialSetup())
        link->Save_Baud();
}

void MainFormPeers::ShowSerialSetup()
{
    if (TSerialSetup *link = serialSetup())
        link->exec();
}

// ---- The update dialog ---------------------------------------------------------------------

TUpdateAvailableDialog *MainFormPeers::updateDialog() const
{
    return m_windows.updateAvailableDialog();
}

bool MainFormPeers::initializeAutoUpdate()
{
    TUpdateAvailableDialog *dialog = updateDialog();
    // Without the dialog the splash's update label is hidden, because false is returned.
    if (!dialog)
        return false;
    const UpdateServerSettings server = dialog->controller().storedServer();
    dialog->initializeAU(QString::fromLatin1(MainFormLifecycle::kSettingsPath),
                         QString::fromLatin1(MainFormLifecycle::kTitle), server.userName, server.password,
                         server.url, server.startKey);
    // The result only says whether notifications are on, not whether an update exists.
    return dialog->boolAutoUpdateNotificationEnabled();
}

bool MainFormPeers::CheckForUpdateAuto(bool force, std::function<void()> onUpdateAvailable)
{
    TUpdateAvailableDialog *dialog = updateDialog();
    if (!dialog)
        return false;
    // After the first start the check runs at once, and its result becomes the notice's visibility
    // in FormShow.
    if (!dialog->controller().AuFirstTimeStart)
        return dialog->CheckForUpdateAuto(force, std::move(onUpdateAvailable));
    // The first-start notice stands over the main window: it waits until the window has put its
    // first frame on the screen, and the splash must not cover it meanwhile. The check that
    // follows it tells of an update through onUpdateAvailable.
    hideSplash();
    // If the dialog is deleted before the first frame, this pointer goes null and the callback
    // stops.
    QPointer<TUpdateAvailableDialog> notice = dialog;
    MainFormLifecycle *lifecycle = m_windows.lifecycle();
    // The probe's QPointer is shared with the callback it runs, so the callback can dispose of its
    // own probe; the pointer is null if the probe was already destroyed.
    auto probe = std::make_shared<QPointer<QObject>>();
    *probe = new FirstFrameProbe(m_form, [probe, notice, lifecycle, force,
                                          onUpdateAvailable = std::move(onUpdateAvailable)] {
        // deleteLater is used because this code is running inside the probe.
        if (*probe)
            (*probe)->deleteLater();
        if (!notice)
            return;
        // The start-up questions come after the notice is closed, not over it.
        QTimer *questions = lifecycle ? &lifecycle->Timer1() : nullptr;
        // Timer1 is only running if FormShow armed it after this call returned. Stopping it and
        // restarting it afterwards gives the full 500 ms delay again once the notice is closed.
        const bool armed = questions && questions->isActive();
        if (armed)
            questions->stop();
        notice->CheckForUpdateAuto(force, onUpdateAvailable);
        if (armed)
            questions->start();
    });
    (*probe)->setParent(&m_form);
    // Nothing is available yet, so the status-bar notice stays hidden until onUpdateAvailable
    // shows it.
    return false;
}

void MainFormPeers::ShowUpdateDialog()
{
    if (TUpdateAvailableDialog *dialog = updateDialog())
        dialog->ShowUpdateDialog(QString());
}

// ---- Tables --------------------------------------------------------------------------------

bool MainFormPeers::BuildAllTables(int mode)
{
    // FormShow passes 1; the mode is narrowed to a byte.
    return ::BuildAllTables(quint8(mode), m_windows.prompt());
}

void MainFormPeers::FreeParameterTables()
{
    ::FreeParameterTables();
}

// ---- Project files -------------------------------------------------------------------------

bool MainFormPeers::OpenProjectFile(const QString &fileName)
{
    ProjectCommands *project = m_windows.projectCommands();
    // Without the project commands, open and save report failure; FormCloseQuery then keeps the
    // window open.
    return project && project->OpenProjectFile(fileName);
}

bool MainFormPeers::SaveProjectAs()
{
    ProjectCommands *project = m_windows.projectCommands();
    return project && project->SaveProjectAs();
}

void MainFormPeers::SaveRecentDocuments()
{
    if (ProjectCommands *project = m_windows.projectCommands())
        project->SaveRecentDocuments();
}

// ---- Drive commands ------------------------------------------------------------------------

void MainFormPeers::OLNClick()
{
    // The drive commands may not be set yet; until then these calls are dropped.
    if (m_commands)
        m_commands->OLNClick();
}

void MainFormPeers::QuickClick()
{
    if (m_commands)
        m_commands->windows().QuickClick();
}

void MainFormPeers::SaveBackupFile()
{
    if (m_commands)
        m_commands->SaveBackupFile();
}

bool MainFormPeers::TransferRunning() const
{
    // The IfMade lookup does not create the transfer window; a visible window counts as a running
    // transfer even when the state says otherwise.
    const QWidget *transfer = m_windows.transferWindowIfMade();
    return transferState().TransferRunning() || (transfer && transfer->isVisible());
}

// ---- Model and software-version selection ------------------------------------------------------

TCtrlMeth *MainFormPeers::selection() const
{
    return m_windows.selection();
}

bool MainFormPeers::ShowSelection()
{
    TCtrlMeth *window = selection();
    // True means cancelled. A missing window counts as cancelled, so Timer1Timer returns before
    // the quick-setup question.
    return !window || !window->SelectModelAndVersion();
}

bool MainFormPeers::ScanDrive()
{
    if (TCtrlMeth *window = selection())
        return window->scandriveprocedure(1);
    // Without the selection window, the session's scanner runs the same procedure with the same
    // argument.
    return m_windows.session().Scan().scandriveprocedure(1);
}

void MainFormPeers::Transfer_ScanData_to_Table()
{
    if (TCtrlMeth *window = selection())
        window->Transfer_ScanData_to_Table();
}

void MainFormPeers::ScanAndAcceptSelection()
{
    if (TCtrlMeth *window = selection())
        window->ScanAndAcceptSelection();
}

// ---- Network scan, dialogs, help -----------------------------------------------------------

void MainFormPeers::ShowScanDialog()
{
    // The scan window is made for the scan and freed afterwards; it fills the network bar's tree.
    ::ShowScanDialog(m_windows.session(), &m_networkTree, &m_form);
}

int MainFormPeers::ShowConnectedWindow(const QString &comment, const QString &comment2)
{
    if (TConnectedWindow *window = m_windows.connectedWindow())
        return window->Ask(comment, comment2);
    // Only kConnectedYes leads Timer1Timer online, so without the window the start-up questions
    // skip the link setup.
    return kConnectedNoAnswer;
}

bool MainFormPeers::AskBackup(int kind)
{
    // Created for the question and freed afterwards.
    return TBackupView::Ask(kind, &m_form);
}

void MainFormPeers::ShowProgramProperties()
{
    if (TPSetup *window = m_windows.programProperties())
        window->ShowModal();
}

QString MainFormPeers::ParameterSearchText() const
{
    const TSearchIt *search = m_windows.searchItIfMade();
    // Until the search window is made, the text kept from the settings is returned, so FormClose
    // writes back what FormShow read.
    return search ? search->SearchText() : m_searchText;
}

void MainFormPeers::setParameterSearchText(const QString &text)
{
    // Kept here until the search window exists; it takes the text when it is made.
    m_searchText = text;
    // A window made later takes m_searchText when it is created.
    if (TSearchIt *search = m_windows.searchItIfMade())
        search->setSearchText(text);
}

void MainFormPeers::HelpTopic(const QString &topic)
{
    m_help.HelpTopic(topic);
}

// ---- PLC editor ----------------------------------------------------------------------------

void MainFormPeers::FreeRecentPlcFiles()
{
    m_windows.plcState().FreeRecentPlcFiles();
}

bool MainFormPeers::OfferToSavePlcWork()
{
    // Without the editor there is no ladder drawn: making it now would only cost time at the end.
    TPLCForm1 *editor = m_windows.plcEditorIfMade();
    // Without an editor there is nothing to ask, so closing goes on.
    return !editor || editor->AskSavePlcLogic();
}

} // namespace q740
