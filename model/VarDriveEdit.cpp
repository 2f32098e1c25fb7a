/*
 * Binds Qt widgets to rows of a parameter table through a "Tag" dynamic property and moves values
 * between them in either direction, chosen by TInitializeEditMode. Loading writes the column's
 * value text, or the list items allowed in the column's mode, into the control. Storing goes from
 * StoreEditBoxValue or StoreComboBoxValue through the same InitializeEditBox or InitializeComboBox
 * in iemEditToPrm mode. storeControlText then sends the text to the disabled, text or numeric
 * store. Key filtering, range hints and the signal choosers all read the same tag, and every
 * message reaches the user through the IPrompt passed in.
 */
#include "model/VarDriveEdit.h"

#include "foundation/KroUiHelper.h"
#include "model/RangeEstimate.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "platform/IPrompt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSignalBlocker>
#include <QVariant>

namespace {

// Category for layout faults and empty lists; Qt's logging rules can enable or filter it by this
// name.
Q_LOGGING_CATEGORY(lcModelUi, "q740.model.ui")

constexpr char kTagProperty[] = "Tag";
// Item data of the "-" placeholder; SelectedComboTag gets it as the fallback, so receiving it back
// means there is nothing to store.
constexpr int kNoItem = -1;
// Rows shown by an open drop-down before it scrolls.
constexpr int kMaxDropDownItems = 8;
// Upper bound of a multi-register parameter's whole value, the largest unsigned 32-bit number; the
// lower bound is 0.
constexpr quint32 kMaxLong32 = 0xFFFFFFFFu;

QString noValueText()
{
    // The same "-" is shown by hidden edit boxes and by the placeholder combo item.
    return QStringLiteral("-");
}

// A control bound to a row of the wrong kind is a fault of the window's layout. The user is told,
// the fault is logged, and the control is left alone: nothing is read from or written to a row
// that the control does not stand for.
void reportLayoutFault(q740::IPrompt &prompt, const QString &text, const QObject *control, int row)
{
    prompt.warn(text);
    // A null control still logs, with an empty object name.
    qCCritical(lcModelUi).noquote() << text << "control" << (control ? control->objectName() : QString())
                                    << "row" << row;
}

QString controlText(const QWidget *control)
{
    // Other widgets are read through their "text" property, which gives an empty string when the
    // widget has none.
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    return control->property("text").toString();
}

void setControlText(QWidget *control, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else
        control->setProperty("text", text);
}

void showPlaceholderItem(QComboBox *box)
{
    // Index 0 is set so that currentText, and with it the tooltip set at the end of
    // InitializeComboBox, reads "-".
    box->clear();
    box->addItem(noValueText(), kNoItem);
    box->setCurrentIndex(0);
}

// ---- Storing -----------------------------------------------------------------------------------

// Every row of the parameter takes its own disabled value.
void storeDisabledValue(PrmTable &table, int row, int column)
{
    // The do-while writes the first row even for a one-row parameter, then follows
    // NextParameterRow until it returns true.
    int current = row;
    do {
        SetRowValue(table, current, column, table.row(current)->DisabledValue, true);
    } while (!NextParameterRow(table, current, true));
}

// Two characters per row over the parameter's rows, the first in the low byte; 0 past the end of
// the text. The text is sanitised first, so every code fits its byte.
void storeTextParameter(PrmTable &table, int row, int column, const QString &text)
{
    // Row count, not text length, ends the loop, so characters beyond two per row are not stored.
    // Example: "AB" gives 65 + 256 × 66 = 16961 in the first row and 0 in every later row.
    const QString clean = SanitizeParameterText(text);
    const auto code = [&clean](int i) { return i < clean.size() ? int(clean[i].unicode()) : 0; };
    int current = row;
    int position = 0;
    do {
        const int word = code(position) + 256 * code(position + 1);
        SetRowValue(table, current, column, Currency::fromWhole(word), true);
        position += 2;
    } while (!NextParameterRow(table, current, true));
}

// The message for a typed value that its register cannot carry.
QString doesNotFitText(const PrmTable &table, int row, int column, Currency value, Currency low, Currency high)
{
    // Value and bounds are all shown as the parameter's value text in Column, so they read like
    // the typed value.
    const PRM_REC *record = table.row(row);
    return QStringLiteral("The value %1 of \"%2\" (%3) does not fit its register (%4 to %5); it is not stored.")
        .arg(ParameterValueText(table, row, value, column), record->Title, record->PARAMETER_ID,
             ParameterValueText(table, row, low, column), ParameterValueText(table, row, high, column));
}

// Stores the value the text stands for. A text that cannot be read stores nothing; a value that
// the parameter's register (or its two registers) cannot carry is refused with a message instead
// of being cut to 16 bits.
void storeNumericText(PrmTable &table, int row, int column, const QString &text, q740::IPrompt &prompt)
{
    Currency value;
    // An unreadable text is dropped without a message and the held value stays.
    if (!ParameterTextToValue(table, row, text, value))
        return;
    const PRM_REC *record = table.row(row);
    // A disabled value typed as a number is spread over all rows, like the disabled text.
    if (HasDisabledValue(table, row) && value == record->DisabledValue) {
        storeDisabledValue(table, row, column);
        return;
    }
    // Only the whole part counts. Example: 70000.7 is stored as 70000, and a negative value or one
    // above kMaxLong32 is refused with the range 0 to kMaxLong32.
    if (IsMultiRegisterParameter(table, row)) {
        const qint64 whole = value.truncated();
        if (whole < 0 || whole > qint64(kMaxLong32)) {
            prompt.warn(doesNotFitText(table, row, column, value, Currency(), Currency::fromWhole(kMaxLong32)));
            return;
        }
        SetParameterValue(table, row, column, Currency::fromWhole(whole), true);
        return;
    }
    const Currency divisor = GetParameterDivisor(table, row, column);
    // A zero divisor stores nothing and says nothing.
    if (divisor.isZero())
        return;
    // The register is treated as signed exactly when the parameter's minimum in Column is
    // negative.
    const bool isSigned = GetParameterMinimum(table, row, column).isNegative();
    // The register carries value × divisor: 12.3 with divisor 10 gives 123. When it does not fit,
    // the word range is divided back by the divisor, so with divisor 10 a word bound of 32767 is
    // reported as 3276.7.
    const ValueWord word = MakeRegisterWord(value * divisor, isSigned);
    if (!word.ok()) {
        const q740::RegisterWordRange range = q740::registerWordRange(isSigned);
        const Currency low = Currency::fromWhole(range.low) / divisor;
        const Currency high = Currency::fromWhole(range.high) / divisor;
        prompt.warn(doesNotFitText(table, row, column, value, low, high));
        return;
    }
    // The typed value itself is stored; the word only proved that it fits.
    SetRowValue(table, row, column, value, true);
}

void storeControlText(PrmTable &table, int row, int column, const QString &text, q740::IPrompt &prompt)
{
    // The disabled text is tested first, so a text parameter typed as its disabled text stores the
    // disabled value, not characters.
    if (IsDisabledText(table, row, text))
        storeDisabledValue(table, row, column);
    else if (IsTextParameter(table, row))
        storeTextParameter(table, row, column, text);
    else
        storeNumericText(table, row, column, text, prompt);
}

// ---- Key filters -------------------------------------------------------------------------------

const KroCharSet &textKeySet()
{
    // Built on first use and kept for later calls.
    static const KroCharSet set = [] {
        // Lower-case letters are absent on purpose: textKeyFilter upper-cases them before
        // KeyFilter sees them.
        KroCharSet keys = CharSetOf("\b\r !#$%&()*+-.0123456789@^_");
        for (char c = 'A'; c <= 'Z'; ++c)
            keys.set(quint8(c));
        return keys;
    }();
    return set;
}

void textKeyFilter(QChar &key)
{
    // Upper-casing first lets lower-case letters pass as capitals instead of being filtered out.
    if (key >= QLatin1Char('a') && key <= QLatin1Char('z'))
        key = key.toUpper();
    KeyFilter(key, textKeySet());
}

bool isNumericKey(const PrmTable &table, int row, QChar key)
{
    if (key == QLatin1Char('\b') || key == QLatin1Char('-') || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return true;
    // The separator comes from the system number format, so ',' or '.' passes as the format
    // requires.
    if (key == NumberFormat().DecimalSeparator)
        return true;
    // Times and minutes are shown as hh:mm, so the colon may be typed as well.
    return key == QLatin1Char(':') && (IsTimeOfDayParameter(table, row) || IsMinutesParameter(table, row));
}

// The line edit an edit event came from, with its row, when that row takes typed values; null otherwise.
QLineEdit *editableParameterEdit(const PrmTable &table, QObject *sender, int &row)
{
    auto *edit = qobject_cast<QLineEdit *>(sender);
    if (!edit)
        return nullptr;
    // A control without a tag gives row 0; IsEditableParameter decides whether that row counts.
    row = ControlTag(edit);
    return IsEditableParameter(table, row) ? edit : nullptr;
}

void numericKeyFilter(PrmTable &table, int row, QLineEdit *edit, QChar &key)
{
    if (isNumericKey(table, row, key)) {
        // An allowed key typed over the disabled text empties the box and still passes, so it
        // starts a new number.
        if (IsDisabledText(table, row, edit->text()))
            edit->clear();
        return;
    }
    const QChar upper = key.toUpper();
    // 'F' or 'O' replaces the text with the disabled text and is then swallowed like any other
    // key.
    if ((upper == QLatin1Char('F') || upper == QLatin1Char('O')) && HasDisabledValue(table, row))
        edit->setText(GetDisabledText(table, row));
    // Enter is kept so that ParameterEditKeyPress can see it and call the handler.
    if (key != QLatin1Char('\r'))
        key = QChar();
}

} // namespace

// ---- Control tags ------------------------------------------------------------------------------

void SetControlTag(QObject *Control, int Tag)
{
    // The tag lives in a dynamic property, so any QObject can carry it; a null control is ignored.
    if (Control)
        Control->setProperty(kTagProperty, Tag);
}

int ControlTag(const QObject *Control)
{
    // A missing property converts to 0, so untagged and null controls both give row 0.
    return Control ? Control->property(kTagProperty).toInt() : 0;
}

// ---- Filling and storing -----------------------------------------------------------------------

void InitializeComboBox(PrmTable &Table, int Column, QComboBox *Box, TInitializeEditMode Mode, q740::IPrompt &Prompt)
{
    if (!Box)
        return;
    const int row = ControlTag(Box);
    // A box on a non-list row is reported and left as it is, with its enabled state, items and
    // tooltip unchanged.
    if (!IsListParameter(Table, row)) {
        reportLayoutFault(Prompt, QStringLiteral("Combo tag number is invalid."), Box, row);
        return;
    }
    // Filled by the program, not chosen by the user: no change signals.
    const QSignalBlocker blocker(Box);
    // The enabled state is set in both modes, before visibility is checked.
    Box->setEnabled(IsParameterEnabled(Table, row, Column, 2));
    const PRM_REC *record = Table.row(row);

    // A hidden parameter gets the placeholder in both modes, so nothing is stored from it.
    if (!IsParameterVisible(Table, row, Column, 2)) {
        showPlaceholderItem(Box);
    } else if (Mode == iemEditToPrm) {
        // This return also skips the tooltip and drop-down size updates below.
        if (record->MONITOR_ONLY)
            return;
        // The placeholder, or no selection at all, yields kNoItem and stores nothing.
        const int value = SelectedComboTag(Box, kNoItem);
        if (value != kNoItem)
            SetRowValue(Table, row, Column, Currency::fromWhole(value), true);
    } else {
        Box->clear();
        const int modeColumn = EffectiveColumn(Column);
        const Currency minimum = GetParameterMinimum(Table, row, Column);
        const Currency maximum = GetParameterMaximum(Table, row, Column);
        const DESC_REC &items = record->ValueSTR;
        int selected = -1;
        // Items are read while the index lies within TOTAL and within all three arrays, so the
        // shortest of these ends the list.
        for (int i = 0; i < items.TOTAL; ++i) {
            const auto at = size_t(i);
            if (at >= items.STRARRAY.size() || at >= items.TRVALUE.size() || at >= items.ENABLE_A.size())
                break;
            const Currency value = Currency::fromWhole(items.TRVALUE[at]);
            // An item is offered only when its ENABLE_A entry for the mode column is set and its
            // value lies in minimum..maximum of Column.
            if (modeColumn < 0 || modeColumn >= int(items.ENABLE_A[at].size()) || !items.ENABLE_A[at][size_t(modeColumn)]
                || value < minimum || value > maximum)
                continue;
            AddComboItem(Box, items.STRARRAY[at], items.TRVALUE[at]);
            // When several items share the held value, the first one offered is selected.
            if (selected < 0 && RowValueEquals(Table, row, Column, value))
                selected = Box->count() - 1;
        }
        if (Box->count() == 0) {
            // Table data without an item for this version, mode and range: the box shows that
            // there is nothing to choose, and the program carries on.
            qCWarning(lcModelUi).noquote() << "no enabled items in list" << record->PARAMETER_ID << "column" << Column;
            Prompt.warn(QStringLiteral("No enabled items in list."));
            showPlaceholderItem(Box);
            Box->setEnabled(false);
        } else {
            // When no offered item matches the held value, the first item is shown after the
            // warning; the table keeps its value until a store.
            if (selected < 0) {
                Prompt.warn(QStringLiteral("Parameter setting disabled: ") + record->Title);
                selected = 0;
            }
            Box->setCurrentIndex(selected);
        }
    }
    // The tooltip repeats the shown item's text, "-" included.
    Box->setToolTip(Box->currentText());
    Box->setMaxVisibleItems(kMaxDropDownItems);
}

void InitializeEditBox(PrmTable &Table, int Column, QWidget *Control, TInitializeEditMode Mode, bool ShowRangeHint,
                       q740::IPrompt &Prompt)
{
    if (!Control)
        return;
    const int row = ControlTag(Control);
    // An edit box on a row that takes no typed value is reported and left untouched.
    if (!IsEditableParameter(Table, row)) {
        reportLayoutFault(Prompt, QStringLiteral("Edit tag number is invalid."), Control, row);
        return;
    }
    Control->setEnabled(IsParameterEnabled(Table, row, Column, 2));
    // The return comes before the mode test, so a hidden parameter is never stored.
    if (!IsParameterVisible(Table, row, Column, 2)) {
        // Nothing to show, and "-" must never be stored (a text parameter would keep it).
        setControlText(Control, noValueText());
        return;
    }
    if (Mode == iemEditToPrm) {
        // Monitor-only parameters are shown but never stored.
        if (!Table.row(row)->MONITOR_ONLY)
            storeControlText(Table, row, Column, controlText(Control), Prompt);
        return;
    }
    // Loading sets the text, repaints, then adds the range hint when asked.
    setControlText(Control, GetParameterValueText(Table, row, Column));
    Control->update();
    if (ShowRangeHint)
        SetRangeHint(Table, row, Column, Control);
}

void InitializePrmEdit(PrmTable &Table, int Column, const TPrmEdit &Edit, TInitializeEditMode Mode, bool ShowRangeHint,
                       q740::IPrompt &Prompt)
{
    // A record holding both a combo box and an edit box is treated as a combo box.
    if (Edit.ComboBox)
        InitializeComboBox(Table, Column, Edit.ComboBox, Mode, Prompt);
    else if (Edit.EditBox)
        InitializeEditBox(Table, Column, Edit.EditBox, Mode, ShowRangeHint, Prompt);
}

void StoreComboBoxValue(PrmTable &Table, int Column, QObject *Box, q740::IPrompt &Prompt)
{
    auto *combo = qobject_cast<QComboBox *>(Box);
    if (combo && IsListParameter(Table, ControlTag(combo)))
        InitializeComboBox(Table, Column, combo, iemEditToPrm, Prompt);
}

void StoreEditBoxValue(PrmTable &Table, int Column, QObject *Sender, bool ShowRangeHint, q740::IPrompt &Prompt)
{
    int row = 0;
    QLineEdit *edit = editableParameterEdit(Table, Sender, row);
    if (!edit)
        return;
    // The text is reformatted first, so InitializeEditBox stores the canonical, stepped and
    // clamped text, and the box shows exactly what was stored.
    if (IsTextParameter(Table, row))
        ReformatTextEdit(edit);
    else
        ReformatNumericEdit(Table, Column, edit, Prompt);
    InitializeEditBox(Table, Column, edit, iemEditToPrm, ShowRangeHint, Prompt);
}

void SetRangeHint(PrmTable &Table, int Row, int Column, QWidget *Control)
{
    // Text parameters get no hint and keep any tooltip they had.
    if (!Control || !IsValidParameterRow(Table, Row) || IsTextParameter(Table, Row))
        return;
    Control->setToolTip(RangeHintText(Table, Row, Column));
}

// ---- Canonical texts ---------------------------------------------------------------------------

void ReformatTextEdit(QLineEdit *Edit)
{
    if (Edit)
        Edit->setText(SanitizeParameterText(Edit->text()));
}

void ReformatNumericEdit(PrmTable &Table, int Column, QLineEdit *Edit, q740::IPrompt &Prompt)
{
    if (!Edit)
        return;
    const int row = ControlTag(Edit);
    // The disabled text and text on an invalid row stay as typed.
    if (!IsValidParameterRow(Table, row) || IsDisabledText(Table, row, Edit->text()))
        return;
    Currency value;
    if (!ParameterTextToValue(Table, row, Edit->text(), value)) {
        // Unreadable input is replaced by the held value's text, so storing it next changes
        // nothing.
        Edit->setText(GetParameterValueText(Table, row, Column));
        return;
    }
    // The step is applied before clamping, so the shown value stays within the range even after
    // moving onto a step.
    if (HasStepSize(Table, row))
        value = ApplyStepSize(Table, row, value, Prompt);
    value = ClampParameterValue(Table, row, Column, value);
    Edit->setText(ParameterValueText(Table, row, value, Column));
}

// ---- Key filter --------------------------------------------------------------------------------

void ParameterEditKeyPress(PrmTable &Table, QObject *Sender, QChar &Key, const SenderEvent &OnEnter)
{
    // Without a handler, no key is filtered at all.
    if (!OnEnter)
        return;
    int row = 0;
    QLineEdit *edit = editableParameterEdit(Table, Sender, row);
    if (!edit)
        return;
    if (IsTextParameter(Table, row))
        textKeyFilter(Key);
    else
        numericKeyFilter(Table, row, edit, Key);
    // Both filters let '\r' through, so Enter always reaches this point; it is swallowed before
    // the handler runs.
    if (Key == QLatin1Char('\r')) {
        Key = QChar();
        OnEnter(Sender);
    }
}

// ---- Signal choosers ---------------------------------------------------------------------------

int FillSignalComboBoxes(const QList<QComboBox *> &Boxes, bool AllowListSignals, q740::IPrompt &Prompt)
{
    // Every box is emptied first with its signals blocked; null entries are skipped here.
    for (QComboBox *box : Boxes) {
        if (box) {
            const QSignalBlocker blocker(box);
            box->clear();
        }
    }
    PrmTable &signalTable = Tables().MonitorTable;
    int added = 0;
    // entry.Num is a MonitorTable row, taken in the order that BuildLegacySignalOrder gives.
    for (const TLegacyIndexToNum &entry : BuildLegacySignalOrder()) {
        const int row = entry.Num;
        if (!IsSignalAvailable(signalTable, row))
            continue;
        const PRM_REC *record = signalTable.row(row);
        if (record->MONITOR_ONLY || record->IsContinuation || (IsListSignal(signalTable, row) && !AllowListSignals))
            continue;
        // Each signal is offered to every box, and added counts each successful AddCxComboItem:
        // five signals in two boxes give 10.
        for (QComboBox *box : Boxes) {
            const QSignalBlocker blocker(box);
            if (AddCxComboItem(box, record->Title, row))
                ++added;
        }
    }
    if (added < 1)
        Prompt.warn(QStringLiteral("No signals are available."));
    return added;
}
