/*
 * Builds the Selection window's controls on first showing and mirrors ModelSelection's view into
 * them. The controller decides which model and version items are current and which controls are
 * enabled, and calls back through setViewChanged whenever that changes. List choices go to
 * ChooseModel and ChooseVersion, buttons go to their controller handlers, and show, hide and
 * deactivation go to FormShow, FormClose and FormDeactivate. The window rejects itself when
 * another window of the program becomes active.
 */
#include "app/dialogs/TCtrlMeth.h"

#include "foundation/KroUiHelper.h"
#include "platform/HelpKey.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

TCtrlMeth::TCtrlMeth(q740::DriveScan *scan, QWidget *parent, q740::IPrompt &prompt)
    : DeferredDialog(parent), m_controller(scan, prompt)
{
    setObjectName(QStringLiteral("CtrlMeth"));
    setWindowTitle(QStringLiteral("Selection"));
    setMinimumWidth(460);
    // The callback may fire before the controls exist; showView returns early then, and
    // buildContents calls it once they are built.
    m_controller.setViewChanged([this] { showView(); });
    // FormCreate: the lists are taken from the tables (or their lack told) when the window is made.
    m_listsMade = m_controller.FormCreate();
}

// Runs once, when the controls are first needed. The lists are filled first and showView comes
// after, so the current items it sets from the view exist in the lists.
void TCtrlMeth::buildContents()
{
    auto *layout = new QVBoxLayout(this);
    m_Label1 = new QLabel(this);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    QFont title = m_Label1->font();
    title.setBold(true);
    m_Label1->setFont(ScaledFont(title, 1.3));
    layout->addWidget(m_Label1);

    auto *manual = new QGroupBox(QStringLiteral("Manual Selection (Online or Offline)"), this);
    auto *manualLayout = new QGridLayout(manual);
    auto *manualText =
        new QLabel(QStringLiteral("Select model and software version then press Accept to confirm selection."), manual);
    manualText->setWordWrap(true);
    manualLayout->addWidget(manualText, 0, 0, 1, 2);
    manualLayout->addWidget(new QLabel(QStringLiteral("Model"), manual), 1, 0);
    m_DriveType = new QComboBox(manual);
    m_DriveType->setObjectName(QStringLiteral("DriveType"));
    manualLayout->addWidget(m_DriveType, 1, 1);
    m_SoftwareLabel = new QLabel(manual);
    m_SoftwareLabel->setObjectName(QStringLiteral("SoftwareLabel"));
    manualLayout->addWidget(m_SoftwareLabel, 2, 0);
    m_FLASHNO = new QComboBox(manual);
    m_FLASHNO->setObjectName(QStringLiteral("FLASHNO"));
    manualLayout->addWidget(m_FLASHNO, 2, 1);
    manualLayout->setColumnStretch(1, 1);
    layout->addWidget(manual);

    auto *automatic = new QGroupBox(QStringLiteral("Automatic Selection (Online only)"), this);
    auto *automaticLayout = new QHBoxLayout(automatic);
    auto *automaticText = new QLabel(QStringLiteral("Click on the Scan button and the software will determine the "
                                                    "product currently connected to this computer. Press Accept to "
                                                    "confirm."),
                                     automatic);
    automaticText->setWordWrap(true);
    automaticLayout->addWidget(automaticText, 1);
    m_ScanDrive = new QPushButton(QStringLiteral("&Scan"), automatic);
    m_ScanDrive->setObjectName(QStringLiteral("ScanDrive"));
    // Auto-default is off so that pressing Enter in the window does not start a scan.
    m_ScanDrive->setAutoDefault(false);
    automaticLayout->addWidget(m_ScanDrive);
    layout->addWidget(automatic);

    auto *buttons = new QHBoxLayout;
    m_Help = addButton("Help", QStringLiteral("&help"));
    buttons->addWidget(m_Help);
    q740::bindHelpKey(m_Help);
    buttons->addStretch();
    m_CtrlOK = addButton("CtrlOK", QStringLiteral("&Accept"));
    m_Cancel = addButton("Cancel", QStringLiteral("&Cancel"));
    buttons->addWidget(m_CtrlOK);
    buttons->addWidget(m_Cancel);
    layout->addLayout(buttons);

    connect(m_ScanDrive, &QPushButton::clicked, this, &TCtrlMeth::SCANDRIVEClick);
    connect(m_CtrlOK, &QPushButton::clicked, this, &TCtrlMeth::CTRLOKClick);
    connect(m_Cancel, &QPushButton::clicked, this, &TCtrlMeth::CANCELClick);
    connect(m_Help, &QPushButton::clicked, this, &TCtrlMeth::HELPClick);
    // Only the user's choices reach the controller, because every time the program fills or
    // selects items it blocks these signals.
    connect(m_DriveType, &QComboBox::currentIndexChanged, this,
            [this](int item) { m_controller.ChooseModel(item); });
    connect(m_FLASHNO, &QComboBox::currentIndexChanged, this,
            [this](int item) { m_controller.ChooseVersion(item); });

    // Signals are blocked while filling, so the first item added, which becomes current, is not
    // reported as a choice. When the tables gave no lists, both lists stay empty.
    if (m_listsMade) {
        const QSignalBlocker blockModels(m_DriveType);
        const QSignalBlocker blockVersions(m_FLASHNO);
        m_DriveType->addItems(m_controller.ModelItems());
        m_FLASHNO->addItems(m_controller.VersionItems());
    }
    showView();
    m_Label1->setText(QStringLiteral("Q740 Selection"));
    m_SoftwareLabel->setText(QStringLiteral("Software Version"));
}

// The buttons are parented to the window but not placed; the caller adds them to a layout.
// Auto-default is off so Enter presses none of them.
QPushButton *TCtrlMeth::addButton(const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

bool TCtrlMeth::SelectModelAndVersion()
{
    // The result comes from the controller's SelectionCancelled, not from exec's return code.
    exec();
    return !m_controller.SelectionCancelled();
}

void TCtrlMeth::showView()
{
    if (!isBuilt())
        return; // the controls show the view when they are built
    // Signals are blocked so that setting the current items from the view does not feed back into
    // ChooseModel or ChooseVersion and trigger another view change.
    const SelectionView &view = m_controller.View();
    {
        const QSignalBlocker blockModels(m_DriveType);
        const QSignalBlocker blockVersions(m_FLASHNO);
        m_DriveType->setCurrentIndex(view.ModelItem);
        m_FLASHNO->setCurrentIndex(view.VersionItem);
    }
    m_DriveType->setEnabled(view.ModelEnabled);
    m_FLASHNO->setEnabled(view.VersionEnabled);
    m_CtrlOK->setEnabled(view.AcceptEnabled);
    m_Cancel->setEnabled(view.CancelEnabled);
    m_ScanDrive->setEnabled(view.ScanEnabled);
    m_Help->setEnabled(view.HelpEnabled);
}

void TCtrlMeth::showEvent(QShowEvent *event)
{
    // Spontaneous show and hide events come from the window system, for example on minimising or
    // restoring. Only the program's own showing and hiding run FormShow and FormClose.
    if (!event->spontaneous())
        FormShow();
    DeferredDialog::showEvent(event);
}

void TCtrlMeth::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        FormClose();
    DeferredDialog::hideEvent(event);
}

void TCtrlMeth::FormShow()
{
    m_controller.FormShow();
    // The drop-down heights follow the controller's row counts, with at least one row even when a
    // count is zero.
    m_DriveType->setMaxVisibleItems(qMax(1, m_controller.ModelRows()));
    m_FLASHNO->setMaxVisibleItems(qMax(1, m_controller.VersionRows()));
}

void TCtrlMeth::FormClose()
{
    // Clearing the flag cancels a queued deactivation check, so its timer does nothing after the
    // window has closed.
    m_deactivationPending = false;
    m_controller.FormClose();
}

void TCtrlMeth::SCANDRIVEClick()
{
    m_controller.SCANDRIVEClick();
}

void TCtrlMeth::CTRLOKClick()
{
    // The window closes only when the controller accepts the selection; otherwise it stays open.
    if (m_controller.CTRLOKClick())
        accept();
}

void TCtrlMeth::CANCELClick()
{
    // The controller records the cancel before the window is rejected.
    m_controller.CANCELClick();
    reject();
}

void TCtrlMeth::HELPClick()
{
    m_controller.HELPClick();
}

void TCtrlMeth::changeEvent(QEvent *event)
{
    DeferredDialog::changeEvent(event);
    // Only losing activation while visible counts; gaining activation or changes while hidden do
    // not.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        FormDeactivate();
}

bool TCtrlMeth::isOwnWindow(QWidget *window) const
{
    if (m_controller.OwnWindowOpen())
        return true;
    // Walking the parent chain counts dialogs parented to this window, directly or further down,
    // as its own.
    for (QWidget *widget = window; widget; widget = widget->parentWidget()) {
        if (widget == this)
            return true;
    }
    return false;
}

void TCtrlMeth::FormDeactivate()
{
    // The window closes when another window of the program takes over, not when one of its own
    // questions or the windows its Scan opens come up, nor when another application is active.
    // The new active window is looked at once the activation has settled.
    if (m_deactivationPending)
        return;
    // The flag keeps several deactivations from queuing more than one check. The zero-delay timer
    // runs after the event loop has settled the activation change, when QApplication::activeWindow
    // names the new window.
    m_deactivationPending = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_deactivationPending)
            return;
        m_deactivationPending = false;
        QWidget *active = QApplication::activeWindow();
        // No active window means another application is in front, so the window stays, as it does
        // when it has got activation back in the meantime.
        if (!isVisible() || isActiveWindow() || !active || isOwnWindow(active))
            return;
        // Rejects directly, without the controller's CANCELClick; hideEvent then runs FormClose.
        reject();
    });
}
