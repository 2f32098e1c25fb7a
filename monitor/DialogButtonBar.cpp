/*
 * Builds the white, framed strip that holds a dialog's buttons: a leading stretch pushes the
 * buttons to the right edge, and each button is moved into the strip before it joins the layout.
 */
#include "monitor/DialogButtonBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

QFrame *MakeDialogButtonBar(QWidget *parent, const QList<QPushButton *> &buttons)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("ButtonBar"));
    bar->setAutoFillBackground(true);
    QPalette white = bar->palette();
    white.setColor(QPalette::Window, Qt::white);
    bar->setPalette(white);
    bar->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 6, 8, 6);
    // The stretch goes in before the buttons so that it takes all the spare width on the left.
    layout->addStretch();
    for (QPushButton *button : buttons) {
        button->setParent(bar);
        // With auto-default off, a button that takes focus does not also become the button that
        // Enter presses.
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    return bar;
}
