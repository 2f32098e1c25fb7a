#pragma once

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace q740::test {

// The item of a menu with this object name; fails the test (and gives null) when there is none.
inline QAction *menuItem(const QMenu *menu, const char *name)
{
    for (QAction *item : menu->actions()) {
        if (item->objectName() == QLatin1String(name))
            return item;
    }
    ADD_FAILURE() << "no menu item " << name;
    return nullptr;
}

} // namespace q740::test
