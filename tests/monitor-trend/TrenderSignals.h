#pragma once

// Six monitor signals of the hand-built drive family for the trend recorder's picture and
// benchmark: "NOT USED" in row 1, then frequency, current, bus voltage, output voltage, speed and
// heatsink temperature, with the divisors (decimals) and units of the real ones.

#include "foundation/KroUiHelper.h"
#include "model-files/HandBuiltFamily.h"
#include "model/VarDriveState.h"

#include <QComboBox>

namespace q740::test {

struct TrenderSignal
{
    const char *title;
    Currency divisor;
    Currency maximum;
    const char *unit;
};

inline constexpr TrenderSignal kTrenderSignals[] = {{"NOT USED", 1_cy, 1_cy, ""},
                                                    {"Output Frequency", 100_cy, 60_cy, "Hz"},
                                                    {"Output Current", 10_cy, 10_cy, "A"},
                                                    {"DC Bus Voltage", 1_cy, 400_cy, "V"},
                                                    {"Output Voltage", 1_cy, 230_cy, "V"},
                                                    {"Motor Speed", 1_cy, 1800_cy, "rpm"},
                                                    {"Heatsink Temperature", 1_cy, 100_cy, "C"}};

inline void defineTrenderSignals()
{
    defineHandBuiltFamily();
    selectAndRebuild(1, 1);
    PrmTable &table = Tables().MonitorTable;
    int row = 0;
    for (const TrenderSignal &signal : kTrenderSignals) {
        PRM_REC &r = placeRow(table, ++row);
        r.Index = row;
        r.Menu = QLatin1Char('U');
        r.Menu_Sub = QLatin1Char('1');
        r.PRMADDR = quint16(0x2500 + row);
        r.Title = QLatin1String(signal.title);
        r.FLASHNO_INDEX = FlashSetRange(0, 255);
        r.Visible_M1 = {true, true, true, true, false};
        SetRangeValue(r.Range_Step, rkDivisor, signal.divisor);
        SetRangeValue(r.Range_Step, rkMinimum, 0_cy);
        SetRangeValue(r.Range_Step, rkMaximum, signal.maximum);
        SetRangeUnit(r.Range_Step, QLatin1String(signal.unit));
    }
    table.setCount(row);
}

// The signals as a slot's signal box lists them, each with its row.
inline void fillTrenderSignalBox(QComboBox *box)
{
    int row = 0;
    for (const TrenderSignal &signal : kTrenderSignals)
        AddComboItem(box, QLatin1String(signal.title), ++row);
}

} // namespace q740::test
