/*
 * Lets the user pick a date and a time for the drive's clock. The constructor records the moment
 * the dialog is made; buildContents, run by the deferred base when the dialog is first shown,
 * fills the date and time edits from that moment. DateTime reads the edits back, or gives the
 * recorded moment with its date held inside the clock's years if the edits do not exist yet.
 */
#include "app/dialogs/TInitMode2.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// The years the drive's clock takes.
const QDate kFirstDay(2000, 1, 1);
const QDate kLastDay(2047, 12, 31);

} // namespace

// m_made is taken here, not when the dialog is shown, so edits built later still start from the
// moment of construction.
TInitMode2::TInitMode2(QWidget *parent) : DeferredDialog(parent), m_made(QDateTime::currentDateTime())
{
    setObjectName(QStringLiteral("InitMode2"));
    setWindowTitle(QStringLiteral("Set System Real Time Clock"));
    setModal(true);
}

void TInitMode2::buildContents()
{
    m_date = new QDateEdit(m_made.date(), this);
    m_date->setObjectName(QStringLiteral("Date1"));
    // The same bounds that DateTime uses, so both of its paths give a date from 2000 to 2047.
    m_date->setDateRange(kFirstDay, kLastDay);
    m_date->setCalendarPopup(true);
    m_time = new QTimeEdit(m_made.time(), this);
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
    // Before the edits exist, the recorded moment is given with its date clamped: a dialog made on
    // 2050-03-01 gives 2047-12-31 and keeps its time.
    if (!isBuilt())
        return QDateTime(qBound(kFirstDay, m_made.date(), kLastDay), m_made.time());
    return QDateTime(m_date->date(), m_time->time());
}
