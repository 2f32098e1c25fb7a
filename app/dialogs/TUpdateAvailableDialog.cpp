/*
 * Qt view of the automatic-update wizard. It has nine pages in a stacked widget, numbered 0 to 8
 * in build order. Each page's buttons go straight to UpdateAvailableController slots, or to
 * lambdas that first gather the page's values. The controller drives the window through the view
 * methods at the end: showPage, setFiles, setFileProgress and the rest. The pages are built only
 * on the first show, so before then showPage keeps the page in m_pendingPage and other changes go
 * to m_pendingChanges. buildContents applies both once the widgets exist.
 */
#include "app/dialogs/TUpdateAvailableDialog.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace q740 {

namespace {

// Cap on the proxy address, user name and password boxes. QLineEdit also cuts longer text set by
// code to this length.
constexpr int kProxyTextLength = 60;
// Five characters for the port, the same count its validator allows.
constexpr int kProxyPortLength = 5;

// Makes the title bold and 1.3 times its size. A pixel-sized font reports a point size of -1, so
// it is scaled in whole pixels instead: 20 px becomes 20*13/10 = 26 px.
QLabel *addTitle(QWidget *page, const QString &text)
{
    auto *label = new QLabel(text, page);
    QFont font = label->font();
    font.setBold(true);
    // pointSizeF() is positive only for a point-sized font, which selects the branch.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.3);
    else
        font.setPixelSize(font.pixelSize() * 13 / 10);
    label->setFont(font);
    page->layout()->addWidget(label);
    return label;
}

// Plain text, so server text and folder paths are never parsed as markup. The object name is set
// only for labels the view later updates.
QLabel *addText(QWidget *page, const QString &text, const char *name = nullptr)
{
    auto *label = new QLabel(text, page);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (name)
        label->setObjectName(QLatin1String(name));
    page->layout()->addWidget(label);
    return label;
}

// The button is only made; addButtonRow places it. Auto-default is off so Enter presses no button
// on any page.
QPushButton *makeButton(QWidget *page, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, page);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// A row of buttons at the page's bottom, right-aligned.
void addButtonRow(QWidget *page, std::initializer_list<QPushButton *> buttons, QPushButton *left = nullptr)
{
    auto *row = new QHBoxLayout;
    // The optional left button, such as Proxy Settings, sits before the stretch, away from the
    // right-aligned ones.
    if (left)
        row->addWidget(left);
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    // The stretch before the row pushes the buttons to the bottom of the page. The casts hold
    // because addPage gives every page a QVBoxLayout.
    static_cast<QVBoxLayout *>(page->layout())->addStretch();
    static_cast<QVBoxLayout *>(page->layout())->addLayout(row);
}

QLineEdit *makeEdit(QWidget *page, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(page);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// The same wording is used for the check page's box and the proxy page's box, which setNoteBoxes
// keeps in step.
QString updateOnStartupText()
{
    return QStringLiteral("Check for updates on startup of this program (recommended).");
}

} // namespace

TUpdateAvailableDialog::TUpdateAvailableDialog(QWidget *parent, ISettingsStore &store, IPrompt &prompt,
                                               UpdateClient *client)
    : DeferredDialog(parent)
{
    setObjectName(QStringLiteral("UpdateAvailableDialog"));
    setWindowTitle(QStringLiteral("Automatic Update"));
    // With no client given, the dialog makes and owns one. The destructor frees it only after the
    // controller.
    if (!client) {
        m_ownClient = std::make_unique<UpdateClient>();
        client = m_ownClient.get();
    }
    // The controller is built before setView, so the view pointer it receives is to a fully
    // constructed controller.
    m_controller = std::make_unique<UpdateAvailableController>(*client, store, prompt);
    m_secrets = std::make_unique<KeychainSecretStore>();
    m_controller->setSecretStore(m_secrets.get());
    // openFolder calls this to show a local folder in the system's file browser.
    m_openFolder = [](const QString &folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    // From here the controller may call the view methods even though no page exists yet. Those
    // calls are held until build.
    m_controller->setView(this);
    resize(560, 420);
}

void TUpdateAvailableDialog::buildContents()
{
    buildPages();
    // A page the controller asked for before the build is applied first.
    m_pages->setCurrentIndex(m_pendingPage);
    // Then the held changes run, now that every widget they touch exists.
    m_pendingChanges.built();
}

void TUpdateAvailableDialog::whenBuilt(std::function<void()> change)
{
    m_pendingChanges.add(this, std::move(change));
}

TUpdateAvailableDialog::~TUpdateAvailableDialog()
{
    // Clears the view pointer first, so the controller makes no view calls during teardown.
    m_controller->setView(nullptr);
    // The controller lets go of the client before the client goes.
    m_controller.reset();
    // Frees the dialog's own client, if any, only now that no controller uses it.
    m_ownClient.reset();
}

QWidget *TUpdateAvailableDialog::addPage(const QString &name)
{
    // A page's index is the stack's count before the add, so build order sets page numbers. Every
    // page gets a QVBoxLayout, which addText, addTitle and addButtonRow depend on.
    auto *page = new QWidget(m_pages);
    page->setObjectName(name);
    new QVBoxLayout(page);
    m_pages->addWidget(page);
    return page;
}

void TUpdateAvailableDialog::buildPages()
{
    // The layout is put on the dialog itself, with the stack as its only widget.
    auto *layout = new QVBoxLayout(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("cxUpdatePageControl"));
    layout->addWidget(m_pages);
    // In the order of the pages' numbers.
    buildNoticePage();
    buildCheckPage();
    buildAvailablePage();
    buildNewsPage();
    buildLicencePage();
    buildFilesPage();
    buildDownloadPage();
    buildFinishPage();
    buildProxyPage();
}

// 0: the notice of the first start.
void TUpdateAvailableDialog::buildNoticePage()
{
    UpdateAvailableController &c = *m_controller;
    QWidget *notice = addPage(QStringLiteral("NoticePage"));
    addTitle(notice, QStringLiteral("Automatic Update Notification"));
    addText(notice, QStringLiteral("This program can look for a newer version of itself each time it starts. "
                                   "It only asks the update server; nothing is downloaded or installed "
                                   "unless you start the update."));
    m_R1 = new QRadioButton(
        QStringLiteral("Yes, I would like to enable the automatic update notification (recommended)."), notice);
    m_R1->setObjectName(QStringLiteral("R1"));
    // R1 is checked by default; setRadioChoice can change that after the build.
    m_R1->setChecked(true);
    m_R2 = new QRadioButton(QStringLiteral("No, I would like to check for updates manually (See info below)."),
                            notice);
    m_R2->setObjectName(QStringLiteral("R2"));
    notice->layout()->addWidget(m_R1);
    notice->layout()->addWidget(m_R2);
    addText(notice, QStringLiteral("You can check for updates at any time with \"Check for updates\" on the "
                                   "Help tab, and change this choice in the program properties. If your "
                                   "network reaches the Internet through a proxy server, enter it with "
                                   "\"Proxy Settings\"."));
    QPushButton *noteClose = makeButton(notice, "AutoUpdateNoteCloseBtn", QStringLiteral("&Close"));
    QPushButton *proxyFirst = makeButton(notice, "ProxyFirstStartBtn", QStringLiteral("&Proxy Settings"));
    addButtonRow(notice, {noteClose}, proxyFirst);
    // R1 and R2 share a parent and are auto-exclusive, so R1's state alone gives the user's
    // choice.
    connect(noteClose, &QPushButton::clicked, this, [this] { m_controller->AutoUpdateNoteCloseBtnClick(m_R1->isChecked()); });
    // The notice page and the check page both lead to the same proxy handler.
    connect(proxyFirst, &QPushButton::clicked, &c, &UpdateAvailableController::ProxyBtnClick);
    connect(m_R1, &QRadioButton::clicked, &c, &UpdateAvailableController::R1Click);
    connect(m_R2, &QRadioButton::clicked, &c, &UpdateAvailableController::R2Click);
}

// 1: the manual check.
void TUpdateAvailableDialog::buildCheckPage()
{
    UpdateAvailableController &c = *m_controller;
    QWidget *check = addPage(QStringLiteral("CheckPage"));
    addTitle(check, QStringLiteral("Would you like to check for updates now?"));
    // Starts with the controller's kMightBeAvailable text; setStatusText replaces it.
    m_lblUpdateLabelStatus = addText(check, UpdateAvailableController::kMightBeAvailable, "lblUpdateLabelStatus");
    m_AutoUpdateNoteCheckBox = new QCheckBox(updateOnStartupText(), check);
    m_AutoUpdateNoteCheckBox->setObjectName(QStringLiteral("AutoUpdateNoteCheckBox"));
    check->layout()->addWidget(m_AutoUpdateNoteCheckBox);
    m_CheckforUpdateBtn = makeButton(check, "CheckforUpdateBtn", QStringLiteral("&Check Now"));
    QPushButton *doNotCheck = makeButton(check, "DoNotCheckBtn", QStringLiteral("&Cancel"));
    QPushButton *proxy = makeButton(check, "ProxyBtn", QStringLiteral("&Proxy Settings"));
    addButtonRow(check, {m_CheckforUpdateBtn, doNotCheck}, proxy);
    connect(m_CheckforUpdateBtn, &QPushButton::clicked, &c, &UpdateAvailableController::CheckforUpdateBtnClick);
    connect(doNotCheck, &QPushButton::clicked, &c, &UpdateAvailableController::DoNotCheckBtnClick);
    connect(proxy, &QPushButton::clicked, &c, &UpdateAvailableController::ProxyBtnClick);
    // clicked fires only on user clicks, not on setChecked, so setNoteBoxes syncing both boxes
    // does not call back into the controller.
    connect(m_AutoUpdateNoteCheckBox, &QCheckBox::clicked, &c, &UpdateAvailableController::AutoUpdateNoteCheckBoxClick);
}

// 2: an update is available.
void TUpdateAvailableDialog::buildAvailablePage()
{
    UpdateAvailableController &c = *m_controller;
    QWidget *available = addPage(QStringLiteral("AvailablePage"));
    addTitle(available, QStringLiteral("Updates are available!"));
    addText(available, QStringLiteral("Click 'Update Now' button to start the update process"));
    for (const char *step : {"What's new in this update", "License Agreement", "Files available for update",
                             "Download files", "Finalize Update"})
        addText(available, QStringLiteral("\u2022  ") + QLatin1String(step));
    QPushButton *updateNow = makeButton(available, "UpdateNowBtn", QStringLiteral("&Update Now"));
    QPushButton *cancel = makeButton(available, "CancelBtn", QStringLiteral("&Cancel"));
    addButtonRow(available, {updateNow, cancel});
    connect(updateNow, &QPushButton::clicked, &c, &UpdateAvailableController::UpdateNowBtnClick);
    connect(cancel, &QPushButton::clicked, &c, &UpdateAvailableController::CancelBtnClick);
}

// 3: what is new.
void TUpdateAvailableDialog::buildNewsPage()
{
    UpdateAvailableController &c = *m_controller;
    QWidget *news = addPage(QStringLiteral("WhatsNewPage"));
    addTitle(news, QStringLiteral("What's new in this update"));
    // Read-only; setWhatsNew fills it.
    m_UpdateInfoMemo = new QPlainTextEdit(news);
    m_UpdateInfoMemo->setObjectName(QStringLiteral("UpdateInfoMemo"));
    m_UpdateInfoMemo->setReadOnly(true);
    news->layout()->addWidget(m_UpdateInfoMemo);
    QPushButton *next = makeButton(news, "NextBtn", QStringLiteral("&Next"));
    QPushButton *cancel2 = makeButton(news, "CancelBtn2", QStringLiteral("&Cancel"));
    addButtonRow(news, {next, cancel2});
    connect(next, &QPushButton::clicked, &c, &UpdateAvailableController::NextBtnClick);
    connect(cancel2, &QPushButton::clicked, &c, &UpdateAvailableController::CancelBtn2Click);
}

// 4: a licence page the update never shows.
void TUpdateAvailableDialog::buildLicencePage()
{
    // Nothing is connected here and no box gets a name. The page only holds index 4, so the files,
    // download, finish and proxy pages keep numbers 5 to 8.
    QWidget *licence = addPage(QStringLiteral("LicensePage"));
    addTitle(licence, QStringLiteral("License Agreement"));
    auto *licenceMemo = new QPlainTextEdit(licence);
    licenceMemo->setReadOnly(true);
    licence->layout()->addWidget(licenceMemo);
    licence->layout()->addWidget(new QCheckBox(QStringLiteral("I accept the license agreement"), licence));
}

// 5: the files.
void TUpdateAvailableDialog::buildFilesPage()
{
    UpdateAvailableController &c = *m_controller;
    QWidget *files = addPage(QStringLiteral("FilesPage"));
    addTitle(files, QStringLiteral("Files available for update"));
    addText(files, QStringLiteral("Select files to update then press Next to start update process"));
    m_checklist = new QListWidget(files);
    m_checklist->setObjectName(QStringLiteral("checklist"));
    files->layout()->addWidget(m_checklist);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Number of files: "), files));
    m_lblFileCount = new QLabel(QStringLiteral("0"), files);
    m_lblFileCount->setObjectName(QStringLiteral("lblFileCount"));
    countRow->addWidget(m_lblFileCount);
    countRow->addStretch();
    static_cast<QVBoxLayout *>(files->layout())->addLayout(countRow);
    m_NextFilesBtn = makeButton(files, "NextFilesBtn", QStringLiteral("&Next"));
    QPushButton *cancel5 = makeButton(files, "CancelTab5Btn", QStringLiteral("&Cancel"));
    addButtonRow(files, {m_NextFilesBtn, cancel5});
    // itemChanged fires when the user toggles a check box, so the count and the Next button follow
    // each change.
    connect(m_checklist, &QListWidget::itemChanged, this, &TUpdateAvailableDialog::onFileChecked);
    // Sends one flag per list row, in row order, which is the order of the names given to
    // setFiles.
    connect(m_NextFilesBtn, &QPushButton::clicked, this, [this] {
        QList<bool> checked;
        for (int i = 0; i < m_checklist->count(); ++i)
            checked << (m_checklist->item(i)->checkState() == Qt::Checked);
        m_controller->NextFilesBtnClick(checked);
    });
    connect(cancel5, &QPushButton::clicked, &c, &UpdateAvailableController::CancelTab5BtnClick);
}

// 6: the download.
void TUpdateAvailableDialog::buildDownloadPage()
{
    UpdateAvailableController &c = *m_controller;
    QWidget *download = addPage(QStringLiteral("DownloadPage"));
    addTitle(download, QStringLiteral("Downloading files from update server..."));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Active file: "), download));
    m_lblFileName = new QLabel(download);
    m_lblFileName->setObjectName(QStringLiteral("lblFileName"));
    m_lblFileName->setTextFormat(Qt::PlainText);
    fileRow->addWidget(m_lblFileName, 1);
    static_cast<QVBoxLayout *>(download->layout())->addLayout(fileRow);
    m_ProgressSingleFile = new QProgressBar(download);
    m_ProgressSingleFile->setObjectName(QStringLiteral("ProgressSingleFile"));
    download->layout()->addWidget(m_ProgressSingleFile);
    addText(download,
            QStringLiteral("The automatic update will abort if the connection is lost for more than 20 sec."));
    QPushButton *abort = makeButton(download, "AbortUpdateBtn", QStringLiteral("&Abort Update"));
    addButtonRow(download, {abort});
    connect(abort, &QPushButton::clicked, &c, &UpdateAvailableController::AbortUpdateBtnClick);
}

// 7: the end of the download.
void TUpdateAvailableDialog::buildFinishPage()
{
    UpdateAvailableController &c = *m_controller;
    QWidget *finish = addPage(QStringLiteral("FinishPage"));
    addTitle(finish, QStringLiteral("Download completed."));
    // Left empty; setDownloadEnd writes it.
    m_lblFinishText = addText(finish, QString(), "lblFinishText");
    m_RestartBtn = makeButton(finish, "RestartBtn", QStringLiteral("&Restart Now"));
    m_OpenFolderBtn = makeButton(finish, "OpenFolderBtn", QStringLiteral("&Open Folder"));
    QPushButton *cancel7 = makeButton(finish, "CancelTab7Btn", QStringLiteral("&Cancel"));
    addButtonRow(finish, {m_RestartBtn, m_OpenFolderBtn, cancel7});
    connect(m_RestartBtn, &QPushButton::clicked, &c, &UpdateAvailableController::RestartBtnClick);
    connect(m_OpenFolderBtn, &QPushButton::clicked, &c, &UpdateAvailableController::OpenFolderBtnClick);
    connect(cancel7, &QPushButton::clicked, &c, &UpdateAvailableController::CancelTab7BtnClick);
    // Puts the finish page in its installable form: Restart Now shown, Open Folder hidden.
    setDownloadEnd(true, QString());
}

// 8: the proxy.
void TUpdateAvailableDialog::buildProxyPage()
{
    UpdateAvailableController &c = *m_controller;
    QWidget *proxyPage = addPage(QStringLiteral("ProxyPage"));
    addTitle(proxyPage, QStringLiteral("Proxy Settings"));
    m_UseProxy = new QCheckBox(QStringLiteral("Use Proxy Server"), proxyPage);
    m_UseProxy->setObjectName(QStringLiteral("UseProxy"));
    proxyPage->layout()->addWidget(m_UseProxy);
    auto *form = new QFormLayout;
    m_ProxyAddress = makeEdit(proxyPage, "ProxyAddress", kProxyTextLength);
    m_ProxyPortNumber = makeEdit(proxyPage, "ProxyPortNumber", kProxyPortLength);
    // Wide enough for nine zeros, which is room for the five-digit port.
    m_ProxyPortNumber->setMaximumWidth(m_ProxyPortNumber->fontMetrics().horizontalAdvance(QStringLiteral("000000000")));
    // Digits only, at most five, and empty is allowed. The port reaches the controller as text,
    // possibly empty, and is parsed there.
    m_ProxyPortNumber->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_ProxyPortNumber));
    m_ProxyUsername = makeEdit(proxyPage, "ProxyUsername", kProxyTextLength);
    m_ProxyPassword = makeEdit(proxyPage, "ProxyPassword", kProxyTextLength);
    m_ProxyPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Address:"), m_ProxyAddress);
    form->addRow(QStringLiteral("Port:"), m_ProxyPortNumber);
    form->addRow(QStringLiteral("User name:"), m_ProxyUsername);
    form->addRow(QStringLiteral("Password:"), m_ProxyPassword);
    static_cast<QVBoxLayout *>(proxyPage->layout())->addLayout(form);
    m_AutoUpdateNoteCheckBox2 = new QCheckBox(updateOnStartupText(), proxyPage);
    m_AutoUpdateNoteCheckBox2->setObjectName(QStringLiteral("AutoUpdateNoteCheckBox2"));
    proxyPage->layout()->addWidget(m_AutoUpdateNoteCheckBox2);
    QPushButton *accept = makeButton(proxyPage, "AcceptBtn", QStringLiteral("&Accept"));
    QPushButton *cancel8 = makeButton(proxyPage, "CancelTab8Btn", QStringLiteral("&Cancel"));
    addButtonRow(proxyPage, {accept, cancel8});
    // Reads the proxy boxes at the moment of the click and passes them to the controller.
    connect(accept, &QPushButton::clicked, this, [this] { m_controller->AcceptBtnClick(proxyPageValues()); });
    connect(cancel8, &QPushButton::clicked, &c, &UpdateAvailableController::CancelTab8BtnClick);
    connect(m_AutoUpdateNoteCheckBox2, &QCheckBox::clicked, &c,
            &UpdateAvailableController::AutoUpdateNoteCheckBoxClick);
    // The default port is pre-filled; setProxyValues replaces it with the stored one.
    m_ProxyPortNumber->setText(QString::number(UpdateSettings::kDefaultProxyPort));
}

// Returns the boxes' raw contents; the port stays text and the controller parses it.
UpdateAvailableController::ProxyPageValues TUpdateAvailableDialog::proxyPageValues() const
{
    UpdateAvailableController::ProxyPageValues values;
    values.use = m_UseProxy->isChecked();
    values.address = m_ProxyAddress->text();
    values.portText = m_ProxyPortNumber->text();
    values.userName = m_ProxyUsername->text();
    values.password = m_ProxyPassword->text();
    return values;
}

// Recounts the checked rows. For example, three files with one unchecked shows 2, and with none
// checked shows 0 and disables Next.
void TUpdateAvailableDialog::onFileChecked()
{
    QList<bool> checked;
    for (int i = 0; i < m_checklist->count(); ++i)
        checked << (m_checklist->item(i)->checkState() == Qt::Checked);
    const int count = UpdateAvailableController::checkedCount(checked);
    m_lblFileCount->setText(QString::number(count));
    m_NextFilesBtn->setEnabled(count > 0);
}

void TUpdateAvailableDialog::initializeAU(const QString &TAU_RGP_Update, const QString &TAU_strProgramName,
                                          const QString &TAUU_HttpUsername, const QString &TAUU_HttpPassword,
                                          const QString &TAUU_InfoFileUrl, const QString &TAUU_AU_StartKey)
{
    m_controller->initializeAU(TAU_RGP_Update, TAU_strProgramName, TAUU_HttpUsername, TAUU_HttpPassword,
                               TAUU_InfoFileUrl, TAUU_AU_StartKey);
}

bool TUpdateAvailableDialog::CheckForUpdateAuto(bool boolForce, std::function<void()> onUpdateAvailable)
{
    return m_controller->CheckForUpdateAuto(boolForce, std::move(onUpdateAvailable));
}

int TUpdateAvailableDialog::ShowUpdateDialog(const QString &strCaption)
{
    return m_controller->ShowUpdateDialog(strCaption);
}

void TUpdateAvailableDialog::ShowProxySettingDialog()
{
    m_controller->ShowProxySettingDialog();
}

// QDialog::reject is not called. The window stays open unless the controller ends it through
// closeDialog.
void TUpdateAvailableDialog::reject()
{
    // The close box, Escape or a system close: Cancel of whatever waits.
    m_controller->closeRequested();
}

// ---- IUpdateAvailableView ------------------------------------------------------------------

void TUpdateAvailableDialog::showPage(int page)
{
    // Before the build only the last page asked for is kept; buildContents applies it.
    if (isBuilt())
        m_pages->setCurrentIndex(page);
    else
        m_pendingPage = page;
}

int TUpdateAvailableDialog::currentPage() const
{
    // Before the build, reports the page that will be shown once the window is built.
    return isBuilt() ? m_pages->currentIndex() : m_pendingPage;
}

void TUpdateAvailableDialog::setStatusText(const QString &text)
{
    whenBuilt([this, text] { m_lblUpdateLabelStatus->setText(text); });
}

void TUpdateAvailableDialog::setRadioChoice(bool enabled)
{
    // Checking one of the two auto-exclusive radios unchecks the other.
    whenBuilt([this, enabled] { (enabled ? m_R1 : m_R2)->setChecked(true); });
}

void TUpdateAvailableDialog::setNoteBoxes(bool checked)
{
    whenBuilt([this, checked] {
        m_AutoUpdateNoteCheckBox->setChecked(checked);
        m_AutoUpdateNoteCheckBox2->setChecked(checked);
    });
}

void TUpdateAvailableDialog::setProxyValues(const UpdateProxySettings &proxy)
{
    // The port number is shown as decimal text. Addresses, names or passwords longer than
    // kProxyTextLength are cut by the boxes' maximum length.
    whenBuilt([this, proxy] {
        m_UseProxy->setChecked(proxy.use);
        m_ProxyAddress->setText(proxy.address);
        m_ProxyPortNumber->setText(QString::number(proxy.port));
        m_ProxyUsername->setText(proxy.userName);
        m_ProxyPassword->setText(proxy.password);
    });
}

void TUpdateAvailableDialog::setWhatsNew(const QString &text)
{
    // The server's text, shown as plain text only.
    whenBuilt([this, text] { m_UpdateInfoMemo->setPlainText(text); });
}

void TUpdateAvailableDialog::setFiles(const QStringList &names)
{
    // The whole call is deferred and run again after the build, with the same names.
    if (!isBuilt()) {
        whenBuilt([this, names] { setFiles(names); });
        return;
    }
    // Blocks itemChanged while rows are added, so onFileChecked runs once at the end instead of
    // once per row.
    const QSignalBlocker blocker(m_checklist);
    m_checklist->clear();
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, m_checklist);
        // Rows can be checked but not selected.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Every file starts checked. Four names, for example, show 4 and leave Next enabled; an
        // empty list shows 0 and disables it.
        item->setCheckState(Qt::Checked);
    }
    onFileChecked();
}

void TUpdateAvailableDialog::setFileProgress(const QString &label, qint64 size, qint64 position)
{
    if (!isBuilt()) {
        whenBuilt([this, label, size, position] { setFileProgress(label, size, position); });
        return;
    }
    m_lblFileName->setText(label);
    // The bar counts in ints: sizes beyond them are shown in proportion.
    const qint64 scale = size / std::numeric_limits<int>::max() + 1;
    m_ProgressSingleFile->setRange(0, int(size / scale));
    // The position is clamped to 0..size before scaling, so the bar never leaves its range.
    m_ProgressSingleFile->setValue(int(std::clamp<qint64>(position, 0, size) / scale));
}

void TUpdateAvailableDialog::setDownloadEnd(bool installable, const QString &folder)
{
    if (!isBuilt()) {
        whenBuilt([this, installable, folder] { setDownloadEnd(installable, folder); });
        return;
    }
    // The folder is appended as given; the label is plain text.
    m_lblFinishText->setText(
        installable ? QStringLiteral("Click the 'Restart Now' button to install the update and restart your program.")
                    : QStringLiteral("The update files were saved in ") + folder + QStringLiteral("."));
    // Exactly one of the two buttons is visible: Restart Now when installable, Open Folder
    // otherwise.
    m_RestartBtn->setVisible(installable);
    m_OpenFolderBtn->setVisible(!installable);
}

void TUpdateAvailableDialog::setChecking(bool checking)
{
    // The Check Now button stays disabled while a check runs.
    whenBuilt([this, checking] { m_CheckforUpdateBtn->setEnabled(!checking); });
}

void TUpdateAvailableDialog::showModal(const QString &caption)
{
    setWindowTitle(caption);
    // With m_modalWait set, exec() blocks until the window closes. Otherwise the window is shown
    // modally and the call returns at once.
    if (m_modalWait) {
        exec();
        return;
    }
    setModal(true);
    show();
}

void TUpdateAvailableDialog::closeDialog()
{
    // Calls QDialog::done directly, not the reject override, so closing does not loop back into
    // closeRequested. A hidden window is left alone.
    if (isVisible())
        QDialog::done(QDialog::Rejected);
}

void TUpdateAvailableDialog::openFolder(const QString &folder)
{
    // Does nothing when no folder opener is set.
    if (m_openFolder)
        m_openFolder(folder);
}

} // namespace q740
