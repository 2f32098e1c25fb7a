#pragma once

// The link error dialog "Error Detected": a red "Communication Error" band, the error message and
// Retry, Abort and Ignore. The register services ask it when a request fails and the caller has
// not allowed errors to be ignored.

#include "link/KroModbusTypes.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TErrForm : public QDialog
{
    Q_OBJECT

public:
    explicit TErrForm(QWidget *parent = nullptr);
    ~TErrForm() override;

    // Shows the message modally; meaRetry for "&Retry", meaIgnore for "&Ignore" (enabled only
    // with allowIgnore), otherwise meaAbort (also for the close box and Escape).
    TKroModbus_ErrorEventAction Ask(const QString &message, bool allowIgnore);

    // The answer of the last time the dialog was shown.
    bool ErrFormRetry = false;
    bool ErrFormIgnore = false;

    QLabel *ErrMes2() const { return m_message; }
    QPushButton *RetryButton() const { return m_retry; }
    QPushButton *AbortButton() const { return m_abort; }
    QPushButton *IgnoreButton() const { return m_ignore; }

private:
    QLabel *m_message = nullptr;
    QPushButton *m_retry = nullptr;
    QPushButton *m_abort = nullptr;
    QPushButton *m_ignore = nullptr;
};
