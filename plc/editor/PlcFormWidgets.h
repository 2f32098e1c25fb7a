#pragma once

// Small helpers the PLC editor window and its parts build their controls with.

#include <QFont>
#include <QLabel>
#include <QString>

namespace PlcFormWidgets {

// A label with its layout name (none when name is null).
inline QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The font in bold, at pixelSize pixels when that is above 0.
inline QFont boldFont(QFont font, int pixelSize = 0)
{
    font.setBold(true);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

} // namespace PlcFormWidgets
