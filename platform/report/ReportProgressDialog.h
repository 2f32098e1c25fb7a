#pragma once

#include "platform/report/ReportOutput.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

namespace q740 {

// A cancellable progress window for report outputs, one step per page.
class ReportProgressDialog : public IReportProgress
{
public:
    explicit ReportProgressDialog(QWidget *parent = nullptr);
    ~ReportProgressDialog() override;

    void begin(const QString &label, int steps) override;
    bool advance(int done) override;
    void end() override;

private:
    QWidget *m_parent;
    QPointer<QProgressDialog> m_dialog;
};

} // namespace q740
