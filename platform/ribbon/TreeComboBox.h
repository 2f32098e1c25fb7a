#pragma once

#include <QComboBox>
#include <QPersistentModelIndex>

class QFrame;
class QStandardItemModel;
class QTreeView;

namespace q740 {

// A combo box whose drop-down is a tree. The tree's items live in treeModel(), which the
// owner fills (text, icon, and any data of its own under Qt::UserRole and above). Picking an
// item in the drop-down makes it the current item and the box's text the item's text;
// setText() shows a text of its own, for example while nothing is picked.
class TreeComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TreeComboBox(const QString &objectName, QWidget *parent = nullptr);

    QStandardItemModel *treeModel() const { return m_model; }
    // The drop-down's tree; the drop-down is made at its first show or at this call.
    QTreeView *treeView();
    // The size of the tree's item icons, kept until the drop-down exists.
    void setTreeIconSize(const QSize &size);

    QString text() const { return m_text; }
    void setText(const QString &text);

    // The picked item, invalid when none.
    QModelIndex currentItem() const { return m_current; }
    // Picks index (an invalid index picks nothing and keeps the text).
    void setCurrentItem(const QModelIndex &index);
    // Removes every item and the pick; the text stays.
    void clearTree();

    bool isPopupVisible() const;
    void showPopup() override;
    void hidePopup() override;

signals:
    // A pick by the user or by setCurrentItem.
    void currentItemChanged(const QModelIndex &index);
    // The user picked an item in the drop-down.
    void itemActivated(const QModelIndex &index);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPopup();
    void pickFromPopup(const QModelIndex &index);

    QStandardItemModel *m_model;
    QFrame *m_popup = nullptr;
    QTreeView *m_view = nullptr;
    QSize m_treeIconSize;
    QString m_text;
    QPersistentModelIndex m_current;
};

} // namespace q740
