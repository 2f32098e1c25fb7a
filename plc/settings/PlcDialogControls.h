#pragma once

// What the coil dialog's controls show, kept without a screen: one PlcControlState per control,
// the radio groups of which one button is checked, and the notice of which controls changed. The
// page settings and the dialog's own state write here; the dialog's widgets follow
// controlsChanged. Writes made while a Batch is open are told once, when the outermost one ends.

#include "plc/settings/PlcControl.h"

#include <QList>
#include <QObject>

#include <array>

namespace q740 {

// Pages of the dialog's OutputControl, in the order of its kind radios.
namespace PlcPage {
inline constexpr int Relay = 0, Auxiliary = 1, Timer = 2, Counter = 3, Comparator = 4, Operation = 5,
                     AddSubtract = 6, MultDiv = 7, Count = 8;
}

class PlcDialogControls : public QObject
{
    Q_OBJECT

public:
    explicit PlcDialogControls(QObject *parent = nullptr);

    // Gathers the controls changed by one operation and tells the widgets once at its end.
    class Batch
    {
    public:
        explicit Batch(PlcDialogControls &controls);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        PlcDialogControls &m_controls;
    };

    // While one is open, the pages' loads keep their messages to themselves: the information page
    // and the report read a block without showing the dialog, so a message would come from nowhere.
    class Quiet
    {
    public:
        explicit Quiet(PlcDialogControls &controls) : m_controls(controls), m_was(controls.m_quiet)
        {
            controls.m_quiet = true;
        }
        ~Quiet() { m_controls.m_quiet = m_was; }
        Quiet(const Quiet &) = delete;
        Quiet &operator=(const Quiet &) = delete;

    private:
        PlcDialogControls &m_controls;
        bool m_was;
    };
    bool quiet() const { return m_quiet; }

    const PlcControlState &control(PlcControl c) const { return m_controls[int(c)]; }
    // The selected item's text; empty when nothing is selected.
    QString itemText(PlcControl c) const;
    int index(PlcControl c) const { return control(c).index; }
    QString text(PlcControl c) const { return control(c).text; }
    bool isChecked(PlcControl c) const { return control(c).checked; }
    // The page of OutputControl in front.
    int page() const { return control(PlcControl::OutputControl).index; }

    // The layout's fixed values, written before anyone listens: no change is told.
    PlcControlState &initial(PlcControl c) { return m_controls[int(c)]; }
    // Forgets the changes written so far (the layout built, nothing to tell).
    void settle() { m_dirty.fill(false); }

    // Writes that note a change only when the value differs. An index outside the list selects
    // nothing (-1), as a combo box does.
    void putItems(PlcControl c, const QStringList &items);
    void putIndex(PlcControl c, int index);
    void putText(PlcControl c, const QString &text);
    void putEnabled(PlcControl c, bool enabled);
    void putVisible(PlcControl c, bool visible);
    // Checks a radio button and clears the others of its group.
    void putChecked(PlcControl c);
    // A lamp: checked while lit.
    void putLit(PlcControl c, bool lit);
    // Brings a page to the front and checks its kind radio; a page outside the eight is ignored.
    void putPage(int page);

    // The kind radio of a page (C001 .. C008).
    static PlcControl kindRadio(int page);

signals:
    // The controls whose items, selection, text, check, enabling or visibility changed, once per
    // load, store, handler or write.
    void controlsChanged(const QList<q740::PlcControl> &controls);

private:
    PlcControlState &at(PlcControl c) { return m_controls[int(c)]; }
    void touch(PlcControl c) { m_dirty[int(c)] = true; }
    void flush();

    std::array<PlcControlState, kPlcControlCount> m_controls;
    std::array<bool, kPlcControlCount> m_dirty{};
    int m_batchDepth = 0;
    bool m_quiet = false;
};

} // namespace q740
