/*
 * Holds a page's groups in a row. A trailing stretch keeps the groups packed to the left, and
 * addGroup() inserts each new group just before that stretch, so groups appear in the order they
 * were added.
 */
#include "platform/ribbon/RibbonPage.h"

#include <QHBoxLayout>

namespace q740 {

RibbonPage::RibbonPage(const QString &objectName, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    setObjectName(objectName);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(2, 0, 2, 0);
    m_layout->setSpacing(2);
    m_layout->addStretch(1);
}

RibbonGroup *RibbonPage::addGroup(const QString &objectName, const QString &caption)
{
    auto *group = new RibbonGroup(objectName, caption, this);
    m_layout->insertWidget(m_layout->count() - 1, group);
    m_groups.append(group);
    return group;
}

} // namespace q740
