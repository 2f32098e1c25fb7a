#pragma once

// For the modal polling windows: minimising one minimises the whole program, and restoring it
// restores the program. Feed it the window's change events.

#include "model/VarDriveUi.h"

#include <QEvent>
#include <QWidget>

namespace q740 {

class ModalMinimise
{
public:
    void changeEvent(QWidget *window, QEvent *event)
    {
        if (event->type() != QEvent::WindowStateChange)
            return;
        const bool minimised = window->windowState().testFlag(Qt::WindowMinimized);
        if (minimised == m_minimised)
            return;
        m_minimised = minimised;
        HandleModalSysCommand(window, minimised ? SysCommand::Minimize : SysCommand::Restore);
    }

private:
    bool m_minimised = false;
};

} // namespace q740
