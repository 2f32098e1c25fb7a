/*
 * Connects the trend recorder window's signal, chart, display-option and measure-mode controls to
 * handlers that change the window's strip chart model or call the window's own methods. The
 * constructor wires every control once. After that each handler reads the current widget state
 * through ui(), the window's layout, so nothing here mirrors widget state. Measure mode is the one
 * part with state of its own. EnterMeasureMode saves the chart's hints, mode and cursor index, the
 * two measure cursors then take sample indexes as the chart cursor moves, and Cancel puts the
 * saved values back. The display options do nothing until the window reports it is ready.
 */
#include "monitor/trend/TrenderDisplay.h"

#include "foundation/KroUiHelper.h"
#include "foundation/instruments/ColorConversion.h"
#include "monitor/ColourSwatch.h"
#include "monitor/trend/TrendUnits.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrendMeasure.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace q740 {

namespace {

// A signal list with a signal chosen, and one without (light blue, 0xFBE9D9 as a Windows colour).
const QColor kSignalChosenColour = Qt::yellow;
// Passed through colorFromValue by SignalChange to colour a list that has no signal.
constexpr qint64 kNoSignalColourValue = 16509401;
// The measure cursor field that follows the chart's cursor.
const QColor kActiveCursorFieldColour = Qt::yellow;

// The topic that HELPClick hands to the window's help hook.
constexpr const char *kHelpTopic = "Trend_Recorder";
constexpr const char *kSignalColorsHint = "Change signal colors";
// The chart's x-axis formats. AMPMClick picks one, and the measure cursor fields format their
// times with whatever format the chart holds at that moment.
constexpr const char *kAmPmFormat = "hh:nn:ss.zzz ampm";
constexpr const char *kClockFormat = "hh:nn:ss.zzz";

// The background of a list, in every state (the list keeps its colour while disabled).
void setListColour(QComboBox *list, const QColor &colour)
{
    QPalette palette = list->palette();
    // setColor without a colour group sets the role for the active, inactive and disabled groups
    // alike, which is what keeps the colour while the list is disabled.
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
        palette.setColor(role, colour);
    list->setPalette(palette);
}

// Changes one role only, so a cursor field's background (which cursor is active) and its text
// colour (both cursors on the same sample) can be set apart without undoing each other.
void setFieldColour(QLineEdit *edit, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = edit->palette();
    palette.setColor(role, colour);
    edit->setPalette(palette);
}

// The position of the first checked button is cast straight to the option. The radio buttons made
// in buildMeasurePage must therefore stay in the option's order (mean, minimum, maximum, peak to
// peak).
TrendMeasureOption chosenOption(const QList<QRadioButton *> &options)
{
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options.at(i)->isChecked())
            return TrendMeasureOption(i);
    }
    // Reached only when no button is checked. buildMeasurePage checks the first one, so this
    // fallback matches the page's starting state.
    return TrendMeasureOption::Mean;
}

} // namespace

// The window is the QObject parent, so this object is deleted with the window. All signal
// connections are made here, once.
TrenderDisplay::TrenderDisplay(TTrender &window)
    : QObject(&window), m_window(window)
{
    wire();
}

// Gives access to the window's own layout members; every handler goes through it rather than
// holding widget pointers.
TrenderLayout &TrenderDisplay::ui()
{
    return m_window.controls();
}

void TrenderDisplay::wire()
{
    TrenderLayout &c = ui();
    StripChartModel &chart = c.OSC1->model();
    // The window's cursor read-out hook and the chart's cursorMoved signal both lead to the same
    // handler, so either route refreshes the labels or the measure cursors.
    m_window.setCursorReadout([this] { OSC1CursorChange(); });
    for (int i = 0; i < kTrendSlotCount; ++i) {
        // Slots are numbered from 1 here because SignalChange rejects 0. Capturing the number by
        // value gives each list its own slot.
        const int slot = i + 1;
        connect(c.Signal[size_t(i)], &QComboBox::activated, this, [this, slot] { SignalChange(slot); });
    }
    // The clicks that open a dialog (the colours, the report information) or the help run right
    // after the step on the line when one is on it, as the window's other clicks do.
    LineClicks &clicks = m_window.clicks();
    // One wrapped handler serves both colour buttons and the hidden Edit menu action, so all three
    // go through the same click queue.
    const LineClicks::Handler signalColors = clicks.slot("SignalColors", [this] { SetSignalColorsClick(); });
    for (QPushButton *button : {c.BitBtn1, c.BitBtn3}) {
        button->setToolTip(QLatin1String(kSignalColorsHint));
        connect(button, &QPushButton::clicked, this, signalColors);
    }
    connect(c.SinalColors1, &QAction::triggered, this, signalColors);
    // The cursor swatch's press is queued like the dialog clicks, because CSRCLRMouseDown opens a
    // colour dialog.
    connect(c.CSRCLR, &ColourSwatch::pressed, this, clicks.slot("CursorColor", [this] { CSRCLRMouseDown(); }));
    connect(c.TimeSelect, &QComboBox::activated, this, &TrenderDisplay::TimeSelectChange);

    // The window decides what a press changes; the chart still moves its cursor, scrolls and zooms.
    c.OSC1->setMouseChangesModes(false);
    connect(c.OSC1, &StripChart::mousePressed, this, [this](Qt::MouseButton button) { OSC1MouseDown(button); });
    connect(&chart, &StripChartModel::cursorMoved, this, &TrenderDisplay::OSC1CursorChange);
    connect(c.NormalModeOn1, &QPushButton::clicked, this, &TrenderDisplay::NormalModeOn1Click);
    connect(c.CursorModeOn1, &QPushButton::clicked, this, &TrenderDisplay::CursorModeOn1Click);
    connect(c.ScrollModeOn1, &QPushButton::clicked, this, &TrenderDisplay::ScrollModeOn1Click);
    connect(c.ZoomModeOn1, &QPushButton::clicked, this, &TrenderDisplay::ZoomModeOn1Click);

    connect(c.Showlegend1, &QCheckBox::toggled, this, &TrenderDisplay::Showlegend1Click);
    connect(c.AMPM, &QCheckBox::toggled, this, &TrenderDisplay::AMPMClick);
    connect(c.RealVal, &QCheckBox::toggled, this, &TrenderDisplay::REALVALClick);
    connect(c.AutoScaleCheckBox, &QCheckBox::toggled, this, &TrenderDisplay::AutoScaleCheckBoxClick);
    connect(c.MinScaleAdjust, &QCheckBox::toggled, this, &TrenderDisplay::MinScaleAdjustClick);
    connect(c.MaxScaleAdjust, &QCheckBox::toggled, this, &TrenderDisplay::MaxScaleAdjustClick);
    connect(c.YAXISRANGING, &QComboBox::activated, this, &TrenderDisplay::YAXISRANGINGChange);

    connect(c.CopytoClipboard1, &QAction::triggered, this, &TrenderDisplay::CopytoClipboard1Click);
    connect(c.Comments1, &QAction::triggered, this, clicks.slot("Comments", [this] { Comments1Click(); }));
    // The help viewer asks nothing and holds nothing: it opens at once, also during a step.
    connect(c.Help2, &QAction::triggered, this, &TrenderDisplay::HELPClick);
    connect(c.HelpButton, &QPushButton::clicked, this, &TrenderDisplay::HELPClick);
    // Tracking makes plain moves, with no button held, reach the window. The event filter
    // installed next then hands them to FormMouseMove.
    m_window.setMouseTracking(true);
    m_window.installEventFilter(this);

    // The measure page is reached through "Measure" and left through "Cancel" only, which save and
    // restore the chart around it.
    c.PageControlSignal->tabBar()->hide();
    connect(c.bibMeasMode, &QPushButton::clicked, this, &TrenderDisplay::bibMeasModeClick);
    connect(c.spbMeasMode_Curs1, &QToolButton::clicked, this, &TrenderDisplay::spbMeasMode_Curs1Click);
    connect(c.spbMeasMode_Curs2, &QToolButton::clicked, this, &TrenderDisplay::spbMeasMode_Curs2Click);
    connect(c.bibMeasMode_Calc, &QPushButton::clicked, this, &TrenderDisplay::bibMeasMode_CalcClick);
    connect(c.bibMeasMode_Cncl, &QPushButton::clicked, this, &TrenderDisplay::bibMeasMode_CnclClick);
}

// Every display option is gated on this flag.
bool TrenderDisplay::windowReady() const
{
    return m_window.oscilUnit().TrendWindowReady;
}

bool TrenderDisplay::demoRunning() const
{
    // A running demo timer is what counts as the demonstration running; setChartMode checks it.
    return m_window.controls().DemoTimer->isActive();
}

bool TrenderDisplay::measurePageShown() const
{
    const TrenderLayout &c = m_window.controls();
    // The measure page has no tab of its own to click (the tab bar is hidden), so the current
    // widget is the only sign that measure mode is on.
    return c.PageControlSignal->currentWidget() == c.ctsMeasMode;
}

bool TrenderDisplay::eventFilter(QObject *watched, QEvent *event)
{
    // Only moves over the window itself are seen, not moves over its child widgets. The event is
    // always passed on, never consumed.
    if (watched == &m_window && event->type() == QEvent::MouseMove)
        FormMouseMove();
    return QObject::eventFilter(watched, event);
}

// ---- Signal slots ------------------------------------------------------------------------------

void TrenderDisplay::SignalChange(int slot)
{
    // Slots outside 1..kTrendSlotCount are ignored, so slot 0 would otherwise have indexed before
    // the arrays.
    if (slot < 1 || slot > kTrendSlotCount)
        return;
    const size_t i = size_t(slot - 1);
    const bool hasSignal = m_window.SlotHasSignal(slot);
    ui().SC[i]->setEnabled(hasSignal);
    ui().SCC[i]->setEnabled(hasSignal);
    // Choosing a signal turns the slot's On box on, even if it was turned off before; clearing the
    // choice turns it off.
    ui().SCC[i]->setChecked(hasSignal);
    setListColour(ui().Signal[i], hasSignal ? kSignalChosenColour : colorFromValue(kNoSignalColourValue));
}

void TrenderDisplay::SetSignalColorsClick()
{
    SelectColorsClick();
}

void TrenderDisplay::SelectColorsClick()
{
    // With no dialog set, both colour buttons do nothing.
    if (m_showSignalColors)
        m_showSignalColors();
}

void TrenderDisplay::CSRCLRMouseDown()
{
    StripChartModel &chart = ui().OSC1->model();
    // The dialog starts from the chart's current cursor colour. An invalid result is taken as no
    // choice, and the chart and swatch stay as they were.
    const QColor chosen = m_window.chooseColour(QColor::fromRgba(chart.cursorColour()));
    if (!chosen.isValid())
        return;
    // rgb() drops any alpha, so the cursor is always drawn opaque.
    chart.setCursorColour(chosen.rgb());
    ui().CSRCLR->setColour(chosen);
}

void TrenderDisplay::TimeSelectChange()
{
    // The list shows "1" to "6", so its index is the channel number minus one. For example,
    // choosing "3" sets channel index 2.
    ui().OSC1->model().setCursorChannel(ui().TimeSelect->currentIndex());
}

// ---- Chart -------------------------------------------------------------------------------------

void TrenderDisplay::OSC1MouseDown(Qt::MouseButton button)
{
    StripChartModel &chart = ui().OSC1->model();
    const StripChartMode mode = chart.mode();
    // A press changes nothing while the measure page is shown, while the chart is zooming or
    // scrolling, or while the recorder runs.
    if (measurePageShown() || mode == StripChartMode::ZoomBox || mode == StripChartMode::Scroll
        || m_window.recorderRunning())
        return;
    // A left press switches to cursor mode and a right press back to plot mode; other buttons are
    // ignored.
    if (button == Qt::LeftButton)
        chart.setMode(StripChartMode::Cursor);
    else if (button == Qt::RightButton)
        chart.setMode(StripChartMode::Plot);
}

void TrenderDisplay::OSC1CursorChange()
{
    // On the measure page a cursor move places the active measure cursor, and the value labels are
    // left as they are.
    if (measurePageShown()) {
        UpdateMeasureCursors();
        return;
    }
    // Zero-initialised, so any entry the loop does not fill reads as off. Entry i is slot i+1's On
    // box.
    std::array<bool, kTrendSignalCount> checked{};
    for (int i = 0; i < kTrendSlotCount; ++i)
        checked[size_t(i)] = ui().SCC[size_t(i)]->isChecked();
    ShowTrendCursorValues(m_window.chartRules(), checked);
}

void TrenderDisplay::setChartMode(StripChartMode mode)
{
    // The demonstration keeps the chart as it runs it.
    if (demoRunning())
        return;
    ui().OSC1->model().setMode(mode);
}

void TrenderDisplay::NormalModeOn1Click()
{
    setChartMode(StripChartMode::Plot);
}

void TrenderDisplay::CursorModeOn1Click()
{
    setChartMode(StripChartMode::Cursor);
}

void TrenderDisplay::ScrollModeOn1Click()
{
    setChartMode(StripChartMode::Scroll);
}

void TrenderDisplay::ZoomModeOn1Click()
{
    setChartMode(StripChartMode::ZoomBox);
}

// ---- Display options ---------------------------------------------------------------------------

void TrenderDisplay::Showlegend1Click()
{
    // Before the window is ready the box can change, but the chart keeps its legend setting.
    if (windowReady())
        ui().OSC1->model().setLegendShown(ui().Showlegend1->isChecked());
}

void TrenderDisplay::AMPMClick()
{
    if (windowReady())
        ui().OSC1->model().setXFormat(QLatin1String(ui().AMPM->isChecked() ? kAmPmFormat : kClockFormat));
}

void TrenderDisplay::REALVALClick()
{
    // The scale update runs first, on its own, with the same readiness gate. When the window is
    // ready, UpdateYAxisRange therefore runs once here and again below.
    AutoScaleCheckBoxClick();
    if (!windowReady())
        return;
    StripChartModel &chart = ui().OSC1->model();
    // The channel base, y range and visibility changes are applied between beginUpdate and
    // endUpdate as one batch.
    chart.beginUpdate();
    m_window.UpdateChannelBase();
    m_window.UpdateYAxisRange(false);
    // Each slot keeps its visibility in the bank now shown.
    for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
        const TrendSlotChannels channels = m_window.GetSlotChannels(slot);
        // The hidden channel's visibility is read before it is switched off. The shown channel
        // thus inherits what the slot had, and the swap keeps a slot that was on still on.
        chart.setChannelVisible(channels.shown, chart.channel(channels.hidden).visible);
        chart.setChannelVisible(channels.hidden, false);
    }
    chart.endUpdate();
}

void TrenderDisplay::AutoScaleCheckBoxClick()
{
    if (windowReady())
        m_window.UpdateYAxisRange(false);
}

void TrenderDisplay::MinScaleAdjustClick()
{
    // The min and max adjust boxes and the y range list only recompute the y range, as the
    // auto-scale box does.
    AutoScaleCheckBoxClick();
}

void TrenderDisplay::MaxScaleAdjustClick()
{
    AutoScaleCheckBoxClick();
}

void TrenderDisplay::YAXISRANGINGChange()
{
    AutoScaleCheckBoxClick();
}

// ---- Commands ----------------------------------------------------------------------------------

void TrenderDisplay::CopytoClipboard1Click()
{
    ui().OSC1->copyToClipboard();
}

void TrenderDisplay::Comments1Click()
{
    // Editable: what is typed there goes into the trend report.
    m_window.hooks().showReportInfo();
}

void TrenderDisplay::HELPClick()
{
    m_window.hooks().getHelp(QLatin1String(kHelpTopic));
}

void TrenderDisplay::FormMouseMove()
{
    // Every move over the window puts back the inherited cursor shape.
    m_window.unsetCursor();
}

// ---- Measure mode ------------------------------------------------------------------------------

void TrenderDisplay::EnterMeasureMode()
{
    // A second entry would save the measure mode's own chart state as the one to return to.
    if (measurePageShown())
        return;
    TrenderLayout &c = ui();
    StripChartModel &chart = c.OSC1->model();
    // Calculate stays off until CheckMeasureCursors finds both cursors set.
    c.bibMeasMode_Calc->setEnabled(false);
    for (QLineEdit *edit : {c.edtMeasMode_Curs1, c.edtMeasMode_Curs2, c.edtMeasMode_TimePeriod})
        edit->clear();
    for (int i = 0; i < kTrendSlotCount; ++i) {
        const size_t s = size_t(i);
        c.edtMeasMode_Sgnl[s]->clear();
        // Each result line takes its signal's colour and name. It is shown only for slots whose On
        // box is checked.
        c.shpMeasMode_Sgnl[s]->setColour(c.SIGCOLOR[s]->colour());
        const bool on = c.SCC[s]->isChecked();
        c.edtMeasMode_Sgnl[s]->setVisible(on);
        c.lblMeasMode_Sgnl[s]->setVisible(on);
        c.shpMeasMode_Sgnl[s]->setVisible(on);
        c.lblMeasMode_Sgnl[s]->setText(c.Signal[s]->currentText() + QLatin1Char(':'));
    }
    // These three values are what Cancel restores; they are taken before the chart is changed
    // below.
    m_blnMeasMode_Original_ShowHint = chart.hintsShown();
    m_icmMeasMode_Original_ToolBarMode = chart.mode();
    m_intMeasMode_Original_CursorIndex = chart.cursorIndex();
    // Both measure cursors start unset, so the first chart cursor move sets the first one.
    m_intMeasMode_CursorIndex1 = kNoMeasureCursor;
    m_intMeasMode_CursorIndex2 = kNoMeasureCursor;
    chart.setHintsShown(false);
    // Measure mode always works in cursor mode, and the mode buttons and playback controls are
    // locked out while it lasts.
    chart.setMode(StripChartMode::Cursor);
    m_window.EnableChartModeButtons(false);
    m_window.EnablePlaybackButtons(false);
    c.PLAYBACKBAR->setEnabled(false);
    // Done before the page switch, which comes last. Until then measurePageShown stays false, so
    // cursor moves during setup still refresh the normal labels.
    SelectMeasureCursor(true);
    CheckMeasureCursors();
    c.PageControlSignal->setCurrentWidget(c.ctsMeasMode);
}

void TrenderDisplay::SelectMeasureCursor(bool first)
{
    TrenderLayout &c = ui();
    StripChartModel &chart = c.OSC1->model();
    // Set first, because ApplyCursorIndex below checks which field is active.
    m_firstCursorActive = first;
    SetCursorEditState(c.edtMeasMode_Curs1, c.spbMeasMode_Curs1, first);
    SetCursorEditState(c.edtMeasMode_Curs2, c.spbMeasMode_Curs2, !first);
    // Both calls are made, but only the active field's index moves the chart cursor.
    ApplyCursorIndex(c.edtMeasMode_Curs1, m_intMeasMode_CursorIndex1);
    ApplyCursorIndex(c.edtMeasMode_Curs2, m_intMeasMode_CursorIndex2);
    chart.beginUpdate();
    // The active cursor is the chart's own cursor. The other one, if set, is drawn as a vertical
    // line at its sample's time, and the line is left out if that sample no longer has a time.
    chart.clearVerticalLines();
    const int other = first ? m_intMeasMode_CursorIndex2 : m_intMeasMode_CursorIndex1;
    if (other != kNoMeasureCursor) {
        if (const std::optional<TDateTime> time = chart.timeAt(other))
            chart.addVerticalLine(*time);
    }
    chart.endUpdate();
}

void TrenderDisplay::SetCursorEditState(QLineEdit *edit, QToolButton *button, bool active)
{
    // A null control leaves both the button and the field unchanged.
    if (!edit || !button)
        return;
    button->setChecked(active);
    // The inactive field goes back to the application's default base colour for line edits rather
    // than to a stored colour.
    setFieldColour(edit, QPalette::Base,
                   active ? kActiveCursorFieldColour : QApplication::palette(edit).color(QPalette::Base));
}

bool TrenderDisplay::isActiveCursorField(const QLineEdit *edit) const
{
    const TrenderLayout &c = m_window.controls();
    // Compares the field with the one that follows the chart cursor.
    return edit == (m_firstCursorActive ? c.edtMeasMode_Curs1 : c.edtMeasMode_Curs2);
}

void TrenderDisplay::ApplyCursorIndex(QLineEdit *edit, int index)
{
    // A cursor whose sample has gone (the chart was cleared) is not moved to.
    if (edit && isActiveCursorField(edit) && index != kNoMeasureCursor)
        ui().OSC1->model().setCursorIndex(index);
}

void TrenderDisplay::UpdateMeasureCursors()
{
    TrenderLayout &c = ui();
    const StripChartModel &chart = c.OSC1->model();
    const bool first = m_firstCursorActive;
    QLineEdit *edit = first ? c.edtMeasMode_Curs1 : c.edtMeasMode_Curs2;
    // A reference into the active cursor's member, so the assignments below update that cursor's
    // stored index.
    int &index = first ? m_intMeasMode_CursorIndex1 : m_intMeasMode_CursorIndex2;
    const int cursor = chart.cursorIndex();
    // A cursor index with no sample time unsets this measure cursor and empties its field. The
    // other cursor keeps its value.
    if (const std::optional<TDateTime> time = chart.timeAt(cursor)) {
        index = cursor;
        edit->setText(FormatDayTime(chart.xAxis().format, *time));
        (first ? MeasureTime1 : MeasureTime2) = *time;
    } else {
        index = kNoMeasureCursor;
        edit->clear();
    }
    // The period follows either cursor, and only stands while both are set.
    const bool bothSet = m_intMeasMode_CursorIndex1 != kNoMeasureCursor && m_intMeasMode_CursorIndex2 != kNoMeasureCursor;
    // With both cursors set the period is recomputed from the two stored times. If either is
    // unset, the field is emptied.
    c.edtMeasMode_TimePeriod->setText(bothSet ? TrendPeriodText(MeasureTime1, MeasureTime2) : QString());
    CheckMeasureCursors();
}

void TrenderDisplay::CheckMeasureCursors()
{
    TrenderLayout &c = ui();
    // Both cursor fields turn red when the marks say both cursors sit on the same sample, and
    // black otherwise. The Calculate button follows the marks too.
    const TrendCursorMarks marks = TrendMeasureMarks(m_intMeasMode_CursorIndex1, m_intMeasMode_CursorIndex2);
    for (QLineEdit *edit : {c.edtMeasMode_Curs1, c.edtMeasMode_Curs2})
        setFieldColour(edit, QPalette::Text, marks.sameSample ? QColor(Qt::red) : QColor(Qt::black));
    c.bibMeasMode_Calc->setEnabled(marks.calculateEnabled);
}

void TrenderDisplay::bibMeasMode_CalcClick()
{
    TrenderLayout &c = ui();
    TrendChartController &rules = m_window.chartRules();
    // The range is built from the two stored indexes and the chart's current sample count.
    const TrendMeasureRange range =
        TrendMeasureRangeOf(m_intMeasMode_CursorIndex1, m_intMeasMode_CursorIndex2, c.OSC1->model().count());
    // The results hold one optional value per slot. An empty entry clears that slot's field, and a
    // value is shown with the slot's unit text.
    const TrendMeasureResults results = CalculateTrendMeasure(rules, range, chosenOption(c.rgpMeasMode_Options));
    for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
        const std::optional<Currency> &result = results[size_t(slot - 1)];
        QLineEdit *edit = c.edtMeasMode_Sgnl[size_t(slot - 1)];
        if (result)
            edit->setText(TrendMeasureValueText(*result, rules.GetSlotUnitText(slot)));
        else
            edit->clear();
    }
}

void TrenderDisplay::bibMeasMode_CnclClick()
{
    // Outside measure mode there is nothing saved to go back to.
    if (!measurePageShown())
        return;
    TrenderLayout &c = ui();
    StripChartModel &chart = c.OSC1->model();
    // Back on the signals page first, so the restored cursor refreshes the value labels.
    c.PageControlSignal->setCurrentWidget(c.SignalsPage);
    chart.beginUpdate();
    chart.clearVerticalLines();
    // The cursor index, hints and mode saved by EnterMeasureMode are put back in one batch, and
    // the measure lines are removed.
    chart.setCursorIndex(m_intMeasMode_Original_CursorIndex);
    chart.setHintsShown(m_blnMeasMode_Original_ShowHint);
    chart.setMode(m_icmMeasMode_Original_ToolBarMode);
    chart.endUpdate();
    SetPanelDisabled(c.Panel2, false, false);
    // The mode buttons sit above the chart, outside the playback bar.
    m_window.EnableChartModeButtons(true);
}

} // namespace q740
