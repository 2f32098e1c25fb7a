// The keypad window's controls: the menu bar with the node list, the display, the fault display,
// the LEDs, the keys, the reference knob and entry field and the monitor lines, and their wiring.

#include "monitor/keypad/TOperatorPanel.h"

#include "foundation/KroUiHelper.h"
#include "foundation/instruments/Knob.h"
#include "foundation/instruments/Led.h"
#include "platform/help/HelpTopics.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace q740 {

namespace {

QToolButton *keyButton(const QString &text, const QString &hint, QWidget *parent)
{
    auto *key = new QToolButton(parent);
    key->setText(text);
    key->setToolTip(hint);
    key->setMinimumSize(64, 40);
    key->setFocusPolicy(Qt::NoFocus);
    key->setStyleSheet(QStringLiteral(
        "QToolButton { background: #3a3a3a; color: white; font-weight: bold; border: 2px outset #777;"
        " border-radius: 6px; }"
        "QToolButton:pressed { border-style: inset; }"
        "QToolButton:disabled { color: #888; }"));
    return key;
}

Led *led(ColorValue colour, const QString &hint, QWidget *parent)
{
    auto *lamp = new Led(parent);
    LedModel model = lamp->model();
    model.onColour = colour;
    lamp->setModel(model);
    lamp->setToolTip(hint);
    lamp->setMinimumSize(22, 22);
    return lamp;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #ddd;"));
    return label;
}

} // namespace

void TOperatorPanel::buildLayout()
{
    // The keypad's dark housing.
    QPalette housing = palette();
    housing.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    housing.setColor(QPalette::WindowText, QColor(0xdd, 0xdd, 0xdd));
    setPalette(housing);
    setAutoFillBackground(true);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 4, 8, 8);
    root->setMenuBar(buildMenuBar());

    auto *upper = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(buildDisplay());
    left->addWidget(buildFaultDisplay());
    left->addLayout(buildLeds());
    left->addLayout(buildKeys());
    // Height the window gains (a fault display shown, then hidden) goes below the controls, never
    // between a row of LEDs and their captions.
    left->addStretch(1);
    upper->addLayout(left);
    upper->addLayout(buildReference());
    root->addLayout(upper);
    root->addLayout(buildMonitorLines());
    root->addStretch(1);
    for (QLabel *value : {Label4, RefLabel, Mon1Text, Mon2Text, SIG[0], SIG[1], SIG[2], SIG[3], SIG[4]})
        m_valueLines.emplace_back(value, value->styleSheet());
    connectControls();
}

// Menus, with the node list at the bar's right.
QMenuBar *TOperatorPanel::buildMenuBar()
{
    auto *bar = new QMenuBar(this);
    // The bar's own face, so its texts stand out on the dark housing whatever the style.
    bar->setStyleSheet(QStringLiteral("QMenuBar { background: #3c3c3c; color: #f0f0f0; }"
                                      "QMenuBar::item { background: transparent; padding: 3px 8px; }"
                                      "QMenuBar::item:selected { background: #5c5c5c; }"
                                      "QMenuBar::item:disabled { color: #a0a0a0; }"));
    QMenu *control = bar->addMenu(QStringLiteral("&Control"));
    On1 = control->addAction(QStringLiteral("ON"));
    On1->setShortcut(QKeySequence(Qt::Key_F6));
    On1->setToolTip(QStringLiteral("Local control"));
    Off1 = control->addAction(QStringLiteral("OFF"));
    Off1->setShortcut(QKeySequence(Qt::Key_F7));
    Off1->setToolTip(QStringLiteral("Drive Control"));
    control->addSeparator();
    Exit1 = control->addAction(QStringLiteral("Exit "));
    Exit1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    QMenu *network = bar->addMenu(QStringLiteral("&Network"));
    ScanNetw = network->addAction(QStringLiteral("Scan Network"));
    ScanNetw->setShortcut(QKeySequence(Qt::ALT | Qt::Key_N));
    ShowNw = network->addAction(QStringLiteral("Show Network"));
    ShowNw->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    Help1 = help->addAction(QStringLiteral("Help"));
    Help1->setShortcut(QKeySequence(Qt::Key_F1));
    for (QAction *action : {On1, Off1, Exit1, ScanNetw, ShowNw, Help1})
        addAction(action); // the shortcuts work with the menus closed
    NODE1 = new QComboBox(bar);
    NODE1->setObjectName(QStringLiteral("NODE1"));
    NODE1->setToolTip(QStringLiteral("Network Node"));
    NODE1->setMinimumContentsLength(10);
    NODE1->installEventFilter(this);
    bar->setCornerWidget(NODE1, Qt::TopRightCorner);
    return bar;
}

// The keypad's display: the first monitor line large, two lines under it, the warning.
QFrame *TOperatorPanel::buildDisplay()
{
    auto *display = new QFrame(this);
    display->setStyleSheet(QStringLiteral("QFrame { background: #10301a; border: 2px inset #555; }"
                                          "QLabel { color: #7cff9c; border: none; }"));
    auto *displayGrid = new QGridLayout(display);
    Label4 = new QLabel(display);
    RefLabel = new QLabel(QStringLiteral("0.00"), display);
    QFont big = RefLabel->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    RefLabel->setFont(big);
    RefLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Mon1Text = new QLabel(display);
    Mon2Text = new QLabel(display);
    Mon1Text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Mon2Text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    COMMLOSTLABEL = new QLabel(QString::fromLatin1(KeypadText::CommLost), display);
    COMMLOSTLABEL->setStyleSheet(QStringLiteral("color: #ff5050; font-weight: bold;"));
    COMMLOSTLABEL->setVisible(false);
    // Its line stays while it blinks, so the display does not jump twice a second.
    QSizePolicy blinking = COMMLOSTLABEL->sizePolicy();
    blinking.setRetainSizeWhenHidden(true);
    COMMLOSTLABEL->setSizePolicy(blinking);
    displayGrid->addWidget(Label4, 0, 0, 1, 2);
    displayGrid->addWidget(RefLabel, 1, 0, 1, 2);
    displayGrid->addWidget(new QLabel(QStringLiteral("12-17:"), display), 2, 0);
    displayGrid->addWidget(Mon1Text, 2, 1);
    displayGrid->addWidget(new QLabel(QStringLiteral("12-18:"), display), 3, 0);
    displayGrid->addWidget(Mon2Text, 3, 1);
    displayGrid->addWidget(COMMLOSTLABEL, 4, 0, 1, 2);
    return display;
}

// The fault display, hidden without a fault.
QFrame *TOperatorPanel::buildFaultDisplay()
{
    FAULTDISPLAY = new QFrame(this);
    FAULTDISPLAY->setStyleSheet(QStringLiteral("QFrame { background: #501010; } QLabel { color: #ffd0d0; }"));
    auto *faultLayout = new QVBoxLayout(FAULTDISPLAY);
    FLT0L = new QLabel(FAULTDISPLAY);
    FLT0F = new QLabel(FAULTDISPLAY);
    FLT0L->setStyleSheet(QStringLiteral("font-weight: bold;"));
    FLT0F->setWordWrap(true);
    faultLayout->addWidget(FLT0L);
    faultLayout->addWidget(FLT0F);
    FAULTDISPLAY->setVisible(false);
    return FAULTDISPLAY;
}

QGridLayout *TOperatorPanel::buildLeds()
{
    auto *leds = new QGridLayout;
    RUNLED = led(Colors::kLime, QString(), this);
    STOPLED = led(Colors::kRed, QString(), this);
    FWDLED = led(Colors::kLime, QString(), this);
    REVLED = led(Colors::kLime, QString(), this);
    FAULTLED = led(Colors::kRed, QString(), this);
    CSEQ = led(Colors::kYellow, QStringLiteral("Serial Communication Sequence Status"), this);
    CREF = led(Colors::kYellow, QStringLiteral("Serial Communication Reference Status"), this);
    const std::pair<Led *, const char *> ledCaptions[] = {{RUNLED, "RUN"},  {STOPLED, "STOP"}, {FWDLED, "FWD"},
                                                          {REVLED, "REV"},  {FAULTLED, "FAULT"}, {CSEQ, "SEQ"},
                                                          {CREF, "REF"}};
    int column = 0;
    for (const auto &[lamp, text] : ledCaptions) {
        leds->addWidget(lamp, 0, column, Qt::AlignHCenter);
        leds->addWidget(caption(QString::fromLatin1(text), this), 1, column, Qt::AlignHCenter);
        ++column;
    }
    return leds;
}

QGridLayout *TOperatorPanel::buildKeys()
{
    RUN1 = keyButton(QStringLiteral("RUN"), QStringLiteral("Run Command"), this);
    STOP1 = keyButton(QStringLiteral("STOP"), QStringLiteral("Stop Command"), this);
    REV1 = keyButton(QStringLiteral("FWD/REV"), QStringLiteral("Forward/Reverse Run Command"), this);
    RESET1 = keyButton(QStringLiteral("RESET"), QStringLiteral("Reset Command"), this);
    UPKEY1 = keyButton(QStringLiteral("\u25B2"), QString(), this);
    DOWNKEY1 = keyButton(QStringLiteral("\u25BC"), QString(), this);
    auto *keys = new QGridLayout;
    keys->addWidget(UPKEY1, 0, 0);
    keys->addWidget(DOWNKEY1, 1, 0);
    keys->addWidget(REV1, 0, 1);
    keys->addWidget(RESET1, 1, 1);
    keys->addWidget(RUN1, 0, 2);
    keys->addWidget(STOP1, 1, 2);
    return keys;
}

// The reference: knob, its range and the entry field.
QGridLayout *TOperatorPanel::buildReference()
{
    FKNOB = new Knob(this);
    KnobModel knob;
    knob.setRange(0, 100);
    knob.setDecimals(2);
    FKNOB->setModel(knob);
    FKNOB->setMinimumSize(140, 140);
    MinFreqLabel = caption(QString(), this);
    MaxFreqLabel = caption(QString(), this);
    MinFreqLabel->setMinimumWidth(40);
    MaxFreqLabel->setMinimumWidth(40);
    MaxFreqLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Ext1 = caption(QString(), this);
    REF1 = new QLineEdit(QStringLiteral("0.00"), this);
    REF1->setObjectName(QStringLiteral("REF1"));
    REF1->setMaximumWidth(90);
    REF1->setAlignment(Qt::AlignRight);
    REF1->installEventFilter(this);
    // Pasted text obeys the key filter's rule: digits and one decimal separator.
    REF1->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*[%1]?[0-9]*")
                               .arg(QRegularExpression::escape(QString(LocaleDecimalSeparator())))),
        REF1));
    REFEXT = caption(QStringLiteral("Hz"), this);
    auto *reference = new QGridLayout;
    reference->addWidget(FKNOB, 0, 0, 1, 3, Qt::AlignCenter);
    reference->addWidget(MinFreqLabel, 1, 0, Qt::AlignLeft);
    reference->addWidget(Ext1, 1, 1, Qt::AlignHCenter);
    reference->addWidget(MaxFreqLabel, 1, 2, Qt::AlignRight);
    auto *entry = new QHBoxLayout;
    entry->addStretch();
    entry->addWidget(REF1);
    entry->addWidget(REFEXT);
    entry->addStretch();
    reference->addLayout(entry, 2, 0, 1, 3);
    reference->setRowStretch(3, 1);
    return reference;
}

QGridLayout *TOperatorPanel::buildMonitorLines()
{
    auto *monitors = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        Monitor[std::size_t(i)] = new QComboBox(this);
        Monitor[std::size_t(i)]->setObjectName(QStringLiteral("Monitor%1").arg(i + 1));
        SIG[std::size_t(i)] = caption(QString(), this);
        SIG[std::size_t(i)]->setObjectName(QStringLiteral("SIG%1").arg(i));
        SIG[std::size_t(i)]->setMinimumWidth(90);
        monitors->addWidget(Monitor[std::size_t(i)], i, 0);
        monitors->addWidget(SIG[std::size_t(i)], i, 1);
        const int slot = i + 1;
        connect(Monitor[std::size_t(i)], &QComboBox::currentIndexChanged, this, [this, slot] { monitorChanged(slot); });
    }
    for (int hidden : {1, 4}) {
        Monitor[std::size_t(hidden)]->setVisible(false);
        SIG[std::size_t(hidden)]->setVisible(false);
    }
    return monitors;
}

void TOperatorPanel::connectControls()
{
    // A key clicked during a step (the keypad's own cycle, or a loop's pass) acts after it: its
    // message or question must not hold the line.
    connect(RUN1, &QToolButton::clicked, this, m_clicks.slot("RUN", [this] { RunClick(); }));
    // A STOP is judged by what the keypad shows at the press, and waits for the step on the line
    // also while the keypad closes: it still goes to the drive it was pressed for. Pressed twice
    // for one drive before it ran, it runs once; pressed for two drives, for each.
    connect(STOP1, &QToolButton::clicked, this, [this] {
        const KeypadStopPress press = m_controller.StopPress();
        const QByteArray name = "STOP:" + QByteArray::number(press.target.address);
        m_clicks.run(name.constData(), [this, press] { StopClick(press); }, LineClicks::OnClose::Keep);
    });
    connect(REV1, &QToolButton::pressed, this, m_clicks.slot("REV", [this] { REV1MouseDown(); }));
    connect(RESET1, &QToolButton::clicked, this, m_clicks.slot("RESET", [this] { RESET1Click(); }));
    connect(UPKEY1, &QToolButton::pressed, this, &TOperatorPanel::UpKeyDown);
    connect(DOWNKEY1, &QToolButton::pressed, this, &TOperatorPanel::DownKeyDown);
    connect(On1, &QAction::triggered, this, m_clicks.slot("ControlOn", [this] { On1Click(); }));
    connect(Off1, &QAction::triggered, this, m_clicks.slot("ControlOff", [this] { Off1Click(); }));
    connect(Exit1, &QAction::triggered, this, &TOperatorPanel::ExitClick);
    connect(ScanNetw, &QAction::triggered, this, m_clicks.slot("ScanNetw", [this] { ScanNetwClick(); }));
    connect(ShowNw, &QAction::triggered, this, m_clicks.slot("ShowNw", [this] { ShowNwClick(); }));
    // The help viewer asks nothing and holds nothing: it opens at once, also during a step.
    connect(Help1, &QAction::triggered, this, [this] { m_hooks.getHelp(QString::fromLatin1(HelpTopics::kKeypad)); });
    connect(FKNOB, &Knob::knobValueChanged, this, [this](double value) {
        if (!m_applying)
            m_controller.FKNOBPositionChange(Currency::fromRaw(std::llround(value * 10000.0)));
    });
    connect(FKNOB, &Knob::pressed, this, &TOperatorPanel::FKNOBMouseDown);
    connect(FKNOB, &Knob::released, this, m_clicks.slot("KnobUp", [this] { FKNOBMouseUp(); }));
    connect(REF1, &QLineEdit::textEdited, this, [this](const QString &text) { m_controller.SetReferenceText(text); });
    // Leaving the field for another control of the keypad sends what was typed (Enter has its own
    // key). Leaving it unchanged, or with the window, or for a box, a question or another window
    // that takes the focus (the close's question among them) sends nothing: what was typed stays
    // in the field, to be sent or not once the keypad has the focus back.
    connect(REF1, &QLineEdit::editingFinished, this, [this] {
        const QWidget *next = QApplication::focusWidget();
        const bool toKeypad = next && next != REF1 && next->window() == this;
        if (toKeypad && REF1->isModified() && isVisible() && !m_closingWindow
            && !m_clicks.deferred("REF", [this] { REF1Exit(); }))
            REF1Exit();
    });
    connect(NODE1, &QComboBox::activated, this, &TOperatorPanel::NODE1Change);
}

} // namespace q740
