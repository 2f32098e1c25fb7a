/*
 * Builds the monitor window: four meters in a two-by-two grid, an empty export tab,
 * Start/Stop/Open/Save/Close buttons and a Control menu. Each meter has a signal box, a node box,
 * a unit label, five instrument widgets stacked in one cell of which showKind shows one, a value
 * display and buttons. Start, stop, close, exit and keypad go to MonitorPanelLoop, which is given
 * this window; the methods below under IMonitorPanelView are its view. A meter's state lives in
 * its MeterInstruments models, and widgets show copies, so each model change is followed by
 * setModel. m_settings holds kind, colours and time span per meter and is exchanged with
 * m_registry.
 */
#include "monitor/TMoni.h"

#include "foundation/instruments/AngularGauge.h"
#include "foundation/instruments/ColorConversion.h"
#include "foundation/instruments/LedBar.h"
#include "foundation/instruments/LinearGauge.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "foundation/instruments/SlidingScale.h"
#include "foundation/instruments/ValueDisplay.h"
#include "model/SignalValues.h"
#include "model/VarDriveState.h"
#include "monitor/DayTime.h"
#include "monitor/MonitorPanelSetupHost.h"
#include "monitor/MonitorSetupCommands.h"
#include "monitor/MonitoringUnits.h"
#include "monitor/StripChart.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace q740 {

namespace {

// Builds names such as "MonSig3" from a stem and the meter number.
QString meterName(const char *stem, int n)
{
    return QString::fromLatin1(stem) + QString::number(n);
}

} // namespace

TMoni::TMoni(DriveSession &session, ISettingsStore *store, OperatorPanelController *keypad, IPrompt *prompt,
             QWidget *parent)
    : QWidget(parent),
      m_session(session),
      m_registry(this, store),
      m_settings(monitoringUnits().MoniSet.Meters)
{
    // The registry's path and section are set before anything reads or writes meter settings.
    setObjectName(QStringLiteral("Moni"));
    setWindowTitle(QString::fromLatin1(kCaption));
    m_registry.setObjectName(QStringLiteral("REGIST"));
    m_registry.setPath(QString::fromLatin1(kMeterSettingsPath));
    m_registry.setSection(QString::fromLatin1(kMeterSettingsSection));

    auto *menuBar = new QMenuBar(this);
    QMenu *control = menuBar->addMenu(QStringLiteral("&Control"));
    QAction *startB = control->addAction(QStringLiteral("Monitor On"));
    startB->setObjectName(QStringLiteral("StartB"));
    // The menu actions and the buttons below go to the same loop slots, so F6 and F7 act like
    // "Monitor On" and "Monitor Off".
    startB->setShortcut(Qt::Key_F6);
    QAction *stopB = control->addAction(QStringLiteral("Monitor Off"));
    stopB->setObjectName(QStringLiteral("StopB"));
    stopB->setShortcut(Qt::Key_F7);
    m_keypadAction = control->addAction(QStringLiteral("&Keypad"));
    m_keypadAction->setObjectName(QStringLiteral("DigitalOperator1"));
    m_keypadAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
    // Stays disabled until the loop calls SetKeypadMenuEnabled.
    m_keypadAction->setEnabled(false);
    control->addSeparator();
    QAction *exit1 = control->addAction(QStringLiteral("E&xit"));
    exit1->setObjectName(QStringLiteral("Exit1"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("MonitorSelection"));
    auto *monitorPage = new QWidget;
    auto *grid = new QGridLayout(monitorPage);
    grid->setContentsMargins(4, 4, 4, 4);
    // Meter n goes to row (n-1)/2 and column (n-1)%2, so meter 3 sits at row 1, column 0.
    for (int n = 1; n <= kMeterCount; ++n)
        grid->addWidget(buildMeter(n), (n - 1) / 2, (n - 1) % 2);
    m_pages->addTab(monitorPage, QStringLiteral("Monitor"));
    m_pages->addTab(new QWidget, QStringLiteral("Export / E-Mail"));

    m_start = new QPushButton(QStringLiteral("Monitor On"));
    m_start->setObjectName(QStringLiteral("Start1"));
    m_stop = new QPushButton(QStringLiteral("Monitor Off"));
    m_stop->setObjectName(QStringLiteral("Stop1"));
    m_close = new QPushButton(QStringLiteral("Close"));
    m_close->setObjectName(QStringLiteral("CloseButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_start);
    buttons->addWidget(m_stop);
    buttons->addStretch(1);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    // The loop is created only after every widget it may touch exists.
    m_loop = std::make_unique<MonitorPanelLoop>(session, *this, keypad, prompt);
    connect(m_start, &QPushButton::clicked, m_loop.get(), &MonitorPanelLoop::StartBClick);
    connect(startB, &QAction::triggered, m_loop.get(), &MonitorPanelLoop::StartBClick);
    connect(m_stop, &QPushButton::clicked, m_loop.get(), &MonitorPanelLoop::STOPBClick);
    connect(stopB, &QAction::triggered, m_loop.get(), &MonitorPanelLoop::STOPBClick);
    connect(m_close, &QPushButton::clicked, m_loop.get(), &MonitorPanelLoop::ExitButtonClick);
    connect(exit1, &QAction::triggered, m_loop.get(), &MonitorPanelLoop::ExitButtonClick);
    connect(m_keypadAction, &QAction::triggered, m_loop.get(), &MonitorPanelLoop::DigitalOperator1Click);

    // The setup file commands and their two buttons beside "Monitor On" and "Monitor Off".
    m_setupHost = std::make_unique<MonitorPanelSetupHost>(*this);
    m_setupFiles = std::make_unique<MonitorSetupCommands>(*m_setupHost, session.linkState(), prompt);
    auto *openFile = new QPushButton(QStringLiteral("Open"));
    openFile->setObjectName(QStringLiteral("OpenFile"));
    openFile->setToolTip(QStringLiteral("Open Configuration File"));
    auto *saveFile = new QPushButton(QStringLiteral("Save"));
    saveFile->setObjectName(QStringLiteral("SaveFile"));
    saveFile->setToolTip(QStringLiteral("Save Signal Selection"));
    // Open and Save are inserted right after "Monitor Off", in that order.
    buttons->insertWidget(buttons->indexOf(m_stop) + 1, openFile);
    buttons->insertWidget(buttons->indexOf(openFile) + 1, saveFile);
    connect(openFile, &QPushButton::clicked, this, [this] { m_setupFiles->Loadsetup1Click(); });
    connect(saveFile, &QPushButton::clicked, this, [this] { m_setupFiles->Savesetup1Click(); });

    // Each signal box starts on the "not used" entry, and each node box on the no-network entry.
    FillSignalLists();
    FillNodeLists({});
    // The start values drawn once on every meter.
    for (int n = 1; n <= kMeterCount; ++n) {
        // A default PreparedSignal draws each meter's starting values.
        PreparedSignal start;
        UpdateMeter(n, start);
        showKind(n);
        colourSignalBox(n);
    }
    resize(1000, 720);
}

TMoni::~TMoni()
{
    // The loop is also told to close here, besides in closeEvent.
    m_loop->FormClose();
}

QWidget *TMoni::buildMeter(int n)
{
    // n is one-based, from 1 to kMeterCount.
    MeterWidgets &m = m_meters[std::size_t(n - 1)];
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 4, 4, 4);

    m.MonSig = new QComboBox;
    m.MonSig->setObjectName(meterName("MonSig", n));
    m.Node = new QComboBox;
    m.Node->setObjectName(meterName("Node", n));
    m.Node->setMinimumWidth(100);
    m.UnitLabel = new QLabel;
    // Unit label names come from a fixed table because their spelling differs from meter to meter.
    static const char *const kUnitLabels[kMeterCount] = {"LN1Label1", "LN2Label1", "LN3LABEL1", "LN4LABEL1"};
    m.UnitLabel->setObjectName(QString::fromLatin1(kUnitLabels[n - 1]));
    m.UnitLabel->setMinimumWidth(40);
    auto *choice = new QHBoxLayout;
    choice->addWidget(m.MonSig, 3);
    choice->addWidget(m.UnitLabel);
    choice->addWidget(m.Node, 1);
    layout->addLayout(choice);

    m.CHART = new StripChart(1);
    m.CHART->setObjectName(QStringLiteral("CHART0%1").arg(n));
    // The models hold a pointer to the chart widget's own model, so chart changes through
    // models->Chart need no setModel, unlike the instruments in showMeter.
    m.models = std::make_unique<MeterInstruments>(&m.CHART->model());
    m.models->Chart->setChannelTitle(0, QString());
    m.models->Chart->setLegendShown(false);
    m.models->Chart->setYTitle(QString());

    m.L = new AngularGauge;
    m.L->setObjectName(meterName("L", n));
    m.ResetMax = new QPushButton(QStringLiteral("Reset Max"));
    m.ResetMax->setObjectName(meterName("btnResetMax", n));
    m.LS = new SlidingScale;
    m.LS->setObjectName(meterName("LS", n));
    m.DIGP = new QFrame;
    m.DIGP->setObjectName(QStringLiteral("DIG%1P").arg(n));
    m.DIG = new SevenSegmentDisplay;
    m.DIG->setObjectName(meterName("DIG", n));
    m.DIGB = new LedBar;
    m.DIGB->setObjectName(QStringLiteral("DIG%1B").arg(n));
    auto *digits = new QVBoxLayout(m.DIGP);
    digits->addWidget(m.DIG, 3);
    digits->addWidget(m.DIGB, 1);
    m.LN = new LinearGauge;
    m.LN->setObjectName(meterName("LN", n));

    auto *meters = new QGridLayout;
    // All five instruments share cell 0,0 of the grid; showKind hides all but the meter's kind.
    for (QWidget *w : {static_cast<QWidget *>(m.L), static_cast<QWidget *>(m.LS), static_cast<QWidget *>(m.DIGP),
                       static_cast<QWidget *>(m.CHART), static_cast<QWidget *>(m.LN)}) {
        w->setMinimumHeight(180);
        meters->addWidget(w, 0, 0);
    }
    layout->addLayout(meters, 1);

    m.V = new ValueDisplay;
    m.V->setObjectName(meterName("V", n));
    m.V->setMinimumHeight(28);
    m.SetScale = new QPushButton(QStringLiteral("Set Scale"));
    m.SetScale->setObjectName(meterName("SetScale", n));
    m.MeterType = new QPushButton(QStringLiteral("Type"));
    m.MeterType->setObjectName(QStringLiteral("btnMeterType0%1").arg(n));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m.V, 2);
    bottom->addWidget(m.ResetMax);
    bottom->addWidget(m.SetScale);
    bottom->addWidget(m.MeterType);
    layout->addLayout(bottom);

    // Each lambda captures n, so one set of slots serves all four meters.
    connect(m.ResetMax, &QPushButton::clicked, this, [this, n] { btnResetMaxClick(n); });
    connect(m.SetScale, &QPushButton::clicked, this, [this, n] { ScaleClick(n); });
    connect(m.MeterType, &QPushButton::clicked, this, [this, n] { emit meterTypeRequested(n); });
    // This also fires when the index is set in code, such as by SelectSignal; FillSignalLists
    // blocks it while refilling.
    connect(m.MonSig, &QComboBox::currentIndexChanged, this, [this, n] { MonSigChange(n); });
    return frame;
}

// ---- Lists ---------------------------------------------------------------------------------------

void TMoni::FillSignalLists()
{
    TableState &tables = Tables();
    // Stores the first unmonitored row as the data of the "not used" entry, or -1 if every row is
    // monitored.
    int notUsed = -1;
    QList<QPair<QString, int>> items;
    for (int row = 0; row < tables.MonitorCount; ++row) {
        const PRM_REC *record = tables.MonitorTable.row(row);
        if (!record)
            continue;
        // Monitored rows are listed by title with the row as item data, so SelectSignal and GetNum
        // work by row, not by list position.
        if (IsMonitoredRow(tables, row))
            items.append({record->Title, row});
        else if (notUsed < 0)
            notUsed = row;
    }
    for (MeterWidgets &m : m_meters) {
        // Blocked so the refill does not run MonSigChange for each meter.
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

bool TMoni::SelectSignal(int Meter, int Row)
{
    QComboBox *box = signalBox(Meter);
    // False for a meter outside 1..kMeterCount or a row not in the list; the box is then left
    // unchanged.
    const int index = box ? box->findData(Row) : -1;
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

void TMoni::SelectNode(int Meter, int Index)
{
    if (Meter >= 1 && Meter <= kMeterCount)
        m_meters[std::size_t(Meter - 1)].Node->setCurrentIndex(Index);
}

QComboBox *TMoni::signalBox(int Meter) const
{
    return Meter >= 1 && Meter <= kMeterCount ? m_meters[std::size_t(Meter - 1)].MonSig : nullptr;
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
    const MeterInstruments &models = *m.models;
    m.L->setModel(models.Gauge);
    m.LS->setModel(models.Sliding);
    m.LS->setEnabled(models.SlidingEnabled);
    m.DIG->setModel(models.Digits);
    m.DIGB->setModel(models.Bar);
    m.LN->setModel(models.Linear);
    m.LN->setEnabled(models.LinearEnabled);
    m.V->setModel(models.Value);
    m.V->setEnabled(models.ValueEnabled);
}

void TMoni::showKind(int n)
{
    MeterWidgets &m = m_meters[std::size_t(n - 1)];
    // With a kind out of range the instruments keep their current visibility and Reset Max stays
    // hidden.
    const int kind = m_settings.MeterKind[std::size_t(n - 1)];
    m.ResetMax->setVisible(false);
    if (kind < 0 || kind >= kMeterKindCount)
        return;
    for (int k = 0; k < kMeterKindCount; ++k)
        kindWidget(n, k)->setVisible(k == kind);
    // Reset Max is shown only with the angular gauge, the instrument whose model it resets.
    if (kind == mkAngularGauge)
        m.ResetMax->setVisible(true);
}

void TMoni::MonitorSetup(int Meter)
{
    if (Meter < 1 || Meter > kMeterCount)
        return;
    // SelectedMeter is set first so the written settings name this meter.
    m_settings.SelectedMeter = Meter;
    // The meter selection dialog, while ShowMeterDialog is set, edits the settings here.
    WriteMeterSettings(m_registry, m_settings, Meter);
    const std::size_t i = std::size_t(Meter - 1);
    MeterWidgets &m = m_meters[i];
    // After the dialog, the meter's LED and trace colours are applied, all time axes are reset and
    // the kind is shown.
    m.models->Digits.setColour(MeterLedColourValue(m_settings.MeterLedColour[i]));
    m.DIG->setModel(m.models->Digits);
    m.models->Chart->setChannelColour(0, MeterTraceChartColour(m_settings.MeterTraceColour[i]));
    SetChartTimeAxes();
    showKind(Meter);
}

void TMoni::ReadMeterSettings()
{
    // Qualified to reach the free function of the same name, not this member.
    q740::ReadMeterSettings(m_registry, m_settings);
    for (int n = 1; n <= kMeterCount; ++n) {
        showKind(n);
        MeterWidgets &m = m_meters[std::size_t(n - 1)];
        // Colours are applied to the models and then pushed to the LED widget; the chart shares
        // its model.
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
    // Clears the max hold in the models, then shows the gauge again.
    ResetMaxHold(*m.models);
    m.L->setModel(m.models->Gauge);
}

void TMoni::colourSignalBox(int n)
{
    MeterWidgets &m = m_meters[std::size_t(n - 1)];
    const bool selected = SignalIsSelected(n);
    // A selected signal gets yellow with black text and "not used" a light colour with gray text.
    // The style sheet also covers the disabled state, so the colour stays while the boxes are
    // disabled.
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
    // A new signal clears the max hold, so the old signal's peak is not kept.
    btnResetMaxClick(Meter);
    colourSignalBox(Meter);
}

void TMoni::ScaleClick(int Meter)
{
    emit scaleRequested(Meter);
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
    // Returns the row stored with the entry. For "not used" that is the first unmonitored row or
    // -1, and it is also -1 for a bad meter or an empty box.
    if (!box || box->currentIndex() < 0)
        return -1;
    bool ok = false;
    const int row = box->currentData().toInt(&ok);
    return ok ? row : -1;
}

bool TMoni::SignalIsSelected(int Meter) const
{
    const QComboBox *box = signalBox(Meter);
    // Index 0 is "not used", so only later entries count as selected.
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
    m_keypadAction->setEnabled(Enabled);
}

void TMoni::ShowMonitorPage()
{
    m_pages->setCurrentIndex(0);
}

void TMoni::SetChartTimeAxes()
{
    // One time is used for all four charts so their axes line up.
    const TDateTime now = NowDayTime();
    for (int n = 1; n <= kMeterCount; ++n)
        SetChartTimeAxis(*m_meters[std::size_t(n - 1)].models->Chart, m_settings.MeterTimeSpan[std::size_t(n - 1)],
                         now);
}

void TMoni::ResetAllGauges()
{
    for (int n = 1; n <= kMeterCount; ++n) {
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
        // Only a monitored row has a unit; otherwise the label is cleared.
        const QString unit = IsMonitoredRow(tables, row) ? GetSignalUnitText(tables.MonitorTable, row, false)
                                                          : QString();
        // Skipped when both the model and the label already hold this unit, avoiding needless
        // setModel calls.
        if (unit == m.models->UnitText && unit == m.UnitLabel->text())
            continue;
        m.models->UnitText = unit;
        m.models->Gauge.setDialText(unit);
        m.UnitLabel->setText(unit);
        m.L->setModel(m.models->Gauge);
    }
}

void TMoni::UpdateMeter(int Meter, PreparedSignal &Prepared)
{
    if (Meter < 1 || Meter > kMeterCount)
        return;
    MeterWidgets &m = m_meters[std::size_t(Meter - 1)];
    // The meter's time span is passed to the model update in days.
    q740::UpdateMeter(*m.models, Prepared, m.custom, NowDayTime(),
                      TimeSpanDays(m_settings.MeterTimeSpan[std::size_t(Meter - 1)]));
    showMeter(Meter);
}

void TMoni::CloseWindow()
{
    close();
}

void TMoni::showEvent(QShowEvent *event)
{
    // Settings are reread on show only while the loop is not running, so a running session's meter
    // setup is not changed under it.
    if (!m_loop->Running())
        ReadMeterSettings();
    QWidget::showEvent(event);
}

void TMoni::closeEvent(QCloseEvent *event)
{
    // The close box stops the loop first.
    m_loop->FormCloseQuery();
    // The event is accepted whatever FormCloseQuery did, so the window always closes.
    m_loop->FormClose();
    event->accept();
}

} // namespace q740
