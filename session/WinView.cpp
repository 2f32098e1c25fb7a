/*
 * Builds the "Scan Results" dialog and sends each shown value through ScanResultsController, which
 * turns the number into label text. ShowSoftwareVersion and ShowModelCode let the controller take
 * the number first and then copy its text into the label, so labels change only through the
 * controller. ShowModal blocks in the dialog's own event loop until it closes, and done hands the
 * checkbox state to the controller before the dialog ends.
 */
#include "session/WinView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TWinV::TWinV(QWidget *parent, q740::ISettingsStore &store)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_controller(store)
{
    setObjectName(QStringLiteral("WinV"));
    setWindowTitle(QString::fromLatin1(q740::ScanResultsController::kTitle));
    setModal(true);

    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("SoftwareVersion"));
    m_series = new QLabel(this);
    m_series->setObjectName(QStringLiteral("Series"));
    m_hide = new QCheckBox(QStringLiteral("Hide Dialog"), this);
    m_hide->setObjectName(QStringLiteral("HideDialog"));
    m_hide->setToolTip(QStringLiteral("Check to hide dialog next time."));
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("CloseBtn"));
    m_close->setToolTip(QStringLiteral("Close window"));
    // Enter presses Close.
    m_close->setDefault(true);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Software Version:"), this), 0, 0);
    grid->addWidget(m_version, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Series:"), this), 1, 0);
    grid->addWidget(m_series, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_hide);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Close goes through accept, which calls done, so the checkbox state is stored there too.
    connect(m_close, &QPushButton::clicked, this, &TWinV::accept);
}

TWinV::~TWinV() = default;

void TWinV::ShowSoftwareVersion(int SoftwareVersion)
{
    m_controller.ShowSoftwareVersion(SoftwareVersion);
    m_version->setText(m_controller.SoftwareVersionText());
}

void TWinV::ShowModelCode(int ModelCode)
{
    m_controller.ShowModelCode(ModelCode);
    m_series->setText(m_controller.SeriesText());
}

void TWinV::ShowModal()
{
    exec();
}

void TWinV::showEvent(QShowEvent *event)
{
    // The window only opens while it is wanted, so "Hide Dialog" starts unchecked each time.
    if (!event->spontaneous())
        m_hide->setChecked(false);
    // Spontaneous shows, sent by the window system such as restoring a minimized window, leave the
    // checkbox as the user set it.
    QDialog::showEvent(event);
}

void TWinV::done(int result)
{
    // The controller gets the choice before QDialog::done returns from exec.
    m_controller.CloseClick(m_hide->isChecked());
    QDialog::done(result);
}
