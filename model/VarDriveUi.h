#pragma once

// The model's few routines that need widgets or the printing system: the printer checks of the
// report commands, the minimise handling of the modal polling windows, and the record that binds
// a parameter to the edit controls of a dialog.

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// One parameter bound to controls of a dialog; exactly one of the two edit controls is set, and
// the control carries the ParameterTable row.
struct TPrmEdit
{
    QComboBox *ComboBox = nullptr;
    QLineEdit *EditBox = nullptr;
    int Index = 0;
    QString Name;
    QLabel *Units = nullptr;
};

// A default printer is configured (it has a name).
bool PrinterInstalled();
// A default printer is configured and not in an error state.
bool PrinterReady();

// The window-manager commands a modal polling window passes on.
enum class SysCommand { Minimize, Restore, Other };

// For a modal window, or any window while the main window is hidden: Minimize minimises every
// visible top-level window of the program and returns true (the caller then does not pass the
// command on); Restore restores them and returns false; anything else returns false. A modeless
// window while the main window is visible, or no window, returns false and does nothing.
bool HandleModalSysCommand(QWidget *Form, SysCommand Command);
