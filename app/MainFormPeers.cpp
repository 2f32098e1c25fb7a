#include "app/MainFormPeers.h"

#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/StandInWindow.h"
#include "app/TLoading.h"
#include "app/WelcomePage.h"
#include "app/WindowRegistry.h"
#include "app/dialogs/DialogAnswers.h"
#include "app/dialogs/TBackupView.h"
#include "app/dialogs/TConnectedWindow.h"
#include "app/dialogs/TPSetup.h"
#include "app/dialogs/TUserInformation.h"
#include "app/grid/ParameterOverview.h"
#include "model/FileDrive.h"
#include "model/VarDriveValues.h"
#include "platform/IPrompt.h"
#include "platform/Services.h"
#include "link/SerialSetup.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "platform/ribbon/LedIndicator.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonSkin.h"
#include "platform/ribbon/TreeComboBox.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QToolBar>

namespace q740 {

MainFormPeers::MainFormPeers(MainForm &form, WindowRegistry &windows)
    : m_form(form)
    , m_windows(windows)
{
}

void MainFormPeers::showStandIn(const char *instance) const
{
    if (StandInWindow *window = m_windows.standIn(QString::fromLatin1(instance)))
        window->ShowModal();
}

// ---- The main window -----------------------------------------------------------------------

void MainFormPeers::selectHomeTab()
{
    m_form.ribbon()->setCurrentIndex(0);
}

void MainFormPeers::applySkin()
{
    const QString skin = MainForm::skinForProgramFolder(ProgramOptions().ProgramFolder);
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

void MainFormPeers::blinkHeartbeat()
{
    m_form.heartbeat()->show();
    m_form.heartbeat()->toggle();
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
    return qobject_cast<TSerialSetup *>(m_windows.window(QStringLiteral("SerialSetup")));
}

void MainFormPeers::Load_Baud()
{
    if (TSerialSetup *link = serialSetup())
        link->Load_Baud();
}

void MainFormPeers::Save_Baud()
{
    if (TSerialSetup *link = serialSetup())
        link->Save_Baud();
}

bool MainFormPeers::IsMultiDrop() const
{
    const TSerialSetup *link = serialSetup();
    return link && link->IsMultiDrop();
}

bool MainFormPeers::IsConnected() const
{
    const TSerialSetup *link = serialSetup();
    return link && link->IsConnected();
}

bool MainFormPeers::LinkOpen() const
{
    const TSerialSetup *link = serialSetup();
    return link && link->LinkOpen();
}

void MainFormPeers::Close_Communications()
{
    if (TSerialSetup *link = serialSetup())
        link->Close_Communications();
}

void MainFormPeers::ShowSerialSetup()
{
    if (TSerialSetup *link = serialSetup())
        link->exec();
}

bool MainFormPeers::ReadNodeSoftwareVersion(quint8 address, quint16 &version)
{
    version = 0;
    TSerialSetup *link = serialSetup();
    return link && link->Controller().DriveItems().ReadNodeSoftwareVersion(address, version);
}

// ---- The update dialog (stand-in: no update check in this version) ------------------------

bool MainFormPeers::initializeAutoUpdate()
{
    return false;
}

bool MainFormPeers::CheckForUpdateAuto(bool force)
{
    Q_UNUSED(force);
    return false;
}

void MainFormPeers::ShowUpdateDialog()
{
    showStandIn("UpdateAvailableDialog");
}

// ---- Tables --------------------------------------------------------------------------------

bool MainFormPeers::BuildAllTables(int mode)
{
    return ::BuildAllTables(quint8(mode));
}

void MainFormPeers::FreeParameterTables()
{
    ::FreeParameterTables();
}

// ---- Project files -------------------------------------------------------------------------

bool MainFormPeers::OpenProjectFile(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (!file.isFile()) {
        Services::prompt().inform(QStringLiteral("The file you are trying to load does not exist!"));
        return false;
    }
    // A PLC project (the extension exactly as written) goes to the PLC editor, which stands in
    // until it is built.
    if (fileName.endsWith(QStringLiteral(".Q740PLC"), Qt::CaseSensitive)) {
        m_pendingPlcFile = fileName;
        showStandIn("PLCForm1");
        return false;
    }
    // The loader leaves everything as it was when the file cannot be loaded, and has said why.
    if (LoadDriveFile(fileName, TDriveFileVariant::Project) != TDriveFileLoad::Loaded)
        return false;
    m_form.setWindowTitle(QStringLiteral("Q740 Software: ") + file.fileName());
    ParameterOverview *page = m_windows.parameterOverview();
    if (page) {
        ParameterOverviewController &overview = page->controller();
        overview.Update_Parameter_Table(overview.selectedStateIndex(), 1, ProjectState().ReportType, true);
    }
    const TProgramOptions &options = ProgramOptions();
    if (options.OpenOverviewAfterRead && DriveState().FileInfoLineCount > 0) {
        DialogAnswers().ProjectInfoViewOnly = true;
        if (options.OpenUserInfoAfterLoad) {
            if (auto *info = qobject_cast<TUserInformation *>(m_windows.window(QStringLiteral("UserInformation"))))
                info->ShowModal();
        }
    }
    RecalcUnitDependencies();
    if (options.OpenOverviewAfterLoad && page)
        page->controller().MemorySettings1Click();
    return true;
}

bool MainFormPeers::SaveProjectAs()
{
    return false;
}

void MainFormPeers::SaveRecentDocuments() {}

// ---- Drive commands ------------------------------------------------------------------------

void MainFormPeers::OLNClick()
{
    // The online/offline switch without the questions that follow going online (those belong
    // to the drive commands).
    BusyScope busy;
    if (LinkState().DriveOnline) {
        Close_Communications();
        m_form.setNetworkBarVisible(false);
    } else if (m_lifecycle) {
        m_lifecycle->SerialSetup1Click();
        m_form.setNetworkBarVisible(IsMultiDrop());
    }
    m_form.setOnlineDisplay(LinkState().DriveOnline);
    if (m_lifecycle)
        m_lifecycle->UpdateStatusPanels();
}

void MainFormPeers::QuickClick()
{
    showStandIn("QuickSetup");
}

void MainFormPeers::SaveBackupFile() {}

bool MainFormPeers::TransferRunning() const
{
    const QWidget *transfer = m_windows.window(QStringLiteral("StatusWin"));
    return transfer && transfer->isVisible();
}

// ---- Model and software-version selection (the window stands in; the scan is the link's) ----

bool MainFormPeers::ShowSelection()
{
    showStandIn("CtrlMeth");
    return true;
}

bool MainFormPeers::ScanDrive()
{
    TSerialSetup *link = serialSetup();
    return link && link->Controller().Scan().scandriveprocedure(1);
}

void MainFormPeers::Transfer_ScanData_to_Table() {}

void MainFormPeers::ScanAndAcceptSelection() {}

// ---- Network scan, dialogs, help -----------------------------------------------------------

void MainFormPeers::ShowScanDialog()
{
    // Created for the scan and freed afterwards.
    StandInWindow scan(QStringLiteral("NetwScan"), QStringLiteral("TNetwScan"), QStringLiteral("Scan Network..."),
                       &m_form);
    scan.ShowModal();
}

int MainFormPeers::ShowConnectedWindow(const QString &comment, const QString &comment2)
{
    TDialogAnswers &answers = DialogAnswers();
    answers.ConnectedComment = comment;
    answers.ConnectedComment2 = comment2;
    answers.ConnectedAnswer = kConnectedNoAnswer;
    if (auto *window = qobject_cast<TConnectedWindow *>(m_windows.window(QStringLiteral("ConnectedWindow"))))
        window->ShowModal();
    return answers.ConnectedAnswer;
}

bool MainFormPeers::AskBackup(int kind)
{
    // Created for the question and freed afterwards.
    return TBackupView::Ask(kind, &m_form);
}

void MainFormPeers::ShowProgramProperties()
{
    if (auto *window = qobject_cast<TPSetup *>(m_windows.window(QStringLiteral("PSetup"))))
        window->ShowModal();
}

QString MainFormPeers::ParameterSearchText() const
{
    return DialogAnswers().ParameterSearchText;
}

void MainFormPeers::setParameterSearchText(const QString &text)
{
    DialogAnswers().ParameterSearchText = text;
}

void MainFormPeers::HelpTopic(const QString &topic)
{
    m_helpTopics << topic;
}

// ---- PLC editor (stand-in) -----------------------------------------------------------------

bool MainFormPeers::PlcFormActive() const
{
    const QWidget *plc = m_windows.window(QStringLiteral("PLCForm1"));
    return plc && plc->isActiveWindow();
}

void MainFormPeers::FreeRecentPlcFiles() {}

// ---- The table builder's calls -------------------------------------------------------------

void MainFormPeers::setMainWindowCaption(const QString &caption)
{
    m_form.setWindowTitle(caption);
}

void MainFormPeers::updateParameterTable(int Group, int FilterType, bool Enabled, bool Refill)
{
    if (ParameterOverview *page = m_windows.parameterOverview())
        page->controller().Update_Parameter_Table(Group, Enabled ? 1 : 0, quint8(FilterType), Refill);
}

void MainFormPeers::clearDriveSettingOverview()
{
    if (ParameterOverview *page = m_windows.parameterOverview())
        page->controller().Clear_drive_setting_overview();
}

void MainFormPeers::initializeParameterTree()
{
    if (ParameterOverview *page = m_windows.parameterOverview())
        page->controller().Initialize_parameter_tree();
}

} // namespace q740
