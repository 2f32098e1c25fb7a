/*
 * Runs a modal window that simulates a drive's keypad, control terminals and motor around the
 * simulation object m_sim. Switches, radio buttons and knobs write into the simulation's input
 * record through signal connections, and keypad keys and terminal buttons call the simulation's
 * actions. Four timers are set up in the constructor, started when the window is shown and stopped
 * when it is hidden. They drive the simulation's control loop, ramp, display and LED steps, and
 * applyDisplay copies the simulation's display record back onto labels, LEDs and meters. The
 * reference edit box is the one place where typed text goes into the parameter table (its scratch
 * column) and into the simulation, which may clamp it.
 */
#include "monitor/keypad/TSimForm.h"

#include "foundation/instruments/Knob.h"
#include "foundation/instruments/Led.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "foundation/instruments/SwitchButton.h"
#include "foundation/instruments/ValueDisplay.h"
#include "model/ParameterKeyFilter.h"
#include "model/VarDriveEdit.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "monitor/keypad/MotorFanPicture.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSlider>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace q740 {

namespace {

// Scales hertz by 10000 and rounds to the nearest integer for Currency's raw value, so 12.345 Hz
// becomes raw 123450; teditRefExit divides by the same factor to go back.
Currency currencyOf(double value)
{
    return Currency::fromRaw(std::llround(value * 10000.0));
}

// Starts from the LED's existing model and changes only the lit colour, so every other model
// setting keeps the LED's own default; the lamp is square, size by size pixels, and owned by
// parent.
Led *lamp(ColorValue colour, QWidget *parent, int size = 20)
{
    auto *led = new Led(parent);
    LedModel model = led->model();
    model.onColour = colour;
    led->setModel(model);
    led->setFixedSize(size, size);
    return led;
}

// The value given here is the knob's start position, which connectControls reads back as the
// matching input's start value.
Knob *knob(double minimum, double maximum, int decimals, double value, QWidget *parent)
{
    auto *control = new Knob(parent);
    KnobModel model;
    model.setRange(minimum, maximum);
    model.setDecimals(decimals);
    model.setValue(value);
    control->setModel(model);
    control->setMinimumSize(96, 96);
    return control;
}

// Red digits; the callers ask for 5 digits with 2 decimals for frequency and current, and 1
// decimal for voltage.
SevenSegmentDisplay *segments(int digits, int precision, QWidget *parent)
{
    auto *display = new SevenSegmentDisplay(parent);
    SevenSegmentModel model;
    model.setDigitCount(digits);
    model.setPrecision(precision);
    model.setColour(Colors::kRed);
    display->setModel(model);
    display->setMinimumSize(112, 40);
    return display;
}

// NoFocus means clicking a key leaves keyboard focus where it was, for example in teditRef, so a
// key press does not end an edit there.
QToolButton *keypadKey(const QString &text, QWidget *parent)
{
    auto *key = new QToolButton(parent);
    key->setText(text);
    key->setMinimumSize(62, 38);
    key->setFocusPolicy(Qt::NoFocus);
    key->setStyleSheet(QStringLiteral(
        "QToolButton { background: #3a3a3a; color: white; font-weight: bold; border: 2px outset #777;"
        " border-radius: 6px; }"
        "QToolButton:pressed { border-style: inset; }"));
    return key;
}

QLabel *light(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #ddd;"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Order matters: the widgets must exist before connectControls wires them. The timers only get
// their intervals and slots here; nothing runs until FormShow starts them.
TSimForm::TSimForm(KeypadDemoState &state, q740::IPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
    , m_sim(state)
{
    setObjectName(QStringLiteral("SimForm"));
    setWindowTitle(QString::fromLatin1(SimFormText::Caption));
    buildLayout();
    connectControls();
    ControlLoopTimer.setInterval(KeypadDemoSimulation::kControlLoopIntervalMs);
    AccDecTimer.setInterval(KeypadDemoSimulation::kRampIntervalMs);
    MainTimer.setInterval(KeypadDemoSimulation::kDisplayIntervalMs);
    OperatorLedTimer.setInterval(KeypadDemoSimulation::kLedIntervalMs);
    connect(&ControlLoopTimer, &QTimer::timeout, this, &TSimForm::ControlLoopTimerTimer);
    connect(&AccDecTimer, &QTimer::timeout, this, &TSimForm::ADTimer);
    connect(&MainTimer, &QTimer::timeout, this, &TSimForm::MainTimerTimer);
    connect(&OperatorLedTimer, &QTimer::timeout, this, &TSimForm::OperatorLedTimerTimer);
    // A new window starts from no reference.
    m_sim.state().SimReference = 0.0;
    // Paints the start state before the window is first shown; the display page starts covered by
    // DisplayOff.
    applyDisplay();
}

TSimForm::~TSimForm() = default;

// ---- Layout -------------------------------------------------------------------------------------

void TSimForm::buildLayout()
{
    // Three columns: the selections, the keypad above the terminals, and the motor, which takes
    // the spare width with stretch factor 1. nameControls runs last because it dereferences every
    // widget built before it.
    auto *root = new QHBoxLayout(this);
    root->addLayout(buildSelections());
    auto *middle = new QVBoxLayout;
    middle->addWidget(buildKeypad());
    middle->addWidget(buildTerminals());
    root->addLayout(middle);
    root->addWidget(buildMotor(), 1);
    nameControls();
}

// Selections: mains power, run/stop source, reference source.
QVBoxLayout *TSimForm::buildSelections()
{
    auto *left = new QVBoxLayout;
    auto *power = new QGroupBox(QStringLiteral("Main Power"), this);
    auto *powerLayout = new QHBoxLayout(power);
    MainPower = new SwitchButton(SwitchStyle::Rocker, QStringLiteral("Power On / Off"), power);
    powerLayout->addWidget(MainPower);
    left->addWidget(power);
    auto *runStop = new QGroupBox(QStringLiteral("Run / Stop Selection"), this);
    auto *runStopLayout = new QVBoxLayout(runStop);
    SelectionS01 = new QRadioButton(QStringLiteral(" Keypad Control (Run / Stop)"), runStop);
    SelectionS02 = new QRadioButton(QStringLiteral("2 - Wire Control (Forward / Rev / Stop)"), runStop);
    SelectionS03 = new QRadioButton(QStringLiteral("3 - Wire Control (Run / Stop)"), runStop);
    // The checks are set before connectControls, so these first checks write nothing into the
    // simulation's inputs.
    SelectionS01->setChecked(true);
    for (QRadioButton *button : {SelectionS01, SelectionS02, SelectionS03})
        runStopLayout->addWidget(button);
    left->addWidget(runStop);
    auto *reference = new QGroupBox(QStringLiteral("Frequency Reference Selection"), this);
    auto *referenceLayout = new QVBoxLayout(reference);
    SelectionR01 = new QRadioButton(QStringLiteral("Frequency Reference from Keypad"), reference);
    SelectionR02 = new QRadioButton(QStringLiteral("Frequency Reference 0 - 10V Signal"), reference);
    SelectionR03 = new QRadioButton(QStringLiteral("Frequency Reference Potentiometer"), reference);
    SelectionR04 = new QRadioButton(QStringLiteral("Frequency Reference 4 - 20mA Signal"), reference);
    SelectionR05 = new QRadioButton(QStringLiteral("Pulse Input"), reference);
    SelectionR01->setChecked(true);
    m_referenceSelected = SelectionR01;
    for (QRadioButton *button : {SelectionR01, SelectionR02, SelectionR03, SelectionR04, SelectionR05})
        referenceLayout->addWidget(button);
    // The pulse input is not part of the demonstration.
    SelectionR05->setVisible(false);
    // A hidden slider inside the reference group; it gets an object name in nameControls but is
    // given no signal connection here.
    RPINPUT = new QSlider(Qt::Horizontal, reference);
    RPINPUT->setVisible(false);
    referenceLayout->addWidget(RPINPUT);
    left->addWidget(reference);
    left->addStretch();
    return left;
}

// The keypad: display, LEDs and keys on the dark housing.
QFrame *TSimForm::buildKeypad()
{
    auto *keypad = new QFrame(this);
    keypad->setObjectName(QStringLiteral("Keypad"));
    keypad->setStyleSheet(QStringLiteral("QFrame#Keypad { background: #2b2b2b; border-radius: 10px; }"));
    auto *keypadLayout = new QVBoxLayout(keypad);
    auto *displayHolder = new QWidget(keypad);
    auto *stack = new QStackedLayout(displayHolder);
    // StackAll shows both pages at once, and making DisplayOff current puts it on top, hiding the
    // lit display. applyDisplay later hides DisplayOff or raises it again according to
    // d.DisplayOff.
    stack->setStackingMode(QStackedLayout::StackAll);
    auto *display = new QFrame(displayHolder);
    display->setStyleSheet(QStringLiteral("QFrame { background: #10301a; border: 2px inset #555; }"
                                          "QLabel { color: #7cff9c; border: none; }"
                                          "QLineEdit { background: #10301a; color: #7cff9c; border: 1px solid #3c6;"
                                          " font-weight: bold; }"
                                          "QLineEdit:disabled { color: #5cbf74; border-color: #10301a; }"));
    auto *displayGrid = new QGridLayout(display);
    // The "0.00" is only a start text; FormShow replaces it with the simulation's reference each
    // time the window opens.
    teditRef = new QLineEdit(QStringLiteral("0.00"), display);
    teditRef->setObjectName(QStringLiteral("teditRef"));
    teditRef->setAlignment(Qt::AlignRight);
    teditRef->setMaximumWidth(90);
    // Numbers only; Enter takes the reference as leaving the field does.
    InstallParameterKeyFilter(Tables().ParameterTable, teditRef, [this](QObject *) { teditRefExit(); });
    // Pasted text obeys the key filter's rule: digits and one decimal separator.
    teditRef->setValidator(new QRegularExpressionValidator(
        QRegularExpression(
            QStringLiteral("[0-9]*[%1]?[0-9]*").arg(QRegularExpression::escape(QString(LocaleDecimalSeparator())))),
        teditRef));
    FoutText = new QLabel(display);
    IOutText = new QLabel(display);
    FoutText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    IOutText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    displayGrid->addWidget(new QLabel(QStringLiteral("12-16:"), display), 0, 0);
    displayGrid->addWidget(teditRef, 0, 1, Qt::AlignRight);
    displayGrid->addWidget(new QLabel(QStringLiteral("Hz"), display), 0, 2);
    displayGrid->addWidget(new QLabel(QStringLiteral("12-17:"), display), 1, 0);
    displayGrid->addWidget(FoutText, 1, 1);
    displayGrid->addWidget(new QLabel(QStringLiteral("Hz"), display), 1, 2);
    displayGrid->addWidget(new QLabel(QStringLiteral("12-18:"), display), 2, 0);
    displayGrid->addWidget(IOutText, 2, 1);
    displayGrid->addWidget(new QLabel(QStringLiteral("A"), display), 2, 2);
    DisplayOff = new QFrame(displayHolder);
    DisplayOff->setObjectName(QStringLiteral("DisplayOff"));
    DisplayOff->setStyleSheet(QStringLiteral("QFrame#DisplayOff { background: #0a140c; border: 2px inset #555; }"));
    stack->addWidget(display);
    stack->addWidget(DisplayOff);
    stack->setCurrentWidget(DisplayOff);
    displayHolder->setMinimumSize(220, 110);
    keypadLayout->addWidget(displayHolder);
    auto *leds = new QGridLayout;
    RUNLED = lamp(Colors::kLime, keypad);
    STOPLED = lamp(Colors::kRed, keypad);
    FWDLED = lamp(Colors::kLime, keypad);
    REVLED = lamp(Colors::kLime, keypad);
    SEQLED = lamp(Colors::kYellow, keypad);
    REFLED = lamp(Colors::kYellow, keypad);
    // Each LED gets its own column with its caption in the row below, left to right in this
    // array's order.
    const std::pair<Led *, const char *> captions[] = {{RUNLED, "RUN"}, {STOPLED, "STOP"}, {FWDLED, "FWD"},
                                                       {REVLED, "REV"}, {SEQLED, "SEQ"},   {REFLED, "REF"}};
    int column = 0;
    for (const auto &[led, text] : captions) {
        leds->addWidget(led, 0, column, Qt::AlignHCenter);
        leds->addWidget(light(QString::fromLatin1(text), keypad), 1, column);
        ++column;
    }
    keypadLayout->addLayout(leds);
    RunKey = keypadKey(QStringLiteral("RUN"), keypad);
    StopKey = keypadKey(QStringLiteral("STOP"), keypad);
    FwdRev = keypadKey(QStringLiteral("FWD/REV"), keypad);
    auto *keys = new QHBoxLayout;
    keys->addWidget(FwdRev);
    keys->addWidget(RunKey);
    keys->addWidget(StopKey);
    keypadLayout->addLayout(keys);
    keypadLayout->addStretch();
    return keypad;
}

// The control terminals: the analog inputs, the potentiometer and the 2-wire and 3-wire controls.
QGroupBox *TSimForm::buildTerminals()
{
    auto *terminals = new QGroupBox(QStringLiteral("Control Terminals"), this);
    auto *terminalGrid = new QGridLayout(terminals);
    // AI1 covers 0 to 10 with two decimals and starts at 0; the potentiometer covers 0 to 100 in
    // whole steps; AI2 covers 4 to 20 and starts at 4, the bottom of its range.
    A1POT = knob(0, 10, 2, 0, terminals);
    POTENTIOMETER_INPUT = knob(0, 100, 0, 0, terminals);
    A2POT = knob(4, 20, 2, 4, terminals);
    terminalGrid->addWidget(A1POT, 0, 0);
    terminalGrid->addWidget(POTENTIOMETER_INPUT, 0, 1);
    terminalGrid->addWidget(A2POT, 0, 2);
    terminalGrid->addWidget(new QLabel(QStringLiteral("AI1: 0 - 10 V"), terminals), 1, 0, Qt::AlignHCenter);
    terminalGrid->addWidget(new QLabel(QStringLiteral("Potentiometer %"), terminals), 1, 1, Qt::AlignHCenter);
    terminalGrid->addWidget(new QLabel(QStringLiteral("AI2: 4 - 20 mA"), terminals), 1, 2, Qt::AlignHCenter);
    S1 = new SwitchButton(SwitchStyle::Toggle, QStringLiteral("S1 - Forward"), terminals);
    S2 = new SwitchButton(SwitchStyle::Toggle, QStringLiteral("S2 - Reverse"), terminals);
    Wire2Active = lamp(Colors::kLime, terminals, 16);
    Wire2Active->setToolTip(QStringLiteral("2 - Wire Control"));
    auto *twoWire = new QHBoxLayout;
    twoWire->addWidget(Wire2Active);
    twoWire->addWidget(S1);
    twoWire->addWidget(S2);
    twoWire->addStretch();
    terminalGrid->addLayout(twoWire, 2, 0, 1, 3);
    S7 = new SwitchButton(SwitchStyle::Toggle, QStringLiteral("FWD / REV"), terminals);
    cxButton1 = new QPushButton(QStringLiteral("START"), terminals);
    cxButton2 = new QPushButton(QStringLiteral("STOP"), terminals);
    cxButton1->setStyleSheet(QStringLiteral("QPushButton { background: #2e8b3a; color: white; font-weight: bold; }"));
    cxButton2->setStyleSheet(QStringLiteral("QPushButton { background: #b22222; color: white; font-weight: bold; }"));
    Wire3Active = lamp(Colors::kLime, terminals, 16);
    Wire3Active->setToolTip(QStringLiteral("3 - Wire Control"));
    auto *threeWire = new QHBoxLayout;
    threeWire->addWidget(Wire3Active);
    threeWire->addWidget(S7);
    threeWire->addWidget(cxButton1);
    threeWire->addWidget(cxButton2);
    threeWire->addStretch();
    terminalGrid->addLayout(threeWire, 3, 0, 1, 3);
    return terminals;
}

// The motor and its meters.
QGroupBox *TSimForm::buildMotor()
{
    auto *motor = new QGroupBox(QStringLiteral("Motor"), this);
    auto *motorGrid = new QGridLayout(motor);
    MOTOR = new MotorFanPicture(motor);
    MOTOR->setObjectName(QStringLiteral("MOTOR"));
    motorGrid->addWidget(MOTOR, 0, 0, 1, 2);
    // The motor load knob starts at 40, and connectControls copies that start value into
    // MotorLoadPercent.
    MotorCurrent = knob(0, 100, 0, 40, motor);
    motorGrid->addWidget(MotorCurrent, 1, 0, 2, 1);
    motorGrid->addWidget(new QLabel(QStringLiteral("Motor Load %"), motor), 3, 0, Qt::AlignHCenter);
    FOUTDisplay = segments(5, 2, motor);
    IOutDisplay = segments(5, 2, motor);
    VOutDisplay = segments(5, 1, motor);
    RPM = new ValueDisplay(motor);
    ValueDisplayModel rpm;
    rpm.setPrecision(0);
    rpm.setUnitsText(QStringLiteral(" RPM"));
    rpm.setBackground(Colors::kBlack);
    rpm.setTextColour(Colors::kRed);
    RPM->setModel(rpm);
    RPM->setMinimumSize(150, 36);
    auto *meters = new QGridLayout;
    // Each meter goes on its own row with its caption in the left column, and the meter block
    // fills column 1 beside the load knob.
    const std::pair<QWidget *, const char *> meterCaptions[] = {{FOUTDisplay, "Frequency (Hz)"},
                                                                {IOutDisplay, "Current (A)"},
                                                                {VOutDisplay, "Voltage (V)"},
                                                                {RPM, "Speed"}};
    int row = 0;
    for (const auto &[meter, text] : meterCaptions) {
        meters->addWidget(new QLabel(QString::fromLatin1(text), motor), row, 0);
        meters->addWidget(meter, row, 1);
        ++row;
    }
    motorGrid->addLayout(meters, 1, 1, 3, 1);
    return motor;
}

// The layout's names, which the window's tests and the simulation's messages use.
void TSimForm::nameControls()
{
    const std::pair<QWidget *, const char *> names[] = {
        {MainPower, "MainPower"},       {SelectionR01, "SelectionR01"}, {SelectionR02, "SelectionR02"},
        {SelectionR03, "SelectionR03"}, {SelectionR04, "SelectionR04"}, {SelectionR05, "SelectionR05"},
        {RPINPUT, "RPINPUT"},           {SelectionS01, "SelectionS01"}, {SelectionS02, "SelectionS02"},
        {SelectionS03, "SelectionS03"}, {RunKey, "RunKey"},             {StopKey, "StopKey"},
        {FwdRev, "FwdRev"},             {A1POT, "A1POT"},               {POTENTIOMETER_INPUT, "POTENTIOMETER_INPUT"},
        {A2POT, "A2POT"},               {MotorCurrent, "MotorCurrent"}, {S1, "S1"},
        {S2, "S2"},                     {S7, "S7"},                     {cxButton1, "cxButton1"},
        {cxButton2, "cxButton2"},       {Wire2Active, "Wire2Active"},   {Wire3Active, "Wire3Active"},
        {RUNLED, "RUNLED"},             {STOPLED, "STOPLED"},           {FWDLED, "FWDLED"},
        {REVLED, "REVLED"},             {SEQLED, "SEQLED"},             {REFLED, "REFLED"},
        {FOUTDisplay, "FOUTDisplay"},   {IOutDisplay, "IOutDisplay"},   {VOutDisplay, "VOutDisplay"},
        {RPM, "RPM"},                   {FoutText, "FoutText"},         {IOutText, "IOutText"}};
    // Every pointer in the table is dereferenced, so this must run after all the build functions
    // have created their widgets.
    for (const auto &[widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));
}

void TSimForm::connectControls()
{
    // The lambdas capture this reference and write straight into the simulation's input record;
    // none of them calls the simulation.
    KeypadDemoInputs &in = m_sim.inputs();
    connect(MainPower, &QAbstractButton::toggled, this, [&in](bool on) { in.MainPower = on; });
    // Only the button being checked writes. The auto-exclusive group also sends toggled(false) to
    // the button losing its check, and that signal must not overwrite the new source.
    const auto runStop = [this, &in](QRadioButton *button, DemoRunStopSource source) {
        connect(button, &QAbstractButton::toggled, this, [&in, source](bool checked) {
            if (checked)
                in.RunStop = source;
        });
    };
    runStop(SelectionS01, DemoRunStopSource::Keypad);
    runStop(SelectionS02, DemoRunStopSource::TwoWire);
    runStop(SelectionS03, DemoRunStopSource::ThreeWire);
    const auto reference = [this, &in](QRadioButton *button, DemoReferenceSource source) {
        connect(button, &QAbstractButton::toggled, this, [&in, source](bool checked) {
            if (checked)
                in.Reference = source;
        });
    };
    reference(SelectionR01, DemoReferenceSource::Keypad);
    reference(SelectionR02, DemoReferenceSource::Voltage0To10);
    reference(SelectionR03, DemoReferenceSource::Potentiometer);
    reference(SelectionR04, DemoReferenceSource::Current4To20);
    // clicked fires only on a user click, not on setChecked, so the edit box is enabled or
    // disabled only when the user picks a reference source.
    connect(SelectionR01, &QAbstractButton::clicked, this, &TSimForm::SelectionR01Click);
    connect(SelectionR02, &QAbstractButton::clicked, this, &TSimForm::SelectionR02Click);
    connect(SelectionR03, &QAbstractButton::clicked, this, &TSimForm::SelectionR03Click);
    connect(SelectionR04, &QAbstractButton::clicked, this, &TSimForm::SelectionR04Click);
    connect(S1, &QAbstractButton::toggled, this, [&in](bool on) { in.S1 = on; });
    connect(S2, &QAbstractButton::toggled, this, [&in](bool on) { in.S2 = on; });
    connect(S7, &QAbstractButton::toggled, this, [&in](bool on) { in.S7 = on; });
    // On a click, Qt changes the check state (emitting toggled) before emitting clicked, so in.S7
    // already holds the new position when S7Switched runs.
    connect(S7, &QAbstractButton::clicked, this, &TSimForm::S7Click);
    connect(A1POT, &Knob::knobValueChanged, this, [&in](double volts) { in.A1Volts = volts; });
    connect(POTENTIOMETER_INPUT, &Knob::knobValueChanged, this,
            [&in](double percent) { in.PotentiometerPercent = percent; });
    connect(A2POT, &Knob::knobValueChanged, this, [&in](double milliAmps) { in.A2MilliAmps = milliAmps; });
    connect(MotorCurrent, &Knob::knobValueChanged, this, [&in](double percent) { in.MotorLoadPercent = percent; });
    connect(RunKey, &QToolButton::clicked, this, &TSimForm::RunKeyClick);
    connect(StopKey, &QToolButton::clicked, this, &TSimForm::StopKeyClick);
    connect(FwdRev, &QToolButton::clicked, this, &TSimForm::FwdRevClick);
    connect(cxButton1, &QPushButton::clicked, this, &TSimForm::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TSimForm::cxButton2Click);
    // editingFinished also fires when focus leaves the box. The isModified guard skips a box the
    // user did not change; if both the key filter and this signal call teditRefExit for one Enter,
    // the second finds the flag cleared and does nothing.
    connect(teditRef, &QLineEdit::editingFinished, this, [this] {
        if (teditRef->isModified())
            teditRefExit();
    });
    // The knobs' start positions are the inputs' start values.
    in.A1Volts = A1POT->knobValue();
    in.PotentiometerPercent = POTENTIOMETER_INPUT->knobValue();
    in.A2MilliAmps = A2POT->knobValue();
    in.MotorLoadPercent = MotorCurrent->knobValue();
}

// ---- Keys and switches ----------------------------------------------------------------------------

void TSimForm::RunKeyClick()
{
    m_sim.RunKey();
}

void TSimForm::FwdRevClick()
{
    m_sim.FwdRevKey();
}

// setChecked emits toggled, so in.S1 and in.S2 are also cleared, after the simulation's StopKey
// has run.
void TSimForm::StopKeyClick()
{
    m_sim.StopKey();
    S1->setChecked(false);
    S2->setChecked(false);
}

void TSimForm::S7Click()
{
    m_sim.S7Switched();
}

void TSimForm::cxButton1Click()
{
    m_sim.StartButton();
}

void TSimForm::cxButton2Click()
{
    m_sim.StopButton();
}

void TSimForm::SelectionR01Click()
{
    // Only the keypad reference source lets the user type a reference.
    teditRef->setEnabled(true);
}

void TSimForm::SelectionR02Click()
{
    // Disabled like the other non-keypad sources; the style sheet dims the disabled text.
    teditRef->setEnabled(false);
}

void TSimForm::SelectionR03Click()
{
    teditRef->setEnabled(false);
}

void TSimForm::SelectionR04Click()
{
    teditRef->setEnabled(false);
}

// ---- Reference ------------------------------------------------------------------------------------

void TSimForm::setReferenceText(double hertz)
{
    // Formats to two decimals through Currency. The text is rewritten only when it differs,
    // because setText moves the cursor to the end and clears the modified flag; repeated display
    // ticks therefore leave an unchanged box alone.
    const QString text = FloatToLocaleText(2, currencyOf(hertz));
    if (teditRef->text() != text)
        teditRef->setText(text);
}

void TSimForm::teditRefExit()
{
    // Into the parameter editors' scratch column: the project's values stay as they are.
    PrmTable &table = Tables().ParameterTable;
    // The typed text is stored first, before the simulation has a chance to clamp it.
    StoreEditBoxValue(table, kScratchColumn, teditRef, false, m_prompt);
    int code = 0;
    // The error code is read into a local and not checked. The raw value is divided back to hertz,
    // so a raw value of 505000 gives 50.5.
    const double typed = double(LocaleTextToFloat(teditRef->text(), code).raw()) / 10000.0;
    // SetKeypadReference returns the value the simulation actually took, which the next lines
    // compare with what was typed.
    const double taken = m_sim.SetKeypadReference(typed);
    // A reference above the maximum frequency is shown as the maximum it was cut to.
    if (taken != typed) {
        // For example, if the maximum were 60 and 80 was typed, the box shows 60.00 and is stored
        // again, so the scratch column matches what is shown.
        setReferenceText(taken);
        StoreEditBoxValue(table, kScratchColumn, teditRef, false, m_prompt);
    }
    // Cleared last so that a following editingFinished, or a focus loss without any new typing,
    // does not run this again.
    teditRef->setModified(false);
}

// ---- Timers -----------------------------------------------------------------------------------------

void TSimForm::ControlLoopTimerTimer()
{
    // The timer is stopped for the tick and restarted afterwards, so a slow tick cannot pile up
    // timeouts. It is restarted only while the window is visible, so a tick arriving after
    // FormClose does not start the timer again.
    ControlLoopTimer.stop();
    m_sim.ControlLoopTick();
    const KeypadDemoDisplay &d = m_sim.display();
    Wire2Active->setLit(d.Wire2Active);
    Wire3Active->setLit(d.Wire3Active);
    // The fan picture is updated only at the control-loop rate, not in applyDisplay.
    MOTOR->setFan(d.FanOn, d.FanIntervalMs);
    if (isVisible())
        ControlLoopTimer.start();
}

void TSimForm::ADTimer()
{
    // The ramp timer keeps running and repaints nothing; the ramp's effect shows at the next
    // display or LED tick.
    m_sim.RampTick();
}

void TSimForm::MainTimerTimer()
{
    // Uses the same stop-and-restart pattern as the control loop, for the same reasons.
    MainTimer.stop();
    m_sim.DisplayTick();
    applyDisplay();
    if (isVisible())
        MainTimer.start();
}

void TSimForm::OperatorLedTimerTimer()
{
    // The LED tick repaints as well, so LED changes appear at the LED interval, independent of
    // MainTimer.
    m_sim.LedTick();
    applyDisplay();
}

// Each widget is written from the simulation's display record. Texts, visibility and the reference
// box are set only when they change; meters and LEDs are set on every call.
void TSimForm::applyDisplay()
{
    const KeypadDemoDisplay &d = m_sim.display();
    const auto setText = [](QLabel *label, const QString &text) {
        if (label->text() != text)
            label->setText(text);
    };
    setText(FoutText, d.FoutText);
    setText(IOutText, d.IOutText);
    FOUTDisplay->setValue(d.Frequency);
    IOutDisplay->setValue(d.Current);
    VOutDisplay->setValue(d.Voltage);
    RPM->setValue(d.Rpm);
    RUNLED->setLit(d.RunLed);
    STOPLED->setLit(d.StopLed);
    FWDLED->setLit(d.FwdLed);
    REVLED->setLit(d.RevLed);
    SEQLED->setLit(d.SeqLed);
    REFLED->setLit(d.RefLed);
    Wire2Active->setLit(d.Wire2Active);
    Wire3Active->setLit(d.Wire3Active);
    // isVisibleTo(this) reads the widget's own visibility relative to the window, so the check
    // also works while the window is hidden, as it is when the constructor calls this. raise keeps
    // DisplayOff on top of the stacked display page.
    if (DisplayOff->isVisibleTo(this) != d.DisplayOff) {
        DisplayOff->setVisible(d.DisplayOff);
        if (d.DisplayOff)
            DisplayOff->raise();
    }
    if (teditRef->isVisibleTo(this) != d.ReferenceVisible)
        teditRef->setVisible(d.ReferenceVisible);
    // The reference box is overwritten from SimReference only when the display record asks for it.
    if (d.ShowReference)
        setReferenceText(m_sim.state().SimReference);
}

// ---- Show and close ---------------------------------------------------------------------------------

void TSimForm::ShowModal()
{
    // Blocks until the dialog closes. The timers start and stop through showEvent and hideEvent,
    // not here.
    exec();
}

void TSimForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show and hide events come from the window system, for example when the window is
    // minimized or restored. Only the dialog's own show and hide start or stop the simulation.
    if (!event->spontaneous())
        FormShow();
}

void TSimForm::hideEvent(QHideEvent *event)
{
    // FormClose runs before the base class handles the hide, so the timers stop before the dialog
    // finishes hiding.
    if (!event->spontaneous())
        FormClose();
    QDialog::hideEvent(event);
}

void TSimForm::FormShow()
{
    // Tags the reference box with the bound parameter row each time the window opens, before the
    // first store from teditRefExit can happen.
    SetControlTag(teditRef, Tables().BoundRow(deiFrequencyCommand1));
    setReferenceText(m_sim.state().SimReference);
    // The text was just set by code, so the box counts as unedited, and a focus loss will not
    // store it.
    teditRef->setModified(false);
    // The simulation gets the parameter table and the control-mode column before any timer starts,
    // so the first tick already has them.
    m_sim.setParameters(&Tables().ParameterTable, driveState().ControlModeColumn);
    ControlLoopTimer.start();
    AccDecTimer.start();
    MainTimer.start();
    OperatorLedTimer.start();
}

void TSimForm::FormClose()
{
    ControlLoopTimer.stop();
    AccDecTimer.stop();
    MainTimer.stop();
    OperatorLedTimer.stop();
    // The control loop no longer updates the fan once its timer stops, so the fan is switched off
    // here; otherwise the picture would keep the fan state from the last tick.
    MOTOR->setFan(false, 0);
}

} // namespace q740
