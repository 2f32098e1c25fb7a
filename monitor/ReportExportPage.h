#pragma once

// The "Export / E-Mail" page of the monitor panel and of the diagnosis window: the eight export
// buttons, the "Create &E-Mail" button with its status line and, where the mail takes them, the
// recipient, subject and message. The page only shows; WindowReportCommands acts on its clicks.

#include "platform/report/ReportFormat.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace q740 {

class ReportExportPage : public QWidget
{
    Q_OBJECT

public:
    struct Texts
    {
        QString exportHint; // above the export buttons
        QString mailHint;   // beside the e-mail button
        bool mailFields = true; // "To:", "Subject:" and "Message:"
    };

    explicit ReportExportPage(const Texts &texts, QWidget *parent = nullptr);

    // The button of a format; its name is the format's handler stem ("PDF" .. "TIFF", "HTML"
    // captioned "HTM").
    QPushButton *exportButton(ReportFormat format) const;
    QPushButton *mailButton() const { return m_mailButton; }
    QLabel *mailStatus() const { return m_mailStatus; }
    // Null on a page without the mail fields.
    QLineEdit *mailTo() const { return m_mailTo; }
    QLineEdit *mailSubject() const { return m_mailSubject; }
    QPlainTextEdit *mailBody() const { return m_mailBody; }

signals:
    void exportRequested(ReportFormat format);
    void mailRequested();

private:
    QList<QPushButton *> m_exportButtons;
    QPushButton *m_mailButton = nullptr;
    QLabel *m_mailStatus = nullptr;
    QLineEdit *m_mailTo = nullptr;
    QLineEdit *m_mailSubject = nullptr;
    QPlainTextEdit *m_mailBody = nullptr;
};

} // namespace q740
