/*
 * These routines let windows handle Qt combo and list boxes by integer tag, and manage the enabled
 * state, text and visibility of controls. AddComboItem and AddListBoxItem store tags as item data,
 * tagOf reads them back, and the lookups scan the items in order. SetControlTreeDisabled walks
 * direct non-window children and recurses only into plain containers. It recolours line edits
 * instead of recursing into them. KeyFilterObject is owned by its edit and consumes key presses
 * that carry a character outside a set. The IfChanged setters, ClampEditValue and NormalizeIpText
 * write only when the new value differs from the current one.
 */
#include "foundation/KroUiHelper.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// This is the "none" tag. The adders refuse it, and the lookups return "not found" or the default
// for it, so it never matches a stored item.
constexpr int kNoTag = -1;

// An item without a tag reads as 0.
int tagOf(const QVariant &data)
{
    // Item data is invalid only for items added without data by other code. Such items match a
    // lookup for tag 0.
    return data.isValid() ? data.toInt() : 0;
}

} // namespace

// ---- Combo boxes -----------------------------------------------------------------------------

bool AddComboItem(QComboBox *combo, const QString &text, int tag)
{
    if (!combo || tag == kNoTag)
        return false;
    // QComboBox selects the first item added to an empty list; the windows expect the list to
    // stay without a selection until one is made.
    const bool noSelection = combo->currentIndex() < 0;
    // The blocker is active only while there is no selection. In that case, neither the automatic
    // selection of the first item nor its reset to -1 emits signals. A null object blocks nothing,
    // so a combo box that already has a selection emits as usual.
    const QSignalBlocker blocker(noSelection ? combo : nullptr);
    combo->addItem(text, tag);
    if (noSelection)
        combo->setCurrentIndex(-1);
    return true;
}

bool IsValidComboIndex(const QComboBox *combo, int index)
{
    return combo && index >= 0 && index < combo->count();
}

int ComboItemTag(const QComboBox *combo, int index)
{
    return IsValidComboIndex(combo, index) ? tagOf(combo->itemData(index)) : 0;
}

int ComboItemTagDef(const QComboBox *combo, int index, int defaultValue)
{
    if (!IsValidComboIndex(combo, index))
        return defaultValue;
    const int tag = tagOf(combo->itemData(index));
    // A stored -1 can only come from other code. It is treated the same as an invalid index.
    return tag == kNoTag ? defaultValue : tag;
}

int SelectedComboTag(const QComboBox *combo, int defaultValue)
{
    // With no current item, currentIndex() is -1. ComboItemTagDef rejects that index and returns
    // defaultValue.
    return combo ? ComboItemTagDef(combo, combo->currentIndex(), defaultValue) : defaultValue;
}

bool SelectComboIndex(QComboBox *combo, int index)
{
    if (!IsValidComboIndex(combo, index))
        return false;
    combo->setCurrentIndex(index);
    // The result is true only when the combo box reports the requested index after the call.
    return combo->currentIndex() == index;
}

bool AddCxComboItem(QComboBox *combo, const QString &text, int tag)
{
    // Each Cx function forwards its arguments unchanged to the plain combo-box function.
    return AddComboItem(combo, text, tag);
}

bool IsValidCxComboIndex(const QComboBox *combo, int index)
{
    return IsValidComboIndex(combo, index);
}

int CxComboItemTag(const QComboBox *combo, int index)
{
    return ComboItemTag(combo, index);
}

int CxComboItemTagDef(const QComboBox *combo, int index, int defaultValue)
{
    return ComboItemTagDef(combo, index, defaultValue);
}

int SelectedCxComboTag(const QComboBox *combo, int defaultValue)
{
    return SelectedComboTag(combo, defaultValue);
}

int IndexOfComboTag(const QComboBox *combo, int tag)
{
    if (!combo || tag == kNoTag)
        return -1;
    // This is a linear scan, so the first item wins when a tag is stored more than once.
    for (int i = 0; i < combo->count(); ++i) {
        if (tagOf(combo->itemData(i)) == tag)
            return i;
    }
    return -1;
}

bool SelectComboTag(QComboBox *combo, int tag)
{
    const int index = IndexOfComboTag(combo, tag);
    // This is false both for an unknown tag and when the selection does not take.
    return index >= 0 && SelectComboIndex(combo, index);
}

bool SelectCxComboIndex(QComboBox *combo, int index)
{
    return SelectComboIndex(combo, index);
}

// ---- List boxes ------------------------------------------------------------------------------

bool AddListBoxItem(QListWidget *list, const QString &text, int tag, bool scrollIntoView)
{
    if (!list || tag == kNoTag)
        return false;
    // Constructing the item with the list as its parent appends it to the list and gives the list
    // ownership of it.
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, tag);
    if (scrollIntoView)
        list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    return true;
}

bool IsValidListBoxIndex(const QListWidget *list, int index)
{
    return list && index >= 0 && index < list->count();
}

int ListBoxItemTag(const QListWidget *list, int index)
{
    return IsValidListBoxIndex(list, index) ? tagOf(list->item(index)->data(Qt::UserRole)) : 0;
}

int ListBoxItemTagDef(const QListWidget *list, int index, int defaultValue)
{
    if (!IsValidListBoxIndex(list, index))
        return defaultValue;
    const int tag = tagOf(list->item(index)->data(Qt::UserRole));
    return tag == kNoTag ? defaultValue : tag;
}

int SelectedListBoxTag(const QListWidget *list, int defaultValue)
{
    // currentRow() is -1 with no current item, which gives defaultValue.
    return list ? ListBoxItemTagDef(list, list->currentRow(), defaultValue) : defaultValue;
}

int IndexOfListBoxTag(const QListWidget *list, int tag)
{
    if (!list || tag == kNoTag)
        return -1;
    for (int i = 0; i < list->count(); ++i) {
        if (tagOf(list->item(i)->data(Qt::UserRole)) == tag)
            return i;
    }
    return -1;
}

QString ListItemText(const QListWidget *list, int tag, const QString &defaultText)
{
    // An unknown tag gives index -1, which ListItemTextAt turns into defaultText.
    return ListItemTextAt(list, IndexOfListBoxTag(list, tag), defaultText);
}

QString ListItemTextAt(const QListWidget *list, int index, const QString &defaultText)
{
    return IsValidListBoxIndex(list, index) ? list->item(index)->text() : defaultText;
}

// ---- Controls --------------------------------------------------------------------------------

QComboBox *AsComboBox(QObject *component)
{
    // qobject_cast yields null for a null object or for an object of any other type.
    return qobject_cast<QComboBox *>(component);
}

QLineEdit *AsEdit(QObject *component)
{
    return qobject_cast<QLineEdit *>(component);
}

QColor GrayTextColor()
{
    const QColor gray = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    // A palette without a distinct disabled colour still has to show the difference.
    return gray == QColor(Qt::black) ? QColor(Qt::gray) : gray;
}

namespace {

// The widget's own enabled state, apart from that of its parents.
void setEnabledIfChanged(QWidget *widget, bool enabled)
{
    // WA_ForceDisabled is set only when the widget itself was disabled. Comparing that flag,
    // rather than isEnabled(), ignores state inherited from parents and skips calls that would
    // change nothing.
    if (widget->testAttribute(Qt::WA_ForceDisabled) == enabled)
        widget->setEnabled(enabled);
}

void setEditTextColor(QLineEdit *edit, bool disabled)
{
    // The same colour goes into all three groups, so the text keeps its colour regardless of focus
    // or Qt's own disabled state.
    const QColor color = disabled ? GrayTextColor() : QColor(Qt::black);
    QPalette palette = edit->palette();
    const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    bool changed = false;
    for (QPalette::ColorGroup group : groups) {
        if (palette.color(group, QPalette::Text) != color) {
            palette.setColor(group, QPalette::Text, color);
            changed = true;
        }
    }
    // The palette is set only when a group actually changed, which avoids needless palette-change
    // events and repaints.
    if (changed)
        edit->setPalette(palette);
}

// Controls whose child widgets are their own inner parts, not controls placed on them.
bool isCompositeControl(const QWidget *widget)
{
    // The children of these widgets are internal parts, such as a combo box's line edit or a
    // view's viewport and scroll bars. Recursion stops at them, although the control itself is
    // still enabled or disabled.
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractItemView *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

QList<QWidget *> childControls(const QWidget *control)
{
    QList<QWidget *> children;
    // Only direct children are collected here. Deeper levels are reached through the recursion in
    // SetControlTreeDisabled.
    const QList<QWidget *> all = control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : all) {
        // Dialogs and popups owned by a control are not part of its group.
        if (!child->isWindow())
            children.append(child);
    }
    return children;
}

} // namespace

void SetControlTreeDisabled(QWidget *control, bool disabled, bool recursive)
{
    if (!control)
        return;
    setEnabledIfChanged(control, !disabled);
    // Every non-window child gets the new state. Line edits are recoloured instead of descended
    // into. With recursive, plain containers that have children of their own are walked in turn.
    for (QWidget *child : childControls(control)) {
        setEnabledIfChanged(child, !disabled);
        if (auto *edit = qobject_cast<QLineEdit *>(child))
            setEditTextColor(edit, disabled);
        else if (recursive && !isCompositeControl(child) && !childControls(child).isEmpty())
            SetControlTreeDisabled(child, disabled, recursive);
    }
}

void SetPageDisabled(QTabWidget *pageControl, bool disabled, bool recursive)
{
    if (!pageControl || !pageControl->currentWidget())
        return;
    // Only the visible page is walked; the other pages keep their state. The tab widget itself is
    // switched afterwards.
    SetControlTreeDisabled(pageControl->currentWidget(), disabled, recursive);
    setEnabledIfChanged(pageControl, !disabled);
}

void SetPanelDisabled(QWidget *panel, bool disabled, bool recursive)
{
    SetControlTreeDisabled(panel, disabled, recursive);
}

bool KeyFilter(QChar &key, const KroCharSet &charSet)
{
    // The character code is passed to ByteInSet as it is. A rejected key is replaced by the null
    // character so the caller can tell it was dropped.
    if (ByteInSet(key.unicode(), charSet))
        return true;
    key = QChar(u'\0');
    return false;
}

KeyFilterObject::KeyFilterObject(QLineEdit *edit, const KroCharSet &charSet)
    : QObject(edit), m_charSet(charSet)
{
    if (edit)
        edit->installEventFilter(this);
}

bool KeyFilterObject::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    // Returning false for shortcut combinations lets the edit handle them unfiltered.
    if (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = keyEvent->text();
    for (QChar c : text) {
        // Keys with empty text, such as cursor keys, pass because this loop does not run for them.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue; // control keys edit the text, they do not type into it
        QChar key = c;
        // One rejected character consumes the whole key press. Returning true means the edit never
        // receives it.
        if (!KeyFilter(key, m_charSet))
            return true;
    }
    return false;
}

KeyFilterObject *InstallKeyFilter(QLineEdit *edit, const KroCharSet &charSet)
{
    return edit ? new KeyFilterObject(edit, charSet) : nullptr;
}

void SetLabelTextIfChanged(QLabel *label, const QString &text)
{
    if (label && label->text() != text)
        label->setText(text);
}

void SetTextIfChanged(QWidget *control, const QString &text)
{
    if (!control)
        return;
    // A group box's text is its title, so group boxes are handled before the generic text
    // property.
    if (auto *group = qobject_cast<QGroupBox *>(control)) {
        if (group->title() != text)
            group->setTitle(text);
        return;
    }
    // Widgets with a "text" property are found through the meta-object. Widgets without one fall
    // back to their window title.
    if (control->metaObject()->indexOfProperty("text") >= 0) {
        if (control->property("text").toString() != text)
            control->setProperty("text", text);
        return;
    }
    if (control->windowTitle() != text)
        control->setWindowTitle(text);
}

QFont ScaledFont(const QFont &font, qreal factor)
{
    QFont scaled = font;
    // A font sized in pixels reports -1 points, and setting a size of 0 or less is refused.
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        scaled.setPixelSize(qMax(1, qRound(font.pixelSize() * factor)));
    return scaled;
}

void SetVisibleIfChanged(QWidget *control, bool visible)
{
    // isHidden() reflects the widget's own flag. A widget that is hidden only because its parent
    // is hidden is therefore not shown again needlessly.
    if (control && control->isHidden() == visible)
        control->setVisible(visible);
}

void ClampEditValue(QLineEdit *edit, int defaultValue, int minValue, int maxValue, int flags)
{
    if (!edit)
        return;
    // ClampIntegerText does the parsing and limiting. The edit is written only when its text
    // changes.
    const QString text = ClampIntegerText(edit->text(), minValue, maxValue, defaultValue, flags);
    if (edit->text() != text)
        edit->setText(text);
}

void NormalizeIpText(QLineEdit *edit, const QString &defaultText)
{
    if (!edit)
        return;
    QString text = edit->text().trimmed();
    TKroStringArray parts;
    QString normalized = defaultText;
    if (!text.isEmpty() && SplitText(QStringLiteral("."), text, parts, ksoKeepRest | ksoTrim)) {
        QStringList numbers;
        for (int i = 0; i < 4; ++i) {
            const int value = i < parts.size() ? TextToIntClamp(parts.at(i), 0, 0, 255, true) : 0;
            numbers.append(QString::number(value));
        }
        normalized = numbers.join(QLatin1Char('.'));
    }
    if (edit->text() != normalized)
        edit->setText(normalized);
}
