#pragma once

// The backup question window. Callers create it when they need it and free it afterwards;
// Ask() does both.

#include "app/dialogs/BackupQuestion.h"

#include <QDialog>

class QLabel;

class TBackupView : public QDialog
{
    Q_OBJECT

public:
    explicit TBackupView(QWidget *parent = nullptr);

    // Asks with the text variant kind (BackupViewKind) and returns BackupWanted.
    static bool Ask(int kind, QWidget *parent = nullptr);
    int ShowModal() { return exec(); }

    void FormShow();
    void OKBTNClick();
    void CANCELClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    BackupQuestion m_controller;
    QLabel *m_Label5 = nullptr;
};
