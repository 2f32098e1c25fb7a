#pragma once

// The keypad window: the drive's operator keypad on the PC. RUN, STOP, FWD/REV and RESET keys,
// the reference knob and entry field, the keypad's LEDs, the fault display and five monitor
// lines, and the node of a multi-drop line. The poll cycle, the token shared with the polling
// windows and the conversions are the controller's; the window asks the user, hands the keys'
// commands in, runs the controller's two timers and paints what the controller shows.
//
// Shown modally by the main window's keypad command and modelessly by the monitor, trend and
// diagnosis windows through the controller's token routines.

#include "monitor/keypad/IKeypadWindow.h"
#include "monitor/MonitorHooks.h"
#include "monitor/keypad/OperatorPanelController.h"
#include "session/LineClicks.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolButton;

namespace q740 {

class DriveSession;
class IPrompt;
class Knob;
class Led;

namespace KeypadText {
inline constexpr const char *Caption = "Keypad";
inline constexpr const char *CaptionOnline = "Q740 Keypad : ONLINE";
inline constexpr const char *CaptionOffline = "Q740 Keypad : OFFLINE";
inline constexpr const char *ReferenceOnlineOnly = "The Frequency reference can only be changed ONLINE!";
inline constexpr const char *ReferenceControlOff = "Turn Control to ON before changing the Frequency reference!";
inline constexpr const char *NotScanned = "Network has not been scanned!, would you like to scan it now ?";
inline constexpr const char *CommLost = "Warning Communication Lost";
inline constexpr const char *ExitQuestion =
    "The keypad is currently in LOCAL mode would you like to go back to REMOTE control before closing the "
    "operator?\r\rYes: After the operator switches to REMOTE mode press the EXIT button.\rNo: Operator window "
    "automatically closes with LOCAL mode active.\r\rNOTE: This question can be enabled/disabled in the program "
    "setup (Keypad).";
inline constexpr const char *StopWhenAnswering =
    "The Q740 does not answer: the STOP command will be sent as soon as it answers again.";
// "RUN/STOP Command is only available ONLINE!", "FWD/REV Command is only available ONLINE!" and
// "RESET Command is only available ONLINE!".
QString OnlineOnlyText(const char *command);
// "The Q740 does not answer: the RUN command was not sent." and its other forms.
QString NoAnswerText(const char *command);
// "Turn Control to ON before issuing a RUN command!" and its STOP, REVERSE, FORWARD, RESET forms.
QString ControlOffText(const char *command);
// "This will send a RUN Command to the drive!, Continue?" and its other forms ("change of REFERENCE").
QString ConfirmText(const char *command);
} // namespace KeypadText

class TOperatorPanel : public QDialog, public IKeypadWindow
{
    Q_OBJECT

public:
    // prompt: the messages and questions. unit: the keypad's unit state. hooks: help, the network
    // scan and the network tree of the application's windows.
    TOperatorPanel(DriveSession &session, IPrompt &prompt, PanelUnitState &unit, MonitorHooks hooks = {},
                   QWidget *parent = nullptr);
    ~TOperatorPanel() override;

    OperatorPanelController &controller() { return m_controller; }

    // The main window's keypad command: shown and waited for.
    void ShowModal();

    // IKeypadWindow: the token routines of the polling windows.
    void showModeless() override;
    void bringToFront() override;
    // A close made by the program: nothing is asked.
    void closeWindow() override;

    // Paints what the controller shows (its displayChanged calls it).
    void applyDisplay();

    // ---- Handlers (public for the window's tests) --------------------------------------------
    void RunClick();
    // A STOP judged by what the keypad showed when it was pressed (press), for the drive it was
    // pressed for: the click may run after the step on the line, with the keypad closed or showing
    // another drive by then. Without press: as the keypad shows now.
    void StopClick(const KeypadStopPress &press);
    void StopClick();
    void REV1MouseDown();
    void RESET1Click();
    void On1Click();
    void Off1Click();
    void UpKeyDown();
    void DownKeyDown();
    void FKNOBMouseDown();
    void FKNOBMouseUp();
    // The entry field left, or Enter in it.
    void REF1Exit();
    void NODE1Change();
    void ScanNetwClick();
    void ShowNwClick();
    // "Exit ": the closing question when the drive is under the keypad's serial control.
    void ExitClick();

    // ---- Controls (names of the keypad's layout) ----------------------------------------------
    QToolButton *RUN1 = nullptr;
    QToolButton *STOP1 = nullptr;
    QToolButton *REV1 = nullptr;
    QToolButton *RESET1 = nullptr;
    QToolButton *UPKEY1 = nullptr;
    QToolButton *DOWNKEY1 = nullptr;
    Led *RUNLED = nullptr;
    Led *STOPLED = nullptr;
    Led *FWDLED = nullptr;
    Led *REVLED = nullptr;
    Led *FAULTLED = nullptr;
    Led *CSEQ = nullptr;
    Led *CREF = nullptr;
    Knob *FKNOB = nullptr;
    QLineEdit *REF1 = nullptr;
    QLabel *REFEXT = nullptr;
    QLabel *Ext1 = nullptr;
    QLabel *MinFreqLabel = nullptr;
    QLabel *MaxFreqLabel = nullptr;
    QFrame *FAULTDISPLAY = nullptr;
    QLabel *FLT0L = nullptr;
    QLabel *FLT0F = nullptr;
    std::array<QComboBox *, 5> Monitor{};
    std::array<QLabel *, 5> SIG{};
    QLabel *Label4 = nullptr;
    QLabel *RefLabel = nullptr;
    QLabel *Mon1Text = nullptr;
    QLabel *Mon2Text = nullptr;
    QLabel *COMMLOSTLABEL = nullptr;
    QComboBox *NODE1 = nullptr;
    QAction *On1 = nullptr;
    QAction *Off1 = nullptr;
    QAction *ScanNetw = nullptr;
    QAction *ShowNw = nullptr;
    QAction *Exit1 = nullptr;
    QAction *Help1 = nullptr;
    QTimer Timer1;
    QTimer CommLostTimer;
    QTimer BlinkTimer;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls, one function per group (TOperatorPanelLayout.cpp).
    void buildLayout();
    QMenuBar *buildMenuBar();
    QFrame *buildDisplay();
    QFrame *buildFaultDisplay();
    QGridLayout *buildLeds();
    QGridLayout *buildKeys();
    QGridLayout *buildReference();
    QGridLayout *buildMonitorLines();
    void connectControls();
    void FormShow();
    // The closing question; true when the window may close.
    bool mayClose();
    // Close query and close: the keypad leaves the line.
    void finishClose();
    void monitorChanged(int slot);
    void fillMonitorCombos();
    void fillNodeList();
    // The node list follows the drive addressed now.
    void showCurrentNode();
    void setKnobPosition(Currency position);
    bool online() const;
    // The drive does not answer: says so for the command and true (nothing is sent).
    bool refusedWithoutAnswer(const char *command);
    // The caption follows the link while the window is shown.
    void showLinkInCaption();
    // A warning with Yes and Abort under the option: true to go on.
    bool confirmed(bool option, const char *command);
    IPrompt &prompt() const { return m_prompt; }

    DriveSession &m_session;
    IPrompt &m_prompt;
    // The keys and menu items that may open a message box wait for the end of a step on the line.
    LineClicks m_clicks;
    MonitorHooks m_hooks;
    OperatorPanelController m_controller;
    bool m_knobDragged = false;
    bool m_programClose = false;
    bool m_closingWindow = false;
    bool m_applying = false;
    // The value lines with the style each was laid out with: fresh values take it again after a
    // silence has greyed them.
    std::vector<std::pair<QLabel *, QString>> m_valueLines;
    // The control mode the monitor lists were filled for; 9 matches none.
    int m_filledControlMode = 9;
};

} // namespace q740
