// The PLC editor window's drive commands on the drive simulator: its read and write buttons run
// the transfer, the save question comes before a read replaces a modified ladder, the busy panel
// shows the progress and hides at the end, and its Abort stops a read between blocks.

#include "PlcTransferFixture.h"

#include "plc/grid/LadderGrid.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcTransferPanel.h"
#include "plc/editor/PlcBusyPanel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcImageDecoder.h"
#include "support/ScriptedPrintDialog.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace q740::test {
namespace {

class PlcTransferForm : public PlcTransferFixture
{
protected:
    PlcTransferForm()
    {
        form = std::make_unique<TPLCForm1>(session, state, hooks, PlcFormWindows{}, prompt, store, printDialog);
    }
    ~PlcTransferForm() override { form.reset(); }

    void click(const char *name) { form->action(QString::fromLatin1(name))->trigger(); }

    ScriptedPrintDialog printDialog;
    std::unique_ptr<TPLCForm1> form;
};

struct SaveCase
{
    const char *name;
    PromptButton answer;
    bool saved;
    bool read;
};

const SaveCase kSaveCases[] = {
    {"Yes", PromptButton::Yes, true, true},
    {"No", PromptButton::No, false, true},
    {"Abort", PromptButton::Abort, false, false},
};

class PlcTransferFormSave : public PlcTransferForm, public ::testing::WithParamInterface<SaveCase>
{
};

TEST_P(PlcTransferFormSave, ReadAsksToSaveAModifiedLadderFirst)
{
    startDrive();
    command(QStringLiteral("set 1 0xA000 0x1000"));
    newRequests();
    ladder().setElement(3, 1, PlcCode::AuxiliaryOpen, 2);
    ladder().setLadderModified(true);
    const QString file = m_files.filePath(QStringLiteral("edited.Q740PLC"));
    prompt.expect(QStringLiteral("Save Q740 PLC Logic?"), GetParam().answer);
    if (GetParam().saved) {
        prompt.expectFile(file);
        expectInformationOffer();
    }

    click("dxBarLargeButton4");

    EXPECT_EQ(QFileInfo::exists(file), GetParam().saved);
    EXPECT_EQ(newRequests().size(), GetParam().read ? 62 : 0);
    EXPECT_EQ(ladder().cell(3, 1).CellType, GetParam().read ? PlcCode::ContactNone : PlcCode::AuxiliaryOpen);
    EXPECT_EQ(ladder().cell(1, 1).CellType, GetParam().read ? PlcCode::InputOpen : PlcCode::Empty);
    EXPECT_TRUE(form->transfer().busyPanel()->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Answers, PlcTransferFormSave, ::testing::ValuesIn(kSaveCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlcTransferForm, AbortButtonStopsTheReadAndTheBusyPanelGoes)
{
    startDrive();
    ladder().setElement(5, 1, PlcCode::AuxiliaryOpen, 3);
    ladder().setLadderModified(false);
    form->show();
    QStringList seen;
    int position = 0;
    waiter.onWait = [&] {
        position = form->transfer().transmissionBar()->value();
        if (seen.isEmpty() && form->transfer().transmissionBar()->isVisibleTo(form.get()))
            seen << form->transfer().busyPanel()->findChild<QLabel *>()->text() << QString::number(form->transfer().transmissionBar()->maximum());
        if (position == 29)
            form->transfer().abortButton()->click();
    };

    click("dxBarButton17");

    EXPECT_EQ(seen, (QStringList{PlcTransferCommands::kReading, QStringLiteral("61")}));
    EXPECT_EQ(newRequests().size(), 31) << "0xAA03 and blocks 1 to 30";
    EXPECT_EQ(ladder().cell(5, 1).CellType, PlcCode::AuxiliaryOpen);
    EXPECT_TRUE(form->transfer().busyPanel()->isHidden());
}

// Abort takes the focus when it is clicked; hiding it afterwards leaves the grid's current cell and
// its focus as they were, after a read and after a write.
TEST_F(PlcTransferForm, AbortLeavesTheCursorAndTheFocusWhereTheyWere)
{
    startDrive();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Case
    {
        const char *command;
        int rung;
        int column;
        const char *message; // what an aborted transfer says, if anything
    };
    for (const Case &c : {Case{"Upload", 1, 1, "PLC logic was not completely written to the Q740"},
                          Case{"dxBarButton17", 3, 7, nullptr}}) {
        SCOPED_TRACE(c.command);
        form->grid().setFocus();
        ASSERT_TRUE(form->grid().setCurrentCell(c.rung, c.column));
        bool aborted = false;
        waiter.onWait = [&] {
            if (!aborted && form->transfer().transmissionBar()->value() == 5) {
                aborted = true;
                QPushButton *abort = form->transfer().abortButton();
                abort->setFocus(Qt::MouseFocusReason); // as a mouse click gives it
                ASSERT_TRUE(abort->hasFocus());
                abort->click();
            }
        };
        if (c.message)
            prompt.expect(QString::fromLatin1(c.message));

        click(c.command);
        waiter.onWait = nullptr;

        EXPECT_TRUE(aborted);
        EXPECT_TRUE(form->transfer().busyPanel()->isHidden());
        EXPECT_EQ(form->grid().Row(), c.rung);
        EXPECT_EQ(form->grid().Col(), c.column);
        EXPECT_TRUE(form->grid().hasFocus());
    }
}

TEST_F(PlcTransferForm, WriteButtonWritesTheLadderAndLeavesItModified)
{
    startDrive();
    ladder().setElement(1, 1, PlcCode::InputOpen, 2);
    ladder().setElement(1, 7, PlcCode::RelayNormal, 11);
    ladder().setLadderModified(false);

    click("Upload");

    EXPECT_EQ(simRegisters(1, 0xA000, 1), QList<quint16>{0x1100});
    EXPECT_EQ(simRegisters(1, 0x0002), QList<quint16>{3});
    EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{1});
    EXPECT_TRUE(ladder().LadderModified());
    EXPECT_TRUE(form->transfer().busyPanel()->isHidden());
}

} // namespace
} // namespace q740::test
