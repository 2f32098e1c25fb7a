#pragma once

// The input selection dialog "Input Selection": the kind and logic type of a contact are fixed
// (NewContactType, from the editor's contact menus); only the number is chosen, and the symbol of
// that kind and number may be edited (edits stay even when the dialog is cancelled). Made once at
// start-up; it keeps its controls between showings. Leaves DialogElementNumber and
// ContactDialogAccepted in the PLC state; ShowModal returns them as well.

#include "plc/editor/PLCEDIT.h"

#include <QDialog>

class PlcState;
class QComboBox;
class QLabel;
class QLineEdit;

class TPLCFORM3 : public QDialog
{
    Q_OBJECT

public:
    explicit TPLCFORM3(PlcState &state, QWidget *parent = nullptr);

    // Shows the dialog modally for NewContactType. The answer's code is NewContactType.
    PlcContactAnswer ShowModal()
    {
        exec();
        return answer();
    }
    PlcContactAnswer answer() const;

    // ---- Handlers -----------------------------------------------------------------------------
    void FormShow();
    void ContactSelectChange();
    void SymbolChange(const QString &text);
    void F3OKClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int symbolKind() const;

    PlcState &m_state;
    bool m_filling = false;
    QLabel *m_typeLabel = nullptr;
    QComboBox *m_contactSelect = nullptr;
    QLabel *m_contactOpen = nullptr;
    QLabel *m_contactClosed = nullptr;
    QLineEdit *m_symbol = nullptr;
};
