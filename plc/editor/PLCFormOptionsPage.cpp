// The PLC editor window's "Options" page: the cursor's auto advance and the live view's two
// switches, with the small button of the cell data view.

#include "plc/editor/PLCForm.h"

#include "plc/grid/LadderPainter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

QWidget *TPLCForm1::buildOptionsPage()
{
    // The page has no parent here, so it is owned by nothing until it is put in a layout or tab
    // widget.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet5"));
    auto *column = new QVBoxLayout(page);
    auto *cursor = new QGroupBox(QStringLiteral("Cursor"), page);
    auto *cursorColumn = new QVBoxLayout(cursor);
    m_autoAdvanceHorizontal = new QCheckBox(QStringLiteral("Auto advance horizontal"), cursor);
    m_autoAdvanceHorizontal->setObjectName(QStringLiteral("Auto_Advance_Horizontal"));
    m_autoAdvanceVertical = new QCheckBox(QStringLiteral("Auto advance vertical"), cursor);
    m_autoAdvanceVertical->setObjectName(QStringLiteral("Auto_Advance_Vertical"));
    cursorColumn->addWidget(m_autoAdvanceHorizontal);
    cursorColumn->addWidget(m_autoAdvanceVertical);
    auto *live = new QGroupBox(QStringLiteral("Live Update"), page);
    auto *liveColumn = new QVBoxLayout(live);
    m_liveIoStatus = new QCheckBox(QStringLiteral("I/O Status"), live);
    m_liveIoStatus->setObjectName(QStringLiteral("Live_IO_Status"));
    m_liveSignalUpdate = new QCheckBox(QStringLiteral("Function Block Signals"), live);
    m_liveSignalUpdate->setObjectName(QStringLiteral("Live_Signal_Update"));
    liveColumn->addWidget(m_liveIoStatus);
    liveColumn->addWidget(m_liveSignalUpdate);
    // All four switches start on. This happens before the signals below are connected, so the
    // painter is not told of the starting state.
    for (QCheckBox *box : {m_autoAdvanceHorizontal, m_autoAdvanceVertical, m_liveIoStatus, m_liveSignalUpdate})
        box->setChecked(true);
    column->addWidget(cursor);
    column->addWidget(live);
    column->addStretch(1);
    auto *cellView = new QToolButton(page);
    cellView->setObjectName(QStringLiteral("SpeedButton1"));
    // A 10 × 10 flat button in the bottom-right corner opens the cell data view.
    cellView->setFixedSize(10, 10);
    cellView->setAutoRaise(true);
    column->addWidget(cellView, 0, Qt::AlignRight);
    connect(cellView, &QToolButton::clicked, this, &TPLCForm1::SpeedButton1Click);
    // clicked fires only on a user's click, not on setChecked, so the initial check does not call
    // Live_IO_StatusClick.
    connect(m_liveIoStatus, &QCheckBox::clicked, this, &TPLCForm1::Live_IO_StatusClick);
    // Only horizontal advance is forwarded to the painter, on every toggle. Vertical advance and
    // signal update get no connection here, so only their checked state can be read.
    connect(m_autoAdvanceHorizontal, &QCheckBox::toggled, this,
            [this](bool on) { m_painter->setAutoAdvanceHorizontal(on); });
    return page;
}
