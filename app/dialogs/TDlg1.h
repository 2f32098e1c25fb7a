#pragma once

// "Configuration": a control terminal, its description and what it is programmed for, with a
// button that asks to modify the setting. The program makes it at start-up, but no command of the
// main window shows it.

#include <QDialog>

class QLabel;

class TDlg1 : public QDialog
{
    Q_OBJECT

public:
    explicit TDlg1(QWidget *parent = nullptr);

    void setTerminal(const QString &terminal, const QString &description, const QString &programmedFor);
    // Closed with "Modify Setting".
    bool ModifyRequested() const { return m_modify; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_terminal = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_programmedFor = nullptr;
    bool m_modify = false;
};
