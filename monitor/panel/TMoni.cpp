/*
 * Builds and runs a modal monitor window with kMeterCount meters, each pairing a signal box and a
 * node box with several display widgets of which only the chosen kind is visible. The constructor
 * lays out the meters, attaches the report page, creates the polling loop (MonitorPanelLoop) and
 * the setup-file commands, then fills the lists and draws start values. While running, the loop
 * calls back through the IMonitorPanelView methods to read the boxes and push prepared values into
 * each meter's models; the demonstration uses the IMonitorDemoView methods. The meter settings
 * (m_settings), the per-meter models and m_units are shared by the loop, the dialogs and the
 * report. Each non-spontaneous show runs FormShow, and every way out passes through done, which
 * closes the loop and stops the demo timer.
 */
#include "monitor/panel/TMoni.h"

#include "foundation/instruments/AngularGauge.h"
#include "foundation/instruments/ColorConversion.h"
#include "foundation/instruments/LedBar.h"
#include "foundation/instruments/LinearGauge.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "foundation/instruments/SlidingScale.h"
#include "foundation/instruments/ValueDisplay.h"
#include "model/DriveItems.h"
#include "model/SignalValues.h"
#include "model/VarDriveEdit.h"
#include "model/VarDriveState.h"
#include "model/VarDriveUi.h"
#include "monitor/DayTime.h"
#include "monitor/LoopStatusText.h"
#include "monitor/panel/MonitorWindowRules.h"
#include "monitor/panel/MonitorSetupCommands.h"
#include "monitor/panel/MonitorUnits.h"
#include "monitor/RefreshLimiter.h"
#include "monitor/ReportExportPage.h"
#include "monitor/WindowReportCommands.h"
#include "monitor/stripchart/StripChart.h"
#include "platform/IPrompt.h"
#include "platform/help/HelpTopics.h"
#include "platform/OutputFolders.h"
#include "platform/ScreenFit.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace q740 {

namespace {

// Divides the fixed-point raw value by kFixedPointScale, so a raw value equal to kFixedPointScale
// gives 1.0 and half of it gives 0.5.
double CurrencyToDouble(Currency value)
{
    return double(value.raw()) / double(kFixedPointScale);
}

} // namespace

// The order matters: the meters and the report page exist before the loop is made, and
// wireControls dereferences m_loop, so it runs only after make_unique.
TMoni::TMoni(DriveSession &session, IPrompt &prompt, IWaiter &waiter, ISettingsStore &store, IPrintDialog &printDialog,
             MonitorPanelUnits units, OperatorPanelController *keypad, QWidget *parent)
    : QDialog(parent),
      m_session(session),
      m_prompt(prompt),
      m_units(units),
      m_clicks(session.Scheduler(), this),
      m_registry(store, this),
      m_settings(units.MoniSet.Meters)
{
    setObjectName(QStringLiteral("Moni"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // A fixed border with only the system menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    m_registry.setObjectName(QStringLiteral("REGIST"));
    m_registry.setPath(QString::fromLatin1(kMeterSettingsPath));
    m_registry.setSection(QString::fromLatin1(kMeterSettingsSection));

    m_ui.build(this);
    // Meters are numbered from 1 and take grid columns from 0. The Ignored horizontal policy and
    // equal stretch make all columns share the width evenly, whatever each meter's size hint.
    for (int n = 1; n <= kMeterCount; ++n) {
        QWidget *meter = buildMeter(n);
        meter->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_ui.MeterGrid->addWidget(meter, 0, n - 1);
        m_ui.MeterGrid->setColumnStretch(n - 1, 1);
    }
    attachReport(waiter, printDialog, store);

    m_loop = std::make_unique<MonitorPanelLoop>(session, *this, prompt, keypad);
    wireControls();
    // The keypad menu item starts disabled; the loop turns it on through SetKeypadMenuEnabled.
    m_ui.DigitalOperator1->setEnabled(false);
    m_ui.Control1->menuAction()->setVisible(true);

    // The setup file commands behind "Open" and "Save".
    m_setupFiles = std::make_unique<MonitorSetupCommands>(session.linkState(), prompt, units.Monitor);
    connect(m_ui.OpenFile, &QPushButton::clicked, this,
            m_clicks.slot("Open", [this] { m_setupFiles->Loadsetup1Click(); }));
    connect(m_ui.SaveFile, &QPushButton::clicked, this,
            m_clicks.slot("Save", [this] { m_setupFiles->Savesetup1Click(shownSetup()); }));
    connect(m_setupFiles.get(), &MonitorSetupCommands::stopRequested, this, [this] { m_loop->STOPBClick(); });
    // A row missing from a meter's box makes SelectSignal return false, and that meter keeps its
    // current choice.
    connect(m_setupFiles.get(), &MonitorSetupCommands::signalRowsRead, this, [this](const MonitorMeterValues &rows) {
        for (int n = 1; n <= kMeterCount; ++n)
            SelectSignal(n, rows[std::size_t(n - 1)]);
    });
    connect(m_setupFiles.get(), &MonitorSetupCommands::meterKindsRead, this, [this](const MonitorMeterValues &kinds) {
        for (int n = 1; n <= kMeterCount; ++n) {
            const int kind = kinds[std::size_t(n - 1)];
            // A negative kind read from the file leaves that meter's current kind as it is.
            if (kind < 0)
                continue;
            m_settings.MeterKind[std::size_t(n - 1)] = kind;
            // MonitorSetup also writes the meter's registry values and may open the meter
            // selection dialog when ShowMeterDialog is set.
            MonitorSetup(n);
        }
    });

    FillSignalLists();
    // An empty address list leaves each node box with the single "No Network" item.
    FillNodeLists({});
    // The start values drawn once on every meter.
    for (int n = 1; n <= kMeterCount; ++n) {
        // A default-constructed PreparedSignal gives each meter its start values before any data
        // arrives.
        PreparedSignal start;
        UpdateMeter(n, start);
        showKind(n);
        colourSignalBox(n);
    }
    fixSize();
    m_ui.Timer1->start();
    // Called once by hand so the status panels show text at once instead of staying blank until
    // the first tick.
    Timer1Timer();
}

TMoni::~TMoni()
{
    // Both timers stop before the loop closes, so neither can fire into a loop that is shutting
    // down.
    m_ui.Timer1->stop();
    m_ui.DemoTimer->stop();
    m_loop->FormClose();
}

// These are called later from MonitorSetup and ScaleClick; an empty function makes those methods
// skip the dialog and use the stored values as they are.
void TMoni::setMeterDialogs(std::function<void()> meterSelection, std::function<void()> signalScaling)
{
    m_meterSelection = std::move(meterSelection);
    m_signalScaling = std::move(signalScaling);
}

void TMoni::wireControls()
{
    MonitorPanelLoop *loop = m_loop.get();
    // One handler serves both the button and the menu action, so both wait on m_clicks the same
    // way. Stop and Close are connected straight to the loop, without that wait.
    const LineClicks::Handler start = m_clicks.slot("Start", [loop] { loop->StartBClick(); });
    connect(m_ui.Start1, &QPushButton::clicked, loop, start);
    connect(m_ui.StartB, &QAction::triggered, loop, start);
    connect(m_ui.Stop1, &QPushButton::clicked, loop, &MonitorPanelLoop::STOPBClick);
    connect(m_ui.StopB, &QAction::triggered, loop, &MonitorPanelLoop::STOPBClick);
    connect(m_ui.CloseButton, &QPushButton::clicked, loop, &MonitorPanelLoop::ExitButtonClick);
    connect(m_ui.Exit1, &QAction::triggered, loop, &MonitorPanelLoop::ExitButtonClick);
    connect(m_ui.DigitalOperator1, &QAction::triggered, loop,
            m_clicks.slot("Keypad", [loop] { loop->DigitalOperator1Click(); }));
    connect(m_ui.DemoButton, &QPushButton::clicked, this, &TMoni::DemoModeClick);
    connect(m_ui.DemoMode, &QAction::triggered, this, &TMoni::DemoModeClick);
    connect(m_ui.DemoTimer, &QTimer::timeout, this, &TMoni::DemoTimerTimer);
    connect(m_ui.Timer1, &QTimer::timeout, this, &TMoni::Timer1Timer);
    connect(m_ui.ScanNetw, &QAction::triggered, this, m_clicks.slot("ScanNetw", [this] { ScanNetwClick(); }));
    connect(m_ui.SHOWNW, &QAction::triggered, this, m_clicks.slot("SHOWNW", [this] { SHOWNWClick(); }));
    // The help viewer asks nothing and holds nothing: it opens at once, also during a step.
    connect(m_ui.HELP, &QAction::triggered, this, &TMoni::HELPClick);
    connect(m_ui.HelpButton, &QPushButton::clicked, this, &TMoni::HELPClick);
    // The caption and the status bar say online as soon as the link opens; a lost link is the
    // loop's to tell first (ShowLinkLost), ahead of its message.
    connect(&m_session, &DriveSession::linkOpened, this, &TMoni::showLinkState);
}

void TMoni::showLinkState()
{
    // A hidden window is not updated; FormShow sets the caption anyway when the window is next
    // shown.
    if (!isVisible())
        return;
    setWindowTitle(MonitorCaption(m_session.linkState().DriveOnline));
    Timer1Timer();
}

// ---- Lists ---------------------------------------------------------------------------------------

void TMoni::FillSignalLists()
{
    // notUsed becomes the first row that exists but is not monitored, and it tags the "NOT USED"
    // item. For example, if rows 0 and 1 are monitored and row 2 is not, the tag is 2. If every
    // row is monitored, or the table is empty, the tag stays -1.
    TableState &tables = Tables();
    int notUsed = -1;
    QList<QPair<QString, int>> items;
    for (int row = 0; row < tables.MonitorCount; ++row) {
        const PRM_REC *record = tables.MonitorTable.row(row);
        // A row with no record is neither listed nor considered for the "NOT USED" tag.
        if (!record)
            continue;
        if (IsMonitoredRow(tables, row))
            items.append({record->Title, row});
        else if (notUsed < 0)
            notUsed = row;
    }
    for (MeterWidgets &m : m_meters) {
        // The blocker keeps listeners of the box's signals from seeing the clear and the refill as
        // a change of choice.
        const QSignalBlocker block(m.MonSig);
        m.MonSig->clear();
        m.MonSig->addItem(QString::fromLatin1(kNotUsed), notUsed);
        for (const auto &item : items)
            m.MonSig->addItem(item.first, item.second);
        m.MonSig->setCurrentIndex(0);
    }
}

void TMoni::FillNodeLists(const QList<int> &addresses)
{
    for (MeterWidgets &m : m_meters) {
        m.Node->clear();
        if (addresses.isEmpty())
            m.Node->addItem(QString::fromLatin1(kNoNetwork));
        for (int address : addresses)
            m.Node->addItem(QStringLiteral("Node ") + QString::number(address).rightJustified(3, u'0'));
        m.Node->setCurrentIndex(0);
    }
}

MonitorSetupSelection TMoni::shownSetup() const
{
    // A missing box gives empty text and index -1. GetNum gives -1 when nothing usable is
    // selected.
    MonitorSetupSelection setup;
    for (int n = 1; n <= kMeterCount; ++n) {
        const std::size_t i = std::size_t(n - 1);
        const QComboBox *signal = signalBox(n);
        const QComboBox *node = nodeBox(n);
        setup.SignalTexts[i] = signal ? signal->currentText() : QString();
        setup.SignalRows[i] = GetNum(n);
        setup.NodeTexts[i] = node ? node->currentText() : QString();
        setup.NodeIndexes[i] = node ? node->currentIndex() : -1;
        setup.MeterKinds[i] = m_settings.MeterKind[i];
    }
    return setup;
}

bool TMoni::SelectSignal(int Meter, int Row)
{
    QComboBox *box = signalBox(Meter);
    // findData selects the first item whose tag equals Row.
    const int index = box ? box->findData(Row) : -1;
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

void TMoni::SelectNode(int Meter, int Index)
{
    // A meter number outside 1..kMeterCount is ignored.
    if (Meter >= 1 && Meter <= kMeterCount)
        m_meters[std::size_t(Meter - 1)].Node->setCurrentIndex(Index);
}

QComboBox *TMoni::signalBox(int Meter) const
{
    // Each of these accessors maps the 1-based meter number to the 0-based array and returns
    // nullptr outside 1..kMeterCount.
    return Meter >= 1 && Meter <= kMeterCount ? m_meters[std::size_t(Meter - 1)].MonSig : nullptr;
}

QComboBox *TMoni::nodeBox(int Meter) const
{
    return Meter >= 1 && Meter <= kMeterCount ? m_meters[std::size_t(Meter - 1)].Node : nullptr;
}

QLabel *TMoni::unitLabel(int Meter) const
{
    return Meter >= 1 && Meter <= kMeterCount ? m_meters[std::size_t(Meter - 1)].UnitLabel : nullptr;
}

QPushButton *TMoni::resetMaxButton(int Meter) const
{
    return Meter >= 1 && Meter <= kMeterCount ? m_meters[std::size_t(Meter - 1)].ResetMax : nullptr;
}

QWidget *TMoni::kindWidget(int Meter, int Kind) const
{
    if (Meter < 1 || Meter > kMeterCount)
        return nullptr;
    const MeterWidgets &m = m_meters[std::size_t(Meter - 1)];
    // DIGP is the frame that holds the digits and the LED bar, so that kind shows and hides as one
    // widget.
    switch (Kind) {
    case mkAngularGauge: return m.L;
    case mkSlidingScale: return m.LS;
    case mkLedDisplay: return m.DIGP;
    case mkStripChart: return m.CHART;
    case mkLinearGauge: return m.LN;
    default: return nullptr;
    }
}

// ---- Meters --------------------------------------------------------------------------------------

void TMoni::showMeter(int n)
{
    MeterWidgets &m = m_meters[std::size_t(n - 1)];
    // Pushes the current models into every widget, including the hidden kinds, so switching kind
    // shows values that are already current.
    const MeterInstruments &models = *m.models;
    // Disabled, each kind is greyed or blank: a stale value never looks like the drive's own.
    const bool live = !models.Stale;
    m.L->setModel(models.Gauge);
    m.L->setEnabled(live);
    m.LS->setModel(models.Sliding);
    m.LS->setEnabled(live && models.SlidingEnabled);
    m.DIG->setModel(models.Digits);
    m.DIGB->setModel(models.Bar);
    m.DIGP->setEnabled(live);
    m.CHART->setEnabled(live);
    m.LN->setModel(models.Linear);
    m.LN->setEnabled(live && models.LinearEnabled);
    m.V->setModel(models.Value);
    m.V->setEnabled(live && models.ValueEnabled);
}

void TMoni::showKind(int n)
{
    MeterWidgets &m = m_meters[std::size_t(n - 1)];
    const int kind = m_settings.MeterKind[std::size_t(n - 1)];
    // The reset button is hidden first, so an out-of-range kind leaves it hidden and leaves the
    // kind widgets as they were.
    m.ResetMax->setVisible(false);
    if (kind < 0 || kind >= kMeterKindCount)
        return;
    // kindWidget's result is dereferenced without a check, so every kind below kMeterKindCount
    // must map to a widget there.
    for (int k = 0; k < kMeterKindCount; ++k)
        kindWidget(n, k)->setVisible(k == kind);
    if (kind == mkAngularGauge)
        m.ResetMax->setVisible(true);
}

void TMoni::MonitorSetup(int Meter)
{
    if (Meter < 1 || Meter > kMeterCount)
        return;
    // SelectedMeter tells the selection dialog which meter it edits. The dialog runs before the
    // settings are written and applied.
    m_settings.SelectedMeter = Meter;
    if (m_units.Monitor.ShowMeterDialog && m_meterSelection)
        m_meterSelection();
    WriteMeterSettings(m_registry, m_settings, Meter);
    const std::size_t i = std::size_t(Meter - 1);
    MeterWidgets &m = m_meters[i];
    m.models->Digits.setColour(MeterLedColourValue(m_settings.MeterLedColour[i]));
    m.DIG->setModel(m.models->Digits);
    m.models->Chart->setChannelColour(0, MeterTraceChartColour(m_settings.MeterTraceColour[i]));
    // Axes are reset for all meters because the dialog may have changed this meter's time span.
    SetChartTimeAxes();
    showKind(Meter);
}

void TMoni::ReadMeterSettings()
{
    // The q740:: qualifier calls the free function that loads the registry, not this member, which
    // would call itself.
    q740::ReadMeterSettings(m_registry, m_settings);
    for (int n = 1; n <= kMeterCount; ++n) {
        showKind(n);
        MeterWidgets &m = m_meters[std::size_t(n - 1)];
        m.models->Digits.setColour(MeterLedColourValue(m_settings.MeterLedColour[std::size_t(n - 1)]));
        m.DIG->setModel(m.models->Digits);
        m.models->Chart->setChannelColour(0, MeterTraceChartColour(m_settings.MeterTraceColour[std::size_t(n - 1)]));
    }
}

void TMoni::btnResetMaxClick(int Meter)
{
    if (Meter < 1 || Meter > kMeterCount)
        return;
    MeterWidgets &m = m_meters[std::size_t(Meter - 1)];
    // Only the angular gauge shows the max hold, so it is the only widget given the new model.
    ResetMaxHold(*m.models);
    m.L->setModel(m.models->Gauge);
}

void TMoni::colourSignalBox(int n)
{
    MeterWidgets &m = m_meters[std::size_t(n - 1)];
    const bool selected = SignalIsSelected(n);
    // Index 0 is "NOT USED", so only a real signal turns yellow. The style sheet also covers the
    // disabled state, so the colour stays when the loop disables the boxes.
    const ColorValue background = selected ? Colors::kYellow : Colors::kSignalBoxLight;
    m.MonSig->setStyleSheet(QStringLiteral("QComboBox, QComboBox:disabled { background-color: %1; color: black; }")
                                .arg(colorFromValue(background).name()));
    m.models->Value.setBackground(background);
    m.models->Value.setTextColour(selected ? Colors::kBlack : Colors::kGray);
    m.V->setModel(m.models->Value);
}

void TMoni::MonSigChange(int Meter)
{
    if (Meter < 1 || Meter > kMeterCount)
        return;
    // A new signal drops the maximum held for the previous one.
    btnResetMaxClick(Meter);
    colourSignalBox(Meter);
}

void TMoni::ScaleClick(int Meter)
{
    if (Meter < 1 || Meter > kMeterCount)
        return;
    ScalingUnitState &scaling = m_units.Scl;
    // ScaleMeter tells the scaling dialog which meter it edits.
    scaling.ScaleMeter = Meter;
    if (m_signalScaling)
        m_signalScaling();
    // The next update of the meter uses the scaling as the dialog left it.
    const std::size_t i = std::size_t(Meter - 1);
    // The active flag and maximum at index Meter-1 are copied even when no dialog is set, so the
    // meter always matches the stored scaling.
    setCustomScale(Meter, CustomScale{scaling.CustomScaleActive[i], CurrencyToDouble(scaling.CustomScaleMaximum[i])});
}

void TMoni::setCustomScale(int Meter, const CustomScale &scale)
{
    if (Meter >= 1 && Meter <= kMeterCount)
        m_meters[std::size_t(Meter - 1)].custom = scale;
}

// ---- IMonitorPanelView ---------------------------------------------------------------------------

int TMoni::GetNum(int Meter) const
{
    const QComboBox *box = signalBox(Meter);
    if (!box || box->currentIndex() < 0)
        return -1;
    bool ok = false;
    // Returns the item's tag, not its index: with FillSignalLists' items, "NOT USED" gives the
    // first unmonitored row, or -1. SignalIsSelected is therefore the test for a real choice.
    const int row = box->currentData().toInt(&ok);
    return ok ? row : -1;
}

bool TMoni::SignalIsSelected(int Meter) const
{
    const QComboBox *box = signalBox(Meter);
    // Index 0 is the "NOT USED" item, so only later items count as selected.
    return box && box->currentIndex() > 0;
}

QString TMoni::NodeText(int Meter) const
{
    return Meter >= 1 && Meter <= kMeterCount ? m_meters[std::size_t(Meter - 1)].Node->currentText() : QString();
}

void TMoni::SetSignalBoxesEnabled(bool Enabled)
{
    for (MeterWidgets &m : m_meters)
        m.MonSig->setEnabled(Enabled);
}

void TMoni::SetKeypadMenuEnabled(bool Enabled)
{
    m_ui.DigitalOperator1->setEnabled(Enabled);
}

void TMoni::ShowMonitorPage()
{
    m_ui.MonitorSelection->setCurrentWidget(m_ui.MonitorPage);
}

void TMoni::SetChartTimeAxes()
{
    // One shared "now" makes all charts' time axes end at the same instant.
    const TDateTime now = NowDayTime();
    for (int n = 1; n <= kMeterCount; ++n)
        SetChartTimeAxis(*m_meters[std::size_t(n - 1)].models->Chart, m_settings.MeterTimeSpan[std::size_t(n - 1)],
                         now);
}

void TMoni::ResetAllGauges()
{
    for (int n = 1; n <= kMeterCount; ++n) {
        // Each meter's models are reset, then pushed to its widgets at once rather than at the
        // next refresh.
        ResetMeter(*m_meters[std::size_t(n - 1)].models);
        showMeter(n);
    }
}

void TMoni::ShowUnitTexts()
{
    TableState &tables = Tables();
    for (int n = 1; n <= kMeterCount; ++n) {
        MeterWidgets &m = m_meters[std::size_t(n - 1)];
        const int row = GetNum(n);
        // An unmonitored row, or -1, gives an empty unit text.
        const QString unit = IsMonitoredRow(tables, row) ? GetSignalUnitText(tables.MonitorTable, row, false)
                                                          : QString();
        // Skips meters whose model text and label already match, so an unchanged unit does not
        // reload the gauge model on every pass.
        if (unit == m.models->UnitText && unit == m.UnitLabel->text())
            continue;
        SetUnitText(n, unit);
    }
}

void TMoni::UpdateMeter(int Meter, PreparedSignal &Prepared)
{
    if (Meter < 1 || Meter > kMeterCount)
        return;
    MeterWidgets &m = m_meters[std::size_t(Meter - 1)];
    // Only the models change here. The widgets take them when the RefreshLimiter fires, which
    // keeps redraws at screen rates however often the loop updates.
    q740::UpdateMeter(*m.models, Prepared, m.custom, NowDayTime(),
                      TimeSpanDays(m_settings.MeterTimeSpan[std::size_t(Meter - 1)]));
    m.refresh->request();
}

void TMoni::ShowLinkLost()
{
    // The caption and status bar change first, for demo and live data alike.
    showLinkState();
    // The demonstration's values come from no link.
    if (DemoRunning())
        return;
    for (int n = 1; n <= kMeterCount; ++n) {
        // Stale makes showMeter grey or blank every kind, so old values never look current.
        m_meters[std::size_t(n - 1)].models->Stale = true;
        // At once, not at the next refresh: a message about the loss may follow straight away.
        showMeter(n);
    }
}

void TMoni::CloseWindow()
{
    close();
}

bool TMoni::DemoRunning() const
{
    // The demonstration counts as running exactly while its timer is active; DemoTimerActive reads
    // the same state.
    return m_ui.DemoTimer->isActive();
}

void TMoni::StopDemo()
{
    if (DemoRunning())
        m_demo.Stop();
    else
        m_ui.DemoTimer->stop();
}

// ---- IMonitorDemoView ----------------------------------------------------------------------------

void TMoni::SelectSignalItem(int Meter, int Index)
{
    if (QComboBox *box = signalBox(Meter))
        box->setCurrentIndex(Index);
}

void TMoni::ClearUnitTexts()
{
    for (int n = 1; n <= kMeterCount; ++n)
        SetUnitText(n, QString());
}

void TMoni::SetUnitText(int Meter, const QString &Text)
{
    if (Meter < 1 || Meter > kMeterCount)
        return;
    MeterWidgets &m = m_meters[std::size_t(Meter - 1)];
    // The model's text, the gauge dial and the label are kept equal; ShowUnitTexts compares the
    // first and the last to skip unchanged meters.
    m.models->UnitText = Text;
    m.models->Gauge.setDialText(Text);
    m.UnitLabel->setText(Text);
    m.L->setModel(m.models->Gauge);
}

void TMoni::StartDemoTimer()
{
    m_ui.DemoTimer->start();
}

void TMoni::StopDemoTimer()
{
    m_ui.DemoTimer->stop();
}

bool TMoni::DemoTimerActive() const
{
    return m_ui.DemoTimer->isActive();
}

bool TMoni::LoopRunning() const
{
    return m_loop->Running();
}

void TMoni::StopMonitoring()
{
    m_loop->STOPBClick();
}

// ---- Life of the window --------------------------------------------------------------------------

void TMoni::ShowModal()
{
    // exec blocks with a local event loop until done ends the dialog.
    exec();
}

void TMoni::fixSize()
{
    // The panel's size, or less on a screen without room for it.
    const QSize room = ScreenFit::room(this);
    // Each side is limited on its own. A screen narrower than kMonitorWindowWidth shrinks only the
    // width, and the height stays kMonitorWindowHeight if there is room.
    setFixedSize(std::min(kMonitorWindowWidth, room.width()), std::min(kMonitorWindowHeight, room.height()));
}

void TMoni::FormShow()
{
    const LinkState &link = m_session.linkState();
    const bool online = link.DriveOnline;
    // 1.
    m_demo.ClearRunning();
    fixSize();
    ShowMonitorPage();
    // 2. 3.
    m_session.LogEvent(QString::fromLatin1(MonitorWindowText::Activated));
    setWindowTitle(MonitorCaption(online));
    // 4. 5.
    setNoNetwork();
    const bool multiDrop = m_session.IsMultiDrop();
    // Scan and tree are offered only in multi-drop mode; otherwise the node boxes keep "No
    // Network".
    m_ui.ScanNetw->setEnabled(multiDrop);
    m_ui.SHOWNW->setEnabled(multiDrop);
    if (multiDrop) {
        if (link.NetworkScanned) {
            fillNodeBoxes();
        } else if (online) {
            PromptRequest question;
            question.text = QString::fromLatin1(LoopStatusText::NotScanned);
            question.icon = PromptIcon::Question;
            question.buttons = PromptButton::Yes | PromptButton::No;
            if (prompt().ask(question) == PromptButton::Yes) {
                m_hooks.scanNetwork();
                // The scan may fail, so the scanned flag is checked again before the node boxes
                // are filled.
                if (m_session.linkState().NetworkScanned)
                    fillNodeBoxes();
                else
                    setNoNetwork();
            }
        }
    }
    // 6.
    for (MeterWidgets &m : m_meters)
        m.ResetMax->setVisible(false);
    // 7.
    if (!m_loop->Running()) {
        ReadMeterSettings();
        if (mainFormState().MainFormReady) {
            if (!refillSignalBoxes())
                return;
            SetSignalBoxesEnabled(true);
            ClearUnitTexts();
        }
        if (m_session.polling().OfflineDemoMode) {
            m_ui.DemoMode->setEnabled(true);
        } else {
            m_ui.DemoMode->setEnabled(false);
            ResetCurrentMaxima();
        }
    }
    // 8. 9.
    SetChartTimeAxes();
    raise();
    for (int n = 1; n <= kMeterCount; ++n)
        MonSigChange(n);
}

bool TMoni::refillSignalBoxes()
{
    MonitorUnitState &unit = m_units.Monitor;
    const quint16 version = driveState().SelectedFlashNo;
    QList<QComboBox *> boxes;
    for (MeterWidgets &m : m_meters)
        boxes << m.MonSig;
    // Same software version: the current indexes are kept and restored after the refill, by
    // position, when the refill offers anything. The method returns true even when the refill is
    // empty. For example, LastFilledFlashNo 3 with version 3 keeps the choices, while version 4
    // resets every box to index 0.
    if (version == unit.LastFilledFlashNo) {
        std::array<int, kMeterCount> kept{};
        for (int n = 0; n < kMeterCount; ++n)
            kept[std::size_t(n)] = boxes[n]->currentIndex();
        if (FillSignalComboBoxes(boxes, true, m_prompt) > 0) {
            for (int n = 0; n < kMeterCount; ++n)
                boxes[n]->setCurrentIndex(kept[std::size_t(n)]);
        }
        return true;
    }
    // On failure LastFilledFlashNo is not updated, so the next show tries the refill again.
    if (FillSignalComboBoxes(boxes, true, m_prompt) < 1) {
        SetSignalBoxesEnabled(false);
        return false;
    }
    unit.LastFilledFlashNo = version;
    for (QComboBox *box : boxes)
        box->setCurrentIndex(0);
    return true;
}

void TMoni::setNoNetwork()
{
    FillNodeLists({});
}

void TMoni::fillNodeBoxes()
{
    // The items come from the last scan, and each meter's starting choice from
    // m_units.Monitor.NodeIndex.
    const MonitorNodeBoxes boxes = FillMonitorNodeBoxes(m_session.linkState(), m_units.Monitor.NodeIndex);
    for (int n = 1; n <= kMeterCount; ++n) {
        QComboBox *box = nodeBox(n);
        box->clear();
        box->setEnabled(true);
        box->addItems(boxes.Items);
        box->setCurrentIndex(boxes.Selected[std::size_t(n - 1)]);
    }
}

void TMoni::Timer1Timer()
{
    const bool online = m_session.linkState().DriveOnline;
    // Panel 1 shows the link state only; panel 2 combines demo, loop and link state.
    m_ui.StatusPanel1->setText(QString::fromLatin1(online ? LoopStatusText::Online : LoopStatusText::Offline));
    m_ui.StatusPanel2->setText(MonitorStatusText(m_demo.Running(), m_loop->Running(), online));
}

void TMoni::ScanNetwClick()
{
    // The node boxes are disabled during the scan and re-enabled after it. A failed scan leaves
    // their items unchanged.
    for (MeterWidgets &m : m_meters)
        m.Node->setEnabled(false);
    m_hooks.scanNetwork();
    if (m_session.linkState().NetworkScanned)
        fillNodeBoxes();
    for (MeterWidgets &m : m_meters)
        m.Node->setEnabled(true);
}

void TMoni::SHOWNWClick()
{
    // The tree is shown for viewing: no node is picked from it.
    m_hooks.showNetworkTree();
}

void TMoni::HELPClick()
{
    m_hooks.getHelp(QString::fromLatin1(HelpTopics::kMonitorPanel));
}

void TMoni::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as the window system restoring the window, do not rerun FormShow;
    // only shows the program asks for do.
    if (!event->spontaneous())
        FormShow();
}

void TMoni::closeEvent(QCloseEvent *event)
{
    // The close box stops the loop first.
    m_loop->FormCloseQuery();
    QDialog::closeEvent(event);
}

void TMoni::done(int result)
{
    // Every way out (Close, Exit, Escape, the title bar's close box) passes here.
    m_loop->FormCloseQuery();
    m_loop->FormClose();
    m_ui.DemoTimer->stop();
    QDialog::done(result);
}

void TMoni::changeEvent(QEvent *event)
{
    // m_minimise sees each change event before the dialog's own handling.
    m_minimise.changeEvent(this, event);
    QDialog::changeEvent(event);
}

// ---- The monitor report --------------------------------------------------------------------------

void TMoni::attachReport(IWaiter &waiter, IPrintDialog &printDialog, ISettingsStore &store)
{
    m_report = std::make_unique<WindowReportCommands>(
        MonitorReport::commandTexts(), [this] { return MonitorReport::prepare(reportState()); }, m_prompt, waiter,
        printDialog, this);
    // The "Export / E-Mail" page is the report's own.
    QTabWidget *pages = m_ui.MonitorSelection;
    // The index is read before removeTab, so the report's page takes the placeholder's tab
    // position.
    const int index = pages->indexOf(m_ui.ExportPage);
    m_report->setClickRoute(
        [this](const char *name, const std::function<void()> &handler) { m_clicks.run(name, handler); });
    QWidget *page = m_report->buildPage();
    pages->removeTab(index);
    // The placeholder is deleted, and m_ui.ExportPage is pointed at the new page so later lookups
    // find it.
    delete m_ui.ExportPage;
    pages->insertTab(index, page, QStringLiteral("Export / E-Mail"));
    m_ui.ExportPage = page;

    // Exports and prints to a file start where the program's report outputs last went, and the
    // panel says where each went.
    const auto folders = [store = &store] { return OutputFolders(store); };
    m_report->setFolders(
        [folders](const QString &name) { return folders().proposedPath(OutputFolders::Kind::Export, name); },
        [folders](const QString &file) { folders().remember(OutputFolders::Kind::Export, file); });
    m_report->setPrintFiles([folders](const QString &name) { return folders().printFileProposal(name); },
                            [folders](const QString &file) { folders().rememberPrint(file); });
    // The report's output messages are shown through the panel's prompt.
    connect(m_report.get(), &WindowReportCommands::outputWritten, this, [this](const QString &text) {
        this->prompt().inform(text);
    });

    WindowReportCommands *report = m_report.get();
    m_ui.Preview->setToolTip(report->texts().previewHint);
    m_ui.Print->setToolTip(report->texts().printHint);
    // The buttons and the menu items share the same handlers.
    const LineClicks::Handler preview = m_clicks.slot("Preview", [report] { report->PreviewClick(); });
    const LineClicks::Handler print = m_clicks.slot("Print", [report] { report->PrintClick(); });
    connect(m_ui.Preview, &QPushButton::clicked, report, preview);
    connect(m_ui.Print, &QPushButton::clicked, report, print);
    connect(m_ui.Printpreview1, &QAction::triggered, report, preview);
    connect(m_ui.print1, &QAction::triggered, report, print);
}

MonitorReportState TMoni::reportState() const
{
    MonitorReportState state;
    for (int n = 1; n <= kMeterCount; ++n) {
        const MeterWidgets &m = m_meters[std::size_t(n - 1)];
        MonitorReportMeter &meter = state.Meters[std::size_t(n - 1)];
        meter.Signal = m.MonSig->currentText();
        meter.Node = m.Node->currentText();
        const ValueDisplayModel &value = m.models->Value;
        meter.Value = value.value();
        meter.Precision = value.precision();
        // The display puts a blank before its units; the report puts its own.
        meter.Units = value.unitsText().trimmed();
    }
    state.MultiDrop = m_session.IsMultiDrop();
    // The header depends on the link state and on whether the demonstration is running.
    state.Header = ReportHeader::current(m_session.linkState().DriveOnline, DemoRunning());
    return state;
}

} // namespace q740
