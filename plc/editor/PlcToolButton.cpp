/*
 * Enables the button only while the current cell allows its tool and something listens to clicked.
 */
#include "plc/editor/PlcToolButton.h"

#include <QMetaMethod>

void PlcToolButton::setAllowed(bool allowed)
{
    m_allowed = allowed;
    setEnabled(allowed && hasCommand());
}

bool PlcToolButton::hasCommand() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&QAbstractButton::clicked));
}
