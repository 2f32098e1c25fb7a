// Times the ladder grid on a full ladder of 80 rungs, offscreen: a full repaint of the grid with
// every rung in view, and a pass of the live painter over every element cell (the repaint it asks
// for timed apart); one live-view tick's own work without the link (the live words decoded, the
// live painter over 80 rungs and its grid refresh); then the PLC editor window's show on such a
// ladder, from the show to the first paint of its grid; a rung inserted at rung 1 of a full ladder;
// one refresh of the cell data view; and the contact/coil dialog opened on a timer cell of such a
// ladder (its show with the load of the cell) and its Select. Prints the median and the slowest of
// each.

#include "BenchPlatform.h"
#include "BenchServices.h"

#include "plc/editor/CellData.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/LadderRungs.h"
#include "plc/grid/LadderPainter.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/editor/PLCForm.h"
#include "plc/PlcLiveTexts.h"
#include "plc/ladder/VarPlc.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ProgramFont.h"
#include "session/DriveSession.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRepaintRounds = 50;
constexpr int kLiveRounds = 500;
constexpr int kShowRounds = 30;
constexpr int kInsertRounds = 50;
constexpr int kDialogRounds = 50;

// Notes when a widget is first painted after being reset.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Every cell of every rung used, with symbols: contacts, connectors and a coil or block of each
// kind in turn.
void fillLadder(PlcState &state)
{
    static constexpr quint8 kCoils[] = {0x00, 0x10, 0x20, 0x30, 0x60, 0x70, 0xA0, 0xB0};
    q740::LadderModel &ladder = state.LadderCells;
    q740::LadderModel::BulkUpdate update(ladder);
    for (int rung = 1; rung <= 80; ++rung) {
        ladder.setElement(rung, 1, rung % 2 ? 0x10 : 0x90, quint8(1 + rung % 6));
        ladder.setElement(rung, 2, rung % 2 ? 22 : 24, 0);
        ladder.setElement(rung, 3, 0x20, quint8(1 + rung % 8));
        ladder.setElement(rung, 4, 1, 0);
        ladder.setElement(rung, 5, 0xC0, quint8(1 + rung % 15));
        ladder.setElement(rung, 6, 1, 0);
        const quint8 code = kCoils[rung % 8];
        const quint8 number = code == 0x00 ? quint8(9 + rung % 3)
                              : (code == 0x70 || code == 0xB0) ? quint8(1 + rung % 4)
                                                               : quint8(1 + rung % 8);
        ladder.setElement(rung, 7, code, number);
        ladder.setCellSymbol(rung, 1, QStringLiteral("Input %1").arg(rung));
        ladder.setCellSymbol(rung, 7, QStringLiteral("Output of rung %1").arg(rung));
    }
}

void flipLiveStates(PlcState &state, bool on)
{
    for (auto *states : {&state.LiveContactState, &state.LiveCoilState}) {
        states->Input.fill(on);
        states->Relay.fill(!on);
        states->Auxiliary.fill(on);
        states->Timer.fill(!on);
        states->Counter.fill(on);
        states->Comparator.fill(!on);
        states->Operation.fill(on);
        states->AddSubtract.fill(!on);
        states->MultDiv.fill(on);
    }
}

void report(const char *what, std::vector<double> &ms, const char *target)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %7.3f ms   slowest %7.3f ms   (%zu rounds; target %s)\n", what, ms[ms.size() / 2],
                ms.back(), ms.size(), target);
}

} // namespace

int main(int argc, char *argv[])
{
    q740::bench::useOffscreenUnlessNamed();
    QApplication app(argc, argv);
    q740::installProgramFont();

    PlcState state;
    bool online = true;
    LadderGrid grid(state.LadderCells);
    LadderPainter painter(grid, state, [&online] { return online; });
    fillLadder(state);
    grid.placeRails();
    painter.LabelRungs();
    // Tall enough for all 80 rungs at once.
    grid.resize(484, 80 * 90 + 4);
    grid.show();
    QApplication::processEvents();

    QImage target(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    std::vector<double> repaint;
    for (int round = 0; round < kRepaintRounds + 2; ++round) {
        target.fill(Qt::white);
        timer.start();
        grid.viewport()->render(&target);
        if (round >= 2) // the first rounds draw the pictures into their cache
            repaint.push_back(timer.nsecsElapsed() / 1e6);
    }

    std::vector<double> live;
    std::vector<double> liveRepaint;
    for (int round = 0; round < kLiveRounds; ++round) {
        flipLiveStates(state, round % 2 == 0);
        timer.start();
        painter.PaintLiveStatus();
        live.push_back(timer.nsecsElapsed() / 1e6);
        if (round < kRepaintRounds) {
            timer.start();
            grid.viewport()->render(&target);
            liveRepaint.push_back(timer.nsecsElapsed() / 1e6);
        }
    }

    // One tick's own work once its words are read: decode, copy to the coils, paint.
    std::vector<double> ticks;
    for (int round = 0; round < kLiveRounds; ++round) {
        const quint16 on = round % 2 ? 0xFFFF : 0x0000;
        const std::array<quint16, PlcLive::kLiveWordsRead> words{on, quint16(~on), on, quint16(~on), on,
                                                                 quint16(~on), on, quint16(~on), on, 0};
        timer.start();
        state.LiveContactState = PlcLive::DecodeLiveWords(words);
        state.LiveCoilState = PlcLive::CoilStatesOf(state.LiveContactState);
        painter.PaintLiveStatus();
        ticks.push_back(timer.nsecsElapsed() / 1e6);
    }

    // The editor window on its own full ladder (its creation empties the ladder, so it is filled
    // afterwards, as a ladder opened from a file would be).
    q740::MemorySettingsStore store;
    PlcState formState;
    q740::bench::PrintingPrompt prompt("q740-plc-grid-bench");
    q740::EventLoopWaiter waiter;
    q740::DriveSession session(waiter, prompt);
    q740::bench::CancellingPrintDialog printDialog;
    TPLCForm1 form(session, formState, PlcHooks{}, PlcFormWindows{}, prompt, store, printDialog);
    fillLadder(formState);
    FirstPaint firstPaint(form.grid().viewport());
    std::vector<double> shows;
    bool allPainted = true;
    for (int round = 0; round < kShowRounds + 1; ++round) {
        firstPaint.painted = false;
        timer.start();
        form.show();
        const QDeadlineTimer giveUp(2000);
        while (!firstPaint.painted && !giveUp.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double ms = timer.nsecsElapsed() / 1e6;
        allPainted = allPainted && firstPaint.painted;
        if (round >= 1) // the first round draws the pictures into their cache
            shows.push_back(ms);
        form.close();
        QApplication::processEvents();
    }

    // A rung inserted at rung 1 of the full ladder (every cell moves, one refresh of the grid),
    // the ladder filled again between rounds; and one refresh of the cell data view.
    std::vector<double> inserts;
    int insertRefreshes = 0;
    QObject::connect(&formState.LadderCells, &q740::LadderModel::cellsChanged, &form, [&insertRefreshes] { ++insertRefreshes; });
    for (int round = 0; round < kInsertRounds; ++round) {
        fillLadder(formState);
        insertRefreshes = 0;
        timer.start();
        InsertRung(formState, 1);
        QApplication::processEvents();
        inserts.push_back(timer.nsecsElapsed() / 1e6);
    }
    TCellView cellView(formState, [&form] { return QPoint(form.grid().Row(), form.grid().Col()); });
    cellView.show();
    std::vector<double> cellViewTicks;
    for (int round = 0; round < kRepaintRounds; ++round) {
        form.grid().setCurrentCell(1 + round % 80, 1 + round % 7);
        timer.start();
        cellView.Timer1Timer();
        cellViewTicks.push_back(timer.nsecsElapsed() / 1e6);
    }

    // The contact/coil dialog on the timer of rung 2 (timer 3 in mode 1, placed and marked used).
    PlcState dialogState;
    fillLadder(dialogState);
    PlcCell timerCell = dialogState.LadderCells.cell(2, 7);
    timerCell.DataBytes = {0x11, 0, 0, 50};
    dialogState.LadderCells.setCell(2, 7, timerCell);
    dialogState.FunctionBlockUsed[PlcBlockRow::Timer][timerCell.ElementNumber] = true;
    TPLCEDITFORM2 coil(dialogState, PlcHooks{}, prompt);
    std::vector<double> opens;
    std::vector<double> selects;
    bool allAccepted = true;
    for (int round = 0; round < kDialogRounds + 1; ++round) {
        dialogState.DialogCellType = timerCell.CellType;
        coil.setEditedRung(2);
        timer.start();
        coil.show();
        const double openMs = timer.nsecsElapsed() / 1e6;
        timer.start();
        coil.F3OKClick();
        const double selectMs = timer.nsecsElapsed() / 1e6;
        allAccepted = allAccepted && dialogState.CoilDialogResult == 3 && !coil.isVisible();
        if (round >= 1) { // the first round lays the dialog out
            opens.push_back(openMs);
            selects.push_back(selectMs);
        }
        QApplication::processEvents();
    }

    std::printf("Ladder grid, 80 rungs of 7 cells (560 cells, 80 rails each side), offscreen\n");
    report("full repaint, every rung in view", repaint, "< 10 ms");
    report("PaintLiveStatus, 80 rungs", live, "< 5 ms");
    report("repaint after a live pass (all in view)", liveRepaint, "-");
    report("live tick without the link", ticks, "< 5 ms");
    report("editor window: show to first grid paint", shows, "< 150 ms");
    report("insert a rung at rung 1 of a full ladder", inserts, "< 20 ms");
    std::printf("(grid refreshes per insert: %d)\n", insertRefreshes);
    report("cell data view: one refresh", cellViewTicks, "< 1 ms");
    report("coil dialog: open on a timer cell", opens, "< 50 ms");
    report("coil dialog: Select of that timer", selects, "< 50 ms");
    if (!allAccepted)
        std::printf("(the coil dialog did not accept its own timer in every round)\n");
    if (!allPainted)
        std::printf("(the grid was not painted within 2 s in every round)\n");
    return 0;
}
