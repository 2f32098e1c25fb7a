/*
 * Keeps each top-level window and dialog on its screen. install() puts one application-owned event
 * filter in place, and it calls fit() on every Show event of a plain window, dialog, sheet or tool
 * window. fit() takes the screen from screenOf(), subtracts the frame from frameOf() to get
 * room(), and lowers the minimum size and the size to that room. It also widens the window to its
 * title, then moves the frame rectangle inside the available area. frameOf() prefers the window's
 * own reported margins, then those of another visible window, then a guess.
 */
#include "platform/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace q740 {

namespace {

// Before a window is first shown its frame is unknown: a title bar and thin borders, as the
// common desktops draw them, on platforms that have a window manager at all.
QMargins likelyFrame()
{
    // These platforms draw no frame, so the guess there is zero margins.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return {};
    return {4, 32, 4, 4};
}

// The title bar holds the window's icon and its buttons beside the caption.
constexpr int kTitleBarChrome = 150;

// Only top-level widgets of these four types are fitted; every other type, such as Qt::Popup or
// Qt::ToolTip, takes the default branch.
bool isFittedWindow(const QWidget *widget)
{
    if (!widget->isWindow())
        return false;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// The parent's window comes first, so a dialog is fitted to the screen of the window it belongs
// to; the primary screen is the last resort.
const QScreen *screenOf(const QWidget *window)
{
    if (const QWidget *parent = window->parentWidget())
        if (const QScreen *screen = parent->window()->screen())
            return screen;
    if (const QScreen *screen = window->screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

} // namespace

void ScreenFit::install()
{
    // One filter per process; without qApp nothing is created, and a later call can still install
    // it.
    static ScreenFit *installed = nullptr;
    if (installed || !qApp)
        return;
    installed = new ScreenFit(qApp);
    qApp->installEventFilter(installed);
}

QMargins ScreenFit::frameOf(const QWidget *window)
{
    // All-zero margins are taken as unknown, so the search goes on to other windows.
    if (const QWindow *handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    // The frame of a window already on the screen is the one this window will get too.
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || other->windowType() != Qt::Window)
            continue;
        if (const QWindow *handle = other->windowHandle(); handle && !handle->frameMargins().isNull())
            return handle->frameMargins();
    }
    return likelyFrame();
}

QSize ScreenFit::room(const QWidget *window)
{
    const QScreen *screen = screenOf(window);
    // With no screen there is no bound, so the room is the largest widget size both ways.
    if (!screen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    // max(1, …) keeps the room positive when the frame is larger than the area; for example, 1920
    // by 1040 less {4, 32, 4, 4} gives 1912 by 1004.
    return {std::max(1, available.width() - frame.left() - frame.right()),
            std::max(1, available.height() - frame.top() - frame.bottom())};
}

void ScreenFit::fit(QWidget *window)
{
    const QScreen *screen = window ? screenOf(window) : nullptr;
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QMargins frame = frameOf(window);
    const QSize room = ScreenFit::room(window);

    // The minimum is lowered first, because resize() below cannot go under a widget's minimum
    // size.
    if (window->minimumWidth() > room.width())
        window->setMinimumWidth(room.width());
    if (window->minimumHeight() > room.height())
        window->setMinimumHeight(room.height());

    QSize size = window->size();
    const QString title = window->windowTitle();
    if (!title.isEmpty()) {
        // The title's width in the program's font plus 150, capped at the room: an advance of 300
        // asks for 450, so a 400-wide window grows to 450, and its maximum width is raised first
        // if that is below 450.
        const int wanted = std::min(room.width(), QFontMetrics(QApplication::font()).horizontalAdvance(title)
                                                      + kTitleBarChrome);
        if (size.width() < wanted) {
            if (window->maximumWidth() < wanted)
                window->setMaximumWidth(wanted);
            size.setWidth(wanted);
        }
    }
    size = size.boundedTo(room);
    const bool resized = size != window->size();
    if (resized)
        window->resize(size);

    // The frame's rectangle on the screen.
    QRect outer(window->pos(), size.grownBy(frame));
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    // Only a dialog that was resized and whose parent window is visible is centred on the parent
    // again.
    if (resized && parent && parent->isVisible() && qobject_cast<QDialog *>(window))
        outer.moveCenter(parent->frameGeometry().center());
    // The upper bound never drops below the lower, so std::clamp stays valid; a frame wider than
    // the area is put at its left edge. With the area at x 0 to 1919, a 1000-wide frame at 1500
    // moves to 920.
    const int x = std::clamp(outer.left(), available.left(), std::max(available.left(), available.right() + 1 - outer.width()));
    const int y = std::clamp(outer.top(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != window->pos())
        window->move(x, y);
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (isFittedWindow(widget))
            fit(widget);
    }
    // The event always goes on to the base class, so fitting never swallows the Show.
    return QObject::eventFilter(watched, event);
}

} // namespace q740
