#pragma once

// The PLC editor's run control and live view: the clicks of start, stop, clear and the status
// indicator go to PlcRunCommands, and what the 500 ms live view (PlcLiveView) reads is drawn here:
// the indicator, the ladder's live pictures and the information page's value lines.

#include "plc/editor/PlcFormContext.h"
#include "plc/PlcLiveView.h"

#include <QObject>

class PlcInformationPage;
class PlcOptionsPage;
class PlcRunCommands;
class PlcTransferCommands;

namespace q740 {
class Led;
class PlcEditState;
} // namespace q740

class PlcRunPanel : public QObject, private IPlcLiveView
{
    Q_OBJECT

public:
    // head: the transfer commands, whose online and node head run control shares; status: the
    // tool panel's indicator; coilDialog: the coil dialog's state, whose live fields follow while
    // it is shown (null: none).
    PlcRunPanel(const PlcFormContext &context, PlcTransferCommands &head, q740::Led &status,
                PlcInformationPage &information, const PlcOptionsPage &options, q740::PlcEditState *coilDialog,
                QObject *parent = nullptr);

    // Run control: each asks for the line and waits its turn (a second command clicked meanwhile
    // is ignored).
    void StartPLCClick();
    void StopPLCClick();
    void ClearPLCClick();
    // The status indicator: red starts the PLC, green stops it.
    void PLCSTATUSClick();
    // "I/O Status" unchecked: inputs and relays are drawn dark until it is checked again.
    void Live_IO_StatusClick();
    // The window was shown (the live view's ticks start) or hidden (they stop).
    void setShown(bool shown);
    // The live view's settings as the window stands, sent when one of them changed.
    PlcLiveSettings liveSettings() const;

    PlcRunCommands &runCommands() const { return *m_runCommands; }
    PlcLiveView &liveView() const { return *m_liveView; }

private:
    void sendSettings();
    bool LiveRedrawPending() const override;
    void setLiveRedrawPending(bool pending) override;
    void PaintLiveStatus() override;
    void showIndicator(const PlcLive::RunIndicator &indicator) override;
    void showLiveLines(const PlcLive::LiveLines &lines, int top) override;

    PlcState &m_plc;
    LadderGrid *m_grid;
    LadderPainter *m_painter;
    q740::Led &m_status;
    PlcInformationPage &m_information;
    const PlcOptionsPage &m_options;
    PlcLiveView *m_liveView;
    PlcRunCommands *m_runCommands;
    bool m_shown = false;
};
