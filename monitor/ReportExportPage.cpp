/*
 * Builds the export page of a report window: an e-mail group on the left and a grid of export
 * format buttons on the right, in widths 3 to 2. The buttons emit mailRequested or
 * exportRequested(format) and leave the work to whoever listens. Which mail fields exist and what
 * the hints say come from the Texts given to the constructor. exportButton finds a button again by
 * the position of its format in ReportFormatInfo::all(), the same order the constructor uses.
 */
#include "monitor/ReportExportPage.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace q740 {

namespace {

// The buttons' names and captions; the spreadsheet keeps "XLS", HTML is captioned "HTM".
QString buttonName(ReportFormat format)
{
    switch (format) {
    case ReportFormat::Pdf: return QStringLiteral("PDF");
    case ReportFormat::Xls: return QStringLiteral("XLS");
    case ReportFormat::Rtf: return QStringLiteral("RTF");
    case ReportFormat::Html: return QStringLiteral("HTML");
    case ReportFormat::Jpg: return QStringLiteral("JPG");
    case ReportFormat::Gif: return QStringLiteral("GIF");
    case ReportFormat::Bmp: return QStringLiteral("BMP");
    case ReportFormat::Tiff: return QStringLiteral("TIFF");
    }
    // An enum value outside the listed cases falls through to an empty name.
    return {};
}

QString buttonCaption(ReportFormat format)
{
    return format == ReportFormat::Html ? QStringLiteral("HTM") : buttonName(format);
}

} // namespace

ReportExportPage::ReportExportPage(const Texts &texts, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ExportPage"));
    auto *layout = new QHBoxLayout(this);

    auto *mail = new QGroupBox(QStringLiteral("E-Mail"), this);
    auto *mailLayout = new QVBoxLayout(mail);
    auto *form = new QFormLayout;
    // The address, subject and message fields are built only when texts.mailFields is set; the
    // status label and the mail button are always built.
    if (texts.mailFields) {
        m_mailTo = new QLineEdit(mail);
        m_mailTo->setObjectName(QStringLiteral("EmailFormAddr"));
        m_mailTo->setToolTip(QStringLiteral("The recipient's address (one address, or empty to fill it in the mail program)"));
        form->addRow(QStringLiteral("To:"), m_mailTo);
        m_mailSubject = new QLineEdit(mail);
        m_mailSubject->setObjectName(QStringLiteral("EmailSubject"));
        form->addRow(QStringLiteral("Subject:"), m_mailSubject);
        m_mailBody = new QPlainTextEdit(mail);
        m_mailBody->setObjectName(QStringLiteral("EmailBody"));
        m_mailBody->setMinimumHeight(90);
        form->addRow(QStringLiteral("Message:"), m_mailBody);
    }
    // The status starts as "-".
    m_mailStatus = new QLabel(QStringLiteral("-"), mail);
    m_mailStatus->setObjectName(QStringLiteral("MAILSTAT"));
    form->addRow(QStringLiteral("Status:"), m_mailStatus);
    mailLayout->addLayout(form);
    auto *mailHint = new QLabel(texts.mailHint, mail);
    mailHint->setWordWrap(true);
    mailLayout->addWidget(mailHint);
    m_mailButton = new QPushButton(QStringLiteral("Create &E-Mail"), mail);
    m_mailButton->setObjectName(QStringLiteral("CreateMail"));
    m_mailButton->setAutoDefault(false);
    connect(m_mailButton, &QPushButton::clicked, this, &ReportExportPage::mailRequested);
    auto *mailRow = new QHBoxLayout;
    mailRow->addWidget(m_mailButton);
    mailRow->addStretch(1);
    mailLayout->addLayout(mailRow);
    mailLayout->addStretch(1);
    layout->addWidget(mail, 3);

    auto *exports = new QGroupBox(QStringLiteral("Export"), this);
    auto *exportLayout = new QVBoxLayout(exports);
    auto *exportHint = new QLabel(texts.exportHint, exports);
    exportHint->setWordWrap(true);
    exportLayout->addWidget(exportHint);
    auto *grid = new QGridLayout;
    // One button for each format, in the order ReportFormatInfo::all() gives them.
    const QList<ReportFormat> formats = ReportFormatInfo::all();
    for (qsizetype i = 0; i < formats.size(); ++i) {
        const ReportFormat format = formats[i];
        auto *button = new QPushButton(buttonCaption(format), exports);
        button->setObjectName(buttonName(format));
        button->setAutoDefault(false);
        button->setMinimumWidth(64);
        // The format is captured by value, so each button emits its own format.
        connect(button, &QPushButton::clicked, this, [this, format] { emit exportRequested(format); });
        // Four buttons a row: e.g. the sixth format (i = 5) goes to row 1, column 1.
        grid->addWidget(button, int(i / 4), int(i % 4));
        // m_exportButtons is filled in the same order as formats, which exportButton relies on.
        m_exportButtons << button;
    }
    exportLayout->addLayout(grid);
    exportLayout->addStretch(1);
    layout->addWidget(exports, 2);
}

QPushButton *ReportExportPage::exportButton(ReportFormat format) const
{
    // A format missing from the list gives index -1 and so a null button.
    const qsizetype index = ReportFormatInfo::all().indexOf(format);
    return index >= 0 && index < m_exportButtons.size() ? m_exportButtons[index] : nullptr;
}

} // namespace q740
