#pragma once

// The "Network Tree" window: the drives the last network scan found, each with its software line,
// under the root "Q740 Network". Shown by SelectNetworkNode it lets the user pick the drive a
// command goes to ("&Select node"); shown for viewing it only shows the network. Made once at
// start-up; the logic lives in its controller. The tree and buttons are built when the window is
// first shown (or ensureBuilt() is called): most sessions never open it.

#include "platform/DeferredDialog.h"
#include "session/NetworkTreeController.h"

#include <QIcon>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TNwT : public q740::DeferredDialog
{
    Q_OBJECT

public:
    // link: the session's link state, whose found nodes the tree lists; prompt: as for the
    // controller.
    TNwT(const LinkState &link, QWidget *parent, q740::IPrompt &prompt);
    ~TNwT() override;

    q740::NetworkTreeController &Controller() { return m_controller; }

    // The root's picture.
    void setRootIcon(const QIcon &icon) { m_rootIcon = icon; }

    // Shows the window modally for picking: the node picked, -1 when none.
    int SelectNetworkNode();
    // Shows the window modally for viewing.
    void ShowNetworkTree();

    // The controls; null until the window is built.
    QTreeWidget *Tree() const { return m_tree; }
    QPushButton *SelectButton() const { return m_select; }
    QPushButton *CloseButton() const { return m_close; }

    // "&Close", Escape and the close box: no node is picked.
    void reject() override;

protected:
    void buildContents() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Rebuild();
    void SelectNodeClick();

    q740::NetworkTreeController m_controller;
    QTreeWidget *m_tree = nullptr;
    QPushButton *m_select = nullptr;
    QPushButton *m_close = nullptr;
    QIcon m_rootIcon;
};
