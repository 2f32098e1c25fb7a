/*
 * Builds a fixed-size tool window of labels for one ladder cell and keeps it current by polling.
 * The constructor lays out the labels and wires a 100 ms timer. showEvent places the window once,
 * refreshes it at once and starts the timer, and hideEvent stops it, so polling happens only while
 * the window is visible. Each tick asks the currentCell callback for a position, formats that cell
 * of the shared PlcState through FormatCellView, keeps the result for shown() and copies it into
 * the labels.
 */
#include "plc/editor/CellData.h"

#include "plc/ladder/LadderModel.h"
#include "plc/ladder/VarPlc.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>

namespace {

QLabel *valueLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Reserves the width of a fixed sample string, so a label does not resize the fixed-size
    // window when its text changes length between ticks.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("B0000 0000 ")));
    return label;
}

} // namespace

TCellView::TCellView(PlcState &state, std::function<QPoint()> currentCell, QWidget *centreOn, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state), m_currentCell(std::move(currentCell)), m_centreOn(centreOn)
{
    setObjectName(QStringLiteral("CellView"));
    setWindowTitle(QStringLiteral("Cell Information Data"));
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("ROW"), this), 0, 0);
    m_row = valueLabel(this, QStringLiteral("RW1"), QStringLiteral("-"));
    grid->addWidget(m_row, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("COL"), this), 0, 2);
    m_col = valueLabel(this, QStringLiteral("CL1"), QStringLiteral("-"));
    grid->addWidget(m_col, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Block ID:"), this), 1, 0);
    m_blockId = valueLabel(this, QStringLiteral("Block_id_Field"), QString());
    grid->addWidget(m_blockId, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Number field:"), this), 2, 0);
    m_number = valueLabel(this, QStringLiteral("Number_Field"), QString());
    grid->addWidget(m_number, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Block Data:"), this), 3, 0, 1, 4);
    // Rows 4 to 15 hold the twelve bytes. For example, i = 0 gives n = "01", so the caption is
    // "Byte 01:" and the object names are "B01" and "D01"; i = 11 gives "12".
    for (int i = 0; i < 12; ++i) {
        const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        grid->addWidget(new QLabel(QStringLiteral("Byte ") + n + QLatin1Char(':'), this), 4 + i, 0);
        m_hex[std::size_t(i)] = valueLabel(this, QStringLiteral("B") + n, QStringLiteral("H00"));
        m_binary[std::size_t(i)] = valueLabel(this, QStringLiteral("D") + n, QStringLiteral("H00"));
        grid->addWidget(m_hex[std::size_t(i)], 4 + i, 1);
        grid->addWidget(m_binary[std::size_t(i)], 4 + i, 2, 1, 2);
    }
    grid->addWidget(new QLabel(QStringLiteral("Info String:"), this), 16, 0);
    m_info = valueLabel(this, QStringLiteral("Info_String"), QString());
    grid->addWidget(m_info, 16, 1, 1, 3);
    // With SetFixedSize the window takes the layout's size hint and cannot be resized by the user.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Nothing but the labels depends on the ticks: they run while the window is shown.
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &TCellView::Timer1Timer);
}

void TCellView::showOver(QWidget *owner)
{
    // A window of another owner would be blocked by the modal editor (its close box dead), and
    // one kept on top of everything would cover the editor's questions.
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags());
    show();
    raise();
}

void TCellView::Timer1Timer()
{
    // Without a callback the view falls back to rung 1, column 1. The point's x is taken as the
    // rung and its y as the column.
    const QPoint at = m_currentCell ? m_currentCell() : QPoint(1, 1);
    const int rung = at.x();
    const int column = at.y();
    m_shown = FormatCellView(rung, column, m_state.LadderCells.cell(rung, column));
    m_row->setText(m_shown.Row);
    m_col->setText(m_shown.Col);
    m_blockId->setText(m_shown.BlockId);
    m_number->setText(m_shown.Number);
    for (std::size_t i = 0; i < 12; ++i) {
        m_hex[i]->setText(m_shown.Hex[i]);
        m_binary[i]->setText(m_shown.Binary[i]);
    }
    m_info->setText(m_shown.Info);
}

void TCellView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placement happens only on the first showing, so a window the user has moved stays where it
    // was left when reopened. adjustSize runs first so that size() already has its final value
    // before centring.
    if (!m_placed && m_centreOn) {
        m_placed = true;
        adjustSize();
        QRect placed(QPoint(0, 0), size());
        // It centres on the top-level window that holds centreOn, not on centreOn itself.
        placed.moveCenter(m_centreOn->window()->geometry().center());
        move(placed.topLeft());
    }
    raise();
    // Refreshing before the timer starts fills the labels at once rather than 100 ms later.
    Timer1Timer();
    m_timer.start();
}

void TCellView::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}
