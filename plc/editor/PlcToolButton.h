#pragma once

// A button of the PLC editor's tool panel. It can be pressed while the grid's current cell allows
// its tool and a command is connected to its clicked signal: a tool whose command the editor does
// not have yet stays grey wherever the cursor is, and becomes usable once its command is
// connected, with nothing else to change.

#include <QToolButton>

class PlcToolButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

    // Whether the current cell allows the tool; the button is enabled when it also has a command.
    void setAllowed(bool allowed);
    bool isAllowed() const { return m_allowed; }
    bool hasCommand() const;

private:
    bool m_allowed = true;
};
