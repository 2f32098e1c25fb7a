#include "app/dialogs/TerminalConnectionsController.h"

namespace q740 {

// The texts are the drive documents' wording, kept as they are (their numbering included).
const std::vector<TerminalExample> &TerminalExamples()
{
    static const std::vector<TerminalExample> examples{
        {"SelectionS01", " Keypad Control (Run / Stop)", 0, "Keypad", true, false, WiringKind::KeypadRunStop,
         {QStringLiteral("00-02 RUN Command Selection = 0: Keypad")}},
        {"SelectionR01", "Frequency Reference from Keypad", 1, "Keypad Reference", false, false,
         WiringKind::KeypadReference, {QStringLiteral("00-05 Main Frequency Command = 0: Keypad")}},
        {"SelectionS02", "2 - Wire Control (Forward / Stop)", 2, "2-Wire", true, false, WiringKind::TwoWire,
         {QStringLiteral("13-08 Restore Factory Setting = 2: 2-Wire Initialization(230/460V)"),
          QStringLiteral("00-02 RUN Command Selection = 2: External Terminal (Control Circuit)")}},
        {"SelectionS03", "3 - Wire Control (Run / Stop)", 3, "3-Wire", true, false, WiringKind::ThreeWire,
         {QStringLiteral("00-02 RUN Command Selection = 2: External Terminal (Control Circuit)"),
          QStringLiteral("13-08 Restore Factory Setting = 3: 3-Wire Initialization(230/460V)"),
          QStringLiteral("03-04 Multi-Function Terminal S5 = 26: Forward/Reverse command)")}},
        {"SelectionR02", "Frequency Reference 0 - 10V Signal", 4, "0 -10V", false, false, WiringKind::Voltage,
         {QStringLiteral("00-05 Main Frequency Command = 1: External Terminal (AI1)")}},
        {"SelectionR03", "Frequency Reference Potentiometer", 5, "Potentiometer", false, false,
         WiringKind::Potentiometer, {QStringLiteral("00-05 Main Frequency Command = 1: External Terminal (AI1)")}},
        {"SelectionR04", "Frequency Reference 4 - 20mA Signal", 6, "4 - 20mA", false, false, WiringKind::Current,
         {QStringLiteral("00-05 Main Frequency Command = 1: External Terminal (AI2)")}},
        {"SelectionR05", "Frequency Reference via communication (RS485)", 7, "RS485", false, false,
         WiringKind::Rs485Reference,
         {QStringLiteral("00-05 Main Frequency Command = 3: Communication Control (RS-485)"),
          QStringLiteral("Inverter (Address: 01) Frequency Reference Register: 2502 (Hexadecimal)"),
          QStringLiteral("To set the frequency reference to 30.00Hz, send value 3000 (0BB8h) to the Inverter."),
          QStringLiteral("Command String (hexadecimal): 01 06 25 02 0B B8 24 44")}},
        {"SelectionR06", "Frequency Reference Pulse Input", 8, "Pulse Input", false, true, WiringKind::PulseInput,
         {QStringLiteral("00-05 Main Frequency Command = 4: Pulse Input"),
          QStringLiteral("03-31 Pulse Input Frequency Scaling = Set to maximum pulse frequency"),
          QStringLiteral("03-32 Pulse Input Gain = Set pulse input signal gain"),
          QStringLiteral("03-33 Pulse Input Bias = Set pulse input signal bias"),
          QStringLiteral("03-34 Filter Time of Pulse Input = Set pulse input filter time")}},
        {"SelectionR07", "PID Feedback Signal 4 - 20mA", 9, "PID 4-20mA", false, false, WiringKind::PidFeedback,
         {QStringLiteral("00-05 Main Frequency Command = 5: PID"),
          QStringLiteral("10-03 PID Control Mode = 1: PID Enabled"),
          QStringLiteral("10-00 PID Target Value Source = 2: 10-02 PID Target Value"),
          QStringLiteral("10-05 Proportional Gain (P) = 2.0"), QStringLiteral("10-06 Integral Time (I) = 5.0 Sec."),
          QStringLiteral("10-02 PID Target Value = <Enter Setpoint in %>"),
          QStringLiteral("10-01 PID Feedback Source = 2: Analog Input 2 (AI2)")}},
        {"SelectionS04", "Run / Stop via communication (RS485)", 10, "RS485 - Run", true, false,
         WiringKind::Rs485RunStop,
         {QStringLiteral("00-02 RUN Command Selection = 2: Communication Control (RS-485)"),
          QStringLiteral("Inverter (Address: 01) Command Register: 2501 (Hexadecimal)"),
          QStringLiteral("Run Forward Command: Command String (hexadecimal): 01 06 25 01 00 01 12 C6"),
          QStringLiteral("Stop Command: Command String (hexadecimal): 01 06 25 01 00 00 D3 06"),
          QStringLiteral("Run Reverse Command: Command String (hexadecimal): 01 06 25 01 00 03 93 07")}},
    };
    return examples;
}

TerminalConnectionsController::TerminalConnectionsController(EditDialogHooks hooks) : m_hooks(std::move(hooks))
{
}

QString TerminalConnectionsController::Heading(int Page)
{
    return QString::fromLatin1(Page == kRecommendedPage ? kRecommendedHeading : kHeading);
}

void TerminalConnectionsController::SelectionClick(int Tag)
{
    if (Tag >= 0 && Tag < kTerminalExampleCount)
        m_page = Tag;
}

void TerminalConnectionsController::HelpClick() const
{
    m_hooks.getHelp(QString::fromLatin1(kHelpTopic));
}

} // namespace q740
