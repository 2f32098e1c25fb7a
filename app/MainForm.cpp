/*
 * Builds the main window from the mainFormLayout table. One QAction is made per named row, and the
 * ribbon pages and groups, the network toolbar and the backstage command list are then placed from
 * the same rows, looking actions up again by name. The centre is a stack of welcome, parameters
 * and help pages, and the current index decides which page buttons are enabled. Behaviour beyond
 * the widgets comes from two attached objects: attachLifecycle wires update, setup, scan and help
 * actions to MainFormLifecycle, every one except Help through whenLineFree, and
 * attachDriveCommands wires the drive and window actions to DriveCommands. Show and close events
 * go to the lifecycle when one is attached.
 */
#include "app/MainForm.h"

#include "session/DriveSession.h"
#include "session/LineClicks.h"

#include "app/AppIcons.h"
#include "app/DriveCommands.h"
#include "app/HelpDocumentsPage.h"
#include "app/MainBackstage.h"
#include "app/MainFormLayout.h"
#include "app/MainFormLifecycle.h"
#include "app/WelcomePage.h"
#include "app/RibbonIds.h"
#include "foundation/instruments/Led.h"
#include "model/VarDriveState.h"
#include "platform/ProgramFont.h"
#include "platform/ScreenFit.h"
#include "platform/ribbon/BackstageView.h"
#include "platform/ribbon/PaintedIcon.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonSkin.h"
#include "platform/ribbon/RibbonText.h"
#include "platform/ribbon/StatusPanel.h"
#include "platform/ribbon/TreeComboBox.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QCloseEvent>
#include <QShowEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace q740 {

namespace {

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

bool hasPlaceholder(const QString &text)
{
    return text.contains(QStringLiteral("%p"), Qt::CaseInsensitive);
}

} // namespace

// The build order matters: actions come first, because the ribbon, network bar, pages, status bar
// and backstage all look actions up by name, and action() gives null for a name not yet made.
MainForm::MainForm(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(latin1(kWindowTitle));
    setWindowIcon(AppIcons::icon(AppIcon::DriveModel));
    setFont(programFont());
    setMinimumSize(1024, 700);

    buildActions();
    buildRibbon();
    buildNetworkBar();
    buildPages();
    buildStatusBar();
    buildBackstage();

    connect(m_ribbon, &RibbonBar::applicationButtonClicked, m_backstage, &BackstageView::popup);
    connect(action(QStringLiteral("btnWelcome")), &QAction::triggered, this, &MainForm::ShowWelcomeScreen);
    connect(action(QStringLiteral("btnHelpPanel")), &QAction::triggered, this, &MainForm::btnHelpPanelClick);
    // The parameter overview command refreshes the grid as well; showing its page is the part
    // that belongs to the window.
    connect(action(QStringLiteral("btnParameterOverview")), &QAction::triggered, this, &MainForm::ShowParameterScreen);
    connect(action(QStringLiteral("ExitProgram")), &QAction::triggered, this, &QWidget::close);

    // The window starts offline, with the network bar hidden and the welcome page shown.
    // MainPageControlChange is called directly because setting the stack to the page it already
    // shows emits no currentChanged.
    setOnlineDisplay(false);
    setNetworkBarVisible(false);
    m_ribbon->setCurrentIndex(0);
    ShowWelcomeScreen();
    MainPageControlChange();
    // Placement comes last, once the minimum size and all widgets are in place.
    placeOnScreen();
}

MainForm::~MainForm() = default;

void MainForm::buildActions()
{
    // This is the only substitution value: %p1% in a caption or hint becomes the drive name.
    const QStringList values{latin1(kDriveName)};
    for (const MainFormControl &row : mainFormLayout()) {
        const QString name = latin1(row.name);
        // Rows with an empty name and rows repeating an earlier name are skipped, so several
        // layout rows can share one action. m_actionOrder keeps first-seen order.
        if (name.isEmpty() || m_actions.contains(name))
            continue;
        auto *a = new QAction(this);
        a->setObjectName(name);
        const QString caption = latin1(row.caption);
        const QString hint = latin1(row.hint);
        a->setText(caption);
        a->setIconText(RibbonText::stripMnemonic(caption));
        // Without a hint, the tooltip is the caption stripped of its mnemonic ampersand.
        a->setToolTip(hint.isEmpty() ? RibbonText::stripMnemonic(caption) : hint);
        // When the caption holds a placeholder, the text, icon text and tooltip all become the
        // formatted caption, which overrides a hint without one. A hint with a placeholder then
        // replaces only the tooltip. If formatting leaves empty text, SetButtonText returns false
        // and the earlier values stay.
        if (hasPlaceholder(caption))
            FormatButtonText(a, caption, values, false);
        if (hasPlaceholder(hint))
            FormatButtonText(a, hint, values, true);
        // An empty shortcut string in the table leaves the action without a key.
        if (*row.shortcut)
            a->setShortcut(QKeySequence(latin1(row.shortcut), QKeySequence::PortableText));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setCheckable(row.checkable);
        a->setIcon(AppIcons::icon(row.icon));
        // The action is added to the window so its shortcut works even when no visible widget
        // carries the action.
        addAction(a);
        m_actions.insert(name, a);
        m_actionOrder.append(name);
    }
}

// Returns null for an unknown name. The callers in this file dereference the result, so every name
// they use must appear in the layout table.
QAction *MainForm::action(const QString &controlName) const
{
    return m_actions.value(controlName);
}

QStringList MainForm::actionNames() const
{
    return m_actionOrder;
}

// Pages and groups are created the first time they are mentioned, so the table's row order fixes
// the order of the tabs and of the groups inside each tab.
void MainForm::buildRibbon()
{
    m_ribbon = new RibbonBar(this);
    m_ribbon->setApplicationButtonText(QStringLiteral("FILE"));
    for (const MainFormControl &row : mainFormLayout()) {
        QAction *a = action(latin1(row.name));
        if (row.kind == ControlKind::QuickAccess) {
            m_ribbon->addQuickAccessAction(a);
            continue;
        }
        if (!*row.tab)
            continue;
        RibbonPage *page = m_ribbon->pageByTitle(latin1(row.tab));
        if (!page) {
            QString pageName = latin1(row.tab);
            // A tab titled "A B" gets the object name "A_B"; page lookup still uses the title.
            pageName.replace(u' ', u'_');
            page = m_ribbon->addPage(pageName, latin1(row.tab));
        }
        // EmptyTab rows only make sure the page exists; they add no button.
        if (row.kind == ControlKind::EmptyTab)
            continue;
        RibbonGroup *group = nullptr;
        // The search keeps the last match, so if two groups share a name, buttons go to the later
        // one.
        for (RibbonGroup *g : page->groups()) {
            if (g->objectName() == latin1(row.bar))
                group = g;
        }
        if (!group)
            group = page->addGroup(latin1(row.bar), latin1(row.barCaption));
        if (row.separatorBefore)
            group->addSeparator();
        group->addButton(a, row.kind == ControlKind::LargeButton ? RibbonButton::Size::Large
                                                                 : RibbonButton::Size::Small);
    }
    setMenuWidget(m_ribbon);
}

void MainForm::buildNetworkBar()
{
    m_networkBar = new QToolBar(tr("Network"), this);
    m_networkBar->setObjectName(latin1(kNetworkBar));
    m_networkBar->setMovable(false);
    m_networkBar->setFloatable(false);
    m_networkBar->setIconSize(QSize(16, 16));
    m_networkBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Hiding the toggle action keeps the bar out of the main window's context menu, so the user
    // cannot hide it; only setNetworkBarVisible does.
    m_networkBar->toggleViewAction()->setVisible(false);
    RibbonSkin::keepStyleSheet(m_networkBar, &RibbonSkin::toolBarStyleSheet);
    m_network = new TreeComboBox(QStringLiteral("Network"), m_networkBar);
    m_network->setFixedWidth(400);
    m_network->setToolTip(tr("Network"));
    m_network->setText(QStringLiteral("Q740 Network"));
    m_network->setTreeIconSize(QSize(16, 16));
    m_networkBar->addWidget(m_network);
    // Only ToolButton rows whose bar is the network bar are added, after the combo box and in
    // table order.
    for (const MainFormControl &row : mainFormLayout()) {
        if (row.kind == ControlKind::ToolButton && latin1(row.bar) == latin1(kNetworkBar))
            m_networkBar->addAction(action(latin1(row.name)));
    }
    // Each generated tool button takes its action's object name so it can be found by name; the
    // combo box keeps its own name.
    for (QAction *a : m_networkBar->actions()) {
        if (QWidget *w = m_networkBar->widgetForAction(a); w && w != m_network)
            w->setObjectName(a->objectName());
    }
    addToolBar(Qt::TopToolBarArea, m_networkBar);
}

void MainForm::buildPages()
{
    // Stack positions follow the order of adding: 0 welcome, 1 parameters, 2 help.
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("MainPageControl"));

    m_welcome = new WelcomePage([this](const QUrl &url) { openWebLink(url); }, m_pages);
    m_welcome->setWebAddress(latin1(kMakerWebAddress));
    // Hot spot i triggers the action named at position i, so this array follows the order of
    // WelcomePage's HotSpot values.
    const std::array<const char *, WelcomePage::HotSpotCount> hotSpotCommands{
        "New", RibbonId::kOpen, "btnParameterOverview", RibbonId::kPlcEditor, "btnHelpPanel"};
    for (int i = 0; i < WelcomePage::HotSpotCount; ++i) {
        connect(m_welcome->hotSpot(static_cast<WelcomePage::HotSpot>(i)), &QAbstractButton::clicked,
                action(latin1(hotSpotCommands[i])), &QAction::trigger);
    }
    // When the welcome picture changes size, FormResize places the hot spots again over it.
    connect(m_welcome, &WelcomePage::pictureResized, this, &MainForm::FormResize);
    m_pages->addWidget(m_welcome);

    m_pages->addWidget(buildParametersPage());

    m_helpPage = new HelpDocumentsPage(m_pages);
    m_helpPage->addEntry(QStringLiteral("ProgramHelpLink"), action(QStringLiteral("Help")),
                         AppIcons::icon(AppIcon::HelpContents), tr("Program Help"),
                         tr("Detailed document explaining on how to use this program."));
    // Each help entry triggers an existing action; the two manual entries below both use the same
    // one.
    m_helpPage->addEntry(QStringLiteral("URL28"), action(QStringLiteral("dbbHelp_Docu1")),
                         AppIcons::icon(AppIcon::Brochure), tr("Q740 Drive Brochure"), tr("Q740 Sales brochure."));
    m_helpPage->addEntry(QStringLiteral("Link1"), action(QStringLiteral("dbbHelp_Docu2")),
                         AppIcons::icon(AppIcon::PdfDocument), tr("Q740 Start-up and Installation Manual"),
                         tr("Q740 Installation, Start-up and Basic Programming."));
    m_helpPage->addEntry(QStringLiteral("Link2"), action(QStringLiteral("dbbHelp_Docu2")),
                         AppIcons::icon(AppIcon::PdfDocument), tr("Q740 Instruction Manual"),
                         tr("Q740 Instruction and detailed Programming Manual."));
    m_helpPage->addEntry(QStringLiteral("CheckForUpdateLink"), action(QStringLiteral("CheckforUpdates")),
                         AppIcons::icon(AppIcon::CheckUpdates), tr("Check for Update"),
                         tr("Check if an update of this software is available. (Requires internet connection)."));
    m_pages->addWidget(m_helpPage);

    // Every page change updates the page buttons and the keypad demo shortcut.
    connect(m_pages, &QStackedWidget::currentChanged, this, &MainForm::MainPageControlChange);
    setCentralWidget(m_pages);
}

QWidget *MainForm::buildParametersPage()
{
    auto *page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("ParametersPage"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(QStringLiteral("ParameterSplitter"));
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);

    m_groupTree = new QTreeView(splitter);
    m_groupTree->setObjectName(QStringLiteral("ParameterGroupTree"));
    m_groupTree->setHeaderHidden(true);
    m_groupTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_groupTree->setMinimumWidth(200);

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    m_reportSelection = new QStackedWidget(right);
    m_reportSelection->setObjectName(QStringLiteral("ReportSelection"));
    m_reportSelection->setFixedHeight(80);
    // The report selection strip is hidden and fixed at 80 pixels; the show methods below reset it
    // to its first page.
    m_reportSelection->hide();
    rightLayout->addWidget(m_reportSelection);
    m_modifiedPanel = new QWidget(right);
    m_modifiedPanel->setObjectName(QStringLiteral("ModifiedPanel"));
    auto *panelLayout = new QHBoxLayout(m_modifiedPanel);
    panelLayout->setContentsMargins(6, 4, 6, 4);
    m_modifiedPanel->setMinimumHeight(34);
    rightLayout->addWidget(m_modifiedPanel);
    m_grid = new QTableView(right);
    m_grid->setObjectName(QStringLiteral("PRMGRID"));
    m_grid->setToolTip(tr("Double click to edit parameter"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->hide();
    rightLayout->addWidget(m_grid, 1);

    // The tree keeps its width when the window grows and the grid takes the extra space; 260 and
    // 900 are only starting widths.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 900});
    return page;
}

void MainForm::buildStatusBar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);

    // A panel with a command becomes clickable and triggers that action. Every panel is registered
    // by name, so statusPanel() and the methods below find it.
    auto makePanel = [this, bar](const QString &name, const QString &hint, const char *command, int minWidth) {
        auto *panel = new StatusPanel(name, bar);
        panel->setToolTip(hint);
        panel->setMinimumWidth(minWidth);
        if (command) {
            panel->setClickable(true);
            connect(panel, &StatusPanel::clicked, action(latin1(command)), &QAction::trigger);
        }
        m_statusPanels.insert(name, panel);
        return panel;
    };
    bar->addWidget(makePanel(QStringLiteral("StatusPanel1"),
                             tr("Serial communication status, click here to change"), RibbonId::kOnline, 150));
    // The model panel and the software version panel both open the drive model selection.
    bar->addWidget(makePanel(QStringLiteral("StatusPanel2"), QString(), RibbonId::kDriveModel, 210));
    bar->addWidget(makePanel(QStringLiteral("StatusPanel3"),
                             tr("Software version selected, click here to change"), RibbonId::kDriveModel, 130));
    StatusPanel *search = makePanel(QStringLiteral("Image2"), tr("Search for parameter(s)"), "Search", 30);
    // Drawn in the status bar's text colour, so it reads on any skin.
    const QIcon searchIcon = PaintedIcon::make([](QPainter &p, qreal, QIcon::State) {
        const QColor ink = RibbonSkin::current().statusText;
        p.setPen(QPen(ink, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(13, 13), 8.5, 8.5);
        p.setPen(QPen(ink, 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19.5, 19.5), QPointF(27, 27));
    });
    search->setPixmap(searchIcon.pixmap(QSize(16, 16), devicePixelRatioF()));
    search->setAlignment(Qt::AlignCenter);
    bar->addWidget(search);

    // A permanent widget at the right end, hidden until setUpdateNoticeVisible(true) is called.
    StatusPanel *update = makePanel(QStringLiteral("STATUSPANEL4"), tr("Click here to update software"),
                                    "CheckforUpdates", 0);
    update->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    update->setTextColor(QColor(0xe8, 0x11, 0x23));
    QFont bold = update->font();
    bold.setBold(true);
    update->setFont(bold);
    update->setSeparatorVisible(false);
    update->setContentsMargins(12, 0, 12, 0);
    update->setChipColor(QColor(0xff, 0xff, 0xff));
    update->setText(tr("UPDATE AVAILABLE"));
    update->hide();
    bar->addPermanentWidget(update);

    // The instruments' panel lamp, a little lower than the bar and wider than the lamp, so it
    // keeps clear of the bar's edges.
    m_heartbeat = new Led(bar);
    m_heartbeat->setObjectName(QStringLiteral("HEARTBEAT"));
    m_heartbeat->setFixedSize(26, 20);
    m_heartbeat->setToolTip(tr("Serial Heartbeat"));
    // Hidden at start; showStatusPanels darkens and hides it again whenever the link is offline.
    m_heartbeat->hide();
    bar->addPermanentWidget(m_heartbeat);
    setStatusBar(bar);
}

// The lookup lambda lets MainBackstage fetch this window's actions by C-string name. PaneButton
// rows become the backstage command list in table order, with a separator before rows that ask for
// one.
void MainForm::buildBackstage()
{
    m_backstage = new BackstageView(this);
    m_backstagePages = new MainBackstage(
        m_backstage, [this](const char *name) { return action(latin1(name)); }, latin1(kMakerWebAddress),
        [this](const QUrl &url) { openWebLink(url); });
    for (const MainFormControl &row : mainFormLayout()) {
        if (row.kind != ControlKind::PaneButton)
            continue;
        if (row.separatorBefore)
            m_backstage->addSeparator();
        m_backstage->addCommand(action(latin1(row.name)));
    }
}

// Worked case: with 1920 x 1040 available, the wanted size is min(1920, 1280) x min(1040, 800) =
// 1280 x 800, then raised to the minimum size and capped by the room left. move() places the
// frame, so the rectangle is grown by the frame before it is centred.
void MainForm::placeOnScreen()
{
    const QScreen *s = screen();
    // Without a screen, nothing can be measured, so the window takes its minimum size and stays
    // where it is.
    if (!s) {
        resize(minimumSize());
        return;
    }
    // At least 1024 x 700 where the screen has room for it; where it has less (a task bar takes
    // part of a 1024 x 768 screen, the window's frame another), as much as it has, so that the
    // status bar stays on the screen.
    const QSize room = ScreenFit::room(this);
    setMinimumSize(minimumSize().boundedTo(room));
    const QRect avail = s->availableGeometry();
    const QSize wanted =
        QSize(std::min(avail.width(), 1280), std::min(avail.height(), 800)).expandedTo(minimumSize()).boundedTo(room);
    resize(wanted);
    QRect outer(QPoint(), wanted.grownBy(ScreenFit::frameOf(this)));
    outer.moveCenter(avail.center());
    move(outer.topLeft());
}

StatusPanel *MainForm::statusPanel(const QString &name) const
{
    return m_statusPanels.value(name);
}

void MainForm::ShowWelcomeScreen()
{
    m_pages->setCurrentIndex(WelcomePageIndex);
    m_reportSelection->setCurrentIndex(0);
}

void MainForm::ShowParameterScreen()
{
    m_pages->setCurrentIndex(ParametersPageIndex);
    m_reportSelection->setCurrentIndex(0);
    // Focus goes to the group tree so the page can be used from the keyboard at once.
    m_groupTree->setFocus();
}

void MainForm::ShowHelpScreen()
{
    m_pages->setCurrentIndex(HelpPageIndex);
}

// The backstage is hidden first because the backstage's Help tab also triggers this action;
// without this, the help page would open behind the backstage.
void MainForm::btnHelpPanelClick()
{
    m_backstage->hideView();
    ShowHelpScreen();
}

void MainForm::setDesktopLinks(DesktopLinks links)
{
    // A later call replaces the earlier links.
    m_links.emplace(std::move(links));
}

void MainForm::openWebLink(const QUrl &url)
{
    // Until setDesktopLinks has been called, clicks on web links in the welcome page and the
    // backstage do nothing.
    if (m_links)
        m_links->open(url);
}

void MainForm::MainPageControlChange()
{
    const int page = m_pages->currentIndex();
    // The button for the page already shown is disabled, so each of the three buttons can only
    // switch to another page.
    action(QStringLiteral("btnWelcome"))->setEnabled(page != WelcomePageIndex);
    action(QStringLiteral("btnParameterOverview"))->setEnabled(page != ParametersPageIndex);
    action(QStringLiteral("btnHelpPanel"))->setEnabled(page != HelpPageIndex);

    // Alt+E is the keypad demonstration's shortcut and also the mnemonic of the parameter page's
    // "&Edit". A key with two owners runs neither, so on that page the key belongs to "&Edit".
    QAction *demo = action(QString::fromLatin1(RibbonId::kKeypadDemo));
    // The first call stores the table's shortcut so it can be restored after the parameters page
    // cleared it. If the table gives none, the store stays empty and is read again on each call.
    if (m_demoShortcut.isEmpty())
        m_demoShortcut = demo->shortcut();
    demo->setShortcut(page == ParametersPageIndex ? QKeySequence() : m_demoShortcut);
}

void MainForm::FormResize()
{
    m_welcome->placeHotSpots();
}

void MainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Hot spots are placed again after the base class has laid out the new size.
    FormResize();
}

// Text, tooltip, icon and checked state all follow the given state rather than the action's own
// toggling.
void MainForm::setOnlineDisplay(bool online)
{
    QAction *oln = action(QString::fromLatin1(RibbonId::kOnline));
    oln->setText(online ? QStringLiteral("&ONLINE") : QStringLiteral("&OFFLINE"));
    oln->setIconText(RibbonText::stripMnemonic(oln->text()));
    oln->setToolTip(online ? QStringLiteral("Click here to go Offline!") : QStringLiteral("Click here to go Online!"));
    oln->setIcon(AppIcons::icon(online ? AppIcon::Online : AppIcon::Offline));
    if (oln->isChecked() != online)
        oln->setChecked(online);
}

void MainForm::setNetworkBarVisible(bool visible)
{
    m_networkBar->setVisible(visible);
}

void MainForm::showStatusPanels(const StatusPanelState &state)
{
    // The result reads, for example, " OFFLINE, SINGLE" or " ONLINE, NETWORK".
    QString link = state.online ? QStringLiteral("ONLINE, ") : QStringLiteral("OFFLINE, ");
    if (!state.online) {
        m_heartbeat->setLit(false);
        m_heartbeat->hide();
    }
    link += state.multiDrop ? QStringLiteral("NETWORK") : QStringLiteral("SINGLE");
    statusPanel(QStringLiteral("StatusPanel1"))->setText(QStringLiteral(" ") + link);
    // The model's rating ("0.75kW") is written with the decimal separator the software version
    // beside it has ("1,25" in a German locale): one number format in the bar.
    QString rating = state.modelRating;
    const QChar separator = LocaleDecimalSeparator();
    // Only a dot between two digits is changed: with "," as the separator, "0.75kW" becomes
    // "0,75kW". A dot at the first or last position is never looked at.
    for (qsizetype i = 1; i + 1 < rating.size(); ++i)
        if (rating.at(i) == QLatin1Char('.') && rating.at(i - 1).isDigit() && rating.at(i + 1).isDigit())
            rating[i] = separator;
    StatusPanel *model = statusPanel(QStringLiteral("StatusPanel2"));
    model->setText(QStringLiteral(" ") + rating);
    model->setToolTip(rating + QStringLiteral(" (Click to change)"));
    statusPanel(QStringLiteral("StatusPanel3"))->setText(QStringLiteral(" Software: ") + state.softwareVersion);
}

void MainForm::setUpdateNoticeVisible(bool visible)
{
    statusPanel(QStringLiteral("STATUSPANEL4"))->setVisible(visible);
}

QString MainForm::skinForProgramFolder(const QString &programFolder)
{
    // Only the file's existence in the given folder is checked: present gives the white skin,
    // absent the colourful one.
    return QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("KVRQ.bsk"))) ? RibbonSkin::kWhite
                                                                                     : RibbonSkin::kColorful;
}

// Trims every character up to U+0020 at both ends, control characters included, so "  &Read\t"
// becomes "&Read". A null button or text that is empty after trimming returns false and leaves the
// action unchanged.
bool MainForm::SetButtonText(QAction *button, const QString &text, bool hintOnly)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 0x20)
        --last;
    const QString trimmed = text.mid(first, last - first);
    if (!button || trimmed.isEmpty())
        return false;
    // With hintOnly set, only the tooltip changes and the button's visible text stays.
    if (!hintOnly) {
        button->setText(trimmed);
        button->setIconText(RibbonText::stripMnemonic(trimmed));
    }
    button->setToolTip(trimmed);
    return true;
}

// %p1%, %p2% and so on are replaced case-insensitively by values[0], values[1] and onward. With
// one value, "%P1% setup" becomes that value followed by " setup"; placeholders past the end of
// the list stay as written.
bool MainForm::FormatButtonText(QAction *button, const QString &text, const QStringList &values, bool hintOnly)
{
    QString formatted = text;
    for (qsizetype n = 1; n <= values.size(); ++n)
        formatted.replace(QStringLiteral("%p%1%").arg(n), values.at(n - 1), Qt::CaseInsensitive);
    return SetButtonText(button, formatted, hintOnly);
}

void MainForm::attachLifecycle(MainFormLifecycle *lifecycle)
{
    // Earlier connections are dropped first, so attaching twice leaves a single wiring, and
    // attaching null detaches.
    for (const QMetaObject::Connection &c : std::as_const(m_lifecycleConnections))
        disconnect(c);
    m_lifecycleConnections.clear();
    m_lifecycle = lifecycle;
    if (!lifecycle)
        return;
    // Each wired action goes through whenLineFree, keyed by its action name. The name is a string
    // literal captured by pointer, which stays valid for the whole program.
    auto wire = [this](const char *name, auto slot) {
        m_lifecycleConnections << connect(action(latin1(name)), &QAction::triggered, m_lifecycle,
                                          [this, name, slot] { whenLineFree(name, slot); });
    };
    wire("CheckforUpdates", [this] { m_lifecycle->CheckforUpdatesClick(); });
    // The help viewer asks nothing and holds nothing: it opens at once, also during a step.
    m_lifecycleConnections << connect(action(QStringLiteral("Help")), &QAction::triggered, m_lifecycle,
                                      [this] { m_lifecycle->GetHelp(QStringLiteral("contents")); });
    wire("Programsetup1", [this] { m_lifecycle->Programsetup1Click(); });
    wire("ScanNetwork", [this] { m_lifecycle->ScanNetworkClick(); });
}

void MainForm::attachDriveCommands(DriveCommands *commands)
{
    for (const QMetaObject::Connection &c : std::as_const(m_commandConnections))
        disconnect(c);
    m_commandConnections.clear();
    m_commands = commands;
    // Both LineClicks objects are dropped on every attach and rebuilt only for a non-null commands
    // object: one on the window, one on the backstage, both on the session's scheduler.
    m_clicks.reset();
    m_backstageClicks.reset();
    if (!commands)
        return;
    m_clicks = std::make_unique<LineClicks>(commands->session().Scheduler(), this);
    m_backstageClicks = std::make_unique<LineClicks>(commands->session().Scheduler(), m_backstage);
    // In each row exactly one of command and window is set; the other is null.
    struct Binding
    {
        const char *control;
        void (DriveCommands::*command)();
        void (DriveWindowLaunchers::*window)();
    };
    static constexpr Binding kBindings[] = {
        {RibbonId::kOnline, &DriveCommands::OLNClick, nullptr},
        {RibbonId::kDriveModel, &DriveCommands::Drive_Selection_Click, nullptr},
        {RibbonId::kReadFromDrive, &DriveCommands::Readsettingsfromdrive1Click, nullptr},
        {RibbonId::kDriveMemory, &DriveCommands::DriveSettings1Click, nullptr},
        {RibbonId::kWriteToDrive, &DriveCommands::Writesettingstodrive1Click, nullptr},
        {RibbonId::kCompareToDrive, &DriveCommands::Programsettingstodrive1Click, nullptr},
        {RibbonId::kCompareFileToDrive, &DriveCommands::CompareFiletodrive1Click, nullptr},
        {RibbonId::kFactoryReset, &DriveCommands::InitializeDriveClick, nullptr},
        {RibbonId::kGoNetwork, &DriveCommands::GoNetworkClick, nullptr},
        {RibbonId::kRestoreDefaults, &DriveCommands::RestoreDefaultClick, nullptr},
        {RibbonId::kMonitorPanel, nullptr, &DriveWindowLaunchers::MonitorPanelClick},
        {RibbonId::kTrendRecorder, nullptr, &DriveWindowLaunchers::TrendRecorderClick},
        {RibbonId::kDiagnostics, nullptr, &DriveWindowLaunchers::DiagnosticsClick},
        {RibbonId::kKeypad, nullptr, &DriveWindowLaunchers::dlbStat_KeypClick},
        {RibbonId::kKeypadDemo, nullptr, &DriveWindowLaunchers::btnSimClick},
        {RibbonId::kPlcEditor, nullptr, &DriveWindowLaunchers::btnPLCClick},
        {RibbonId::kStartupWizard, nullptr, &DriveWindowLaunchers::QuickClick},
        {RibbonId::kSetupExamples, nullptr, &DriveWindowLaunchers::Visualprogramming1Click},
    };
    for (const Binding &binding : kBindings) {
        QAction *button = action(latin1(binding.control));
        const auto command = binding.command;
        const auto window = binding.window;
        // For a checkable action, the display is reset from the link state both before and after
        // the command, whatever the click itself toggled.
        const bool online = button->isCheckable();
        m_commandConnections << connect(button, &QAction::triggered, commands, [this, command, window, online] {
            // A click toggles the OLN button by itself; it shows the link's state instead, while the
            // command runs (the link window may be open) and whatever the command did.
            if (online)
                setOnlineDisplay(m_commands->session().linkState().DriveOnline);
            if (command)
                m_commands->trigger(command);
            else
                m_commands->trigger(window);
            if (online)
                setOnlineDisplay(m_commands->session().linkState().DriveOnline);
        });
    }
}

void MainForm::whenLineFree(const char *name, std::function<void()> command)
{
    // The backstage's LineClicks is used while the backstage is shown, the window's otherwise.
    // When none exist, because no commands are attached, or when deferred() does not take the
    // command, it runs at once.
    LineClicks *clicks = m_backstage->isShown() ? m_backstageClicks.get() : m_clicks.get();
    if (clicks && clicks->deferred(name, command))
        return;
    command();
}

void MainForm::ShowBusyText(const QString &text, int value)
{
    // This and the forwarders below do nothing while no lifecycle is attached.
    if (m_lifecycle)
        m_lifecycle->ShowBusyText(text, value);
}

void MainForm::UpdateStatusPanels()
{
    if (m_lifecycle)
        m_lifecycle->UpdateStatusPanels();
}

void MainForm::GetHelp(const QString &topic)
{
    if (m_lifecycle)
        m_lifecycle->GetHelp(topic);
}

void MainForm::ScanNetworkClick()
{
    if (m_lifecycle)
        m_lifecycle->ScanNetworkClick();
}

void MainForm::SerialSetup1Click()
{
    if (m_lifecycle)
        m_lifecycle->SerialSetup1Click();
}

int MainForm::ShowConnectedMessage()
{
    // Without a lifecycle, the result is kConnectedNone.
    return m_lifecycle ? m_lifecycle->ShowConnectedMessage() : MainFormLifecycle::kConnectedNone;
}

void MainForm::hideBackstage()
{
    m_backstage->hideView();
}

QString MainForm::updateNoticeText() const
{
    // STATUSPANEL4 is the update notice panel built in buildStatusBar.
    return statusPanel(QStringLiteral("STATUSPANEL4"))->text();
}

void MainForm::setUpdateNoticeText(const QString &text)
{
    statusPanel(QStringLiteral("STATUSPANEL4"))->setText(text);
}

void MainForm::showEvent(QShowEvent *event)
{
    // FormShow runs on every non-spontaneous show, not only the first.
    QMainWindow::showEvent(event);
    // The window system's own shows (restoring from the task bar) are not the window's show.
    if (m_lifecycle && !event->spontaneous())
        m_lifecycle->FormShow();
}

void MainForm::closeEvent(QCloseEvent *event)
{
    // Without a lifecycle, the close goes ahead with no question asked.
    if (!m_lifecycle) {
        QMainWindow::closeEvent(event);
        return;
    }
    // A transfer on the line still uses the tables the closing frees: the window closes after it.
    // What else of the window waits for that step goes now.
    if (m_clicks && m_clicks->closeDeferred("Close", [this] { close(); })) {
        m_backstageClicks->drop();
        event->ignore();
        return;
    }
    // A refused query leaves the window open without running FormClose.
    if (!m_lifecycle->FormCloseQuery()) {
        event->ignore();
        return;
    }
    m_lifecycle->FormClose();
    event->accept();
    // formClosed is emitted only after FormClose has run and the event has been accepted.
    emit formClosed();
}

} // namespace q740
