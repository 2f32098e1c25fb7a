/*
 * Replaces QComboBox's list popup with a frame built on first need, holding a QTreeView over the
 * box's own QStandardItemModel. The box paints itself from m_text and the icon of the persistent
 * index m_current, not from QComboBox's own current index. showPopup sizes the frame to the
 * expanded tree and places it below or above the box. A click, Return or Enter in the tree goes
 * through pickFromPopup, which hides the frame, sets the current item and emits itemActivated.
 */
#include "platform/ribbon/TreeComboBox.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace q740 {

TreeComboBox::TreeComboBox(const QString &objectName, QWidget *parent)
    : QComboBox(parent)
    , m_model(new QStandardItemModel(this))
{
    setObjectName(objectName);
    // After a removal the box repaints only when the persistent index has turned invalid, that is,
    // when the picked item itself went away.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { update(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (!m_current.isValid())
            update();
    });
}

QTreeView *TreeComboBox::treeView()
{
    buildPopup();
    return m_view;
}

void TreeComboBox::setTreeIconSize(const QSize &size)
{
    m_treeIconSize = size;
    if (m_view)
        m_view->setIconSize(size);
}

void TreeComboBox::buildPopup()
{
    // Most sessions never drop the tree down, so it is made when first needed.
    if (m_popup)
        return;
    // As a Qt::Popup window the frame closes itself when the user clicks outside it.
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(objectName() + QStringLiteral("Popup"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    m_view = new QTreeView(m_popup);
    m_view->setObjectName(objectName() + QStringLiteral("Tree"));
    m_view->setModel(m_model);
    m_view->setHeaderHidden(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setUniformRowHeights(true);
    if (m_treeIconSize.isValid())
        m_view->setIconSize(m_treeIconSize);
    // The filter takes Return, Enter and Escape before the tree handles them.
    m_view->installEventFilter(this);
    layout->addWidget(m_view);
    connect(m_view, &QTreeView::clicked, this, &TreeComboBox::pickFromPopup);
    if (m_current.isValid())
        m_view->setCurrentIndex(m_current);
}

void TreeComboBox::setText(const QString &text)
{
    m_text = text;
    update();
}

void TreeComboBox::setCurrentItem(const QModelIndex &index)
{
    // An invalid index or one from another model clears the pick but leaves m_text as it is, and
    // still emits currentItemChanged with an invalid index.
    if (!index.isValid() || index.model() != m_model) {
        m_current = QPersistentModelIndex();
        update();
        emit currentItemChanged(QModelIndex());
        return;
    }
    m_current = index;
    m_text = index.data(Qt::DisplayRole).toString();
    if (m_view)
        m_view->setCurrentIndex(index);
    update();
    emit currentItemChanged(index);
}

void TreeComboBox::clearTree()
{
    m_current = QPersistentModelIndex();
    m_model->clear();
    update();
}

bool TreeComboBox::isPopupVisible() const
{
    return m_popup && m_popup->isVisible();
}

void TreeComboBox::showPopup()
{
    buildPopup();
    m_view->expandAll();
    if (m_current.isValid())
        m_view->setCurrentIndex(m_current);
    int rows = 0;
    // After expandAll, walking with indexBelow counts every visible row at every depth, not just
    // the top level.
    for (QModelIndex i = m_view->model()->index(0, 0); i.isValid(); i = m_view->indexBelow(i))
        ++rows;
    const int rowHeight = std::max(m_view->sizeHintForRow(0), fontMetrics().height() + 4);
    // Example: 40 rows of 20 px give clamp(40, 1, 16) = 16 rows, 16 * 20 + 4 = 324 px; an empty
    // tree still gets one row, 24 px.
    const int height = std::clamp(rows, 1, 16) * rowHeight + 4;
    QPoint below = mapToGlobal(QPoint(0, this->height()));
    if (const QScreen *s = screen()) {
        // If the frame would run past the screen's bottom, it opens above the box, its bottom edge
        // on the box's top.
        if (below.y() + height > s->availableGeometry().bottom())
            below = mapToGlobal(QPoint(0, -height));
    }
    m_popup->setGeometry(QRect(below, QSize(width(), height)));
    m_popup->show();
    m_view->setFocus();
}

void TreeComboBox::hidePopup()
{
    if (m_popup)
        m_popup->hide();
    update();
}

void TreeComboBox::pickFromPopup(const QModelIndex &index)
{
    // Return with no current row yields an invalid index; it is ignored and the popup stays open.
    if (!index.isValid())
        return;
    hidePopup();
    setCurrentItem(index);
    emit itemActivated(index);
}

bool TreeComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pickFromPopup(m_view->currentIndex());
            // Returning true keeps the tree from also handling the key.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TreeComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = m_text;
    // m_text, not the item's own text, is shown, so setText can change the label while an item
    // stays picked.
    option.currentIcon = m_current.isValid() ? m_current.data(Qt::DecorationRole).value<QIcon>() : QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace q740
