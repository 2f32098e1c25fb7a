#pragma once

// The rows of ParameterTable for the current drive selection, defined from the built-in table
// data, and the list items of the list parameters.
//
// Every data row becomes one call of the definition routine of its edit type (number, list, pump
// pressure, alternation time, pressure setting, time of day, date), with the version branches of
// the selected software-version index applied and the per-model values taken at the selected
// model; the routines hand each row to AddParameterEx, so every check of the builder runs on every
// row. A row that binds dependency indexes is followed by BindDependency; a later binding of the
// same index wins.

#include "model/TableBuilder.h"

// Step 2 of a build: resets the group keys, the row counter and the parameter bindings (78 to
// 153), then defines every row in order. False when a row failed (the fault is kept).
bool DefineDefaultParameters(quint8 Mode);
// Binds each member 78 to 153 of Set, in ascending order, to the row defined last.
void BindDependency(const DependencyIndexSet &Set);

// The state of one list being filled: its items, its row and the value of the item before.
struct ListBuildState
{
    DESC_REC *Items = nullptr;
    int Row = 0;
    quint16 Previous = 0;
};

// Fills Items (the ValueSTR of ParameterTable row Row) with the items of ListId for the selected
// software version that lie in the row's range in the active control-mode column. A list row whose
// kind has no items in any version is a fault; one whose items all fall outside the version or
// range simply gets none. EditType is not used.
bool DefineParameterListTexts(DESC_REC &Items, TPrmListId ListId, quint8 EditType, int Row);
// Value 0xFFFF stands for the value before + 1; the value becomes the value before whether or not
// the item is added. Only a list row takes items.
bool AddRangedListItem(const QString &Text, quint16 Value, int UnitCode, ListBuildState &State);
// Appends "%.2d:%s" of Value and Text; more than 80 items is a fault.
bool AddListItem(DESC_REC &Items, const QString &Text, const std::array<bool, 4> &Enabled, int UnitCode,
                 const QString &Ext, quint16 Value);
