#pragma once

// Header only: the test support library links the platform alone, while this base needs the model's
// shared records, which every test that includes it links already.

#include "model/VarDriveState.h"

namespace q740::test {

// Base of fixtures whose code reaches the shared records (tables, drive selection, link state,
// polling flags, project, options) through their accessors: every test starts from the records'
// start values and leaves them so, whatever it changed or wherever it failed. Put it before any
// member that reads the records while it is made or torn down.
class FreshSharedState
{
protected:
    FreshSharedState() { ResetSharedState(); }
    ~FreshSharedState() { ResetSharedState(); }
    FreshSharedState(const FreshSharedState &) = delete;
    FreshSharedState &operator=(const FreshSharedState &) = delete;
};

} // namespace q740::test
