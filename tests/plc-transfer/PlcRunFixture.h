#pragma once

// The editor's run control and live view on the drive simulator: the transfer fixture's session
// and commands, a live view on a view that records what it is handed, the coil dialog's state,
// and a manual clock for the line's periodic clients, so a tick runs when a test says so and the
// commands clicked during it run right after it, as the line would run them. Numbers in the
// English format.

#include "PlcTransferFixture.h"

#include "foundation/KroShared.h"
#include "plc/PlcLiveView.h"
#include "plc/PlcRunCommands.h"
#include "plc/settings/PlcEditState.h"

namespace q740::test {

// What the live view hands the editor, recorded.
class RecordingLiveView : public IPlcLiveView
{
public:
    bool LiveRedrawPending() const override { return redrawPending; }
    void setLiveRedrawPending(bool pending) override { redrawPending = pending; }
    void PaintLiveStatus() override { ++paints; }
    void showIndicator(const PlcLive::RunIndicator &shownIndicator) override { indicator = shownIndicator; }
    void showLiveLines(const PlcLive::LiveLines &shownLines, int shownTop) override
    {
        lines = shownLines;
        top = shownTop;
    }

    bool redrawPending = false;
    int paints = 0;
    PlcLive::RunIndicator indicator;
    PlcLive::LiveLines lines{QStringLiteral("<not shown>"), {}, {}, {}};
    int top = -1;
};

class PlcRunFixture : public PlcTransferFixture
{
protected:
    PlcRunFixture() : m_savedFormat(NumberFormat())
    {
        SetNumberFormat({QLatin1Char('.'), QLatin1Char(',')});
        session.Scheduler().setClock([this] { return m_clockMs; });
        changeSettings([](PlcLiveSettings &settings) { settings.shown = true; });
        session.Scheduler().setPlcFormActive(true);
    }
    ~PlcRunFixture() override { SetNumberFormat(m_savedFormat); }

    // 500 ms later on the line's clock: the live view's tick, then what was clicked during it.
    void tick()
    {
        m_clockMs += PlcLiveView::kIntervalMs;
        session.Scheduler().dispatch();
    }

    // The editor's settings the live view follows, changed as the window sends them.
    void changeSettings(const std::function<void(PlcLiveSettings &)> &change)
    {
        PlcLiveSettings settings = live.settings();
        change(settings);
        live.setSettings(settings);
    }
    // The grid's current cell.
    void select(int rung, int column)
    {
        changeSettings([=](PlcLiveSettings &settings) { settings.cell = QPoint(column, rung); });
    }

    // "0002=0003" for each write, in order.
    QStringList writeTexts()
    {
        QStringList texts;
        for (const SimRequest &r : withFunction(newRequests(), 16)) {
            const QByteArray pdu = r.via == QLatin1String("tcp") ? r.frame.mid(7) : r.frame.mid(1);
            const int value = (quint8(pdu.at(6)) << 8) | quint8(pdu.at(7));
            texts << QStringLiteral("%1=%2").arg(hex(r.address), hex(value));
        }
        return texts;
    }
    static QString hex(int value) { return QString::number(value, 16).rightJustified(4, u'0').toUpper(); }
    quint16 reg(int address) { return simRegisters(1, address).value(0); }

    KroNumberFormat m_savedFormat;
    qint64 m_clockMs = 0;
    RecordingLiveView liveView;
    PlcEditState coilDialog{state, prompt};
    PlcLiveView live{session, state, liveView, &coilDialog};
    PlcRunCommands run{session, prompt, commands, live};
};

} // namespace q740::test
