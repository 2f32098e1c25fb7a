#pragma once

// The trend recorder window's side of its acquisition loop: "Trender On" and "Trender Off", "C&lear",
// the trigger, the sample rate and "Set Custom Rate", the elapsed time and the keypad menu wired to
// the loop, and the view the loop draws on. It belongs to one TTrender; the rules are the loop's
// (TrendAcquisitionLoop) and TrendAcquisitionRules'.

#include "monitor/trend/ITrendAcquisitionView.h"
#include "monitor/trend/TrendAcquisitionLoop.h"
#include "session/LineClicks.h"

#include <QObject>

#include <functional>

namespace q740 {

class DriveSession;
class IPrompt;
class OperatorPanelController;
class TTrender;

class TrenderAcquisition : public QObject, public ITrendAcquisitionView
{
    Q_OBJECT

public:
    TrenderAcquisition(TTrender &window, DriveSession &session, IPrompt &prompt);

    TrendAcquisitionLoop &loop() { return m_loop; }
    // What "Set Custom Rate" shows: the "Sample Rate" dialog, modal, giving the rate it leaves;
    // nothing without one.
    void setSampleRateDialog(std::function<quint16()> ask) { m_askSampleRate = std::move(ask); }
    void setKeypad(OperatorPanelController *keypad) { m_loop.setKeypad(keypad); }

    // The window's choices a run starts from, as its controls show them.
    TrendAcquisitionSettings settings() const;

    // ---- Handlers ----
    void StartBClick();
    void CustRateClick();
    void ElapsedtimeTimer();

    // ---- ITrendAcquisitionView ----
    void ShowTrenderPage() override;
    void EndAutomaticPlayback() override;
    void SetRunControls(bool running) override;
    void SetRecordingButtons(bool recordingOn) override;
    void TurnRecordOff() override;
    void SetKeypadMenuEnabled(bool enabled) override;
    void SetTriggerChannel(int item) override;
    void SetTriggerArmed(bool armed) override;
    void SetupTrendChannels() override;
    void SetSlotStale(int slot, bool stale) override;
    void SetTimeWindow(double minimum, double maximum) override;
    bool DemoRunning() const override;
    void StopDemo() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wire();

    TTrender &m_window;
    DriveSession &m_session;
    LineClicks m_clicks;
    TrendAcquisitionLoop m_loop;
    std::function<quint16()> m_askSampleRate;
};

} // namespace q740
