/*
 * Builds the information page's widgets and keeps them describing the ladder cell under the grid's
 * cursor. A selection in the grid, or a ladder change whose range covers the cursor's cell, goes
 * through PLCGRIDSelectCell. That method has PlcCellDescription describe the cell through the
 * settings state from editState() and hands the result, with the cell's picture, to the cell info
 * panel. The same editState() feeds prepareReport, which PlcReportCommands calls back for printing
 * and PDF. The run panel writes the live value lines through showLiveLines and calls
 * refreshCellPicture after it repaints the live status.
 */
#include "plc/editor/PlcInformationPage.h"

#include "foundation/instruments/SevenSegmentDisplay.h"
#include "model/VarDriveState.h"
#include "session/DriveSession.h"
#include "plc/editor/PlcFormContext.h"
#include "plc/editor/PlcFormWidgets.h"
#include "plc/editor/PlcGridEditor.h"
#include "plc/editor/PlcSymbolPages.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderGridModel.h"
#include "plc/grid/LadderPictures.h"
#include "plc/ladder/LadderModel.h"
#include "plc/PlcHooks.h"
#include "plc/PlcLiveTexts.h"
#include "plc/report/PlcReport.h"
#include "plc/report/PlcReportCommands.h"
#include "plc/settings/PlcCellInfo.h"
#include "plc/settings/PlcEditState.h"
#include "plc/ladder/VarPlc.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

using PlcFormWidgets::boldFont;
using PlcFormWidgets::label;

namespace {

// The value lines: R1_Label, REALTIME_LABEL1, R2_Label, REALTIME_LABEL2.
enum LiveLabel { R1Label = 0, Value1Label, R2Label, Value2Label };

} // namespace

PlcInformationPage::PlcInformationPage(const PlcFormContext &context, q740::PlcEditState *coilState,
                                       q740::IPrintDialog &printDialog, PlcSymbolPages &symbols,
                                       PlcGridEditor &editing, QObject *parent)
    : QObject(parent), m_plc(context.state), m_prompt(context.prompt), m_hooks(context.hooks),
      m_grid(&context.grid), m_window(context.window), m_coilState(coilState), m_symbols(symbols),
      m_editing(editing), m_clicks(context.session.Scheduler(), &context.window)
{
    // The page is built first because the connections below take the Edit and Help buttons that
    // buildPage creates.
    buildPage();
    // The report commands get a callback instead of a finished document, so each print or PDF
    // builds the report from the ladder as it stands at that moment.
    m_reportCommands = std::make_unique<q740::PlcReportCommands>([this] { return prepareReport(); }, m_prompt,
                                                                 printDialog, &m_window);
    connect(m_grid, &LadderGrid::cellSelected, this, &PlcInformationPage::PLCGRIDSelectCell);
    connect(m_cellInfo.PLCEDIT, &QPushButton::clicked, this, &PlcInformationPage::PLCEDITClick);
    connect(m_cellInfo.CellHelp, &QPushButton::clicked, this, &PlcInformationPage::CellHelpClick);
    // A cell changed under a cursor that stays (an edit of the last rung, a file loaded) is shown anew.
    connect(&m_plc.LadderCells, &q740::LadderModel::cellsChanged, this,
            [this](int firstRung, int firstColumn, int lastRung, int lastColumn) {
                const int row = m_grid->Row();
                const int column = m_grid->Col();
                // The changed range is inclusive on both ends. For example, an edit covering rung
                // 5, columns 2 to 4, refreshes the page when the cursor is at rung 5, column 3,
                // but not when it is at rung 6, column 3.
                if (row >= firstRung && row <= lastRung && column >= firstColumn && column <= lastColumn)
                    PLCGRIDSelectCell(row, column);
            });
}

PlcInformationPage::~PlcInformationPage() = default;

// Lays out nine grid rows, with column 1 taking the spare width. The picture spans rows 0 to 2
// beside the type and empty-cell labels. Below come the letter and number row, the symbol row, the
// settings text (row 6, which takes the spare height), the live panel and the buttons.
void PlcInformationPage::buildPage()
{
    m_page = new QWidget;
    QWidget *page = m_page;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *grid = new QGridLayout(page);
    grid->setColumnStretch(1, 1);

    QLabel *picture = m_cellInfo.ImageCellInfo = label(page, "ImageCellInfo", QString());
    // The frame is 4 pixels wider and taller than a ladder picture, leaving room for the box
    // border around the centred pixmap.
    picture->setFixedSize(LadderPictures::kWidth + 4, LadderPictures::kHeight + 4);
    picture->setFrameShape(QFrame::Box);
    picture->setAlignment(Qt::AlignCenter);
    grid->addWidget(picture, 0, 0, 3, 1);

    grid->addWidget(label(page, nullptr, QStringLiteral("Type")), 0, 1);
    QLabel *type = m_cellInfo.CellInfoType = label(page, "CellInfoType", QString());
    type->setFont(boldFont(type->font()));
    grid->addWidget(type, 1, 1);
    grid->addWidget(m_cellInfo.EmptyLabel = label(page, "EmptyLabel", QStringLiteral("<Empty Cell>")), 2, 1);

    auto *numberRow = new QHBoxLayout;
    QLabel *letter = m_cellInfo.SymbolBlock = label(page, "SymbolBlock", QStringLiteral("-"));
    letter->setFont(boldFont(letter->font(), 22));
    numberRow->addWidget(letter);
    auto *number = m_cellInfo.ContactNumber = PlcFormWidgets::twoDigitDisplay(page, "ContactNumber", QSize(56, 36));
    numberRow->addWidget(number);
    numberRow->addStretch(1);
    grid->addLayout(numberRow, 3, 0, 1, 2);

    auto *symbolRow = new QHBoxLayout;
    symbolRow->addWidget(label(page, nullptr, QStringLiteral("Symbol:")));
    QLabel *symbol = m_cellInfo.CellInfoContactSymbol = label(page, "CellInfoContactSymbol", QString());
    symbol->setFont(boldFont(symbol->font()));
    symbolRow->addWidget(symbol, 1);
    grid->addLayout(symbolRow, 4, 0, 1, 2);

    grid->addWidget(label(page, nullptr, QStringLiteral("Settings")), 5, 0, 1, 2);
    auto *editor = m_cellInfo.Editor = new QTextEdit(page);
    editor->setObjectName(QStringLiteral("Editor"));
    editor->setReadOnly(true);
    grid->addWidget(editor, 6, 0, 1, 2);
    grid->setRowStretch(6, 1);

    auto *live = new QFrame(page);
    live->setObjectName(QStringLiteral("Panel1"));
    live->setFrameShape(QFrame::StyledPanel);
    live->setFixedHeight(44);
    const char *liveNames[] = {"R1_Label", "REALTIME_LABEL1", "R2_Label", "REALTIME_LABEL2"};
    // Placed by position: the live view moves the first line down when it is the only one.
    const QPoint livePlaces[] = {{6, 4}, {120, 4}, {6, 22}, {120, 22}};
    // Even indices are the 110-wide name labels at x 6, and odd indices are the 220-wide bold
    // value labels at x 120. The two rows sit at y 4 and y 22 inside the 44-high panel.
    for (int i = 0; i < 4; ++i) {
        QLabel *l = label(live, liveNames[i], QString());
        l->setGeometry(QRect(livePlaces[i], QSize(i % 2 ? 220 : 110, 18)));
        if (i % 2)
            l->setFont(boldFont(l->font()));
        // The array is filled in LiveLabel order, which showLiveLines indexes by.
        m_liveLabels[std::size_t(i)] = l;
    }
    grid->addWidget(live, 7, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    auto *help = m_cellInfo.CellHelp = new QPushButton(QStringLiteral("&Help"), page);
    help->setObjectName(QStringLiteral("CellHelp"));
    help->setToolTip(QStringLiteral("Get information on active function."));
    auto *edit = m_cellInfo.PLCEDIT = new QPushButton(QStringLiteral("&Edit"), page);
    edit->setObjectName(QStringLiteral("PLCEDIT"));
    edit->setToolTip(QStringLiteral("Edit function"));
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(edit);
    grid->addLayout(buttons, 8, 0, 1, 2);
}

q740::PlcEditState &PlcInformationPage::editState()
{
    // The one settings state stands for the one coil dialog, so the page shows what it would.
    if (m_coilState)
        return *m_coilState;
    // A state is created here only when no coil state was given. It lives as long as the page, so
    // every call returns the same object.
    if (!m_ownEditState)
        m_ownEditState = std::make_unique<q740::PlcEditState>(m_plc, m_prompt);
    return *m_ownEditState;
}

void PlcInformationPage::PLCGRIDSelectCell(int row, int column)
{
    // Selection signals that arrive while the grid is being refilled are ignored, as are positions
    // that LadderGridModel does not count as ladder cells. In both cases the page keeps what it
    // showed.
    if (m_grid->GridUpdating() || !LadderGridModel::isLadderCell(row, column))
        return;
    const PlcCell &cell = m_plc.LadderCells.cell(row, column);
    // The description goes through the same settings state the report uses, so the page and the
    // report describe a cell alike.
    const q740::PlcCellInfo info = q740::PlcCellDescription::describe(cell, column, editState());
    m_cellInfo.show(info, cellPicture(row, column), m_symbols.kinds(true), m_symbols.kinds(false));
}

QPixmap PlcInformationPage::cellPicture(int row, int column) const
{
    // The pixmap is made at the window's device pixel ratio.
    return LadderPictures::pixmap(m_grid->cellPicture(row, column), m_window.devicePixelRatioF());
}

void PlcInformationPage::refreshCellPicture()
{
    const int row = m_grid->Row();
    const int column = m_grid->Col();
    // This uses the same guards as PLCGRIDSelectCell but replaces only the picture; the type,
    // symbol and settings text stay as they were.
    if (!m_grid->GridUpdating() && LadderGridModel::isLadderCell(row, column))
        m_cellInfo.ImageCellInfo->setPixmap(cellPicture(row, column));
}

void PlcInformationPage::PLCEDITClick()
{
    // Edit reuses the grid editor's double-click handler, so both paths open the cell's dialog the
    // same way.
    m_editing.PLCGRIDDblClick();
}

void PlcInformationPage::CellHelpClick()
{
    const QString topic =
        q740::PlcCellDescription::helpTopic(m_plc.LadderCells.cell(m_grid->Row(), m_grid->Col()), m_grid->Col());
    // When the topic is empty or no GetHelp hook is set, the click does nothing.
    if (!topic.isEmpty() && m_hooks.GetHelp)
        m_hooks.GetHelp(topic);
}

q740::ReportDocument PlcInformationPage::prepareReport()
{
    // Each call gathers the whole ladder afresh from the state, the settings state, the grid's
    // cells and the project info lines, then formats them into a document.
    return q740::PlcReport::document(
        q740::PlcReport::collect(m_plc, editState(), m_grid->cells(), ::projectInfoLines()));
}

void PlcInformationPage::PrintLogicClick()
{
    m_reportCommands->PrintLogicClick();
}

void PlcInformationPage::PDFFormatClick()
{
    m_reportCommands->PDFFormatClick();
}

void PlcInformationPage::showLiveLines(const PlcLive::LiveLines &lines, int top)
{
    m_liveLabels[R1Label]->setText(lines.r1);
    m_liveLabels[Value1Label]->setText(lines.value1);
    m_liveLabels[R2Label]->setText(lines.r2);
    m_liveLabels[Value2Label]->setText(lines.value2);
    // A single line sits in the middle of the panel.
    for (LiveLabel first : {R1Label, Value1Label})
        m_liveLabels[first]->move(m_liveLabels[first]->x(), top);
}

void PlcInformationPage::clearLiveLines()
{
    // Only the texts are cleared. The first row keeps whatever top it was last moved to until the
    // next showLiveLines.
    for (QLabel *line : m_liveLabels)
        line->clear();
}
