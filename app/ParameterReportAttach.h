#pragma once

// Puts the parameter report into the main window: the report panel's pages, the grid panel's
// "&Print" and "&Preview", the ribbon's "&Export" and "E-&mail" and the backstage "&Print".
// Header only, so the report's library does not depend on the window's.

#include "app/MainForm.h"
#include "app/grid/ParameterOverview.h"
#include "app/report/ParameterReport.h"
#include "app/report/ParameterReportCommands.h"
#include "model/VarDriveState.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

namespace q740 {

// link: the session's link state (the drive the last comparison read).
inline void attachParameterReport(ParameterReportCommands &report, MainForm &form, ParameterOverview *overview,
                                  const LinkState &link)
{
    report.attachPanel(form.reportSelection());
    report.setClickRoute(
        [&form](const char *name, const std::function<void()> &handler) { form.whenLineFree(name, handler); });

    ParameterReportCommands::Hooks hooks;
    hooks.showParameterScreen = [&form] { form.ShowParameterScreen(); };
    if (overview)
        hooks.searchText = [overview] { return overview->controller().searchText(); };
    hooks.infoLines = [] { return projectInfoLines(); };
    hooks.comparedDrive = [&link] {
        return ComparedDrive::of(link.ScannedModelCode, link.ScannedSoftwareNumber);
    };
    report.setHooks(std::move(hooks));

    // Where a finished export or print to a file went, in the status bar (no message box); a failed
    // one clears it, so it never reads as written.
    if (QStatusBar *bar = form.statusBar()) {
        auto *written = new QLabel(bar);
        written->setObjectName(QStringLiteral("OutputStatus"));
        written->setTextFormat(Qt::PlainText);
        bar->addWidget(written, 1);
        const auto show = [written](const QString &text) {
            written->setText(text);
            written->setToolTip(text);
        };
        QObject::connect(&report, &ParameterReportCommands::outputWritten, written, show);
        QObject::connect(&report, &ParameterReportCommands::outputFailed, written, [show] { show(QString()); });
    }

    // The report's commands open the print, export and mail dialogs: after the step on the line
    // when one is on it, as the window's other clicks.
    if (overview) {
        overview->setReportCommands(
            [&form, &report] { form.whenLineFree("ReportPrint", [&report] { report.print_reportClick(); }); },
            [&form, &report] { form.whenLineFree("ReportPreview", [&report] { report.Preview_reportClick(); }); });
    }
    if (QAction *action = form.action(QStringLiteral("btnExport"))) {
        QObject::connect(action, &QAction::triggered, &report,
                         [&form, &report] { form.whenLineFree("btnExport", [&report] { report.btnExportClick(); }); });
    }
    if (QAction *action = form.action(QStringLiteral("btnEmail"))) {
        QObject::connect(action, &QAction::triggered, &report,
                         [&form, &report] { form.whenLineFree("btnEmail", [&report] { report.btnEmailClick(); }); });
    }
    if (QAction *action = form.action(QStringLiteral("PrintButton"))) {
        QObject::connect(action, &QAction::triggered, &report, [&form, &report] {
            form.hideBackstage();
            form.whenLineFree("PrintButton", [&report] { report.print_reportClick(); });
        });
    }
}

} // namespace q740
