/*
 * Times the PLC report end to end on a full ladder, over three rounds: fillLadder writes the same
 * cells into the PLC state and into the grid model the report draws from, then each round
 * collects, builds and lays out the report, writes it as PDF and opens its preview offscreen. The
 * preview step counts paints on the preview's views to tell when pages have really been drawn, and
 * its Find looks for a symbol text that fillLadder set. The first failing step prints its reason
 * and makes the whole case return 1.
 */
#include "PlcReportBench.h"

#include "model/VarDriveState.h"
#include "platform/IPrintDialog.h"
#include "platform/IPrompt.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPreviewDialog.h"
#include "plc/grid/LadderCellLook.h"
#include "plc/grid/LadderGridModel.h"
#include "plc/ladder/LadderModel.h"
#include "plc/report/PlcReport.h"
#include "plc/settings/PlcEditState.h"
#include "plc/ladder/VarPlc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

#include <cstdio>

using namespace q740;

namespace {

// Nothing in the benchmark asks; an unexpected question is answered with its default.
class SilentPrompt : public IPrompt
{
public:
    // Every question gets None and every file dialog an empty name, so no step can wait on a user.
    PromptButton askNow(const PromptRequest &) override { return PromptButton::None; }
    QString openFileNameNow(const FileDialogRequest &) override { return {}; }
    QString saveFileNameNow(const FileDialogRequest &) override { return {}; }
};

// The preview is not printed from.
class NoPrintDialog : public IPrintDialog
{
public:
    // Returning false means no printer is chosen.
    bool choosePrinter(QPrinter &, QWidget *) override { return false; }
};

// Counts the paints of the widget it watches.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // The base filter returns false, so the paint event still reaches the viewport; counting
        // never swallows it.
        return QObject::eventFilter(watched, event);
    }
};

// Delivers the pending events until the preview's pages have been painted once more; false when
// they never are.
bool waitForPagesPainted(const PaintCounter &paints)
{
    const int before = paints.count;
    // Up to 100 passes of the event loop, stopping at the first pass after which the count has
    // grown.
    for (int pass = 0; pass < 100 && paints.count == before; ++pass)
        QCoreApplication::processEvents();
    return paints.count > before;
}

// The preview of the report as the report commands open it, offscreen: the dialog made, prepare()
// and the first paint of its pages, then one Find (to a text of the symbols page) with the paint of
// the marked page. Prints the time of each (target under 0.1 s each); 1 when a step failed.
int previewCase(const ReportDocument &doc)
{
    NoPrintDialog printDialog;
    SilentPrompt prompt;
    PaintCounter paints;
    QElapsedTimer timer;
    // The timer starts before the dialog exists, so the open time covers construction, prepare()
    // and the first paint together.
    timer.start();
    ReportPreviewDialog preview(doc, {}, printDialog, prompt);
    const ReportOutcome prepared = preview.prepare();
    if (!prepared.ok()) {
        std::fprintf(stderr, "PLC report preview failed: %s\n", qPrintable(prepared.text));
        return 1;
    }
    // The pages are painted on the viewport of the preview's view.
    const auto views = preview.previewWidget()->findChildren<QGraphicsView *>();
    for (QGraphicsView *view : views)
        view->viewport()->installEventFilter(&paints);
    preview.show();
    // With no view there is nothing to count, which is reported as a failure rather than waited
    // on.
    if (views.isEmpty() || !waitForPagesPainted(paints)) {
        std::fprintf(stderr, "PLC report preview: the pages were not painted\n");
        return 1;
    }
    const double opened = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    // "Input 3" is one of the input symbols set by fillLadder; the second wait asks for a fresh
    // paint showing the marked page.
    if (!preview.findNext(QStringLiteral("Input 3")) || !waitForPagesPainted(paints)) {
        std::fprintf(stderr, "PLC report find: the text was not found and shown\n");
        return 1;
    }
    const double found = double(timer.nsecsElapsed()) / 1e9;
    std::printf("PLC report preview: %.3f s (target < 0.1 s)\n", opened);
    std::printf("PLC report find: %.3f s (target < 0.1 s)\n", found);
    return 0;
}

// Every rung full: three contacts joined by lines and a coil or block, cycling through the kinds.
void fillLadder(PlcState &plc, LadderGridModel &cells)
{
    // One entry per coil kind: its cell code, how many element numbers it cycles through, the
    // first number, and the data bytes stored with it.
    const struct
    {
        quint8 code;
        int count;
        quint8 first;
        std::array<quint8, 12> bytes;
    } coils[] = {
        {0x00, 3, 9, {}},
        {0x50, 15, 1, {}},
        {0x20, 8, 1, {0x52, 0x12, 0x00, 0x2D}},
        {0x60, 8, 1, {0, 0x02, 0x10, 0x43, 0x00, 0xFA}},
        {0xA0, 8, 1, {0x03, 0x32, 0x13, 0x88, 0x03, 0xE8}},
        {0x30, 8, 1, {0, 0x01, 0, 0x11, 0x00, 0x32, 0x00, 0x64, 0x17, 0x70, 0x00, 0x35}},
        {0x70, 4, 1, {0x11, 0x02, 0x00, 0x64, 0x00, 0x00, 0x00, 0x1E}},
        {0xB0, 4, 1, {0, 0, 0x00, 0x07, 0x00, 0x08, 0x00, 0x02}},
    };
    const quint8 contacts[] = {0x10, 0x90, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70};
    for (int rung = 1; rung <= LadderModel::kRungCount; ++rung) {
        // Contacts go in columns 1, 3 and 5; the cell to the right of each (2, 4, 6) gets code 1
        // with element 0, joining it to the next one.
        for (int column = 1; column <= 5; column += 2) {
            // The contact kind cycles with rung and column: rung 1, column 1 takes contacts[2],
            // column 3 takes contacts[4].
            const quint8 code = contacts[(rung + column) % 8];
            plc.LadderCells.setElement(rung, column, code, quint8(1 + rung % 3));
            plc.LadderCells.setCellSymbol(rung, column, QStringLiteral("Contact %1.%2").arg(rung).arg(column));
            plc.LadderCells.setElement(rung, column + 1, 1, 0);
        }
        const auto &coil = coils[rung % 8];
        // The number steps once every eight rungs and wraps at the kind's count: rung 9 takes
        // coils[1] and gets 1 + (1 % 15) = 2.
        const quint8 number = quint8(coil.first + (rung / 8) % coil.count);
        plc.LadderCells.setElement(rung, 7, coil.code, number);
        plc.LadderCells.setDataBytes(rung, 7, coil.bytes);
        plc.LadderCells.setCellSymbol(rung, 7, QStringLiteral("Output %1").arg(rung));
        for (int column = 1; column <= 7; ++column) {
            const PlcCell &source = plc.LadderCells.cell(rung, column);
            // The look is computed from the cell just written to the PLC state, with column 7
            // marked as the output column, so the grid matches the ladder.
            const LadderCellLook look = LadderCellLook::of(source.CellType, source.ElementNumber, column == 7);
            LadderGridCell &cell = cells.edit(rung, column);
            cell.Picture = look.Picture;
            // Only element cells get a caption; lines and empty cells keep an empty text.
            cell.Text = look.IsElement ? LadderCellLook::caption(look.Label, source.CellSymbol) : QString();
        }
    }
    for (int n = 1; n <= 6; ++n)
        plc.InputSymbols.setText(InputSymbolKind::Input, n, QStringLiteral("Input %1").arg(n));
    plc.PlcProjectName = QStringLiteral("Benchmark");
}

} // namespace

int plcReportCase()
{
    PlcState plc;
    LadderGridModel cells;
    fillLadder(plc, cells);
    // The report reads project info lines through projectInfoLines(), so this line shows up in the
    // collected report.
    projectState().ProjectInfoLines[0].LINE = QStringLiteral("Benchmark ladder, 80 rungs");
    SilentPrompt prompt;
    PlcEditState edit(plc, prompt);
    // The directory and the PDF in it are removed when it goes out of scope.
    QTemporaryDir dir;
    for (int round = 1; round <= 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        // The layout time includes collecting and building the document, not only the layout.
        const ReportDocument doc = PlcReport::document(PlcReport::collect(plc, edit, cells, projectInfoLines()));
        const ReportLayoutResult laid = ReportLayouter::layout(doc);
        const double layout = double(timer.nsecsElapsed()) / 1e9;
        if (!laid.outcome.ok()) {
            std::fprintf(stderr, "PLC report layout failed: %s\n", qPrintable(laid.outcome.text));
            return 1;
        }
        timer.restart();
        const QString file = dir.filePath(QStringLiteral("plc.pdf"));
        ReportOutputOptions options;
        // With no save dialog the writer goes straight to the given file.
        options.showSaveDialog = false;
        options.proposedName = file;
        const ReportOutcome pdf = ReportPdfWriter::write(laid.report, file, options);
        const double written = double(timer.nsecsElapsed()) / 1e9;
        if (!pdf.ok()) {
            std::fprintf(stderr, "PLC report PDF failed: %s\n", qPrintable(pdf.text));
            return 1;
        }
        std::printf("round %d: PLC report of 80 rungs, %d function rows, %d pages\n", round,
                    int(doc.data.rows.rowCount), laid.report.pageCount());
        std::printf("PLC report layout: %.3f s (target < 0.1 s)\n", layout);
        std::printf("PLC report PDF: %.3f s (target < 1 s), %lld bytes\n", written,
                    static_cast<long long>(QFileInfo(file).size()));
        // Each round also opens a new preview of that round's document.
        if (previewCase(doc) != 0)
            return 1;
    }
    return 0;
}
