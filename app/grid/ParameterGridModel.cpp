/*
 * Builds the overview grid from the global parameter table: overviewRows picks the rows
 * isOverviewRow accepts, buildEntry turns each into an Entry holding every column's text and the
 * helper flags, and data serves those stored texts along with the tooltips, colours and the two
 * custom roles. refill replaces all entries in a model reset. refreshFlagged and refreshTableRows
 * rebuild single entries in place and report them through emitRowsChanged. The records'
 * Refresh_Prm flags are the shared state: rebuilding a shown row clears its flag, so a later
 * refreshFlagged rebuilds only the rows marked since then.
 */
#include "app/grid/ParameterGridModel.h"

#include "model/RangeEstimate.h"
#include "model/VarDrive.h"
#include "model/VarDriveDisplay.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"

#include <QBrush>

#include <algorithm>

namespace q740 {

namespace {

struct ColumnInfo
{
    const char *name;
    const char *caption; // empty for helper columns
};

// columnName and columnCaption index this by the Column value, so the entries must stay in the
// enum's order; an empty caption is what makes a column a helper column.
constexpr ColumnInfo kColumns[ParameterGridModel::ColumnCount] = {
    {"ParameterNumber", "No."},
    {"PrmAddressInfo", ""},
    {"Title", "Parameter"},
    {"WORKVALUE", "Program Setting"},
    {"DriveSetting", "Drive Setting"},
    {"Description", "Info (Program)"},
    {"Description2", "Info (Drive)"},
    {"DEFAULTSETTING", "Default"},
    {"PRMNUM", ""},
    {"PRMSEARCH", ""},
    {"MODIFIED_FLAG_PRM_DEF", ""},
    {"MODIFIED_FLAG_DRV_DEF", ""},
    {"MODIFIED_FLAG_PRM_DRV", ""},
    {"PRMDISPLAYFLAG", ""},
    {"TreeGroupIndex", ""},
    {"TreeSubGroupIndex", ""},
};

// The helper flag cells hold the text "1" or "0", and the filter and the colours compare them with
// "1".
QString flag(bool set)
{
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

PrmTable &parameterTable()
{
    return Tables().ParameterTable;
}

} // namespace

const QColor ParameterGridModel::kModifiedBackground(0xD6, 0x1F, 0x1F);
const QColor ParameterGridModel::kModifiedText(Qt::white);
const QColor ParameterGridModel::kDriveDifferentBackground(0xFF, 0xE6, 0x1A);
const QColor ParameterGridModel::kDriveDifferentText(Qt::black);
const QColor ParameterGridModel::kReadOnlyText(0x80, 0x80, 0x80);

ParameterGridModel::ParameterGridModel(QObject *parent) : QAbstractTableModel(parent) {}

QString ParameterGridModel::columnName(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kColumns[column].name) : QString();
}

QString ParameterGridModel::columnCaption(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kColumns[column].caption) : QString();
}

bool ParameterGridModel::isHelperColumn(int column)
{
    // An out-of-range column has no caption either, so it also counts as a helper column.
    return columnCaption(column).isEmpty();
}

bool ParameterGridModel::isDriveColumn(int column)
{
    return column == DriveSetting || column == Description2;
}

bool ParameterGridModel::isOverviewRow(const PrmTable &table, int row)
{
    // A row the table does not have gives a null record and is not shown.
    const PRM_REC *record = table.row(row);
    return record && !record->IsContinuation
        && IsParameterVisible(table, row, driveState().ControlModeColumn, 2);
}

int ParameterGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int ParameterGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ParameterGridModel::data(const QModelIndex &index, int role) const
{
    // An index outside the entries gives an empty QVariant rather than reading past the vector.
    if (!index.isValid() || index.row() >= int(m_entries.size()) || index.column() >= ColumnCount)
        return {};
    const Entry &entry = m_entries[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return entry.cells[size_t(index.column())];
    case Qt::ToolTipRole: {
        const int column = index.column();
        // Only the three value columns get the hint: the tooltip is the cell text, a line break,
        // then the hint; other cells show their text alone.
        const bool value = column == WORKVALUE || column == DriveSetting || column == DEFAULTSETTING;
        if (value && !entry.rangeHint.isEmpty())
            return entry.cells[size_t(column)] + QLatin1Char('\n') + entry.rangeHint;
        return entry.cells[size_t(column)];
    }
    case Qt::BackgroundRole:
        return background(entry, index.column());
    case Qt::ForegroundRole:
        return foreground(entry, index.column());
    case TableRowRole:
        return entry.tableRow;
    case GroupKeyRole:
        return entry.groupKey;
    default:
        return {};
    }
}

QVariant ParameterGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString caption = columnCaption(section);
    // A helper column has no caption, so its header shows its name instead, for example
    // "PRMSEARCH".
    return caption.isEmpty() ? columnName(section) : caption;
}

// The cell colours, in order: a program value that differs from the default is red with white
// text; a drive value whose text differs from the program value's is yellow with black text.
QVariant ParameterGridModel::background(const Entry &entry, int column) const
{
    // These are text comparisons of the stored cells, so two values that print differently count
    // as different.
    if (column == WORKVALUE && entry.cells[MODIFIED_FLAG_PRM_DEF] == QLatin1String("1"))
        return QBrush(kModifiedBackground);
    if (column == DriveSetting && entry.cells[WORKVALUE] != entry.cells[DriveSetting])
        return QBrush(kDriveDifferentBackground);
    return {};
}

// Read-only parameters show their number, value and title in grey (white on a red cell).
QVariant ParameterGridModel::foreground(const Entry &entry, int column) const
{
    const bool red = column == WORKVALUE && entry.cells[MODIFIED_FLAG_PRM_DEF] == QLatin1String("1");
    if (entry.readOnly && (column == ParameterNumber || column == WORKVALUE))
        return QBrush(red ? kModifiedText : kReadOnlyText);
    if (entry.readOnly && column == Title)
        return QBrush(kReadOnlyText);
    if (red)
        return QBrush(kModifiedText);
    if (column == DriveSetting && entry.cells[WORKVALUE] != entry.cells[DriveSetting])
        return QBrush(kDriveDifferentText);
    return {};
}

// The record must exist: refill passes rows from overviewRows, and refreshTableRows checks the row
// before it calls this.
ParameterGridModel::Entry ParameterGridModel::buildEntry(const PrmTable &table, int row)
{
    const PRM_REC &record = *table.row(row);
    parameter_info program;
    parameter_info drive;
    parameter_info defaults;
    // The same record is read from the active, drive and default value sets, and the value cells
    // and modified flags compare the three shown texts.
    BuildParameterInfo(record, pivActive, program);
    BuildParameterInfo(record, pivDrive, drive);
    BuildParameterInfo(record, pivDefault, defaults);

    Entry entry;
    entry.tableRow = row;
    // The key is built the same way in the group tree's rebuild, so GroupKeyRole values match the
    // tree nodes' keys.
    entry.groupKey = (QString(record.Menu) + record.Menu_Sub).toUpper();
    entry.readOnly = record.MONITOR_ONLY;

    const QString programText = ShownValueText(program);
    const QString driveText = ShownValueText(drive);
    const QString defaultText = ShownValueText(defaults);

    auto &cells = entry.cells;
    cells[ParameterNumber] = program.Prm_Number;
    cells[PrmAddressInfo] = program.Prm_Addr;
    cells[Title] = program.Prm_Title;
    cells[WORKVALUE] = programText;
    cells[DriveSetting] = driveText;
    cells[Description] = program.Prm_Info;
    cells[Description2] = drive.Prm_Info;
    // A read-only row shows "--" as its default, and its three modified flags are always "0", so
    // it is never coloured red and never shows under Modified.
    cells[DEFAULTSETTING] = entry.readOnly ? QStringLiteral("--") : defaultText;
    cells[PRMNUM] = QString::number(row);
    // The search text joins the number, title, program value and info with spaces, so a search can
    // match any of them.
    cells[PRMSEARCH] = QStringList{program.Prm_Number, program.Prm_Title, programText, program.Prm_Info}.join(
        QLatin1Char(' '));
    cells[MODIFIED_FLAG_PRM_DEF] = flag(!entry.readOnly && programText != defaultText);
    cells[MODIFIED_FLAG_DRV_DEF] = flag(!entry.readOnly && driveText != defaultText);
    cells[MODIFIED_FLAG_PRM_DRV] = flag(!entry.readOnly && programText != driveText);
    cells[PRMDISPLAYFLAG] = QString::number(program.Prm_Display);
    cells[TreeGroupIndex] = QString::number(record.intTreeMainIndex);
    // The subgroup cell repeats the group index.
    cells[TreeSubGroupIndex] = cells[TreeGroupIndex];
    // The hint is only looked up for editable rows that are not read-only; an empty range text
    // leaves rangeHint empty and the tooltip shows no range line.
    if (!entry.readOnly && IsEditableParameter(table, row)) {
        const QString range = RangeHintText(table, row, driveState().ControlModeColumn);
        if (!range.isEmpty())
            entry.rangeHint = QStringLiteral("Range: ") + range;
    }
    return entry;
}

std::vector<int> ParameterGridModel::overviewRows() const
{
    const PrmTable &table = parameterTable();
    std::vector<int> rows;
    rows.reserve(size_t(std::max(table.count(), 0)));
    // Table rows are numbered from 1 to count inclusive.
    for (int row = 1; row <= table.count(); ++row) {
        if (isOverviewRow(table, row))
            rows.push_back(row);
    }
    return rows;
}

void ParameterGridModel::refill()
{
    PrmTable &table = parameterTable();
    const std::vector<int> rows = overviewRows();
    beginResetModel();
    m_entries.clear();
    // Entries are large: growing the vector row by row would move them again and again.
    m_entries.reserve(rows.size());
    for (const int row : rows) {
        m_entries.push_back(buildEntry(table, row));
        table.row(row)->Refresh_Prm = false;
    }
    endResetModel();
}

int ParameterGridModel::refreshFlagged()
{
    PrmTable &table = parameterTable();
    const std::vector<int> rows = overviewRows();
    // The lengths and each table row must match; a row added, dropped or moved by another control
    // mode makes the lists differ, and the grid is refilled.
    const bool sameRows = std::equal(rows.begin(), rows.end(), m_entries.begin(), m_entries.end(),
                                     [](int row, const Entry &entry) { return row == entry.tableRow; });
    if (!sameRows) {
        refill();
        return rowCount();
    }

    // A wider value keeps its upper parts on continuation rows that the grid does not show; a
    // change there redraws the value's first row.
    std::vector<int> changed;
    // shownRow is the grid row of the latest first row, or -1 when that row is not shown;
    // continuation rows keep it. Example: table row 5 is grid row 2 and row 6 continues it, so a
    // flag on row 6 rebuilds grid row 2.
    int shownRow = -1;
    // next walks m_entries in step with the table, which works because both are in table order.
    size_t next = 0;
    for (int row = 1; row <= table.count(); ++row) {
        PRM_REC *record = table.row(row);
        if (!record)
            continue;
        if (!record->IsContinuation)
            shownRow = next < m_entries.size() && m_entries[next].tableRow == row ? int(next++) : -1;
        // The flags of rows not on display are left set.
        if (shownRow < 0 || !record->Refresh_Prm)
            continue;
        record->Refresh_Prm = false;
        // A value row and its continuations come one after another, so checking only the last
        // entry keeps each grid row in the list once.
        if (changed.empty() || changed.back() != shownRow)
            changed.push_back(shownRow);
    }
    for (const int gridRow : changed)
        m_entries[size_t(gridRow)] = buildEntry(table, m_entries[size_t(gridRow)].tableRow);
    const int count = int(changed.size());
    emitRowsChanged(std::move(changed));
    return count;
}

void ParameterGridModel::refreshTableRows(const QList<int> &tableRows)
{
    std::vector<int> changed;
    for (const int row : tableRows) {
        const int gridRow = gridRowOf(row);
        if (gridRow >= 0)
            changed.push_back(gridRow);
    }
    // Sorting and removing duplicates rebuilds a grid row once even when it is named twice.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    PrmTable &table = parameterTable();
    for (const int gridRow : changed) {
        const int row = m_entries[size_t(gridRow)].tableRow;
        // The rows on display may outlive a table that was emptied meanwhile.
        if (!table.row(row))
            continue;
        m_entries[size_t(gridRow)] = buildEntry(table, row);
        // Clearing the flag keeps the next refreshFlagged from rebuilding this row again.
        table.row(row)->Refresh_Prm = false;
    }
    emitRowsChanged(std::move(changed));
}

void ParameterGridModel::emitRowsChanged(std::vector<int> gridRows)
{
    // Adjacent grid rows are merged into runs, each reported across all columns: rows 3, 4, 5 and
    // 9 give dataChanged for 3 to 5 and for 9 to 9. An empty list emits nothing.
    std::sort(gridRows.begin(), gridRows.end());
    size_t i = 0;
    while (i < gridRows.size()) {
        size_t j = i;
        while (j + 1 < gridRows.size() && gridRows[j + 1] == gridRows[j] + 1)
            ++j;
        emit dataChanged(index(gridRows[i], 0), index(gridRows[j], ColumnCount - 1));
        i = j + 1;
    }
}

int ParameterGridModel::gridRowOf(int tableRow) const
{
    // Entries are in table order.
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), tableRow,
                                     [](const Entry &entry, int row) { return entry.tableRow < row; });
    // lower_bound needs the entries in ascending table-row order, which overviewRows gives. For
    // table rows 2, 7 and 9, asking for 7 gives grid row 1, and asking for 8 lands on row 9 and
    // gives -1.
    return it != m_entries.end() && it->tableRow == tableRow ? int(it - m_entries.begin()) : -1;
}

int ParameterGridModel::tableRowOf(int gridRow) const
{
    return gridRow >= 0 && gridRow < int(m_entries.size()) ? m_entries[size_t(gridRow)].tableRow : -1;
}

QString ParameterGridModel::groupKeyOf(int gridRow) const
{
    return gridRow >= 0 && gridRow < int(m_entries.size()) ? m_entries[size_t(gridRow)].groupKey : QString();
}

QString ParameterGridModel::text(int gridRow, Column column) const
{
    if (gridRow < 0 || gridRow >= int(m_entries.size()) || column < 0 || column >= ColumnCount)
        return {};
    // Out-of-range rows or columns give an empty string.
    return m_entries[size_t(gridRow)].cells[size_t(column)];
}

} // namespace q740
