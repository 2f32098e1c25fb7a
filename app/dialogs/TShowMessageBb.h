#pragma once

// A small message window that stays on top: an action text and a Close button. The program makes
// it at start-up, but nothing shows it.

#include <QDialog>

class QLabel;

class TShowMessageBb : public QDialog
{
    Q_OBJECT

public:
    explicit TShowMessageBb(QWidget *parent = nullptr);

    QLabel *Action() const { return m_action; }

private:
    QLabel *m_action = nullptr;
};
