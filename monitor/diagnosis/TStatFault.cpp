/*
 * Builds the status and fault diagnosis window and mirrors the controller's StatusDisplay onto it.
 * The constructor builds the menus, four tab pages and the bottom bar once, wires the controller's
 * two timers, then runs one poll and paints. After that, every displayChanged signal repaints, and
 * paint only touches widgets whose state differs. Clicks that may ask something or open a dialog
 * go through m_clicks, so they wait for a step on the line. The event log lives as plain text in
 * m_log: it is loaded when the window is shown and saved in done() when loading asked for it.
 */
#include "monitor/diagnosis/TStatFault.h"

#include "foundation/instruments/Led.h"
#include "foundation/instruments/LedBar.h"
#include "model/VarDriveState.h"
#include "model/VarDriveUi.h"
#include "monitor/ReportExportPage.h"
#include "monitor/diagnosis/StatusEventLog.h"
#include "platform/IPrintDialog.h"
#include "platform/IPrompt.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QApplication>
#include <cstring>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

namespace q740 {

namespace {

// Makes a sunken, right-aligned value field that starts at "0" and carries the rule's name as its
// object name. Fault and analog callers then change its alignment or width.
QLabel *valueLabel(const char *name)
{
    auto *label = new QLabel(QStringLiteral("0"));
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    return label;
}

// The monospaced font shared by the history list, the event log and the printed log, so that
// columns in the lines stay aligned. The TypeWriter hint and fixed pitch steer Qt's font matching
// to another fixed-pitch family if this one is missing.
QFont fixedFont()
{
    QFont font(QStringLiteral("Liberation Mono"), 10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace

// m_report's lambda calls reportState(), which reads m_controller. It is only stored here and runs
// later, once the report starts an output.
TStatFault::TStatFault(DriveSession &session, IPrompt &prompt, IWaiter &waiter, IPrintDialog &printDialog,
                       StatusUnitState &unit, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_prompt(prompt)
    , m_printDialog(printDialog)
    , m_clicks(session.Scheduler(), this)
    , m_controller(session, prompt, waiter, unit)
    , m_report(StatusReport::commandTexts(), [this] { return StatusReport::prepare(reportState()); }, prompt, waiter,
               printDialog, this)
{
    setObjectName(QStringLiteral("StatFault"));
    setWindowTitle(QString::fromLatin1(kCaption));
    // These default to the system's printer checks until setPrinterChecks replaces them.
    m_printerInstalled = [] { return PrinterInstalled(); };
    m_printerReady = [] { return PrinterReady(); };
    m_demoTimer.setInterval(StatusDiagnosisController::kDemoIntervalMs);
    m_timer1.setInterval(StatusDiagnosisController::kTimer1IntervalMs);
    // The controller's tick handlers run on these timers. The demo timer runs only while the
    // controller reports that demo mode is on.
    connect(&m_demoTimer, &QTimer::timeout, &m_controller, &StatusDiagnosisController::DemoTimerTimer);
    connect(&m_timer1, &QTimer::timeout, &m_controller, &StatusDiagnosisController::Timer1Timer);
    connect(&m_controller, &StatusDiagnosisController::demoRunningChanged, this, [this](bool running) {
        if (running)
            m_demoTimer.start();
        else
            m_demoTimer.stop();
    });
    // The whole window is repainted on every display change; paint compares each widget before
    // setting it.
    connect(&m_controller, &StatusDiagnosisController::displayChanged, this, &TStatFault::paint);
    // build() must run before anything calls paint(), because paint dereferences the widgets it
    // makes. The direct Timer1Timer call runs the first poll now instead of one interval later,
    // and paint() shows the result even if no signal is emitted.
    build();
    m_timer1.start();
    m_controller.Timer1Timer();
    paint();
}

TStatFault::~TStatFault() = default;

// The controller gets lambdas that read m_hooks when they are called, so a later setHooks takes
// effect without wiring the controller again.
void TStatFault::setHooks(const MonitorHooks &hooks)
{
    m_hooks = hooks;
    m_controller.setNetworkHooks([this] { m_hooks.scanNetwork(); }, [this] { m_hooks.showNetworkTree(); });
}

// The print path calls these on each click: m_printerReady first, then m_printerInstalled.
void TStatFault::setPrinterChecks(std::function<bool()> installed, std::function<bool()> ready)
{
    m_printerInstalled = std::move(installed);
    m_printerReady = std::move(ready);
}

// ---- Layout -----------------------------------------------------------------------------------------

void TStatFault::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *menus = new QMenuBar(this);
    layout->setMenuBar(menus);

    QMenu *file = menus->addMenu(QStringLiteral("&File"));
    // As the buttons below: a click that may ask or open a dialog runs right after the step on
    // the line when one is on it.
    m_startAction = file->addAction(QStringLiteral("Diagnostics On"), QKeySequence(Qt::Key_F6), &m_controller,
                                    m_clicks.slot("Start", [this] { m_controller.StartStatClick(); }));
    m_startAction->setObjectName(QStringLiteral("StartB"));
    // Stop is connected directly and not through m_clicks, so it does not wait for a step on the
    // line to finish. The same holds for Demo Mode below.
    m_stopAction = file->addAction(QStringLiteral("Diagnostics Off"), QKeySequence(Qt::Key_F7), &m_controller,
                                   &StatusDiagnosisController::STOPBClick);
    m_stopAction->setObjectName(QStringLiteral("StopB"));
    file->addSeparator();
    file->addAction(QStringLiteral("Print preview"), &m_report,
                    m_clicks.slot("Preview", [this] { m_report.PreviewClick(); }));
    file->addAction(QStringLiteral("Print..."), QKeySequence(Qt::CTRL | Qt::Key_P), &m_report,
                    m_clicks.slot("Print", [this] { m_report.PrintClick(); }));
    file->addAction(QStringLiteral("Demo Mode"), QKeySequence(Qt::ALT | Qt::Key_D), &m_controller,
                    &StatusDiagnosisController::DemoModeClick);
    file->addSeparator();
    // Exit tells the controller first, then close() leads on to done().
    file->addAction(QStringLiteral("E&xit"), this, [this] {
        m_controller.CloseBClick();
        close();
    });
    QMenu *control = menus->addMenu(QStringLiteral("&Control"));
    m_keypadAction = control->addAction(QStringLiteral("&Keypad"), QKeySequence(Qt::ALT | Qt::Key_K), &m_controller,
                                        m_clicks.slot("Keypad", [this] { m_controller.DigitalOperator1Click(); }));
    QMenu *network = menus->addMenu(QStringLiteral("&Network"));
    m_scanAction = network->addAction(QStringLiteral("&Scan Network"), &m_controller,
                                      m_clicks.slot("ScanNetw", [this] { m_controller.ScanNetwClick(); }));
    m_treeAction = network->addAction(QStringLiteral("Network &Tree"), &m_controller,
                                      m_clicks.slot("SHOWNW", [this] { m_controller.SHOWNWClick(); }));
    QMenu *help = menus->addMenu(QStringLiteral("&Help"));
    // The help viewer asks nothing and holds nothing: it opens at once, also during a step.
    const auto showHelp = [this] { m_hooks.getHelp(QString::fromLatin1(kHelpTopic)); };
    help->addAction(QStringLiteral("Help"), QKeySequence(Qt::Key_F1), this, showHelp);

    // Tab indexes are fixed by the order below: 0 Status, 1 Event History, 2 Event Log, 3 Export /
    // E-Mail. The export button's tag and the hidden tabs rely on these numbers.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("MonitorSelection"));
    m_pages->addTab(buildStatusPage(), QStringLiteral("Status"));
    m_pages->addTab(buildHistoryPage(), QStringLiteral("Event History"));
    m_pages->addTab(buildLogPage(), QStringLiteral("Event Log"));
    m_pages->addTab(buildExportPage(), QStringLiteral("Export / E-Mail"));
    // The history and log tabs are hidden, but their widgets are still built and painted.
    m_pages->setTabVisible(1, false);
    m_pages->setTabVisible(2, false);
    layout->addWidget(m_pages, 1);

    auto *bottom = new QHBoxLayout;
    m_node = new QComboBox(this);
    m_node->setObjectName(QStringLiteral("Node1"));
    m_node->setMinimumWidth(120);
    m_node->installEventFilter(this);
    // m_fillingNodes is true while paint refills the list. Without it, paint's own clear, addItems
    // and setCurrentIndex would be sent back to the controller as if the user had picked a node.
    connect(m_node, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (!m_fillingNodes)
            m_controller.Node1Change(text);
    });
    bottom->addWidget(m_node);
    m_gauge = new LedBar(this);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setMinimumWidth(140);
    // One section: the progress of a poll in green (red while the event history is read).
    LedBarModel gauge = m_gauge->model();
    gauge.setSections({InstrumentSection{100.0, Colors::kLime}});
    m_gauge->setModel(gauge);
    bottom->addWidget(m_gauge, 1);
    // autoDefault is off, so a focused button does not become the dialog's default, and Enter does
    // not press it.
    const auto button = [this, bottom](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        bottom->addWidget(b);
        return b;
    };
    // It uses the same "Start" route name as the menu item, so button and menu take one path.
    m_start = button("StartB1", QStringLiteral("Diagnostics On"));
    connect(m_start, &QPushButton::clicked, &m_controller,
            m_clicks.slot("Start", [this] { m_controller.StartStatClick(); }));
    m_stop = button("StopB1", QStringLiteral("Diagnostics Off"));
    connect(m_stop, &QPushButton::clicked, &m_controller, &StatusDiagnosisController::STOPBClick);
    m_demo = button("DemoButton", QStringLiteral("Demo On/Off"));
    connect(m_demo, &QPushButton::clicked, &m_controller, &StatusDiagnosisController::DemoModeClick);
    // The tooltips come from the report's command texts, the same ones its export page uses.
    QPushButton *previewButton = button("Preview", QStringLiteral("Preview"));
    previewButton->setToolTip(m_report.texts().previewHint);
    connect(previewButton, &QPushButton::clicked, &m_report, m_clicks.slot("Preview", [this] { m_report.PreviewClick(); }));
    QPushButton *printButton = button("Print", QStringLiteral("Print"));
    printButton->setToolTip(m_report.texts().printHint);
    connect(printButton, &QPushButton::clicked, &m_report, m_clicks.slot("Print", [this] { m_report.PrintClick(); }));
    QPushButton *helpButton = button("HelpButton", QStringLiteral("Help"));
    connect(helpButton, &QPushButton::clicked, this, showHelp);
    QPushButton *closeButton = button("CloseButton", QStringLiteral("Close"));
    connect(closeButton, &QPushButton::clicked, this, [this] {
        m_controller.CloseBClick();
        close();
    });
    layout->addLayout(bottom);

    auto *bar = new QHBoxLayout;
    // paint rewrites both panels on every repaint; the second one takes the spare width.
    m_panel1 = new QLabel(this);
    m_panel1->setObjectName(QStringLiteral("StatusPanel1"));
    m_panel1->setFrameShape(QFrame::StyledPanel);
    m_panel1->setMinimumWidth(90);
    m_panel2 = new QLabel(this);
    m_panel2->setObjectName(QStringLiteral("StatusPanel2"));
    m_panel2->setFrameShape(QFrame::StyledPanel);
    bar->addWidget(m_panel1);
    bar->addWidget(m_panel2, 1);
    layout->addLayout(bar);
}

// The led lambda stores each LED in m_leds at its rule index, so that paint can match it with
// d.Leds[index]. The ERRLED and FAULT rules get a red on-colour.
QWidget *TStatFault::buildStatusPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const auto led = [this](int index, bool square) {
        auto *l = new Led;
        l->setObjectName(QString::fromLatin1(StatusLedRules()[index].Name));
        LedModel model = l->model();
        model.shape = square ? LedShape::Square : LedShape::Round;
        if (std::strcmp(StatusLedRules()[index].Name, "ERRLED") == 0 || std::strcmp(StatusLedRules()[index].Name, "FAULT") == 0)
            model.onColour = Colors::kRed;
        l->setModel(model);
        m_leds[index] = l;
        return l;
    };

    auto *status = new QGroupBox(QStringLiteral("Drive Status"));
    auto *statusGrid = new QGridLayout(status);
    // The first 17 LED rules fill two columns of 9 rows, each with its caption in the next grid
    // column. For example, i=12 goes to row 3, column 2, and its caption to column 3.
    for (int i = 0; i < 17; ++i) {
        const int row = i % 9;
        const int column = (i / 9) * 2;
        statusGrid->addWidget(led(i, false), row, column);
        statusGrid->addWidget(new QLabel(QString::fromLatin1(StatusLedRules()[i].Caption)), row, column + 1);
    }
    grid->addWidget(status, 0, 0, 2, 1);

    auto *signalsBox = new QGroupBox(QStringLiteral("Drive Signals"));
    auto *signalGrid = new QGridLayout(signalsBox);
    // Label rules 0 to 6 are the signals. Each has a unit label named EXT1 for the first, then
    // Ext2 to Ext7.
    for (int i = 0; i < 7; ++i) {
        const StatusLabelRule &rule = StatusLabelRules()[i];
        signalGrid->addWidget(new QLabel(QString::fromLatin1(rule.Caption)), i, 0);
        m_labels[i] = valueLabel(rule.Name);
        signalGrid->addWidget(m_labels[i], i, 1);
        auto *unit = new QLabel(QString::fromLatin1(rule.Unit));
        unit->setObjectName(i == 0 ? QStringLiteral("EXT1") : QStringLiteral("Ext%1").arg(i + 1));
        signalGrid->addWidget(unit, i, 2);
    }
    grid->addWidget(signalsBox, 0, 1);

    auto *faults = new QGroupBox(QStringLiteral("Faults"));
    auto *faultGrid = new QGridLayout(faults);
    // Label rules 7 to 11 are the faults, shown left-aligned and wider to fit fault texts, in rows
    // 0 to 4.
    for (int i = 7; i < 12; ++i) {
        const StatusLabelRule &rule = StatusLabelRules()[i];
        faultGrid->addWidget(new QLabel(QString::fromLatin1(rule.Caption)), i - 7, 0);
        m_labels[i] = valueLabel(rule.Name);
        m_labels[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_labels[i]->setMinimumWidth(200);
        faultGrid->addWidget(m_labels[i], i - 7, 1);
    }
    Led *error = led(StatusLedIndex("ERRLED"), false);
    error->setToolTip(QStringLiteral("Active fault"));
    faultGrid->addWidget(error, 0, 2);
    grid->addWidget(faults, 1, 1);

    auto *io = new QGroupBox(QStringLiteral("Digital Inputs / Outputs"));
    auto *ioGrid = new QGridLayout(io);
    // S1 to S6 are looked up by name, not by position, and drawn square in one row with their
    // captions below.
    for (int i = 0; i < 6; ++i) {
        const int index = StatusLedIndex(QStringLiteral("S%1").arg(i + 1).toLatin1().constData());
        Led *l = led(index, true);
        l->setToolTip(QStringLiteral("Active when lit"));
        ioGrid->addWidget(l, 0, i, Qt::AlignHCenter);
        ioGrid->addWidget(new QLabel(QString::fromLatin1(StatusLedRules()[index].Caption)), 1, i, Qt::AlignHCenter);
    }
    const char *relays[] = {"R1A", "R1B", "R2A", "R3A"};
    for (int i = 0; i < 4; ++i) {
        const int index = StatusLedIndex(relays[i]);
        ioGrid->addWidget(led(index, true), 2, i, Qt::AlignHCenter);
        ioGrid->addWidget(new QLabel(QString::fromLatin1(relays[i])), 3, i, Qt::AlignHCenter);
    }
    // The layout's extra lamps and the pulse input stay hidden.
    for (const char *hidden : {"S7", "S8", "DO1", "DO2"}) {
        // These lamps are parented to the group box but kept out of m_leds, so paint never sets
        // them and they stay hidden.
        auto *l = new Led(io);
        l->setObjectName(QString::fromLatin1(hidden));
        l->hide();
    }
    grid->addWidget(io, 2, 0);

    auto *analog = new QGroupBox(QStringLiteral("Analog Inputs / Outputs"));
    auto *analogGrid = new QGridLayout(analog);
    const char *rows[] = {"AI1", "AI2", "AO1", "AO2"};
    // Analog label indexes run from 12: row r and column c give 12 + r*3 + c. For example, AO1
    // (r=2) in column 1 is index 19. Values go in grid columns 1, 3 and 5, and units in 2, 4 and
    // 6.
    for (int r = 0; r < 4; ++r) {
        analogGrid->addWidget(new QLabel(QString::fromLatin1(rows[r])), r, 0);
        for (int c = 0; c < 3; ++c) {
            const int index = 12 + r * 3 + c;
            m_labels[index] = valueLabel(StatusLabelRules()[index].Name);
            m_labels[index]->setMinimumWidth(70);
            analogGrid->addWidget(m_labels[index], r, 1 + c * 2);
            analogGrid->addWidget(new QLabel(QString::fromLatin1(StatusLabelRules()[index].Unit)), r, 2 + c * 2);
        }
    }
    // PI is kept in m_labels so that paint still updates its text, but it is never shown.
    const int pulse = StatusLabelIndex("PI");
    m_labels[pulse] = valueLabel("PI");
    m_labels[pulse]->setParent(analog);
    m_labels[pulse]->hide();
    grid->addWidget(analog, 2, 1);

    auto *exportButton = new QPushButton(QStringLiteral("Export / E-Mail"));
    exportButton->setObjectName(QStringLiteral("BitBtn5"));
    // The tag holds the Export / E-Mail tab's index, and the click selects that tab.
    exportButton->setProperty("tag", 3);
    exportButton->setAutoDefault(false);
    connect(exportButton, &QPushButton::clicked, this, [this, exportButton] { SetActiveTab(exportButton->property("tag").toInt()); });
    grid->addWidget(exportButton, 3, 1, Qt::AlignRight);
    // paint enables or disables these five groups together according to d.Greyed.
    m_statusGroups = {status, signalsBox, faults, io, analog};
    return page;
}

QWidget *TStatFault::buildHistoryPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_history = new QListWidget;
    m_history->setObjectName(QStringLiteral("lstEvntHist"));
    m_history->setFont(fixedFont());
    layout->addWidget(m_history);
    auto *row = new QHBoxLayout;
    m_historyRead = new QPushButton(QStringLiteral("Refresh"));
    m_historyRead->setObjectName(QStringLiteral("btnEvntHist_Read"));
    m_historyStop = new QPushButton(QStringLiteral("Cancel"));
    m_historyStop->setObjectName(QStringLiteral("btnEvntHist_Stop"));
    auto *save = new QPushButton(QStringLiteral("Save to Event Log"));
    save->setObjectName(QStringLiteral("lnkSaveToEvntLog"));
    save->setFlat(true);
    save->setToolTip(QStringLiteral("Save Event History to Event Log"));
    // Refresh and Cancel go straight to the controller. Only saving to the event log takes the
    // click route.
    connect(m_historyRead, &QPushButton::clicked, &m_controller, &StatusDiagnosisController::btnEvntHist_ReadClick);
    connect(m_historyStop, &QPushButton::clicked, &m_controller, &StatusDiagnosisController::btnEvntHist_StopClick);
    connect(save, &QPushButton::clicked, this, m_clicks.slot("SaveToLog", [this] { lnkSaveToEvntLogClick(); }));
    row->addWidget(m_historyRead);
    row->addWidget(m_historyStop);
    row->addStretch(1);
    row->addWidget(save);
    layout->addLayout(row);
    return page;
}

QWidget *TStatFault::buildLogPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    // Each tool button's object name is also its route name in m_clicks. The slot is called
    // through a member pointer on this window.
    const auto tool = [row, this](const char *name, const QString &text, const QString &hint, void (TStatFault::*slot)()) {
        auto *b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, m_clicks.slot(name, [this, slot] { (this->*slot)(); }));
        row->addWidget(b);
    };
    tool("SpeedButton1", QStringLiteral("Open"), QStringLiteral("Open previously saved event log"), &TStatFault::SpeedButton1Click);
    tool("SpeedButton4", QStringLiteral("Save"), QStringLiteral("Save event log"), &TStatFault::SpeedButton4Click);
    tool("SpeedButton3", QStringLiteral("Print"), QStringLiteral("Print event log contents"), &TStatFault::SpeedButton3Click);
    tool("SpeedButton2", QStringLiteral("Copy"), QStringLiteral("Copy event log contents to Windows clipboard"),
         &TStatFault::SpeedButton2Click);
    tool("SpeedButton5", QStringLiteral("Clear"), QStringLiteral("Clear event log"), &TStatFault::SpeedButton5Click);
    row->addStretch(1);
    layout->addLayout(row);
    m_log = new QPlainTextEdit;
    m_log->setObjectName(QStringLiteral("InfoCenter"));
    m_log->setFont(fixedFont());
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(m_log);
    return page;
}

QWidget *TStatFault::buildExportPage()
{
    // The route must be set before the page is built, so the report's own clicks take the same
    // wait as the window's.
    m_report.setClickRoute(
        [this](const char *name, const std::function<void()> &handler) { m_clicks.run(name, handler); });
    return m_report.buildPage();
}

StatusReportState TStatFault::reportState() const
{
    // The LEDs and labels as painted; a greyed display keeps the texts of the last poll.
    return StatusReportState::of(m_controller.Display(),
                                 ReportHeader::current(m_session.linkState().DriveOnline, m_controller.DemoRunning()));
}

// ---- Painting -------------------------------------------------------------------------------------------

void TStatFault::paint()
{
    // Entries left null in m_leds or m_labels are skipped. Each value is written only if it
    // differs, so an unchanged tick sets nothing.
    const StatusDisplay &d = m_controller.Display();
    for (int i = 0; i < kStatusLedCount; ++i) {
        if (m_leds[i] && m_leds[i]->isLit() != d.Leds[i])
            m_leds[i]->setLit(d.Leds[i]);
    }
    for (int i = 0; i < kStatusLabelCount; ++i) {
        if (m_labels[i] && m_labels[i]->text() != d.Labels[i])
            m_labels[i]->setText(d.Labels[i]);
    }
    for (QWidget *group : m_statusGroups) {
        // A group whose enabled state equals Greyed is out of step, and it is flipped.
        if (group->isEnabled() == d.Greyed)
            group->setEnabled(!d.Greyed);
    }
    LedBarModel gauge = m_gauge->model();
    gauge.setMaximum(d.GaugeMaximum);
    gauge.setPosition(d.GaugePosition);
    gauge.setFirstSectionColour(d.GaugeFirstRed ? Colors::kRed : Colors::kLime);
    // The gauge model is set only when maximum, position or colour changed.
    if (!(gauge == m_gauge->model()))
        m_gauge->setModel(gauge);
    m_panel1->setText(d.StatusPanel1);
    m_panel2->setText(d.StatusPanel2);
    m_start->setEnabled(d.StartEnabled);
    m_startAction->setEnabled(d.StartEnabled);
    m_stop->setEnabled(d.StopEnabled);
    m_stopAction->setEnabled(d.StopEnabled);
    m_historyRead->setEnabled(d.RefreshEnabled);
    m_historyStop->setEnabled(d.CancelEnabled);
    m_keypadAction->setEnabled(d.KeypadEnabled);
    m_scanAction->setEnabled(d.NetworkCommandsEnabled);
    m_treeAction->setEnabled(d.NetworkCommandsEnabled);
    m_node->setEnabled(d.NodesEnabled);
    // The current items are read back and compared with d.Nodes. The list is refilled only when
    // the items differ; otherwise only the selection is set, all under the m_fillingNodes guard.
    QStringList items;
    for (int i = 0; i < m_node->count(); ++i)
        items << m_node->itemText(i);
    if (items != d.Nodes.Items || m_node->currentIndex() != d.Nodes.Selected) {
        m_fillingNodes = true;
        if (items != d.Nodes.Items) {
            m_node->clear();
            m_node->addItems(d.Nodes.Items);
        }
        m_node->setCurrentIndex(d.Nodes.Selected);
        m_fillingNodes = false;
    }
    // The history list is replaced as a whole only when its lines differ, since clear() also drops
    // the current selection.
    QStringList history;
    for (int i = 0; i < m_history->count(); ++i)
        history << m_history->item(i)->text();
    if (history != d.EventHistory) {
        m_history->clear();
        m_history->addItems(d.EventHistory);
    }
    // An empty Caption leaves the current title in place.
    if (!d.Caption.isEmpty())
        setWindowTitle(d.Caption);
}

// ---- Life ------------------------------------------------------------------------------------------------

void TStatFault::ShowModal()
{
    // exec() blocks until done() ends the dialog.
    exec();
}

// Show events from the window system are skipped; only a programmatic show reloads the day's
// default log. LoadDefault decides whether done() saves it back. The window then returns to the
// Status tab, starts the controller, polls once and paints.
void TStatFault::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    setEventLogLines(StatusEventLog::LoadDefault(QDate::currentDate(), &m_saveDefaultLog));
    SetActiveTab(0);
    m_controller.FormShow();
    m_controller.Timer1Timer();
    paint();
}

void TStatFault::done(int result)
{
    // Every way out (Close, Exit, Escape, the title bar's close box) passes here.
    m_controller.CloseBClick();
    // The default log is written back only if LoadDefault set m_saveDefaultLog.
    m_controller.FormClose();
    if (m_saveDefaultLog)
        StatusEventLog::SaveDefault(EventLogLines());
    QDialog::done(result);
}

void TStatFault::changeEvent(QEvent *event)
{
    // m_minimise sees each change event before the dialog's own handling.
    m_minimise.changeEvent(this, event);
    QDialog::changeEvent(event);
}

void TStatFault::keyPressEvent(QKeyEvent *event)
{
    // Escape reaches QDialog's handling, which rejects the dialog and so passes through done().
    QDialog::keyPressEvent(event);
}

bool TStatFault::eventFilter(QObject *watched, QEvent *event)
{
    // The node list swallows Backspace.
    if (watched == m_node && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace)
        return true;
    // Returning true above keeps Backspace from the combo box; every other key and object goes on
    // as usual.
    return QDialog::eventFilter(watched, event);
}

void TStatFault::SetActiveTab(int index)
{
    // setCurrentIndex also moves to a tab whose button is hidden, such as 1 or 2.
    m_pages->setCurrentIndex(index);
}

// ---- Event log -------------------------------------------------------------------------------------------

QStringList TStatFault::EventLogLines() const
{
    // Each text block gives one line. An empty document still has one empty block, so it comes
    // back as an empty list, which makes printing warn that there are no events.
    QStringList lines;
    for (QTextBlock block = m_log->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    if (lines.size() == 1 && lines.first().isEmpty())
        lines.clear();
    return lines;
}

void TStatFault::setEventLogLines(const QStringList &lines)
{
    // Joining with newlines lets EventLogLines read the same lines back, one block each.
    m_log->setPlainText(lines.join(QLatin1Char('\n')));
}

void TStatFault::SpeedButton1Click()
{
    QStringList lines = EventLogLines();
    // Open gets the current lines and may change them. The edit is replaced only when Open returns
    // true.
    if (StatusEventLog::Open(prompt(), lines))
        setEventLogLines(lines);
}

void TStatFault::SpeedButton4Click()
{
    // The log is saved along with the current project's file name and project name.
    const ProjectState &project = projectState();
    StatusEventLog::Save(prompt(), EventLogLines(), project.ProjectFileName, project.CurrentProjectName);
}

void TStatFault::SpeedButton3Click()
{
    // If the printer is not ready, the user is warned and offered a printer choice, then nothing
    // is printed. The user must press Print again, as the message says.
    if (!m_printerReady()) {
        prompt().ask({QString(), QString::fromLatin1(kPrinterNotReady), PromptIcon::Warning});
        QPrinter printer;
        m_printDialog.choosePrinter(printer, this);
        return;
    }
    if (!m_printerInstalled()) {
        prompt().ask({QString(), QString::fromLatin1(kNoPrinter), PromptIcon::Warning});
        return;
    }
    const QStringList lines = EventLogLines();
    QPrinter printer;
    // A printer is chosen before the empty check, so an empty log is reported only after the
    // dialog.
    if (!m_printDialog.choosePrinter(printer, this))
        return;
    if (lines.isEmpty()) {
        prompt().ask({QString(), QString::fromLatin1(kNoEvents), PromptIcon::Warning});
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        prompt().ask({QString(), QString::fromLatin1(kPrintError), PromptIcon::Error});
        return;
    }
    painter.setFont(fixedFont());
    const QFontMetrics metrics(painter.font(), &printer);
    const int height = metrics.lineSpacing();
    // The page height comes from the paint rectangle, in device pixels at the printer's
    // resolution.
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    QStringList printed = lines;
    // A blank line and the footer end the printout.
    printed << QString() << QString::fromLatin1(kFooter);
    int y = metrics.ascent();
    bool ok = true;
    for (const QString &line : printed) {
        // A new page starts when the next line would pass the bottom. For example, with ascent 15,
        // spacing 20 and a page height of 100, lines go at 15, 35, 55 and 75; then 95 + 20 > 100
        // starts page two at 15. A failed newPage is remembered in ok.
        if (y + height > pageHeight) {
            ok = printer.newPage() && ok;
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += height;
    }
    // A failed end() or any failed page break gives one error message.
    if (!painter.end() || !ok)
        prompt().ask({QString(), QString::fromLatin1(kPrintError), PromptIcon::Error});
}

void TStatFault::SpeedButton2Click()
{
    // Only the selection is copied. selectedText marks line breaks with U+2029, which is replaced
    // here by '\n'. With no selection, an empty string goes to the clipboard.
    QApplication::clipboard()->setText(m_log->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

void TStatFault::SpeedButton5Click()
{
    // The log is replaced by whatever StatusEventLog::NewLog returns, which may not be empty.
    setEventLogLines(StatusEventLog::NewLog());
}

void TStatFault::lnkSaveToEvntLogClick()
{
    QStringList lines = EventLogLines();
    // The controller's fault history entries are appended after the current lines, and the view
    // scrolls to the bottom to show them.
    lines << m_controller.FaultHistoryEntries();
    setEventLogLines(lines);
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

} // namespace q740
