#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

class QWidget;

namespace q740 {

// Keeps the program's windows on the screen. Every window and dialog is fitted as it is shown:
// no larger than the available area of its screen (the screen less its task bars), minimum size
// included; a dialog made smaller is centred on its parent again; and the whole window, frame
// included, lies inside that area. A window is also made wide enough for its title, so a narrow
// dialog does not cut its caption. Menus, tool tips and other pop-ups are left alone.
class ScreenFit : public QObject
{
    Q_OBJECT

public:
    // Watches every window of the application from now on (once; later calls do nothing).
    static void install();

    // Fits one top-level window now.
    static void fit(QWidget *window);

    // The room the window's contents have on its screen: the available area less the window's
    // frame (as the desktop draws it, or as it is likely to draw it before the window was shown).
    static QSize room(const QWidget *window);
    static QMargins frameOf(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace q740
