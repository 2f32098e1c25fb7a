#pragma once

// The parameter page's widgets: puts the group tree and the overview grid models into the main
// window's views, fills the panel above the grid (colour legend, search box with its clear button,
// Print, Preview and Edit) and forwards the views' events to ParameterOverviewController, whose
// signals it follows. The views stay owned by the window; this object owns the models.

#include "app/grid/ParameterOverviewController.h"
#include "platform/ClickRoute.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QWidget;

namespace q740 {

// The main window's widgets of the parameter page.
struct ParameterOverviewViews
{
    QTreeView *tree = nullptr;            // ParameterGroupTree
    QTableView *grid = nullptr;           // PRMGRID
    QWidget *modifiedPanel = nullptr;     // ModifiedPanel; its layout (or a new one) gets the panel's controls
    QWidget *reportSelection = nullptr;   // ReportSelection, hidden with the drive columns (may be null)
};

class ParameterOverview : public QObject
{
    Q_OBJECT

public:
    // prompt: the page's messages.
    explicit ParameterOverview(IPrompt &prompt, QObject *parent = nullptr);
    ~ParameterOverview() override;

    ParameterOverviewController &controller() { return m_controller; }

    // Connects the models to the views and builds the panel's controls. Call once.
    void attach(const ParameterOverviewViews &views);

    // The panel's controls (null before attach).
    QLineEdit *searchEdit() const { return m_searchEdit; }
    QToolButton *searchDeleteButton() const { return m_searchDelete; }
    QPushButton *editButton() const { return m_editButton; }
    QPushButton *printButton() const { return m_printButton; }
    QPushButton *previewButton() const { return m_previewButton; }
    // The grid's master view "Parameter Groups" with its one row "Q740 Parameters", which
    // expands to the parameters (the grid below it); null before attach.
    QTreeWidget *masterView() const { return m_master; }
    bool masterRowExpanded() const;

    // The commands of "&Print" and "&Preview"; each button stays disabled while its command is
    // empty.
    void setReportCommands(std::function<void()> print, std::function<void()> preview);
    // How "&Edit" and a row's double-click, which open the edit dialog, run: through the main
    // window's line clicks.
    void setClickRoute(ClickRoute::Route route) { m_route.set(std::move(route)); }

private:
    void attachTree(QTreeView *tree);
    void attachGrid(QTableView *grid);
    void buildMasterRow(QTableView *grid);
    void expandMasterRow();
    void buildPanel(QWidget *panel);
    void showDriveColumns(bool shown);
    void selectTreeNode(int stateIndex);
    void showSearchText(const QString &text);
    bool eventFilter(QObject *watched, QEvent *event) override;

    ParameterOverviewController m_controller;
    // The search dialog's text from one showing to the next (the program's own search window
    // keeps it when the main window puts that one in place).
    QString m_lastSearch;
    QPointer<QTreeView> m_tree;
    QPointer<QTableView> m_grid;
    QTreeWidget *m_master = nullptr;
    QWidget *m_detail = nullptr;
    QPointer<QWidget> m_reportSelection;
    QLineEdit *m_searchEdit = nullptr;
    QToolButton *m_searchDelete = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    QPushButton *m_editButton = nullptr;
    std::function<void()> m_print;
    std::function<void()> m_preview;
    ClickRoute m_route;
};

} // namespace q740
