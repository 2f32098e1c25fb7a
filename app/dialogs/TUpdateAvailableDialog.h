#pragma once

#include "app/dialogs/UpdateAvailableController.h"
#include "platform/DeferredDialog.h"
#include "platform/PendingChanges.h"
#include "platform/update/KeychainSecretStore.h"
#include "platform/update/UpdateClient.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace q740 {

class IPrompt;
class ISettingsStore;

// The update window ("Automatic Update"): a wizard of pages without tabs around the update client,
// for the first-start notice, the manual check, the update's steps and the proxy settings. Its
// rules are UpdateAvailableController's; the window owns the client unless one is handed in. The
// pages are built when the window is first shown (or its pages are asked for); what the controller
// shows in them before then is kept and put in when they are built.
class TUpdateAvailableDialog : public DeferredDialog, private IUpdateAvailableView
{
    Q_OBJECT

public:
    // store, prompt: the dialog's services; client: null makes the window's own network client.
    TUpdateAvailableDialog(QWidget *parent, ISettingsStore &store, IPrompt &prompt, UpdateClient *client = nullptr);
    ~TUpdateAvailableDialog() override;

    UpdateAvailableController &controller() { return *m_controller; }

    // The entry points the main window and the program properties call.
    void initializeAU(const QString &TAU_RGP_Update, const QString &TAU_strProgramName,
                      const QString &TAUU_HttpUsername, const QString &TAUU_HttpPassword,
                      const QString &TAUU_InfoFileUrl, const QString &TAUU_AU_StartKey);
    bool CheckForUpdateAuto(bool boolForce, std::function<void()> onUpdateAvailable = {});
    int ShowUpdateDialog(const QString &strCaption);
    void ShowProxySettingDialog();
    bool boolAutoUpdateNotificationEnabled() const { return m_controller->boolAutoUpdateNotificationEnabled; }
    void setAUU_CheckForUpdateFlag(bool enabled) { m_controller->setAUU_CheckForUpdateFlag(enabled); }

    // Test seams: how "&Open Folder" opens the folder (the desktop's file manager by default), and
    // whether the window is shown modally (off: shown without waiting, for offscreen tests).
    void setFolderOpener(std::function<void(const QString &)> opener) { m_openFolder = std::move(opener); }
    void setModalWait(bool wait) { m_modalWait = wait; }

    QStackedWidget *pages()
    {
        ensureBuilt();
        return m_pages;
    }

    void reject() override;

protected:
    void buildContents() override;

private:
    // The nine pages, one function each, added in their order.
    void buildPages();
    void buildNoticePage();
    void buildCheckPage();
    void buildAvailablePage();
    void buildNewsPage();
    void buildLicencePage();
    void buildFilesPage();
    void buildDownloadPage();
    void buildFinishPage();
    void buildProxyPage();
    // Runs change on the pages now, or when they are built.
    void whenBuilt(std::function<void()> change);
    QWidget *addPage(const QString &name);
    void onFileChecked();
    UpdateAvailableController::ProxyPageValues proxyPageValues() const;

    // IUpdateAvailableView
    void showPage(int page) override;
    int currentPage() const override;
    void setStatusText(const QString &text) override;
    void setRadioChoice(bool enabled) override;
    void setNoteBoxes(bool checked) override;
    void setProxyValues(const UpdateProxySettings &proxy) override;
    void setWhatsNew(const QString &text) override;
    void setFiles(const QStringList &names) override;
    void setFileProgress(const QString &label, qint64 size, qint64 position) override;
    void setDownloadEnd(bool installable, const QString &folder) override;
    void setChecking(bool checking) override;
    void showModal(const QString &caption) override;
    void closeDialog() override;
    void openFolder(const QString &folder) override;

    std::unique_ptr<UpdateClient> m_ownClient;
    std::unique_ptr<KeychainSecretStore> m_secrets;
    std::unique_ptr<UpdateAvailableController> m_controller;
    std::function<void(const QString &)> m_openFolder;
    bool m_modalWait = true;
    PendingChanges m_pendingChanges; // for the pages, in the order made
    int m_pendingPage = 0;                                // the page shown once they are built

    QStackedWidget *m_pages = nullptr;
    QRadioButton *m_R1 = nullptr;
    QRadioButton *m_R2 = nullptr;
    QLabel *m_lblUpdateLabelStatus = nullptr;
    QPushButton *m_CheckforUpdateBtn = nullptr;
    QCheckBox *m_AutoUpdateNoteCheckBox = nullptr;
    QPlainTextEdit *m_UpdateInfoMemo = nullptr;
    QListWidget *m_checklist = nullptr;
    QLabel *m_lblFileCount = nullptr;
    QPushButton *m_NextFilesBtn = nullptr;
    QLabel *m_lblFileName = nullptr;
    QProgressBar *m_ProgressSingleFile = nullptr;
    QLabel *m_lblFinishText = nullptr;
    QPushButton *m_RestartBtn = nullptr;
    QPushButton *m_OpenFolderBtn = nullptr;
    QCheckBox *m_UseProxy = nullptr;
    QLineEdit *m_ProxyAddress = nullptr;
    QLineEdit *m_ProxyPortNumber = nullptr;
    QLineEdit *m_ProxyUsername = nullptr;
    QLineEdit *m_ProxyPassword = nullptr;
    QCheckBox *m_AutoUpdateNoteCheckBox2 = nullptr;
};

} // namespace q740
