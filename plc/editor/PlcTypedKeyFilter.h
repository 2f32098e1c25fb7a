#pragma once

// Drops the characters typed into the combo boxes it watches, so that their numbers are chosen
// with the mouse, the arrow keys or the Up and Down buttons and never jump to a typed digit.
// Return, Esc and Tab still reach the dialog.

#include <QObject>

namespace q740 {

class PlcTypedKeyFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace q740
