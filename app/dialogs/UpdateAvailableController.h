#pragma once

#include "platform/update/ISecretStore.h"
#include "platform/update/UpdateClient.h"
#include "platform/update/UpdateInfo.h"
#include "platform/update/UpdateInstaller.h"
#include "platform/update/UpdateSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace q740 {

class IPrompt;
class ISettingsStore;

// What the update dialog's rules ask of its window.
class IUpdateAvailableView
{
public:
    virtual ~IUpdateAvailableView() = default;

    virtual void showPage(int page) = 0;
    virtual int currentPage() const = 0;
    virtual void setStatusText(const QString &text) = 0;
    // R1 when enabled, else R2.
    virtual void setRadioChoice(bool enabled) = 0;
    // Both "Check for updates on startup" boxes.
    virtual void setNoteBoxes(bool checked) = 0;
    virtual void setProxyValues(const UpdateProxySettings &proxy) = 0;
    virtual void setWhatsNew(const QString &text) = 0;
    // The files offered, all checked.
    virtual void setFiles(const QStringList &names) = 0;
    virtual void setFileProgress(const QString &label, qint64 size, qint64 position) = 0;
    // Page 7: installable, or only saved in folder.
    virtual void setDownloadEnd(bool installable, const QString &folder) = 0;
    // A check runs (Check Now and Update Now wait for it).
    virtual void setChecking(bool checking) = 0;
    // Shows the window modally with that caption; returns when it is closed.
    virtual void showModal(const QString &caption) = 0;
    virtual void closeDialog() = 0;
    virtual void openFolder(const QString &folder) = 0;
};

// The update dialog's rules and state without widgets: the start-up check and its first-start
// notice, the manual check, the update's steps (what's new, the files, the download, the install),
// the start-up check setting and the proxy settings. Every step that waits for the user is a state
// the window's buttons move on; the client runs on the event loop and reports by signals, so
// nothing here blocks. One check or download runs at a time.
class UpdateAvailableController : public QObject
{
    Q_OBJECT

public:
    // Pages of the window.
    enum Page {
        NoticePage = 0,
        CheckPage = 1,
        AvailablePage = 2,
        WhatsNewPage = 3,
        LicensePage = 4, // never shown
        FilesPage = 5,
        DownloadPage = 6,
        FinishPage = 7,
        ProxyPage = 8,
    };

    // boolUpdateStatus: the answer of the page that waits.
    enum UpdateStatusAnswer { NoAnswer = 0, NextAnswer = 1, CancelAnswer = 2 };

    // What the proxy page holds when Accept is pressed.
    struct ProxyPageValues
    {
        bool use = false;
        QString address;
        QString portText;
        QString userName;
        QString password;
    };

    static const QString kNotInitialized;
    static const QString kNoUpdate;
    static const QString kAbortQuestion;
    static const QString kAbortedPrefix;
    static const QString kAbortedSuffix;
    static const QString kChecking;
    static const QString kUpdateAvailable;
    static const QString kMightBeAvailable;
    static const QString kCaptionSuffix;
    static const QString kBadProxyPort;
    static const QString kDownloading;
    static const QString kNoUpdateServer;
    static const QString kPasswordNotKept;
    static constexpr int kDirectPort = 21;

    // client: owned by the caller and outlives this; store, prompt: the dialog's services.
    UpdateAvailableController(UpdateClient &client, ISettingsStore &store, IPrompt &prompt, QObject *parent = nullptr);
    ~UpdateAvailableController() override;

    void setView(IUpdateAvailableView *view) { m_view = view; }
    // The running program's version, compared with the server's.
    void setProgramVersion(const QString &version) { m_programVersion = version; }
    // The main window's closing questions, asked before the install; false keeps everything.
    void setCloseQuery(std::function<bool()> closeQuery) { m_closeQuery = std::move(closeQuery); }
    // Ends the program and starts it again with its arguments; called after a complete install.
    void setRestart(std::function<void()> restart) { m_restart = std::move(restart); }
    void setInstaller(const UpdateInstaller &installer) { m_installer = installer; }
    // Where the proxy's password is kept between runs; null keeps it in memory only.
    void setSecretStore(ISecretStore *secrets) { m_secrets = secrets; }
    // Test seam: adjusts the client's configuration after it is made from the settings.
    void setConfigAdjustment(std::function<void(UpdateClientConfig &)> adjust) { m_adjust = std::move(adjust); }

    // ---- Entry points ---------------------------------------------------------------------
    void initializeAU(const QString &TAU_RGP_Update, const QString &TAU_strProgramName,
                      const QString &TAUU_HttpUsername, const QString &TAUU_HttpPassword,
                      const QString &TAUU_InfoFileUrl, const QString &TAUU_AU_StartKey);
    // The start-up check: the first-start notice, then a check that runs on while this returns.
    // True only when an update is already known; onUpdateAvailable is called when the running
    // check finds one.
    bool CheckForUpdateAuto(bool boolForce, std::function<void()> onUpdateAvailable = {});
    // Starts one check of the server; its answer arrives later (page 2 or the information box).
    void CheckForUpdate(bool ShowDialog);
    int ShowUpdateDialog(const QString &strCaption);
    void ShowProxySettingDialog();
    void setAUU_CheckForUpdateFlag(bool enabled);

    // ---- Settings -------------------------------------------------------------------------
    void Load_AutoUpdate_Check_Setting();
    void Save_AutoUpdate_Check_Setting(bool r1Checked);
    void Load_Proxy_settings();
    void Save_Proxy_settings(const ProxyPageValues &values);
    void Transfer_Settings(const UpdateProxySettings &proxy);

    // ---- The window's buttons -------------------------------------------------------------
    void AutoUpdateNoteCloseBtnClick(bool r1Checked);
    void R1Click();
    void R2Click();
    void AutoUpdateNoteCheckBoxClick(bool checked);
    void CheckforUpdateBtnClick();
    void DoNotCheckBtnClick();
    void ProxyBtnClick();
    void UpdateNowBtnClick();
    void CancelBtnClick();
    void NextBtnClick();
    void CancelBtn2Click();
    // checked: one flag per file offered, in their order.
    void NextFilesBtnClick(const QList<bool> &checked);
    void CancelTab5BtnClick();
    // The number of checked files and whether Next may be pressed.
    static int checkedCount(const QList<bool> &checked) { return int(checked.count(true)); }
    void AbortUpdateBtnClick();
    void RestartBtnClick();
    void CancelTab7BtnClick();
    void OpenFolderBtnClick();
    // Accept stays on the page (false) for a port it refuses.
    bool AcceptBtnClick(const ProxyPageValues &values);
    void CancelTab8BtnClick();
    // The close box or a system close, on any page: Cancel of what waits.
    void closeRequested();

    // ---- State ----------------------------------------------------------------------------
    bool AuInitialized = false;
    bool AuFirstTimeStart = false;
    QString AU_StartKey;
    QString AU_strProgramName;
    bool boolAutoUpdateNotificationEnabled = false;
    bool boolUpdateAvailable = false;
    bool boolSuppressDialogs = false;
    bool boolSuppressError = false;
    bool boolAbortAutoUpdate = false;
    int boolUpdateStatus = NoAnswer;
    int intProxyReturnPage = 0;

    UpdateSettings *settings() const { return m_settings.get(); }
    // The update server's address, credentials and start key as the settings hold them.
    UpdateServerSettings storedServer() const;
    const UpdateInfo &offered() const { return m_offered; }
    // Files downloaded and verified, waiting on page 7.
    QStringList downloadedFiles() const { return m_downloaded; }
    bool checkRunning() const { return m_step == Step::StartupCheck || m_step == Step::ManualCheck; }

private:
    enum class Step { Idle, StartupCheck, ManualCheck, WhatsNew, Files, Downloading, Finished };

    IPrompt &prompt() const;
    void applyConfig();
    void startCheck(Step step);
    void fetchProxyPassword();
    void onProxyPasswordRead(const QString &name, ISecretStore::Outcome outcome, const QString &secret);
    void keepProxyPassword(const UpdateProxySettings &before, const UpdateProxySettings &proxy);
    void passwordNotKept();
    void onCheckFinished(UpdateClient::CheckOutcome outcome, const UpdateInfo &info);
    void onFileProgress(const QString &name, qint64 size, qint64 position);
    void onDownloadFinished(const QString &folder, const QStringList &files);
    void onFailed(UpdateStatus status);
    void reportStatus(int code);
    void cancelRunning();
    void discardDownloads();
    void keepDownloads();
    void close();
    void leaveProxyPage();
    void showPage(int page);

    UpdateClient &m_client;
    ISettingsStore &m_store;
    IPrompt &m_prompt;
    IUpdateAvailableView *m_view = nullptr;
    std::unique_ptr<UpdateSettings> m_settings;
    UpdateServerSettings m_server;
    UpdateClientConfig m_config;
    QString m_programVersion;
    Step m_step = Step::Idle;
    UpdateInfo m_offered;
    QString m_downloadFolder;
    QStringList m_downloaded;
    bool m_installable = false;
    std::function<void()> m_onUpdateAvailable;
    std::function<bool()> m_closeQuery;
    std::function<void()> m_restart;
    std::function<void(UpdateClientConfig &)> m_adjust;
    UpdateInstaller m_installer;
    ISecretStore *m_secrets = nullptr;
    // The secret-store name last asked for, and whether its answer is awaited; a check started
    // meanwhile waits for it.
    QString m_askedSecret;
    bool m_secretPending = false;
    bool m_checkWaitsForSecret = false;
    bool m_toldPasswordNotKept = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace q740
