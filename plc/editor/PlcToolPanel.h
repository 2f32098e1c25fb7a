#pragma once

// The controls of the PLC editor's tool panel that its grid editing works with: the tool buttons
// by layout name, the panel that covers the function buttons outside the coil column, and the
// hidden label with the current cell's type code. The window makes them; the parts share them.

#include "plc/editor/PlcToolButton.h"

#include <QMap>
#include <QString>

class QFrame;
class QLabel;

struct PlcToolPanel
{
    QMap<QString, PlcToolButton *> tools;
    QFrame *functionPanel = nullptr;
    QLabel *blockId = nullptr;

    PlcToolButton *tool(const char *name) const { return tools.value(QString::fromLatin1(name)); }

    // A click of the tool of that name runs handler of receiver (no such tool: nothing).
    template <class Receiver>
    void onClicked(const char *name, Receiver *receiver, void (Receiver::*handler)()) const
    {
        if (PlcToolButton *button = tool(name))
            QObject::connect(button, &PlcToolButton::clicked, receiver, handler);
    }
};
