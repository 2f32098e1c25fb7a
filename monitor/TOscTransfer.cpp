/*
 * A modal dialog that asks where a trend comes from and hands the answer back as a number.
 * ChooseTrendSource clears the choice to 0, runs the dialog with exec, and returns what the button
 * handlers stored: 1 for the last recording, 2 for a trend file from disk, and 0 when the dialog
 * is cancelled or closed. Each choice handler stores its number before it accepts, so the value is
 * already set when exec returns.
 */
#include "monitor/TOscTransfer.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace q740 {

namespace {

// Builds one of the two large choice buttons. With auto-default off, a focused button does not
// become the button that Enter presses.
QPushButton *largeButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumSize(190, 64);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TOscTransfer::TOscTransfer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OscTransfer"));
    setWindowTitle(QStringLiteral("Trend File"));
    // A fixed-size dialog hint and modality. The window cannot be resized and blocks its parent
    // while it is open.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    LastRecording = largeButton(QStringLiteral("&Playback last recording"), QStringLiteral("LastRecording"), this);
    openTrend = largeButton(QStringLiteral("&Open Trend file from disk"), QStringLiteral("openTrend"), this);
    auto *choices = new QHBoxLayout;
    choices->setContentsMargins(16, 16, 16, 16);
    choices->setSpacing(16);
    choices->addWidget(LastRecording);
    choices->addWidget(openTrend);

    // The white bottom bar with the cancel button.
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("BottomBar"));
    bar->setAutoFillBackground(true);
    QPalette white = bar->palette();
    white.setColor(QPalette::Window, Qt::white);
    bar->setPalette(white);
    bar->setFrameShape(QFrame::StyledPanel);
    TeThemeButton3 = new QPushButton(QStringLiteral("&Cancel"), bar);
    TeThemeButton3->setObjectName(QStringLiteral("TeThemeButton3"));
    TeThemeButton3->setAutoDefault(false);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 6, 8, 6);
    barLayout->addStretch();
    barLayout->addWidget(TeThemeButton3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(choices);
    layout->addWidget(bar);

    connect(LastRecording, &QPushButton::clicked, this, &TOscTransfer::LastRecordingClick);
    connect(openTrend, &QPushButton::clicked, this, &TOscTransfer::openTrendClick);
    // Cancel, Escape and the title bar all leave the choice at 0.
    connect(TeThemeButton3, &QPushButton::clicked, this, &QDialog::reject);
}

int TOscTransfer::ChooseTrendSource()
{
    // Cleared before every exec, so a cancel after an earlier pick returns 0 instead of the old
    // choice.
    TrendSourceChoice = 0;
    exec();
    return TrendSourceChoice;
}

void TOscTransfer::LastRecordingClick()
{
    // Stored before accept, because accept ends exec and ChooseTrendSource reads this field
    // straight after.
    TrendSourceChoice = 1;
    accept();
}

void TOscTransfer::openTrendClick()
{
    TrendSourceChoice = 2;
    accept();
}

} // namespace q740
