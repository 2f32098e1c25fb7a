#pragma once

#include "platform/ribbon/RibbonButton.h"

#include <QFrame>
#include <QList>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace q740 {

// One group of a ribbon tab: buttons in columns above the group's caption. A large button
// takes a column of its own; small buttons that follow each other share columns of up to
// three; a separator is a thin vertical line between columns.
class RibbonGroup : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kSmallRowsPerColumn = 3;

    RibbonGroup(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }

    RibbonButton *addLargeButton(QAction *action);
    RibbonButton *addSmallButton(QAction *action);
    RibbonButton *addButton(QAction *action, RibbonButton::Size size);
    void addSeparator();

    // The buttons in the order they were added.
    const QList<RibbonButton *> &buttons() const { return m_buttons; }
    // For each button, whether a separator stands before it.
    bool separatorBefore(const RibbonButton *button) const { return m_separated.contains(button); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QHBoxLayout *m_columns;
    QLabel *m_captionLabel;
    QVBoxLayout *m_openSmallColumn = nullptr;
    int m_openSmallCount = 0;
    bool m_pendingSeparator = false;
    QList<RibbonButton *> m_buttons;
    QList<const RibbonButton *> m_separated;
};

} // namespace q740
