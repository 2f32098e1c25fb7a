#include "support/LineClickSweep.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace q740::test {

namespace {

// Qt's own parts of a widget: a calendar's arrows and month menu, a tool bar's extension, a tab
// bar's scroll arrows, a line edit's clear button.
bool qtPart(const QObject &control)
{
    const QString name = control.objectName();
    if (name.startsWith(QLatin1String("qt_")) || name == QLatin1String("ScrollLeftButton")
        || name == QLatin1String("ScrollRightButton"))
        return true;
    for (const QObject *part = control.parent(); part; part = part->parent()) {
        if (part->inherits("QCalendarWidget"))
            return true;
    }
    return false;
}

// The name pressEveryOtherControl gives a widget.
QString otherName(const QWidget &widget)
{
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
}

// A widget of the program's own classes that signals a press or a click of the mouse.
bool signalsPress(const QWidget &widget)
{
    for (const QMetaObject *type = widget.metaObject(); type; type = type->superClass()) {
        const QByteArray className(type->className());
        if (className.startsWith('Q'))
            return false; // Qt's own classes and what they signal
        for (int i = type->methodOffset(); i < type->methodCount(); ++i) {
            const QMetaMethod method = type->method(i);
            if (method.methodType() == QMetaMethod::Signal
                && (method.name() == "pressed" || method.name() == "clicked" || method.name() == "mousePressed"))
                return true;
        }
    }
    return false;
}

// The item a view's keys act on: its current item, or the first it shows when it has none.
QModelIndex itemToPress(const QAbstractItemView &view)
{
    const QAbstractItemModel *model = view.model();
    if (!model)
        return {};
    const QModelIndex current = view.currentIndex();
    if (current.isValid() && (current.flags() & Qt::ItemIsEnabled) && !view.visualRect(current).isEmpty())
        return current;
    const QModelIndex root = view.rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        for (int column = 0; column < model->columnCount(root); ++column) {
            const QModelIndex item = model->index(row, column, root);
            if ((item.flags() & Qt::ItemIsEnabled) && !view.visualRect(item).isEmpty())
                return item;
        }
    }
    return {};
}

// Keeps a key that a control passed on from the window itself, where a dialog would take Return
// for its default button (not the control's click).
class WindowKeyStop : public QObject
{
public:
    explicit WindowKeyStop(QWidget &window) : m_window(window) { m_window.installEventFilter(this); }
    ~WindowKeyStop() override { m_window.removeEventFilter(this); }
    WindowKeyStop(const WindowKeyStop &) = delete;
    WindowKeyStop &operator=(const WindowKeyStop &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return watched == &m_window && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease);
    }

private:
    QWidget &m_window;
};

} // namespace

ModalCloser::ModalCloser(QWidget *except) : m_except(except)
{
    qApp->installEventFilter(this);
}

ModalCloser::~ModalCloser()
{
    qApp->removeEventFilter(this);
}

bool ModalCloser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isWindow() || widget == m_except)
        return false;
    auto *menu = qobject_cast<QMenu *>(widget);
    if (!menu && !widget->isModal())
        return false;
    m_closed << windowName(*widget);
    // From its own event loop, once it runs.
    QTimer::singleShot(0, widget, [widget] {
        if (auto *dialog = qobject_cast<QDialog *>(widget))
            dialog->reject();
        else
            widget->close();
    });
    return false;
}

QString controlName(const QObject &control)
{
    if (!control.objectName().isEmpty())
        return control.objectName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        return button->text();
    if (const auto *action = qobject_cast<const QAction *>(&control))
        return action->text();
    return {};
}

QString windowName(const QWidget &window)
{
    return window.windowTitle().isEmpty() ? QString::fromLatin1(window.metaObject()->className())
                                          : window.windowTitle();
}

bool pressControl(QWidget &window, const QString &name)
{
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->isEnabled() && controlName(*button) == name) {
            button->click();
            return true;
        }
    }
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->isEnabled() && controlName(*action) == name) {
            action->trigger();
            return true;
        }
    }
    return false;
}

QStringList pressEveryControl(QWidget &window, const QStringList &skip)
{
    QStringList pressed;
    // Looked up before the first press: a press may make or remove controls.
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        buttons << button;
    QList<QPointer<QAction>> actions;
    for (QAction *action : window.findChildren<QAction *>())
        actions << action;
    for (const QPointer<QAbstractButton> &button : std::as_const(buttons)) {
        if (!button || !button->isEnabled() || qtPart(*button) || skip.contains(controlName(*button)))
            continue;
        pressed << controlName(*button);
        button->click();
    }
    for (const QPointer<QAction> &action : std::as_const(actions)) {
        if (!action || !action->isEnabled() || action->isSeparator() || qtPart(*action)
            || skip.contains(controlName(*action)))
            continue;
        pressed << controlName(*action);
        action->trigger();
    }
    return pressed;
}

QStringList pressEveryOtherControl(QWidget &window, const QStringList &skip)
{
    QStringList pressed;
    // Looked up before the first press: a press may make, remove, show or hide controls.
    QList<QPointer<QAbstractItemView>> views;
    QList<QPointer<QLineEdit>> fields;
    QList<QPointer<QWidget>> others;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&window) || !widget->isEnabled() || qtPart(*widget) || skip.contains(otherName(*widget)))
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(widget))
            views << view;
        else if (auto *field = qobject_cast<QLineEdit *>(widget); field && !field->isReadOnly())
            fields << field;
        else if (!qobject_cast<QAbstractButton *>(widget) && signalsPress(*widget))
            others << widget;
    }
    const WindowKeyStop keyStop(window);
    for (const QPointer<QAbstractItemView> &view : std::as_const(views)) {
        const QModelIndex item = view ? itemToPress(*view) : QModelIndex();
        if (!item.isValid())
            continue;
        pressed << otherName(*view);
        view->scrollTo(item);
        const QPoint at = view->visualRect(item).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // A double-click: a press and a release, then the double-click and its release.
        if (view)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        if (view)
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        if (view)
            QTest::keyClick(view.data(), Qt::Key_Return);
    }
    for (const QPointer<QLineEdit> &field : std::as_const(fields)) {
        if (!field)
            continue;
        pressed << otherName(*field);
        QTest::keyClick(field.data(), Qt::Key_Return);
    }
    for (const QPointer<QWidget> &widget : std::as_const(others)) {
        if (!widget)
            continue;
        pressed << otherName(*widget);
        QTest::mouseClick(widget.data(), Qt::LeftButton, {}, widget->rect().center());
    }
    return pressed;
}

} // namespace q740::test
