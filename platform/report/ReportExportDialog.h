#pragma once

#include "platform/report/IReportOptionsDialog.h"
#include "platform/report/ReportOutput.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace q740 {

class IPrompt;

// The options step of the export dialog: the page range (all pages, or a list such as "1-3,5")
// for every format, and for pictures the resolution and, for JPG, the quality. A range that names
// no page of the report is refused with a message and the dialog stays open.
class ReportExportDialog : public QDialog
{
public:
    ReportExportDialog(ReportFormat format, int pageCount, const ReportOutputOptions &options, IPrompt &prompt,
                       QWidget *parent = nullptr);

    // The caller's options with what the dialog changed.
    ReportOutputOptions options() const { return m_options; }
    void accept() override;

    QRadioButton *allPagesButton() const { return m_allPages; }
    QRadioButton *rangeButton() const { return m_range; }
    QLineEdit *rangeEdit() const { return m_rangeEdit; }
    QComboBox *resolutionBox() const { return m_resolution; }
    QSpinBox *qualityBox() const { return m_quality; }

    static QString refusedRangeText(int pageCount);
    static QList<int> resolutions() { return {96, 150, 300}; }

private:
    ReportFormat m_format;
    int m_pageCount;
    ReportOutputOptions m_options;
    IPrompt &m_prompt;
    QRadioButton *m_allPages = nullptr;
    QRadioButton *m_range = nullptr;
    QLineEdit *m_rangeEdit = nullptr;
    QComboBox *m_resolution = nullptr;
    QSpinBox *m_quality = nullptr;
};

} // namespace q740
