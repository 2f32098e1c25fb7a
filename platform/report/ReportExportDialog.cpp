/*
 * Offers the page range for every export, plus resolution for picture formats and quality for
 * JPEG, seeded from the caller's options. accept parses the typed range against the page count and
 * either warns and keeps the dialog open or stores the edited copy, which the caller reads back
 * once exec returns Accepted. The picture widgets are created only for picture formats, so accept
 * checks them for null.
 */
#include "platform/report/ReportExportDialog.h"

#include "platform/IPrompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace q740 {

namespace {

// {1, 2, 3, 5} -> "1-3,5"
QString rangeText(const QList<int> &pages)
{
    // Groups ascending runs of consecutive pages: for {4, 5, 9}, the run 4-5 ends where 9 does not
    // follow 5, then 9 stands alone, giving "4-5,9".
    QStringList parts;
    for (qsizetype i = 0; i < pages.size();) {
        qsizetype j = i;
        while (j + 1 < pages.size() && pages[j + 1] == pages[j] + 1)
            ++j;
        parts << (j > i ? QStringLiteral("%1-%2").arg(pages[i]).arg(pages[j]) : QString::number(pages[i]));
        i = j + 1;
    }
    return parts.join(QLatin1Char(','));
}

} // namespace

QString ReportExportDialog::refusedRangeText(int pageCount)
{
    return QStringLiteral("Enter the pages to export as page numbers or ranges from 1 to %1, such as 1-3,5.")
        .arg(pageCount);
}

ReportExportDialog::ReportExportDialog(ReportFormat format, int pageCount, const ReportOutputOptions &options,
                                       IPrompt &prompt, QWidget *parent)
    : QDialog(parent), m_format(format), m_pageCount(pageCount), m_options(options), m_prompt(prompt)
{
    const ReportFormatInfo info = ReportFormatInfo::of(format);
    setWindowTitle(QStringLiteral("Export to %1").arg(info.caption));

    auto *pagesBox = new QGroupBox(QStringLiteral("Page range"), this);
    m_allPages = new QRadioButton(QStringLiteral("&All pages"), pagesBox);
    m_range = new QRadioButton(QStringLiteral("&Pages:"), pagesBox);
    m_rangeEdit = new QLineEdit(pagesBox);
    m_rangeEdit->setPlaceholderText(QStringLiteral("1-3,5"));
    // The plural s is dropped only for a one-page report.
    auto *hint = new QLabel(QStringLiteral("Page numbers and ranges separated by commas (the report has %1 page%2).")
                                .arg(pageCount)
                                .arg(pageCount == 1 ? QString() : QStringLiteral("s")),
                            pagesBox);
    hint->setWordWrap(true);
    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(m_range);
    rangeRow->addWidget(m_rangeEdit, 1);
    auto *pagesLayout = new QVBoxLayout(pagesBox);
    pagesLayout->addWidget(m_allPages);
    pagesLayout->addLayout(rangeRow);
    pagesLayout->addWidget(hint);
    // An empty page list stands for all pages; any other list is shown back as ranges in the edit.
    if (options.pages.isEmpty()) {
        m_allPages->setChecked(true);
    } else {
        m_range->setChecked(true);
        m_rangeEdit->setText(rangeText(options.pages));
    }
    // The edit is enabled only while the range option is checked, now and on every toggle.
    m_rangeEdit->setEnabled(m_range->isChecked());
    connect(m_range, &QRadioButton::toggled, m_rangeEdit, &QLineEdit::setEnabled);
    // Typing a range means the range.
    connect(m_rangeEdit, &QLineEdit::textEdited, this, [this] { m_range->setChecked(true); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pagesBox);

    if (info.picture) {
        auto *pictureBox = new QGroupBox(QStringLiteral("Picture"), this);
        auto *form = new QFormLayout(pictureBox);
        m_resolution = new QComboBox(pictureBox);
        for (int dpi : resolutions())
            m_resolution->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
        const qsizetype at = resolutions().indexOf(options.pictureDpi);
        // A dpi not among the offered resolutions falls back to the second entry.
        m_resolution->setCurrentIndex(at >= 0 ? int(at) : 1);
        form->addRow(QStringLiteral("&Resolution:"), m_resolution);
        if (format == ReportFormat::Jpg) {
            m_quality = new QSpinBox(pictureBox);
            m_quality->setRange(1, 100);
            // An out-of-range quality is clamped into 1 to 100 rather than rejected.
            m_quality->setValue(qBound(1, options.pictureQuality, 100));
            form->addRow(QStringLiteral("JPEG &quality:"), m_quality);
        }
        layout->addWidget(pictureBox);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReportExportDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

void ReportExportDialog::accept()
{
    ReportOutputOptions edited = m_options;
    if (m_range->isChecked()) {
        const std::optional<QList<int>> pages = ReportOutput::parsePageRange(m_rangeEdit->text(), m_pageCount);
        // A range that doesn't parse leaves the options as they were and keeps the dialog open
        // with the text selected for retyping.
        if (!pages) {
            m_prompt.warn(refusedRangeText(m_pageCount));
            m_rangeEdit->setFocus();
            m_rangeEdit->selectAll();
            return;
        }
        edited.pages = *pages;
    } else {
        // Choosing all pages clears any earlier range, back to the empty list that means all.
        edited.pages.clear();
    }
    // Null for non-picture formats, so their picture fields are carried over unchanged.
    if (m_resolution)
        edited.pictureDpi = m_resolution->currentData().toInt();
    if (m_quality)
        edited.pictureQuality = m_quality->value();
    m_options = edited;
    QDialog::accept();
}

} // namespace q740
