#pragma once

// Connects the project commands to the main window: its actions (New, Open, Save, Save As,
// Project Info, Open PLC Project, the backstage's Backup, Browse and "Remove project from list",
// the help page's documents), the backstage galleries of recent projects and folders, the About
// tab's texts, and the hooks the commands call back. Reads the recent-documents file now; the
// commands write it when they go. Header only, so the commands' library does not depend on the
// window's.
//
// Left to whoever owns the window's life: hooks().updateStatusPanels and hooks().linkSettings
// (the status bar and the link settings window), and, if the program keeps one project
// information window, hooks().showProjectInformation.

#include "app/MainBackstage.h"
#include "app/MainForm.h"
#include "app/grid/ParameterOverview.h"
#include "app/project/ProjectCommands.h"
#include "app/project/ProjectDesktop.h"
#include "app/project/RecentDocumentsGalleries.h"
#include "app/RibbonIds.h"
#include "platform/ribbon/BackstageGallery.h"
#include "platform/ribbon/BackstageView.h"

#include <QAction>

namespace q740 {

// waiter: what opening a document waits for the desktop's answer with. overview: the parameter
// page, whose overview command runs after a new project and, with the options set, after a load;
// without it the window's "Parameters" command is triggered. recentDocumentsFile: empty for the
// file in the user's data folder.
inline void attachProjectCommands(ProjectCommands &commands, MainForm &form, IWaiter &waiter,
                                  ParameterOverview *overview = nullptr, const QString &recentDocumentsFile = {})
{
    MainBackstage *pages = form.backstagePages();
    BackstageView *view = form.backstage();
    TLink *pdfLink = ProjectDesktop::createPdfLink(&form, waiter);

    ProjectCommands::Hooks hooks = commands.hooks();
    hooks.showWelcomeScreen = [&form] { form.ShowWelcomeScreen(); };
    hooks.setCaption = [&form](const QString &caption) { form.setWindowTitle(caption); };
    hooks.showProjectInformation = [&form, &commands](bool viewOnly) {
        return ProjectDesktop::showProjectInformation(&form, viewOnly, commands.prompt());
    };
    hooks.parameterOverview = [&form, overview] {
        if (overview) {
            overview->controller().MemorySettings1Click();
            form.ShowParameterScreen();
        } else if (QAction *parameters = form.action(QStringLiteral("btnParameterOverview")); parameters->isEnabled()) {
            parameters->trigger();
        } else {
            form.ShowParameterScreen();
        }
    };
    hooks.showPlcEditor = [&form] { form.action(QString::fromLatin1(RibbonId::kPlcEditor))->trigger(); };
    hooks.writeToDrive = [&form] { form.action(QString::fromLatin1(RibbonId::kWriteToDrive))->trigger(); };
    hooks.pdfViewerInstalled = [] { return ProjectDesktop::pdfViewerInstalled(); };
    hooks.openDocument = [pdfLink](const QString &path) { return ProjectDesktop::openWithLink(pdfLink, path); };
    commands.setHooks(std::move(hooks));
    commands.installProjectInfoEditor();

    // A command clicked during a transfer (which keeps the window usable) waits for its end: the
    // transfer still works on the tables a file command replaces.
    const auto connectCommand = [&](const char *name, auto command) {
        if (QAction *a = form.action(QString::fromLatin1(name)))
            QObject::connect(a, &QAction::triggered, &commands,
                             [&form, name, command] { form.whenLineFree(name, command); });
    };
    connectCommand("New", [&commands] { commands.NewClick(); });
    connectCommand(RibbonId::kOpen, [&commands] { commands.LoadDrivefile1Click(); });
    connectCommand(RibbonId::kSave, [&commands] { commands.SaveFileClick(); });
    connectCommand("SaveButton", [&commands] { commands.SaveFileClick(); });
    connectCommand("Save", [&commands] { commands.SaveDriveFile1Click(); });
    connectCommand(RibbonId::kProjectInfo, [&commands] { commands.UserInformation1Click(); });
    connectCommand(RibbonId::kOpenPlcProject, [&commands] { commands.dxBarLargeButton8Click(); });
    connectCommand("dbbHelp_Docu1", [&commands] { commands.dbbHelp_Docu1Click(); });
    connectCommand("dbbHelp_Docu2", [&commands] { commands.dbbHelp_Docu2Click(); });

    const auto saveAsTabActive = [view, pages] { return view->currentTab() == pages->tabIndex(QStringLiteral("Save As")); };
    connectCommand("LoadBackupfile1", [&commands, view] {
        if (commands.LoadBackupfile1Click())
            view->hideView();
    });
    connectCommand("btnBrowsePath", [&commands, view, saveAsTabActive] {
        if (commands.btnBrowsePathClick(saveAsTabActive()))
            view->hideView();
    });

    // The galleries and the About tab exist once the backstage is first shown; until then the
    // recent lists live in the commands alone.
    pages->whenBuilt(&commands, [&commands, &form, pages, view, saveAsTabActive] {
        // Owned by the commands, so the galleries are followed as long as the lists exist.
        new RecentDocumentsGalleries(commands.recentDocuments(), pages->recentDocuments(), pages->recentPaths(),
                                     &commands);
        RecentDocumentsGalleries::SetLinks(view->tabPage(pages->tabIndex(QStringLiteral("About"))));
        QObject::connect(pages->recentDocuments(), &BackstageGallery::entryClicked, &commands,
                         [&commands, &form, pages, view](int row) {
                             const QString path = pages->recentDocuments()->entry(row).hint;
                             if (path.isEmpty())
                                 return;
                             form.whenLineFree("RecentDocument", [&commands, view, path] {
                                 commands.OpenFile(path);
                                 view->hideView();
                             });
                         });
        for (BackstageGallery *folders : {pages->recentPaths(), pages->currentFolder()}) {
            // The folder's open or save dialog waits for the line as the other file commands do.
            QObject::connect(folders, &BackstageGallery::entryClicked, &commands,
                             [&commands, &form, folders, view, saveAsTabActive](int row) {
                                 const QString path = folders->entry(row).hint;
                                 if (path.isEmpty())
                                     return;
                                 const bool saveAs = saveAsTabActive();
                                 form.whenLineFree("RecentFolder", [&commands, view, path, saveAs] {
                                     if (commands.bvgcRecentPathsItemClick(path, saveAs))
                                         view->hideView();
                                 });
                             });
        }
    });

    commands.LoadRecentDocuments(recentDocumentsFile);
}

} // namespace q740
