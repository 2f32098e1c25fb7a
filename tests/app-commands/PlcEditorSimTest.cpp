// The PLC editor in the running program, online to the drive simulator: opened from its ribbon
// button, it counts as active while it or a dialog it owns is in front, and the main window's
// heartbeat sends nothing meanwhile; its OLN button shows the link it was opened on.

#include "CommandsSimFixture.h"

#include "app/MainFormPeers.h"
#include "app/RibbonIds.h"
#include "plc/editor/PLCForm.h"

namespace q740::test {
namespace {

TEST_F(CommandsSim, HeartbeatStandsBackWhileThePlcEditorIsActive)
{
    startProgram();
    startDrive();
    goOnline();
    lifecycle().Timer2Timer();
    ASSERT_FALSE(newRequests().isEmpty()) << "with nothing holding the line the heartbeat asks the drive";

    bool activeWhileShown = false;
    bool activeUnderItsDialog = false;
    qsizetype sentWhileShown = -1;
    qsizetype sentUnderItsDialog = -1;
    QString olnCaption;
    ModalScript script;
    script.on(QStringLiteral("PLCForm1"), [&](QWidget *window) {
        auto *editor = static_cast<TPLCForm1 *>(window);
        olnCaption = editor->action(QStringLiteral("OLN"))->text();
        activeWhileShown = session.polling().PlcFormActive;
        lifecycle().Timer2Timer();
        sentWhileShown = newRequests().size();

        // A dialog of the editor in front: the editor still counts as active.
        QDialog question(editor);
        question.show();
        question.activateWindow();
        QTest::qWaitForWindowActive(&question);
        activeUnderItsDialog = session.polling().PlcFormActive; // what the main window reads
        lifecycle().Timer2Timer();
        sentUnderItsDialog = newRequests().size();
        question.hide();
        editor->reject();
    });
    press(RibbonId::kPlcEditor);
    EXPECT_EQ(script.pending(), 0);

    EXPECT_EQ(olnCaption, QStringLiteral("&ONLINE"));
    EXPECT_TRUE(activeWhileShown);
    EXPECT_TRUE(activeUnderItsDialog);
    EXPECT_EQ(sentWhileShown, 0) << "the heartbeat stands back while the editor is active";
    EXPECT_EQ(sentUnderItsDialog, 0) << "and while its dialog is in front";
    EXPECT_FALSE(session.polling().PlcFormActive);
    EXPECT_FALSE(session.polling().PlcFormActive);
    lifecycle().Timer2Timer();
    EXPECT_FALSE(newRequests().isEmpty()) << "closed, the heartbeat polls again";
}

} // namespace
} // namespace q740::test
