/*
 * Builds the text of each drive setup example page from the parameter tables in force and keeps
 * which page is shown. TerminalExamples holds the fixed list, indexed by Tag; ExampleTexts passes
 * each of an example's lines to ExampleSettingText, which finds the row through exampleRow and
 * writes the line as an instruction, a matched list item or a range-checked number, returning an
 * empty string for any line the tables do not offer. The controller itself only stores the page
 * chosen by radio clicks and passes help requests to its hooks.
 */
#include "app/dialogs/TerminalConnectionsController.h"

#include "model/VarDriveDisplay.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"

namespace q740 {

namespace {

using L = ExampleLine;

// The ParameterTable row of an identifier that exists in the selected software version; 0 when none.
int exampleRow(const QString &id)
{
    // Rows are numbered from 1 through count() inclusive; row() may give null, so each record is
    // checked before use.
    const PrmTable &table = Tables().ParameterTable;
    for (int row = 1; row <= table.count(); ++row) {
        const PRM_REC *record = table.row(row);
        // Continuation records are skipped so the match is a row's own record, and the row must be
        // visible for the current control mode column; the first such row wins.
        if (record && !record->IsContinuation && record->PARAMETER_ID == id
            && IsParameterVisible(table, row, driveState().ControlModeColumn, 0))
            return row;
    }
    // Callers treat any row at or below 0 as an absent setting and drop the line.
    return 0;
}

} // namespace

// The settings name the list items by their meaning (their text in the row's list): the value and
// the text shown are the list's, so a page never tells a technician another value than the grid.
const std::vector<TerminalExample> &TerminalExamples()
{
    // Built once on first call and kept for the program's life, so the returned reference stays
    // valid; each Tag equals its position in the vector (0 to 10), which is what lets
    // SelectionClick use a tag as a page index.
    static const std::vector<TerminalExample> examples{
        {"SelectionS01", " Keypad Control (Run / Stop)", 0, "Keypad", true, false, WiringKind::KeypadRunStop,
         {L::listSetting("00-02", "Keypad control")}},
        {"SelectionR01", "Frequency Reference from Keypad", 1, "Keypad Reference", false, false,
         WiringKind::KeypadReference, {L::listSetting("00-05", "Keypad")}},
        {"SelectionS02", "2 - Wire Control (Forward / Stop)", 2, "2-Wire", true, false, WiringKind::TwoWire,
         {L::listSetting("13-08", "2 wire initialization(230/460V)"), L::listSetting("00-02", "External control")}},
        {"SelectionS03", "3 - Wire Control (Run / Stop)", 3, "3-Wire", true, false, WiringKind::ThreeWire,
         {L::listSetting("00-02", "External control"), L::listSetting("13-08", "3 wire initialization(230/460V)"),
          L::listSetting("03-04", "3-Wire squence (Forward/Reverse command)")}},
        {"SelectionR02", "Frequency Reference 0 - 10V Signal", 4, "0 -10V", false, false, WiringKind::Voltage,
         {L::listSetting("00-05", "External control (Analog)")}},
        {"SelectionR03", "Frequency Reference Potentiometer", 5, "Potentiometer", false, false,
         WiringKind::Potentiometer, {L::listSetting("00-05", "External control (Analog)")}},
        {"SelectionR04", "Frequency Reference 4 - 20mA Signal", 6, "4 - 20mA", false, false, WiringKind::Current,
         {L::listSetting("00-05", "External control (Analog)")}},
        {"SelectionR05", "Frequency Reference via communication (RS485)", 7, "RS485", false, false,
         WiringKind::Rs485Reference,
         {L::listSetting("00-05", "Communication control"),
          L::plain("Inverter (Address: 01) Frequency Reference Register: 2502 (Hexadecimal)"),
          L::plain("To set the frequency reference to 30.00Hz, send value 3000 (0BB8h) to the Inverter."),
          L::plain("Command String (hexadecimal): 01 06 25 02 0B B8 24 44")}},
        // The frequency command offers no pulse-input source, so this page (never offered) names none.
        {"SelectionR06", "Frequency Reference Pulse Input", 8, "Pulse Input", false, true, WiringKind::PulseInput,
         {L::instruction("03-31", "Set to maximum pulse frequency"), L::instruction("03-32", "Set pulse input signal gain"),
          L::instruction("03-33", "Set pulse input signal bias"), L::instruction("03-34", "Set pulse input filter time")}},
        {"SelectionR07", "PID Feedback Signal 4 - 20mA", 9, "PID 4-20mA", false, false, WiringKind::PidFeedback,
         {L::listSetting("00-05", "PID"), L::listSetting("10-03", "(0001b)"), L::listSetting("10-00", "10-02 given"),
          L::numberSetting("10-05", 2_cy), L::numberSetting("10-06", 5_cy),
          L::instruction("10-02", "<Enter Setpoint in %>"), L::listSetting("10-01", "AI2 given")}},
        {"SelectionS04", "Run / Stop via communication (RS485)", 10, "RS485 - Run", true, false,
         WiringKind::Rs485RunStop,
         {L::listSetting("00-02", "Communication control"),
          L::plain("Inverter (Address: 01) Command Register: 2501 (Hexadecimal)"),
          L::plain("Run Forward Command: Command String (hexadecimal): 01 06 25 01 00 01 12 C6"),
          L::plain("Stop Command: Command String (hexadecimal): 01 06 25 01 00 00 D3 06"),
          L::plain("Run Reverse Command: Command String (hexadecimal): 01 06 25 01 00 03 93 07")}},
    };
    return examples;
}

QString ExampleSettingText(const ExampleLine &line)
{
    // A line without an identifier is a plain text and is returned as written, with no table
    // lookup.
    if (!line.Id)
        return QString::fromLatin1(line.Text);
    const QString id = QString::fromLatin1(line.Id);
    const int row = exampleRow(id);
    // The empty result makes ExampleTexts leave the line out.
    if (row <= 0)
        return {};
    const PRM_REC &record = *Tables().ParameterTable.row(row);
    // Every setting line starts the same way, for example "00-02 " followed by the row's title and
    // " = ".
    const QString head = id + QLatin1Char(' ') + record.Title + QStringLiteral(" = ");
    // An instruction replaces the value word for word; no list or range check is made.
    if (line.Text)
        return head + QString::fromLatin1(line.Text);
    if (line.Item) {
        // The list holds the items the row offers in the selected version and control mode, each
        // as "%.2d:" + text.
        const QString wanted = QString::fromLatin1(line.Item);
        const DESC_REC &items = record.ValueSTR;
        // The loop stops at whichever is smaller, TOTAL or the number of stored texts.
        for (int k = 0; k < items.TOTAL && std::size_t(k) < items.STRARRAY.size(); ++k) {
            // An item with value 2 gives the prefix "02:"; a stored text "02:External control"
            // then matches the wanted "External control", and the line ends "= 2: External
            // control".
            const QString prefix = QString::asprintf("%.2d:", int(items.TRVALUE[std::size_t(k)]));
            const QString &text = items.STRARRAY[std::size_t(k)];
            if (text.startsWith(prefix) && text.mid(prefix.size()) == wanted)
                return head + QString::number(items.TRVALUE[std::size_t(k)]) + QStringLiteral(": ") + wanted;
        }
        // An item the selected version's list does not offer drops the line instead of showing a
        // value the grid would not show.
        return {};
    }
    // Only the row's first range is checked; a row with no range accepts any value.
    const TPrmRange *range = record.Range_Step.Ranges.empty() ? nullptr : &record.Range_Step.Ranges.front();
    if (range && (line.Value < range->Minimum || line.Value > range->Maximum))
        return {};
    parameter_info info;
    // The shown text is built by the same BuildParameterInfo and ShownValueText path as elsewhere,
    // with the example's value passed in, so its units and decimals follow the row's own
    // formatting.
    BuildParameterInfo(record, pivArgument, info, line.Value);
    return head + ShownValueText(info);
}

QStringList ExampleTexts(const TerminalExample &example)
{
    QStringList texts;
    // Lines keep the example's order; each line that comes back empty is skipped, so a page can
    // show fewer lines than its example lists.
    for (const ExampleLine &line : example.Lines) {
        const QString text = ExampleSettingText(line);
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

TerminalConnectionsController::TerminalConnectionsController(EditDialogHooks hooks) : m_hooks(std::move(hooks))
{
}

QString TerminalConnectionsController::Heading(int Page)
{
    // Only page 9 (kRecommendedPage, the PID feedback example) gets the recommended-setup heading;
    // every other page gets kHeading.
    return QString::fromLatin1(Page == kRecommendedPage ? kRecommendedHeading : kHeading);
}

void TerminalConnectionsController::SelectionClick(int Tag)
{
    // A tag outside 0 to kTerminalExampleCount - 1 is ignored and the current page stays.
    if (Tag >= 0 && Tag < kTerminalExampleCount)
        m_page = Tag;
}

void TerminalConnectionsController::HelpClick() const
{
    // The topic comes from kHelpTopic; the hooks decide how help is opened.
    m_hooks.getHelp(QString::fromLatin1(kHelpTopic));
}

} // namespace q740
