/*
 * Builds the modal Configuration window: three caption and value label pairs in a grid above
 * "Modify Setting" and "Close". setTerminal fills the values. Close rejects, and Modify Setting
 * records the request and accepts.
 */
#include "app/dialogs/TDlg1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDlg1::TDlg1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dlg1"));
    setWindowTitle(QStringLiteral("Configuration"));
    setModal(true);
    auto *grid = new QGridLayout;
    // Each pair puts a fixed caption in column 0 and an empty, named value label in column 1. The
    // value label is returned so setTerminal can fill it, and column 1 stretches to take the extra
    // width.
    const auto addPair = [this, grid](int line, const QString &caption, const char *name) {
        grid->addWidget(new QLabel(caption, this), line, 0);
        auto *value = new QLabel(this);
        value->setObjectName(QLatin1String(name));
        grid->addWidget(value, line, 1);
        return value;
    };
    m_terminal = addPair(0, QStringLiteral("Terminal: "), "TERMINALTEXT");
    m_description = addPair(1, QStringLiteral("Description:"), "TERMINALDESCRIPTION");
    m_programmedFor = addPair(2, QStringLiteral("Programmed for: "), "TERMINALPROGRAMMEDFOR");
    grid->setColumnStretch(1, 1);

    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("F3OK"));
    auto *modify = new QPushButton(QStringLiteral("Modify Setting"), this);
    modify->setObjectName(QStringLiteral("PRGBUTTON"));
    modify->setToolTip(QStringLiteral("Edit configuration in parameter table"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(modify, &QPushButton::clicked, this, [this] {
        // The flag is set before accept, so it is already true when exec returns.
        m_modify = true;
        accept();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(modify);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void TDlg1::setTerminal(const QString &terminal, const QString &description, const QString &programmedFor)
{
    m_terminal->setText(terminal);
    m_description->setText(description);
    m_programmedFor->setText(programmedFor);
}

void TDlg1::showEvent(QShowEvent *event)
{
    // The request is cleared at each showing, so a later close with Close does not report the
    // Modify Setting of an earlier showing.
    m_modify = false;
    QDialog::showEvent(event);
}
