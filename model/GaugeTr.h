#pragma once

// The "Data Transfer" window: the info text and progress bar of a running parameter transfer and
// its "&Abort" button. A transfer shows it modeless and hides it when it ends: the rest of the
// program stays usable (a drive command clicked meanwhile waits for the line), and when another
// window of the program becomes active the window asks whether to abort. Its logic is
// StatusWinController's; the window only shows it.

#include "model/StatusWinController.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

class TStatusWin : public QDialog, public q740::IStatusWinView
{
    Q_OBJECT

public:
    // controller: the logic this window shows (not owned; it must outlive the window).
    explicit TStatusWin(q740::StatusWinController &controller, QWidget *parent = nullptr);
    ~TStatusWin() override;

    q740::StatusWinController &Controller() { return m_controller; }

    // IStatusWinView
    void ShowInfo(const QString &text) override;
    void ShowPercent(int percent) override;
    void SetShown(bool shown) override;

    QLabel *Transfer_Label() const { return m_label; }
    QProgressBar *ProgressBAR1() const { return m_bar; }
    QPushButton *Cancel() const { return m_abort; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Escape: as "&Abort".
    void reject() override;

private:
    // Another window took the activation: the question, once the click that activated it is done.
    void otherWindowActivated();

    q740::StatusWinController &m_controller;
    QTimer m_deactivated;
    QLabel *m_label = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_abort = nullptr;
};
