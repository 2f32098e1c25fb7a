#pragma once

// A small tool window that stays on top and says what the program is doing ("Action:" and a
// comment). The program makes it at start-up, but nothing shows it.

#include <QDialog>

class QLabel;

class TWinV2 : public QDialog
{
    Q_OBJECT

public:
    explicit TWinV2(QWidget *parent = nullptr);

    QLabel *Comment() const { return m_comment; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_comment = nullptr;
};
