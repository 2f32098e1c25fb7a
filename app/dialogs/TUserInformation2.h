#pragma once

// The report information window: a free text printed on the reports. The text stays from one
// showing to the next (ReportInfoText follows every edit); Accept and Cancel only close.

#include "app/dialogs/ReportInformation.h"
#include "app/dialogs/DialogShell.h"


class QPlainTextEdit;
class TypedLengthLimit;

class TUserInformation2 : public DialogShell
{
    Q_OBJECT

public:
    explicit TUserInformation2(QWidget *parent = nullptr);

    // Set the view-only mode before.
    void setViewOnly(bool viewOnly) { m_controller.setViewOnly(viewOnly); }
    // The text the reports print; a loaded file may put one in place.
    QString ReportInfoText() const { return m_controller.text(); }
    void setReportInfoText(const QString &text) { m_controller.textChanged(text); }

    void FormShow() override;
    void OKBTNClick();
    void CANCELClick();

protected:
    void buildContents() override;

private:
    ReportInformation m_controller;
    QPlainTextEdit *m_USERBLOCK = nullptr;
    TypedLengthLimit *m_limit = nullptr;
};
