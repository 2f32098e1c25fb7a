#pragma once

// Small helpers the PLC editor window and its parts build their controls with.

#include "foundation/instruments/SevenSegmentDisplay.h"

#include <QFont>
#include <QLabel>
#include <QSize>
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

// A seven-segment display of two whole digits with its layout name (none when name is null).
inline q740::SevenSegmentDisplay *twoDigitDisplay(QWidget *parent, const char *name, QSize size)
{
    auto *display = new q740::SevenSegmentDisplay(parent);
    if (name)
        display->setObjectName(QString::fromLatin1(name));
    q740::SevenSegmentModel digits = display->model();
    digits.setDigitCount(2);
    digits.setPrecision(0);
    display->setModel(digits);
    display->setFixedSize(size);
    return display;
}

} // namespace PlcFormWidgets
