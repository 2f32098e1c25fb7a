/*
 * Shows the controller's network nodes as a one-level tree under a root item, each node with a
 * child line for its software text. It works either for picking a node, returning SelectedNode, or
 * as a plain view. Every programmatic show refreshes the caption and Select button and rebuilds
 * the tree. The current item's text is fed to the controller's ItemPressed, where an empty string
 * means nothing is picked.
 */
#include "session/NetwTree.h"

#include "link/NetworkNodes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

TNwT::TNwT(const LinkState &link, QWidget *parent, q740::IPrompt &prompt)
    : DeferredDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_controller(link, prompt)
{
    setObjectName(QStringLiteral("NwT"));
    setWindowTitle(QString::fromLatin1(q740::NetworkTreeController::kViewCaption));
    setModal(true);
}

TNwT::~TNwT() = default;

void TNwT::buildContents()
{
    // The widgets are made here, not in the constructor, so m_tree stays null until buildContents
    // runs; eventFilter checks for that.
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("NetworkTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Filtering the viewport catches presses on empty space, which never change the current item.
    m_tree->viewport()->installEventFilter(this);
    m_select = new QPushButton(QStringLiteral("&Select node"), this);
    m_select->setObjectName(QStringLiteral("SelectBtn"));
    m_select->setToolTip(QStringLiteral("Select drive on network"));
    m_select->setAutoDefault(false);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("CloseBtn"));
    m_close->setToolTip(QStringLiteral("Close network tree"));
    m_close->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_select);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
    // The fixed size constraint sizes the dialog to its contents and stops the user resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_tree->setMinimumSize(360, 300);

    connect(m_select, &QPushButton::clicked, this, &TNwT::SelectNodeClick);
    connect(m_close, &QPushButton::clicked, this, &TNwT::reject);
    // The keyboard picks as the mouse does: the item made current is the one looked at.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        m_controller.ItemPressed(current ? current->text(0) : QString());
    });
}

int TNwT::SelectNetworkNode()
{
    // SelectedNode is read only after exec returns, whatever the controller left in it when the
    // dialog closed.
    m_controller.BeginSelection();
    exec();
    return m_controller.SelectedNode;
}

void TNwT::ShowNetworkTree()
{
    m_controller.NodeSelectMode = false;
    exec();
}

void TNwT::showEvent(QShowEvent *event)
{
    // Only programmatic shows refresh the tree, so a restore from minimised keeps the user's
    // current pick.
    if (!event->spontaneous()) {
        setWindowTitle(m_controller.Caption());
        m_select->setVisible(m_controller.SelectButtonVisible());
        Rebuild();
    }
    QDialog::showEvent(event);
}

void TNwT::Rebuild()
{
    // The blocker stops the currentItemChanged signals from clearing and refilling the tree. The
    // explicit ItemPressed call at the end reports the single resulting state instead.
    const QSignalBlocker block(m_tree);
    m_tree->clear();
    auto *root = new QTreeWidgetItem(m_tree, QStringList{QString::fromLatin1(q740::kNetworkRootText)});
    root->setIcon(0, m_rootIcon);
    for (const q740::NetworkTreeNode &node : m_controller.Nodes()) {
        auto *item = new QTreeWidgetItem(root, QStringList{node.Text});
        new QTreeWidgetItem(item, QStringList{node.SoftwareText});
    }
    m_tree->expandItem(root);
    m_tree->setCurrentItem(nullptr);
    // The rebuilt tree shows no pick: whatever was picked before is gone.
    m_controller.ItemPressed(QString());
}

bool TNwT::eventFilter(QObject *watched, QEvent *event)
{
    // A press beside every item drops the pick (a press on an item changes the current item).
    if (m_tree && watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_tree->itemAt(mouse->position().toPoint())) {
            m_tree->setCurrentItem(nullptr);
            m_tree->clearSelection();
            m_controller.ItemPressed(QString());
        }
    }
    // The press is passed on either way, so the tree still handles clicks on items itself.
    return QDialog::eventFilter(watched, event);
}

void TNwT::SelectNodeClick()
{
    // The dialog closes only when the controller accepts the pick; otherwise it stays open.
    if (m_controller.SelectNodeClick())
        accept();
}

void TNwT::reject()
{
    // CloseClick runs before the dialog hides, for Close, Escape and the close request alike.
    m_controller.CloseClick();
    QDialog::reject();
}
