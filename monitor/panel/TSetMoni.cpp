/*
 * Shows five sample instruments, all driven by one MeterInstruments built on a one-channel strip
 * chart, each above a radio button of one exclusive group, plus lists for LED colour, time span
 * and trace colour. A press on a sample reaches eventFilter, which checks that sample's kind
 * button. Each programmatic show loads the kind and the three list indices of the meter named by
 * SelectedMeter from the shared MeterSettings, with the lists' signals blocked, and remembers the
 * kind. Picking an LED colour or a trace colour also checks the kind that uses it. Accept writes
 * the checked kind and the three indices back; Cancel writes back only the kind remembered at
 * show.
 */
#include "monitor/panel/TSetMoni.h"

#include "foundation/instruments/AngularGauge.h"
#include "foundation/instruments/ColorConversion.h"
#include "foundation/instruments/LedBar.h"
#include "foundation/instruments/LinearGauge.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "foundation/instruments/SlidingScale.h"
#include "monitor/ColourSwatch.h"
#include "monitor/DayTime.h"
#include "monitor/stripchart/StripChart.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace q740 {

namespace {

// The list's entry at index; none when the index names no entry.
void selectEntry(QComboBox *box, int index)
{
    // Signals are blocked so that loading a value does not run COLORBOXChange or
    // SIGCOLORBOXChange, which would check the LED Display or Trender button over the stored kind.
    // An index outside the list, such as 4 in the four-entry LED list or any negative one, leaves
    // no entry selected.
    const QSignalBlocker block(box);
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

} // namespace

TSetMoni::TSetMoni(MeterSettings &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("SetMoni"));
    setWindowTitle(QString::fromLatin1(kCaption));
    build();
}

TSetMoni::~TSetMoni() = default;

void TSetMoni::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *kinds = new QGroupBox(QStringLiteral("Meter Type"));
    auto *grid = new QGridLayout(kinds);
    // QButtonGroup is exclusive by default, so checking one kind's button unchecks the others.
    // Each button's id is its kind index.
    auto *group = new QButtonGroup(this);
    static const char *const kButtonNames[kMeterKindCount] = {"L1S", "LS1S", "DIG", "Trend", "LN1S"};
    static const char *const kButtonTexts[kMeterKindCount] = {"Angular Gauge", "Sliding Scale", "LED Display",
                                                              "Trender", "Linear Gauge"};

    CHART01 = new StripChart(1);
    CHART01->setObjectName(QStringLiteral("CHART01"));
    // Each sample widget gets a part of this one MeterInstruments, and the chart shows its model,
    // so one UpdateMeter call feeds all five samples.
    m_sample = std::make_unique<MeterInstruments>(&CHART01->model());
    m_sample->Chart->setChannelTitle(0, QString());
    m_sample->Chart->setLegendShown(false);
    m_sample->Chart->setYTitle(QString());
    // A sample value on every kind, the chart with a short rising trace.
    const TDateTime span = TimeSpanDays(2);
    const TDateTime start = NowDayTime();
    for (int i = 0; i <= 6; ++i) {
        PreparedSignal prepared;
        prepared.SignalValue = Currency::fromWhole(20 + 8 * i);
        prepared.SignalValueText = QString::number(20 + 8 * i);
        q740::UpdateMeter(*m_sample, prepared, CustomScale(), start + span * i / 8.0, span);
    }
    SetChartTimeAxis(*m_sample->Chart, 2, start);
    m_sample->Chart->setXTitle(QString());

    L1 = new AngularGauge;
    L1->setObjectName(QStringLiteral("L1"));
    L1->setModel(m_sample->Gauge);
    LS1 = new SlidingScale;
    LS1->setObjectName(QStringLiteral("LS1"));
    LS1->setModel(m_sample->Sliding);
    auto *digitsPanel = new QWidget;
    auto *digits = new QVBoxLayout(digitsPanel);
    digits->setContentsMargins(0, 0, 0, 0);
    DIG1 = new SevenSegmentDisplay;
    DIG1->setObjectName(QStringLiteral("DIG1"));
    DIG1->setModel(m_sample->Digits);
    DIG1B = new LedBar;
    DIG1B->setObjectName(QStringLiteral("DIG1B"));
    DIG1B->setModel(m_sample->Bar);
    digits->addWidget(DIG1, 3);
    digits->addWidget(DIG1B, 1);
    LN1 = new LinearGauge;
    LN1->setObjectName(QStringLiteral("LN1"));
    LN1->setModel(m_sample->Linear);
    // Samples follows the kind order of the button tables, with the digits panel standing for the
    // LED kind, so Samples[k] sits above button k.
    Samples = {L1, LS1, digitsPanel, CHART01, LN1};
    // The filter goes on DIG1 and DIG1B rather than on digitsPanel, because a press is delivered
    // to the child under the mouse. eventFilter maps them back to the panel through isAncestorOf.
    for (QWidget *sample : {static_cast<QWidget *>(L1), static_cast<QWidget *>(LS1), static_cast<QWidget *>(DIG1),
                            static_cast<QWidget *>(DIG1B), static_cast<QWidget *>(CHART01),
                            static_cast<QWidget *>(LN1)}) {
        sample->installEventFilter(this);
        sample->setCursor(Qt::PointingHandCursor);
    }

    for (int k = 0; k < kMeterKindCount; ++k) {
        auto *b = new QRadioButton(QString::fromLatin1(kButtonTexts[k]));
        b->setObjectName(QString::fromLatin1(kButtonNames[k]));
        group->addButton(b, k);
        KindButtons[std::size_t(k)] = b;
        // The chart sample is 220 by 130, wider than the 130-square others.
        Samples[std::size_t(k)]->setFixedSize(k == mkStripChart ? QSize(220, 130) : QSize(130, 130));
        grid->addWidget(Samples[std::size_t(k)], 0, k, Qt::AlignCenter);
        grid->addWidget(b, 1, k, Qt::AlignHCenter);
    }
    layout->addWidget(kinds);

    auto *options = new QHBoxLayout;
    // Adds a captioned list to the options row and returns the list.
    const auto list = [options](const char *name, const QString &label, const QStringList &items) {
        auto *box = new QComboBox;
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        auto *caption = new QLabel(label);
        caption->setBuddy(box);
        options->addWidget(caption);
        options->addWidget(box);
        return box;
    };
    COLORBOX = list("COLORBOX", QStringLiteral("LED Color:"),
                    {QStringLiteral("Lime"), QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Yellow")});
    options->addSpacing(16);
    QStringList spans;
    // TIMEBASE's entry index is the time span index, since TimeSpanText gives the text for each
    // index in turn.
    for (int i = 0; i < kTimeSpanCount; ++i)
        spans << TimeSpanText(i);
    TIMEBASE = list("TIMEBASE", QStringLiteral("Time Span:"), spans);
    options->addSpacing(16);
    SIGCOLORBOX = list("SIGCOLORBOX", QStringLiteral("Color:"),
                       {QStringLiteral("Black"), QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Yellow"),
                        QStringLiteral("Lime")});
    Sig1Color = new ColourSwatch;
    Sig1Color->setObjectName(QStringLiteral("Sig1Color"));
    Sig1Color->setFixedSize(32, 16);
    options->addWidget(Sig1Color);
    options->addStretch(1);
    layout->addLayout(options);

    auto *note = new QLabel(QString::fromLatin1(kScalingNote));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QString::fromLatin1(kSelectNote)), 1);
    SpeedButton1 = new QPushButton(QStringLiteral("&Accept"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    BitBtn1 = new QPushButton(QStringLiteral("&Cancel"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QPushButton *b : {SpeedButton1, BitBtn1}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);

    // The handlers are connected only after the lists are filled. Adding the first item sets index
    // 0 and emits currentIndexChanged, which would otherwise check the LED and Trender buttons
    // during the build.
    connect(COLORBOX, &QComboBox::currentIndexChanged, this, &TSetMoni::COLORBOXChange);
    connect(SIGCOLORBOX, &QComboBox::currentIndexChanged, this, &TSetMoni::SIGCOLORBOXChange);
    connect(SpeedButton1, &QPushButton::clicked, this, &TSetMoni::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TSetMoni::BitBtn1Click);
    // The dialog is fixed to its size hint, so it cannot be resized.
    setFixedSize(sizeHint());
}

bool TSetMoni::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int k = 0; k < kMeterKindCount; ++k) {
            QWidget *sample = Samples[std::size_t(k)];
            // A press on a sample, or on any widget inside it such as DIG1 in the digits panel,
            // checks that kind and is consumed. The sample itself, the strip chart included, never
            // receives the press.
            if (watched == sample || (sample && sample->isAncestorOf(qobject_cast<QWidget *>(watched)))) {
                KindButtons[std::size_t(k)]->setChecked(true);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSetMoni::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TSetMoni::FormShow()
{
    const int meter = std::clamp(m_settings.SelectedMeter, 1, kMeterCount);
    const std::size_t i = std::size_t(meter - 1);
    // A stored kind outside 0 .. kMeterKindCount - 1 checks no button, and Accept then leaves the
    // kind unchanged.
    MeterKindAtShow = m_settings.MeterKind[i];
    for (int k = 0; k < kMeterKindCount; ++k)
        KindButtons[std::size_t(k)]->setChecked(k == MeterKindAtShow);
    // std::min caps only the top. A negative stored index reaches selectEntry and selects no
    // entry.
    selectEntry(COLORBOX, std::min(m_settings.MeterLedColour[i], 4));
    selectEntry(TIMEBASE, std::min(m_settings.MeterTimeSpan[i], kTimeSpanCount - 1));
    selectEntry(SIGCOLORBOX, std::min(m_settings.MeterTraceColour[i], 4));
    // colourTrace is called directly here because the blocked signals kept SIGCOLORBOXChange from
    // colouring the swatch.
    colourTrace();
}

void TSetMoni::colourTrace()
{
    Sig1Color->setColour(colorFromValue(MeterTraceColourValue(SIGCOLORBOX->currentIndex())));
}

void TSetMoni::COLORBOXChange()
{
    // Choosing an LED colour checks the LED Display kind, and the sample digits take the new
    // colour.
    KindButtons[mkLedDisplay]->setChecked(true);
    m_sample->Digits.setColour(MeterLedColourValue(COLORBOX->currentIndex()));
    DIG1->setModel(m_sample->Digits);
}

void TSetMoni::SIGCOLORBOXChange()
{
    // Choosing a trace colour checks the Trender kind.
    KindButtons[mkStripChart]->setChecked(true);
    colourTrace();
}

int TSetMoni::checkedKind() const
{
    for (int k = 0; k < kMeterKindCount; ++k) {
        if (KindButtons[std::size_t(k)]->isChecked())
            return k;
    }
    // Returns -1 when no button is checked, as after FormShow with an out-of-range stored kind.
    return -1;
}

void TSetMoni::SpeedButton1Click()
{
    const std::size_t i = std::size_t(std::clamp(m_settings.SelectedMeter, 1, kMeterCount) - 1);
    const int kind = checkedKind();
    // With no kind checked, the stored kind stays. The list indices are written as they are, -1
    // when a list shows no entry.
    if (kind >= 0)
        m_settings.MeterKind[i] = kind;
    m_settings.MeterLedColour[i] = COLORBOX->currentIndex();
    m_settings.MeterTimeSpan[i] = TIMEBASE->currentIndex();
    m_settings.MeterTraceColour[i] = SIGCOLORBOX->currentIndex();
    accept();
}

void TSetMoni::BitBtn1Click()
{
    const std::size_t i = std::size_t(std::clamp(m_settings.SelectedMeter, 1, kMeterCount) - 1);
    // Only the kind is written back, to its value at show; colours and span are left as the
    // settings hold them.
    m_settings.MeterKind[i] = MeterKindAtShow;
    reject();
}

} // namespace q740
