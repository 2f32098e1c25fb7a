/*
 * Builds and wires the trend recorder window's report commands, CSV button, network scan and
 * demonstration view. Each button and menu click, including those of the report commands' own
 * page, runs through the LineClicks router under a name. The report commands get a callback that
 * reads reportState() only when an output starts, so the report shows the window as it is then.
 * reportState copies each signal slot's text, colour, cursor value and node, renders the chart
 * through a temporary file and adds the header. The ITrendDemoView methods let TrendDemo drive the
 * window; their slot numbers are 1-based, and out-of-range slots are refused or ignored.
 */
#include "monitor/trend/TrenderReport.h"

#include "foundation/KroUiHelper.h"
#include "model/VarDriveState.h"
#include "monitor/ColourSwatch.h"
#include "monitor/trend/TrendUnits.h"
#include "monitor/NodeList.h"
#include "monitor/ReportExportPage.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderPlayback.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace q740 {

// m_demo is given *this as its view, so the demonstration reaches the window only through the
// ITrendDemoView methods below.
TrenderReport::TrenderReport(TTrender &window, DriveSession &session, IPrompt &prompt, IWaiter &waiter,
                             IPrintDialog &printDialog)
    : m_window(window)
    , m_session(session)
    , m_clicks(session.Scheduler(), &window)
    , m_commands(TrendReport::commandTexts(), [this] { return TrendReport::prepare(reportState()); }, prompt, waiter,
                 printDialog, &window)
    , m_csv(prompt)
    , m_demo(*this, window.chartRules(), prompt, window.oscilUnit())
{
    m_commands.setExportOptions(TrendReport::exportOptions());
    // The export page's buttons are routed through the same named-click path as the window's own
    // buttons.
    m_commands.setClickRoute(
        [this](const char *name, const std::function<void()> &handler) { m_clicks.run(name, handler); });
    buildExportPage();
    wire();
    // The CSV command reads these three callbacks at each click: whether the recorder runs, how
    // many samples the ring holds, and a writer that uses the signal boxes' current texts as
    // column names.
    m_csv.setSource({[this] { return m_window.recorderRunning(); },
                     [this] { return m_window.csvRing().TrendCsvCount; },
                     [this, &prompt](const QString &file) {
                         return m_window.csvRing().WriteTrendCsv(file, signalTexts(), prompt);
                     }});
}

TrenderReport::~TrenderReport() = default;

TrendTexts TrenderReport::signalTexts() const
{
    TrendTexts texts;
    const TrenderLayout &ui = m_window.controls();
    // The loop fills one entry per signal box, indexing ui.Signal by the size of the TrendTexts
    // array.
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = ui.Signal[i]->currentText();
    return texts;
}

void TrenderReport::buildExportPage()
{
    TrenderLayout &ui = m_window.controls();
    // The page goes into tab sheet 6, with the report commands' export page taking the stretch and
    // the Samples box in a column to its right.
    auto *page = new QWidget(ui.cxTabSheet6);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    ReportExportPage *exports = m_commands.buildPage(page);
    layout->addWidget(exports, 1);

    auto *samples = new QGroupBox(QStringLiteral("Samples"), page);
    auto *samplesLayout = new QVBoxLayout(samples);
    auto *hint = new QLabel(QStringLiteral("Save the stored samples as a CSV file."), samples);
    hint->setWordWrap(true);
    samplesLayout->addWidget(hint);
    auto *csv = new QPushButton(QStringLiteral("CSV"), samples);
    csv->setObjectName(QStringLiteral("CSV"));
    csv->setAutoDefault(false);
    csv->setMinimumWidth(64);
    samplesLayout->addWidget(csv, 0, Qt::AlignLeft);
    samplesLayout->addStretch(1);
    // Level with the page's own group boxes.
    const QMargins inner = exports->layout()->contentsMargins();
    auto *column = new QVBoxLayout;
    // The column copies the export page's top, right and bottom margins so the Samples box lines
    // up with that page's group boxes. Its left margin is 0 because the export page already
    // supplies the space.
    column->setContentsMargins(0, inner.top(), inner.right(), inner.bottom());
    column->addWidget(samples);
    layout->addLayout(column);
    connect(csv, &QPushButton::clicked, this, m_clicks.slot("TrendCsv", [this] { m_csv.CSVClick(); }));
    ui.cxTabSheet6->layout()->addWidget(page);

    // The window's layout now points at the page's buttons, so code that addresses these controls
    // through the layout reaches the ones created here.
    ui.PDF = exports->exportButton(ReportFormat::Pdf);
    ui.XLS = exports->exportButton(ReportFormat::Xls);
    ui.RTF = exports->exportButton(ReportFormat::Rtf);
    ui.HTML = exports->exportButton(ReportFormat::Html);
    ui.JPG = exports->exportButton(ReportFormat::Jpg);
    ui.GIF = exports->exportButton(ReportFormat::Gif);
    ui.BMP = exports->exportButton(ReportFormat::Bmp);
    ui.TIFF = exports->exportButton(ReportFormat::Tiff);
    ui.CreateMail = exports->mailButton();
    ui.CSV = csv;
}

void TrenderReport::wire()
{
    TrenderLayout &ui = m_window.controls();
    ui.Preview->setToolTip(m_commands.texts().previewHint);
    ui.Print1->setToolTip(m_commands.texts().printHint);
    // Each command gets one handler, shared by its button and its menu action, so both paths run
    // the same named click.
    const LineClicks::Handler preview = m_clicks.slot("TrendPreview", [this] { m_commands.PreviewClick(); });
    const LineClicks::Handler print = m_clicks.slot("TrendPrint", [this] { m_commands.PrintClick(); });
    const LineClicks::Handler demo = m_clicks.slot("TrendDemo", [this] { m_demo.DemoModeClick(); });
    connect(ui.Preview, &QPushButton::clicked, this, preview);
    connect(ui.PrintPreview1, &QAction::triggered, this, preview);
    connect(ui.Print1, &QPushButton::clicked, this, print);
    connect(ui.Print2, &QAction::triggered, this, print);
    connect(ui.DemoMode, &QPushButton::clicked, this, demo);
    connect(ui.MenuItem2, &QAction::triggered, this, demo);
    // The demonstration's timer tick calls the demo directly, not through the click router.
    connect(ui.DemoTimer, &QTimer::timeout, this, [this] { m_demo.DemoTimerTimer(); });
    connect(ui.ScanNetwork1, &QAction::triggered, this, m_clicks.slot("TrendScanNetw", [this] { ScanNetwClick(); }));
}

// ---- The report ------------------------------------------------------------------------------

QImage TrenderReport::chartPicture() const
{
    // A null render or an empty temporary folder setting gives a null picture.
    const QImage image = m_window.controls().OSC1->renderImage(TrendReport::kChartSize);
    const QString folder = programOptions().TempFolder;
    if (image.isNull() || folder.isEmpty())
        return {};
    // The picture goes through its file, as the report's picture object is loaded from it.
    const QString file = QDir(folder).filePath(TrendReport::kChartFile);
    QImage loaded;
    if (!image.save(file, "PNG") || !loaded.load(file, "PNG"))
        return {};
    return loaded;
}

TrendReportState TrenderReport::reportState() const
{
    const TrenderLayout &ui = m_window.controls();
    TrendReportState state;
    // Slot i of the report takes the i-th signal box, colour swatch, cursor value label and node
    // box.
    for (size_t i = 0; i < size_t(kTrendSignalCount); ++i) {
        TrendReportSlot &slot = state.Slots[i];
        slot.Signal = ui.Signal[i]->currentText();
        slot.Colour = ui.SIGCOLOR[i]->colour();
        slot.CursorValue = ui.SC[i]->text();
        slot.Node = ui.Node[i]->currentText();
    }
    state.CursorMode = ui.OSC1->model().mode() == StripChartMode::Cursor;
    state.MultiDrop = m_session.IsMultiDrop();
    state.Chart = chartPicture();
    // The header records whether the drive is online and whether the demonstration timer is
    // running.
    state.Header = ReportHeader::current(m_session.linkState().DriveOnline, ui.DemoTimer->isActive());
    state.Header.InfoLines = TrendReport::reportInfoLines(m_window.hooks().reportInfoText());
    return state;
}

// ---- Network ---------------------------------------------------------------------------------

void TrenderReport::ScanNetwClick()
{
    TrenderLayout &ui = m_window.controls();
    // Timer1 is stopped and the node boxes are disabled while the line is scanned; both come back
    // afterwards. Timer1 restarts with its previous interval.
    ui.Timer1->stop();
    m_window.DisableNodeBoxes();
    m_window.hooks().scanNetwork();
    const LinkState &link = m_session.linkState();
    if (link.NetworkScanned) {
        const NodeList list = FillNodeList(link, NodeSelection::CurrentAddress);
        for (size_t i = 0; i < size_t(kTrendSignalCount); ++i) {
            QComboBox *node = ui.Node[i];
            // The blocker keeps the refill from firing the box's change handlers.
            const QSignalBlocker quiet(node);
            node->clear();
            node->addItems(list.Items);
            node->setCurrentIndex(list.Selected);
            // When the drive addressed now is not in the list, Selected is negative: the box shows
            // no selection and NodeIndex keeps its old value.
            if (list.Selected >= 0)
                m_window.oscilUnit().NodeIndex[i] = list.Selected;
        }
    }
    m_window.EnableNodeBoxes();
    ui.Timer1->start();
}

// ---- ITrendDemoView ----------------------------------------------------------------------------

bool TrenderReport::DriveOnline() const
{
    return m_session.linkState().DriveOnline;
}

bool TrenderReport::PlaybackLoaded() const
{
    return m_window.chartRules().TrendFileLoaded;
}

void TrenderReport::UnloadPlayback()
{
    m_window.HOME();
    m_window.chartRules().TrendFileLoaded = false;
}

void TrenderReport::StopRecorder()
{
    // A stop set through setStopRecorder takes precedence. Otherwise only a running demonstration
    // is stopped, and nothing happens when the demo timer is idle.
    if (m_stopRecorder)
        m_stopRecorder();
    else if (DemoTimerActive())
        m_demo.Stop();
}

bool TrenderReport::SelectSignal(int Slot, int Row)
{
    // Slots are 1-based, so Slot 3 selects Signal[2]; Slot 0 or Slot 7 (with six signals) returns
    // false.
    if (Slot < 1 || Slot > kTrendSignalCount)
        return false;
    return SelectComboTag(m_window.controls().Signal[size_t(Slot - 1)], Row);
}

void TrenderReport::SelectSignalItem(int Slot, int Index)
{
    if (Slot >= 1 && Slot <= kTrendSignalCount)
        SelectComboIndex(m_window.controls().Signal[size_t(Slot - 1)], Index);
}

void TrenderReport::SetDemoSelectionActive()
{
    m_window.setDemoSelectionActive(true);
}

bool TrenderReport::DemoTimerActive() const
{
    return m_window.controls().DemoTimer->isActive();
}

void TrenderReport::StartDemoTimer()
{
    m_window.controls().DemoTimer->start(TrendDemo::kIntervalMs);
}

void TrenderReport::StopDemoTimer()
{
    m_window.controls().DemoTimer->stop();
}

TrendSlotSetup TrenderReport::PrepareDemoChannel(int Slot)
{
    if (Slot < 1 || Slot > kTrendSignalCount)
        return {};
    const size_t i = size_t(Slot - 1);
    // The slot's own SCC and SC controls are passed, with true marking the demonstration setup.
    return m_window.SetupSlotChannels(Slot, m_window.controls().SCC[i], true, m_window.controls().SC[i]);
}

void TrenderReport::ClearSpecialScaling()
{
    // Every special-scaling box is unchecked.
    for (QCheckBox *box : m_window.controls().CB)
        box->setChecked(false);
}

void TrenderReport::SetDemoControlsEnabled(bool Enabled)
{
    m_window.EnableChartModeButtons(Enabled);
    m_window.EnablePlaybackButtons(Enabled);
    m_window.controls().PLAYBACKBAR->setEnabled(Enabled);
    // Disabling the controls also zeroes the loader's sample total, which enabling does not
    // restore.
    if (!Enabled)
        m_window.playback().loader().TrendFileSampleTotal = 0;
}

void TrenderReport::ShowFirstPage()
{
    // Page index 0 is the main page control's first tab.
    m_window.controls().MainPageControl->setCurrentIndex(0);
}

} // namespace q740
