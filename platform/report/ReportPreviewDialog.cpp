/*
 * A preview window for a report document. prepare lays the document out and must run before the
 * preview shows pages; each layout refills the outline, the page counter and the preview.
 * QPrintPreviewWidget asks for pages through paintRequested, and onPaintRequested draws every page
 * with the page painter, marking the current find match. Page navigation, the page spin box and
 * the outline all end in setCurrentPage. Page setup rewrites this dialog's copy of the document's
 * page settings and lays it out again. Printing hands the laid-out report to ReportPrinter and
 * reports failures through the prompt.
 */
#include "platform/report/ReportPreviewDialog.h"

#include "platform/IPrintDialog.h"
#include "platform/IPrompt.h"
#include "platform/report/ReportPagePainter.h"
#include "platform/report/ReportPrinter.h"

#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace q740 {

// The document is held as a copy, since applyPageLayout changes its page settings without touching
// the caller's document.
ReportPreviewDialog::ReportPreviewDialog(const ReportDocument &document, const ReportLayoutOptions &options,
                                         IPrintDialog &printDialog, IPrompt &prompt, QWidget *parent)
    : QDialog(parent), m_document(document), m_options(options), m_printDialog(printDialog), m_prompt(prompt),
      m_printer(QPrinter::HighResolution)
{
    setWindowTitle(document.name.isEmpty() ? QStringLiteral("Preview") : document.name);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The preview never needs a print system: it draws into a PDF-mode printer.
    m_printer.setOutputFormat(QPrinter::PdfFormat);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(bar);

    auto *splitter = new QSplitter(this);
    m_outline = new QTreeWidget(splitter);
    m_outline->setHeaderLabels({QStringLiteral("Outline"), QStringLiteral("Page")});
    m_outline->setRootIsDecorated(false);
    m_outline->header()->setStretchLastSection(false);
    m_outline->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_outline->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The preview draws into m_printer, so the printer's page setup decides the paper the preview
    // shows.
    m_preview = new QPrintPreviewWidget(&m_printer, splitter);
    splitter->addWidget(m_outline);
    splitter->addWidget(m_preview);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 800});
    layout->addWidget(splitter, 1);

    buildToolBar(bar);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreviewDialog::onPaintRequested);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreviewDialog::onPreviewChanged);
    connect(m_outline, &QTreeWidget::itemClicked, this, &ReportPreviewDialog::onOutlineClicked);
    resize(1100, 800);
}

ReportPreviewDialog::~ReportPreviewDialog() = default;

void ReportPreviewDialog::buildToolBar(QToolBar *bar)
{
    QStyle *s = style();
    bar->addAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Print"), this,
                   [this] { print(); })
        ->setToolTip(QStringLiteral("Print the report"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Zoom in"), this, [this] { m_preview->zoomIn(); });
    bar->addAction(QStringLiteral("Zoom out"), this, [this] { m_preview->zoomOut(); });
    bar->addAction(QStringLiteral("Page width"), this, [this] { m_preview->fitToWidth(); });
    bar->addAction(QStringLiteral("Whole page"), this, [this] { m_preview->fitInView(); });
    bar->addSeparator();
    bar->addAction(s->standardIcon(QStyle::SP_MediaSkipBackward), QString(), this, [this] { goFirst(); })
        ->setToolTip(QStringLiteral("First page"));
    bar->addAction(s->standardIcon(QStyle::SP_MediaSeekBackward), QString(), this, [this] { goPrevious(); })
        ->setToolTip(QStringLiteral("Previous page"));
    m_pageSpin = new QSpinBox(bar);
    // The range starts at 1..1 and is widened by refresh once a report is laid out.
    m_pageSpin->setRange(1, 1);
    // Without keyboard tracking, typing "12" does not first jump to page 1; the value applies when
    // editing ends.
    m_pageSpin->setKeyboardTracking(false);
    bar->addWidget(m_pageSpin);
    m_pageTotal = new QLabel(QStringLiteral(" / 1 "), bar);
    bar->addWidget(m_pageTotal);
    // The check avoids a second jump when the spin merely reflects the preview's current page.
    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != currentPage())
            setCurrentPage(page);
    });
    bar->addAction(s->standardIcon(QStyle::SP_MediaSeekForward), QString(), this, [this] { goNext(); })
        ->setToolTip(QStringLiteral("Next page"));
    bar->addAction(s->standardIcon(QStyle::SP_MediaSkipForward), QString(), this, [this] { goLast(); })
        ->setToolTip(QStringLiteral("Last page"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Page setup"), this, &ReportPreviewDialog::onPageSetup);
    bar->addSeparator();
    m_findEdit = new QLineEdit(bar);
    m_findEdit->setPlaceholderText(QStringLiteral("Find"));
    m_findEdit->setClearButtonEnabled(true);
    m_findEdit->setMaximumWidth(180);
    bar->addWidget(m_findEdit);
    connect(m_findEdit, &QLineEdit::returnPressed, this, &ReportPreviewDialog::onFind);
    // Any edit of the search text drops the previous match, which also removes its mark at the
    // next paint.
    connect(m_findEdit, &QLineEdit::textChanged, this, [this] { m_match = {}; });
    bar->addAction(s->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Find next"), this,
                   &ReportPreviewDialog::onFind);
    m_findStatus = new QLabel(bar);
    bar->addWidget(m_findStatus);
    bar->addSeparator();
    m_outlineAction = bar->addAction(QStringLiteral("Outline"));
    m_outlineAction->setCheckable(true);
    m_outlineAction->setChecked(true);
    // The toggle only hides or shows the outline. rebuildOutline also reads its state and disables
    // it when there are no headings.
    connect(m_outlineAction, &QAction::toggled, m_outline, &QWidget::setVisible);
    bar->addSeparator();
    bar->addAction(s->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Close"), this, &QDialog::accept);
}

ReportOutcome ReportPreviewDialog::prepare()
{
    ReportLayoutResult laid = ReportLayouter::layout(m_document, m_options);
    // On failure the old report is dropped and the view refreshed, so the preview shows no stale
    // pages and the error goes back to the caller.
    if (!laid.outcome.ok()) {
        m_report = {};
        refresh();
        return laid.outcome;
    }
    m_report = std::move(laid.report);
    // The printer is set up for the new report before refresh asks the preview to repaint.
    ReportPrinter::preparePrinter(m_report, m_printer);
    // A match indexes pages and operations of the old layout, so it cannot carry over.
    m_match = {};
    refresh();
    return ReportOutcome::done();
}

void ReportPreviewDialog::refresh()
{
    rebuildOutline();
    m_preview->updatePreview();
    // The spin keeps a range of at least 1..1 even for an empty report, while the label then reads
    // " / 0 ".
    m_pageSpin->setRange(1, qMax(1, pageCount()));
    m_pageTotal->setText(QStringLiteral(" / %1 ").arg(pageCount()));
    onPreviewChanged();
}

void ReportPreviewDialog::rebuildOutline()
{
    m_outline->clear();
    for (const LaidOutPage &page : m_report.pages) {
        for (const PageHeading &heading : page.headings) {
            // One row per heading, in page order. The page number is kept in the row's data for
            // onOutlineClicked.
            auto *item = new QTreeWidgetItem(m_outline, {heading.text, QString::number(page.number)});
            item->setData(0, Qt::UserRole, page.number);
        }
    }
    const bool any = m_outline->topLevelItemCount() > 0;
    // The outline shows only when the report has headings and the toggle is on.
    m_outline->setVisible(any && m_outlineAction->isChecked());
    m_outlineAction->setEnabled(any);
}

int ReportPreviewDialog::pageCount() const
{
    return m_report.pageCount();
}

int ReportPreviewDialog::currentPage() const
{
    return m_preview->currentPage();
}

void ReportPreviewDialog::setCurrentPage(int page)
{
    // An empty report has no page to go to, so the call is ignored.
    if (pageCount() == 0)
        return;
    // Out-of-range requests are bounded: goPrevious on page 1 asks for 0 and stays on 1, and
    // goNext on the last page stays there.
    m_preview->setCurrentPage(qBound(1, page, pageCount()));
    onPreviewChanged();
}

void ReportPreviewDialog::goFirst() { setCurrentPage(1); }
void ReportPreviewDialog::goPrevious() { setCurrentPage(currentPage() - 1); }
void ReportPreviewDialog::goNext() { setCurrentPage(currentPage() + 1); }
void ReportPreviewDialog::goLast() { setCurrentPage(pageCount()); }

void ReportPreviewDialog::onPreviewChanged()
{
    // Blocking the spin's signals keeps this update from calling setCurrentPage back through the
    // valueChanged handler.
    const QSignalBlocker block(m_pageSpin);
    m_pageSpin->setValue(qMax(1, currentPage()));
}

void ReportPreviewDialog::onPaintRequested(QPrinter *printer)
{
    QPainter painter(printer);
    const double perMm = printer->resolution() / 25.4;
    // The preview keeps every page it is given until the next paint, and this runs again on every
    // find: drawn pictures go onto it as strokes, not as a page-sized raster each, taken anew.
    for (int i = 0; i < m_report.pageCount(); ++i) {
        if (i > 0)
            printer->newPage();
        QRectF mark;
        // The match's page is 0-based, like the loop index. The mark is the matched operation's
        // rectangle, drawn only on that page.
        if (m_match.isValid() && m_match.page == i)
            mark = m_report.pages[i].ops[m_match.op].rectMm;
        ReportPagePainter::paint(painter, m_report.pages[i], perMm, mark);
    }
}

bool ReportPreviewDialog::findNext(const QString &text)
{
    // The last match is passed along with the text, and the result replaces it.
    const ReportMatch match = m_report.find(text, m_match);
    if (!match.isValid()) {
        // A miss keeps the previous match and its mark, and only says so in the status label.
        m_findStatus->setText(QStringLiteral(" Not found "));
        return false;
    }
    m_findStatus->clear();
    m_match = match;
    // The preview is repainted first, so the new mark is drawn, and then the view moves to the
    // match's 1-based page.
    m_preview->updatePreview();
    setCurrentPage(match.page + 1);
    return true;
}

void ReportPreviewDialog::onFind()
{
    findNext(m_findEdit->text());
}

void ReportPreviewDialog::onOutlineClicked(QTreeWidgetItem *item)
{
    if (item)
        setCurrentPage(item->data(0, Qt::UserRole).toInt());
}

ReportOutcome ReportPreviewDialog::applyPageLayout(const QPageLayout &layout)
{
    ReportPageSetup &page = m_document.page;
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    // The paper is always stored short side first, with the orientation apart. A landscape A4 of
    // 297×210 becomes 210×297 with Landscape set.
    page.paperMm = QSizeF(qMin(size.width(), size.height()), qMax(size.width(), size.height()));
    page.orientation = layout.orientation() == QPageLayout::Landscape ? ReportOrientation::Landscape
                                                                      : ReportOrientation::Portrait;
    page.marginsMm = layout.margins(QPageLayout::Millimeter);
    // The new page settings take effect only through a full layout, whose outcome is returned.
    return prepare();
}

void ReportPreviewDialog::onPageSetup()
{
    // A separate printer is used, so a cancelled dialog leaves the preview's printer and the
    // report untouched.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    ReportPrinter::preparePrinter(m_report, printer);
    QPageLayout layout = printer.pageLayout();
    // Standard mode lets the dialog show and edit the margins as margins, unlike the full-page
    // mode used for drawing.
    layout.setMode(QPageLayout::StandardMode);
    printer.setPageLayout(layout);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ReportOutcome outcome = applyPageLayout(printer.pageLayout());
    if (!outcome.ok())
        m_prompt.error(outcome.text);
}

ReportOutcome ReportPreviewDialog::print()
{
    m_lastPrint = ReportPrinter::print(m_report, m_printDialog, this);
    // Done and Cancelled are not errors; any other status is shown to the user. Every outcome is
    // kept in m_lastPrint and returned.
    if (m_lastPrint.status != ReportStatus::Done && m_lastPrint.status != ReportStatus::Cancelled)
        m_prompt.error(m_lastPrint.text);
    return m_lastPrint;
}

} // namespace q740
