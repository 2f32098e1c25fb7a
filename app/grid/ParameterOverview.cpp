#include "app/grid/ParameterOverview.h"

#include "app/dialogs/TSearchIt.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace q740 {

namespace {

using Grid = ParameterGridModel;
using Tree = ParameterGroupTreeModel;

// "#" is the filter's wildcard and "_" is refused for the same reason: neither can be typed or
// pasted into the search box. A text the page puts there itself (a search from the search dialog)
// keeps them.
class SearchTextValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        for (qsizetype i = input.size() - 1; i >= 0; --i) {
            if (input[i] == QLatin1Char('#') || input[i] == QLatin1Char('_')) {
                input.remove(i, 1);
                if (i < pos)
                    --pos;
            }
        }
        return Acceptable;
    }
};

// The grid's master view: one row whose details are the grid below it, not child rows. A tree
// draws no expander for an open row without children, so this one draws it, and a click on it
// opens or closes the row as on any expander; the keys work as in any tree.
class MasterRowView : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

protected:
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        QStyleOption option;
        option.initFrom(this);
        option.rect = QRect(rect.right() - indentation() + 1, rect.top(), indentation(), rect.height());
        option.state = QStyle::State_Item | QStyle::State_Children
            | (isExpanded(index) ? QStyle::State_Open : QStyle::State_None)
            | (isEnabled() ? QStyle::State_Enabled : QStyle::State_None);
        style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, this);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        const QPoint at = event->position().toPoint();
        const QModelIndex index = indexAt(at);
        if (index.isValid() && at.x() < visualRect(index).left()) {
            setExpanded(index, !isExpanded(index));
            return;
        }
        QTreeWidget::mousePressEvent(event);
    }
};

QLabel *legendSwatch(const QString &text, const QColor &background, const QColor &ink, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid #909090;"
                                        " padding: 1px 8px; }")
                             .arg(background.name(), ink.name()));
    return label;
}

} // namespace

ParameterOverview::ParameterOverview(IPrompt &prompt, QObject *parent) : QObject(parent), m_controller(prompt)
{
    ParameterOverviewController::Hooks hooks;
    hooks.runSearchDialog = [this] {
        TSearchIt dialog(m_grid ? m_grid->window() : nullptr);
        dialog.setSearchText(m_lastSearch);
        const std::optional<QString> asked = dialog.Ask();
        m_lastSearch = dialog.SearchText();
        return asked;
    };
    m_controller.setHooks(hooks);
}

ParameterOverview::~ParameterOverview()
{
    // The views may outlive this object; they must not keep pointers to its models.
    if (m_tree && m_tree->model() == m_controller.treeModel())
        m_tree->setModel(nullptr);
    if (m_grid && m_grid->model() == m_controller.filterModel())
        m_grid->setModel(nullptr);
}

void ParameterOverview::attach(const ParameterOverviewViews &views)
{
    m_reportSelection = views.reportSelection;
    if (views.tree)
        attachTree(views.tree);
    if (views.grid)
        attachGrid(views.grid);
    if (views.modifiedPanel)
        buildPanel(views.modifiedPanel);

    connect(&m_controller, &ParameterOverviewController::treeNodeSelectionRequested, this,
            &ParameterOverview::selectTreeNode);
    connect(&m_controller, &ParameterOverviewController::driveColumnsShownChanged, this,
            &ParameterOverview::showDriveColumns);
    connect(&m_controller, &ParameterOverviewController::reportPanelHidden, this, [this] {
        if (m_reportSelection)
            m_reportSelection->hide();
    });
    connect(&m_controller, &ParameterOverviewController::searchTextRequested, this,
            &ParameterOverview::showSearchText);
}

void ParameterOverview::attachTree(QTreeView *tree)
{
    m_tree = tree;
    tree->setModel(m_controller.treeModel());
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // The chosen group stays marked while the user works in the grid.
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    tree->setPalette(palette);

    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { m_controller.treeNodeSelected(Tree::stateIndexOf(current)); });
    connect(tree, &QAbstractItemView::clicked, &m_controller, &ParameterOverviewController::ParameterGroupTreeClick);
    connect(m_controller.treeModel(), &QAbstractItemModel::modelReset, tree, [tree] { tree->expandAll(); });
}

void ParameterOverview::attachGrid(QTableView *grid)
{
    m_grid = grid;
    grid->setModel(m_controller.filterModel());
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setWordWrap(false);
    grid->setSortingEnabled(false);
    // Tab goes on to the panel's Edit and Search instead of walking the cells.
    grid->setTabKeyNavigation(false);
    // The focused row stays marked while the user works in the panel.
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    grid->setPalette(palette);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    buildMasterRow(grid);

    // The grid fits its width: the texts share what the short columns leave.
    QHeaderView *header = grid->horizontalHeader();
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    for (int column = 0; column < Grid::ColumnCount; ++column) {
        grid->setColumnHidden(column, Grid::isHelperColumn(column));
        const bool text = column == Grid::Title || column == Grid::Description || column == Grid::Description2;
        header->setSectionResizeMode(column, text ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }
    showDriveColumns(m_controller.driveColumnsShown());

    // A rebuild while the page is off screen leaves the grid's rows to be rebuilt when it is
    // shown: the Show event comes before the first paint.
    ParameterOverviewController::Hooks hooks = m_controller.hooks();
    // The master row stands for the page: its grid is kept filled while the row is collapsed.
    hooks.pageOnScreen = [this] { return m_master ? m_master->isVisible() : m_grid && m_grid->isVisible(); };
    m_controller.setHooks(std::move(hooks));
    grid->installEventFilter(this);
    if (m_master)
        m_master->installEventFilter(this);
    // Every fill and refresh of the grid ends with the master row expanded.
    connect(&m_controller, &ParameterOverviewController::parameterTableUpdated, this,
            &ParameterOverview::expandMasterRow);

    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_controller.ParameterFocusedRecordChanged(current.row()); });
    connect(grid, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { m_controller.ParameterCellClick(index.row()); });
    // Double-click and Enter alike.
    connect(grid, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) {
                const int row = index.row();
                m_route.run("EditParameterRow", [this, row] { m_controller.ParameterCellDblClick(row); });
            });
}

void ParameterOverview::buildMasterRow(QTableView *grid)
{
    // The grid is the detail of one master row. The master is a one-row tree above it; the grid
    // keeps its own keys and selection, and only collapsing the row hides it.
    QWidget *parent = grid->parentWidget();
    auto *parentLayout = parent ? qobject_cast<QBoxLayout *>(parent->layout()) : nullptr;
    if (!parentLayout || parentLayout->indexOf(grid) < 0)
        return;
    const int at = parentLayout->indexOf(grid);
    const int stretch = parentLayout->stretch(at);
    parentLayout->removeWidget(grid);

    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("ParameterMasterDetail"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_master = new MasterRowView(page);
    m_master->setObjectName(QStringLiteral("ParameterGroup"));
    m_master->setColumnCount(1);
    m_master->setHeaderLabels({tr("Parameter Groups")});
    m_master->headerItem()->setData(0, Qt::UserRole, QStringLiteral("GroupName"));
    m_master->setRootIsDecorated(true);
    // Nothing to choose in it: unmarked, its expander shows, and the keys still open and close it.
    m_master->setSelectionMode(QAbstractItemView::NoSelection);
    m_master->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_master->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_master->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *row = new QTreeWidgetItem(m_master, {tr("Q740 Parameters")});
    // The row's details are the grid, not child rows: it shows its expander all the same.
    row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    m_master->setCurrentItem(row);
    const int rowHeight = std::max(m_master->sizeHintForRow(0), m_master->fontMetrics().height() + 6);
    m_master->setFixedHeight(m_master->header()->sizeHint().height() + rowHeight + 2 * m_master->frameWidth());
    layout->addWidget(m_master);

    m_detail = new QWidget(page);
    m_detail->setObjectName(QStringLiteral("ParameterDetail"));
    auto *detailLayout = new QVBoxLayout(m_detail);
    // Set in under the master row as a detail level is.
    detailLayout->setContentsMargins(m_master->indentation(), 0, 0, 0);
    grid->setParent(m_detail);
    detailLayout->addWidget(grid);
    layout->addWidget(m_detail, 1);
    layout->addStretch(0);
    parentLayout->insertWidget(at, page, stretch);
    grid->show();

    connect(m_master, &QTreeWidget::itemExpanded, m_detail, [this] { m_detail->show(); });
    connect(m_master, &QTreeWidget::itemCollapsed, m_detail, [this] { m_detail->hide(); });
    m_master->expandItem(row);
}

bool ParameterOverview::masterRowExpanded() const
{
    return m_master && m_master->topLevelItemCount() == 1 && m_master->topLevelItem(0)->isExpanded();
}

void ParameterOverview::expandMasterRow()
{
    if (m_master && m_master->topLevelItemCount() == 1)
        m_master->expandItem(m_master->topLevelItem(0));
}

void ParameterOverview::buildPanel(QWidget *panel)
{
    auto *layout = qobject_cast<QBoxLayout *>(panel->layout());
    if (!layout)
        layout = new QHBoxLayout(panel);

    layout->addWidget(new QLabel(tr("Setting Modified:"), panel));
    layout->addWidget(legendSwatch(tr("Drive"), Grid::kDriveDifferentBackground, Grid::kDriveDifferentText, panel));
    layout->addWidget(legendSwatch(tr("Default"), Grid::kModifiedBackground, Grid::kModifiedText, panel));
    layout->addSpacing(16);

    auto *searchLabel = new QLabel(tr("Search:"), panel);
    layout->addWidget(searchLabel);
    m_searchEdit = new QLineEdit(panel);
    m_searchEdit->setObjectName(QStringLiteral("SearchEdit"));
    m_searchEdit->setValidator(new SearchTextValidator(m_searchEdit));
    m_searchEdit->setMinimumWidth(180);
    m_searchEdit->installEventFilter(this);
    searchLabel->setBuddy(m_searchEdit);
    layout->addWidget(m_searchEdit);
    m_searchDelete = new QToolButton(panel);
    m_searchDelete->setObjectName(QStringLiteral("btnSearchDelete"));
    // The style finds this icon through the icon theme and the image-format plugins, which costs
    // the start-up tens of milliseconds for a page that is not shown then: it is set when the
    // button is first shown.
    m_searchDelete->installEventFilter(this);
    m_searchDelete->setToolTip(tr("Clear search"));
    m_searchDelete->setAutoRaise(true);
    layout->addWidget(m_searchDelete);
    layout->addStretch(1);

    m_printButton = new QPushButton(tr("&Print"), panel);
    m_printButton->setObjectName(QStringLiteral("btnPrint"));
    m_previewButton = new QPushButton(tr("&Preview"), panel);
    m_previewButton->setObjectName(QStringLiteral("btnPreview"));
    m_editButton = new QPushButton(tr("&Edit"), panel);
    m_editButton->setObjectName(QStringLiteral("Edit_Parameter"));
    m_editButton->setToolTip(tr("Edit selected parameter"));
    m_editButton->setEnabled(m_controller.editEnabled());
    for (QPushButton *button : {m_printButton, m_previewButton, m_editButton}) {
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    setReportCommands(m_print, m_preview);

    connect(m_searchEdit, &QLineEdit::textChanged, &m_controller,
            &ParameterOverviewController::SearchEditPropertiesChange);
    connect(m_searchDelete, &QToolButton::clicked, &m_controller, &ParameterOverviewController::btnSearchDeleteClick);
    connect(m_editButton, &QPushButton::clicked, &m_controller,
            [this] { m_route.run("EditParameter", [this] { m_controller.Edit_ParameterClick(); }); });
    connect(&m_controller, &ParameterOverviewController::editEnabledChanged, m_editButton, &QWidget::setEnabled);
    connect(m_printButton, &QPushButton::clicked, this, [this] {
        if (m_print)
            m_print();
    });
    connect(m_previewButton, &QPushButton::clicked, this, [this] {
        if (m_preview)
            m_preview();
    });
}

void ParameterOverview::setReportCommands(std::function<void()> print, std::function<void()> preview)
{
    m_print = std::move(print);
    m_preview = std::move(preview);
    if (m_printButton)
        m_printButton->setEnabled(bool(m_print));
    if (m_previewButton)
        m_previewButton->setEnabled(bool(m_preview));
}

bool ParameterOverview::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_grid || watched == m_master) && event->type() == QEvent::Show)
        m_controller.ensureFresh();
    if (watched == m_searchDelete && event->type() == QEvent::Show && m_searchDelete->icon().isNull())
        m_searchDelete->setIcon(m_searchDelete->style()->standardIcon(QStyle::SP_LineEditClearButton));
    if (watched == m_searchEdit) {
        if (event->type() == QEvent::MouseButtonPress)
            m_controller.SearchEditClick();
        else if (event->type() == QEvent::FocusOut)
            m_controller.SearchEditExit();
    }
    return QObject::eventFilter(watched, event);
}

void ParameterOverview::showDriveColumns(bool shown)
{
    if (!m_grid)
        return;
    for (int column = 0; column < Grid::ColumnCount; ++column) {
        if (Grid::isDriveColumn(column))
            m_grid->setColumnHidden(column, !shown);
    }
}

void ParameterOverview::selectTreeNode(int stateIndex)
{
    if (!m_tree)
        return;
    const QModelIndex index = m_controller.treeModel()->indexOfState(stateIndex);
    if (!index.isValid())
        return;
    m_tree->expand(m_controller.treeModel()->rootIndex());
    m_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_tree->scrollTo(index);
}

void ParameterOverview::showSearchText(const QString &text)
{
    if (!m_searchEdit || m_searchEdit->text() == text)
        return;
    // The controller has applied the text already; the box only shows it.
    const QSignalBlocker blocker(m_searchEdit);
    m_searchEdit->setText(text);
}

} // namespace q740
