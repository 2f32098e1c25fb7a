/*
 * Shows and drives the non-modal progress window for reading a trend file. ShowLoadWindow sets the
 * wait pointer once and shows the window, setProgress moves the bar, and HideLoadWindow or the
 * destructor restore the pointer. Abort, Escape and every other rejection set the shared file
 * parser's FileReadAborted flag and hide the window; the reader checks that flag between its
 * steps. The m_busyCursor flag pairs each override-cursor push with exactly one restore, so
 * repeated shows or hides never stack the pointer or pop it twice.
 */
#include "monitor/trend/TLoadTrendWindow.h"

#include "model/FileDrive.h"
#include "monitor/DialogButtonBar.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace q740 {

TLoadTrendWindow::TLoadTrendWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LoadTrendWindow"));
    setWindowTitle(QStringLiteral("Trend Recorder"));
    // A frame with its title and no title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    MainLabel = new QLabel(QStringLiteral("Please wait loading Trend Recorder file..."), this);
    MainLabel->setObjectName(QStringLiteral("MainLabel"));
    LoadBar = new QProgressBar(this);
    LoadBar->setObjectName(QStringLiteral("LoadBar"));
    LoadBar->setRange(0, 100);
    LoadBar->setValue(0);
    LoadBar->setMinimumWidth(320);

    Cancel = new QPushButton(QStringLiteral("&Abort"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    QFrame *bar = MakeDialogButtonBar(this, {Cancel});

    auto *content = new QVBoxLayout;
    content->setContentsMargins(16, 16, 16, 16);
    content->addWidget(MainLabel);
    content->addWidget(LoadBar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(content);
    layout->addWidget(bar);

    connect(Cancel, &QPushButton::clicked, this, &TLoadTrendWindow::CancelClick);
}

TLoadTrendWindow::~TLoadTrendWindow()
{
    restoreCursor();
}

void TLoadTrendWindow::ShowLoadWindow()
{
    // Only the first show pushes the wait pointer. A second ShowLoadWindow while the window is up
    // would otherwise leave an extra override on Qt's cursor stack, which one HideLoadWindow would
    // not remove.
    if (!m_busyCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_busyCursor = true;
    }
    show();
    raise();
}

void TLoadTrendWindow::HideLoadWindow()
{
    restoreCursor();
    // Hidden, not closed: closing a dialog rejects it, which here is Abort.
    hide();
}

void TLoadTrendWindow::setProgress(int percent)
{
    // Percentages outside the bar's range are clamped, so 130 shows as 100 and -5 as 0. The bar is
    // set only when its value changes, so repeated equal steps cause no repaint.
    const int value = std::clamp(percent, 0, 100);
    if (LoadBar->value() != value)
        LoadBar->setValue(value);
}

void TLoadTrendWindow::CancelClick()
{
    // The flag lives in the shared parser, so the reader sees the abort at its next step. This
    // only hides the window; the pointer is restored by HideLoadWindow or the destructor.
    driveFileParser().FileReadAborted = true;
    hide();
}

void TLoadTrendWindow::reject()
{
    // Escape aborts as the button does.
    CancelClick();
}

void TLoadTrendWindow::showEvent(QShowEvent *event)
{
    // Each showing starts the bar at 0, whatever the previous read reached.
    LoadBar->setValue(0);
    QDialog::showEvent(event);
}

void TLoadTrendWindow::restoreCursor()
{
    // Without this guard, a hide with no earlier show would pop an override cursor that this
    // window never pushed.
    if (!m_busyCursor)
        return;
    QApplication::restoreOverrideCursor();
    m_busyCursor = false;
}

} // namespace q740
