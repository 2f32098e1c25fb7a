#pragma once

// The "Connected?" window: the caller's question with Yes and No (ConnectedAnswer 2 and 1); the
// close box leaves the answer 0. It stays on top of the other windows.

#include "app/dialogs/ConnectionQuestion.h"

#include <QDialog>

class QLabel;

class TConnectedWindow : public QDialog
{
    Q_OBJECT

public:
    explicit TConnectedWindow(QWidget *parent = nullptr);

    // Set ConnectedComment and ConnectedComment2 before; ConnectedAnswer afterwards.
    int ShowModal() { return exec(); }

    void FormShow();
    void YesBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ConnectionQuestion m_controller;
    QLabel *m_Comment = nullptr;
    QLabel *m_Comment2 = nullptr;
};
