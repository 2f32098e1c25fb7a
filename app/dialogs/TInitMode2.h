#pragma once

// "Set System Real Time Clock": a date of the years 2000 to 2047 and a time for the drive's clock.
// The program makes it at start-up, but no command of the main window shows it: its controls are
// built when it is first shown, with the date and time it was made.

#include "platform/DeferredDialog.h"

#include <QDateTime>

class QDateEdit;
class QTimeEdit;

class TInitMode2 : public q740::DeferredDialog
{
    Q_OBJECT

public:
    explicit TInitMode2(QWidget *parent = nullptr);

    // The date and time set (the drive's clock takes the years 2000 to 2047).
    QDateTime DateTime() const;

protected:
    void buildContents() override;

private:
    QDateTime m_made;
    QDateEdit *m_date = nullptr;
    QTimeEdit *m_time = nullptr;
};
