/*
 * Adapts the drive commands' peer interface to the running program by forwarding each call to the
 * main form or to an object found through the window registry. Link calls go to the registry's
 * drive session. Network calls read the main form's network combo or the registry's network tree.
 * Parameter-page calls go to the controller of the registry's parameter overview. The parameter
 * page, network tree and project commands are looked up on every call and may be absent; the call
 * then does nothing or, for SelectNetworkNode, reports -1.
 */
#include "app/DriveCommandPeers.h"

#include "app/MainForm.h"
#include "app/WindowRegistry.h"
#include "app/grid/ParameterGroupTreeModel.h"
#include "app/grid/ParameterOverview.h"
#include "app/project/ProjectCommands.h"
#include "session/NetwTree.h"
#include "model/VarDriveState.h"
#include "link/NetworkTreeComboSink.h"
#include "session/DriveSession.h"
#include "platform/ribbon/TreeComboBox.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace q740 {

// Both are held by reference, not owned, so the form and the registry must outlive this object.
DriveCommandPeers::DriveCommandPeers(MainForm &form, WindowRegistry &windows)
    : m_form(form)
    , m_windows(windows)
{
}

// ---- The link ------------------------------------------------------------------------------

bool DriveCommandPeers::GoOnlineWithoutWindow()
{
    return m_windows.session().GoOnlineWithoutWindow();
}

void DriveCommandPeers::setOnlineDisplay(bool online)
{
    m_form.setOnlineDisplay(online);
}

int DriveCommandPeers::ReportedSoftwareNumber() const
{
    return m_windows.session().Scan().ReportedSoftwareNumber();
}

bool DriveCommandPeers::WriteResetParameter(quint8 code)
{
    return m_windows.session().DriveItems().WriteResetParameter(code);
}

// ---- The network tree ----------------------------------------------------------------------

DriveCommandPeers::NetworkItem DriveCommandPeers::networkItem() const
{
    NetworkItem item;
    const TreeComboBox *combo = m_form.networkCombo();
    item.text = combo->text();
    const QModelIndex current = combo->currentItem();
    // text is filled even when no item is current; address is set only for a current item, so
    // callers test selected before address.
    item.selected = current.isValid();
    // The network scan puts the node's address on the node's items.
    if (item.selected)
        item.address = current.data(NetworkTreeComboSink::kAddressRole).toInt();
    return item;
}

int DriveCommandPeers::SelectNetworkNode()
{
    TNwT *tree = m_windows.networkTree();
    // -1 when the registry has no network tree; callers reject it as outside the node range
    // 1..kMaxNodes.
    return tree ? tree->SelectNetworkNode() : -1;
}

// ---- The parameter page --------------------------------------------------------------------

void DriveCommandPeers::ShowParameterScreen()
{
    m_form.ShowParameterScreen();
}

void DriveCommandPeers::ClearDriveSettingOverview()
{
    if (ParameterOverview *page = m_windows.parameterOverview())
        page->controller().Clear_drive_setting_overview();
}

void DriveCommandPeers::ShowDriveSettingOverview()
{
    if (ParameterOverview *page = m_windows.parameterOverview())
        page->controller().Show_drive_setting_overview();
}

void DriveCommandPeers::UpdateParameterTable(bool refill)
{
    if (ParameterOverview *page = m_windows.parameterOverview()) {
        ParameterOverviewController &overview = page->controller();
        // Redraws for the page's current group with the report type last stored in the project
        // state, which the commands set to program values or to comparison values; refill is
        // passed through unchanged.
        overview.Update_Parameter_Table(overview.selectedStateIndex(), 1, projectState().ReportType, refill);
    }
}

void DriveCommandPeers::SelectTreeRoot()
{
    ParameterOverview *page = m_windows.parameterOverview();
    if (!page)
        return;
    ParameterOverviewController &overview = page->controller();
    const QModelIndex root = overview.treeModel()->rootIndex();
    QTreeView *tree = m_form.parameterGroupTree();
    // The view path is taken only when the tree view shows this page's own model; selecting in a
    // view bound to another model would not reach this page.
    if (root.isValid() && tree && tree->model() == overview.treeModel()) {
        tree->expand(root);
        // The view reports the new current node to the page.
        tree->selectionModel()->setCurrentIndex(root, QItemSelectionModel::ClearAndSelect);
    } else {
        // Without a usable view or root, the page is told directly that the root group is
        // selected.
        overview.treeNodeSelected(ParameterGroupTreeModel::kRootStateIndex);
    }
    // Runs on both paths, after the selection, so the page acts on the root group.
    overview.ParameterGroupTreeClick();
}

void DriveCommandPeers::MemorySettings1Click()
{
    if (ParameterOverview *page = m_windows.parameterOverview())
        page->controller().MemorySettings1Click();
}

// ---- Project -------------------------------------------------------------------------------

void DriveCommandPeers::AddRecentDocument(const QString &fileName)
{
    // Does nothing when the registry has no project commands.
    if (ProjectCommands *project = m_windows.projectCommands())
        project->AddRecentDocument(fileName);
}

} // namespace q740
