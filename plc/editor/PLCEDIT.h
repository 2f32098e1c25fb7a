#pragma once

// The contact dialog "Add/Edit Contact Type": in three steps the logic type, the contact kind and
// its number are chosen for a contact cell, and the symbol of that kind and number may be edited.
// Made once at start-up; its controls keep their state between showings. It reads the cell from
// the PLC state's DialogCellType and DialogElementNumber and leaves its answer there too
// (DialogContactType, DialogElementNumber, ContactDialogAccepted); ShowModal returns it as well.

#include "plc/editor/PlcContactController.h"
#include "plc/PlcHooks.h"

#include <QDialog>

#include <array>

class PlcState;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace q740 {
class SevenSegmentDisplay;
}

// The answer of the contact dialog.
struct PlcContactAnswer
{
    bool accepted = false;
    int code = 0;    // the contact's type code (0x01 for a connection)
    int number = 0;  // 0 for a connection re-opened without a number
};

// A contact dialog's answer: code, and the dialog's element number of the PLC state, when accepted.
PlcContactAnswer PlcContactAnswerOf(const PlcState &state, int code);

class TPLCEDITFORM : public QDialog
{
    Q_OBJECT

public:
    TPLCEDITFORM(PlcState &state, PlcHooks hooks, QWidget *parent = nullptr);

    // Shows the dialog modally for the cell described by DialogCellType and DialogElementNumber.
    PlcContactAnswer ShowModal()
    {
        exec();
        return answer();
    }
    // The answer of the last showing.
    PlcContactAnswer answer() const;

    q740::PlcContactController &controller() { return m_controller; }

    // Cancel, Esc and the close box all end in reject().
    void reject() override;

    // ---- Handlers -----------------------------------------------------------------------------
    void FormShow();
    void F3OKClick();
    void CancelButtonClick();
    void CellHelpClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    PlcState &m_state;
    PlcHooks m_hooks;
    q740::PlcContactController m_controller;
    bool m_refreshing = false;

    std::array<QRadioButton *, 3> m_logic{};
    std::array<QRadioButton *, 9> m_kinds{};
    QComboBox *m_contactSelect = nullptr;
    QToolButton *m_upButton = nullptr;
    QToolButton *m_downButton = nullptr;
    QLabel *m_labelSelected = nullptr;
    q740::SevenSegmentDisplay *m_flagCount = nullptr;
    QLineEdit *m_symbol = nullptr;
};
