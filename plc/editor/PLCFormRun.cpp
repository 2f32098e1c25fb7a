// The PLC editor's run control and live view: the window forwards the clicks of start, stop,
// clear and the status indicator to PlcRunCommands, and draws what the live view (PlcLiveView)
// hands it: the indicator, the ladder's live pictures and the information page's value lines.

#include "plc/editor/PLCForm.h"

#include "foundation/instruments/Led.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/editor/PlcInformationPage.h"
#include "plc/editor/PlcTransferPanel.h"
#include "plc/editor/PlcOptionsPage.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/PlcRunCommands.h"

#include <QCheckBox>
#include <QLabel>

void TPLCForm1::connectRunControl()
{
    auto *coilDialog = qobject_cast<TPLCEDITFORM2 *>(m_windows.CoilDialog);
    m_liveView = new PlcLiveView(m_session, m_plc, *this, coilDialog ? &coilDialog->editState() : nullptr, this);
    m_runCommands = new PlcRunCommands(m_session, prompt(), m_transfer->commands(), *m_liveView, this);
    connect(m_status, &q740::Led::clicked, this, &TPLCForm1::PLCSTATUSClick);
}

void TPLCForm1::StartPLCClick()
{
    m_runCommands->StartPLCClick();
}

void TPLCForm1::StopPLCClick()
{
    m_runCommands->StopPLCClick();
}

void TPLCForm1::ClearPLCClick()
{
    m_runCommands->ClearPLCClick();
}

void TPLCForm1::PLCSTATUSClick()
{
    m_runCommands->PLCSTATUSClick();
}

bool TPLCForm1::liveViewShown() const
{
    return isVisible();
}

bool TPLCForm1::liveIoStatus() const
{
    return m_optionsPage->liveIoStatus()->isChecked();
}

bool TPLCForm1::liveSignalUpdate() const
{
    return m_optionsPage->liveSignalUpdate()->isChecked();
}

QPoint TPLCForm1::currentCell() const
{
    return QPoint(m_grid->Col(), m_grid->Row());
}

bool TPLCForm1::LiveRedrawPending() const
{
    return m_painter->LiveRedrawPending();
}

void TPLCForm1::setLiveRedrawPending(bool pending)
{
    m_painter->setLiveRedrawPending(pending);
}

void TPLCForm1::PaintLiveStatus()
{
    m_painter->PaintLiveStatus();
}

void TPLCForm1::showIndicator(const PlcLive::RunIndicator &indicator)
{
    q740::LedModel look = m_status->model();
    look.lit = true;
    look.onColour = indicator.colour;
    look.text = indicator.text;
    look.textColour = indicator.textColour;
    m_status->setModel(look);
    m_status->setToolTip(indicator.hint);
}

void TPLCForm1::showLiveLines(const PlcLive::LiveLines &lines, int top)
{
    m_information->showLiveLines(lines, top);
}
