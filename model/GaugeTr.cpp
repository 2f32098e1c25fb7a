#include "model/GaugeTr.h"

#include "platform/BoxTiming.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How often the question looks again whether the mouse button was let go.
constexpr int kMouseReleasePollMs = 50;

} // namespace

TStatusWin::TStatusWin(q740::StatusWinController &controller, QWidget *parent)
    : QDialog(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("StatusWin"));
    setWindowTitle(QString::fromLatin1(q740::StatusWinController::kCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameShape(QFrame::StyledPanel);
    m_label = new QLabel(panel1);
    m_label->setObjectName(QStringLiteral("Transfer_Label"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setMinimumWidth(300);
    m_bar = new QProgressBar(panel1);
    m_bar->setObjectName(QStringLiteral("ProgressBAR1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    auto *panel1Layout = new QVBoxLayout(panel1);
    panel1Layout->addWidget(m_label);
    panel1Layout->addWidget(m_bar);

    auto *panel2 = new QFrame(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    m_abort = new QPushButton(QString::fromLatin1(q740::StatusWinController::kAbortCaption), panel2);
    m_abort->setObjectName(QStringLiteral("Cancel"));
    m_abort->setAutoDefault(false);
    auto *panel2Layout = new QHBoxLayout(panel2);
    panel2Layout->addStretch();
    panel2Layout->addWidget(m_abort);
    panel2Layout->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel1);
    layout->addWidget(panel2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_abort, &QPushButton::clicked, this, [this] { m_controller.AbortClick(); });
    m_deactivated.setSingleShot(true);
    connect(&m_deactivated, &QTimer::timeout, this, &TStatusWin::otherWindowActivated);
    m_controller.setView(this);
}

TStatusWin::~TStatusWin()
{
    m_controller.setView(nullptr);
}

void TStatusWin::ShowInfo(const QString &text)
{
    m_label->setText(text);
}

void TStatusWin::ShowPercent(int percent)
{
    m_bar->setValue(percent);
}

void TStatusWin::SetShown(bool shown)
{
    if (!shown) {
        hide();
        return;
    }
    show();
    raise();
    activateWindow();
    // Paint now: the transfer runs on this thread and pumps messages only while it waits. What the
    // pump runs besides (a timer of another window) is inside the transfer's step, as in its waits:
    // a message it asks for is shown after the step.
    const q740::boxtiming::Wait inside;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TStatusWin::closeEvent(QCloseEvent *event)
{
    if (m_controller.FormClose())
        event->accept();
    else
        event->ignore();
}

void TStatusWin::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        m_deactivated.start(0);
}

void TStatusWin::otherWindowActivated()
{
    // The click that activated the other window ends first, so a command it started is queued.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        m_deactivated.start(kMouseReleasePollMs);
        return;
    }
    // Another program, or a message or question of the transfer itself (a modal box): no
    // question; nor once this window is active again.
    QWidget *active = QApplication::activeWindow();
    if (!isVisible() || !active || active == this || QApplication::activeModalWidget())
        return;
    m_controller.FormDeactivate();
}

void TStatusWin::reject()
{
    m_controller.AbortClick();
}
