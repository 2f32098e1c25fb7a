// The settings controls of the contact/coil dialog's six function-block pages: timer, counter,
// analog comparator, operation block, add/subtract and multiply/divide. Every control that the
// edit state keeps is bound to it under its layout name; the rest are fixed captions.

#include "plc/editor/PLCEDIT2.h"

#include "plc/settings/PlcBlockSettings.h"
#include "plc/settings/PlcSettingsParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

using C = q740::PlcControl;

namespace {

// Captions and object names are given as narrow literals and read as Latin-1, one character per
// byte.
QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// The signals a source may name, as a note beside the timer and comparator settings.
QGroupBox *signalNote(QWidget *parent)
{
    auto *note = new QGroupBox(QStringLiteral("Preset Signal Value:"), parent);
    auto *column = new QVBoxLayout(note);
    column->setSpacing(1);
    for (const QString &text : q740::PlcSignalTexts())
        column->addWidget(new QLabel(text, note));
    // The trailing stretch keeps the signal labels packed at the top when the note is taller than
    // its list, as it is beside the timer page's two stacked groups.
    column->addStretch(1);
    return note;
}


// Makes the page's controls, each bound to the edit state under its layout name.
class SettingsBuilder
{
public:
    // Both std::function objects are held by reference, not copied, so a builder must not outlive
    // them; buildSettings keeps both as locals that stay alive until every page builder has
    // returned.
    explicit SettingsBuilder(const std::function<void(C, QWidget *)> &bind,
                             const std::function<QString(C)> &text)
        : bind(bind), m_text(text)
    {
    }

    // The combo gets the control's layout name as its object name before it is bound; a
    // minimumWidth of 0 or less leaves the box at its own size hint.
    QComboBox *combo(QWidget *parent, C control, int minimumWidth = 0) const
    {
        auto *box = new QComboBox(parent);
        box->setObjectName(q740::PlcControlName(control));
        if (minimumWidth > 0)
            box->setMinimumWidth(minimumWidth);
        bind(control, box);
        return box;
    }

    // Value boxes are right-aligned and kept between 80 and 96 pixels wide; readOnly is passed for
    // the current-value boxes, which are still bound so the edit state can show a value in them.
    QLineEdit *edit(QWidget *parent, C control, bool readOnly = false) const
    {
        auto *line = new QLineEdit(parent);
        line->setObjectName(q740::PlcControlName(control));
        line->setMinimumWidth(80);
        line->setMaximumWidth(96);
        line->setAlignment(Qt::AlignRight);
        line->setReadOnly(readOnly);
        bind(control, line);
        return line;
    }

    // Unlike caption, a bound label carries a layout name and its text is left to the edit state.
    QLabel *label(QWidget *parent, C control) const
    {
        auto *text = new QLabel(parent);
        text->setObjectName(q740::PlcControlName(control));
        bind(control, text);
        return text;
    }

    // Fixed text, never bound and with no object name, so nothing outside can find or change it.
    static QLabel *caption(QWidget *parent, const char *text) { return new QLabel(latin1(text), parent); }

    // The radio pair "1-6, 7 (On)" / "7 (Off)" of a source that may be a timer value.
    QGroupBox *timerMode(QWidget *parent, C on, C off, const char *name = nullptr) const
    {
        // Each radio's caption is read once from the edit state when it is built, with on first;
        // the group gets an object name only when name is given, which the off-delay pair uses so
        // the whole group can be bound too.
        auto *group = new QGroupBox(QStringLiteral("Timer Mode"), parent);
        if (name)
            group->setObjectName(latin1(name));
        auto *row = new QHBoxLayout(group);
        row->setContentsMargins(4, 0, 4, 0);
        for (C control : {on, off}) {
            auto *radio = new QRadioButton(m_text(control), group);
            radio->setObjectName(q740::PlcControlName(control));
            row->addWidget(radio);
            bind(control, radio);
        }
        return group;
    }

    // A source combo, its number and radio pair, and the value edit (the compared value has none).
    void operand(QWidget *parent, QGridLayout *layout, int row, const char *title,
                 const q740::PlcOperandControls &controls) const
    {
        // Operand rows use fixed columns: 0 caption, 1 source combo (150 wide), 2 number combo (50
        // wide), 3 radio pair, 4 value edit; C::Count in controls.value marks an operand without a
        // value edit, so column 4 of that row stays empty.
        layout->addWidget(caption(parent, title), row, 0);
        layout->addWidget(combo(parent, controls.source, 150), row, 1);
        layout->addWidget(combo(parent, controls.number, 50), row, 2);
        layout->addWidget(timerMode(parent, controls.on, controls.off), row, 3);
        if (controls.value != C::Count)
            layout->addWidget(edit(parent, controls.value), row, 4);
    }

    // A contact chosen by kind and number.
    void contact(QWidget *parent, QGridLayout *layout, int row, const char *title, C kind, C number) const
    {
        // Same columns 0 to 2 as an operand row, with no radio pair and no value edit.
        layout->addWidget(caption(parent, title), row, 0);
        layout->addWidget(combo(parent, kind, 150), row, 1);
        layout->addWidget(combo(parent, number, 50), row, 2);
    }

    // Public so a page builder can bind a widget made outside these helpers, such as the off-delay
    // radio group.
    const std::function<void(C, QWidget *)> &bind;

private:
    const std::function<QString(C)> &m_text;
};

void buildTimerSettings(const SettingsBuilder &b, QGridLayout *grid, QWidget *area)
{
    // The mode row spans both grid columns; its bound label takes all spare width, so the combo
    // stays at its minimum.
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(b.caption(area, "Timer Mode"));
    modeRow->addWidget(b.combo(area, C::TimerMode, 50));
    modeRow->addWidget(b.label(area, C::TimeModeLabel), 1);
    grid->addLayout(modeRow, 0, 0, 1, 2);

    auto *times = new QGroupBox(QStringLiteral("Timer Settings"), area);
    auto *timeGrid = new QGridLayout(times);
    // Two time columns share the row captions in column 0: on-delay settings sit in column 1 and
    // off-delay in column 3, with each preset's signal combo one column to the right (2 and 4) and
    // each radio pair spanning its two columns.
    timeGrid->addWidget(b.label(times, C::TIMER_ON_LABEL), 0, 1);
    timeGrid->addWidget(b.caption(times, "Time base"), 1, 0);
    timeGrid->addWidget(b.combo(times, C::TIMER_ON_TIMEBASE, 90), 1, 1);
    timeGrid->addWidget(b.caption(times, "Current value"), 2, 0);
    timeGrid->addWidget(b.edit(times, C::TIMER_ON_CURRENT_VALUE, true), 2, 1);
    timeGrid->addWidget(b.caption(times, "Preset"), 3, 0);
    auto *onPreset = new QHBoxLayout;
    onPreset->addWidget(b.edit(times, C::TIMER_ON_PRESET_VALUE));
    onPreset->addWidget(b.label(times, C::TIMER_ON_EXT2));
    timeGrid->addLayout(onPreset, 3, 1);
    timeGrid->addWidget(b.combo(times, C::TM_ON_Preset, 150), 4, 1);
    timeGrid->addWidget(b.combo(times, C::TMR_ON_PRESET_Signal, 50), 4, 2);
    timeGrid->addWidget(b.timerMode(times, C::TM_ON_TMode1A, C::TM_ON_TMode1B), 5, 1, 1, 2);

    timeGrid->addWidget(b.label(times, C::TIMER_OFF_LABEL), 0, 3);
    timeGrid->addWidget(b.combo(times, C::TIMER_OFF_TIMEBASE, 90), 1, 3);
    timeGrid->addWidget(b.edit(times, C::TIMER_OFF_CURRENT_VALUE, true), 2, 3);
    auto *offPreset = new QHBoxLayout;
    offPreset->addWidget(b.edit(times, C::TIMER_OFF_PRESET_VALUE));
    offPreset->addWidget(b.label(times, C::TIMER_OFF_EXT2));
    offPreset->addWidget(b.label(times, C::TIMER_OFF_LABEL2));
    timeGrid->addLayout(offPreset, 3, 3);
    timeGrid->addWidget(b.combo(times, C::TM_OFF_Preset, 150), 4, 3);
    timeGrid->addWidget(b.combo(times, C::TMR_OFF_PRESET_Signal, 50), 4, 4);
    QGroupBox *offMode = b.timerMode(times, C::TM_OFF_TMode1A, C::TM_OFF_TMode1B, "TimerModeOff1");
    // Beside its two radios, the off-delay group is itself bound under TimerModeOff1, so that
    // control's state governs the group as a whole.
    b.bind(C::TimerModeOff1, offMode);
    timeGrid->addWidget(offMode, 5, 3, 1, 2);
    timeGrid->setColumnStretch(5, 1);
    // Timer group at row 1 and reset group at row 2 of column 0; the signal note fills column 1
    // across both rows.
    grid->addWidget(times, 1, 0);

    auto *reset = new QGroupBox(QStringLiteral("Reset Selection"), area);
    auto *resetGrid = new QGridLayout(reset);
    b.contact(reset, resetGrid, 0, "Reset when active", C::TIMER_RESET_SELECTION, C::TIMER_RESET_INPUT);
    resetGrid->setColumnStretch(3, 1);
    grid->addWidget(reset, 2, 0);
    grid->addWidget(signalNote(area), 1, 1, 2, 1);
}

void buildCounterSettings(const SettingsBuilder &b, QGridLayout *grid, QWidget *area)
{
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(b.caption(area, "Counter Mode"));
    modeRow->addWidget(b.combo(area, C::Countermode, 50));
    QLabel *modeText = b.label(area, C::CounterModeLabel);
    // The counter mode text wraps, and the mode row sits in column 0 only, so the text cannot
    // widen past the settings group below it.
    modeText->setWordWrap(true);
    modeRow->addWidget(modeText, 1);
    grid->addLayout(modeRow, 0, 0);
    auto *settings = new QGroupBox(QStringLiteral("Counter Settings"), area);
    auto *settingsGrid = new QGridLayout(settings);
    // Row 0 is the preset operand (columns 0 to 4), rows 1 and 2 are the direction and reset
    // contacts, row 3 the read-only current value in column 1.
    b.operand(settings, settingsGrid, 0, "Preset", q740::PlcOperands::CounterPreset);
    b.contact(settings, settingsGrid, 1, "Count down when active", C::Counter_Direction_Selection,
            C::Counter_Direction_Input);
    b.contact(settings, settingsGrid, 2, "Reset when active", C::Counter_Reset_Selection, C::Counter_Reset_Input);
    settingsGrid->addWidget(b.caption(settings, "Current value"), 3, 0);
    settingsGrid->addWidget(b.edit(settings, C::COUNTER_CURRENT_VALUE, true), 3, 1);
    settingsGrid->setColumnStretch(5, 1);
    grid->addWidget(settings, 1, 0);
    grid->addWidget(signalNote(area), 1, 1);
}

void buildComparatorSettings(const SettingsBuilder &b, QGridLayout *grid, QWidget *area)
{
    auto *modeRow = new QHBoxLayout;
    modeRow->addWidget(b.caption(area, "Compare Mode"));
    modeRow->addWidget(b.combo(area, C::Compare_A_mode, 50));
    modeRow->addWidget(b.label(area, C::Compare_A_ModeLabel), 1);
    grid->addLayout(modeRow, 0, 0, 1, 2);
    auto *settings = new QGroupBox(QStringLiteral("Compare Settings"), area);
    auto *settingsGrid = new QGridLayout(settings);
    b.operand(settings, settingsGrid, 0, "Compared value", q740::PlcOperands::Compared);
    b.operand(settings, settingsGrid, 1, "Upper limit", q740::PlcOperands::UpperLimit);
    b.operand(settings, settingsGrid, 2, "Lower limit", q740::PlcOperands::LowerLimit);
    settingsGrid->addWidget(b.caption(settings, "Current value"), 3, 0);
    // The current value goes to column 4, under the value edits of the two limits; the compared
    // value has no edit there.
    settingsGrid->addWidget(b.edit(settings, C::COMPARE_A_CURRENT_VALUE, true), 3, 4);
    // Signal and unit of the display only; neither is stored.
    auto *signal = new QComboBox(settings);
    // Made without the builder, so it is not bound: it lists PlcSignalTexts and starts on the
    // first entry, filling columns 1 and 2 of the current-value row.
    signal->setObjectName(QStringLiteral("Compare_A_Signal"));
    signal->addItems(q740::PlcSignalTexts());
    signal->setCurrentIndex(0);
    settingsGrid->addWidget(signal, 3, 1, 1, 2);
    // The units label gets no text here; only its object name is set.
    auto *units = new QLabel(settings);
    units->setObjectName(QStringLiteral("Compare_A_Units"));
    settingsGrid->addWidget(units, 3, 3);
    settingsGrid->setColumnStretch(5, 1);
    grid->addWidget(settings, 1, 0);
    grid->addWidget(signalNote(area), 1, 1);
}

void buildOperationSettings(const SettingsBuilder &b, QGridLayout *grid, QWidget *area)
{
    // The only function-block page without a mode row, so its group starts at grid row 0.
    auto *settings = new QGroupBox(QStringLiteral("Operation Settings"), area);
    auto *settingsGrid = new QGridLayout(settings);
    settingsGrid->addWidget(b.caption(settings, "Acceleration time"), 0, 0);
    settingsGrid->addWidget(b.edit(settings, C::Operation_Accel_Time), 0, 1);
    settingsGrid->addWidget(b.caption(settings, "sec."), 0, 2);
    settingsGrid->addWidget(b.caption(settings, "Deceleration time"), 1, 0);
    settingsGrid->addWidget(b.edit(settings, C::Operation_Decel_Time), 1, 1);
    settingsGrid->addWidget(b.caption(settings, "sec."), 1, 2);
    settingsGrid->addWidget(b.caption(settings, "Freq. Ref #1"), 2, 0);
    settingsGrid->addWidget(b.combo(settings, C::Operation_Set_Frequency_Selection, 130), 2, 1);
    settingsGrid->addWidget(b.edit(settings, C::OPERATION_SET_FREQUENCY_VALUE), 2, 2);
    // The Hz units are fixed captions with object names, not bound controls.
    auto *unit1 = new QLabel(QStringLiteral("Hz"), settings);
    unit1->setObjectName(QStringLiteral("Freq01_Unit"));
    settingsGrid->addWidget(unit1, 2, 3);
    settingsGrid->addWidget(b.caption(settings, "Freq. Ref #2"), 3, 0);
    settingsGrid->addWidget(b.combo(settings, C::Operation_Step_Frequency_Selection, 130), 3, 1);
    settingsGrid->addWidget(b.edit(settings, C::OPERATION_STEP_FREQUENCY_VALUE), 3, 2);
    auto *unit2 = new QLabel(QStringLiteral("Hz"), settings);
    unit2->setObjectName(QStringLiteral("Freq02_Unit"));
    settingsGrid->addWidget(unit2, 3, 3);
    b.contact(settings, settingsGrid, 4, "Freq. #2 selected when active", C::Operation_Control_Selection,
            C::Operation_Control_Input);
    b.contact(settings, settingsGrid, 5, "Reverse when active", C::Operation_Direction_Selection,
            C::Operation_Direction_Input);
    // Column 4 is the first column left empty, so it takes the spare width and keeps columns 0 to
    // 3 at their natural size.
    settingsGrid->setColumnStretch(4, 1);
    grid->addWidget(settings, 0, 0);
}

// Add/subtract (md false) and multiply/divide share one layout.
void buildArithmeticSettings(const SettingsBuilder &b, QGridLayout *grid, QWidget *area, bool md)
{
    // md picks the title, the error-coil controls, the operand set and the current-value control;
    // rows and columns stay identical on both pages.
    auto *settings = new QGroupBox(md ? QStringLiteral("Multiply/Divide Settings")
                                      : QStringLiteral("Add/Subtract Settings"),
                                   area);
    auto *settingsGrid = new QGridLayout(settings);
    settingsGrid->addWidget(b.caption(settings, "Error Coil"), 0, 0);
    settingsGrid->addWidget(b.combo(settings, md ? C::MD_ErrorCoilSelect : C::AS_ErrorCoilSelect, 150), 0, 1);
    settingsGrid->addWidget(b.combo(settings, md ? C::MD_ErrorCoilSignal : C::AS_ErrorCoilSignal, 50), 0, 2);
    const char *titles[3] = {"Value 1", "Value 2", "Value 3"};
    // Operand i lands on row i + 1: i = 0 gives row 1 "Value 1" with MultDiv[0] or AddSubtract[0],
    // up to row 3 for "Value 3".
    for (int i = 0; i < 3; ++i)
        b.operand(settings, settingsGrid, i + 1, titles[i],
                  md ? q740::PlcOperands::MultDiv[i] : q740::PlcOperands::AddSubtract[i]);
    settingsGrid->addWidget(b.caption(settings, "Current value"), 4, 0);
    // The current value sits in column 4, under the three operands' value edits.
    settingsGrid->addWidget(b.edit(settings, md ? C::MULT_DIVIDE_CURRENT_VALUE : C::ADD_SUBTRACT_CURRENT_VALUE, true),
                            4, 4);
    settingsGrid->addWidget(b.caption(settings, "Result"), 5, 0);
    // The formula is a fixed label spanning columns 1 to 3; it only describes the result and is
    // not bound.
    settingsGrid->addWidget(new QLabel(md ? QStringLiteral("Value 1 x Value 2 \u00F7 Value 3")
                                          : QStringLiteral("Value 1 + Value 2 - Value 3"),
                                       settings),
                            5, 1, 1, 3);
    settingsGrid->setColumnStretch(5, 1);
    grid->addWidget(settings, 0, 0);
}

} // namespace

// Builds the settings of a function-block page into area.
void TPLCEDITFORM2::buildSettings(int page, QWidget *area)
{
    auto *grid = new QGridLayout(area);
    // No margins, as the area already sits inside its page.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    // The builder keeps references to these two locals, so they must stay in scope while the page
    // builders run; the widgets they make hold no reference to them.
    const std::function<void(C, QWidget *)> bindControl = [this](C control, QWidget *widget) { bind(control, widget); };
    // Radio captions come from m_edit, so the edit state must exist before any page is built.
    const std::function<QString(C)> text = [this](C control) { return m_edit->text(control); };
    const SettingsBuilder builder(bindControl, text);
    // Pages 2 to 7 are the function-block pages; pages 6 and 7 share one builder, with page 7
    // selecting multiply/divide, and any other page number leaves the area with an empty grid.
    switch (page) {
    case 2: buildTimerSettings(builder, grid, area); break;
    case 3: buildCounterSettings(builder, grid, area); break;
    case 4: buildComparatorSettings(builder, grid, area); break;
    case 5: buildOperationSettings(builder, grid, area); break;
    case 6:
    case 7: buildArithmeticSettings(builder, grid, area, page == 7); break;
    default: break;
    }
    // Adds a stretching row after the last used one, so spare height gathers below the controls;
    // on the timer page rows 0 to 2 are used, so row 3 stretches.
    grid->setRowStretch(grid->rowCount(), 1);
}
