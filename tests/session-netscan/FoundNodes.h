#pragma once

// The node addresses a scan has marked as found in the session's node table.

#include "model/VarDriveState.h"

#include <QList>

namespace q740::test {

inline QList<int> foundAddresses(const LinkState &link)
{
    QList<int> found;
    for (int address = 1; address <= kMaxNodes; ++address) {
        if (link.NodeTable[size_t(address)].NODE_ID)
            found << address;
    }
    return found;
}

} // namespace q740::test
