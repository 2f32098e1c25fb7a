#pragma once

#include "app/MainForm.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace q740::test {

// A fresh main window per test, shown on the offscreen screen when a test needs layout.
class MainFormTest : public ::testing::Test
{
protected:
    void SetUp() override { m_form = std::make_unique<MainForm>(); }
    void TearDown() override { m_form.reset(); }

    MainForm &form() { return *m_form; }

    QAction *act(const char *name)
    {
        QAction *a = m_form->action(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    void showAt(QSize size)
    {
        m_form->resize(size);
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        settle();
    }

    // Runs the layout requests that a change of sizes posts, parents after children.
    static void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    }

    void activate()
    {
        m_form->show();
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }

    // Counts the triggers of every command of the window, so a test can check that exactly
    // the expected ones ran.
    class TriggerLog
    {
    public:
        explicit TriggerLog(MainForm &form)
        {
            for (const QString &name : form.actionNames()) {
                QAction *a = form.action(name);
                m_connections << QObject::connect(a, &QAction::triggered, a, [this, name] { ++m_counts[name]; });
            }
        }
        ~TriggerLog()
        {
            for (const QMetaObject::Connection &c : m_connections)
                QObject::disconnect(c);
        }
        TriggerLog(const TriggerLog &) = delete;
        TriggerLog &operator=(const TriggerLog &) = delete;
        int count(const QString &name) const
        {
            auto it = m_counts.find(name);
            return it == m_counts.end() ? 0 : it->second;
        }
        int total() const
        {
            int n = 0;
            for (const auto &entry : m_counts)
                n += entry.second;
            return n;
        }
        QStringList triggered() const
        {
            QStringList names;
            for (const auto &entry : m_counts)
                names << entry.first;
            return names;
        }
        void clear() { m_counts.clear(); }

    private:
        std::map<QString, int> m_counts;
        QList<QMetaObject::Connection> m_connections;
    };

private:
    std::unique_ptr<MainForm> m_form;
};

} // namespace q740::test
