/*
 * Builds the Program Properties dialog from tables of option names. Each name is looked up with
 * FindProgramPropertyOption and becomes a check box recorded in m_optionControls under the
 * option's settings name. FormShow fills that map from the controller's values, and controlValues
 * reads it back for SaveSetupClick. The constructor loads the options and keeps the node count as
 * text, and buildContents, run once by the deferred base, makes the pages, the hidden pages and
 * the button bar. Each handler that touches a control calls ensureBuilt first, and the node count
 * box is corrected on focus-out through the event filter.
 */
#include "app/dialogs/TPSetup.h"

#include "foundation/KroUiHelper.h"
#include "foundation/uLink.h"
#include "platform/HelpKey.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The visible options of each page, in the order they are shown.
const char *const kDriveOptions[] = {"L1A", "L3", "L27"};
const char *const kParameterEditOptions[] = {"L7", "L8", "L13", "L2", "L20", "L12", "L22"};
const char *const kKeypadOptions[] = {"L16", "L17", "L18", "L23", "L19", "L21", "L28"};
// Options kept without a visible control.
const char *const kHiddenOptions[] = {"L4", "L5", "L6", "L9", "L14", "L15", "L26"};

// The cast holds only for pages made by addPage, which always gives the page a QVBoxLayout.
QVBoxLayout *pageLayout(QWidget *page)
{
    return static_cast<QVBoxLayout *>(page->layout());
}

} // namespace

TPSetup::TPSetup(QWidget *parent, q740::ISettingsStore &store, q740::IPrompt &prompt)
    : DeferredDialog(parent), m_controller(store, prompt)
{
    setObjectName(QStringLiteral("PSetup"));
    setWindowTitle(QStringLiteral("Program Properties"));
    m_controller.loadOptions();
    // Kept as text so that buildContents can show the loaded count even if the controls are built
    // before FormShow runs.
    m_scanNodeText = QString::number(programOptions().MaxNodesToScan);
}

void TPSetup::buildContents()
{
    auto *layout = new QVBoxLayout(this);
    m_SetupTabs = new QTabWidget(this);
    m_SetupTabs->setObjectName(QStringLiteral("SetupTabs"));
    layout->addWidget(m_SetupTabs);

    QWidget *drive = addPage(QStringLiteral("GROUP1"), QStringLiteral("Q740"));
    for (const char *name : kDriveOptions)
        addCheckBox(drive, *FindProgramPropertyOption(QLatin1String(name)));
    auto *network = new QLabel(QStringLiteral("Network"), drive);
    QFont bold = network->font();
    bold.setBold(true);
    network->setFont(bold);
    pageLayout(drive)->addWidget(network);
    auto *nodesRow = new QHBoxLayout;
    nodesRow->addWidget(new QLabel(QStringLiteral("Maximum Number of Nodes to Scan:"), drive));
    m_SCANNODE = new QLineEdit(QStringLiteral("16"), drive);
    m_SCANNODE->setObjectName(QStringLiteral("SCANNODE"));
    m_SCANNODE->setMaxLength(3);
    // Wide enough for four zero digits plus a margin, for an entry of at most three characters.
    m_SCANNODE->setFixedWidth(m_SCANNODE->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    // The key filter limits what can be typed, and the event filter on this dialog catches the
    // box's focus-out so that SCANNODEExit can correct what was typed.
    InstallKeyFilter(m_SCANNODE, ProgramProperties::scanNodeKeys());
    m_SCANNODE->installEventFilter(this);
    nodesRow->addWidget(m_SCANNODE);
    nodesRow->addStretch();
    pageLayout(drive)->addLayout(nodesRow);

    QWidget *startup = addPage(QStringLiteral("TabSheet2"), QStringLiteral("Program Startup"));
    m_L60 = new QCheckBox(QStringLiteral("Check for updates"), startup);
    m_L60->setObjectName(QStringLiteral("L60"));
    pageLayout(startup)->addWidget(m_L60);
    m_URL = new TLink(QStringLiteral("Use Proxy Server"), startup);
    m_URL->setObjectName(QStringLiteral("URL"));
    pageLayout(startup)->addWidget(m_URL);
    connect(m_URL, &TLink::clicked, this, &TPSetup::URLClick);

    QWidget *editing = addPage(QStringLiteral("TabSheet3"), QStringLiteral("Parameter Edit/Overview"));
    for (const char *name : kParameterEditOptions)
        addCheckBox(editing, *FindProgramPropertyOption(QLatin1String(name)));

    QWidget *keypad = addPage(QStringLiteral("TabSheet5"), QStringLiteral("Keypad Control"));
    for (const char *name : kKeypadOptions)
        addCheckBox(keypad, *FindProgramPropertyOption(QLatin1String(name)));

    // Two pages whose tabs are never shown; the options without a visible control live on the
    // second one so that Accept stores them back unchanged.
    QWidget *spareKeypad = addPage(QStringLiteral("TabSheet4"), QStringLiteral("Keypad Control"));
    // A hidden tab is skipped by stepPage, so Previous Page and Next Page never land on it.
    m_SetupTabs->setTabVisible(m_SetupTabs->indexOf(spareKeypad), false);
    QWidget *layoutPage = addPage(QStringLiteral("TabSheet6"), QStringLiteral("Program Layout"));
    m_SetupTabs->setTabVisible(m_SetupTabs->indexOf(layoutPage), false);
    for (const char *name : kHiddenOptions)
        addCheckBox(layoutPage, *FindProgramPropertyOption(QLatin1String(name)))->setVisible(false);
    auto *defaultClass = new QLabel(QStringLiteral("Drive Default Class"), layoutPage);
    defaultClass->setVisible(false);
    pageLayout(layoutPage)->addWidget(defaultClass);
    // L24 and L25 form a radio pair, and only L24 enters m_optionControls, so the stored value is
    // whether L24 is checked. FormShow checks m_L25 from the opposite of the value under "L24".
    const ProgramPropertyOption &motor = *FindProgramPropertyOption(QStringLiteral("L24"));
    auto *L24 = new QRadioButton(QLatin1String(motor.Caption), layoutPage);
    L24->setObjectName(QLatin1String(motor.Control));
    m_L25 = new QRadioButton(QStringLiteral("230V/460V (60Hz Motor)"), layoutPage);
    m_L25->setObjectName(QStringLiteral("L25"));
    // The group makes the two radios exclusive, so checking m_L25 unchecks L24.
    auto *motorGroup = new QButtonGroup(this);
    motorGroup->addButton(L24);
    motorGroup->addButton(m_L25);
    for (QRadioButton *radio : {L24, m_L25}) {
        radio->setVisible(false);
        pageLayout(layoutPage)->addWidget(radio);
    }
    m_optionControls.insert(QLatin1String(motor.Name), L24);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ButtonMenu"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    // Two buttons both reading "Page" leave the user to guess the way each goes: the captions
    // name it, and the previous page keeps its Alt+P.
    QPushButton *back = addButton(bar, QStringLiteral("BackStepButton"), QStringLiteral("&Previous Page"),
                                  QStringLiteral("Go to previous page"));
    QPushButton *next = addButton(bar, QStringLiteral("NextStepButton"), QStringLiteral("&Next Page"),
                                  QStringLiteral("Go to the next page"));
    QPushButton *help = addButton(bar, QStringLiteral("Help"), QStringLiteral("&Help"), QString());
    barLayout->addStretch();
    QPushButton *accept = addButton(bar, QStringLiteral("CtrlOK"), QStringLiteral("&Accept"),
                                    QStringLiteral("Accept drive setup"));
    QPushButton *cancel = addButton(bar, QStringLiteral("Cancel"), QStringLiteral("&Cancel"),
                                    QStringLiteral("Discard changes"));
    layout->addWidget(bar);

    connect(next, &QPushButton::clicked, this, &TPSetup::NextStepButtonClick);
    connect(back, &QPushButton::clicked, this, &TPSetup::BackStepButtonClick);
    connect(help, &QPushButton::clicked, this, &TPSetup::HelpClick);
    q740::bindHelpKey(help);
    connect(accept, &QPushButton::clicked, this, &TPSetup::SaveSetupClick);
    connect(cancel, &QPushButton::clicked, this, &TPSetup::CancelSetupClick);

    // Each build starts on the first page, which is visible.
    m_SetupTabs->setCurrentIndex(0);
    // Replaces the "16" that the box was made with by the count loaded in the constructor.
    m_SCANNODE->setText(m_scanNodeText);
}

QWidget *TPSetup::addPage(const QString &name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    // Top alignment keeps a page with few check boxes from spreading them over its height.
    layout->setAlignment(Qt::AlignTop);
    m_SetupTabs->addTab(page, caption);
    return page;
}

QCheckBox *TPSetup::addCheckBox(QWidget *page, const ProgramPropertyOption &option)
{
    auto *box = new QCheckBox(QLatin1String(option.Caption), page);
    box->setObjectName(QLatin1String(option.Control));
    pageLayout(page)->addWidget(box);
    // QMap::insert replaces the entry under an existing name, so with a duplicate name only the
    // last control is filled and read.
    m_optionControls.insert(QLatin1String(option.Name), box);
    return box;
}

QPushButton *TPSetup::addButton(QWidget *bar, const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, bar);
    button->setObjectName(name);
    button->setToolTip(hint);
    // No bar button becomes the dialog's default when it takes focus.
    button->setAutoDefault(false);
    bar->layout()->addWidget(button);
    return button;
}

void TPSetup::showEvent(QShowEvent *event)
{
    // Only a show by the program (show or exec) reloads the controls; a spontaneous show, such as
    // a restore from minimised, keeps what the user has changed.
    if (!event->spontaneous())
        FormShow();
    DeferredDialog::showEvent(event);
}

bool TPSetup::eventFilter(QObject *watched, QEvent *event)
{
    // The base result is returned, so the focus-out still reaches the line edit after the
    // correction.
    if (watched == m_SCANNODE && event->type() == QEvent::FocusOut)
        SCANNODEExit();
    return DeferredDialog::eventFilter(watched, event);
}

void TPSetup::FormShow()
{
    // FormShow is public and may run before the first show, so the controls are built here if
    // needed.
    ensureBuilt();
    const ProgramPropertiesValues values = m_controller.show();
    for (auto it = m_optionControls.cbegin(); it != m_optionControls.cend(); ++it)
        it.value()->setChecked(values.Options.value(it.key()));
    // m_L25 is the other half of the L24 radio pair and is checked exactly when L24's value is
    // false.
    m_L25->setChecked(!values.Options.value(QStringLiteral("L24")));
    m_L60->setChecked(values.CheckForUpdates);
    m_SCANNODE->setText(values.ScanNodeText);
}

ProgramPropertiesValues TPSetup::controlValues() const
{
    ProgramPropertiesValues values;
    for (auto it = m_optionControls.cbegin(); it != m_optionControls.cend(); ++it)
        values.Options.insert(it.key(), it.value()->isChecked());
    values.ScanNodeText = m_SCANNODE->text();
    values.CheckForUpdates = m_L60->isChecked();
    return values;
}

void TPSetup::SaveSetupClick()
{
    ensureBuilt();
    // The controller stores the values before accept() closes the dialog with Accepted.
    m_controller.accept(controlValues());
    accept();
}

void TPSetup::CancelSetupClick()
{
    reject();
}

void TPSetup::stepPage(int direction)
{
    ensureBuilt();
    const int count = m_SetupTabs->count();
    int index = m_SetupTabs->currentIndex();
    // Walks at most count steps, wrapping, until it finds a visible tab; adding count keeps the
    // index non-negative when direction is -1. With six tabs, the last two hidden: from index 3
    // forward it tries 4 and 5 and stops at 0; from 0 backward it tries 5 and 4 and stops at 3. If
    // no other tab is visible, the walk comes back to the current tab.
    for (int step = 0; step < count; ++step) {
        index = (index + direction + count) % count;
        if (m_SetupTabs->isTabVisible(index)) {
            m_SetupTabs->setCurrentIndex(index);
            return;
        }
    }
}

void TPSetup::NextStepButtonClick()
{
    stepPage(1);
}

void TPSetup::BackStepButtonClick()
{
    stepPage(-1);
}

void TPSetup::HelpClick()
{
    // Help is asked for through the controller's hooks with the properties help topic.
    m_controller.dialogHooks().getHelp(ProgramProperties::kHelpTopic);
}

void TPSetup::SCANNODEExit()
{
    ensureBuilt();
    // Replaces the typed count with the form that ProgramProperties corrects it to.
    SetTextIfChanged(m_SCANNODE, ProgramProperties::correctScanNodeText(m_SCANNODE->text()));
}

void TPSetup::URLClick()
{
    ensureBuilt();
    // The update check box takes whatever the proxy settings dialog returns.
    m_L60->setChecked(m_controller.showProxySettings());
}
