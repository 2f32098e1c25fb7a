#pragma once

// The display record of one parameter for the overview grid and the parameter report: identifier,
// title, address, the value text of the requested value column, unit, range texts, the matching
// list item and the text that the grid's search runs over. Needs no widgets.

#include "model/VarDrive.h"

// Which value BuildParameterInfo shows.
enum ParameterInfoValue : quint8 {
    pivActive = 0,   // the row's value in the active control-mode column
    pivNone = 1,     // no value (empty text, 0)
    pivArgument = 2, // the Value argument
    pivDrive = 3,    // the drive value (column 7)
    pivDefault = 4,  // the default (column 8)
    pivScratch = 5,  // the editors' scratch value (column 9)
};

// Fills Info from a parameter row (the row itself, or a copy of it) for the value Mode names (a
// ParameterInfoValue; any other Mode gives the text "0" and 0). Value texts are plain ('.' decimal
// point, no grouping) with the divisor's decimals; times show as hh:mm and dates as yy.mm.dd. The
// unit is the parameter's unit in the active column.
void BuildParameterInfo(const PRM_REC &Source, int Mode, parameter_info &Info, Currency Value = {});

// The value text of a display record with its unit as the overview and the report show it: a
// number in the system's number format, times of day, dates and other texts as they are.
QString ShownValueText(const parameter_info &Info);
