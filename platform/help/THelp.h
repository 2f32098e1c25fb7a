#pragma once

#include "platform/help/TCustomHelp.h"

namespace q740 {

// The help component the main window holds.
class THelp : public TCustomHelp
{
    Q_OBJECT

public:
    using TCustomHelp::TCustomHelp;
};

} // namespace q740
