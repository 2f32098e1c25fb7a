#pragma once

// The PLC editor's live view: every 500 ms, while the editor is shown, active and online, it reads
// the PLC's run state, its live element states and the live value of the block in view, and hands
// the status indicator, the ladder's live pictures, the information page's value lines and the
// coil dialog's live fields to the editor. QtCore only: the editor window is the view below.
//
// It is a periodic client of the session's line scheduler, so its ticks never nest and never run
// inside another step; a drive command clicked during a tick waits in the scheduler's queue and
// runs right after it. The tick's requests take the scheduler's cut-short flag as their cancel
// flag: a click does not wait for the rest of a tick, and a tick cut short (or refused as "link
// busy") leaves everything shown as it was. Only a drive that does not answer counts as a failed
// reading. A lost link ends every live display at once, from the session's linkClosed, before
// anything says why: the value lines cleared, the indicator off and no element drawn lit; a
// tick under way when the link goes shows nothing of what it read.

#include "plc/PlcLiveTexts.h"

#include <QObject>
#include <QPoint>

class PlcState;

namespace q740 {
class DriveSession;
class PlcEditState;
} // namespace q740

// What of the editor window the live view follows, as the window sends it whenever one of them
// changes.
struct PlcLiveSettings
{
    // The window is shown: the ticks run.
    bool shown = false;
    // The options "I/O Status" and "Function Block Signals".
    bool ioStatus = true;
    bool signalUpdate = true;
    // The grid's current cell: x the column, y the rung.
    QPoint cell{1, 1};

    bool operator==(const PlcLiveSettings &) const = default;
};

// What the live view hands the editor window.
class IPlcLiveView
{
public:
    virtual ~IPlcLiveView() = default;
    // Every live picture is to be drawn again (set after edits, cleared by the live view).
    virtual bool LiveRedrawPending() const = 0;
    virtual void setLiveRedrawPending(bool pending) = 0;
    // Draws the ladder's live pictures from the PLC state's live and shown states.
    virtual void PaintLiveStatus() = 0;
    virtual void showIndicator(const PlcLive::RunIndicator &indicator) = 0;
    // The information page's value lines; top: the top of the first line (4 or 12).
    virtual void showLiveLines(const PlcLive::LiveLines &lines, int top) = 0;
};

class PlcLiveView : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 500;

    // coilDialog: the coil dialog's state, whose live fields follow while it is shown (null: none).
    // The periodic client is made here, disabled until the window is shown.
    PlcLiveView(q740::DriveSession &session, PlcState &state, IPlcLiveView &view,
                q740::PlcEditState *coilDialog = nullptr, QObject *parent = nullptr);
    ~PlcLiveView() override;

    // The window's settings; the ticks start when it is shown and stop when it is hidden.
    void setSettings(const PlcLiveSettings &settings);
    const PlcLiveSettings &settings() const { return m_settings; }
    int client() const { return m_client; }

    // The tick.
    void PLCStatusTimerTimer();

    // Set by a tick online; a tick offline draws the ladder once more and clears it.
    bool LiveStatusShown() const { return m_liveStatusShown; }
    // True while a tick runs.
    bool timerActive() const { return m_blnTimer1Active; }
    // The maximum output frequency last read (0.01 Hz).
    quint16 PlcMaxFrequency() const { return m_maxFrequency; }
    const PlcLive::RunIndicator &indicator() const { return m_indicator; }
    const PlcLive::LiveLines &lines() const { return m_lines; }

private:
    // What one tick read. The PLC state and what is shown change only when a whole reading is
    // applied.
    struct Reading;
    // false: cut short or refused as busy; nothing is to change.
    bool read(Reading &reading);
    bool readValues(Reading &reading);
    bool readDialogValues(Reading &reading);
    bool readCellValues(Reading &reading);
    bool readComparator(Reading &reading, int number, int kind, int signal, bool cellLines);
    bool readMaxFrequency(Reading &reading);
    bool interrupted() const;
    void apply(const Reading &reading);
    void showOffline();
    void onLinkClosed();
    quint8 address() const;

    q740::DriveSession &m_session;
    PlcState &m_state;
    IPlcLiveView &m_view;
    q740::PlcEditState *m_coilDialog;
    int m_client = 0;
    PlcLiveSettings m_settings;
    bool m_blnTimer1Active = false;
    bool m_liveStatusShown = false;
    quint16 m_maxFrequency = 0;
    PlcLive::RunIndicator m_indicator = PlcLive::OfflineIndicator();
    PlcLive::LiveLines m_lines;
};
