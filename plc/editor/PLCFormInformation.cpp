// The PLC editor's "Information" page, which describes the cell under the cursor, its Help and
// Edit buttons, and the PLC report's commands.

#include "plc/editor/PLCForm.h"

#include "model/VarDriveState.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/editor/PlcGridEditor.h"
#include "plc/editor/PlcSymbolPages.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderGridModel.h"
#include "plc/ladder/LadderModel.h"
#include "plc/grid/LadderPictures.h"
#include "plc/report/PlcReport.h"
#include "plc/report/PlcReportCommands.h"
#include "plc/settings/PlcCellInfo.h"
#include "plc/settings/PlcEditState.h"
#include "plc/VarPlc.h"

#include <QPushButton>

void TPLCForm1::buildInformationCommands()
{
    m_reportCommands = std::make_unique<q740::PlcReportCommands>([this] { return prepareReport(); }, prompt(),
                                                                 m_printDialog, this);
    connect(m_grid, &LadderGrid::cellSelected, this, &TPLCForm1::PLCGRIDSelectCell);
    connect(m_plcEdit, &QPushButton::clicked, this, &TPLCForm1::PLCEDITClick);
    connect(m_cellInfo.CellHelp, &QPushButton::clicked, this, &TPLCForm1::CellHelpClick);
    // A cell changed under a cursor that stays (an edit of the last rung, a file loaded) is shown anew.
    connect(&m_plc.LadderCells, &q740::LadderModel::cellsChanged, this,
            [this](int firstRung, int firstColumn, int lastRung, int lastColumn) {
                const int row = m_grid->Row();
                const int column = m_grid->Col();
                if (row >= firstRung && row <= lastRung && column >= firstColumn && column <= lastColumn)
                    PLCGRIDSelectCell(row, column);
            });
}

q740::PlcEditState &TPLCForm1::editState()
{
    // The one settings state stands for the one coil dialog, so the page shows what it would.
    if (auto *coil = dynamic_cast<TPLCEDITFORM2 *>(m_windows.CoilDialog))
        return coil->editState();
    if (!m_ownEditState)
        m_ownEditState = std::make_unique<q740::PlcEditState>(m_plc, prompt());
    return *m_ownEditState;
}

void TPLCForm1::PLCGRIDSelectCell(int row, int column)
{
    if (m_grid->GridUpdating() || !LadderGridModel::isLadderCell(row, column))
        return;
    const PlcCell &cell = m_plc.LadderCells.cell(row, column);
    const q740::PlcCellInfo info = q740::PlcCellDescription::describe(cell, column, editState());
    const QPixmap picture = LadderPictures::pixmap(m_grid->cellPicture(row, column), devicePixelRatioF());
    m_cellInfo.show(info, picture, m_symbols->kinds(true), m_symbols->kinds(false));
}

void TPLCForm1::PLCEDITClick()
{
    m_editing->PLCGRIDDblClick();
}

void TPLCForm1::CellHelpClick()
{
    const QString topic =
        q740::PlcCellDescription::helpTopic(m_plc.LadderCells.cell(m_grid->Row(), m_grid->Col()), m_grid->Col());
    if (!topic.isEmpty() && m_hooks.GetHelp)
        m_hooks.GetHelp(topic);
}

q740::ReportDocument TPLCForm1::prepareReport()
{
    return q740::PlcReport::document(
        q740::PlcReport::collect(m_plc, editState(), m_grid->cells(), ::projectInfoLines()));
}

void TPLCForm1::PrintLogicClick()
{
    m_reportCommands->PrintLogicClick();
}

void TPLCForm1::PDFFormatClick()
{
    m_reportCommands->PDFFormatClick();
}
