/*
 * Builds the coil and function-block dialog from the kPages table and leaves its behaviour to a
 * PlcEditState. bind() files each widget under its PlcControl in m_widgets and forwards the
 * widget's user signals to the edit state. The edit state reports changed controls through
 * controlsChanged, and apply() copies each control's PlcControlState back into its widget. While
 * apply runs, m_applying holds the forwarding off, so no change is echoed. ShowModal records the
 * rung that FormShow and F3OKClick use, and answer() reads the outcome from CoilDialogResult and
 * DialogElementNumber in PlcState.
 */
#include "plc/editor/PLCEDIT2.h"

#include "foundation/instruments/Led.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "plc/editor/PlcFormWidgets.h"
#include "plc/editor/PlcCellButtons.h"
#include "plc/editor/PlcSymbolValidator.h"
#include "plc/editor/PlcTypedKeyFilter.h"
#include "plc/ladder/VarPlc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using q740::PlcControl;
using C = q740::PlcControl;

namespace {

// The look of each page: caption, kind radio, number combo, Up and Down buttons (0: none), display,
// symbol edit, the first availability lamp and its letters, and the "none free" lamp with its note.
struct PageLook
{
    const char *caption;
    C radio, combo;
    int up, down;
    // display, firstLamp and usedLamp are C::Count where a page has none. buildPage tests display
    // directly and reaches the lamps only for pages 2 to 7.
    C display, symbol;
    C firstLamp;
    // Each availability lamp is captioned with these letters followed by its number, for example
    // "AS3".
    const char *lampLetters;
    int lampCount;
    C usedLamp;
    const char *usedNote;
};

// A row's index is its tab index and the argument passed to OutputControlChange. Rows 0 and 1 are
// the two coil pages, built with output options; the rest are function blocks, built with lamps
// and settings.
const PageLook kPages[8] = {
    {"Output Coils", C::C001, C::CoilSelect, 0, 0, C::Count, C::Coil_Symbol, C::Count, nullptr, 0, C::Count, nullptr},
    {"Internal/Aux. Coil", C::C002, C::FlagSelect, 1, 2, C::FlagCount, C::Flag_Symbol, C::Count, nullptr, 0, C::Count,
     nullptr},
    {"Timer", C::C003, C::TimerSelect, 3, 4, C::TimerCount, C::Timer_Symbol, C::T1, "T", 8, C::TIMERS_USED,
     "No Timers available"},
    {"Counter", C::C004, C::CounterSelect, 5, 6, C::CounterCount, C::Counter_Symbol, C::C1, "C", 8, C::COUNTERS_USED,
     "No Counters available"},
    {"Compare (Analog)", C::C005, C::CompareASelect, 7, 8, C::CMPACount, C::Compare_A_Symbol, C::G1, "G", 8,
     C::CMPA_USED, "No Comparators available"},
    {"Operation Instruction", C::C006, C::OperationSelect, 11, 12, C::OPRCount, C::Operation_Symbol, C::F1, "F", 8,
     C::OPR_USED, "No Operation functions available"},
    {"Add / Subtract", C::C007, C::ASSelect, 13, 14, C::ASCount, C::Add_Subtract_Symbol, C::AS1, "AS", 4, C::AS_USED,
     "No Add/Subtract functions available"},
    {"Multiply / Divide", C::C008, C::MDSelect, 15, 16, C::MDCount, C::Mult_Div_Symbol, C::MD1, "MD", 4, C::MD_USED,
     "No Multiply/Divide functions available"},
};

// The property of a value box that names its control.
constexpr const char *kControlProperty = "plcControl";

// Indexed by option position, so the same four notes serve both the relay and the internal coil
// pages.
const char *const kOptionNotes[4] = {
    "The coil follows the input state.",
    "When the input is activated the coil latches ON. The coil will stay on until a reset command is given.",
    "Only active when coil is latched. Activating the input to the coil will reset the coil (OFF).",
    "When the input to the coil is activated the coil becomes active (ON) for 1 sec. then deactivates (OFF).",
};

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

q740::Led *lamp(QWidget *parent, const QString &name, q740::ColorValue colour)
{
    auto *led = new q740::Led(parent);
    led->setObjectName(name);
    // The Led's model is copied, given the on colour and written back, which leaves its other
    // settings unchanged.
    q740::LedModel look = led->model();
    look.onColour = colour;
    led->setModel(look);
    led->setFixedSize(20, 20);
    return led;
}

} // namespace

TPLCEDITFORM2::TPLCEDITFORM2(PlcState &state, PlcHooks hooks, q740::IPrompt &prompt, QWidget *parent)
    : QDialog(parent), m_state(state), m_hooks(std::move(hooks)),
      m_edit(std::make_unique<q740::PlcEditState>(state, prompt))
{
    setObjectName(QStringLiteral("PLCEDITFORM2"));
    setWindowTitle(QStringLiteral("Add/Edit Contact or Coil"));
    setModal(true);
    resize(1040, 720);

    auto *column = new QVBoxLayout(this);
    auto *steps = new QHBoxLayout;
    column->addLayout(steps, 1);

    auto *step1 = new QVBoxLayout;
    auto *step1Label = new QLabel(QStringLiteral("Step 1"), this);
    QFont bold = step1Label->font();
    bold.setBold(true);
    step1Label->setFont(bold);
    step1->addWidget(step1Label);
    auto *typeBox = new QGroupBox(QStringLiteral("Select Type"), this);
    auto *typeColumn = new QVBoxLayout(typeBox);
    for (int page = 0; page < 8; ++page) {
        // Captions come from the edit state, which is why m_edit is created in the initialiser
        // list before any widget.
        auto *radio = new QRadioButton(m_edit->text(kPages[page].radio), typeBox);
        radio->setObjectName(q740::PlcControlName(kPages[page].radio));
        typeColumn->addWidget(radio);
        bind(kPages[page].radio, radio);
        // bind gives kind radios no setChecked connection; clicking one switches the page through
        // OutputControlChange instead.
        connect(radio, &QRadioButton::clicked, this, [this, page] { m_edit->OutputControlChange(page); });
    }
    typeColumn->addStretch(1);
    step1->addWidget(typeBox, 1);
    steps->addLayout(step1);

    auto *step2 = new QVBoxLayout;
    auto *step2Label = new QLabel(QStringLiteral("Step 2"), this);
    step2Label->setFont(bold);
    step2->addWidget(step2Label);
    auto *blockBox = new QGroupBox(QStringLiteral("Edit Function Block"), this);
    auto *blockColumn = new QVBoxLayout(blockBox);
    m_pages = new QTabWidget(blockBox);
    m_pages->setObjectName(QStringLiteral("OutputControl"));
    for (int page = 0; page < 8; ++page)
        m_pages->addTab(buildPage(page), latin1(kPages[page].caption));
    // The tab widget is filed directly, not through bind, which has no case for a QTabWidget. The
    // apply loop below first brings it into line with the edit state.
    m_widgets[std::size_t(C::OutputControl)] = m_pages;
    // currentChanged also fires when apply sets the tab, so the m_applying test keeps that change
    // from looping back into the edit state.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (!m_applying)
            m_edit->OutputControlChange(page);
    });
    blockColumn->addWidget(m_pages, 1);
    blockColumn->addWidget(new QLabel(QStringLiteral("Click Select button after Step 2 has been completed."), blockBox));
    step2->addWidget(blockBox, 1);
    steps->addLayout(step2, 1);

    q740::PlcCellButtonTexts texts;
    texts.helpHint = "Get information on function.";
    texts.selectIsDefault = false;
    const q740::PlcCellButtons buttons = q740::addPlcCellButtons(this, column, texts);
    connect(buttons.help, &QPushButton::clicked, this, &TPLCEDITFORM2::CellHelpClick);
    connect(buttons.select, &QPushButton::clicked, this, &TPLCEDITFORM2::F3OKClick);
    connect(buttons.cancel, &QPushButton::clicked, this, &TPLCEDITFORM2::CancelButtonClick);

    connect(m_edit.get(), &q740::PlcEditState::controlsChanged, this, &TPLCEDITFORM2::applyControls);
    // bind has already applied every control it filed. This pass also covers the tab widget and
    // any control that changed before controlsChanged was connected.
    for (int i = 0; i < q740::kPlcControlCount; ++i)
        apply(PlcControl(i));

    // The "none free" lamps blink for the dialog's whole life, shown or not.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kBlinkMs);
    connect(m_timer1, &QTimer::timeout, this, &TPLCEDITFORM2::Timer1Timer);
    m_timer1->start();
}

TPLCEDITFORM2::~TPLCEDITFORM2() = default;

QWidget *TPLCEDITFORM2::buildPage(int page)
{
    const PageLook &look = kPages[page];
    auto *widget = new QWidget;
    // Pages are named "Page0" to "Page7".
    widget->setObjectName(QStringLiteral("Page%1").arg(page));
    auto *column = new QVBoxLayout(widget);

    // The number: combo, Up and Down, display.
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(new QLabel(page == 0 ? QStringLiteral("Relay:") : QStringLiteral("Number:"), widget));
    auto *combo = new QComboBox(widget);
    combo->setObjectName(q740::PlcControlName(look.combo));
    combo->setMinimumWidth(64);
    numberRow->addWidget(combo);
    bind(look.combo, combo);
    // up is 0 only on the Output Coils row, which gets no arrow buttons. Each button passes its
    // own number from the table to SpeedButtonClick, for example 3 and 4 on the Timer page.
    if (look.up > 0) {
        for (int button : {look.up, look.down}) {
            auto *speed = new QToolButton(widget);
            speed->setObjectName(QStringLiteral("SpeedButton%1").arg(button));
            speed->setArrowType(button == look.up ? Qt::UpArrow : Qt::DownArrow);
            speed->setToolTip(button == look.up ? QStringLiteral("Up") : QStringLiteral("Down"));
            numberRow->addWidget(speed);
            connect(speed, &QToolButton::clicked, this, [this, button] { m_edit->SpeedButtonClick(button); });
        }
    }
    numberRow->addStretch(1);
    if (look.display != C::Count) {
        auto *display = PlcFormWidgets::twoDigitDisplay(widget, nullptr, QSize(54, 36));
        display->setObjectName(q740::PlcControlName(look.display));
        numberRow->addWidget(display);
        bind(look.display, display);
    }
    column->addLayout(numberRow);

    auto *symbolRow = new QHBoxLayout;
    symbolRow->addWidget(new QLabel(QStringLiteral("Symbol:"), widget));
    auto *symbol = new QLineEdit(widget);
    symbol->setObjectName(q740::PlcControlName(look.symbol));
    symbol->setMaxLength(32767);
    symbol->setValidator(new q740::PlcSymbolValidator(symbol));
    symbolRow->addWidget(symbol, 1);
    column->addLayout(symbolRow);
    // bind recognises this edit as a symbol box because its control name ends in "_Symbol". That
    // gives it the textChanged route instead of the value-box handling.
    bind(look.symbol, symbol);

    if (page <= 1) {
        // Relay and internal coils: the output options with their notes, and a status lamp.
        auto *options = new QGroupBox(QStringLiteral("Output Options"), widget);
        auto *grid = new QGridLayout(options);
        // radios[page] is reached only for pages 0 and 1, the two rows of this table.
        const C radios[2][4] = {{C::Coil_Output1, C::Coil_Output2, C::Coil_Output3, C::Coil_Output4},
                                {C::Flag_Output1, C::Flag_Output2, C::Flag_Output3, C::Flag_Output4}};
        for (int i = 0; i < 4; ++i) {
            const C control = radios[page][i];
            auto *radio = new QRadioButton(m_edit->text(control), options);
            radio->setObjectName(q740::PlcControlName(control));
            grid->addWidget(radio, i, 0, Qt::AlignTop);
            auto *note = new QLabel(latin1(kOptionNotes[i]), options);
            note->setWordWrap(true);
            grid->addWidget(note, i, 1);
            bind(control, radio);
        }
        grid->setColumnStretch(1, 1);
        column->addWidget(options);
        auto *statusRow = new QHBoxLayout;
        q740::Led *status = lamp(widget, page == 0 ? QStringLiteral("COIL_STATUS") : QStringLiteral("FLAG_STATUS"),
                                 q740::Colors::kLime);
        statusRow->addWidget(status);
        statusRow->addWidget(new QLabel(QStringLiteral("Active/Closed"), widget));
        statusRow->addStretch(1);
        column->addLayout(statusRow);
        // Only the relay page's lamp is filed under a control; the internal coil page's lamp is
        // not put in m_widgets, so apply never changes it.
        if (page == 0)
            bind(C::COIL_STATUS, status);
    } else {
        // Function blocks: a lamp per number, lit while it is free, and one that blinks while
        // none is.
        auto *availability = new QGroupBox(QStringLiteral("Availability"), widget);
        auto *grid = new QGridLayout(availability);
        for (int n = 1; n <= look.lampCount; ++n) {
            // Lamp controls are taken as consecutive enum values starting at firstLamp. For
            // example, on the Timer page n = 3 gives T1 + 2, captioned "T3".
            const C control = C(int(look.firstLamp) + n - 1);
            q740::Led *led = lamp(availability, q740::PlcControlName(control), q740::Colors::kLime);
            grid->addWidget(led, 0, n - 1, Qt::AlignHCenter);
            auto *letter = new QLabel(QStringLiteral("%1%2").arg(latin1(look.lampLetters)).arg(n), availability);
            grid->addWidget(letter, 1, n - 1, Qt::AlignHCenter);
            bind(control, led);
        }
        auto *usedRow = new QHBoxLayout;
        q740::Led *used = lamp(availability, q740::PlcControlName(look.usedLamp), q740::Colors::kRed);
        usedRow->addWidget(used);
        usedRow->addWidget(new QLabel(latin1(look.usedNote), availability));
        usedRow->addStretch(1);
        // The note row spans every lamp column, or one column on a page without lamps. The stretch
        // in column lampCount, for example column 4 on the Add / Subtract page, pushes the lamps
        // to the left.
        grid->addLayout(usedRow, 2, 0, 1, std::max(look.lampCount, 1));
        grid->setColumnStretch(look.lampCount, 1);
        bind(look.usedLamp, used);
        column->addWidget(availability);
        // The settings of the block.
        auto *settings = new QWidget(widget);
        settings->setObjectName(QStringLiteral("Settings%1").arg(page));
        buildSettings(page, settings);
        column->addWidget(settings, 1);
    }
    column->addStretch(1);
    return widget;
}

void TPLCEDITFORM2::bind(PlcControl control, QWidget *widget)
{
    // The widget is filed first, so the apply at the end of bind finds it.
    m_widgets[std::size_t(control)] = widget;
    // activated reports only the user's choices, not the setCurrentIndex calls made by apply.
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        combo->installEventFilter(new q740::PlcTypedKeyFilter(combo));
        connect(combo, &QComboBox::activated, this, [this, control](int index) {
            if (!m_applying)
                m_edit->chooseItem(control, index);
        });
    } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
        // The kind radios bring their page to the front (connected where they are made).
        if (control < C::C001 || control > C::C008) {
            connect(radio, &QRadioButton::clicked, this, [this, control] {
                if (!m_applying)
                    m_edit->setChecked(control);
            });
        }
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        if (q740::PlcControlName(control).endsWith(QLatin1String("_Symbol"))) {
            connect(edit, &QLineEdit::textChanged, this, [this, control](const QString &text) {
                if (!m_applying)
                    m_edit->SymbolChange(control, text);
            });
        } else {
            // A value box: typing goes into the state as it is; its check runs when it is left.
            edit->setProperty(kControlProperty, int(control));
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textEdited, this, [this, control](const QString &text) {
                if (!m_applying)
                    m_edit->setText(control, text);
            });
        }
    }
    apply(control);
}

bool TPLCEDITFORM2::eventFilter(QObject *watched, QEvent *event)
{
    // Only value boxes carry the property; any other watched object goes straight to the base
    // filter.
    const QVariant property = watched->property(kControlProperty);
    if (property.isValid()) {
        const auto control = PlcControl(property.toInt());
        if (event->type() == QEvent::KeyPress) {
            // Characters a box refuses are dropped; editing keys and shortcuts pass.
            const QString text = static_cast<QKeyEvent *>(event)->text();
            // Only the first character of the key's text is tested. Keys with no text, such as the
            // arrows, and control characters other than backspace pass untouched. Returning true
            // swallows the key before the edit sees it.
            if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\b'))
                && !m_edit->acceptsKey(control, text.at(0)))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the box is the point where the edit state checks the value typed into it.
            m_edit->leave(control);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPLCEDITFORM2::applyControls(const QList<PlcControl> &controls)
{
    for (PlcControl control : controls)
        apply(control);
}

void TPLCEDITFORM2::apply(PlcControl control)
{
    QWidget *widget = m_widgets[std::size_t(control)];
    // Controls that have no widget on this form are skipped.
    if (!widget)
        return;
    const q740::PlcControlState &state = m_edit->control(control);
    // The previous flag is restored rather than cleared. If one apply runs inside another, the
    // outer guard stays on until the outer apply ends.
    const bool wasApplying = m_applying;
    m_applying = true;
    if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
        // An index outside the tab range leaves the current page as it is.
        if (state.index >= 0 && state.index < tabs->count())
            tabs->setCurrentIndex(state.index);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        // Items are replaced only when their texts differ, so an unchanged list keeps its
        // selection and open popup.
        if (shown != state.items) {
            combo->clear();
            combo->addItems(state.items);
        }
        combo->setCurrentIndex(state.index);
        combo->setEnabled(state.enabled);
        combo->setVisible(state.visible);
    } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
        // A radio is only ever checked here, never unchecked; checking one clears its
        // auto-exclusive siblings.
        if (state.checked)
            radio->setChecked(true);
        radio->setEnabled(state.enabled);
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        if (edit->text() != state.text)
            edit->setText(state.text);
        edit->setEnabled(state.enabled);
        edit->setVisible(state.visible);
    } else if (auto *led = qobject_cast<q740::Led *>(widget)) {
        led->setLit(state.checked);
    } else if (auto *display = qobject_cast<q740::SevenSegmentDisplay *>(widget)) {
        // The display shows the state's text read as an integer; text that is not a number shows
        // 0.
        display->setValue(state.text.toInt());
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(state.text);
        label->setVisible(state.visible);
    } else {
        // Any other widget type only follows the enabled and visible flags.
        widget->setEnabled(state.enabled);
        widget->setVisible(state.visible);
    }
    m_applying = wasApplying;
}

PlcCoilAnswer TPLCEDITFORM2::ShowModal(int rung)
{
    // The rung is stored before exec(), so the showEvent's FormShow and a later F3OKClick both use
    // this call's rung.
    m_rung = rung;
    exec();
    return answer();
}

PlcCoilAnswer TPLCEDITFORM2::answer() const
{
    PlcCoilAnswer result;
    // A CoilDialogResult of 1 or more means accepted and is one above the page: for example, 3
    // gives page 2. Anything lower leaves page and number at their defaults.
    result.accepted = m_state.CoilDialogResult >= 1;
    if (result.accepted) {
        result.page = m_state.CoilDialogResult - 1;
        result.number = m_state.DialogElementNumber;
    }
    return result;
}

void TPLCEDITFORM2::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TPLCEDITFORM2::FormShow()
{
    m_edit->FormShow(m_rung);
}

void TPLCEDITFORM2::F3OKClick()
{
    // Select closes the dialog only when the edit state accepts the choice for this rung;
    // otherwise the dialog stays open.
    if (m_edit->F3OKClick(m_rung))
        accept();
}

void TPLCEDITFORM2::CancelButtonClick()
{
    reject();
}

// Cancel, Esc and the close box all end here.
void TPLCEDITFORM2::reject()
{
    // The edit state's cancel runs before QDialog::reject, which itself ends in done.
    m_edit->CancelButtonClick();
    QDialog::reject();
}

void TPLCEDITFORM2::done(int result)
{
    // accept and reject both end in done, so FormClose runs on every closing, after
    // CancelButtonClick when the dialog is cancelled.
    m_edit->FormClose();
    QDialog::done(result);
}

void TPLCEDITFORM2::CellHelpClick()
{
    m_hooks.getHelp(m_edit->helpTopic());
}

void TPLCEDITFORM2::Timer1Timer()
{
    // Each blink tick goes to the edit state. The widgets change only through apply, in response
    // to what the edit state reports by controlsChanged.
    m_edit->Timer1Timer();
}
