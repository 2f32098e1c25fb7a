// One meter of the monitor panel: its line on the "Signals" page (signal, value, unit, node) and its
// panel with the five instruments stacked, of which the meter kind shows one, and its buttons.

#include "monitor/panel/TMoni.h"

#include "foundation/instruments/AngularGauge.h"
#include "foundation/instruments/LedBar.h"
#include "foundation/instruments/LinearGauge.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "foundation/instruments/SlidingScale.h"
#include "foundation/instruments/ValueDisplay.h"
#include "monitor/RefreshLimiter.h"
#include "monitor/stripchart/StripChart.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace q740 {

namespace {

// Joins a stem and a meter number into an object name; for example, ("MonSig", 2) gives "MonSig2".
QString meterName(const char *stem, int n)
{
    return QString::fromLatin1(stem) + QString::number(n);
}

} // namespace

// Builds meter n, counted from 1. Its widgets go into m_meters[n - 1] and its Signals-page line
// into row n - 1 of m_ui.SignalGrid, and only the group box with the instruments and buttons is
// returned for the caller to place. n must lie in 1 .. kMeterCount, because it indexes m_meters
// and the name tables below.
QWidget *TMoni::buildMeter(int n)
{
    MeterWidgets &m = m_meters[std::size_t(n - 1)];
    auto *frame = new QGroupBox(QStringLiteral("Meter %1").arg(n));
    frame->setObjectName(QStringLiteral("MeterPanel%1").arg(n));
    // The limiter gets showMeter(n) as its callback, with n captured by value, so each meter's
    // limiter redraws only its own meter.
    m.refresh = new RefreshLimiter([this, n] { showMeter(n); }, RefreshLimiter::kDefaultIntervalMs, {}, this);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 4, 4, 4);

    // The meter's line of the "Signals" page.
    m.MonSig = new QComboBox;
    m.MonSig->setObjectName(meterName("MonSig", n));
    m.MonSig->setMinimumWidth(260);
    m.Node = new QComboBox;
    m.Node->setObjectName(meterName("Node", n));
    m.Node->setMinimumWidth(110);
    m.UnitLabel = new QLabel;
    // These names come from a table, not from meterName, so they keep the spelling the table gives
    // them.
    static const char *const kUnitLabels[kMeterCount] = {"LN1Label1", "LN2Label1", "LN3LABEL1", "LN4LABEL1"};
    m.UnitLabel->setObjectName(QString::fromLatin1(kUnitLabels[n - 1]));
    m.UnitLabel->setMinimumWidth(50);
    m.V = new ValueDisplay;
    m.V->setObjectName(meterName("V", n));
    m.V->setMinimumSize(160, 26);
    QGridLayout *signalGrid = m_ui.SignalGrid;
    // The columns of row n - 1 are: 0 caption, 1 signal list, 2 value, 3 unit, 4 node.
    signalGrid->addWidget(new QLabel(QStringLiteral("Meter %1:").arg(n)), n - 1, 0);
    signalGrid->addWidget(m.MonSig, n - 1, 1);
    signalGrid->addWidget(m.V, n - 1, 2);
    signalGrid->addWidget(m.UnitLabel, n - 1, 3);
    signalGrid->addWidget(m.Node, n - 1, 4);
    // Every meter sets the same stretches again, so the order in which the meters are built does
    // not change them.
    signalGrid->setColumnStretch(1, 2);
    signalGrid->setColumnStretch(2, 1);
    signalGrid->setColumnStretch(5, 1);

    // The chart has one channel. With a repaint interval above zero, StripChart routes its model's
    // changes through a RefreshLimiter instead of repainting on each one.
    m.CHART = new StripChart(1);
    m.CHART->setObjectName(QStringLiteral("CHART0%1").arg(n));
    m.CHART->setRepaintInterval(RefreshLimiter::kDefaultIntervalMs);
    // The instrument models are built on the chart's own model, so the chart draws whatever they
    // are fed. The chart's channel title, legend and Y title are cleared.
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
    // The digits take three parts of the height and the LED bar one.
    digits->addWidget(m.DIG, 3);
    digits->addWidget(m.DIGB, 1);
    m.LN = new LinearGauge;
    m.LN->setObjectName(meterName("LN", n));

    auto *meters = new QGridLayout;
    // All five instruments share cell (0, 0), stacked on one another. The minimum height of 180
    // holds the cell's size whichever one is visible.
    for (QWidget *w : {static_cast<QWidget *>(m.L), static_cast<QWidget *>(m.LS), static_cast<QWidget *>(m.DIGP),
                       static_cast<QWidget *>(m.CHART), static_cast<QWidget *>(m.LN)}) {
        w->setMinimumHeight(180);
        meters->addWidget(w, 0, 0);
    }
    // Stretch 1 gives spare height to the instruments and leaves the button row at its natural
    // height.
    layout->addLayout(meters, 1);

    m.SetScale = new QPushButton(QStringLiteral("Set Scale"));
    m.SetScale->setObjectName(meterName("SetScale", n));
    m.MeterType = new QPushButton(QStringLiteral("Type"));
    m.MeterType->setObjectName(QStringLiteral("btnMeterType0%1").arg(n));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m.ResetMax);
    bottom->addStretch(1);
    bottom->addWidget(m.SetScale);
    bottom->addWidget(m.MeterType);
    layout->addLayout(bottom);
    // Auto-default is off so that, if the panel sits inside a dialog, Enter does not press one of
    // these buttons.
    for (QPushButton *b : {m.ResetMax, m.SetScale, m.MeterType})
        b->setAutoDefault(false);

    connect(m.ResetMax, &QPushButton::clicked, this, [this, n] { btnResetMaxClick(n); });
    constexpr const char *kScale[] = {"Scale1", "Scale2", "Scale3", "Scale4"};
    constexpr const char *kMeterType[] = {"MeterType1", "MeterType2", "MeterType3", "MeterType4"};
    // Scale and Type clicks go through m_clicks.slot under a per-meter key ("Scale1", "MeterType1"
    // and so on), while Reset Max calls its handler directly.
    connect(m.SetScale, &QPushButton::clicked, this, m_clicks.slot(kScale[n - 1], [this, n] { ScaleClick(n); }));
    connect(m.MeterType, &QPushButton::clicked, this,
            m_clicks.slot(kMeterType[n - 1], [this, n] { MonitorSetup(n); }));
    // currentIndexChanged also fires when the list is changed by code, not only when the user
    // picks an entry.
    connect(m.MonSig, &QComboBox::currentIndexChanged, this, [this, n] { MonSigChange(n); });
    return frame;
}

} // namespace q740
