#pragma once

// "Set System Real Time Clock": a date of the years 2000 to 2047 and a time for the drive's clock.
// The program makes it at start-up, but no command of the main window shows it.

#include <QDateTime>
#include <QDialog>

class QDateEdit;
class QTimeEdit;

class TInitMode2 : public QDialog
{
    Q_OBJECT

public:
    explicit TInitMode2(QWidget *parent = nullptr);

    // The date and time set (the drive's clock takes the years 2000 to 2047).
    QDateTime DateTime() const;

private:
    QDateEdit *m_date = nullptr;
    QTimeEdit *m_time = nullptr;
};
