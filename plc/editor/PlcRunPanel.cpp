#include "plc/editor/PlcRunPanel.h"

#include "foundation/instruments/Led.h"
#include "plc/editor/PlcFormContext.h"
#include "plc/editor/PlcInformationPage.h"
#include "plc/editor/PlcOptionsPage.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/PlcRunCommands.h"
#include "plc/ladder/VarPlc.h"

#include <QCheckBox>
#include <QItemSelectionModel>

PlcRunPanel::PlcRunPanel(const PlcFormContext &context, PlcTransferCommands &head, q740::Led &status,
                         PlcInformationPage &information, const PlcOptionsPage &options,
                         q740::PlcEditState *coilDialog, QObject *parent)
    : QObject(parent), m_plc(context.state), m_grid(&context.grid),
      m_painter(&context.painter), m_status(status), m_information(information), m_options(options)
{
    // Whatever the live view draws (a reading, the ladder drawn dark after a lost link) the
    // information page's copy of the current cell's picture follows (PaintLiveStatus below).
    m_liveView = new PlcLiveView(context.session, context.state, *this, coilDialog, this);
    m_runCommands = new PlcRunCommands(context.session, context.prompt, head, *m_liveView, this);
    connect(&m_status, &q740::Led::clicked, this, &PlcRunPanel::PLCSTATUSClick);
    connect(m_options.liveIoStatus(), &QCheckBox::clicked, this, &PlcRunPanel::Live_IO_StatusClick);
    // The live view hears of every change of what it follows, however it came about.
    for (QCheckBox *option : {m_options.liveIoStatus(), m_options.liveSignalUpdate()})
        connect(option, &QCheckBox::toggled, this, &PlcRunPanel::sendSettings);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &PlcRunPanel::sendSettings);
    sendSettings();
}

void PlcRunPanel::StartPLCClick()
{
    m_runCommands->StartPLCClick();
}

void PlcRunPanel::StopPLCClick()
{
    m_runCommands->StopPLCClick();
}

void PlcRunPanel::ClearPLCClick()
{
    m_runCommands->ClearPLCClick();
}

void PlcRunPanel::PLCSTATUSClick()
{
    m_runCommands->PLCSTATUSClick();
}

void PlcRunPanel::Live_IO_StatusClick()
{
    if (m_options.liveIoStatus()->isChecked())
        return; // the live view draws the states from its next reading on
    // Inputs and relays read as off and as drawn on, so the painter draws every one of them dark.
    for (PlcElementStates *live : {&m_plc.LiveContactState, &m_plc.LiveCoilState}) {
        live->Input.fill(false);
        live->Relay.fill(false);
    }
    for (PlcElementStates *shown : {&m_plc.ShownContactState, &m_plc.ShownCoilState}) {
        shown->Input.fill(true);
        shown->Relay.fill(true);
    }
    PaintLiveStatus();
}

void PlcRunPanel::setShown(bool shown)
{
    m_shown = shown;
    sendSettings();
}

PlcLiveSettings PlcRunPanel::liveSettings() const
{
    PlcLiveSettings settings;
    settings.shown = m_shown;
    settings.ioStatus = m_options.liveIoStatus()->isChecked();
    settings.signalUpdate = m_options.liveSignalUpdate()->isChecked();
    settings.cell = QPoint(m_grid->Col(), m_grid->Row());
    return settings;
}

void PlcRunPanel::sendSettings()
{
    m_liveView->setSettings(liveSettings());
}

bool PlcRunPanel::LiveRedrawPending() const
{
    return m_painter->LiveRedrawPending();
}

void PlcRunPanel::setLiveRedrawPending(bool pending)
{
    m_painter->setLiveRedrawPending(pending);
}

void PlcRunPanel::PaintLiveStatus()
{
    m_painter->PaintLiveStatus();
    // The information page shows the current cell lit or dark as the grid now does.
    m_information.refreshCellPicture();
}

void PlcRunPanel::showIndicator(const PlcLive::RunIndicator &indicator)
{
    q740::LedModel look = m_status.model();
    look.lit = true;
    look.onColour = indicator.colour;
    look.text = indicator.text;
    look.textColour = indicator.textColour;
    m_status.setModel(look);
    m_status.setToolTip(indicator.hint);
}

void PlcRunPanel::showLiveLines(const PlcLive::LiveLines &lines, int top)
{
    m_information.showLiveLines(lines, top);
}
