/*
 * A framed panel at a fixed place over the grid shows a bold line of text and, during a transfer,
 * a progress bar and Abort. showBusy and hideBusy bracket a whole operation with the text only.
 * showBar and hideBar switch the bar and Abort on and off within a transfer. Every show records
 * the control outside the panel that had the focus. Every hide hands the focus back to it, but
 * only when a control inside the panel holds the focus.
 */
#include "plc/editor/PlcBusyPanel.h"

#include "plc/editor/PlcFormWidgets.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

PlcBusyPanel::PlcBusyPanel(QWidget &grid, const QFont &font) : QFrame(&grid)
{
    setObjectName(QStringLiteral("PanelHide"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // The place is fixed in the grid's coordinates: 360 by 130 at (60, 220).
    setGeometry(60, 220, 360, 130);
    auto *busy = new QVBoxLayout(this);
    m_label = PlcFormWidgets::label(this, "PanelHideLabel", QString());
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(PlcFormWidgets::boldFont(font, 14));
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("TransmissionBar"));
    m_bar->hide();
    m_abort = new QPushButton(QStringLiteral("Abort"), this);
    m_abort->setObjectName(QStringLiteral("AbortButtonLoad"));
    busy->addWidget(m_label);
    busy->addWidget(m_bar);
    busy->addWidget(m_abort, 0, Qt::AlignHCenter);
    hide();
}

void PlcBusyPanel::showBusy(const QString &text)
{
    rememberFocus();
    m_bar->hide();
    m_abort->hide();
    m_label->setText(text);
    show();
    // raise puts the panel above the grid's other child widgets so it is not drawn beneath them.
    raise();
}

void PlcBusyPanel::hideBusy()
{
    giveFocusBack();
    hide();
    m_bar->show();
    m_abort->show();
}

void PlcBusyPanel::showBar(int maximum)
{
    rememberFocus();
    m_bar->setRange(0, maximum);
    m_bar->setValue(0);
    m_bar->show();
    m_abort->show();
}

void PlcBusyPanel::hideBar()
{
    giveFocusBack();
    m_bar->hide();
    m_abort->hide();
}

void PlcBusyPanel::rememberFocus()
{
    QWidget *focused = window()->focusWidget();
    // Only a focus outside the panel is remembered, so showing the bar while Abort has the focus
    // keeps the control that had it before.
    if (focused && !isAncestorOf(focused))
        m_focusBefore = focused;
}

void PlcBusyPanel::giveFocusBack()
{
    // A focused control that is hidden hands the focus along the grid's tab chain, and the grid
    // takes that as a move to the next cell: the focus goes straight back where it was instead.
    QWidget *focused = window()->focusWidget();
    if (!focused || !isAncestorOf(focused))
        return;
    // If the remembered control no longer exists or is hidden, the grid itself takes the focus.
    QWidget *back = m_focusBefore && m_focusBefore->isVisible() ? m_focusBefore.data() : parentWidget();
    back->setFocus(Qt::OtherFocusReason);
}
