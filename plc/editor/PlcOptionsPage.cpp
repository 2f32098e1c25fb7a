/*
 * Builds the options page: four check boxes, all checked at start, split between a Cursor group
 * and a Live Update group, plus a small button that opens the cell data view through PlcHooks.
 * Only the horizontal auto-advance box pushes its state into the LadderPainter, as it toggles. The
 * other boxes are read on demand through options(), the two auto-advance getters, or, for the live
 * pair, the check boxes handed to the run panel. setOptions writes a saved set back into the
 * boxes.
 */
#include "plc/editor/PlcOptionsPage.h"

#include "plc/grid/LadderPainter.h"
#include "plc/PlcHooks.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QToolButton>
#include <QVBoxLayout>

PlcOptionsPage::PlcOptionsPage(LadderPainter &painter, const PlcHooks &hooks, QObject *parent)
    : QObject(parent), m_hooks(hooks)
{
    m_page = new QWidget;
    QWidget *page = m_page;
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
    // The boxes are checked before the toggled connection below is made, so the painter hears
    // nothing of this starting state, only of later changes.
    for (QCheckBox *box : {m_autoAdvanceHorizontal, m_autoAdvanceVertical, m_liveIoStatus, m_liveSignalUpdate})
        box->setChecked(true);
    column->addWidget(cursor);
    column->addWidget(live);
    column->addStretch(1);
    auto *cellView = new QToolButton(page);
    cellView->setObjectName(QStringLiteral("SpeedButton1"));
    // This is the tiny 10 by 10 auto-raise button placed at the bottom right of the page.
    cellView->setFixedSize(10, 10);
    cellView->setAutoRaise(true);
    column->addWidget(cellView, 0, Qt::AlignRight);
    connect(cellView, &QToolButton::clicked, this, &PlcOptionsPage::SpeedButton1Click);
    // The painter is captured by reference, so it must outlive this page's check box.
    connect(m_autoAdvanceHorizontal, &QCheckBox::toggled, this,
            [&painter](bool on) { painter.setAutoAdvanceHorizontal(on); });
}

PlcFormOptions PlcOptionsPage::options() const
{
    PlcFormOptions options;
    options.AutoAdvanceHorizontal = m_autoAdvanceHorizontal->isChecked();
    options.AutoAdvanceVertical = m_autoAdvanceVertical->isChecked();
    options.LiveIoStatus = m_liveIoStatus->isChecked();
    options.LiveSignalUpdate = m_liveSignalUpdate->isChecked();
    return options;
}

void PlcOptionsPage::setOptions(const PlcFormOptions &options)
{
    // setChecked emits toggled only when the value actually changes, so the painter is told of a
    // restored horizontal setting only if it differs from the box's current state.
    m_autoAdvanceHorizontal->setChecked(options.AutoAdvanceHorizontal);
    m_autoAdvanceVertical->setChecked(options.AutoAdvanceVertical);
    m_liveIoStatus->setChecked(options.LiveIoStatus);
    m_liveSignalUpdate->setChecked(options.LiveSignalUpdate);
}

bool PlcOptionsPage::autoAdvanceHorizontal() const
{
    return m_autoAdvanceHorizontal->isChecked();
}

bool PlcOptionsPage::autoAdvanceVertical() const
{
    return m_autoAdvanceVertical->isChecked();
}

void PlcOptionsPage::SpeedButton1Click()
{
    m_hooks.showCellView();
}
