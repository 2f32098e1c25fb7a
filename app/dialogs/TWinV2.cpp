#include "app/dialogs/TWinV2.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

TWinV2::TWinV2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WinV2"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto *action = new QLabel(QStringLiteral("Action:"), this);
    action->setObjectName(QStringLiteral("Label1"));
    m_comment = new QLabel(this);
    m_comment->setObjectName(QStringLiteral("Comment"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(action);
    layout->addWidget(m_comment, 1);
}

void TWinV2::showEvent(QShowEvent *event)
{
    // Shown, it carries the program's title (the application's display name is left unset, so
    // that Qt does not append it to every window's caption).
    setWindowTitle(qApp->property("ApplicationTitle").toString());
    QDialog::showEvent(event);
}
