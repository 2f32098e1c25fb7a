// The PLC windows of the window registry: the ladder editor, its cell dialogs, its input
// selection, its project information and its cell data view.
#include "app/WindowRegistry.h"

#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/MainFormPeers.h"
#include "app/dialogs/TCtrlMeth.h"
#include "plc/editor/CellData.h"
#include "plc/editor/PLCEDIT.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/editor/PLCEDIT3.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/UserInfoPlc.h"
#include "plc/grid/LadderGrid.h"
#include "session/NetwTree.h"

#include <QPointer>

namespace q740 {

TPLCForm1 *WindowRegistry::plcEditor() { return madeAs<TPLCForm1>(WindowId::PLCForm1); }
TPLCEDITFORM *WindowRegistry::plcContactDialog() { return madeAs<TPLCEDITFORM>(WindowId::PLCEDITFORM); }
TPLCEDITFORM2 *WindowRegistry::plcCoilDialog() { return madeAs<TPLCEDITFORM2>(WindowId::PLCEDITFORM2); }
TPLCFORM3 *WindowRegistry::plcInputSelection() { return madeAs<TPLCFORM3>(WindowId::PLCFORM3); }
TUserInformation_PLC *WindowRegistry::plcProjectInformation()
{
    return madeAs<TUserInformation_PLC>(WindowId::UserInformation_PLC);
}
TCellView *WindowRegistry::plcCellView() { return madeAs<TCellView>(WindowId::CellView); }

TPLCForm1 *WindowRegistry::plcEditorIfMade() const
{
    return madeIfAny<TPLCForm1>(WindowId::PLCForm1);
}

void WindowRegistry::ShowPlcEditor()
{
    showModal(plcEditor());
}

// The PLC editor's cell dialogs, made before it and handed to it.
QWidget *WindowRegistry::makePLCEDITFORM(const Entry &)
{
    PlcHooks hooks;
    hooks.GetHelp = helpHook();
    return new TPLCEDITFORM(m_plc, std::move(hooks), mainForm());
}

QWidget *WindowRegistry::makePLCEDITFORM2(const Entry &)
{
    PlcHooks hooks;
    hooks.GetHelp = helpHook();
    return new TPLCEDITFORM2(m_plc, std::move(hooks), *m_prompt, mainForm());
}

QWidget *WindowRegistry::makePLCFORM3(const Entry &)
{
    return new TPLCFORM3(m_plc, mainForm());
}

QWidget *WindowRegistry::makePLCForm1(const Entry &)
{
    MainFormLifecycle *lifecycle = m_lifecycle.get();
    MainFormPeers *peers = m_peers.get();
    PlcHooks hooks;
    hooks.GetHelp = helpHook();
    hooks.ScanNetworkClick = [lifecycle] { lifecycle->ScanNetworkClick(); };
    hooks.SerialSetup1Click = [lifecycle] { lifecycle->SerialSetup1Click(); };
    hooks.UpdateStatusPanels = [lifecycle] { lifecycle->UpdateStatusPanels(); };
    hooks.ShowConnectedMessage = [lifecycle] { return lifecycle->ShowConnectedMessage(); };
    hooks.ShowSelection = [peers] { return peers->ShowSelection(); };
    hooks.Transfer_ScanData_to_Table = [this] {
        TCtrlMeth *window = selection();
        return window && window->Transfer_ScanData_to_Table();
    };
    hooks.AskBackup = [peers](int kind) { return peers->AskBackup(kind); };
    // The project information dialog and the cell data view are made when the editor first
    // shows them; while one of them is in front the editor still counts as active.
    const auto ownedByEditor = [this](QWidget *shown) {
        if (TPLCForm1 *editor = plcEditor(); editor && shown)
            editor->addOwnedWindow(shown);
        return shown;
    };
    hooks.ShowPlcProjectInformation = [this, ownedByEditor](bool viewOnly) {
        auto *information = qobject_cast<TUserInformation_PLC *>(ownedByEditor(plcProjectInformation()));
        return information && information->Ask(viewOnly);
    };
    hooks.ShowCellView = [this, ownedByEditor] {
        if (TCellView *cellView = plcCellView()) {
            ownedByEditor(cellView);
            cellView->showOver(plcEditor());
        }
    };
    // The editor takes its cell dialogs and the network tree when it is made: they are made
    // first.
    PlcFormWindows made;
    made.NetworkTree = networkTree();
    made.ContactDialog = plcContactDialog();
    made.CoilDialog = plcCoilDialog();
    made.InputSelection = plcInputSelection();
    auto *editor = new TPLCForm1(m_session, m_plc, std::move(hooks), made, *m_prompt, *m_store, *m_printDialog,
                                 mainForm());
    for (QDialog *dialog : {made.ContactDialog, made.CoilDialog, made.InputSelection})
        editor->addOwnedWindow(dialog);
    return editor;
}

QWidget *WindowRegistry::makeUserInformation_PLC(const Entry &)
{
    return new TUserInformation_PLC(m_plc, *m_prompt, mainForm());
}

QWidget *WindowRegistry::makeCellView(const Entry &)
{
    // It shows the cell under the PLC editor's cursor; the editor is made before it.
    QPointer<TPLCForm1> follows(plcEditor());
    const auto currentCell = [follows] {
        return follows ? QPoint(follows->grid().Row(), follows->grid().Col()) : QPoint(1, 1);
    };
    return new TCellView(m_plc, currentCell, mainForm(), mainForm());
}

} // namespace q740
