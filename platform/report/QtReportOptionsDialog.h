#pragma once

#include "platform/report/IReportOptionsDialog.h"

class QWidget;

namespace q740 {

class IPrompt;

// Shows ReportExportDialog as the options step of an export.
class QtReportOptionsDialog : public IReportOptionsDialog
{
public:
    explicit QtReportOptionsDialog(IPrompt &prompt, QWidget *parent = nullptr) : m_prompt(prompt), m_parent(parent) {}
    bool edit(ReportFormat format, int pageCount, ReportOutputOptions &options) override;

private:
    IPrompt &m_prompt;
    QWidget *m_parent;
};

} // namespace q740
