// The PLC editor window's run control and live view on the drive simulator: its ticks start when
// it is shown and stop when it is hidden, the status indicator and the information page's value
// lines show what the live view read, a click on the indicator stops a running PLC, and the ribbon's
// start, stop and clear commands reach the drive.

#include "PlcTransferFixture.h"

#include "foundation/instruments/Led.h"
#include "plc/editor/PLCForm.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/PlcRunCommands.h"
#include "support/ScriptedPrintDialog.h"

#include <QAction>
#include <QLabel>

namespace q740::test {
namespace {

class PlcLiveForm : public PlcTransferFixture
{
protected:
    PlcLiveForm()
    {
        session.Scheduler().setClock([this] { return m_clockMs; });
        form = std::make_unique<TPLCForm1>(session, state, hooks, PlcFormWindows{}, prompt, store, printDialog);
    }
    ~PlcLiveForm() override { form.reset(); }

    void tick()
    {
        m_clockMs += PlcLiveView::kIntervalMs;
        session.Scheduler().dispatch();
    }
    QList<QLabel *> labels() const
    {
        return {form->liveLabel(0), form->liveLabel(1), form->liveLabel(2), form->liveLabel(3)};
    }

    qint64 m_clockMs = 0;
    ScriptedPrintDialog printDialog;
    std::unique_ptr<TPLCForm1> form;
};

TEST_F(PlcLiveForm, ShownEditorTicksAndDrawsTheIndicatorAndTheValueLine)
{
    startDrive();
    command(QStringLiteral("set 1 0xA600 1"));
    command(QStringLiteral("set 1 0x0F12 42"));
    EXPECT_FALSE(session.Scheduler().periodicEnabled(form->liveView().client())) << "no ticks before the show";
    form->show();
    ASSERT_TRUE(session.Scheduler().periodicEnabled(form->liveView().client()));
    ladder().setElement(2, 7, PlcCode::CounterBlock, 3);
    form->grid().setCurrentCell(2, 7);
    newRequests();

    tick();

    const q740::LedModel look = form->statusIndicator()->model();
    EXPECT_TRUE(look.lit);
    EXPECT_EQ(look.text, QStringLiteral("RUN"));
    EXPECT_EQ(look.onColour, q740::Colors::kLime);
    EXPECT_EQ(form->statusIndicator()->toolTip(), QStringLiteral("PLC Status, click here to Stop PLC Logic"));
    const QList<QLabel *> lines = labels();
    EXPECT_EQ(lines[0]->text(), QStringLiteral("Counter Value:"));
    EXPECT_EQ(lines[1]->text(), QStringLiteral("42"));
    EXPECT_EQ(lines[0]->y(), 12) << "a single line sits lower";
    EXPECT_EQ(lines[1]->y(), 12);
    EXPECT_FALSE(newRequests().isEmpty());

    form->hide();
    EXPECT_FALSE(session.Scheduler().periodicEnabled(form->liveView().client()));
    tick();
    EXPECT_TRUE(newRequests().isEmpty()) << "no ticks while hidden";
}

TEST_F(PlcLiveForm, IndicatorClickStopsARunningPlc)
{
    startDrive();
    command(QStringLiteral("set 1 0x0002 3"));
    command(QStringLiteral("set 1 0xA600 1"));
    form->show();
    tick();
    ASSERT_EQ(form->statusIndicator()->model().text, QStringLiteral("RUN"));

    emit form->statusIndicator()->clicked();

    EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{0});
    tick();
    EXPECT_EQ(form->statusIndicator()->model().text, QStringLiteral("STOP"));
    EXPECT_EQ(form->statusIndicator()->model().textColour, q740::Colors::kWhite);
}

TEST_F(PlcLiveForm, RibbonCommandsReachTheDrive)
{
    startDrive();
    command(QStringLiteral("set 1 0x0002 3"));
    command(QStringLiteral("set 1 0xA000 0x1020"));

    form->action(QStringLiteral("StartPLC"))->trigger();
    EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{1});
    form->action(QStringLiteral("StopPLC"))->trigger();
    EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{0});
    prompt.expect(PlcRunCommands::kClearQuestion, PromptButton::Yes);
    form->action(QStringLiteral("ClearPLC"))->trigger();
    EXPECT_EQ(simRegisters(1, 0xA000), QList<quint16>{0});
}

} // namespace
} // namespace q740::test
