/*
 * Drives the update window and the update checks around one UpdateClient. Entry points and buttons
 * set flags and m_step, then startCheck or a download hands m_config to the client and waits for
 * its checkFinished, fileProgress, downloadFinished or failed signal; each handler looks at m_step
 * first, so a report that arrives after a cancel or in another stage is ignored. Proxy values are
 * stored through UpdateSettings, while the proxy password goes to an optional secret store that
 * answers through callbacks guarded by m_alive. The view, when set, is only told what to show; the
 * suppress flags keep the start-up check silent.
 */
#include "app/dialogs/UpdateAvailableController.h"

#include "platform/IPrompt.h"
#include "platform/update/UpdateStatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace q740 {

const QString UpdateAvailableController::kNotInitialized = QStringLiteral("Automatic Update Not Initialized!");
const QString UpdateAvailableController::kNoUpdate =
    QStringLiteral("No update available, you are currently using the most recent version of this software.");
const QString UpdateAvailableController::kAbortQuestion = QStringLiteral("Abort update process?");
const QString UpdateAvailableController::kAbortedPrefix = QStringLiteral("Update aborted : ");
const QString UpdateAvailableController::kAbortedSuffix =
    QStringLiteral("\r\rPlease check your connection or retry at a later time.");
const QString UpdateAvailableController::kChecking = QStringLiteral("Checking for updates...");
const QString UpdateAvailableController::kUpdateAvailable = QStringLiteral("Update Available");
const QString UpdateAvailableController::kMightBeAvailable =
    QStringLiteral("Updates might be available for this software.");
const QString UpdateAvailableController::kCaptionSuffix = QStringLiteral("Check for Update");
const QString UpdateAvailableController::kBadProxyPort = QStringLiteral("Please enter a proxy port from 1 to 65535.");
const QString UpdateAvailableController::kDownloading = QStringLiteral("Downloading ");
const QString UpdateAvailableController::kNoUpdateServer =
    QStringLiteral("No update server is configured for this program.");
const QString UpdateAvailableController::kPasswordNotKept =
    QStringLiteral("The proxy password will not be remembered when the program ends: no secret store of the "
                   "desktop answers. It is kept until then.");

UpdateAvailableController::UpdateAvailableController(UpdateClient &client, ISettingsStore &store, IPrompt &prompt,
                                                     QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_store(store)
    , m_prompt(prompt)
    , m_installer(QString(), QString())
{
    // Connected once for the controller's life; the destructor undoes it.
    connect(&m_client, &UpdateClient::checkFinished, this, &UpdateAvailableController::onCheckFinished);
    connect(&m_client, &UpdateClient::fileProgress, this, &UpdateAvailableController::onFileProgress);
    connect(&m_client, &UpdateClient::downloadFinished, this, &UpdateAvailableController::onDownloadFinished);
    connect(&m_client, &UpdateClient::failed, this, &UpdateAvailableController::onFailed);
}

UpdateAvailableController::~UpdateAvailableController()
{
    *m_alive = false;
    // The client is only referenced, so it can outlive the controller; dropping its connections to
    // this object keeps late reports from reaching a destroyed controller.
    m_client.disconnect(this);
}

IPrompt &UpdateAvailableController::prompt() const
{
    return m_prompt;
}

void UpdateAvailableController::showPage(int page)
{
    // Without a view this does nothing, so the start-up check can run without a window.
    if (m_view)
        m_view->showPage(page);
}

void UpdateAvailableController::close()
{
    if (m_view)
        m_view->closeDialog();
    // Opened for the proxy page alone until now.
    if (intProxyReturnPage < 0)
        intProxyReturnPage = 0;
}

// ---- Entry points --------------------------------------------------------------------------

void UpdateAvailableController::initializeAU(const QString &TAU_RGP_Update, const QString &TAU_strProgramName,
                                             const QString &TAUU_HttpUsername, const QString &TAUU_HttpPassword,
                                             const QString &TAUU_InfoFileUrl, const QString &TAUU_AU_StartKey)
{
    // One empty argument leaves the controller uninitialized; every field set below then keeps
    // what it held before.
    for (const QString *value : {&TAU_RGP_Update, &TAU_strProgramName, &TAUU_HttpUsername, &TAUU_HttpPassword,
                                 &TAUU_InfoFileUrl, &TAUU_AU_StartKey}) {
        if (value->isEmpty()) {
            AuInitialized = false;
            return;
        }
    }
    AuInitialized = true;
    // m_settings exists only after a complete initialization, and every settings method returns
    // early without it.
    m_settings = std::make_unique<UpdateSettings>(m_store, TAU_RGP_Update);
    AU_strProgramName = TAU_strProgramName;
    m_server.userName = TAUU_HttpUsername;
    m_server.password = TAUU_HttpPassword;
    m_server.url = TAUU_InfoFileUrl;
    AU_StartKey = TAUU_AU_StartKey;
    // The start key is kept both for the first-start test in Load_AutoUpdate_Check_Setting and in
    // the server settings.
    m_server.startKey = AU_StartKey;
    intProxyReturnPage = 0;
    // Loads the proxy first so m_config is built, and a password read may start, before the
    // notification flag is applied.
    Load_Proxy_settings();
    Load_AutoUpdate_Check_Setting();
}

bool UpdateAvailableController::CheckForUpdateAuto(bool boolForce, std::function<void()> onUpdateAvailable)
{
    Q_UNUSED(boolForce); // the check runs whenever the setting is on
    if (!AuInitialized) {
        prompt().error(kNotInitialized);
        return false;
    }
    // The notice opens the program's first start: its title names the program.
    if (AuFirstTimeStart)
        ShowUpdateDialog(AU_strProgramName);
    // No request is sent when notification is off or no server is configured; the caller gets
    // false.
    if (!boolAutoUpdateNotificationEnabled || !UpdateSettings::serverConfigured(m_server))
        return false;
    Load_Proxy_settings();
    boolSuppressDialogs = true;
    boolSuppressError = true;
    boolAbortAutoUpdate = false;
    m_onUpdateAvailable = std::move(onUpdateAvailable);
    // The check runs asynchronously, so the value returned is the one left by an earlier check;
    // this check's answer comes later through onUpdateAvailable.
    startCheck(Step::StartupCheck);
    return boolUpdateAvailable;
}

void UpdateAvailableController::CheckForUpdate(bool ShowDialog)
{
    Q_UNUSED(ShowDialog); // a manual check always tells when nothing is offered
    Load_Proxy_settings();
    boolSuppressDialogs = false;
    boolSuppressError = false;
    // startCheck checks the server and tells the user when none is configured.
    startCheck(Step::ManualCheck);
}

int UpdateAvailableController::ShowUpdateDialog(const QString &strCaption)
{
    // First start shows the notice page; otherwise the available page when an earlier check found
    // an update, else the check page; without a view nothing is shown and 0 is still returned.
    const int page = AuFirstTimeStart ? NoticePage : (boolUpdateAvailable ? AvailablePage : CheckPage);
    if (!m_view)
        return 0;
    m_view->setStatusText(kMightBeAvailable);
    m_view->setNoteBoxes(boolAutoUpdateNotificationEnabled);
    // The busy state is shown only for a manual check still under way.
    m_view->setChecking(checkRunning() && m_step == Step::ManualCheck);
    m_view->showPage(page);
    // With a program name the caption reads "<name> - Check for Update"; with an empty one it is
    // just kCaptionSuffix.
    m_view->showModal(strCaption.isEmpty() ? kCaptionSuffix : strCaption + QStringLiteral(" - ") + kCaptionSuffix);
    return 0;
}

void UpdateAvailableController::ShowProxySettingDialog()
{
    if (!AuInitialized) {
        prompt().error(kNotInitialized);
        return;
    }
    // -1 marks the proxy page as opened alone, so leaving it closes the window instead of going
    // back to a page.
    intProxyReturnPage = -1;
    Load_Proxy_settings();
    if (!m_view)
        return;
    m_view->setNoteBoxes(boolAutoUpdateNotificationEnabled);
    m_view->showPage(ProxyPage);
    m_view->showModal(kCaptionSuffix);
}

void UpdateAvailableController::setAUU_CheckForUpdateFlag(bool enabled)
{
    // Keeps the flag, the view and the stored setting in step; the setting is stored only once
    // initialized.
    boolAutoUpdateNotificationEnabled = enabled;
    if (m_view)
        m_view->setRadioChoice(enabled);
    if (m_settings)
        m_settings->setUpdateNotification(enabled);
}

// ---- Settings ------------------------------------------------------------------------------

UpdateServerSettings UpdateAvailableController::storedServer() const
{
    // Reads the server through a fresh UpdateSettings on the store, independent of m_settings and
    // of the values given to initializeAU.
    return UpdateSettings(m_store).server();
}

void UpdateAvailableController::Load_AutoUpdate_Check_Setting()
{
    if (!m_settings)
        return;
    setAUU_CheckForUpdateFlag(m_settings->updateNotification());
    // A stored id that differs from the start key means a first start, so a new start key shows
    // the notice again on the next start.
    AuFirstTimeStart = m_settings->firstTimeStartId() != AU_StartKey;
}

void UpdateAvailableController::Save_AutoUpdate_Check_Setting(bool r1Checked)
{
    boolAutoUpdateNotificationEnabled = r1Checked;
    if (m_settings) {
        m_settings->setUpdateNotification(r1Checked);
        // Storing the start key marks the notice as seen, so the next start is not a first start.
        m_settings->setFirstTimeStartId(AU_StartKey);
    }
    AuFirstTimeStart = false;
}

void UpdateAvailableController::Load_Proxy_settings()
{
    if (!m_settings)
        return;
    const UpdateProxySettings proxy = m_settings->proxy();
    if (m_view)
        m_view->setProxyValues(proxy);
    // m_config is rebuilt from the stored proxy before a password read is started; when that read
    // answers, Load_Proxy_settings runs again and the config then carries the password.
    Transfer_Settings(proxy);
    fetchProxyPassword();
}

void UpdateAvailableController::fetchProxyPassword()
{
    if (!m_settings || !m_secrets)
        return;
    const UpdateProxySettings proxy = m_settings->proxy();
    const QString name = UpdateSettings::proxySecretKey(proxy);
    // Asked once per proxy and user; a password typed meanwhile is the one that counts.
    if (!proxy.use || name.isEmpty() || !proxy.password.isEmpty() || name == m_askedSecret)
        return;
    m_askedSecret = name;
    m_secretPending = true;
    // The callback can outlive the controller: it runs onProxyPasswordRead only while the shared
    // flag owned by the controller still exists.
    const std::weak_ptr<bool> alive = m_alive;
    m_secrets->readSecret(name, [this, alive, name](ISecretStore::Outcome outcome, const QString &secret) {
        if (alive.lock())
            onProxyPasswordRead(name, outcome, secret);
    });
}

void UpdateAvailableController::onProxyPasswordRead(const QString &name, ISecretStore::Outcome outcome,
                                                    const QString &secret)
{
    // An answer for a name no longer asked, because another proxy or user was saved meanwhile, is
    // dropped.
    if (name != m_askedSecret)
        return;
    m_secretPending = false;
    if (m_settings && outcome == ISecretStore::Outcome::Done) {
        const UpdateProxySettings proxy = m_settings->proxy();
        // The secret is stored only if the proxy is still the one asked about and no password was
        // typed since, so a typed password is never overwritten.
        if (UpdateSettings::proxySecretKey(proxy) == name && proxy.password.isEmpty()) {
            m_settings->setProxyPassword(secret);
            // Rebuilds view and config with the password; fetchProxyPassword then returns early
            // because the password is no longer empty.
            Load_Proxy_settings();
        }
    }
    // A check postponed by startCheck goes out here even when the read failed, without the proxy
    // password in that case.
    if (m_checkWaitsForSecret) {
        m_checkWaitsForSecret = false;
        if (checkRunning()) {
            applyConfig();
            m_client.check();
        }
    }
}

void UpdateAvailableController::Save_Proxy_settings(const ProxyPageValues &values)
{
    UpdateProxySettings proxy;
    proxy.use = values.use;
    proxy.address = values.address;
    // Port text that does not parse falls back to the default port; AcceptBtnClick already refuses
    // it while the proxy is in use.
    proxy.port = UpdateSettings::proxyPortFromText(values.portText).value_or(UpdateSettings::kDefaultProxyPort);
    proxy.userName = values.userName;
    proxy.password = values.password;
    if (m_settings) {
        const UpdateProxySettings before = m_settings->proxy();
        m_settings->setProxy(proxy);
        // The settings in force before saving are read first, so the secret under the old name can
        // still be found.
        keepProxyPassword(before, proxy);
    }
    Transfer_Settings(proxy);
}

void UpdateAvailableController::keepProxyPassword(const UpdateProxySettings &before, const UpdateProxySettings &proxy)
{
    const QString oldName = UpdateSettings::proxySecretKey(before);
    const QString name = UpdateSettings::proxySecretKey(proxy);
    // The password typed is the one that counts, whatever a read still under way answers.
    m_askedSecret = name;
    m_secretPending = false;
    if (!m_secrets) {
        // Without a secret store the user is warned only when there is a password to keep.
        if (!name.isEmpty() && !proxy.password.isEmpty())
            passwordNotKept();
        return;
    }
    const std::weak_ptr<bool> alive = m_alive;
    // A changed proxy or user leaves no password behind under the old name.
    if (!oldName.isEmpty() && oldName != name)
        m_secrets->removeSecret(oldName, {});
    if (name.isEmpty())
        return;
    // Saving an empty password also clears the stored one.
    if (proxy.password.isEmpty()) {
        m_secrets->removeSecret(name, {});
        return;
    }
    m_secrets->writeSecret(name, proxy.password, [this, alive](ISecretStore::Outcome outcome) {
        // Only a missing store is reported; other failed writes pass silently.
        if (alive.lock() && outcome == ISecretStore::Outcome::NoStore)
            passwordNotKept();
    });
}

void UpdateAvailableController::passwordNotKept()
{
    // The warning is shown at most once per controller.
    if (m_toldPasswordNotKept)
        return;
    m_toldPasswordNotKept = true;
    prompt().inform(kPasswordNotKept);
}

void UpdateAvailableController::Transfer_Settings(const UpdateProxySettings &proxy)
{
    // The whole config is rebuilt each time, so nothing from an earlier proxy survives.
    m_config = UpdateClientConfig();
    // Strict parsing leaves a malformed address as an invalid URL.
    m_config.infoUrl = QUrl(m_server.url, QUrl::StrictMode);
    m_config.userName = m_server.userName;
    m_config.password = m_server.password;
    if (proxy.use) {
        m_config.proxy = proxy;
    } else {
        m_config.proxy = UpdateProxySettings();
        // A proxy not in use is handed over as an empty proxy carrying kDirectPort.
        m_config.proxy.port = kDirectPort;
    }
    m_config.currentVersion = m_programVersion;
    // The m_adjust hook, when set, changes the config last.
    if (m_adjust)
        m_adjust(m_config);
}

void UpdateAvailableController::applyConfig()
{
    // Handed over only when a check or download starts: handing it over cancels what runs.
    m_client.setConfig(m_config);
}

// ---- The client's reports ------------------------------------------------------------------

void UpdateAvailableController::startCheck(Step step)
{
    // Without a server nothing is sent anywhere.
    if (!UpdateSettings::serverConfigured(m_server)) {
        // Without a server every check state is cleared; only a manual check tells the user, and
        // the start-up check stays silent.
        m_step = Step::Idle;
        boolSuppressDialogs = false;
        boolSuppressError = false;
        if (step == Step::ManualCheck) {
            if (m_view) {
                m_view->setChecking(false);
                m_view->setStatusText(kMightBeAvailable);
            }
            prompt().inform(kNoUpdateServer);
        }
        return;
    }
    // The step is set before any wait for the secret, so a report or a close during the wait sees
    // the right stage.
    m_step = step;
    if (m_view && step == Step::ManualCheck)
        m_view->setChecking(true);
    // The proxy's password is still being read from the secret store: the check goes once it is.
    if (m_secretPending) {
        // onProxyPasswordRead sends the check once the read answers.
        m_checkWaitsForSecret = true;
        return;
    }
    applyConfig();
    m_client.check();
}

void UpdateAvailableController::onCheckFinished(UpdateClient::CheckOutcome outcome, const UpdateInfo &info)
{
    // An answer that offers no files counts as no update.
    const bool available = outcome == UpdateClient::CheckOutcome::Available && !info.files.isEmpty();
    // The start-up check only records the result and calls the callback; it touches neither the
    // view nor the prompt.
    if (m_step == Step::StartupCheck) {
        m_step = Step::Idle;
        boolSuppressDialogs = false;
        boolSuppressError = false;
        boolUpdateAvailable = available;
        if (available) {
            m_offered = info;
            if (m_onUpdateAvailable)
                m_onUpdateAvailable();
        }
        return;
    }
    // Reports in any other stage, such as Idle after a cancel, are ignored.
    if (m_step != Step::ManualCheck)
        return;
    m_step = Step::Idle;
    if (m_view)
        m_view->setChecking(false);
    if (available) {
        m_offered = info;
        boolUpdateAvailable = true;
        if (m_view)
            m_view->setStatusText(kUpdateAvailable);
        showPage(AvailablePage);
        return;
    }
    boolUpdateAvailable = false;
    if (m_view)
        m_view->setStatusText(kMightBeAvailable);
    prompt().inform(kNoUpdate);
}

void UpdateAvailableController::onFileProgress(const QString &name, qint64 size, qint64 position)
{
    // Progress is shown only during a download with a view present.
    if (m_step != Step::Downloading || boolSuppressDialogs || !m_view)
        return;
    m_view->setFileProgress(kDownloading + QFileInfo(name).fileName(), size, position);
}

void UpdateAvailableController::onDownloadFinished(const QString &folder, const QStringList &files)
{
    if (m_step != Step::Downloading)
        return;
    m_step = Step::Finished;
    m_downloadFolder = folder;
    m_downloaded = files;
    // m_installable chooses the finish page's content and what CancelTab7BtnClick does with the
    // files.
    m_installable = m_installer.canInstall(files);
    if (m_view)
        m_view->setDownloadEnd(m_installable, folder);
    showPage(FinishPage);
}

void UpdateAvailableController::onFailed(UpdateStatus status)
{
    const Step step = m_step;
    // A failure after a cancel or after the download finished is ignored.
    if (step == Step::Idle || step == Step::Finished)
        return;
    m_step = Step::Idle;
    if (step == Step::StartupCheck) {
        // The start-up check reports nothing: the program starts as if no update were offered.
        boolSuppressDialogs = false;
        boolSuppressError = false;
        return;
    }
    if (m_view)
        m_view->setChecking(false);
    reportStatus(int(status));
}

void UpdateAvailableController::reportStatus(int code)
{
    // Suppressed errors and statuses without a text show nothing; boolAbortAutoUpdate lets only
    // the first failure of a run be reported.
    if (boolSuppressError)
        return;
    const QString text = updateStatusText(code);
    if (text.isEmpty() || boolAbortAutoUpdate)
        return;
    boolAbortAutoUpdate = true;
    cancelRunning();
    prompt().error(kAbortedPrefix + text + kAbortedSuffix);
    close();
}

void UpdateAvailableController::cancelRunning()
{
    // Cancelling the start-up check also clears its suppress flags, so later actions report
    // normally.
    if (m_step == Step::StartupCheck) {
        boolSuppressDialogs = false;
        boolSuppressError = false;
    }
    m_step = Step::Idle;
    // The step is Idle before the client is cancelled, so any report the cancel causes is ignored.
    m_client.cancel();
}

void UpdateAvailableController::keepDownloads()
{
    m_downloaded.clear();
    m_downloadFolder.clear();
}

void UpdateAvailableController::discardDownloads()
{
    // The folder is removed only after its listed files; QDir::rmdir removes only an empty folder,
    // so a folder with other files stays.
    for (const QString &file : std::as_const(m_downloaded))
        QFile::remove(file);
    if (!m_downloadFolder.isEmpty())
        QDir().rmdir(m_downloadFolder);
    m_downloaded.clear();
    m_downloadFolder.clear();
}

// ---- The window's buttons ------------------------------------------------------------------

void UpdateAvailableController::AutoUpdateNoteCloseBtnClick(bool r1Checked)
{
    // Also marks the first start as done.
    Save_AutoUpdate_Check_Setting(r1Checked);
    close();
}

void UpdateAvailableController::R1Click()
{
    if (m_view)
        m_view->setNoteBoxes(true);
}

void UpdateAvailableController::R2Click()
{
    if (m_view)
        m_view->setNoteBoxes(false);
}

void UpdateAvailableController::AutoUpdateNoteCheckBoxClick(bool checked)
{
    // Unlike the radio buttons, which change only the view, the check box stores its choice at
    // once.
    setAUU_CheckForUpdateFlag(checked);
    if (m_view)
        m_view->setNoteBoxes(checked);
}

void UpdateAvailableController::CheckforUpdateBtnClick()
{
    if (!AuInitialized) {
        prompt().error(kNotInitialized);
        return;
    }
    // A start-up check still running is taken over: its answer is then handled as this manual
    // check's.
    if (m_step == Step::ManualCheck)
        return; // one check at a time
    Load_Proxy_settings();
    boolSuppressError = false;
    boolAbortAutoUpdate = false;
    if (m_view)
        m_view->setStatusText(kChecking);
    CheckForUpdate(false);
}

void UpdateAvailableController::DoNotCheckBtnClick()
{
    closeRequested();
}

void UpdateAvailableController::ProxyBtnClick()
{
    // The page to return to after the proxy page; CheckPage when there is no view.
    intProxyReturnPage = m_view ? m_view->currentPage() : CheckPage;
    Load_Proxy_settings();
    if (m_view)
        m_view->setNoteBoxes(boolAutoUpdateNotificationEnabled);
    showPage(ProxyPage);
}

void UpdateAvailableController::UpdateNowBtnClick()
{
    // Only after a check has offered files.
    if (m_offered.files.isEmpty())
        return;
    boolSuppressDialogs = false;
    boolSuppressError = false;
    boolAbortAutoUpdate = false;
    // boolUpdateStatus records the user's last answer in the update run, starting from NoAnswer.
    boolUpdateStatus = NoAnswer;
    m_step = Step::WhatsNew;
    if (m_view)
        m_view->setWhatsNew(m_offered.whatsNew);
    showPage(WhatsNewPage);
}

void UpdateAvailableController::CancelBtnClick()
{
    closeRequested();
}

void UpdateAvailableController::NextBtnClick()
{
    // Next counts only on the what's new page.
    if (m_step != Step::WhatsNew)
        return;
    boolUpdateStatus = NextAnswer;
    m_step = Step::Files;
    QStringList names;
    for (const UpdateFile &file : std::as_const(m_offered.files))
        names << file.name;
    if (m_view)
        m_view->setFiles(names);
    showPage(FilesPage);
}

void UpdateAvailableController::CancelBtn2Click()
{
    boolUpdateStatus = CancelAnswer;
    m_step = Step::Idle;
    close();
}

void UpdateAvailableController::NextFilesBtnClick(const QList<bool> &checked)
{
    if (m_step != Step::Files)
        return;
    UpdateInfo chosen = m_offered;
    chosen.files.clear();
    // Boxes are matched to offered files by index, and a missing box counts as unchecked; with
    // nothing chosen the page stays.
    for (qsizetype i = 0; i < m_offered.files.size(); ++i) {
        if (i < checked.size() && checked.at(i))
            chosen.files.append(m_offered.files.at(i));
    }
    if (chosen.files.isEmpty())
        return;
    boolUpdateStatus = NextAnswer;
    m_step = Step::Downloading;
    if (m_view)
        m_view->setFileProgress(QString(), 0, 0);
    showPage(DownloadPage);
    // The config is handed over only now, because handing it over cancels whatever the client is
    // running.
    applyConfig();
    m_client.download(chosen);
}

void UpdateAvailableController::CancelTab5BtnClick()
{
    boolUpdateStatus = CancelAnswer;
    boolAbortAutoUpdate = true;
    cancelRunning();
    close();
}

void UpdateAvailableController::AbortUpdateBtnClick()
{
    // Any answer but Yes keeps the download going.
    if (prompt().show(kAbortQuestion, PromptIcon::Question, PromptButton::Yes | PromptButton::Cancel)
        != PromptButton::Yes)
        return;
    boolAbortAutoUpdate = true;
    // Suppressing errors keeps the cancel's own failure report from showing a message.
    boolSuppressError = true;
    // The download may have ended while the question was open: its files go as well.
    cancelRunning();
    discardDownloads();
    close();
}

void UpdateAvailableController::RestartBtnClick()
{
    // Installs only from the finished stage, and only if the installer still accepts the
    // downloaded files.
    if (m_step != Step::Finished || !m_installer.canInstall(m_downloaded))
        return;
    // The main window's closing questions come first; a cancelled close keeps everything.
    if (m_closeQuery && !m_closeQuery())
        return;
    boolUpdateStatus = NextAnswer;
    m_step = Step::Idle;
    // After a failed install the files go and the flags are reset so reportStatus does show the
    // file replace error.
    if (!m_installer.install(m_downloaded)) {
        discardDownloads();
        boolSuppressError = false;
        boolAbortAutoUpdate = false;
        reportStatus(int(UpdateStatus::FileReplaceError));
        return;
    }
    // The list is emptied so a later discardDownloads does not delete the installed files.
    m_downloaded.clear();
    close();
    if (m_restart)
        m_restart();
}

void UpdateAvailableController::CancelTab7BtnClick()
{
    boolUpdateStatus = CancelAnswer;
    m_step = Step::Idle;
    // Files the window said were saved for the user stay; the others were only for the install.
    if (m_installable)
        discardDownloads();
    else
        keepDownloads();
    close();
}

void UpdateAvailableController::OpenFolderBtnClick()
{
    if (m_view && !m_downloadFolder.isEmpty())
        m_view->openFolder(m_downloadFolder);
    // Forgetting the folder and files means no later discard deletes them.
    keepDownloads(); // they stay where they were saved
    m_step = Step::Idle;
    close();
}

bool UpdateAvailableController::AcceptBtnClick(const ProxyPageValues &values)
{
    // The port is checked only while the proxy is in use; false keeps the proxy page open.
    if (values.use && !UpdateSettings::proxyPortFromText(values.portText)) {
        prompt().warn(kBadProxyPort);
        return false;
    }
    Save_Proxy_settings(values);
    leaveProxyPage();
    return true;
}

void UpdateAvailableController::CancelTab8BtnClick()
{
    // The page shows the stored values again; nothing is stored.
    Load_Proxy_settings();
    leaveProxyPage();
}

void UpdateAvailableController::leaveProxyPage()
{
    // A proxy page opened alone (-1) closes the window; otherwise the remembered page comes back.
    if (intProxyReturnPage < 0)
        close();
    else
        showPage(intProxyReturnPage);
}

void UpdateAvailableController::closeRequested()
{
    boolUpdateStatus = CancelAnswer;
    // Each stage is wound down its own way before the window closes.
    switch (m_step) {
    case Step::StartupCheck:
    case Step::Idle:
        break; // the start-up check goes on without the window
    case Step::Finished:
        // The finished stage uses the finish page's cancel, which closes the window itself.
        CancelTab7BtnClick();
        return;
    case Step::Downloading:
    case Step::Files:
        // Setting the abort flag keeps the failure report caused by the cancel from being shown.
        boolAbortAutoUpdate = true;
        cancelRunning();
        break;
    case Step::ManualCheck:
    case Step::WhatsNew:
        cancelRunning();
        break;
    }
    close();
}

} // namespace q740
