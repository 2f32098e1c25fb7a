#pragma once

// The state of the coil dialog itself, apart from the settings on its pages: which page is in
// front, which element number each page has chosen (kept in SelectedElement), the rule that a
// function block stands in one rung only (the free-number lamps, the "already in use" refusal of
// Select), the symbol of the chosen element, and the dialog's flow from showing to Select or
// Cancel. The pages' settings load a cell when the dialog opens on it and store the page in front
// on Select.

#include "plc/settings/PlcDialogControls.h"
#include "plc/settings/PlcSettingsParts.h"

#include <array>

class PlcState;

namespace q740 {

class IPrompt;

class PlcCoilDialogState
{
public:
    using Pages = std::array<PlcPageSettings *, PlcPage::Count>;

    // pages: the settings of each page, in page order.
    PlcCoilDialogState(PlcDialogControls &controls, const Pages &pages, PlcState &plc, IPrompt &prompt);

    // The page control, the kind radios and each page's number combo as the dialog is created.
    void init();
    // Every page's settings as a show sets them again before a cell is loaded.
    void resetForShow();

    // Showing the dialog for the coil cell of rung: the result values reset, every page's number
    // clamped into its range and selected, the first free number of each block kind preselected,
    // the settings reset, and, when DialogCellType names a coil or block, that cell loaded with its
    // page in front; otherwise the page last in front stays.
    void FormShow(int rung);
    void FormClose() { m_dialogShown = false; }
    bool ContactCoilDialogShown() const { return m_dialogShown; }
    void CancelButtonClick();
    // Select for the coil cell of rung: false, with a message and nothing but DialogElementNumber
    // changed, when the chosen block stands elsewhere in the ladder or the cell could not be
    // written; true when the page was stored into the cell.
    bool F3OKClick(int rung);

    void OutputControlChange(int page);
    // A page's number combo changed: SelectedElement, the display, the symbol and the lamps follow.
    void numberChosen(int page);
    void SpeedButtonClick(int button);
    void SymbolChange(PlcControl edit, const QString &text);

    void ShowFreeBlocks();
    void RefreshCoilPage();
    void RefreshFreeFlags();
    void Timer1Timer();
    QString helpTopic() const;

private:
    void message(const QString &text);
    void showBlockLamps(int page);
    void releaseCellBlock(const PlcCell &cell);

    PlcDialogControls &m_controls;
    Pages m_pages;
    PlcState &m_plc;
    IPrompt &m_prompt;
    bool m_dialogShown = false;
};

} // namespace q740
