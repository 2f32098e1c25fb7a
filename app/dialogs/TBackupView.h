#pragma once

// The backup question window. Callers create it when they need it and free it afterwards;
// Ask() does both.

#include "app/dialogs/BackupQuestion.h"
#include "app/dialogs/DialogShell.h"


class QLabel;

class TBackupView : public DialogShell
{
    Q_OBJECT

public:
    // kind: the text variant (kBackupParameters, kBackupPlcLogic).
    explicit TBackupView(int kind = kBackupParameters, QWidget *parent = nullptr);

    // Asks with the text variant kind; true when the backup is wanted.
    static bool Ask(int kind, QWidget *parent = nullptr);
    // Yes was pressed in the last showing.
    bool BackupWanted() const { return m_controller.wanted(); }

    void FormShow() override;
    void OKBTNClick();
    void CANCELClick();

private:
    BackupQuestion m_controller;
    QLabel *m_Label5 = nullptr;
};
