#include "monitor/trend/TrendDemo.h"

#include "model/DriveItems.h"
#include "model/Maxima.h"
#include "model/SignalValues.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "monitor/DayTime.h"
#include "monitor/trend/TrendUnits.h"
#include "monitor/stripchart/StripChartModel.h"
#include "platform/IPrompt.h"

namespace q740 {

namespace {

// Closes the chart's update bracket however the plotting ends.
class UpdateBracket
{
public:
    explicit UpdateBracket(TrendChartController &chart) : m_chart(chart) { m_chart.Osc1_BeginUpdate(); }
    ~UpdateBracket() { m_chart.Osc1_EndUpdate(); }
    UpdateBracket(const UpdateBracket &) = delete;
    UpdateBracket &operator=(const UpdateBracket &) = delete;

private:
    TrendChartController &m_chart;
};

} // namespace

TrendDemo::TrendDemo(ITrendDemoView &view, TrendChartController &chart, IPrompt &prompt, const OscilUnitState &oscil)
    : m_view(view), m_chart(chart), m_prompt(prompt), m_oscil(oscil)
{
}

int TrendDemo::DemoRow(int Slot)
{
    static const TDependencyIndex kIdentities[kDemoSlotCount] = {deiDemoMode1, deiDemoMode2, deiDemoMode3,
                                                                 deiDemoMode4};
    if (Slot < 1 || Slot > kDemoSlotCount)
        return -1;
    return Tables().BoundRow(kIdentities[Slot - 1]);
}

void TrendDemo::DemoModeClick()
{
    const bool online = m_view.DriveOnline();
    if (!online && m_view.PlaybackLoaded()) {
        m_view.UnloadPlayback();
        m_view.StopRecorder();
    }
    if (online || m_view.PlaybackLoaded()) {
        m_prompt.show(QLatin1String(TrendDemoText::OnlyOffline), PromptIcon::None, PromptButton::Ok);
        m_view.ShowFirstPage();
        return;
    }

    // The demonstration signals in slots 1 to 4, none in 5 and 6.
    for (int slot = 1; slot <= kTrendSignalCount; ++slot) {
        const int row = DemoRow(slot);
        if (row < 0 || !m_view.SelectSignal(slot, row))
            m_view.SelectSignalItem(slot, 0);
    }
    m_view.SetDemoSelectionActive();

    // A second press stops it; the selection stays.
    if (m_view.DemoTimerActive())
        m_view.StopRecorder();
    else
        m_view.StartDemoTimer();

    // A fresh chart from now over the time span.
    if (m_view.DemoTimerActive()) {
        m_chart.Osc1_ClearData();
        SelectMaximaSlot(Tables().MaximaTable, 1);
        ResetCurrentMaxima();
        StripChartModel &chart = m_chart.chart();
        chart.setMode(StripChartMode::Plot);
        const TDateTime now = NowDayTime();
        chart.setXRange(now, now + m_oscil.TrendTimeSpan);
        // Like a live run, the axis moves on with the newest sample (a run's end left it standing).
        chart.setFollowNewest(true);
        for (int slot = 1; slot <= kTrendSignalCount; ++slot) {
            const TrendSlotSetup setup = m_view.PrepareDemoChannel(slot);
            m_chart.TrendSignalMax[size_t(slot - 1)] = setup.maximum;
            m_chart.TrendSignalMin[size_t(slot - 1)] = setup.minimum;
        }
        m_view.ClearSpecialScaling();
        m_view.SetDemoControlsEnabled(false);
    }
    // The random source needs no seed here: the system's generator is seeded by the system,
    // and a test's source is its own.
    m_view.ShowFirstPage();
}

void TrendDemo::DemoTimerTimer()
{
    const UpdateBracket bracket(m_chart);
    m_chart.chart().addSampleNow();
    ResetCurrentMaxima();
    PrmTable &table = Tables().MonitorTable;
    for (int slot = 1; slot <= kDemoSlotCount; ++slot) {
        const int row = DemoRow(slot);
        if (row < 0 || !IsValidSignalRow(table, row))
            continue;
        const Currency maximum = GetSignalMaximum(table, row);
        const Currency minimum = GetSignalMinimum(table, row);
        const Currency value = GetSignalValue(table, row, true);
        m_chart.Plot_Array(1, minimum, maximum, value, slot, 0);
    }
}

void TrendDemo::Stop()
{
    m_view.StopDemoTimer();
    m_view.SetDemoControlsEnabled(true);
}

bool TrendDemo::Running() const
{
    return m_view.DemoTimerActive();
}

} // namespace q740
