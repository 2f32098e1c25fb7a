#pragma once

#include "platform/report/LaidOutReport.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportOutcome.h"

#include <QDialog>
#include <QPrinter>

class QAction;
class QLabel;
class QLineEdit;
class QPageLayout;
class QPrintPreviewWidget;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class QToolBar;

namespace q740 {

class IPrintDialog;
class IPrompt;

// The report preview: the laid-out pages on Qt's print preview, with print, zoom, page
// navigation, page setup (the report is laid out again for the chosen paper), find over the
// laid-out texts and an outline of the heading rows.
class ReportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    // prompt: a print or a page setup that failed says why through it.
    ReportPreviewDialog(const ReportDocument &document, const ReportLayoutOptions &options, IPrintDialog &printDialog,
                        IPrompt &prompt, QWidget *parent = nullptr);
    ~ReportPreviewDialog() override;

    // Lays the report out; a failure (a missing font) leaves the preview empty.
    ReportOutcome prepare();

    const LaidOutReport &report() const { return m_report; }
    int pageCount() const;
    int currentPage() const; // 1-based
    void setCurrentPage(int page);
    void goFirst();
    void goPrevious();
    void goNext();
    void goLast();

    // Finds the next laid-out text holding text, opens its page and marks it; false when none does.
    bool findNext(const QString &text);
    ReportMatch currentMatch() const { return m_match; }
    QTreeWidget *outline() const { return m_outline; }
    // Lays the report out again for another paper, orientation or margins.
    ReportOutcome applyPageLayout(const QPageLayout &layout);
    ReportOutcome print();
    ReportOutcome lastPrintOutcome() const { return m_lastPrint; }
    QPrintPreviewWidget *previewWidget() const { return m_preview; }

private:
    void buildToolBar(QToolBar *bar);
    void rebuildOutline();
    void refresh();
    void onPaintRequested(QPrinter *printer);
    void onPreviewChanged();
    void onPageSetup();
    void onFind();
    void onOutlineClicked(QTreeWidgetItem *item);

    ReportDocument m_document;
    ReportLayoutOptions m_options;
    IPrintDialog &m_printDialog;
    IPrompt &m_prompt;
    LaidOutReport m_report;
    QPrinter m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
    QTreeWidget *m_outline = nullptr;
    QSpinBox *m_pageSpin = nullptr;
    QLabel *m_pageTotal = nullptr;
    QLineEdit *m_findEdit = nullptr;
    QLabel *m_findStatus = nullptr;
    QAction *m_outlineAction = nullptr;
    ReportMatch m_match;
    ReportOutcome m_lastPrint;
};

} // namespace q740
