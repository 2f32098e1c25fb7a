#pragma once

// The "Scan Network..." window: while it is shown the network scan runs (it starts a second after
// the window appears), showing the address asked, the progress, the number of drives found and a
// line per drive; "&Cancel" (or Escape) stops it. The window exists only while it is shown:
// ShowScanDialog makes it, shows it modally and frees it.

#include "session/NetworkScanController.h"

#include <QDialog>

class QLabel;
class QLCDNumber;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace q740 {
class DriveSession;
class EventLog;
}

class TNetwScan : public QDialog, private q740::INetworkScanView
{
    Q_OBJECT

public:
    // The scan asks through the session; its event texts go to log and tree is the main window's
    // network tree (both may be null); the wait before each address is the session's.
    TNetwScan(q740::DriveSession &session, q740::EventLog *log, q740::INetworkTreeSink *tree,
              QWidget *parent = nullptr);
    ~TNetwScan() override;

    q740::NetworkScanController &Controller() { return m_controller; }

    // The pause between showing the window and starting the scan (1 s), so the window is drawn
    // before the line is busy.
    void setStartDelay(int ms);

    QLCDNumber *NodeDisplay() const { return m_display; }
    QLabel *MaximumLabel() const { return m_maximum; }
    QLabel *FoundLabel() const { return m_found; }
    QProgressBar *ProgressBar() const { return m_progress; }
    QListWidget *FoundList() const { return m_list; }
    QPushButton *CancelButton() const { return m_cancel; }

    // Every way the window closes without the scan completing: Cancel, Escape, the close request.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void ShowMaximumNodes(int Count) override;
    void ShowNodesFound(int Count) override;
    void ClearFoundList() override;
    void AddFoundLine(const QString &Line) override;
    void ShowNodeAddress(int Address) override;
    void SetProgressMaximum(int Maximum) override;
    void SetProgress(int Position) override;
    void CloseWindow() override;

    void onStartTimer();

    q740::NetworkScanController m_controller;
    QTimer *m_timer = nullptr; // the start: one shot, stopped when the window hides
    QLCDNumber *m_display = nullptr;
    QLabel *m_maximum = nullptr;
    QLabel *m_found = nullptr;
    QProgressBar *m_progress = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_cancel = nullptr;
};

// The main window's scan command: makes the scan window on the session's link, shows it modally
// (centred on parent) and frees it. The scan's events go to the session's event log; tree as for
// the window.
void ShowScanDialog(q740::DriveSession &session, q740::INetworkTreeSink *tree, QWidget *parent);
