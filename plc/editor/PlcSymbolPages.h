#pragma once

// The PLC editor's two symbol pages, "Symbols (Inputs)" for the contacts and "Symbols (Outputs)"
// for the coils and function blocks: a list of element kinds over fifteen edits of their symbols.
// An edit goes into the symbol table at once; leaving an edit the user changed gives its text to
// every cell of that element. The cell information selects the current cell's kind in the lists.

#include <QObject>

#include <array>

class LadderGrid;
class PlcState;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

class PlcSymbolPages : public QObject
{
    Q_OBJECT

public:
    // The two pages are made here; the window places them (page()).
    PlcSymbolPages(PlcState &state, LadderGrid &grid, QObject *parent = nullptr);

    QWidget *page(bool inputs) const { return inputs ? m_inputPage : m_outputPage; }
    QComboBox *kinds(bool inputs) const { return inputs ? m_inputKinds : m_outputKinds; }

    // The edits show the symbols of the kind chosen in the list (nothing while the grid updates).
    void Contact_Input_Symbol_SelectionChange() { showKind(true); }
    void Contact_Output_Symbol_SelectionChange() { showKind(false); }
    // Both pages anew from the symbol tables.
    void refresh();

private:
    QWidget *buildPage(bool inputs);
    void showKind(bool inputs);
    // The kind chosen on the inputs' or the outputs' page for an edit to change, or -1 while the
    // grid updates or none is chosen.
    int editedKindIndex(bool inputs) const;
    // A change stores entry tag of the shown kind; leaving the edit gives its text to every cell
    // of that element.
    void symbolEdited(bool inputs, int tag, const QString &text);
    void symbolEditLeft(bool inputs, int tag);

    PlcState &m_plc;
    LadderGrid *m_grid;
    QWidget *m_inputPage = nullptr;
    QWidget *m_outputPage = nullptr;
    QComboBox *m_inputKinds = nullptr;
    QComboBox *m_outputKinds = nullptr;
    std::array<QLineEdit *, 15> m_inputEdits{};
    std::array<QLabel *, 15> m_inputEditLabels{};
    std::array<QLineEdit *, 15> m_outputEdits{};
    std::array<QLabel *, 15> m_outputEditLabels{};
};
