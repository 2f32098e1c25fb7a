/*
 * Builds the backstage pages on a BackstageView. Open and Save As get empty host pages, and a
 * single locations panel, created inside the Open page, is moved by showLocations onto whichever
 * of the two is current. Save has no page factory; selecting it triggers the save action and
 * switches the view to Save As. Until the view is built, the gallery pointers are null, so the
 * wanted location row is parked in m_locationRow and applied in onBuilt, which then releases the
 * changes queued through whenBuilt. Commands reach the rest of the program only through actions
 * fetched by name with the lookup function.
 */
#include "app/MainBackstage.h"

#include "app/AppIcons.h"
#include "app/HelpDocumentsPage.h"
#include "app/RibbonIds.h"
#include "platform/DesktopLinks.h"
#include "platform/ribbon/BackstageGallery.h"
#include "platform/ribbon/BackstageView.h"
#include "platform/ribbon/RibbonSkin.h"
#include "platform/ribbon/RibbonText.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace q740 {

namespace {

// Creates a caption label coloured with the current skin's backstage caption colour. The pixel
// size defaults to 17; the callers pass 22 for the program name, 14 for sub-headings and 13 for
// body text.
QLabel *sectionLabel(const QString &objectName, const QString &text, QWidget *parent, int pixelSize = 17)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, RibbonSkin::current().backstageCaption);
    label->setPalette(pal);
    return label;
}

// The thin vertical line between the locations and their panes.
class VerticalRule : public QWidget
{
public:
    // The fixed 25-pixel width is mostly padding: paintEvent draws the line down the middle column
    // (x = 25 / 2 = 12), which leaves space on both sides.
    explicit VerticalRule(QWidget *parent)
        : QWidget(parent)
    {
        setFixedWidth(25);
    }

protected:
    // The skin is read at every paint, so the line uses the panel border colour that is current
    // when it is drawn.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(RibbonSkin::current().panelBorder);
        p.drawLine(width() / 2, 0, width() / 2, height());
    }
};

// A page whose content (the shared locations panel) is put in when its tab is active.
QWidget *hostPage(const QString &objectName)
{
    // The page is created without a parent for the view's tab factory. Its empty zero-margin
    // layout is where the shared locations panel is added, in buildLocationsPanel for Open or in
    // showLocations for either page.
    auto *page = new QWidget;
    page->setObjectName(objectName);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

} // namespace

// Tab indices returned by addTab are kept so onTabChanged can compare them with the view's current
// tab. Save gets no page factory, so it has nothing to show and acts only through onTabChanged.
MainBackstage::MainBackstage(BackstageView *view, ActionLookup action, const QString &webAddress,
                             DesktopLinks::Handler onLink)
    : QObject(view)
    , m_view(view)
    , m_action(std::move(action))
    , m_webAddress(webAddress)
    , m_onLink(std::move(onLink))
{
    m_openTab = m_view->addTab(QStringLiteral("bvtsOpen"), tr("Open"), [this] { return buildOpenPage(); });
    m_saveTab = m_view->addTab(QStringLiteral("bvtsSave"), tr("Save"));
    m_saveAsTab = m_view->addTab(QStringLiteral("bvtsSaveAs"), tr("Save As"), [this] { return buildSaveAsPage(); });
    m_view->addTab(QStringLiteral("bvtsHelp"), tr("Help"), [this] { return buildHelpTab(); });
    m_view->addTab(QStringLiteral("bvtsAbout"), tr("About"), [this] { return buildAboutTab(); });
    // Made now, before any other watcher of the command, whether or not the menu exists yet.
    connect(m_action("btnDocumentDeleteFromList"), &QAction::triggered, this, &MainBackstage::removeSelectedRecentFile);

    // onBuilt places the locations panel on the current tab first and only then runs the queued
    // whenBuilt changes, so those changes find the galleries already in place.
    connect(m_view, &BackstageView::built, this, &MainBackstage::onBuilt);
    connect(m_view, &BackstageView::currentTabChanged, this, &MainBackstage::onTabChanged);
    // On every show, the Current Folder section is hidden while its gallery is empty, and the tab
    // logic runs again. m_currentFolder is dereferenced here, so the pages must be built by the
    // time the view signals aboutToShow.
    connect(m_view, &BackstageView::aboutToShow, this, [this] {
        m_currentFolderPane->setVisible(m_currentFolder->count() > 0);
        onTabChanged(m_view->currentTab());
    });
    // Nothing is built yet, so running Open here only parks RecentProjectsLocation (0) in
    // m_locationRow: open is true and the row is still -1, not ComputerLocation.
    m_view->setCurrentTab(m_openTab);
    onTabChanged(m_openTab);
}

void MainBackstage::ensureBuilt()
{
    m_view->ensureBuilt();
}

bool MainBackstage::isBuilt() const
{
    return m_view->isBuilt();
}

void MainBackstage::whenBuilt(QObject *context, std::function<void()> change)
{
    m_pendingChanges.add(context, std::move(change));
}

// Placing the panel before releasing the pending changes matters: changes that fill or select in
// the galleries then act on widgets that sit on the visible page.
void MainBackstage::onBuilt()
{
    showLocations(m_view->currentTab());
    m_pendingChanges.built();
}

// A linear search by visible caption. The first match wins when captions repeat, and the result is
// -1 when no tab has the caption.
int MainBackstage::tabIndex(const QString &caption) const
{
    for (int i = 0; i < m_view->tabCount(); ++i) {
        if (m_view->tabCaption(i) == caption)
            return i;
    }
    return -1;
}

QWidget *MainBackstage::buildOpenPage()
{
    // The view calls this when it builds the Open tab, so the shared locations panel comes into
    // being only together with the Open page.
    m_openPage = hostPage(QStringLiteral("bvtsOpen"));
    buildLocationsPanel();
    return m_openPage;
}

QWidget *MainBackstage::buildSaveAsPage()
{
    // The page stays empty here; showLocations moves the locations panel into its layout when Save
    // As becomes current.
    m_saveAsPage = hostPage(QStringLiteral("bvtsSaveAs"));
    return m_saveAsPage;
}

void MainBackstage::buildLocationsPanel()
{
    // The panel is first parented to the Open page; showLocations reparents it by adding it to the
    // Save As page's layout.
    m_locationsPanel = new QWidget(m_openPage);
    m_locationsPanel->setObjectName(QStringLiteral("gbLocationsMain"));
    auto *row = new QHBoxLayout(m_locationsPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Entries are appended in the order of the Location enum, so row numbers 0, 1 and 2 can be
    // compared directly with RecentProjectsLocation, ComputerLocation and BackupLocation.
    m_locations = new BackstageGallery(QStringLiteral("bvgcLocations"), m_locationsPanel);
    m_locations->setImages({AppIcons::icon(AppIcon::RecentProjects), AppIcons::icon(AppIcon::Computer),
                            AppIcons::icon(AppIcon::Backup)});
    m_locations->setFixedWidth(260);
    QFont locationFont = m_locations->font();
    locationFont.setPixelSize(15);
    m_locations->setFont(locationFont);
    m_locations->appendEntry({tr("Recent Projects"), {}, {}, RecentProjectsLocation, false});
    m_locations->appendEntry({tr("Computer"), {}, {}, ComputerLocation, false});
    m_locations->appendEntry({tr("Backup"), {}, {}, BackupLocation, false});
    // A click only switches the visible pane. A click on Backup also triggers the backup-loading
    // action, since Backup has no pane of its own.
    connect(m_locations, &BackstageGallery::entryClicked, this, &MainBackstage::onLocationClicked);
    row->addWidget(m_locations);
    row->addWidget(new VerticalRule(m_locationsPanel));

    auto *panes = new QWidget(m_locationsPanel);
    auto *panesLayout = new QVBoxLayout(panes);
    panesLayout->setContentsMargins(0, 0, 0, 0);
    panesLayout->setSpacing(0);
    row->addWidget(panes, 1);

    // The two images are shared by the three file and folder galleries, which all use the same
    // document and folder icons.
    const QList<QIcon> galleryImages{AppIcons::icon(AppIcon::Document), AppIcons::icon(AppIcon::Folder)};

    m_recentProjectsPane = new QWidget(panes);
    m_recentProjectsPane->setObjectName(QStringLiteral("pnlRecentProjects"));
    auto *recent = new QVBoxLayout(m_recentProjectsPane);
    recent->setContentsMargins(0, 0, 0, 0);
    recent->setSpacing(8);
    recent->addWidget(sectionLabel(QStringLiteral("lblRecentProjects"), tr("Recent Projects"), m_recentProjectsPane));
    m_recentDocuments = new BackstageGallery(QStringLiteral("bvgcRecentDocuments"), m_recentProjectsPane);
    m_recentDocuments->setImages(galleryImages);
    m_recentDocuments->setPinnable(true);
    // The context menu request goes through onRecentDocumentsContextMenu, which records the row
    // before the menu opens.
    connect(m_recentDocuments, &BackstageGallery::contextMenuRequested, this,
            &MainBackstage::onRecentDocumentsContextMenu);
    recent->addWidget(m_recentDocuments, 1);
    panesLayout->addWidget(m_recentProjectsPane, 1);

    m_computerPane = new QWidget(panes);
    m_computerPane->setObjectName(QStringLiteral("pnlComputer"));
    auto *computer = new QVBoxLayout(m_computerPane);
    computer->setContentsMargins(0, 0, 0, 0);
    computer->setSpacing(8);
    computer->addWidget(sectionLabel(QStringLiteral("lblComputer"), tr("Computer"), m_computerPane));

    // Nested inside the Computer pane and hidden at build time; the aboutToShow handler shows it
    // only while its gallery has entries.
    m_currentFolderPane = new QWidget(m_computerPane);
    m_currentFolderPane->setObjectName(QStringLiteral("pnlCurrentFolder"));
    auto *current = new QVBoxLayout(m_currentFolderPane);
    current->setContentsMargins(0, 0, 0, 0);
    current->addWidget(sectionLabel(QStringLiteral("lblCurrentFolder"), tr("Current Folder"), m_currentFolderPane, 14));
    m_currentFolder = new BackstageGallery(QStringLiteral("bvgcCurrentFolder"), m_currentFolderPane);
    m_currentFolder->setImages(galleryImages);
    m_currentFolder->setMaximumHeight(70);
    current->addWidget(m_currentFolder);
    m_currentFolderPane->hide();
    computer->addWidget(m_currentFolderPane);

    computer->addWidget(sectionLabel(QStringLiteral("lblRecentFolders"), tr("Recent Folders"), m_computerPane, 14));
    m_recentPaths = new BackstageGallery(QStringLiteral("bvgcRecentPaths"), m_computerPane);
    m_recentPaths->setImages(galleryImages);
    m_recentPaths->setPinnable(true);
    computer->addWidget(m_recentPaths, 1);

    auto *browse = new QToolButton(m_computerPane);
    browse->setDefaultAction(m_action("btnBrowsePath"));
    browse->setObjectName(QStringLiteral("btnBrowsePath"));
    browse->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    browse->setIconSize(QSize(32, 32));
    browse->setMinimumSize(QSize(84, 64));
    browse->setAutoRaise(true);
    computer->addWidget(browse, 0, Qt::AlignLeft);
    panesLayout->addWidget(m_computerPane, 1);

    // Parented to the recent documents gallery. It holds the shared remove action, whose trigger
    // the constructor already connected to removeSelectedRecentFile, and a Cancel item with no
    // handler that only closes the menu.
    m_recentFilesMenu = new QMenu(m_recentDocuments);
    m_recentFilesMenu->setObjectName(QStringLiteral("dxBarPopupMenuRecentFiles"));
    m_recentFilesMenu->addAction(m_action("btnDocumentDeleteFromList"));
    m_recentFilesMenu->addAction(tr("Cancel"));

    // The panel starts on the Open page, matching the Open tab made current in the constructor.
    m_openPage->layout()->addWidget(m_locationsPanel);
}

QWidget *MainBackstage::buildHelpTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("bvtsHelp"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    struct Link
    {
        const char *objectName;
        const char *action;
        AppIcon icon;
        QString title;
        QString description;
    };
    // Each entry's click triggers the named action, so every name listed here must resolve through
    // the lookup. Drive Documentation and Documentation both open the help panel action.
    const Link links[] = {
        {"bvProgramHelp", "Help", AppIcon::HelpContents, tr("Program Help"),
         tr("Detailed document explaining on how to use this program.")},
        {"bvDriveDocumentation", "btnHelpPanel", AppIcon::PdfDocument, tr("Drive Documentation"),
         tr("Q740 Drive Brochure, Start-up and Installation Manual, Instruction Manual.")},
        {"bvDocumentation", "btnHelpPanel", AppIcon::HelpPanel, tr("Documentation"),
         tr("The Help and Documentation page.")},
        {"bvCheckForUpdate", "CheckforUpdates", AppIcon::CheckUpdates, tr("Check for Update"),
         tr("Check if an update of this software is available. (Requires internet connection).")},
    };
    // HelpDocumentsPage::Entry is a button, so its clicked signal drives QAction::trigger
    // directly, exactly like pressing the ribbon command.
    for (const Link &link : links) {
        auto *entry = new HelpDocumentsPage::Entry(QString::fromLatin1(link.objectName), AppIcons::icon(link.icon),
                                                   link.title, link.description, page);
        entry->setMaximumWidth(640);
        connect(entry, &QAbstractButton::clicked, m_action(link.action), &QAction::trigger);
        layout->addWidget(entry);
    }
    layout->addStretch(1);
    return page;
}

QWidget *MainBackstage::buildAboutTab()
{
    const QString &webAddress = m_webAddress;
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("bvtsAbout"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(sectionLabel(QStringLiteral("lblProgramName"), tr("Q740 Link Software"), page, 22));
    layout->addWidget(sectionLabel(QStringLiteral("lblVersion01"), QStringLiteral("1.8.0.2"), page, 14));
    auto *legal = sectionLabel(QStringLiteral("lblLegalNotice"),
                               tr("Copyright \u00a9 ZEMO. All rights reserved. This program is protected by "
                                  "copyright law and international treaties."),
                               page, 13);
    legal->setWordWrap(true);
    legal->setMaximumWidth(560);
    layout->addSpacing(10);
    layout->addWidget(legal);
    layout->addSpacing(10);
    const QString url = webAddress.startsWith(QStringLiteral("http")) ? webAddress : QStringLiteral("https://") + webAddress;
    // Both labels point to the same URL: this one shows a fixed caption, the next one shows the
    // address as given. Every value is HTML-escaped before it goes into the anchor markup.
    auto *visit = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), tr("Visit us on the web")),
                             page);
    visit->setObjectName(QStringLiteral("VPLink03"));
    // Link clicks are handed to DesktopLinks together with the handler passed to the constructor.
    DesktopLinks::attach(visit, m_onLink);
    layout->addWidget(visit);
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), webAddress.toHtmlEscaped()),
                            page);
    link->setObjectName(QStringLiteral("UrlLink"));
    DesktopLinks::attach(link, m_onLink);
    layout->addWidget(link);
    layout->addStretch(1);
    return page;
}

// Reached on view tab changes, from the aboutToShow handler and once from the constructor. Only
// Open and Save As go on to showLocations; Help and About need nothing here.
void MainBackstage::onTabChanged(int index)
{
    if (index == m_saveTab) {
        // "Save" is a command shown as a tab: it saves, closes the view and leaves "Save As" active.
        m_action(RibbonId::kSave)->trigger();
        m_view->hideView();
        m_view->setCurrentTab(m_saveAsTab);
        return;
    }
    showLocations(index);
}

// Open shows all three locations. Save As hides Recent Projects and Backup, which leaves Computer
// as the only choice.
void MainBackstage::showLocations(int index)
{
    if (index != m_openTab && index != m_saveAsTab)
        return;
    const bool open = index == m_openTab;
    if (!isBuilt()) {
        // What the gallery's selection would become; the gallery starts from it when built.
        m_locationRow = open && m_locationRow != ComputerLocation ? RecentProjectsLocation : ComputerLocation;
        return;
    }
    m_locations->setEntryHidden(RecentProjectsLocation, !open);
    m_locations->setEntryHidden(BackupLocation, !open);
    // A parked row is applied once and then cleared to -1, so later tab changes start from the
    // gallery's own selection.
    if (m_locationRow >= 0) {
        m_locations->selectRow(m_locationRow);
        m_locationRow = -1;
    }
    const bool recentShown = !m_locations->isEntryHidden(RecentProjectsLocation);
    // Recent Projects is chosen unless it is hidden or Computer is already selected. A Backup
    // selection therefore returns to Recent Projects on Open, and Save As always ends on Computer.
    m_locations->selectRow(recentShown && m_locations->selectedRow() != ComputerLocation ? RecentProjectsLocation
                                                                                       : ComputerLocation);
    QWidget *host = open ? m_openPage : m_saveAsPage;
    // Adding the panel to the other page's layout reparents it; the move is skipped when the panel
    // already sits on the host page.
    if (m_locationsPanel->parentWidget() != host)
        host->layout()->addWidget(m_locationsPanel);
    m_locationsPanel->show();
    showLocationPanes();
}

// Backup has no pane, so while it is selected both the Computer and the Recent Projects panes are
// hidden.
void MainBackstage::showLocationPanes()
{
    const int selected = m_locations->selectedRow();
    m_computerPane->setVisible(selected == ComputerLocation);
    m_recentProjectsPane->setVisible(selected == RecentProjectsLocation);
}

void MainBackstage::onLocationClicked(int row)
{
    showLocationPanes();
    if (row == BackupLocation)
        m_action("LoadBackupfile1")->trigger();
}

// The row is stored even when it is negative, so a request outside any entry clears the earlier
// choice; the menu opens only over an entry.
void MainBackstage::onRecentDocumentsContextMenu(int row, const QPoint &globalPos)
{
    m_recentFileIndexSelected = row;
    if (row >= 0)
        m_recentFilesMenu->popup(globalPos);
}

void MainBackstage::removeSelectedRecentFile()
{
    // The pointer is null-checked because the remove action is connected in the constructor,
    // before the gallery exists. The index is checked against the gallery's count at the moment
    // the command runs.
    if (m_recentDocuments && m_recentFileIndexSelected >= 0 && m_recentFileIndexSelected < m_recentDocuments->count())
        m_recentDocuments->removeEntry(m_recentFileIndexSelected);
    // The stored row is cleared after every attempt, so a second trigger without a new context
    // menu does nothing.
    m_recentFileIndexSelected = -1;
}

} // namespace q740
