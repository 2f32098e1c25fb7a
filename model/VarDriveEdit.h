#pragma once

// Edit controls bound to parameters. A control carries the ParameterTable row of its parameter in
// its tag; the routines here fill it from the parameter (the list items offered in the control mode,
// or the value text with a range hint), filter the keys typed into it and store its content back
// into a value column through the value engine. Windows never convert parameter values themselves.
// They also fill the signal choosers of the monitoring windows.
//
// Combo boxes are QComboBox, their items carrying the item's register value in Qt::UserRole (the
// placeholder "-" carries -1); edit boxes are QLineEdit. GUI thread only.

#include "model/VarDrive.h"
#include "model/VarDriveUi.h"

#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QObject;
class QWidget;

namespace q740 {
class IPrompt;
}

// ---- Control tags ------------------------------------------------------------------------------

// The row a control is bound to (a dynamic property, so any widget can carry it); 0 when none.
void SetControlTag(QObject *Control, int Tag);
int ControlTag(const QObject *Control);

// ---- Filling and storing -----------------------------------------------------------------------

// The routines that may say something (a control bound to a row of the wrong kind, a list without
// items, a value its register cannot carry, a value moved onto its step) say it through Prompt.

// iemPrmToEdit: the box offers the list items available in Column's control mode whose values lie
// within the parameter's range, selects the item of the value held in Column and shows its text as
// the hint. iemEditToPrm: the selected item's value is stored in Column, marked as modified (not for
// a read-only parameter). A parameter hidden in Column shows the single item "-", and so does a list
// that has no item to offer (the box is then disabled). The box is enabled when the parameter may be
// edited in Column.
void InitializeComboBox(PrmTable &Table, int Column, QComboBox *Box, TInitializeEditMode Mode, q740::IPrompt &Prompt);
// iemPrmToEdit: the control shows the parameter's value text in Column (its disabled text, the text
// of a text parameter, or the number), with the range hint when ShowRangeHint. iemEditToPrm: the
// control's text is stored in Column, marked as modified (not for a read-only parameter). A parameter
// hidden in Column shows "-" and stores nothing. Control is a QLineEdit or any widget with a "text"
// property.
void InitializeEditBox(PrmTable &Table, int Column, QWidget *Control, TInitializeEditMode Mode,
                       bool ShowRangeHint, q740::IPrompt &Prompt);
// InitializeComboBox for a record holding a combo box, else InitializeEditBox for its edit box.
void InitializePrmEdit(PrmTable &Table, int Column, const TPrmEdit &Edit, TInitializeEditMode Mode,
                       bool ShowRangeHint, q740::IPrompt &Prompt);
// Stores the selection when Box is a combo box bound to a list parameter.
void StoreComboBoxValue(PrmTable &Table, int Column, QObject *Box, q740::IPrompt &Prompt);
// When Sender is an edit box bound to an editable parameter: puts the text into its canonical form
// (ReformatTextEdit or ReformatNumericEdit), then stores it.
void StoreEditBoxValue(PrmTable &Table, int Column, QObject *Sender, bool ShowRangeHint, q740::IPrompt &Prompt);

// The hint of a numeric parameter's control: "<minimum> to <maximum>[ <unit>][ or <disabled text>]"
// in Column. Nothing for a text parameter.
void SetRangeHint(PrmTable &Table, int Row, int Column, QWidget *Control);

// ---- Canonical texts ---------------------------------------------------------------------------

// The edit shows SanitizeParameterText of its text.
void ReformatTextEdit(QLineEdit *Edit);
// The edit's text read as the parameter's value (hh:mm or hhmm for times and minutes, thousands
// separators accepted), rounded to the step size, limited to the range in Column and shown as the
// parameter's value text. The disabled text stays as it is; a text that cannot be read gives way to
// the value the parameter holds in Column, so nothing is lost.
void ReformatNumericEdit(PrmTable &Table, int Column, QLineEdit *Edit, q740::IPrompt &Prompt);

// ---- Key filter --------------------------------------------------------------------------------

using SenderEvent = std::function<void(QObject *Sender)>;

// The key handler of parameter edit boxes, on one typed character (backspace is '\b', Enter '\r').
// Key becomes the character to type, or the null character when the key is swallowed. Nothing is
// filtered without an OnEnter handler or when Sender is not an edit box bound to an editable
// parameter. Text parameters: letters become upper case, characters a text parameter cannot hold
// are swallowed. Numbers: digits, '-', the decimal separator, backspace (and ':' for times and
// minutes) pass and first empty a box that shows the disabled text; 'F' or 'O' shows the disabled
// text; anything else is swallowed. Enter is swallowed and calls OnEnter with Sender.
void ParameterEditKeyPress(PrmTable &Table, QObject *Sender, QChar &Key, const SenderEvent &OnEnter);

// ---- Signal choosers ---------------------------------------------------------------------------

// Clears every box and adds to each the monitor signals offered now, in the order of the older
// monitor and trend files: available in the selected version and control mode, not read-only, not a
// continuation row, and list signals only with AllowListSignals. Each item shows the signal's title
// and carries its MonitorTable row as its tag. Returns the number of items added over all boxes;
// with none, the warning "No signals are available." is shown through Prompt.
int FillSignalComboBoxes(const QList<QComboBox *> &Boxes, bool AllowListSignals, q740::IPrompt &Prompt);
