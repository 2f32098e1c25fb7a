/*
 * Tests the printer check and HandleModalSysCommand against a shown main window, a modeless window
 * and a modal dialog. Minimising through the modal dialog returns true and minimises all three
 * windows. A later Restore brings them back but returns false, as does any other command. A
 * modeless window returns false unless the main window is hidden.
 */
#include "model/VarDriveUi.h"

#include <QDialog>
#include <QMainWindow>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Only the implication is checked, so a host with no printer passes as long as it does not report
// being ready.
TEST(PrinterTest, ReadyOnlyWhenInstalled)
{
    // Machines without a printer (the test hosts) must say so without failing.
    EXPECT_TRUE(!PrinterReady() || PrinterInstalled());
}

class ModalSysCommandTest : public ::testing::Test
{
protected:
    // All three windows are shown before each test, so every minimise check starts from visible,
    // unminimised windows.
    void SetUp() override
    {
        m_main.show();
        m_modeless.show();
        m_modal.setModal(true);
        m_modal.show();
    }

    QMainWindow m_main;
    QWidget m_modeless;
    QDialog m_modal;
};

TEST_F(ModalSysCommandTest, NoWindowDoesNothing)
{
    EXPECT_FALSE(HandleModalSysCommand(nullptr, SysCommand::Minimize));
    EXPECT_FALSE(m_main.isMinimized());
}

TEST_F(ModalSysCommandTest, AModelessWindowBesideTheMainWindowPassesTheCommandOn)
{
    EXPECT_FALSE(HandleModalSysCommand(&m_modeless, SysCommand::Minimize));
    EXPECT_FALSE(m_main.isMinimized());
    EXPECT_FALSE(m_modeless.isMinimized());
}

TEST_F(ModalSysCommandTest, MinimisingAModalWindowMinimisesTheProgram)
{
    EXPECT_TRUE(HandleModalSysCommand(&m_modal, SysCommand::Minimize));
    EXPECT_TRUE(m_main.isMinimized());
    EXPECT_TRUE(m_modeless.isMinimized());
    EXPECT_TRUE(m_modal.isMinimized());

    // Restore un-minimises the program but still reports the command as not handled.
    EXPECT_FALSE(HandleModalSysCommand(&m_modal, SysCommand::Restore));
    EXPECT_FALSE(m_main.isMinimized());
    EXPECT_FALSE(m_modal.isMinimized());

    EXPECT_FALSE(HandleModalSysCommand(&m_modal, SysCommand::Other));
    EXPECT_FALSE(m_main.isMinimized());
}

TEST_F(ModalSysCommandTest, WithTheMainWindowHiddenAnyWindowMinimisesTheProgram)
{
    m_main.hide();
    EXPECT_TRUE(HandleModalSysCommand(&m_modeless, SysCommand::Minimize));
    EXPECT_TRUE(m_modeless.isMinimized());
}

} // namespace
