#pragma once

// The keypad run/stop and reference demonstration: mains power, the run/stop and reference
// selections, the keypad with its display, keys and LEDs, the control terminals (two analog
// inputs, a potentiometer, the 2-wire and 3-wire switches and buttons) and the motor with its
// meters. The drive and the motor are simulated from the program's parameter set; the window
// never talks to a drive. Its four timers run the simulation's ticks while it is shown.
//
// Shown modally by the main window's keypad demonstration command.

#include "monitor/keypad/KeypadDemoSimulation.h"

#include <QDialog>
#include <QTimer>

class QAbstractButton;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;
class QVBoxLayout;

namespace q740 {
class IPrompt;

class Knob;
class Led;
class MotorFanPicture;
class SevenSegmentDisplay;
class SwitchButton;
class ValueDisplay;

namespace SimFormText {
inline constexpr const char *Caption = "Q740 Keypad Run/Stop & Reference Demo";
} // namespace SimFormText

class TSimForm : public QDialog
{
    Q_OBJECT

public:
    // state: the simulation's record, kept by whoever makes the window. prompt: what the
    // reference box says about a value it cannot take as typed.
    TSimForm(KeypadDemoState &state, q740::IPrompt &prompt, QWidget *parent = nullptr);
    ~TSimForm() override;

    KeypadDemoSimulation &simulation() { return m_sim; }

    // The main window's command: shown and waited for.
    void ShowModal();

    // ---- Handlers (public for the window's tests) ----------------------------------------------
    void RunKeyClick();
    void FwdRevClick();
    void StopKeyClick();
    void S7Click();
    void cxButton1Click();
    void cxButton2Click();
    void SelectionR01Click();
    void SelectionR02Click();
    void SelectionR03Click();
    void SelectionR04Click();
    // The reference field left, or Enter in it.
    void teditRefExit();
    void ControlLoopTimerTimer();
    void ADTimer();
    void MainTimerTimer();
    void OperatorLedTimerTimer();
    // Paints what the simulation shows.
    void applyDisplay();

    // ---- Controls (names of the demonstration's layout) ----------------------------------------
    SwitchButton *MainPower = nullptr;
    QRadioButton *SelectionR01 = nullptr;
    QRadioButton *SelectionR02 = nullptr;
    QRadioButton *SelectionR03 = nullptr;
    QRadioButton *SelectionR04 = nullptr;
    QRadioButton *SelectionR05 = nullptr;
    QSlider *RPINPUT = nullptr;
    QRadioButton *SelectionS01 = nullptr;
    QRadioButton *SelectionS02 = nullptr;
    QRadioButton *SelectionS03 = nullptr;
    QToolButton *RunKey = nullptr;
    QToolButton *StopKey = nullptr;
    QToolButton *FwdRev = nullptr;
    QLineEdit *teditRef = nullptr;
    Knob *A1POT = nullptr;
    Knob *POTENTIOMETER_INPUT = nullptr;
    Knob *A2POT = nullptr;
    Knob *MotorCurrent = nullptr;
    SwitchButton *S1 = nullptr;
    SwitchButton *S2 = nullptr;
    SwitchButton *S7 = nullptr;
    QPushButton *cxButton1 = nullptr;
    QPushButton *cxButton2 = nullptr;
    Led *Wire2Active = nullptr;
    Led *Wire3Active = nullptr;
    Led *RUNLED = nullptr;
    Led *STOPLED = nullptr;
    Led *FWDLED = nullptr;
    Led *REVLED = nullptr;
    Led *SEQLED = nullptr;
    Led *REFLED = nullptr;
    MotorFanPicture *MOTOR = nullptr;
    SevenSegmentDisplay *FOUTDisplay = nullptr;
    SevenSegmentDisplay *IOutDisplay = nullptr;
    SevenSegmentDisplay *VOutDisplay = nullptr;
    ValueDisplay *RPM = nullptr;
    QLabel *FoutText = nullptr;
    QLabel *IOutText = nullptr;
    QFrame *DisplayOff = nullptr;
    QTimer ControlLoopTimer;
    QTimer AccDecTimer;
    QTimer MainTimer;
    QTimer OperatorLedTimer;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The controls, one function per group.
    void buildLayout();
    QVBoxLayout *buildSelections();
    QFrame *buildKeypad();
    QGroupBox *buildTerminals();
    QGroupBox *buildMotor();
    void nameControls();
    void connectControls();
    void FormShow();
    void FormClose();
    void setReferenceText(double hertz);

    q740::IPrompt &m_prompt;
    KeypadDemoSimulation m_sim;
    QRadioButton *m_referenceSelected = nullptr;
};

} // namespace q740
