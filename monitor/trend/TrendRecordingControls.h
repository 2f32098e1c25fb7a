#pragma once

// The trend recorder window's side of its recording commands: the wiring of "Rec. On", "Rec. Off",
// "&Save" and the long-term controls to the commands, the long-term panel handed to them as a value
// whenever the user changes it, and what they send back drawn on the buttons and the panel. An
// empty automatic start or stop edit shows no date: it holds the edit's minimum, which no
// recording uses.

#include "monitor/trend/TrendRecordingCommands.h"

struct PollingState;

namespace q740 {

class IPrompt;
class TTrender;

class TrendRecordingControls
{
public:
    TrendRecordingControls(TTrender &window, const PollingState &polling, IPrompt &prompt);

    TrendRecordingCommands &commands() { return m_commands; }

    // Hands the commands the long-term panel as it stands (the window calls it after it set the
    // panel from its saved settings).
    void sendLongTerm();

private:
    void wire();
    TrendLongTermSettings panelSettings() const;
    // What the commands sent back.
    void drawDisplay();
    void drawLongTerm();

    TTrender &m_window;
    TrendRecordingCommands m_commands;
};

} // namespace q740
