#pragma once

// Routines the windows use on their controls: list items by tag, enabling whole groups of
// controls, keystroke filters, changes that avoid needless repaints, and numbers and IP
// addresses typed into edit boxes kept within bounds.
//
// Every list item carries an integer tag in Qt::UserRole; a tag of -1 is never stored, so -1 can
// stand for "none". Null controls are allowed everywhere and give the "none" result.
// Both combo-box families of the windows are QComboBox; list boxes are QListWidget.

#include "foundation/KroShared.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QWidget;

// ---- Combo boxes -----------------------------------------------------------------------------

// Adds text with its tag unless the tag is -1; true when an item was added. A list without a
// selection keeps none (QComboBox would otherwise select the first item).
bool AddComboItem(QComboBox *combo, const QString &text, int tag);
bool IsValidComboIndex(const QComboBox *combo, int index);
// The tag at index; 0 when the index is not valid.
int ComboItemTag(const QComboBox *combo, int index);
// The tag at index; defaultValue when the index is not valid or the tag is -1.
int ComboItemTagDef(const QComboBox *combo, int index, int defaultValue);
// The tag of the current item; defaultValue when nothing is selected.
int SelectedComboTag(const QComboBox *combo, int defaultValue);
// Sets the current index when it is valid; true when the combo box then shows that index.
bool SelectComboIndex(QComboBox *combo, int index);

bool AddCxComboItem(QComboBox *combo, const QString &text, int tag);
bool IsValidCxComboIndex(const QComboBox *combo, int index);
int CxComboItemTag(const QComboBox *combo, int index);
int CxComboItemTagDef(const QComboBox *combo, int index, int defaultValue);
int SelectedCxComboTag(const QComboBox *combo, int defaultValue);
// The first index whose tag equals tag; -1 when none or when tag is -1.
int IndexOfComboTag(const QComboBox *combo, int tag);
// Selects the first item carrying tag; false when no item carries it.
bool SelectComboTag(QComboBox *combo, int tag);
bool SelectCxComboIndex(QComboBox *combo, int index);

// ---- List boxes ------------------------------------------------------------------------------

// Adds text with its tag unless the tag is -1; with scrollIntoView the new item becomes the top item.
bool AddListBoxItem(QListWidget *list, const QString &text, int tag, bool scrollIntoView = false);
bool IsValidListBoxIndex(const QListWidget *list, int index);
int ListBoxItemTag(const QListWidget *list, int index);
int ListBoxItemTagDef(const QListWidget *list, int index, int defaultValue);
int SelectedListBoxTag(const QListWidget *list, int defaultValue);
int IndexOfListBoxTag(const QListWidget *list, int tag);
// The text of the first item carrying tag, else defaultText.
QString ListItemText(const QListWidget *list, int tag, const QString &defaultText);
// The text of the item at index, else defaultText.
QString ListItemTextAt(const QListWidget *list, int index, const QString &defaultText);

// ---- Controls --------------------------------------------------------------------------------

QComboBox *AsComboBox(QObject *component);
QLineEdit *AsEdit(QObject *component);

// The text colour of edit boxes in a disabled group: the palette's disabled text colour.
QColor GrayTextColor();

// Enables or disables the control and its direct children (with recursive, also the children of
// child containers). Edit boxes among them get grey text when disabled and black text otherwise.
void SetControlTreeDisabled(QWidget *control, bool disabled, bool recursive);
// SetControlTreeDisabled on the current page, then the page control itself; nothing without a page.
void SetPageDisabled(QTabWidget *pageControl, bool disabled, bool recursive);
void SetPanelDisabled(QWidget *panel, bool disabled, bool recursive);

// Drops a keystroke (key := the null character) whose code is not in charSet; true when it was in the set.
bool KeyFilter(QChar &key, const KroCharSet &charSet);

// Applies a character set to the key presses of an edit box: a key press whose character is not in
// the set is dropped. Control keys (Backspace, Delete, cursor keys, Return, shortcuts) pass.
// The filter belongs to the edit box.
class KeyFilterObject : public QObject
{
    Q_OBJECT

public:
    KeyFilterObject(QLineEdit *edit, const KroCharSet &charSet);
    const KroCharSet &charSet() const { return m_charSet; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KroCharSet m_charSet;
};

// Installs a KeyFilterObject on the edit box and returns it (null for a null edit box).
KeyFilterObject *InstallKeyFilter(QLineEdit *edit, const KroCharSet &charSet);

// Change only when the value differs, so that unchanged controls are not repainted.
void SetLabelTextIfChanged(QLabel *label, const QString &text);
void SetTextIfChanged(QWidget *control, const QString &text);
void SetVisibleIfChanged(QWidget *control, bool visible);
// A copy of font made factor times larger, whether it is sized in points or in pixels.
QFont ScaledFont(const QFont &font, qreal factor);

// The edit's text := the whole number limited to minValue..maxValue, defaultValue for text that is
// not a number; flags bit 0: plain digits, else the system's number format with thousands separators.
void ClampEditValue(QLineEdit *edit, int defaultValue, int minValue, int maxValue, int flags);
// The edit's text := four numbers 0..255 joined by "." (missing parts 0), or defaultText when empty.
void NormalizeIpText(QLineEdit *edit, const QString &defaultText);
