#pragma once

// The contact/coil dialog "Add/Edit Contact or Coil" for the coil column: a kind is chosen in step 1
// (or by its page's tab), and in step 2 its page gives the element's number, symbol and settings;
// the function-block pages show which numbers are free. Select refuses a block that stands
// elsewhere in the ladder and otherwise writes the page into the cell. Made once at start-up; its
// controls keep their state between showings. The state behind every control is the coil dialog's
// edit state (PlcEditState), which this dialog owns; its widgets follow that state's change signal
// and hand every user action to it.

#include "plc/settings/PlcControl.h"
#include "plc/settings/PlcEditState.h"
#include "plc/PlcHooks.h"

#include <QDialog>

#include <array>
#include <memory>

class PlcState;
class QTabWidget;
class QTimer;

namespace q740 {
class IPrompt;
}

// The answer of the coil dialog.
struct PlcCoilAnswer
{
    bool accepted = false;
    int page = -1;   // the page stored (0 relay coils .. 7 multiply/divide)
    int number = 0;  // DialogElementNumber: the number chosen on that page (relays 1 to 3)
};

class TPLCEDITFORM2 : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kBlinkMs = 250;

    // prompt: the dialog's messages.
    TPLCEDITFORM2(PlcState &state, PlcHooks hooks, q740::IPrompt &prompt, QWidget *parent = nullptr);
    ~TPLCEDITFORM2() override;

    // Shows the dialog modally for the coil cell of rung (DialogCellType tells what it holds).
    PlcCoilAnswer ShowModal(int rung);
    // The rung whose coil cell the next showing edits (ShowModal sets it).
    void setEditedRung(int rung) { m_rung = rung; }
    PlcCoilAnswer answer() const;

    q740::PlcEditState &editState() { return *m_edit; }
    // The widget showing a control; null for a control no widget shows yet.
    QWidget *widgetOf(q740::PlcControl control) const { return m_widgets[std::size_t(control)]; }
    QTimer *blinkTimer() const { return m_timer1; }

    // Cancel, Esc and the close box all end in reject().
    void reject() override;
    void done(int result) override;

    // ---- Handlers -----------------------------------------------------------------------------
    void FormShow();
    void F3OKClick();
    void CancelButtonClick();
    void CellHelpClick();
    void Timer1Timer();

    // Shows a control of the edit state in widget from now on, and hands the widget's user
    // actions to the state (combo choices, radio clicks, symbol edits).
    void bind(q740::PlcControl control, QWidget *widget);

protected:
    void showEvent(QShowEvent *event) override;
    // The edit boxes' key filters and their checks when they are left.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPage(int page);
    void buildSettings(int page, QWidget *area);
    void applyControls(const QList<q740::PlcControl> &controls);
    void apply(q740::PlcControl control);

    PlcState &m_state;
    PlcHooks m_hooks;
    std::unique_ptr<q740::PlcEditState> m_edit;
    int m_rung = 1;
    bool m_applying = false;
    std::array<QWidget *, q740::kPlcControlCount> m_widgets{};
    QTabWidget *m_pages = nullptr;
    QTimer *m_timer1 = nullptr;
};
