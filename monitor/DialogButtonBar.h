#pragma once

// The white bar along the bottom of the trend recorder's small dialogs, its buttons on the right.

#include <QList>

class QFrame;
class QPushButton;
class QWidget;

// A bar inside parent holding buttons, right-aligned; the buttons become its children.
QFrame *MakeDialogButtonBar(QWidget *parent, const QList<QPushButton *> &buttons);
