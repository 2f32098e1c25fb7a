#pragma once

// The auto-tuning panel: starts the drive's motor auto-tuning and shows, with its lamp, while the
// drive reports the operation running; two tuning monitors with their signal choosers and
// displays. The drive requests, the start command and the polling are the controller's; the
// window fills the signal lists, runs the 50 ms timer and shows the lamp.
//
// Made at start-up; no command of the main window shows it.

#include "monitor/keypad/AutoTuneController.h"
#include "monitor/MonitorHooks.h"
#include "session/LineClicks.h"

#include <QDialog>
#include <QTimer>

class QComboBox;
class QPushButton;

namespace q740 {

class Led;
class SevenSegmentDisplay;

class TAutoT : public QDialog
{
    Q_OBJECT

public:
    // prompt: the messages (null: the prompt service). hooks: help.
    TAutoT(DriveSession &session, IPrompt &prompt, AutoTuneUnitState &unit, MonitorHooks hooks = {},
           QWidget *parent = nullptr);
    ~TAutoT() override;

    AutoTuneController &controller() { return m_controller; }

    void ShowModal();

    // ---- Handlers (public for the window's tests) ----------------------------------------------
    void SpeedButton2Click();
    void SpeedButton1Click();
    void HELPClick();

    // ---- Controls --------------------------------------------------------------------------------
    QPushButton *SpeedButton2 = nullptr; // "&Start Auto Tuning"
    QPushButton *SpeedButton1 = nullptr; // "&Close"
    QPushButton *HELP = nullptr;
    Led *AUTOTUNE_LED = nullptr;
    QComboBox *MONITOR = nullptr;
    QComboBox *MONITOR1 = nullptr;
    SevenSegmentDisplay *DISPLAY1 = nullptr;
    SevenSegmentDisplay *DISPLAY2 = nullptr;
    QTimer Timer1;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildLayout();
    void FormShow();
    void fillMonitors();

    MonitorHooks m_hooks;
    // The buttons that open a message box or the help wait for the end of a step on the line.
    LineClicks m_clicks;
    IPrompt &m_prompt;
    AutoTuneController m_controller;
};

} // namespace q740
