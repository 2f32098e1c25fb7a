/*
 * Builds the modal scan window and acts as the view of the scan controller it owns: the controller
 * drives every label, list and progress update through the private view methods below. Showing the
 * window starts a one-shot timer whose timeout calls ScanNetwork. Any programmatic hide stops that
 * timer and calls FormClose. Cancel, Escape and the close request all pass through reject, which
 * calls CancelClick before the dialog hides. CloseWindow ends the scan by accepting the dialog.
 */
#include "session/NetScan.h"

#include "link/NetworkNodes.h"
#include "session/DriveSession.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLCDNumber>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the usual system
// buttons, so the window closes only through Cancel, Escape or the controller.
TNetwScan::TNetwScan(q740::DriveSession &session, q740::EventLog *log, q740::INetworkTreeSink *tree,
                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_controller(session)
{
    setObjectName(QStringLiteral("NetwScan"));
    setWindowTitle(QStringLiteral("Scan Network..."));
    setModal(true);

    m_display = new QLCDNumber(3, this);
    m_display->setObjectName(QStringLiteral("NodeDisplay"));
    m_display->setSegmentStyle(QLCDNumber::Filled);
    m_display->setMinimumSize(90, 40);
    m_maximum = new QLabel(this);
    m_maximum->setObjectName(QStringLiteral("MaxNodes"));
    m_found = new QLabel(this);
    m_found->setObjectName(QStringLiteral("NodesFound"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setTextVisible(false);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("FoundList"));
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBtn"));
    m_cancel->setToolTip(QStringLiteral("Cancel operation"));
    // With no auto-default button, Enter presses nothing; only a click or Escape cancels.
    m_cancel->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Node Address:"), this), 0, 0);
    grid->addWidget(m_display, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Maximum Node to Scan:"), this), 1, 0);
    grid->addWidget(m_maximum, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nodes Found:"), this), 2, 0);
    grid->addWidget(m_found, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_progress);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("StartTimer"));
    // One shot: the scan starts once per showing. setStartDelay changes only this interval.
    m_timer->setSingleShot(true);
    m_timer->setInterval(q740::NetworkScanController::kStartDelayMs);
    connect(m_timer, &QTimer::timeout, this, &TNetwScan::onStartTimer);
    // Cancel goes through reject, so it takes the same path as Escape and the close request.
    connect(m_cancel, &QPushButton::clicked, this, &TNetwScan::reject);

    // The controller reports back through this view. The destructor clears it before the widgets
    // go.
    m_controller.setView(this);
    m_controller.setEventLog(log);
    m_controller.setTreeSink(tree);
}

TNetwScan::~TNetwScan()
{
    m_controller.setView(nullptr);
}

void TNetwScan::setStartDelay(int ms)
{
    m_timer->setInterval(ms);
}

void TNetwScan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore from minimised, are skipped, and IsShown keeps a
    // repeated show from calling FormShow or restarting the timer.
    if (event->spontaneous() || m_controller.IsShown())
        return;
    m_controller.FormShow();
    m_timer->start();
}

void TNetwScan::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    // The timer is stopped first, so a hide during the start delay never lets ScanNetwork run on a
    // window that has gone.
    m_timer->stop();
    m_controller.FormClose();
}

void TNetwScan::reject()
{
    m_controller.CancelClick();
    // CancelClick runs while the window is still shown; QDialog::reject then hides it, and
    // hideEvent calls FormClose.
    QDialog::reject();
}

void TNetwScan::onStartTimer()
{
    m_controller.ScanNetwork();
}

void TNetwScan::ShowMaximumNodes(int Count)
{
    m_maximum->setText(QString::number(Count));
}

void TNetwScan::ShowNodesFound(int Count)
{
    m_found->setText(QString::number(Count));
}

void TNetwScan::ClearFoundList()
{
    m_list->clear();
}

void TNetwScan::AddFoundLine(const QString &Line)
{
    m_list->addItem(Line);
    // Scrolls to the last line so the newest drive found stays in view.
    m_list->scrollToItem(m_list->item(m_list->count() - 1));
}

void TNetwScan::ShowNodeAddress(int Address)
{
    m_display->display(q740::NodeLabel(Address));
}

void TNetwScan::SetProgressMaximum(int Maximum)
{
    m_progress->setMaximum(Maximum);
}

void TNetwScan::SetProgress(int Position)
{
    m_progress->setValue(Position);
}

void TNetwScan::CloseWindow()
{
    // Accepting hides the window, so hideEvent runs FormClose, and exec in ShowScanDialog returns.
    accept();
}

void ShowScanDialog(q740::DriveSession &session, q740::INetworkTreeSink *tree, QWidget *parent)
{
    // The window lives on the stack: exec blocks until it closes, and it is destroyed on return.
    TNetwScan window(session, &session.eventLog(), tree, parent);
    window.exec();
}
