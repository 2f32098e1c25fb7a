#include "app/StandInWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace q740 {

StandInWindow::StandInWindow(const QString &instanceName, const QString &className, const QString &caption,
                             QWidget *parent)
    : QDialog(parent)
    , m_className(className)
{
    setObjectName(instanceName);
    setWindowTitle(caption);
    setMinimumWidth(360);
}

// Most of these windows are never opened in a session, and their button's standard icon is read
// from files: the contents are made when the window is first shown.
void StandInWindow::buildContents()
{
    if (layout())
        return;
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(tr("This function is not available in this version of the program."), this);
    text->setObjectName(QStringLiteral("StandInText"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void StandInWindow::setVisible(bool visible)
{
    if (visible)
        buildContents();
    QDialog::setVisible(visible);
}

int StandInWindow::ShowModal()
{
    return exec();
}

void StandInWindow::showEvent(QShowEvent *event)
{
    ++m_timesShown;
    QDialog::showEvent(event);
}

} // namespace q740
