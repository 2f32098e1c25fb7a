#pragma once

#include "platform/ribbon/RibbonGroup.h"

#include <QWidget>

class QHBoxLayout;

namespace q740 {

// The content of one ribbon tab: its groups from left to right.
class RibbonPage : public QWidget
{
    Q_OBJECT

public:
    RibbonPage(const QString &objectName, const QString &title, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    RibbonGroup *addGroup(const QString &objectName, const QString &caption);
    const QList<RibbonGroup *> &groups() const { return m_groups; }

private:
    QString m_title;
    QHBoxLayout *m_layout;
    QList<RibbonGroup *> m_groups;
};

} // namespace q740
