#pragma once

// The long-term panel of the trend recorder as a value: whether long-term recording is on, the
// interval item, the base name of its files and the automatic start and stop. The window hands it
// whenever the user changes a control of the panel; the recording commands send it back when
// their rules change it (a base name chosen, a stop put after its start).

#include <QDateTime>
#include <QString>

namespace q740 {

struct TrendLongTermSettings
{
    bool enabled = false;
    // The index stored with the selected interval item (-1: none selected).
    int itemIndex = -1;
    // Full name, extensions replaced by ".Q7O"; the files' names are built from it.
    QString baseName;
    // The automatic start and stop; an invalid date-time is an empty edit.
    QDateTime start;
    QDateTime stop;

    bool operator==(const TrendLongTermSettings &) const = default;
};

} // namespace q740
