#pragma once

// The drive setup examples, without widgets: for each way of starting the drive or of giving it its
// frequency reference, the page that shows its wiring picture and the parameter settings it
// needs. The window only shows them: it reads and changes no parameter. The example chosen last
// stays chosen for the next opening. GUI thread only.

#include "app/editdialog/EditDialogHooks.h"
#include "platform/help/HelpTopics.h"
#include "model/Currency.h"

#include <QStringList>

#include <vector>

namespace q740 {

// What a page's wiring picture shows, taken from the example's title.
enum class WiringKind {
    KeypadRunStop,      // the keypad's RUN and STOP keys
    KeypadReference,    // the keypad's up and down keys
    TwoWire,            // two maintained switches: forward / stop, reverse / stop
    ThreeWire,          // run and stop push buttons, a forward / reverse switch
    Voltage,            // a 0-10 V source on AI1
    Potentiometer,      // a potentiometer on AI1
    Current,            // a 4-20 mA source on AI2
    Rs485Reference,     // a Modbus master on the RS-485 pair, frequency register
    PulseInput,         // a pulse generator on the pulse input
    PidFeedback,        // a 4-20 mA sensor on AI2
    Rs485RunStop,       // a Modbus master on the RS-485 pair, command register
};

// A line of a page: a parameter setting the example needs, or a plain text (registers, command
// strings). A setting names its row by identifier and what to set: for a list row the item the
// example means, by the item's text in the row's list; for a number row the value; else an
// instruction in place of a value. The shown value and text always come from the tables in force,
// so a page says what the grid and the edit dialog offer for the same setting.
struct ExampleLine
{
    const char *Id = nullptr;   // "00-02"; null for a plain text
    const char *Item = nullptr; // list row: the item's text without its "NN:" prefix
    Currency Value;             // number row (no Item, no Text)
    const char *Text = nullptr; // a plain text, or a setting's instruction in place of a value

    static ExampleLine listSetting(const char *id, const char *item) { return {id, item, {}, nullptr}; }
    static ExampleLine numberSetting(const char *id, Currency value) { return {id, nullptr, value, nullptr}; }
    static ExampleLine instruction(const char *id, const char *text) { return {id, nullptr, {}, text}; }
    static ExampleLine plain(const char *text) { return {nullptr, nullptr, {}, text}; }
};

// One example: its radio button and its page.
struct TerminalExample
{
    const char *RadioName;
    const char *Caption;
    int Tag;                // the page's index
    const char *PageCaption;
    bool RunStop;           // in "Select Setup Run / Stop Control"; else "Select Reference Control"
    bool Hidden;            // the radio button is not shown
    WiringKind Wiring;
    std::vector<ExampleLine> Lines; // in the order shown
};

// The texts of an example's page for the tables in force: a setting reads "ID Title = value" with
// the row's title, and for a list row "value: item text" from the row's list. A setting whose row
// or item the selected software version does not offer is left out rather than shown wrong.
QStringList ExampleTexts(const TerminalExample &example);
// The text of one setting line; empty when the tables in force do not offer it.
QString ExampleSettingText(const ExampleLine &line);

inline constexpr int kTerminalExampleCount = 11;

// The examples by page index (Tag 0 to 10).
const std::vector<TerminalExample> &TerminalExamples();

class TerminalConnectionsController
{
public:
    static constexpr const char *kCaption = "Run/Stop and Reference Selections";
    static constexpr const char *kRunStopGroup = "Select Setup Run / Stop Control";
    static constexpr const char *kReferenceGroup = "Select Reference Control";
    static constexpr const char *kHeading = "Parameters";
    static constexpr const char *kRecommendedHeading = "Parameters (Recommended Initial Setup)";
    static constexpr int kRecommendedPage = 9;
    static constexpr const char *kHelpTopic = HelpTopics::kTerminalSetup;

    explicit TerminalConnectionsController(EditDialogHooks hooks = {});

    const EditDialogHooks &hooks() const { return m_hooks; }
    // The heading above a page's texts.
    static QString Heading(int Page);

    // The page shown (page 0, keypad run / stop, at first).
    int page() const { return m_page; }
    // A radio button's click: the page of its tag.
    void SelectionClick(int Tag);
    void HelpClick() const;

private:
    EditDialogHooks m_hooks;
    int m_page = 0;
};

} // namespace q740
