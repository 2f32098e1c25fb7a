#pragma once

// Shared helpers of the parameter page tests: the model fixture's start values, services and
// number format with the main window marked ready, a small hand-built parameter table over
// several groups, and readers of what the grid shows.

#include "app/grid/ParameterOverviewController.h"
#include "model/ModelFixture.h"

#include <QList>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace q740::test {

using Grid = ParameterGridModel;
using Tree = ParameterGroupTreeModel;

// A parameter of the hand-built table.
struct ParamSpec
{
    char group = 'A';          // Menu: 'A' is group 00, 'B' group 01 ...
    const char *title = "";
    Currency value;            // the program value in every control-mode column
    Currency defaultValue;     // column 8
    Currency divisor = 1_cy;
    const char *unit = "";
    bool readOnly = false;
    int advanced = 0;
    std::array<bool, 4> modes{true, true, true, true};
    int onlyInVersion = -1;    // -1: every software version
};

class GridTest : public ModelTest
{
protected:
    GridTest()
    {
        mainFormState().MainFormReady = true;
    }

    // Appends a parameter the way the table builder numbers it: identifier "gg-ii", register
    // gg × 256 + ii, intTreeMainIndex counted over every group of the table.
    PRM_REC &addParam(const ParamSpec &shape)
    {
        RowSpec row;
        row.divisor = shape.divisor;
        row.unit = QString::fromLatin1(shape.unit);
        row.maximum = 60000_cy;
        row.value = shape.value;
        PRM_REC &record = addRow(params(), row);
        const int group = shape.group - 'A';
        const int index = m_groupCounts[group]++;
        record.Menu = QLatin1Char(shape.group);
        record.Menu_Sub = QLatin1Char('1');
        record.PRMNUM = quint16(index);
        record.PRMADDR = quint16(group * 256 + index);
        record.PARAMETER_ID = QString::asprintf("%.2d-%.2d", group, index);
        record.SaveId = record.PARAMETER_ID;
        record.Title = QString::fromLatin1(shape.title);
        record.Value_Index[kDefaultColumn] = shape.defaultValue;
        record.MONITOR_ONLY = shape.readOnly;
        record.ADVANCED = shape.advanced;
        record.Visible_M1 = {shape.modes[0], shape.modes[1], shape.modes[2], shape.modes[3], false};
        if (shape.onlyInVersion >= 0)
            record.FLASHNO_INDEX = FlashSetRange(shape.onlyInVersion, shape.onlyInVersion);
        if (shape.group != m_lastGroup) {
            m_lastGroup = shape.group;
            ++m_treeIndex;
        }
        record.intTreeMainIndex = m_treeIndex;
        return record;
    }

    // The table of most tests (rows 1 to 9):
    //   group 00 (A): 1 "Acceleration Time 1" 10.0 s (default 10.0), 2 "Deceleration Time 1" 12.5 s
    //                 (default 10.0), 3 "Output Current" read-only 4.2 A (default 0.0);
    //   group 01 (B): 4 "V/F Pattern" shown only in control mode 1;
    //   group 02 (C): 5 "Motor Rated Current" 3.0 A (default 3.0), 6 "Motor Poles" list 4 (default
    //                 4) with items 02:Two, 04:Four;
    //   group 03 (D): 7 "Factory Trim" advanced (factory mode only);
    //   group 04 (E): 8 "Pulse Input" only in software version 3;
    //   group 05 (F): 9 "Speed Search Level" 150 % (default 120).
    void buildSampleTable()
    {
        addParam({'A', "Acceleration Time 1", 10_cy, 10_cy, 10_cy, "s"});
        addParam({'A', "Deceleration Time 1", 12.5_cy, 10_cy, 10_cy, "s"});
        addParam({'A', "Output Current", 4.2_cy, 0_cy, 10_cy, "A", true});
        addParam({'B', "V/F Pattern", 1_cy, 1_cy, 1_cy, "", false, 0, {false, true, false, false}});
        addParam({'C', "Motor Rated Current", 3_cy, 3_cy, 10_cy, "A"});
        PRM_REC &poles = addParam({'C', "Motor Poles", 4_cy, 4_cy, 1_cy, ""});
        poles.EDIT_TYPE = PrmEditType::List;
        poles.ValueSTR.AddItem(QStringLiteral("02:Two"), 2, {true, true, true, true});
        poles.ValueSTR.AddItem(QStringLiteral("04:Four"), 4, {true, true, true, true});
        addParam({'D', "Factory Trim", 0_cy, 0_cy, 1_cy, "", false, 1});
        addParam({'E', "Pulse Input", 0_cy, 0_cy, 1_cy, "", false, 0, {true, true, true, true}, 3});
        addParam({'F', "Speed Search Level", 150_cy, 120_cy, 1_cy, "%"});
    }

    // The page under test: a bare controller here, the widgets' controller in the widget tests.
    virtual ParameterOverviewController &overview() { return m_overview; }
    Grid &grid() { return *overview().gridModel(); }
    Tree &tree() { return *overview().treeModel(); }

    // The table builder's refresh after a build.
    void afterTableBuild()
    {
        overview().Update_Parameter_Table(0, 1, 0, true);
        overview().Clear_drive_setting_overview();
        overview().Initialize_parameter_tree();
    }

    QList<int> shown() { return overview().shownRows(); }

    // The row of the filter (the grid's view) that shows a table row; -1 when hidden.
    int filterRowOf(int tableRow) { return int(overview().shownRows().indexOf(tableRow)); }

    QString cell(int tableRow, Grid::Column column) { return grid().text(grid().gridRowOf(tableRow), column); }

    QVariant role(int tableRow, Grid::Column column, int role)
    {
        return grid().index(grid().gridRowOf(tableRow), column).data(role);
    }

    // The captions of the tree's group nodes, with the root first and "Modified" last.
    QStringList treeCaptions()
    {
        QStringList captions;
        const QModelIndex root = tree().rootIndex();
        captions << root.data().toString();
        for (int i = 0; i < tree().rowCount(root); ++i)
            captions << tree().index(i, 0, root).data().toString();
        return captions;
    }

    int stateOfCaption(const QString &caption)
    {
        const QModelIndex root = tree().rootIndex();
        if (root.data().toString() == caption)
            return Tree::kRootStateIndex;
        for (int i = 0; i < tree().rowCount(root); ++i) {
            const QModelIndex node = tree().index(i, 0, root);
            if (node.data().toString() == caption)
                return Tree::stateIndexOf(node);
        }
        return Tree::kNoStateIndex;
    }

    void selectNode(const QString &caption)
    {
        const int state = stateOfCaption(caption);
        ASSERT_NE(state, Tree::kNoStateIndex) << caption.toStdString();
        overview().treeNodeSelected(state);
        overview().ParameterGroupTreeClick();
    }

private:
    ParameterOverviewController m_overview{m_prompt};
    std::array<int, 26> m_groupCounts{};
    char m_lastGroup = 0;
    int m_treeIndex = 0;
};

} // namespace q740::test
