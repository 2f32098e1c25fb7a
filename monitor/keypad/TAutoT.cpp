/*
 * Auto-tuning dialog: it builds the Start button, the in-progress LED and two monitor selectors,
 * each with a seven-segment readout, and hands the work to AutoTuneController. The controller owns
 * no timer; the dialog's Timer1 runs only while the controller signals timer1EnabledChanged(true),
 * and each timeout calls Timer1Timer. Showing the dialog fills the monitor lists and then runs the
 * controller's FormShow. Hiding it, or pressing Close, runs FormClose. Start is routed through
 * m_clicks on the session's scheduler, while Close and Help are connected directly.
 */
#include "monitor/keypad/TAutoT.h"

#include "foundation/KroUiHelper.h"
#include "foundation/instruments/Led.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "model/VarDriveEdit.h"
#include "model/VarDriveState.h"
#include "session/DriveSession.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace q740 {

namespace {

// The readout shows five digits with no decimals, in red.
SevenSegmentDisplay *monitorDisplay(QWidget *parent)
{
    auto *display = new SevenSegmentDisplay(parent);
    SevenSegmentModel model;
    model.setDigitCount(5);
    model.setPrecision(0);
    model.setColour(Colors::kRed);
    display->setModel(model);
    display->setMinimumSize(140, 46);
    return display;
}

} // namespace

// Because CustomizeWindowHint is given with only WindowTitleHint, the title bar has no close
// button, so the dialog is left through Close (SpeedButton1).
TAutoT::TAutoT(DriveSession &session, IPrompt &prompt, AutoTuneUnitState &unit, MonitorHooks hooks,
               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_hooks(std::move(hooks))
    , m_clicks(session.Scheduler(), this)
    , m_prompt(prompt)
    , m_controller(session, prompt, unit)
{
    setObjectName(QStringLiteral("AutoT"));
    setWindowTitle(QString::fromLatin1(AutoTuneText::Caption));
    buildLayout();
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Timer1.setInterval(AutoTuneController::kTimer1IntervalMs);
    // The timer is connected here but not started; it starts and stops only on the controller's
    // timer1EnabledChanged signal.
    connect(&Timer1, &QTimer::timeout, &m_controller, &AutoTuneController::Timer1Timer);
    connect(&m_controller, &AutoTuneController::timer1EnabledChanged, this, [this](bool enabled) {
        if (enabled)
            Timer1.start();
        else
            Timer1.stop();
    });
    // The LED mirrors the controller directly: every ledChanged sets it lit or dark.
    connect(&m_controller, &AutoTuneController::ledChanged, AUTOTUNE_LED, &Led::setLit);
}

TAutoT::~TAutoT() = default;

void TAutoT::buildLayout()
{
    auto *root = new QVBoxLayout(this);

    auto *operation = new QGroupBox(QStringLiteral("Operation:"), this);
    auto *operationLayout = new QGridLayout(operation);
    auto *explanation =
        new QLabel(QStringLiteral("When Start is pressed the drive will start the Auto Tuning procedure."), operation);
    explanation->setWordWrap(true);
    auto *note = new QLabel(QStringLiteral("Note: Auto tune function can only be used in Vector Mode."), operation);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #b00000;"));
    SpeedButton2 = new QPushButton(QStringLiteral("&Start Auto Tuning"), operation);
    AUTOTUNE_LED = new Led(operation);
    LedModel lamp = AUTOTUNE_LED->model();
    lamp.onColour = Colors::kLime;
    AUTOTUNE_LED->setModel(lamp);
    AUTOTUNE_LED->setFixedSize(22, 22);
    operationLayout->addWidget(explanation, 0, 0, 1, 3);
    operationLayout->addWidget(note, 1, 0, 1, 3);
    operationLayout->addWidget(SpeedButton2, 2, 0);
    operationLayout->addWidget(AUTOTUNE_LED, 2, 1, Qt::AlignRight);
    operationLayout->addWidget(new QLabel(QStringLiteral("Auto Tune in Progress"), operation), 2, 2);
    root->addWidget(operation);

    auto *monitors = new QHBoxLayout;
    // The box and display are passed by reference, so the lambda fills the dialog's own member
    // pointers; the names loop below reads them afterwards.
    const auto monitor = [this, monitors](const char *title, const char *hint, QComboBox *&box,
                                          SevenSegmentDisplay *&display) {
        auto *group = new QGroupBox(QString::fromLatin1(title), this);
        auto *layout = new QVBoxLayout(group);
        box = new QComboBox(group);
        box->setToolTip(QString::fromLatin1(hint));
        box->setMinimumContentsLength(18);
        display = monitorDisplay(group);
        layout->addWidget(box);
        layout->addWidget(display);
        monitors->addWidget(group);
    };
    monitor("Tuning Monitor 1", "Signal 1", MONITOR, DISPLAY1);
    monitor("Tuning Monitor 2", "Signal 2", MONITOR1, DISPLAY2);
    const std::pair<QWidget *, const char *> names[] = {
        {MONITOR, "MONITOR"},   {MONITOR1, "MONITOR1"},         {DISPLAY1, "DISPLAY1"}, {DISPLAY2, "DISPLAY2"},
        {AUTOTUNE_LED, "AUTOTUNE_LED"}, {SpeedButton2, "SpeedButton2"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));
    root->addLayout(monitors);

    auto *buttons = new QHBoxLayout;
    HELP = new QPushButton(QStringLiteral("&Help"), this);
    SpeedButton1 = new QPushButton(QStringLiteral("&Close"), this);
    HELP->setObjectName(QStringLiteral("HELP"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    buttons->addWidget(HELP);
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    root->addLayout(buttons);

    // Start goes through m_clicks under the label "Start" and not straight to SpeedButton2Click,
    // which keeps the scheduler involved in the press.
    connect(SpeedButton2, &QPushButton::clicked, this, m_clicks.slot("Start", [this] { SpeedButton2Click(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, &TAutoT::SpeedButton1Click);
    // The help viewer asks nothing and holds nothing: it opens at once, also during a step.
    connect(HELP, &QPushButton::clicked, this, &TAutoT::HELPClick);
}

void TAutoT::fillMonitors()
{
    // Both boxes are re-enabled first, so a later show can recover from an earlier empty fill.
    QComboBox *boxes[] = {MONITOR, MONITOR1};
    for (QComboBox *box : boxes)
        box->setEnabled(true);
    // A zero result from the fill, or an empty first box, leaves both selectors disabled and skips
    // the defaults.
    if (FillSignalComboBoxes({MONITOR, MONITOR1}, false, m_prompt) == 0 || MONITOR->count() == 0) {
        for (QComboBox *box : boxes)
            box->setEnabled(false);
        return;
    }
    // The defaults are output voltage for monitor 1 and output current for monitor 2. When a box
    // lacks the bound row's tag, it falls back to its first item.
    const TDependencyIndex defaults[] = {deiOutputVoltage, deiOutputCurrent};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!SelectComboTag(boxes[i], Tables().BoundRow(defaults[i])))
            boxes[i]->setCurrentIndex(0);
    }
}

void TAutoT::ShowModal()
{
    exec();
}

void TAutoT::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows that come from the program, as exec() does, run FormShow. A spontaneous show
    // coming from the window system does not refill the lists.
    if (!event->spontaneous())
        FormShow();
}

void TAutoT::hideEvent(QHideEvent *event)
{
    // The controller is closed before QDialog's own hide handling, and only for hides that the
    // program causes.
    if (!event->spontaneous())
        m_controller.FormClose();
    QDialog::hideEvent(event);
}

void TAutoT::FormShow()
{
    // The monitor lists are filled before the controller's FormShow, which supplies the window
    // title.
    fillMonitors();
    setWindowTitle(m_controller.FormShow());
}

void TAutoT::SpeedButton2Click()
{
    m_controller.StartClick();
}

void TAutoT::SpeedButton1Click()
{
    // FormClose runs before reject(). The hide that reject() then causes reaches hideEvent, which
    // calls FormClose as well.
    m_controller.FormClose();
    reject();
}

void TAutoT::HELPClick()
{
    m_hooks.getHelp(QString::fromLatin1(AutoTuneText::HelpTopic));
}

} // namespace q740
