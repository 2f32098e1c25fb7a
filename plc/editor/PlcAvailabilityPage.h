#pragma once

// The PLC editor's "Availability/Usage" page: one two-digit display per kind of element with the
// number still free (red at none) or, with "Used" chosen, the number in use. It is counted afresh
// whenever the ladder's elements change; the symbol pages follow it.

#include <QObject>

#include <array>

class PlcState;
class PlcSymbolPages;
class QLabel;
class QRadioButton;
class QWidget;

namespace q740 {
class SevenSegmentDisplay;
} // namespace q740

class PlcAvailabilityPage : public QObject
{
    Q_OBJECT

public:
    // The page is made here; the window places it (page()).
    PlcAvailabilityPage(PlcState &state, PlcSymbolPages &symbols, QObject *parent = nullptr);

    QWidget *page() const { return m_page; }
    // Counts the free elements and shows them (or the used ones), then the symbol pages anew.
    void UpdateAvailability();
    // The displays top to bottom: Q, M, T, C, G, F, AS, MD.
    q740::SevenSegmentDisplay *display(int index) const { return m_available[std::size_t(index)]; }

private:
    void buildPage();

    PlcState &m_plc;
    PlcSymbolPages &m_symbols;
    QWidget *m_page = nullptr;
    std::array<q740::SevenSegmentDisplay *, 8> m_available{};
    QLabel *m_usedLabel = nullptr;
    QRadioButton *m_funcAvailable = nullptr;
    QRadioButton *m_radioButton2 = nullptr;
};
