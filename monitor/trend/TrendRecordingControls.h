#pragma once

// The trend recorder window's side of its recording commands: the buttons and the long-term panel
// as the commands see them, and the wiring of "Rec. On", "Rec. Off", "&Save" and the long-term
// controls to the commands. An empty automatic start or stop edit shows no date: it holds the
// edit's minimum, which no recording uses.

#include "monitor/trend/ITrendRecordingHost.h"
#include "monitor/trend/TrendRecordingCommands.h"

struct PollingState;

namespace q740 {

class IPrompt;
class TTrender;

class TrendRecordingControls : public ITrendRecordingHost
{
public:
    TrendRecordingControls(TTrender &window, PollingState &polling, IPrompt &prompt);

    TrendRecordingCommands &commands() { return m_commands; }

    // ---- ITrendRecordingHost ----
    void endAutomaticPlayback() override;
    bool anySignalSelected() const override;
    QString recordingFolder() const override;
    void enableControls() override;
    void setRecordingArmed(bool armed) override;
    void setSignalChoiceEnabled(bool enable) override;
    void setPlaybackEnabled(bool enable) override;
    void setSaveCommandsEnabled(bool enable) override;
    void setLongTermBaseName(const QString &name) override;
    QDateTime longTermStart() const override;
    QDateTime longTermStop() const override;
    void setLongTermStart(const QDateTime &at) override;
    void setLongTermStop(const QDateTime &at) override;

private:
    void wire();

    TTrender &m_window;
    TrendRecordingCommands m_commands;
};

} // namespace q740
