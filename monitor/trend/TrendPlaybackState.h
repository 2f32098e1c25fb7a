#pragma once

// Where the trend recorder's playback stands: automatic playback running, and the first view of
// the loaded recording (the chart's x range at its first sample, moved by the time-span commands)
// to which the rewind goes back. The playback owns it; the window and the recording commands read
// it.

#include "foundation/KroShared.h"

namespace q740 {

struct TrendPlaybackState
{
    bool AutoPlaybackOn = false;
    TDateTime TrendFileXMin = 0.0;
    TDateTime TrendFileXMax = 0.0;
};

} // namespace q740
