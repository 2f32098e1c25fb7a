/*
 * Builds the description of one ladder cell: a type text, a symbol letter with its page and kind,
 * a number, a help topic, and a list of heading and plain lines. Contacts are described from the
 * cell's type code and number alone. Coil-column function blocks are first loaded into the edit
 * state's dialog controls. InfoWriter then reads the selected items, texts, visibility and enabled
 * states back from those controls, so the wording follows the dialog's own controls. describe
 * chooses between the two paths and then adds the symbol and the help topic.
 */
#include "plc/settings/PlcCellInfo.h"

#include "plc/ladder/PlcCodes.h"
#include "plc/settings/PlcEditState.h"

namespace q740 {

namespace {

using C = PlcControl;

// Writes a settings text from the edit state's controls.
class InfoWriter
{
public:
    // Holds a reference only: the edit state must outlive the writer and already hold the block
    // that was loaded.
    explicit InfoWriter(const PlcEditState &edit) : m_edit(edit) {}

    // Headings are flagged true and plain lines false; settingsText joins both alike.
    void heading(const QString &text) { m_lines.append({text, true}); }
    void line(const QString &text) { m_lines.append({text, false}); }

    // A combo's selected item, else the control's text (edits, labels).
    QString value(C c) const
    {
        const PlcControlState &state = m_edit.control(c);
        // A control with no items counts as an edit or label and gives its text; otherwise the
        // selected item's text is used.
        return state.items.isEmpty() ? state.text : m_edit.itemText(c);
    }
    int index(C c) const { return m_edit.itemIndex(c); }
    // The caption of the checked button of a pair, else of the second one.
    QString checkedCaption(C a, C b) const { return m_edit.isChecked(a) ? m_edit.text(a) : m_edit.text(b); }
    // Joins the chosen kind with its number, for example "Timer Value" + " #" + "3" gives "Timer
    // Value #3"; the off timer passes " #:" instead.
    QString source(C choice, C number, const char *join = " #") const
    {
        return value(choice) + QLatin1String(join) + value(number);
    }

    // A value that is typed (item 0) or taken from a source; a timer source also names its mode.
    void operand(C choice, C valueEdit, const QString &unit, C number, C modeA, C modeB, const char *join = " #")
    {
        // Item 0 is the typed value, with the unit after a space when one is given, for example
        // "10 sec.".
        if (index(choice) == 0)
            line(unit.isEmpty() ? value(valueEdit) : value(valueEdit) + QLatin1Char(' ') + unit);
        else
            line(source(choice, number, join));
        // Source item 1 is the timer, so a second line names whichever mode button is checked.
        if (index(choice) == 1)
            line(QStringLiteral("Timer Mode: ") + checkedCaption(modeA, modeB));
    }

    // A contact input shown under its heading when one is chosen.
    void contact(const char *title, C choice, C number)
    {
        // Item 0 means no input is chosen, so neither the heading nor the line is written.
        if (index(choice) > 0) {
            heading(QLatin1String(title));
            line(source(choice, number));
        }
    }

    // Moves the lines out, so it is taken once, at the end of each description.
    QList<PlcInfoLine> take() { return std::move(m_lines); }

private:
    const PlcEditState &m_edit;
    QList<PlcInfoLine> m_lines;
};

QString outputType(quint8 code)
{
    // Only the top two bits choose the type, for example 0x43 reads "Set"; with both bits clear
    // the type is "Normal".
    switch (code & 0xC0) {
    case 0x40: return QStringLiteral("Set");
    case 0x80: return QStringLiteral("Reset");
    case 0xC0: return QStringLiteral("Pulse");
    default: return QStringLiteral("Normal");
    }
}

// "(N)", "(S)", "(R)" or "(P)".
QString suffixLetter(quint8 code)
{
    // Uses the type word's first letter, so "Pulse" gives "(P)".
    return QStringLiteral("(%1)").arg(outputType(code).at(0));
}

void arithmeticText(InfoWriter &w, bool multiply)
{
    struct Operand
    {
        C preset, value, signal, modeA, modeB;
    };
    // The error coil's heading and line appear only when its combo is past item 0, that is "M -
    // Coil".
    const C error = multiply ? C::MD_ErrorCoilSelect : C::AS_ErrorCoilSelect;
    const C errorSignal = multiply ? C::MD_ErrorCoilSignal : C::AS_ErrorCoilSignal;
    w.contact("Error Coil", error, errorSignal);
    // Both tables are built, and each operand takes its row from the page in use; each gets a
    // "Value n" heading with its typed value or its source.
    const Operand as[] = {{C::AS_Preset1, C::AS_Value1, C::AS_Signal1, C::AS_TMode1A, C::AS_TMode1B},
                          {C::AS_Preset2, C::AS_Value2, C::AS_Signal2, C::AS_TMode2A, C::AS_TMode2B},
                          {C::AS_Preset3, C::AS_Value3, C::AS_Signal3, C::AS_TMode3A, C::AS_TMode3B}};
    const Operand md[] = {{C::MD_Preset1, C::MD_Value1, C::MD_Signal1, C::MD_TMode1A, C::MD_TMode1B},
                          {C::MD_Preset2, C::MD_Value2, C::MD_Signal2, C::MD_TMode2A, C::MD_TMode2B},
                          {C::MD_Preset3, C::MD_Value3, C::MD_Signal3, C::MD_TMode3A, C::MD_TMode3B}};
    for (int i = 0; i < 3; ++i) {
        const Operand &o = multiply ? md[i] : as[i];
        w.heading(QStringLiteral("Value %1").arg(i + 1));
        w.operand(o.preset, o.value, QString(), o.signal, o.modeA, o.modeB);
    }
    w.heading(QStringLiteral("Result"));
    w.line(multiply ? QStringLiteral("Value 1 x Value 2 \u00F7 Value 3") : QStringLiteral("Value 1 + Value 2 - Value 3"));
}

// Contacts that reflect the state of a numbered element: Number 1..last names it, any other
// number gets the general line; letter and kind place it on the inputs page.
struct StatusContact
{
    quint8 open;
    quint8 closed;
    const char *type;
    const char *heading;
    const char *numbered;
    const char *unnumbered;
    int last;
    const char *letter;
    int kind;
};

// Each row pairs a code's open and closed forms. A timer contact numbered 3 reads "...status of
// Timer #3", while 0 or 9 (past last = 8) gives the general sentence. The last field is the
// inputs-page kind: M 2, T 3, C 4, G 5, F 6.
const StatusContact kStatusContacts[] = {
    {PlcCode::AuxiliaryOpen, PlcCode::AuxiliaryClosed, "Internal Coil Contact", "Internal Coil Status",
     "Internal contact reflects status of internal Coil #", "Internal contact reflects status of internal Coil", 15,
     "M", 2},
    {PlcCode::TimerOpen, PlcCode::TimerClosed, "Timer Contact", "Timer Status",
     "Internal contact reflects status of Timer #", "Internal contact reflects status of a Timer block", 8, "T", 3},
    {PlcCode::CounterOpen, PlcCode::CounterClosed, "Counter Contact", "Counter Status",
     "Internal contact reflects status of Counter #", "Internal contact reflects status of a Counter block", 8,
     "C", 4},
    {PlcCode::CompareOpen, PlcCode::CompareClosed, "Cmp Analog Contact", "Compare Analog Status",
     "Internal contact reflects status of Compare Analog block #",
     "Internal contact reflects status of a Compare Analog block", 8, "G", 5},
    {PlcCode::OperationOpen, PlcCode::OperationClosed, "Operation Contact", "Operation Status",
     "Internal contact reflects status of the Operation block #",
     "Internal contact reflects status of a Operation block", 8, "F", 6},
};

} // namespace

QString PlcCellInfo::settingsText() const
{
    // The heading flag is dropped; every entry becomes one text line.
    QStringList lines;
    for (const PlcInfoLine &line : Settings)
        lines << line.text;
    return lines.join(QLatin1Char('\n'));
}

QString PlcCellDescription::relayCoilText(int number)
{
    // Relay coils are numbered 9 to 11, which are relays R1 to R3; any other number reads "NA".
    switch (number) {
    case 9: return QStringLiteral("Output Relay R1A, R1B, R1C");
    case 10: return QStringLiteral("Output Relay R2A, R2B");
    case 11: return QStringLiteral("Output Relay R3A, R3B");
    default: return QStringLiteral("NA");
    }
}

QString PlcCellDescription::relayContactText(int number)
{
    const QString base = QStringLiteral("Internal contact reflects status of actual output relay");
    // Relay contacts are numbered 1 to 3; any other number gets the sentence without relay names.
    switch (number) {
    case 1: return base + QStringLiteral(" R1A, R1B, R1C");
    case 2: return base + QStringLiteral(" R2A, R2B");
    case 3: return base + QStringLiteral(" R3A, R3B");
    default: return base;
    }
}

QString PlcCellDescription::helpTopic(const PlcCell &cell, int column)
{
    // Contact columns 1 to 6 share one topic, column 7 is looked up by code, and any other column
    // gets none.
    if (column >= 1 && column <= 6)
        return QStringLiteral("PLCFunctions");
    if (column != 7)
        return {};
    // Code 0 with number 0 is the empty coil cell, not a relay coil, so it falls through to the
    // switch.
    if (PlcCode::IsRelayCoilCode(cell.CellType) && !(cell.CellType == 0 && cell.ElementNumber == 0))
        return QStringLiteral("PLC_Q_Function");
    switch (cell.CellType) {
    case PlcCode::AuxiliaryNormal:
    case PlcCode::AuxiliarySet:
    case PlcCode::AuxiliaryReset:
    case PlcCode::AuxiliaryPulse: return QStringLiteral("PLC_M_Function");
    case PlcCode::TimerBlock: return QStringLiteral("PLC_T_Function");
    case PlcCode::OperationBlock: return QStringLiteral("PLC_F_Function");
    case PlcCode::CounterBlock: return QStringLiteral("PLC_C_Function");
    case PlcCode::AddSubtractBlock: return QStringLiteral("PLC_AS_Function");
    case PlcCode::ComparatorBlock: return QStringLiteral("PLC_G_Function");
    case PlcCode::MultDivBlock: return QStringLiteral("PLC_MD_Function");
    default: return {};
    }
}

PlcCellInfo PlcCellDescription::describe(const PlcCell &cell, int column, PlcEditState &edit)
{
    // This guard on the edit state's controls spans the whole call, including describeCoil's
    // loading of blocks into those controls.
    const PlcDialogControls::Quiet quiet(edit.controls());
    // Column 7 is the coil column; every other column is read as a contact.
    PlcCellInfo info = column == 7 ? describeCoil(cell, edit) : describeContact(cell);
    // A cell without an element (empty, or a line) has no symbol, whatever text it still carries
    // from the element it held before it was emptied (an insert or a delete leaves it).
    if (!info.Empty && info.Letter != QLatin1String("-"))
        info.Symbol = cell.CellSymbol;
    // An interconnect has letter "-" but is not Empty, so it gets no symbol and still gets a help
    // topic.
    if (!info.Empty)
        info.HelpTopic = helpTopic(cell, column);
    return info;
}

PlcCellInfo PlcCellDescription::describeCoil(const PlcCell &cell, PlcEditState &edit)
{
    PlcCellInfo info;
    InfoWriter w(edit);
    const quint8 code = cell.CellType;
    // Every coil letter goes on the outputs page of the symbol table.
    const auto page = [&info](const char *letter, int kind) {
        info.Letter = QLatin1String(letter);
        info.Page = PlcCellInfo::SymbolPage::Outputs;
        info.SymbolKind = kind;
    };
    // An empty coil cell is code 0 with number 0; code 0 with a number is a relay coil.
    const bool emptyCell = code == PlcCode::RelayNormal && cell.ElementNumber == 0;
    if (!emptyCell && PlcCode::IsRelayCoilCode(code)) {
        info.TypeText = QStringLiteral("Output Coil ") + suffixLetter(code);
        w.heading(QStringLiteral("Output Type"));
        w.line(outputType(code));
        w.heading(QStringLiteral("Drive Output"));
        w.line(relayCoilText(cell.ElementNumber));
        page("Q", OutputSymbolKind::Relay);
        // Relay coils 9 to 11 become output numbers 1 to 3.
        info.Number = cell.ElementNumber - 8;
    } else if (PlcCode::IsAuxiliaryCoilCode(code)) {
        info.TypeText = QStringLiteral("Internal Coil ") + suffixLetter(code);
        w.heading(QStringLiteral("Output Type"));
        w.line(outputType(code));
        page("M", OutputSymbolKind::Auxiliary);
        info.Number = cell.ElementNumber;
    } else if (code == PlcCode::TimerBlock) {
        // Loading fills the controls that every line below reads, so it must come first; the edit
        // state keeps this block afterwards.
        edit.LoadTimerBlock(cell);
        info.TypeText = QStringLiteral("Timer");
        w.heading(QStringLiteral("Mode: ") + w.value(C::TimerMode));
        w.line(w.value(C::TimeModeLabel));
        // The on and off parts appear only where the loaded mode left their time base visible.
        if (edit.isVisible(C::TIMER_ON_TIMEBASE)) {
            w.heading(QStringLiteral("On Timer"));
            w.operand(C::TM_ON_Preset, C::TIMER_ON_PRESET_VALUE, w.value(C::TIMER_ON_EXT2), C::TMR_ON_PRESET_Signal,
                      C::TM_ON_TMode1A, C::TM_ON_TMode1B);
        }
        if (edit.isVisible(C::TIMER_OFF_TIMEBASE)) {
            w.heading(QStringLiteral("Off Timer"));
            // The off timer's source reads, for example, "Timer Value #:2" because of this join.
            w.operand(C::TM_OFF_Preset, C::TIMER_OFF_PRESET_VALUE, w.value(C::TIMER_OFF_EXT2), C::TMR_OFF_PRESET_Signal,
                      C::TM_OFF_TMode1A, C::TM_OFF_TMode1B, " #:");
        }
        const int mode = w.index(C::TimerMode);
        // Only timer mode indices 1, 3 and 5 add a reset input line.
        if (mode == 1 || mode == 3 || mode == 5) {
            w.heading(QStringLiteral("Reset Input"));
            w.line(w.source(C::TIMER_RESET_SELECTION, C::TIMER_RESET_INPUT));
        }
        page("T", OutputSymbolKind::Timer);
        info.Number = cell.ElementNumber;
    } else if (code == PlcCode::CounterBlock) {
        // As with the timer, the counter's controls must be loaded before any value is read.
        edit.LoadCounterBlock(cell);
        info.TypeText = QStringLiteral("Counter");
        w.heading(QStringLiteral("Mode: ") + w.value(C::Countermode));
        w.line(w.value(C::CounterModeLabel));
        w.heading(QStringLiteral("Counter Preset Value"));
        w.operand(C::Counter_Preset, C::COUNTER_PRESET_VALUE, QString(), C::Counter_Preset_Signal, C::CTR_ON_TMode1A,
                  C::CTR_ON_TMode1B);
        // Direction and reset lines appear only for inputs chosen past item 0.
        w.contact("Direction Selection", C::Counter_Direction_Selection, C::Counter_Direction_Input);
        w.contact("Reset Input", C::Counter_Reset_Selection, C::Counter_Reset_Input);
        page("C", OutputSymbolKind::Counter);
        info.Number = cell.ElementNumber;
    } else if (code == PlcCode::ComparatorBlock) {
        edit.LoadCompareBlock(cell);
        info.TypeText = QStringLiteral("Compare Analog");
        w.heading(QStringLiteral("Mode: ") + w.value(C::Compare_A_mode));
        w.line(w.value(C::Compare_A_ModeLabel));
        w.heading(QStringLiteral("Signal"));
        w.line(w.source(C::Compare_Preset, C::Compare_Preset_Signal));
        // The compared-value list has no "Preset Value", so index 0 is the timer and its mode is
        // named.
        if (w.index(C::Compare_Preset) == 0)
            w.line(QStringLiteral("Timer Mode: ") + w.checkedCaption(C::CMP_01_TMode1A, C::CMP_01_TMode1B));
        // A limit appears only when the loaded mode left its source combo enabled.
        if (edit.isEnabled(C::Compare_Upper_Preset)) {
            w.heading(QStringLiteral("Upper Limit"));
            w.operand(C::Compare_Upper_Preset, C::COMPARE_A_UPPER_LIMIT, QString(), C::Compare_Upper_Preset_Signal,
                      C::CMP_02_TMode1A, C::CMP_02_TMode1B);
        }
        if (edit.isEnabled(C::Compare_Lower_Preset)) {
            w.heading(QStringLiteral("Lower Limit"));
            w.operand(C::Compare_Lower_Preset, C::COMPARE_A_LOWER_LIMIT, QString(), C::Compare_Lower_Preset_Signal,
                      C::CMP_03_TMode1A, C::CMP_03_TMode1B);
        }
        page("G", OutputSymbolKind::Comparator);
        info.Number = cell.ElementNumber;
    } else if (code == PlcCode::OperationBlock) {
        // Loads the operation block so the ramp times and references below come from its controls.
        edit.LoadOperationBlock(cell);
        info.TypeText = QStringLiteral("Operation");
        w.heading(QStringLiteral("Ramp Times"));
        w.line(QStringLiteral("Acceleration: ") + w.value(C::Operation_Accel_Time) + QStringLiteral(" sec."));
        w.line(QStringLiteral("Deceleration: ") + w.value(C::Operation_Decel_Time) + QStringLiteral(" sec."));
        // An empty plain line separates the ramp times from the frequency references.
        w.line(QString());
        w.heading(QStringLiteral("Frequency Reference 1"));
        // Item 0 is a typed frequency followed by kFrequencyUnit; items 1 to 3 print the signal's
        // caption, such as "V3: AI1 Input".
        w.line(w.index(C::Operation_Set_Frequency_Selection) == 0
                   ? w.value(C::OPERATION_SET_FREQUENCY_VALUE) + QLatin1Char(' ') + kFrequencyUnit
                   : w.value(C::Operation_Set_Frequency_Selection));
        w.heading(QStringLiteral("Frequency Reference 2"));
        w.line(w.index(C::Operation_Step_Frequency_Selection) == 0
                   ? w.value(C::OPERATION_STEP_FREQUENCY_VALUE) + QLatin1Char(' ') + kFrequencyUnit
                   : w.value(C::Operation_Step_Frequency_Selection));
        w.contact("Direction Selection", C::Operation_Direction_Selection, C::Operation_Direction_Input);
        w.contact("Frequency 1/2 Selection", C::Operation_Control_Selection, C::Operation_Control_Input);
        page("F", OutputSymbolKind::Operation);
        info.Number = cell.ElementNumber;
    } else if (code == PlcCode::AddSubtractBlock || code == PlcCode::MultDivBlock) {
        const bool multiply = code == PlcCode::MultDivBlock;
        // Each page's loader fills its own controls, which arithmeticText then reads through the
        // matching table.
        if (multiply)
            edit.LoadMultiplyDivideBlock(cell);
        else
            edit.LoadAddSubtractBlock(cell);
        info.TypeText = multiply ? QStringLiteral("Multiply/Divide") : QStringLiteral("Add/Subtract");
        arithmeticText(w, multiply);
        page(multiply ? "MD" : "AS", multiply ? OutputSymbolKind::MultDiv : OutputSymbolKind::AddSubtract);
        info.Number = cell.ElementNumber;
    } else {
        // Any other code, including the empty coil cell, is Empty: it gets no symbol, no help
        // topic and no settings lines.
        info.TypeText = QStringLiteral("-");
        info.Letter = QStringLiteral("-");
        info.Empty = true;
    }
    // Collects the lines written in whichever branch ran; the empty branch yields none.
    info.Settings = w.take();
    return info;
}

PlcCellInfo PlcCellDescription::describeContact(const PlcCell &cell)
{
    PlcCellInfo info;
    const quint8 code = cell.CellType;
    const int n = cell.ElementNumber;
    const QString number = QString::number(n);
    const auto put = [&info](const char *type, const char *heading, const QString &line) {
        info.TypeText = QLatin1String(type);
        // Replaces the settings with exactly one heading and one line.
        info.Settings = {{QLatin1String(heading), true}, {line, false}};
    };
    // The inputs page's kind box lists I, Q, M, T, C, G, F.
    const auto page = [&info, n](const char *letter, int kind) {
        info.Letter = QLatin1String(letter);
        info.Page = PlcCellInfo::SymbolPage::Inputs;
        info.SymbolKind = kind;
        info.Number = n;
    };
    const auto status = [&](const char *numbered, const char *unnumbered, int last) {
        // The number is appended only from 1 up to last; anything else gives the sentence without
        // a number.
        return n >= 1 && n <= last ? QLatin1String(numbered) + number : QString::fromLatin1(unnumbered);
    };
    if (PlcCode::IsConnectorCode(code)) {
        // A line holds no element: no letter, and the kind boxes stay as they were.
        put("Interconnect", "Interconnect", QStringLiteral("Connection used to connect input and outputs functions."));
        // Letter "-" makes describe skip the symbol, while Empty stays false and Page and
        // SymbolKind keep their defaults.
        info.Letter = QStringLiteral("-");
        return info;
    }
    // The five numbered status kinds are checked before the switch, and a match fills the text,
    // letter, kind and number at once.
    for (const StatusContact &contact : kStatusContacts) {
        if (code == contact.open || code == contact.closed) {
            put(contact.type, contact.heading, status(contact.numbered, contact.unnumbered, contact.last));
            page(contact.letter, contact.kind);
            return info;
        }
    }
    switch (code) {
    case PlcCode::DifferentialOpen:
    case PlcCode::DifferentialClosed:
        info.TypeText = QStringLiteral("Differential Input");
        // One empty heading and three empty lines, the same four-entry shape as a digital input's
        // settings.
        info.Settings = {{QString(), true}, {QString(), false}, {QString(), false}, {QString(), false}};
        page("D", 0);
        break;
    case PlcCode::InputOpen:
    case PlcCode::InputClosed:
        info.TypeText = QStringLiteral("Digital Input");
        info.Settings = {{QStringLiteral("Multi-function Input"), true},
                         {QStringLiteral("Use SW3 for NPN/PNP"), false},
                         {QStringLiteral("NPN use 24VG"), false},
                         {QStringLiteral("PNP use +24V"), false}};
        page("I", 0);
        break;
    case PlcCode::RelayOpen:
    case PlcCode::RelayClosed:
        put("Output Coil Contact", "Output Relay Status", relayContactText(n));
        // Output relay contacts take kind 1, Q, on the inputs page, with their number 1 to 3.
        page("Q", 1);
        break;
    default:
        info.TypeText = QStringLiteral("-");
        // Any code not handled above is Empty, with a single heading saying no information exists.
        info.Settings = {{QStringLiteral("No Information Available"), true}};
        info.Letter = QStringLiteral("-");
        info.Empty = true;
        break;
    }
    return info;
}

} // namespace q740
