/*
 * Builds the "Triggering" dialog in code: a form of trigger channel, edge and level, a single-shot
 * box, and an Accept button that closes the dialog through accept(). The constructor fills the
 * channel, edge and level from the trigger unit's state, and all five controls are public members.
 */
#include "monitor/trend/TTrg.h"

#include "model/VarDriveNumbers.h"
#include "monitor/trend/TrendUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace q740 {

TTrg::TTrg(const TriggerUnitState &trigger, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Trg"));
    setWindowTitle(QStringLiteral("Triggering"));
    auto *form = new QFormLayout;
    TrigChannel = new QComboBox(this);
    TrigChannel->setObjectName(QStringLiteral("TrigChannel"));
    TrigChannel->addItem(QStringLiteral("Auto"));
    // Six signal items after "Auto" make the combo index equal the signal number, with index 0
    // standing for Auto.
    for (int signal = 1; signal <= 6; ++signal)
        TrigChannel->addItem(QStringLiteral("Sig %1").arg(signal));
    TrigEdge = new QComboBox(this);
    TrigEdge->setObjectName(QStringLiteral("TrigEdge"));
    TrigEdge->addItems({QStringLiteral("Rise"), QStringLiteral("Fall")});
    TrigLevel = new QLineEdit(this);
    TrigLevel->setObjectName(QStringLiteral("TrigLevel"));
    form->addRow(QStringLiteral("Trigger Channel:"), TrigChannel);
    form->addRow(QStringLiteral("Trigger Edge:"), TrigEdge);
    form->addRow(QStringLiteral("Trigger Level:"), TrigLevel);
    SingleShot = new QCheckBox(QStringLiteral("Single Shot Triggering"), this);
    SingleShot->setObjectName(QStringLiteral("SingleShot"));
    Accept = new QPushButton(QStringLiteral("&Accept"), this);
    Accept->setObjectName(QStringLiteral("Accept"));
    connect(Accept, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(SingleShot);
    layout->addWidget(Accept, 0, Qt::AlignRight);

    // A channel outside 0..6, such as 7 or -1, shows as Auto.
    TrigChannel->setCurrentIndex(trigger.Channel >= 0 && trigger.Channel <= 6 ? trigger.Channel : 0);
    // Index 1 is "Fall", matching the order the items were added above.
    TrigEdge->setCurrentIndex(trigger.OnFall ? 1 : 0);
    TrigLevel->setText(FormatCurrency(0, 2, true, trigger.Level));
}

} // namespace q740
