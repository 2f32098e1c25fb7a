/*
 * Builds the availability page: a bold heading, one row per kind of element with its letter,
 * caption and two-digit seven-segment display, and two radio buttons choosing free or used counts.
 * The row table fixes both the layout and each display's index, so table row i is m_available[i]
 * and view.Displays[i]. UpdateAvailability recounts the PLC state and asks the controller for
 * values, colours and a heading. It writes them into the displays and then refreshes the symbol
 * pages. A click on either radio button runs it again.
 */
#include "plc/editor/PlcAvailabilityPage.h"

#include "foundation/instruments/SevenSegmentDisplay.h"
#include "plc/editor/PlcFormController.h"
#include "plc/editor/PlcFormWidgets.h"
#include "plc/editor/PlcSymbolPages.h"
#include "plc/ladder/LadderRules.h"
#include "plc/ladder/VarPlc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include <iterator>

using PlcFormWidgets::boldFont;
using PlcFormWidgets::label;

namespace {

// A display's layout name, its letter and its caption.
struct AvailabilityRow
{
    const char *name;
    const char *text;
    const char *caption;
};

// In the order of PlcFormController::kAvailabilityKinds.
constexpr AvailabilityRow kAvailabilityRows[] = {
    {"Coils_Available", "Q:", "Coils (Outputs):"},
    {"Flags_Available", "M:", "Coils (Internal):"},
    {"Timers_Available", "T:", "Timers:"},
    {"Counters_Available", "C:", "Counters:"},
    {"Compare_A_Available", "G:", "Compare Analog:"},
    {"Operations_Available", "F:", "Operations:"},
    {"Add_Subtract_Available", "AS:", "Add / Subtract:"},
    {"Mult_Div_Available", "MD:", "Multiply / Divide:"},
};

} // namespace

PlcAvailabilityPage::PlcAvailabilityPage(PlcState &state, PlcSymbolPages &symbols, QObject *parent)
    : QObject(parent), m_plc(state), m_symbols(symbols)
{
    buildPage();
}

void PlcAvailabilityPage::buildPage()
{
    m_page = new QWidget;
    QWidget *page = m_page;
    page->setObjectName(QStringLiteral("TabSheet4"));
    auto *grid = new QGridLayout(page);
    m_usedLabel = label(page, "UsedLabel", QStringLiteral("Available Functions"));
    m_usedLabel->setFont(boldFont(m_usedLabel->font(), 15));
    // The heading spans all three columns of grid row 0. The eight element rows take grid rows 1
    // to 8, which is why the radio buttons go in row 9 and row 10 takes the spare height.
    grid->addWidget(m_usedLabel, 0, 0, 1, 3);
    // Table row i goes into grid row i + 1: the first, "Q:", into row 1 and the eighth, "MD:",
    // into row 8.
    for (std::size_t i = 0; i < std::size(kAvailabilityRows); ++i) {
        const AvailabilityRow &row = kAvailabilityRows[i];
        QLabel *letter = label(page, nullptr, QString::fromLatin1(row.text));
        letter->setFont(boldFont(letter->font(), 16));
        grid->addWidget(letter, int(i) + 1, 0);
        grid->addWidget(label(page, nullptr, QString::fromLatin1(row.caption)), int(i) + 1, 1);
        auto *display = PlcFormWidgets::twoDigitDisplay(page, row.name, QSize(60, 40));
        grid->addWidget(display, int(i) + 1, 2);
        // m_available has eight slots, one per table row. The index stored here is the one that
        // display(index) and UpdateAvailability use.
        m_available[i] = display;
    }
    auto *choice = new QHBoxLayout;
    m_funcAvailable = new QRadioButton(QStringLiteral("Available"), page);
    m_funcAvailable->setObjectName(QStringLiteral("FuncAvailable"));
    // "Available" starts checked, so the first update shows free counts.
    m_funcAvailable->setChecked(true);
    m_radioButton2 = new QRadioButton(QStringLiteral("Used"), page);
    m_radioButton2->setObjectName(QStringLiteral("RadioButton2"));
    choice->addWidget(m_funcAvailable);
    choice->addWidget(m_radioButton2);
    choice->addStretch(1);
    grid->addLayout(choice, 9, 0, 1, 3);
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(1, 1);
    connect(m_funcAvailable, &QRadioButton::clicked, this, &PlcAvailabilityPage::UpdateAvailability);
    connect(m_radioButton2, &QRadioButton::clicked, this, &PlcAvailabilityPage::UpdateAvailability);
}

void PlcAvailabilityPage::UpdateAvailability()
{
    ::UpdateAvailability(m_plc);
    // The second argument is true only while "Used" is checked; it switches the view from free
    // counts to counts in use.
    const AvailabilityView view = PlcFormController::Availability(m_plc, m_radioButton2->isChecked());
    for (std::size_t i = 0; i < m_available.size(); ++i) {
        // The model is taken as a local value, changed and set back whole, so the display only
        // changes at setModel.
        q740::SevenSegmentModel model = m_available[i]->model();
        model.setValue(view.Displays[i].Value);
        model.setColour(view.Displays[i].Colour);
        m_available[i]->setModel(model);
    }
    m_usedLabel->setText(view.Heading);
    // The symbol pages are refreshed last, after the counts they follow have been recounted.
    m_symbols.refresh();
}
