#pragma once

// The PLC editor's "Information" page: the cell under the cursor described (picture, type, letter
// and number, symbol, settings), its Help and Edit buttons, and the live view's value lines; with
// the PLC report's commands, which describe every cell the same way.

#include "plc/editor/PlcFormContext.h"
#include "plc/editor/PlcCellInfoPanel.h"
#include "session/LineClicks.h"

#include <QObject>

#include <array>
#include <memory>

class PlcGridEditor;
class PlcSymbolPages;
class QLabel;
class QPixmap;
class QPushButton;
class QWidget;

namespace PlcLive {
struct LiveLines;
} // namespace PlcLive

namespace q740 {
class IPrintDialog;
class IPrompt;
class PlcEditState;
class PlcReportCommands;
struct ReportDocument;
} // namespace q740

class PlcInformationPage : public QObject
{
    Q_OBJECT

public:
    // The page is made here; the window places it (page()). coilState: the coil dialog's settings
    // state, which describes the cells (null: a state of the page's own); printDialog: where the
    // report is printed; editing: the Edit button's dialog.
    PlcInformationPage(const PlcFormContext &context, q740::PlcEditState *coilState, q740::IPrintDialog &printDialog,
                       PlcSymbolPages &symbols, PlcGridEditor &editing, QObject *parent = nullptr);
    ~PlcInformationPage() override;

    QWidget *page() const { return m_page; }

    // Fills the page from the cell at row, column (nothing while the grid updates); it also
    // selects the element's kind on the matching symbol page.
    void PLCGRIDSelectCell(int row, int column);
    // The picture copied again from the current cell, as the grid draws it now (after the live
    // view has drawn the elements lit or dark).
    void refreshCellPicture();
    // "&Edit": the cell's dialog, as a double click opens it.
    void PLCEDITClick();
    // "&Help": the help topic of the current cell's element kind.
    void CellHelpClick();
    // "Print PLC Report", "Preview/Print" and "PDF Format".
    void PrintLogicClick();
    void PDFFormatClick();
    // The PLC report as the ladder stands now (leaves the coil dialog's state on the element
    // described last).
    q740::ReportDocument prepareReport();
    q740::PlcReportCommands &reportCommands() const { return *m_reportCommands; }
    const PlcCellInfoPanel &cellInfoPanel() const { return m_cellInfo; }
    // The coil dialog's settings state, which the page and the report read after a load.
    q740::PlcEditState &editState();
    QPushButton *editButton() const { return m_cellInfo.PLCEDIT; }

    // The live view's value lines: 0 R1_Label, 1 REALTIME_LABEL1, 2 R2_Label, 3 REALTIME_LABEL2.
    QLabel *liveLabel(int index) const { return m_liveLabels[std::size_t(index)]; }
    // top: the top of the first line (a single line sits lower, in the middle of the panel).
    void showLiveLines(const PlcLive::LiveLines &lines, int top);
    void clearLiveLines();

private:
    void buildPage();
    QPixmap cellPicture(int row, int column) const;

    PlcState &m_plc;
    q740::IPrompt &m_prompt;
    const PlcHooks &m_hooks;
    LadderGrid *m_grid;
    QWidget &m_window;
    q740::PlcEditState *m_coilState;
    PlcSymbolPages &m_symbols;
    PlcGridEditor &m_editing;
    // Help opens after the step on the line when one is on it, as the editor's other clicks do.
    q740::LineClicks m_clicks;
    QWidget *m_page = nullptr;
    PlcCellInfoPanel m_cellInfo;
    std::array<QLabel *, 4> m_liveLabels{};
    std::unique_ptr<q740::PlcEditState> m_ownEditState; // without a coil dialog
    std::unique_ptr<q740::PlcReportCommands> m_reportCommands;
};
