#pragma once

// The status and fault diagnosis window: the status page with its LEDs, signals, faults and analog
// values, the event history and event log pages (their tabs hidden), and the export page of the
// status report. The rules are in StatusDiagnosisController, StatusEventLog and
// WindowReportCommands; this class builds the layout and hands the clicks in.

#include "monitor/ModalMinimise.h"
#include "monitor/MonitorHooks.h"
#include "monitor/WindowReportCommands.h"
#include "monitor/diagnosis/StatusDiagnosisController.h"
#include "monitor/diagnosis/StatusReport.h"
#include "session/LineClicks.h"

#include <QDialog>
#include <QTimer>

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace q740 {

class DriveSession;
class IPrompt;
class IWaiter;
class IPrintDialog;
class Led;
class LedBar;

class TStatFault : public QDialog
{
    Q_OBJECT

public:
    static constexpr const char *kCaption = "Status and Fault Diagnoses";
    static constexpr const char *kHelpTopic = "Diagnostics_Panel";
    static constexpr const char *kFooter = "ZEMO Q740 Link Software";
    static constexpr const char *kNoEvents = "No Event Information Present!";
    static constexpr const char *kNoPrinter = "NO DEFAULT PRINTER INSTALLED! UNABLE TO GENERATE A PREVIEW.";
    static constexpr const char *kPrinterNotReady =
        "The printer you are trying to use is currently not available.\rSelect available printer in next the "
        "window and press \"Print\" button again.";
    static constexpr const char *kPrintError = "An error occurred during printing!";

    // unit: the diagnosis unit's state, kept by whoever makes the window.
    TStatFault(DriveSession &session, IPrompt &prompt, IWaiter &waiter, IPrintDialog &printDialog,
               StatusUnitState &unit, QWidget *parent = nullptr);
    ~TStatFault() override;

    void setHooks(const MonitorHooks &hooks);
    StatusDiagnosisController &controller() { return m_controller; }
    // The status report's preview, print, exports and e-mail.
    WindowReportCommands &reportCommands() { return m_report; }
    // What the status report reads of the window now.
    StatusReportState reportState() const;

    // Shows the window modally; returns when it is closed.
    void ShowModal();

    // ---- Event log page ----
    QStringList EventLogLines() const;
    void setEventLogLines(const QStringList &lines);
    void SpeedButton1Click(); // open
    void SpeedButton4Click(); // save
    void SpeedButton3Click(); // print
    void SpeedButton2Click(); // copy
    void SpeedButton5Click(); // clear
    void lnkSaveToEvntLogClick();
    void SetActiveTab(int index);

    // Printer checks (the system's unless replaced by a test).
    void setPrinterChecks(std::function<bool()> installed, std::function<bool()> ready);

    // The node list swallows Backspace.
    bool eventFilter(QObject *watched, QEvent *event) override;

    QTimer &demoTimer() { return m_demoTimer; }
    QTimer &timer1() { return m_timer1; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    QWidget *buildStatusPage();
    QWidget *buildHistoryPage();
    QWidget *buildLogPage();
    QWidget *buildExportPage();
    void paint();
    IPrompt &prompt() const { return m_prompt; }

    DriveSession &m_session;
    IPrompt &m_prompt;
    IPrintDialog &m_printDialog;
    // The buttons and menu items that open a dialog or a message box wait for the end of a step
    // on the line.
    LineClicks m_clicks;
    MonitorHooks m_hooks;
    StatusDiagnosisController m_controller;
    WindowReportCommands m_report;
    QTimer m_demoTimer;
    QTimer m_timer1;
    std::function<bool()> m_printerInstalled;
    std::function<bool()> m_printerReady;

    std::array<Led *, kStatusLedCount> m_leds{};
    std::array<QLabel *, kStatusLabelCount> m_labels{};
    QList<QWidget *> m_statusGroups;
    QTabWidget *m_pages = nullptr;
    LedBar *m_gauge = nullptr;
    QComboBox *m_node = nullptr;
    QLabel *m_panel1 = nullptr;
    QLabel *m_panel2 = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_demo = nullptr;
    QAction *m_startAction = nullptr;
    QAction *m_stopAction = nullptr;
    QAction *m_keypadAction = nullptr;
    QAction *m_scanAction = nullptr;
    QAction *m_treeAction = nullptr;
    QListWidget *m_history = nullptr;
    QPushButton *m_historyRead = nullptr;
    QPushButton *m_historyStop = nullptr;
    QPlainTextEdit *m_log = nullptr;
    bool m_fillingNodes = false;
    ModalMinimise m_minimise;
};

} // namespace q740
