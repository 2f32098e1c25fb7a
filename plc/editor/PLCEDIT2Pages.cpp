// The settings controls of the contact/coil dialog's six function-block pages: timer, counter,
// analog comparator, operation block, add/subtract and multiply/divide. Every control that the
// edit state keeps is bound to it under its layout name; the rest are fixed captions.

#include "plc/editor/PLCEDIT2.h"

#include "plc/settings/PlcBlockSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using C = q740::PlcControl;

namespace {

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
    column->addStretch(1);
    return note;
}

} // namespace

// Builds the settings of a function-block page into area.
void TPLCEDITFORM2::buildSettings(int page, QWidget *area)
{
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    const auto combo = [this](QWidget *parent, C control, int minimumWidth = 0) {
        auto *box = new QComboBox(parent);
        box->setObjectName(q740::PlcControlName(control));
        if (minimumWidth > 0)
            box->setMinimumWidth(minimumWidth);
        bind(control, box);
        return box;
    };
    const auto edit = [this](QWidget *parent, C control, bool readOnly = false) {
        auto *line = new QLineEdit(parent);
        line->setObjectName(q740::PlcControlName(control));
        line->setMinimumWidth(80);
        line->setMaximumWidth(96);
        line->setAlignment(Qt::AlignRight);
        line->setReadOnly(readOnly);
        bind(control, line);
        return line;
    };
    const auto label = [this](QWidget *parent, C control) {
        auto *text = new QLabel(parent);
        text->setObjectName(q740::PlcControlName(control));
        bind(control, text);
        return text;
    };
    const auto caption = [](QWidget *parent, const char *text) { return new QLabel(latin1(text), parent); };
    // The radio pair "1-6, 7 (On)" / "7 (Off)" of a source that may be a timer value.
    const auto timerMode = [this](QWidget *parent, C on, C off, const char *name = nullptr) {
        auto *group = new QGroupBox(QStringLiteral("Timer Mode"), parent);
        if (name)
            group->setObjectName(latin1(name));
        auto *row = new QHBoxLayout(group);
        row->setContentsMargins(4, 0, 4, 0);
        for (C control : {on, off}) {
            auto *radio = new QRadioButton(m_edit->text(control), group);
            radio->setObjectName(q740::PlcControlName(control));
            row->addWidget(radio);
            bind(control, radio);
        }
        return group;
    };
    // A source combo, its number and radio pair, and the value edit (Count: none).
    const auto operand = [&](QWidget *parent, QGridLayout *layout, int row, const char *title, C source, C number,
                             C on, C off, C value, const char *pairName = nullptr) {
        layout->addWidget(caption(parent, title), row, 0);
        layout->addWidget(combo(parent, source, 150), row, 1);
        layout->addWidget(combo(parent, number, 50), row, 2);
        QGroupBox *pair = timerMode(parent, on, off, pairName);
        layout->addWidget(pair, row, 3);
        if (value != C::Count)
            layout->addWidget(edit(parent, value), row, 4);
        return pair;
    };
    // A contact chosen by kind and number, with its note.
    const auto contact = [&](QWidget *parent, QGridLayout *layout, int row, const char *title, C kind, C number) {
        layout->addWidget(caption(parent, title), row, 0);
        layout->addWidget(combo(parent, kind, 150), row, 1);
        layout->addWidget(combo(parent, number, 50), row, 2);
    };

    switch (page) {
    case 2: { // timer
        auto *modeRow = new QHBoxLayout;
        modeRow->addWidget(caption(area, "Timer Mode"));
        modeRow->addWidget(combo(area, C::TimerMode, 50));
        modeRow->addWidget(label(area, C::TimeModeLabel), 1);
        grid->addLayout(modeRow, 0, 0, 1, 2);

        auto *times = new QGroupBox(QStringLiteral("Timer Settings"), area);
        auto *timeGrid = new QGridLayout(times);
        timeGrid->addWidget(label(times, C::TIMER_ON_LABEL), 0, 1);
        timeGrid->addWidget(caption(times, "Time base"), 1, 0);
        timeGrid->addWidget(combo(times, C::TIMER_ON_TIMEBASE, 90), 1, 1);
        timeGrid->addWidget(caption(times, "Current value"), 2, 0);
        timeGrid->addWidget(edit(times, C::TIMER_ON_CURRENT_VALUE, true), 2, 1);
        timeGrid->addWidget(caption(times, "Preset"), 3, 0);
        auto *onPreset = new QHBoxLayout;
        onPreset->addWidget(edit(times, C::TIMER_ON_PRESET_VALUE));
        onPreset->addWidget(label(times, C::TIMER_ON_EXT2));
        timeGrid->addLayout(onPreset, 3, 1);
        timeGrid->addWidget(combo(times, C::TM_ON_Preset, 150), 4, 1);
        timeGrid->addWidget(combo(times, C::TMR_ON_PRESET_Signal, 50), 4, 2);
        timeGrid->addWidget(timerMode(times, C::TM_ON_TMode1A, C::TM_ON_TMode1B), 5, 1, 1, 2);

        timeGrid->addWidget(label(times, C::TIMER_OFF_LABEL), 0, 3);
        timeGrid->addWidget(combo(times, C::TIMER_OFF_TIMEBASE, 90), 1, 3);
        timeGrid->addWidget(edit(times, C::TIMER_OFF_CURRENT_VALUE, true), 2, 3);
        auto *offPreset = new QHBoxLayout;
        offPreset->addWidget(edit(times, C::TIMER_OFF_PRESET_VALUE));
        offPreset->addWidget(label(times, C::TIMER_OFF_EXT2));
        offPreset->addWidget(label(times, C::TIMER_OFF_LABEL2));
        timeGrid->addLayout(offPreset, 3, 3);
        timeGrid->addWidget(combo(times, C::TM_OFF_Preset, 150), 4, 3);
        timeGrid->addWidget(combo(times, C::TMR_OFF_PRESET_Signal, 50), 4, 4);
        QGroupBox *offMode = timerMode(times, C::TM_OFF_TMode1A, C::TM_OFF_TMode1B, "TimerModeOff1");
        bind(C::TimerModeOff1, offMode);
        timeGrid->addWidget(offMode, 5, 3, 1, 2);
        timeGrid->setColumnStretch(5, 1);
        grid->addWidget(times, 1, 0);

        auto *reset = new QGroupBox(QStringLiteral("Reset Selection"), area);
        auto *resetGrid = new QGridLayout(reset);
        contact(reset, resetGrid, 0, "Reset when active", C::TIMER_RESET_SELECTION, C::TIMER_RESET_INPUT);
        resetGrid->setColumnStretch(3, 1);
        grid->addWidget(reset, 2, 0);
        grid->addWidget(signalNote(area), 1, 1, 2, 1);
        break;
    }
    case 3: { // counter
        auto *modeRow = new QHBoxLayout;
        modeRow->addWidget(caption(area, "Counter Mode"));
        modeRow->addWidget(combo(area, C::Countermode, 50));
        QLabel *modeText = label(area, C::CounterModeLabel);
        modeText->setWordWrap(true);
        modeRow->addWidget(modeText, 1);
        grid->addLayout(modeRow, 0, 0);
        auto *settings = new QGroupBox(QStringLiteral("Counter Settings"), area);
        auto *settingsGrid = new QGridLayout(settings);
        operand(settings, settingsGrid, 0, "Preset", C::Counter_Preset, C::Counter_Preset_Signal, C::CTR_ON_TMode1A,
                C::CTR_ON_TMode1B, C::COUNTER_PRESET_VALUE);
        contact(settings, settingsGrid, 1, "Count down when active", C::Counter_Direction_Selection,
                C::Counter_Direction_Input);
        contact(settings, settingsGrid, 2, "Reset when active", C::Counter_Reset_Selection, C::Counter_Reset_Input);
        settingsGrid->addWidget(caption(settings, "Current value"), 3, 0);
        settingsGrid->addWidget(edit(settings, C::COUNTER_CURRENT_VALUE, true), 3, 1);
        settingsGrid->setColumnStretch(5, 1);
        grid->addWidget(settings, 1, 0);
        grid->addWidget(signalNote(area), 1, 1);
        break;
    }
    case 4: { // analog comparator
        auto *modeRow = new QHBoxLayout;
        modeRow->addWidget(caption(area, "Compare Mode"));
        modeRow->addWidget(combo(area, C::Compare_A_mode, 50));
        modeRow->addWidget(label(area, C::Compare_A_ModeLabel), 1);
        grid->addLayout(modeRow, 0, 0, 1, 2);
        auto *settings = new QGroupBox(QStringLiteral("Compare Settings"), area);
        auto *settingsGrid = new QGridLayout(settings);
        operand(settings, settingsGrid, 0, "Compared value", C::Compare_Preset, C::Compare_Preset_Signal,
                C::CMP_01_TMode1A, C::CMP_01_TMode1B, C::Count);
        operand(settings, settingsGrid, 1, "Upper limit", C::Compare_Upper_Preset, C::Compare_Upper_Preset_Signal,
                C::CMP_02_TMode1A, C::CMP_02_TMode1B, C::COMPARE_A_UPPER_LIMIT);
        operand(settings, settingsGrid, 2, "Lower limit", C::Compare_Lower_Preset, C::Compare_Lower_Preset_Signal,
                C::CMP_03_TMode1A, C::CMP_03_TMode1B, C::COMPARE_A_LOWER_LIMIT);
        settingsGrid->addWidget(caption(settings, "Current value"), 3, 0);
        settingsGrid->addWidget(edit(settings, C::COMPARE_A_CURRENT_VALUE, true), 3, 4);
        // Signal and unit of the display only; neither is stored.
        auto *signal = new QComboBox(settings);
        signal->setObjectName(QStringLiteral("Compare_A_Signal"));
        signal->addItems(q740::PlcSignalTexts());
        signal->setCurrentIndex(0);
        settingsGrid->addWidget(signal, 3, 1, 1, 2);
        auto *units = new QLabel(settings);
        units->setObjectName(QStringLiteral("Compare_A_Units"));
        settingsGrid->addWidget(units, 3, 3);
        settingsGrid->setColumnStretch(5, 1);
        grid->addWidget(settings, 1, 0);
        grid->addWidget(signalNote(area), 1, 1);
        break;
    }
    case 5: { // operation block
        auto *settings = new QGroupBox(QStringLiteral("Operation Settings"), area);
        auto *settingsGrid = new QGridLayout(settings);
        settingsGrid->addWidget(caption(settings, "Acceleration time"), 0, 0);
        settingsGrid->addWidget(edit(settings, C::Operation_Accel_Time), 0, 1);
        settingsGrid->addWidget(caption(settings, "sec."), 0, 2);
        settingsGrid->addWidget(caption(settings, "Deceleration time"), 1, 0);
        settingsGrid->addWidget(edit(settings, C::Operation_Decel_Time), 1, 1);
        settingsGrid->addWidget(caption(settings, "sec."), 1, 2);
        settingsGrid->addWidget(caption(settings, "Freq. Ref #1"), 2, 0);
        settingsGrid->addWidget(combo(settings, C::Operation_Set_Frequency_Selection, 130), 2, 1);
        settingsGrid->addWidget(edit(settings, C::OPERATION_SET_FREQUENCY_VALUE), 2, 2);
        auto *unit1 = new QLabel(QStringLiteral("Hz"), settings);
        unit1->setObjectName(QStringLiteral("Freq01_Unit"));
        settingsGrid->addWidget(unit1, 2, 3);
        settingsGrid->addWidget(caption(settings, "Freq. Ref #2"), 3, 0);
        settingsGrid->addWidget(combo(settings, C::Operation_Step_Frequency_Selection, 130), 3, 1);
        settingsGrid->addWidget(edit(settings, C::OPERATION_STEP_FREQUENCY_VALUE), 3, 2);
        auto *unit2 = new QLabel(QStringLiteral("Hz"), settings);
        unit2->setObjectName(QStringLiteral("Freq02_Unit"));
        settingsGrid->addWidget(unit2, 3, 3);
        contact(settings, settingsGrid, 4, "Freq. #2 selected when active", C::Operation_Control_Selection,
                C::Operation_Control_Input);
        contact(settings, settingsGrid, 5, "Reverse when active", C::Operation_Direction_Selection,
                C::Operation_Direction_Input);
        settingsGrid->setColumnStretch(4, 1);
        grid->addWidget(settings, 0, 0);
        break;
    }
    case 6:
    case 7: { // add/subtract, multiply/divide
        const bool md = page == 7;
        auto *settings = new QGroupBox(md ? QStringLiteral("Multiply/Divide Settings")
                                          : QStringLiteral("Add/Subtract Settings"),
                                       area);
        auto *settingsGrid = new QGridLayout(settings);
        settingsGrid->addWidget(caption(settings, "Error Coil"), 0, 0);
        settingsGrid->addWidget(combo(settings, md ? C::MD_ErrorCoilSelect : C::AS_ErrorCoilSelect, 150), 0, 1);
        settingsGrid->addWidget(combo(settings, md ? C::MD_ErrorCoilSignal : C::AS_ErrorCoilSignal, 50), 0, 2);
        const C operands[3][5] = {
            {C::AS_Preset1, C::AS_Signal1, C::AS_TMode1A, C::AS_TMode1B, C::AS_Value1},
            {C::AS_Preset2, C::AS_Signal2, C::AS_TMode2A, C::AS_TMode2B, C::AS_Value2},
            {C::AS_Preset3, C::AS_Signal3, C::AS_TMode3A, C::AS_TMode3B, C::AS_Value3},
        };
        const C mdOperands[3][5] = {
            {C::MD_Preset1, C::MD_Signal1, C::MD_TMode1A, C::MD_TMode1B, C::MD_Value1},
            {C::MD_Preset2, C::MD_Signal2, C::MD_TMode2A, C::MD_TMode2B, C::MD_Value2},
            {C::MD_Preset3, C::MD_Signal3, C::MD_TMode3A, C::MD_TMode3B, C::MD_Value3},
        };
        const char *titles[3] = {"Value 1", "Value 2", "Value 3"};
        for (int i = 0; i < 3; ++i) {
            const C *o = md ? mdOperands[i] : operands[i];
            operand(settings, settingsGrid, i + 1, titles[i], o[0], o[1], o[2], o[3], o[4]);
        }
        settingsGrid->addWidget(caption(settings, "Current value"), 4, 0);
        settingsGrid->addWidget(edit(settings, md ? C::MULT_DIVIDE_CURRENT_VALUE : C::ADD_SUBTRACT_CURRENT_VALUE, true),
                                4, 4);
        settingsGrid->addWidget(caption(settings, "Result"), 5, 0);
        settingsGrid->addWidget(new QLabel(md ? QStringLiteral("Value 1 x Value 2 \u00F7 Value 3")
                                              : QStringLiteral("Value 1 + Value 2 - Value 3"),
                                           settings),
                                5, 1, 1, 3);
        settingsGrid->setColumnStretch(5, 1);
        grid->addWidget(settings, 0, 0);
        break;
    }
    default: break;
    }
    grid->setRowStretch(grid->rowCount(), 1);
}
