#pragma once

// The controls of the PLC editor's tool panel that its grid editing works with: the tool buttons
// by layout name, the panel that covers the function buttons outside the coil column, and the
// hidden label with the current cell's type code. The window makes them; the parts share them.

#include <QMap>
#include <QString>

class PlcToolButton;
class QFrame;
class QLabel;

struct PlcToolPanel
{
    QMap<QString, PlcToolButton *> tools;
    QFrame *functionPanel = nullptr;
    QLabel *blockId = nullptr;

    PlcToolButton *tool(const char *name) const { return tools.value(QString::fromLatin1(name)); }
};
