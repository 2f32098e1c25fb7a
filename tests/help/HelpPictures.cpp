// Makes the pictures of the help pages from the program's own windows, each online to a drive
// simulator of its own (started here on 127.0.0.1 and stopped before the next one), and writes them
// into a folder; scripts/help-pictures.sh builds and runs it. Not a test:
//
//   q740-help-pictures --out DIR [--width PIXELS]
//
//   monitor.png    the monitor panel running on a motor at 45 Hz: output frequency and current on
//                  dials, the output voltage as a number, the DC bus voltage on a bar
//   plc.png        the PLC editor with the drive's PLC running and its live view on: a small
//                  start/stop ladder with a delayed lamp, the timer's output cell current, so the
//                  Information page shows its picture, type, letter, number, symbol and settings
//   plc-timer.png  the timer page of the contact/coil dialog, opened on that cell as a double-click
//                  opens it, while the timer counts
//   trend.png      the trend recorder drawing four signals while the motor starts and runs
//
// The windows have the sizes the program opens them with (their own fixed sizes; the trend
// recorder's layout's); the pictures are scaled to the help's width (--width 0 keeps the windows'
// size). The trend recorder's clocks start at a fixed time and its samples are taken at fixed
// times of the simulator's manual clock, so its picture shows neither when nor how fast it was
// made. A message box of any window ends the program with 1: the picture
// would show something other than the state described here.
//
// Each picture is taken once what it shows has arrived in the window (the meters at the motor's
// steady values, the live view's values, the trend recorder's labels with the motor's steady
// values), however long the drive and the machine take for it; when it has not arrived within a
// minute, the program names the picture and what is missing and ends with 1.

#include "bench/BenchSim.h"
#include "foundation/KroUiHelper.h"
#include "foundation/instruments/AngularGauge.h"
#include "foundation/instruments/Led.h"
#include "foundation/instruments/LedBar.h"
#include "foundation/instruments/LinearGauge.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "foundation/instruments/SlidingScale.h"
#include "foundation/instruments/ValueDisplay.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "platform/IWaiter.h"
#include "monitor/DayTime.h"
#include "monitor/panel/MonitorWindowRules.h"
#include "monitor/panel/TMoni.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrendChartController.h"
#include "monitor/trend/TrenderAcquisition.h"
#include "monitor/trend/TrenderDisplay.h"
#include "monitor/trend/TrenderLayout.h"
#include "monitor/trend/TrenderPlayback.h"
#include "monitor/units/MonitoringUnits.h"
#include "platform/report/QtPrintDialog.h"
#include "plc/PlcLiveTexts.h"
#include "plc/PlcTransfer.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcFileCommands.h"
#include "plc/editor/PlcGridEditor.h"
#include "plc/editor/PlcInformationPage.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderGridModel.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcImageEncoder.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"
#include "session/SerialSetupController.h"
#include "support/screenshot/PrintingPrompt.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cstdio>
#include <functional>

namespace {

using namespace q740;

// The width of the pictures in the help pages (--width; 0: the windows' own size).
int pictureWidth = 600;

// Runs the event loop for ms milliseconds, or until until() holds; whether it held. The loop
// sleeps while nothing happens, and looks at until() at least every 5 ms.
bool runFor(int ms, const std::function<bool()> &until = {})
{
    const QDeadlineTimer deadline(ms);
    QTimer wake;
    wake.start(5);
    while (!deadline.hasExpired()) {
        if (until && until())
            return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return until && until();
}

using test::kArrivalLimitMs;

// Runs the event loop until arrived() holds; false, with a message naming the picture and what did
// not arrive, when it does not hold within the limit.
bool awaitArrival(const char *picture, const QString &what, const std::function<bool()> &arrived)
{
    return test::awaitArrival("q740-help-pictures", picture, what, arrived);
}

// Every message is printed and counted: a window that shows one is not in the state its picture
// is meant to show.
class CountingPrompt : public test::PrintingPrompt
{
public:
    PromptButton askNow(const PromptRequest &request) override
    {
        ++count;
        return test::PrintingPrompt::askNow(request);
    }
    int count = 0;
};

// The motor run from the line at 45 Hz once the operation signal is set; it ramps 10 Hz a second.
const QStringList kMotorAt45Hz = {QStringLiteral("set 1 0x0002 2"), QStringLiteral("set 1 0x0005 3"),
                                  QStringLiteral("set 1 0x2502 4500")};
const QString kMotorStart = QStringLiteral("set 1 0x2501 1");
// The output frequency's read-out with the motor at its speed.
const QString kMotorSpeedShown = QStringLiteral("45.00 Hz");

// A drive simulator of its own on 127.0.0.1 and a session online to it.
class SimulatedDrive
{
public:
    SimulatedDrive(ISettingsStore &store, IPrompt &prompt) : m_store(store), session(waiter, prompt)
    {
        link.setSleep([](int) {});
    }

    // Starts the simulator with one unit, runs commands ("set 1 0x0002 3") at its start and goes
    // online; false, with a message, when it does not start or answer.
    bool open(const QStringList &commands = {})
    {
        if (!m_sim.startTcpUnit(commands)) {
            std::fprintf(stderr, "q740-help-pictures: the drive simulator did not start\n");
            return false;
        }
        bench::writeLoopbackTcpLink(m_store, m_sim.tcpPort());
        if (!link.GoOnlineWithoutWindow()) {
            std::fprintf(stderr, "q740-help-pictures: the drive simulator does not answer\n");
            return false;
        }
        return true;
    }

    // A command on the simulator's control channel ("set 1 0x2501 1").
    void command(const QString &line) { m_sim.command(line); }

    void close() { link.Close_Communications(); }

private:
    // First member: the simulator outlives the session.
    bench::BenchSimulator m_sim;
    ISettingsStore &m_store;

public:
    EventLoopWaiter waiter;
    DriveSession session;
    SerialSetupController link{session, m_store};
};

bool savePicture(QWidget &window, const QDir &out, const char *name)
{
    const QString path = out.filePath(QLatin1String(name));
    QPixmap picture = window.grab();
    if (pictureWidth > 0)
        picture = picture.scaledToWidth(pictureWidth, Qt::SmoothTransformation);
    if (!picture.save(path)) {
        std::fprintf(stderr, "q740-help-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%dx%d from %dx%d)\n", qPrintable(path), picture.width(), picture.height(), window.width(),
                window.height());
    std::fflush(stdout);
    return true;
}

// ---- The monitor panel ---------------------------------------------------------------------------

// The monitor panel, counting the values its loop hands each meter. The loop's passes go round
// the meters 1 to 4, one meter a pass, and the pass of meter 1 reads the drive for the round: the
// n-th value of every meter comes from the n-th round's reading.
class CountedMonitorPanel : public TMoni
{
public:
    using TMoni::TMoni;

    void UpdateMeter(int Meter, PreparedSignal &Prepared) override
    {
        TMoni::UpdateMeter(Meter, Prepared);
        if (Meter >= 1 && Meter <= kMeterCount)
            ++values[std::size_t(Meter - 1)];
    }

    std::array<int, kMeterCount> values{};
};

template <typename Widget, typename Model>
bool widgetShows(const QWidget &window, const QString &name, const Model &model)
{
    const auto *widget = window.findChild<Widget *>(name);
    return widget && widget->model() == model;
}

// Every instrument and read-out of meter n shows the meter's values (they are drawn at most 25
// times a second, not at each value).
bool meterDrawn(const TMoni &window, int n)
{
    const MeterInstruments &meter = window.meter(n);
    const QString number = QString::number(n);
    return widgetShows<ValueDisplay>(window, QStringLiteral("V") + number, meter.Value)
        && widgetShows<AngularGauge>(window, QStringLiteral("L") + number, meter.Gauge)
        && widgetShows<SlidingScale>(window, QStringLiteral("LS") + number, meter.Sliding)
        && widgetShows<SevenSegmentDisplay>(window, QStringLiteral("DIG") + number, meter.Digits)
        && widgetShows<LedBar>(window, QStringLiteral("DIG%1B").arg(n), meter.Bar)
        && widgetShows<LinearGauge>(window, QStringLiteral("LN") + number, meter.Linear);
}

bool monitorPicture(test::ScreenshotProgram &program, IPrompt &prompt, const QDir &out)
{
    SimulatedDrive drive(program.settings, prompt);
    if (!drive.open(kMotorAt45Hz + QStringList{kMotorStart}))
        return false;
    MonitoringUnitsState units;
    InitializeMonitoringUnits(units);
    QtPrintDialog printDialog;
    CountedMonitorPanel window(drive.session, prompt, program.waiter, program.settings, printDialog,
                               monitorPanelUnits(units));
    window.show();
    // A dial, a dial, a number and a bar.
    const struct
    {
        TDependencyIndex signal;
        TMeterKind kind;
    } meters[4] = {{deiDemoMode1, mkAngularGauge},
                   {deiOutputCurrent, mkAngularGauge},
                   {deiOutputVoltage, mkLedDisplay},
                   {deiDcBusVoltage, mkLinearGauge}};
    for (int n = 1; n <= 4; ++n) {
        window.SelectSignal(n, Tables().BoundRow(meters[n - 1].signal));
        window.settings().MeterKind[std::size_t(n - 1)] = meters[n - 1].kind;
        window.MonitorSetup(n);
    }
    window.controls().Start1->click();
    // The motor reaches its speed 4.5 s after the start, on the drive's own clock. Once meter 1
    // has read 45 Hz, the drive stays where it is: every reading of a later round gives the
    // steady values. The picture waits for a whole such round, drawn, with the status bar saying
    // the monitor runs.
    int roundAtSpeed = 0; // the round whose reading first gave 45 Hz (or one after it)
    const QString steadyValues =
        QStringLiteral("the motor's steady values (%1) on all four meters").arg(kMotorSpeedShown);
    const bool steady = awaitArrival("monitor.png", steadyValues, [&] {
        if (roundAtSpeed == 0 && window.meter(1).Value.text() == kMotorSpeedShown)
            roundAtSpeed = window.values[0];
        if (roundAtSpeed == 0)
            return false;
        for (int n = 1; n <= kMeterCount; ++n) {
            if (window.values[std::size_t(n - 1)] <= roundAtSpeed || !meterDrawn(window, n))
                return false;
        }
        return window.controls().StatusPanel2->text() == MonitorStatusText(false, true, true);
    });
    const bool saved = steady && savePicture(window, out, "monitor.png");
    window.controls().Stop1->click();
    runFor(300);
    drive.close();
    return saved;
}

// ---- The PLC editor and its timer page -------------------------------------------------------------

struct LadderCell
{
    int rung;
    int column;
    quint8 code;
    quint8 number;
    const char *symbol;
};

// Start and Stop with the motor's own contact holding it on; the lamp lights 5 s after the motor
// starts.
const LadderCell kLadder[] = {
    {1, 1, PlcCode::InputOpen, 1, "Start"},
    {1, 2, PlcCode::ConnectorRightDownLeft, 0, ""},
    {1, 3, PlcCode::InputClosed, 2, "Stop"},
    {1, 4, PlcCode::Line, 0, ""},
    {1, 5, PlcCode::Line, 0, ""},
    {1, 6, PlcCode::Line, 0, ""},
    {1, 7, PlcCode::RelayNormal, PlcCode::FirstRelayCoil, "Motor"},
    {2, 1, PlcCode::RelayOpen, 1, "Motor"},
    {2, 2, PlcCode::ConnectorUpLeft, 0, ""},
    {3, 1, PlcCode::RelayOpen, 1, "Motor"},
    {3, 2, PlcCode::Line, 0, ""},
    {3, 3, PlcCode::Line, 0, ""},
    {3, 4, PlcCode::Line, 0, ""},
    {3, 5, PlcCode::Line, 0, ""},
    {3, 6, PlcCode::Line, 0, ""},
    {3, 7, PlcCode::TimerBlock, 1, "Delay"},
    {4, 1, PlcCode::TimerOpen, 1, "Delay"},
    {4, 2, PlcCode::Line, 0, ""},
    {4, 3, PlcCode::Line, 0, ""},
    {4, 4, PlcCode::Line, 0, ""},
    {4, 5, PlcCode::Line, 0, ""},
    {4, 6, PlcCode::Line, 0, ""},
    {4, 7, PlcCode::RelayNormal, PlcCode::FirstRelayCoil + 1, "Lamp"},
};
constexpr int kTimerRung = 3;
// The value of timer T1 the drive gives (0x0F00: 32 tenths of a second), as the live view shows it.
const QString kTimerValueShown = QStringLiteral("3.2 sec");

// The ladder as its PLC file holds it: cells, symbols and the timer's settings (on-delay mode 1,
// 0.1 sec., preset 5.0 sec.).
void placeLadder(PlcState &state)
{
    LadderModel &ladder = state.LadderCells;
    {
        LadderModel::BulkUpdate update(ladder);
        for (const LadderCell &cell : kLadder) {
            ladder.setElement(cell.rung, cell.column, cell.code, cell.number);
            ladder.setCellSymbol(cell.rung, cell.column, QLatin1String(cell.symbol));
        }
        PlcCell timer = ladder.cell(kTimerRung, LadderModel::kCoilColumn);
        timer.DataBytes = {0x11, 0, 0, 50};
        ladder.setCell(kTimerRung, LadderModel::kCoilColumn, timer);
    }
    state.InputSymbols.setText(InputSymbolKind::Input, 1, QStringLiteral("Start"));
    state.InputSymbols.setText(InputSymbolKind::Input, 2, QStringLiteral("Stop"));
    state.InputSymbols.setText(InputSymbolKind::Relay, 1, QStringLiteral("Motor"));
    state.InputSymbols.setText(InputSymbolKind::Timer, 1, QStringLiteral("Delay"));
    state.OutputSymbols.setText(OutputSymbolKind::Relay, 1, QStringLiteral("Motor"));
    state.OutputSymbols.setText(OutputSymbolKind::Relay, 2, QStringLiteral("Lamp"));
    state.OutputSymbols.setText(OutputSymbolKind::Timer, 1, QStringLiteral("Delay"));
    ladder.setLadderModified(false);
}

bool plcPictures(test::ScreenshotProgram &program, IPrompt &prompt, const QDir &out)
{
    // The drive's PLC runs: Start released, Stop not pressed, the motor relay Q1 on and timer T1 at
    // 3.2 sec. of its 5.0.
    SimulatedDrive drive(program.settings, prompt);
    if (!drive.open({QStringLiteral("set 1 0x0002 3"), QStringLiteral("set 1 0xA600 1"),
                     QStringLiteral("set 1 0xA401 0 0 0 0 0 0 0x0100"), QStringLiteral("set 1 0x0F00 32 0")}))
        return false;

    PlcState state;
    PlcHooks hooks;
    hooks.GetHelp = [](const QString &) {};
    TPLCEDITFORM2 coilDialog(state, hooks, prompt);
    PlcFormWindows windows;
    windows.CoilDialog = &coilDialog;
    QtPrintDialog printDialog;
    TPLCForm1 form(drive.session, state, hooks, windows, prompt, program.settings, printDialog);
    // As the program makes them: while the dialog is in front the editor counts as active.
    form.addOwnedWindow(&coilDialog);
    // The program opened from its file, which the drive holds too.
    placeLadder(state);
    if (!PlcTransfer(drive.session).WritePlcImage(EncodePlcImage(state.LadderCells)).complete()) {
        std::fprintf(stderr, "q740-help-pictures: the PLC program could not be written to the simulator\n");
        return false;
    }
    form.show();
    form.files().LadderFromCells();
    form.grid().setCurrentCell(kTimerRung, LadderModel::kCoilColumn);
    form.editing().PLCGRIDClick();
    form.optionPages()->setCurrentIndex(TPLCForm1::InformationPage);
    // The live view's reading drawn: the indicator on RUN, the ladder's Stop contact conducting and
    // the motor relay's coil and contacts lit, and the timer's value on the Information page.
    const LadderGridModel &cells = form.grid().cells();
    const auto picture = [&cells](int rung, int column) { return cells.cell(rung, column).Picture; };
    const QString liveView =
        QStringLiteral("the live view's RUN, lit elements and timer value \"%1\"").arg(kTimerValueShown);
    bool ok = awaitArrival("plc.png", liveView, [&] {
        return form.statusIndicator()->model().text == PlcLive::IndicatorFor(1).text
            && picture(1, 3) == LadderPicture::Contact_Closed_Active
            && picture(1, LadderModel::kCoilColumn) == LadderPicture::Relay_active
            && picture(2, 1) == LadderPicture::Contact_open_active
            && picture(3, 1) == LadderPicture::Contact_open_active
            && form.information().liveLabel(0)->text() == QLatin1String("Timer Value:")
            && form.information().liveLabel(1)->text() == kTimerValueShown;
    });
    ok = ok && savePicture(form, out, "plc.png");

    // The cell's dialog as a double-click opens it; the picture is taken while it is up, once the
    // live view has put the timer's value into it (it opens with the value of the PLC file), then
    // it is cancelled. The value comes with a tick of the live view, a step on the line. The timer
    // that finds the dialog up may fire inside such a step, in the wait for one of its requests,
    // where no other step can start: the wait for the value runs as a window command instead, as
    // the program's own clicks open their windows, right after that step, so the ticks go on
    // while it waits.
    const auto *currentValue = qobject_cast<QLineEdit *>(coilDialog.widgetOf(PlcControl::TIMER_ON_CURRENT_VALUE));
    bool dialogShown = false;
    const auto takeTimerPicture = [&] {
        const QString value = QStringLiteral("the timer's current value \"%1\"").arg(kTimerValueShown);
        const bool arrived = awaitArrival("plc-timer.png", value, [&] {
            return currentValue && currentValue->text() == kTimerValueShown;
        });
        ok = arrived && savePicture(coilDialog, out, "plc-timer.png") && ok;
        coilDialog.reject();
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (dialogShown || !coilDialog.isVisible())
            return;
        dialogShown = true;
        drive.session.Scheduler().enqueue(QByteArrayLiteral("timer picture"), takeTimerPicture,
                                          LineScheduler::CommandKind::Window);
    });
    poll.start(50);
    form.editing().PLCGRIDDblClick();
    runFor(kArrivalLimitMs + 10000, [&] { return dialogShown && !coilDialog.isVisible(); });
    poll.stop();
    if (!dialogShown) {
        std::fprintf(stderr, "q740-help-pictures: the timer's dialog did not open\n");
        ok = false;
    }
    drive.close();
    return ok;
}

// ---- The trend recorder --------------------------------------------------------------------------

// The slots' labels in the picture, slot 1 to 6: the frequency reference, output frequency,
// output current and DC bus voltage with the motor at 45 Hz, each with its scale; the last two
// slots not used.
struct TrendSlotShown
{
    const char *value;
    const char *scale;
};
const std::array<TrendSlotShown, kTrendSlotCount> kTrendLabelsShown = {{
    {"1: 45.00 Hz", "100% = 60.00 Hz"},
    {"2: 45.00 Hz", "100% = 60.00 Hz"},
    {"3: 3.6 A", "100% = 3.4 A"},
    {"4: 311.0 V DC", "100% = 800.0 V DC"},
    {"5: ", "-"},
    {"6: ", "-"},
}};

bool trendPicture(test::ScreenshotProgram &program, IPrompt &prompt, const QDir &out)
{
    // The simulator's motion runs on its manual clock, which moves on only when a sample is taken
    // (below): each sample reads the drive at its own time, however long the rounds take here.
    SimulatedDrive drive(program.settings, prompt);
    if (!drive.open(QStringList{QStringLiteral("clock manual")} + kMotorAt45Hz))
        return false;

    // One clock for the picture, in ms from Trender On, moved on by 25 ms at each chart sample
    // and nowhere else. The window's clock shows 14:02:00 on 14 March 2026 at the start. The
    // chart's starts at the same time of day on a day after any day this runs on: the recorder's
    // axis, set from the wall clock at Trender On, moves on to the first sample and follows it
    // from there, as it follows the wall clock.
    constexpr int kSampleMs = 25;
    constexpr int kMotorStartMs = 4000;
    constexpr int kPictureMs = 13000;
    qint64 pictureMs = 0;
    int samples = 0;
    const TDateTime shownStart = DayTimeFromDateTime(QDateTime(QDate(2026, 3, 14), QTime(14, 2, 0)));
    const TDateTime chartStart = DayTimeFromDateTime(QDateTime(QDate(2099, 3, 14), QTime(14, 2, 0)));
    const auto days = [](qint64 ms) { return double(ms) / 86400000.0; };
    bool pictureQueued = false;
    bool pictureTaken = false;
    bool saved = false;

    MonitoringUnitsState units;
    InitializeMonitoringUnits(units);
    QTemporaryDir recordings;
    QtPrintDialog printDialog;
    TTrender window(drive.session, prompt, program.waiter, program.settings, printDialog, units.Oscil);
    window.setRecordingFolder(recordings.path());
    // At the size the program opens it with: its layout's own.
    window.show();
    TrenderLayout &ui = window.controls();
    window.playback().setClock([&] { return shownStart + days(pictureMs); });

    // The picture is taken as a command on the line, so it comes right after the round of the
    // last sample and before another round: the recorder still runs, and its labels stay those of
    // that round while the picture waits. The slots' value and scale labels are drawn at most 25
    // times a second: the picture waits until the labels drawn are the recorder's, with nothing
    // newer still to draw, and show what the picture shows, the four signals' values with the
    // motor at its speed (kTrendLabelsShown).
    const TrendChartController &chartRules = window.chartRules();
    const auto labelsDrawn = [&] {
        const TrendSlotLabels &labels = chartRules.labels();
        for (std::size_t i = 0; i < labels.value.size(); ++i) {
            const QString value = ui.SC[i]->text();
            const QString scale = ui.SIGSCALE[i]->text();
            if (value != labels.value[i] || scale != labels.scale[i])
                return false;
            const TrendSlotShown &shown = kTrendLabelsShown[i];
            if (value != QLatin1String(shown.value) || scale != QLatin1String(shown.scale))
                return false;
        }
        return true;
    };
    const auto takePicture = [&] {
        if (awaitArrival("trend.png", "the four signals' labels with the motor's steady values", labelsDrawn)) {
            // The elapsed time counts on the wall clock from Trender On: it is set to the picture's.
            window.ElapsedStart = NowDayTime() - days(pictureMs + 500);
            window.acquisition().ElapsedtimeTimer();
            window.playback().Timer1Timer();
            saved = savePicture(window, out, "trend.png");
        }
        pictureTaken = true;
    };

    // Each round takes its chart sample before it reads the slots: the drive's clock moves on to
    // the sample's time first (the simulator reads its control commands before the requests that
    // follow them), and the motor starts 4 s after Trender On.
    StripChartModel &chart = ui.OSC1->model();
    chart.setClock([&] {
        if (samples++ > 0) {
            pictureMs += kSampleMs;
            drive.command(QStringLiteral("clock step %1").arg(kSampleMs));
            if (pictureMs == kMotorStartMs)
                drive.command(kMotorStart);
        }
        if (pictureMs == kPictureMs && !pictureQueued)
            pictureQueued = drive.session.Scheduler().enqueue(QByteArrayLiteral("trend picture"), takePicture);
        return chartStart + days(pictureMs);
    });

    // A 10 s span; four signals of the motor (its output voltage and speed would lie on its
    // frequency's trace), the last two slots NOT USED.
    ui.TimeBase->setCurrentIndex(0);
    ui.PKNOB->setValue(100);
    const TDependencyIndex slotSignals[4] = {deiFrequencyReference, deiDemoMode1, deiOutputCurrent, deiDcBusVoltage};
    for (int slot = 1; slot <= 4; ++slot) {
        SelectComboTag(ui.Signal[size_t(slot - 1)], Tables().BoundRow(slotSignals[slot - 1]));
        window.display().SignalChange(slot);
    }
    // Trender On; the motor reaches 45 Hz 4.5 s after its start; the picture at the sample 13 s
    // after Trender On shows the chart full, the start of the ramp one second from its left side.
    ui.START1->click();
    runFor(60000, [&] { return pictureTaken; });
    // No more samples on the picture's clock: its steps go with this function.
    chart.setClock({});
    if (!pictureTaken) {
        std::fprintf(stderr, "q740-help-pictures: the trend recorder did not sample for 13 s (%d samples)\n",
                     samples);
        return false;
    }
    ui.STOP1->click();
    runFor(300);
    drive.close();
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    CountingPrompt prompt;
    test::ScreenshotProgram program(app, true, &prompt);
    const QCommandLineOption width(QStringLiteral("width"),
                                   QStringLiteral("Width of the pictures (600; 0: the windows' own size)."),
                                   QStringLiteral("pixels"), QStringLiteral("600"));
    if (!program.parse(QStringLiteral("folder for the pictures"), QStringLiteral("dir"), {width}))
        return 2;
    pictureWidth = program.arguments().value(width).toInt();
    const QDir out(program.out());
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "q740-help-pictures: cannot make %s\n", qPrintable(program.out()));
        return 1;
    }
    if (!InitializeTableBuilder(prompt))
        return test::tableBuildFailed(LastTableBuildError());

    bool ok = monitorPicture(program, prompt, out);
    ok = plcPictures(program, prompt, out) && ok;
    ok = trendPicture(program, prompt, out) && ok;
    if (prompt.count > 0) {
        std::fprintf(stderr, "q740-help-pictures: %d message(s) came up; the pictures may not show what they should\n",
                     prompt.count);
        return 1;
    }
    return ok ? 0 : 1;
}
