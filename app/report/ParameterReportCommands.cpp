/*
 * Builds the main window's report panel and runs the parameter report's preview, print, eight
 * exports and e-mail through one ReportCommandRunner. The runner's preparing callback calls
 * ParameterReport::prepare each time, using the hooks' search text, information lines and compared
 * drive, so every output follows the current view. attachPanel creates the export and mail pages;
 * until it runs, the mail fields, mail button and export buttons are null or empty, and the
 * commands check for that. Panel buttons run through m_route under fixed names, while the ribbon
 * commands first call the showParameterScreen hook. Written files emit outputWritten and are
 * remembered in OutputFolders, and failures other than a cancel emit outputFailed.
 */
#include "app/report/ParameterReportCommands.h"

#include "app/report/ParameterReport.h"
#include "model/VarDriveState.h"
#include "platform/OutlookMail.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace q740 {

const QString ParameterReportCommands::kExportHint = QStringLiteral("Select export format to export parameter overview.");
const QString ParameterReportCommands::kMailHint =
    QStringLiteral("Click on create e-mail to send parameter overview as a PDF attachment to recipient.");
const QString ParameterReportCommands::kMailOpening = QStringLiteral("Opening e-mail client...");
const QString ParameterReportCommands::kMailProgram = QStringLiteral("Opening email program...");

namespace {

// The export page's buttons keep their short captions ("HTM"); the formats' own captions are the
// export dialog's.
QString exportCaption(ReportFormat format)
{
    switch (format) {
    case ReportFormat::Pdf: return QStringLiteral("PDF");
    case ReportFormat::Xls: return QStringLiteral("XLS");
    case ReportFormat::Rtf: return QStringLiteral("RTF");
    case ReportFormat::Html: return QStringLiteral("HTM");
    case ReportFormat::Jpg: return QStringLiteral("JPG");
    case ReportFormat::Gif: return QStringLiteral("GIF");
    case ReportFormat::Bmp: return QStringLiteral("BMP");
    case ReportFormat::Tiff: return QStringLiteral("TIFF");
    }
    // Reached only for a value outside the listed formats; the button then gets an empty caption
    // and an empty object name.
    return {};
}

} // namespace

// The lambda reads the hooks on every call, so hooks set after construction still take effect.
// m_hooks is declared before m_runner, so it already exists when the runner is built.
ParameterReportCommands::ParameterReportCommands(IPrompt &prompt, IWaiter &waiter, QWidget *owner,
                                                 IPrintDialog &printDialog)
    : m_waiter(waiter)
    , m_runner([this] { return ParameterReport::prepare(searchText(), infoLines(), comparedDrive()); }, prompt,
               printDialog, owner)
{
}

ParameterReportCommands::~ParameterReportCommands() = default;

void ParameterReportCommands::setHooks(Hooks hooks)
{
    // The preview hook lives in the runner, so each setHooks call forwards it there as well; an
    // empty runPreview is passed on as empty.
    m_hooks = std::move(hooks);
    m_runner.setRunPreview(m_hooks.runPreview);
}

void ParameterReportCommands::attachPanel(QStackedWidget *panel)
{
    m_panel = panel;
    if (!panel)
        return;
    // The pages are added in PanelPage order (overview 0, export 1, mail 2), so setCurrentIndex
    // with those values picks the right page. The overview page is left blank.
    auto *overview = new QWidget(panel);
    overview->setObjectName(QStringLiteral("Overview"));
    overview->setWindowTitle(tr("Overview"));
    panel->addWidget(overview);
    panel->addWidget(buildExportPage());
    panel->addWidget(buildMailPage());
    panel->setCurrentIndex(OverviewPage);
    panel->setFixedHeight(kPanelHeight);
    panel->hide();
    // The signal is connected last, so building the pages and choosing the first page do not run
    // ReportSelectionChange.
    connect(panel, &QStackedWidget::currentChanged, this, &ParameterReportCommands::ReportSelectionChange);
}

QWidget *ParameterReportCommands::buildExportPage()
{
    // The page is parented to m_panel, which attachPanel has just set.
    auto *page = new QWidget(m_panel);
    page->setObjectName(QStringLiteral("Export"));
    page->setWindowTitle(tr("Export"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 6, 8, 6);
    auto *text = new QLabel(kExportHint, page);
    layout->addWidget(text);
    auto *buttons = new QHBoxLayout;
    // One button per format, in ReportFormatInfo::all() order. m_exportButtons keeps that same
    // order, which exportButton relies on when it maps a format to its button.
    for (const ReportFormat format : ReportFormatInfo::all()) {
        auto *button = new QPushButton(exportCaption(format), page);
        button->setObjectName(exportCaption(format));
        connect(button, &QPushButton::clicked, this, [this, format] {
            // Indexed by the format's enum value, so the order of these names must follow
            // ReportFormat's order: Pdf first and Tiff last.
            static constexpr const char *kExportClicks[] = {"ParameterExportPdf", "ParameterExportXls",
                                                            "ParameterExportRtf", "ParameterExportHtml",
                                                            "ParameterExportJpg", "ParameterExportGif",
                                                            "ParameterExportBmp", "ParameterExportTiff"};
            m_route.run(kExportClicks[int(format)], [this, format] { exportClick(format); });
        });
        buttons->addWidget(button);
        m_exportButtons << button;
    }
    buttons->addStretch(1);
    auto *close = new QPushButton(tr("Close"), page);
    close->setObjectName(QStringLiteral("ExportClose"));
    connect(close, &QPushButton::clicked, this, &ParameterReportCommands::cxButton1Click);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    return page;
}

QWidget *ParameterReportCommands::buildMailPage()
{
    // To, Subject and Message go to the mail program's compose window with the attachment.
    auto *page = new QWidget(m_panel);
    page->setObjectName(QStringLiteral("E-Mail"));
    page->setWindowTitle(tr("E-Mail"));
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 6, 8, 6);
    auto *form = new QFormLayout;
    m_mailTo = new QLineEdit(page);
    m_mailTo->setObjectName(QStringLiteral("MailTo"));
    m_mailTo->setToolTip(tr("The recipient's address (one address, or empty to fill it in the mail program)"));
    form->addRow(tr("To:"), m_mailTo);
    m_mailSubject = new QLineEdit(page);
    m_mailSubject->setObjectName(QStringLiteral("MailSubject"));
    form->addRow(tr("Subject:"), m_mailSubject);
    m_mailMessage = new QPlainTextEdit(page);
    m_mailMessage->setObjectName(QStringLiteral("MailMessage"));
    m_mailMessage->setFixedHeight(100);
    form->addRow(tr("Message:"), m_mailMessage);
    layout->addLayout(form, 1);
    auto *side = new QVBoxLayout;
    auto *hint = new QLabel(kMailHint, page);
    hint->setWordWrap(true);
    side->addWidget(hint);
    // The status label starts with the runner's no-mail text, and setMailStatus replaces it while
    // a mail is being created.
    m_mailStatus = new QLabel(ReportCommandRunner::kNoMailStatus, page);
    m_mailStatus->setObjectName(QStringLiteral("MAILSTAT"));
    side->addWidget(m_mailStatus);
    side->addStretch(1);
    m_mailButton = new QPushButton(tr("Create &E-Mail"), page);
    m_mailButton->setObjectName(QStringLiteral("CreateMail"));
    connect(m_mailButton, &QPushButton::clicked, this,
            [this] { m_route.run("ParameterMail", [this] { CreateMailClick(); }); });
    side->addWidget(m_mailButton);
    auto *close = new QPushButton(tr("Close"), page);
    close->setObjectName(QStringLiteral("MailClose"));
    connect(close, &QPushButton::clicked, this, &ParameterReportCommands::cxButton1Click);
    side->addWidget(close);
    layout->addLayout(side);
    return page;
}

QPushButton *ParameterReportCommands::exportButton(ReportFormat format) const
{
    // Returns null for a format missing from the list, and also before attachPanel has built the
    // buttons.
    const qsizetype index = ReportFormatInfo::all().indexOf(format);
    return index >= 0 && index < m_exportButtons.size() ? m_exportButtons[index] : nullptr;
}

QString ParameterReportCommands::searchText() const
{
    return m_hooks.searchText ? m_hooks.searchText() : QString();
}

QStringList ParameterReportCommands::infoLines() const
{
    // Without a hook, the project's own information lines are used rather than an empty list,
    // unlike the other two inputs.
    return m_hooks.infoLines ? m_hooks.infoLines() : projectInfoLines();
}

ComparedDrive ParameterReportCommands::comparedDrive() const
{
    return m_hooks.comparedDrive ? m_hooks.comparedDrive() : ComparedDrive();
}

ReportDocument ParameterReportCommands::prepareReport() const
{
    return m_runner.prepareReport();
}

ReportOutcome ParameterReportCommands::Preview_reportClick()
{
    return m_runner.preview();
}

ReportOutcome ParameterReportCommands::print_reportClick()
{
    // After a print to a file the dialog offers a file again, in the folder chosen then.
    const ReportOutcome outcome =
        m_runner.print(m_folders.printFileProposal(ParameterReport::kProposedName + QStringLiteral(".pdf")));
    // rememberPrint gets the outcome's file name even when it is empty, but only a non-empty name
    // is announced as written. A cancelled print raises neither signal.
    if (outcome.ok()) {
        m_folders.rememberPrint(outcome.fileName);
        if (!outcome.fileName.isEmpty())
            emit outputWritten(writtenText(outcome.fileName));
    } else if (outcome.status != ReportStatus::Cancelled) {
        emit outputFailed();
    }
    return outcome;
}

QString ParameterReportCommands::writtenText(const QString &fileName)
{
    return OutputFolders::writtenText(fileName);
}

ReportOutcome ParameterReportCommands::exportClick(ReportFormat format)
{
    ReportOutputOptions options;
    // The proposed name comes from the folder last used for an export, through OutputFolders.
    options.proposedName = m_folders.proposedPath(OutputFolders::Kind::Export, ParameterReport::kProposedName);
    const ReportOutcome outcome = m_runner.exportReport(format, options);
    // A successful export with no file name is neither remembered nor announced, and it is not
    // reported as a failure either.
    if (outcome.ok() && !outcome.fileName.isEmpty()) {
        m_folders.remember(OutputFolders::Kind::Export, outcome.fileName);
        emit outputWritten(writtenText(outcome.fileName));
    } else if (!outcome.ok() && outcome.status != ReportStatus::Cancelled) {
        emit outputFailed();
    }
    return outcome;
}

int ParameterReportCommands::CreateMailClick()
{
    ReportCommandRunner::Mail mail;
    // The attachment is always written as "Q740PROJECT Parameters.pdf" at the path
    // MailAttachmentPath gives. The two opening texts are the status lines the runner shows while
    // the mail program starts.
    mail.attachment = MailAttachmentPath(ParameterReport::kProposedName + QStringLiteral(".pdf"));
    mail.opening = QStringList{kMailOpening, kMailProgram};
    mail.subject = m_mailSubject ? m_mailSubject->text() : QString();
    mail.body = m_mailMessage ? m_mailMessage->toPlainText() : QString();
    // The address is trimmed, so a recipient typed with surrounding blanks still reaches the mail
    // program as one address. A missing field gives an empty text.
    mail.to = m_mailTo ? m_mailTo->text().trimmed() : QString();
    mail.button = m_mailButton;
    // Status texts from the runner go both to the panel's label and out through mailStatusChanged.
    mail.status = [this](const QString &text) { setMailStatus(text); };
    return m_runner.mail(m_waiter, mail);
}

void ParameterReportCommands::setMailStatus(const QString &text)
{
    if (m_mailStatus) {
        m_mailStatus->setText(text);
        // repaint draws the label at once rather than waiting for the event loop, so the text
        // shows while the mail step is still running.
        m_mailStatus->repaint();
    }
    emit mailStatusChanged(text);
}

void ParameterReportCommands::btnEmailClick()
{
    if (m_hooks.showParameterScreen)
        m_hooks.showParameterScreen();
    if (m_panel) {
        // Showing the mail page changes the current index, and ReportSelectionChange then gives
        // the panel its mail height before the mail is created.
        m_panel->setCurrentIndex(MailPage);
        m_panel->show();
    }
    CreateMailClick();
}

void ParameterReportCommands::btnPreviewClick()
{
    if (m_hooks.showParameterScreen)
        m_hooks.showParameterScreen();
    Preview_reportClick();
}

void ParameterReportCommands::btnPrintClick()
{
    if (m_hooks.showParameterScreen)
        m_hooks.showParameterScreen();
    print_reportClick();
}

void ParameterReportCommands::btnExportClick()
{
    if (m_hooks.showParameterScreen)
        m_hooks.showParameterScreen();
    // Without a panel there is no page to choose a format on, so the export command does nothing.
    if (!m_panel)
        return;
    m_panel->setCurrentIndex(ExportPage);
    m_panel->show();
}

void ParameterReportCommands::cxButton1Click()
{
    if (m_panel)
        m_panel->hide();
}

void ParameterReportCommands::ReportSelectionChange()
{
    if (!m_panel)
        return;
    // The mail page needs 224 pixels for its form; the export and overview pages use 80.
    m_panel->setFixedHeight(m_panel->currentIndex() == MailPage ? kMailPanelHeight : kPanelHeight);
    // The first page holds nothing to act on and no Close button: the panel is not left on screen
    // as an empty band (the parameter and welcome pages put it back there).
    if (m_panel->currentIndex() == OverviewPage)
        m_panel->hide();
}

void ParameterReportCommands::resetPanelPage()
{
    // If another page was showing, currentChanged runs ReportSelectionChange, which hides the
    // panel. If the overview page is already showing, no signal is sent and the visibility stays
    // as it was.
    if (m_panel)
        m_panel->setCurrentIndex(OverviewPage);
}

} // namespace q740
