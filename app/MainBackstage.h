#pragma once

#include "platform/DesktopLinks.h"
#include "platform/PendingChanges.h"

#include <QObject>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace q740 {

class BackstageGallery;
class BackstageView;

// The pages of the main window's backstage view: "Open" and "Save As" share one locations
// panel (Recent Projects, Computer, Backup) that moves onto the active tab; "Save" runs the
// save command, closes the view and leaves "Save As" active; "Help" and "About". The pane's
// command buttons come from the main window's layout table. The galleries are filled by the
// project commands; this class only shows them and reports their clicks through the actions.
//
// The pages are built with the view (at its first show, or ensureBuilt()); until then the
// gallery and panel accessors give nullptr, and whoever fills or follows those widgets asks for
// them through whenBuilt().
class MainBackstage : public QObject
{
    Q_OBJECT

public:
    enum Location { RecentProjectsLocation = 0, ComputerLocation = 1, BackupLocation = 2 };
    using ActionLookup = std::function<QAction *(const char *name)>;

    // onLink: where the About tab's web links go when clicked.
    MainBackstage(BackstageView *view, ActionLookup action, const QString &webAddress, DesktopLinks::Handler onLink);

    BackstageView *view() const { return m_view; }
    // Builds the view and its pages now, once.
    void ensureBuilt();
    bool isBuilt() const;
    // Runs change now when the pages are built, otherwise right after they are, in the order
    // asked, unless context is gone by then.
    void whenBuilt(QObject *context, std::function<void()> change);

    BackstageGallery *locations() const { return m_locations; }
    BackstageGallery *recentDocuments() const { return m_recentDocuments; }
    BackstageGallery *recentPaths() const { return m_recentPaths; }
    BackstageGallery *currentFolder() const { return m_currentFolder; }
    QWidget *locationsPanel() const { return m_locationsPanel; }
    QMenu *recentFilesMenu() const { return m_recentFilesMenu; }

    // Position of the recent project whose context menu was opened last; -1 when none.
    int recentFileIndexSelected() const { return m_recentFileIndexSelected; }

    int tabIndex(const QString &caption) const;

private:
    QWidget *buildOpenPage();
    QWidget *buildSaveAsPage();
    void buildLocationsPanel();
    QWidget *buildHelpTab();
    QWidget *buildAboutTab();
    void onBuilt();
    void onTabChanged(int index);
    void showLocations(int index);
    void showLocationPanes();
    void onLocationClicked(int row);
    void onRecentDocumentsContextMenu(int row, const QPoint &globalPos);
    void removeSelectedRecentFile();

    BackstageView *m_view;
    ActionLookup m_action;
    QString m_webAddress;
    DesktopLinks::Handler m_onLink;
    PendingChanges m_pendingChanges;
    // The selected location while the gallery does not exist yet; -1 for none.
    int m_locationRow = -1;
    QWidget *m_openPage = nullptr;
    QWidget *m_saveAsPage = nullptr;
    QWidget *m_locationsPanel = nullptr;
    BackstageGallery *m_locations = nullptr;
    BackstageGallery *m_recentDocuments = nullptr;
    BackstageGallery *m_recentPaths = nullptr;
    BackstageGallery *m_currentFolder = nullptr;
    QWidget *m_recentProjectsPane = nullptr;
    QWidget *m_computerPane = nullptr;
    QWidget *m_currentFolderPane = nullptr;
    QMenu *m_recentFilesMenu = nullptr;
    int m_recentFileIndexSelected = -1;
    int m_openTab = -1;
    int m_saveTab = -1;
    int m_saveAsTab = -1;
};

} // namespace q740
