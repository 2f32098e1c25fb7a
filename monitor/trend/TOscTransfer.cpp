/*
 * Builds the modal "Trend File" dialog, with two large choice buttons above a Cancel bar, and
 * turns the user's pick into a number. ChooseTrendSource clears TrendSourceChoice, runs the
 * dialog's own event loop with exec, and returns what the click handlers stored. That is 1 for the
 * last recording, 2 for a file from disk, or 0 when the dialog was rejected by Cancel, Escape or
 * the title bar.
 */
#include "monitor/trend/TOscTransfer.h"

#include "monitor/DialogButtonBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace q740 {

namespace {

QPushButton *largeButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumSize(190, 64);
    // With auto-default off, a focused choice button does not become the default, so Enter does
    // not silently pick it.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TOscTransfer::TOscTransfer(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OscTransfer"));
    setWindowTitle(QStringLiteral("Trend File"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    LastRecording = largeButton(QStringLiteral("&Playback last recording"), QStringLiteral("LastRecording"), this);
    openTrend = largeButton(QStringLiteral("&Open Trend file from disk"), QStringLiteral("openTrend"), this);
    auto *choices = new QHBoxLayout;
    choices->setContentsMargins(16, 16, 16, 16);
    choices->setSpacing(16);
    choices->addWidget(LastRecording);
    choices->addWidget(openTrend);

    TeThemeButton3 = new QPushButton(QStringLiteral("&Cancel"), this);
    TeThemeButton3->setObjectName(QStringLiteral("TeThemeButton3"));
    QFrame *bar = MakeDialogButtonBar(this, {TeThemeButton3});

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
    // The choice is reset before each showing, so cancelling after an earlier pick still returns 0
    // and not the old answer.
    TrendSourceChoice = 0;
    exec();
    return TrendSourceChoice;
}

void TOscTransfer::LastRecordingClick()
{
    // The choice is stored before accept ends exec, so ChooseTrendSource reads it once the loop
    // returns.
    TrendSourceChoice = 1;
    accept();
}

void TOscTransfer::openTrendClick()
{
    TrendSourceChoice = 2;
    accept();
}

} // namespace q740
