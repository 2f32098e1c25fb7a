#pragma once

#include "app/dialogs/TUpdateAvailableDialog.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <memory>

namespace q740::test {

// The update window under test and how a test finds and presses its controls.
class UpdateWindowTest : public ::testing::Test
{
protected:
    int page() const { return m_dialog->pages()->currentIndex(); }
    template <typename T = QPushButton>
    T *child(const char *name)
    {
        m_dialog->ensureBuilt();
        T *found = m_dialog->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Presses a button the way a user can: shown on the current page and enabled.
    void click(const char *name)
    {
        QAbstractButton *button = child<QAbstractButton>(name);
        ASSERT_TRUE(button->isVisible()) << name << " is not on the page shown";
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }

    std::unique_ptr<TUpdateAvailableDialog> m_dialog;
};

} // namespace q740::test
