#include "app/dialogs/TInitMode2.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

TInitMode2::TInitMode2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InitMode2"));
    setWindowTitle(QStringLiteral("Set System Real Time Clock"));
    setModal(true);
    m_date = new QDateEdit(QDate::currentDate(), this);
    m_date->setObjectName(QStringLiteral("Date1"));
    m_date->setDateRange(QDate(2000, 1, 1), QDate(2047, 12, 31));
    m_date->setCalendarPopup(true);
    m_time = new QTimeEdit(QTime::currentTime(), this);
    m_time->setObjectName(QStringLiteral("Time1"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Date:"), m_date);
    form->addRow(QStringLiteral("Time:"), m_time);

    auto *accept = new QPushButton(QStringLiteral("&Set"), this);
    accept->setObjectName(QStringLiteral("Accept"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("ESCCANCEL"));
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(accept);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

QDateTime TInitMode2::DateTime() const
{
    return QDateTime(m_date->date(), m_time->time());
}
