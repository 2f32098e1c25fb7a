#pragma once

// The rows of MonitorTable, defined from the built-in table data: the placeholder row, then the
// nine register groups (MonitorGroups) with their signals, each bound to its monitor identities
// (1 to 77 of TDependencyIndex); and the list items of the list signals.
//
// A signal's register is not copied from the data: it follows from its group's first register
// and the signals before it that advance the register, as the drive reads them; the register the
// data states for each row must agree, or the build stops at that row.

#include "model/ParameterDefinitions.h"

// Step 5 of a build: resets the row counter, the register counter (62), the group number and the
// signal bindings (1 to 77), then defines every signal. False when a row failed.
bool DefineMonitorSignals(quint8 Mode);

// Fills Items (the ValueSTR of MonitorTable row Row) with the items of ListId, texts as they are
// and without a range check. A list signal whose kind has no items is a fault. EditType is not used.
bool DefineMonitorListTexts(DESC_REC &Items, TOscListId ListId, quint8 EditType, int Row);
// Value 0xFFFF stands for the value before + 1. Only a list signal takes items.
bool AddMonitorListItem(const QString &Text, quint16 Value, const QString &Ext, ListBuildState &State);
// Appends the plain text, enabled in every control mode; more than 80 items is a fault.
bool AddPlainListItem(DESC_REC &Items, const QString &Text, quint16 Value, const QString &Ext);
