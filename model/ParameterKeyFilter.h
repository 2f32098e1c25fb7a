#pragma once

// Runs ParameterEditKeyPress on the key presses of one edit box. Keys that edit rather than type
// (cursor keys, Delete, Tab, Escape) and shortcuts with Ctrl, Alt or Meta pass untouched; pasted
// text is put right when the box is left (StoreEditBoxValue). The filter belongs to the edit box and
// reads the box's tag at every key, so a box may be bound to another parameter later.

#include "model/VarDriveEdit.h"

#include <QObject>

class QEvent;
class QLineEdit;

class ParameterKeyFilter : public QObject
{
    Q_OBJECT

public:
    // Table must outlive the edit box (the shared tables live for the whole run).
    ParameterKeyFilter(PrmTable &Table, QLineEdit *Edit, SenderEvent OnEnter);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PrmTable &m_table;
    SenderEvent m_onEnter;
};

// Installs a ParameterKeyFilter on the edit box with OnEnter as its Enter handler and returns it
// (null for a null edit box).
ParameterKeyFilter *InstallParameterKeyFilter(PrmTable &Table, QLineEdit *Edit, SenderEvent OnEnter);
