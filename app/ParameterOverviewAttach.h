#pragma once

// Puts the parameter page's models and panel into the main window and connects the window's
// commands "Parameters", "Modified Parameters" and "Search" to the page. Header only, so the
// page's library does not depend on the window's.

#include "app/MainForm.h"
#include "app/grid/ParameterOverview.h"

#include <QAction>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>

namespace q740 {

inline void attachParameterOverview(ParameterOverview &overview, MainForm &form)
{
    overview.attach({form.parameterGroupTree(), form.parameterGrid(), form.modifiedPanel(), form.reportSelection()});

    overview.setClickRoute(
        [&form](const char *name, const std::function<void()> &handler) { form.whenLineFree(name, handler); });
    ParameterOverviewController &controller = overview.controller();
    ParameterOverviewController::Hooks hooks = controller.hooks();
    hooks.showParameterScreen = [&form] { form.ShowParameterScreen(); };
    controller.setHooks(std::move(hooks));

    const auto connectCommand = [&](const char *name, void (ParameterOverviewController::*command)()) {
        if (QAction *action = form.action(QString::fromLatin1(name)))
            QObject::connect(action, &QAction::triggered, &controller, command);
    };
    connectCommand("btnParameterOverview", &ParameterOverviewController::MemorySettings1Click);
    connectCommand("ModifiedParameters", &ParameterOverviewController::ModifiedParametersClick);
    // The search dialog opens after the step on the line when one is on it.
    if (QAction *action = form.action(QStringLiteral("Search"))) {
        QObject::connect(action, &QAction::triggered, &controller, [&form, &controller] {
            form.whenLineFree("Search", [&controller] { controller.searchClick(); });
        });
    }
}

} // namespace q740
