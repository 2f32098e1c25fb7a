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
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(tr("This function is not available in this version of the program."), this);
    text->setObjectName(QStringLiteral("StandInText"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(360);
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
