// The PLC editor window's run control and live view on the drive simulator: its ticks start when
// it is shown and stop when it is hidden, the status indicator and the information page's value
// lines show what the live view read, a click on the indicator stops a running PLC, the ribbon's
// start, stop and clear commands reach the drive, a lost link leaves nothing shown as live, and
// the information page's picture of the current cell follows what the live view draws, and a rung
// question answered while the live view's ticks come back to back returns when that tick ends.

#include "PlcTransferFixture.h"

#include "foundation/instruments/Led.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcGridEditor.h"
#include "plc/editor/PlcToolButton.h"
#include "plc/editor/PlcInformationPage.h"
#include "plc/editor/PlcOptionsPage.h"
#include "plc/editor/PlcRunPanel.h"
#include "plc/grid/LadderCellLook.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPictures.h"
#include "plc/editor/PlcCellInfoPanel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/PlcRunCommands.h"
#include "support/MenuItem.h"
#include "support/ScriptedPrintDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>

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
        const PlcInformationPage &page = form->information();
        return {page.liveLabel(0), page.liveLabel(1), page.liveLabel(2), page.liveLabel(3)};
    }

    // What the window shows as live: each value line with a text, the indicator unless it says
    // "OFF", and each element cell drawn otherwise than in its inactive picture.
    QStringList liveDisplays() const
    {
        QStringList live;
        for (QLabel *line : labels()) {
            if (!line->text().isEmpty())
                live << line->objectName() + QStringLiteral(": ") + line->text();
        }
        if (form->statusIndicator()->model().text != QStringLiteral("OFF"))
            live << QStringLiteral("indicator: ") + form->statusIndicator()->model().text;
        const LadderModel &cells = state.LadderCells;
        for (int rung = 1; rung <= LadderModel::kRungCount; ++rung) {
            for (int column = 1; column <= LadderModel::kCoilColumn; ++column) {
                const PlcCell &cell = cells.cell(rung, column);
                const LadderCellLook look =
                    LadderCellLook::of(cell.CellType, cell.ElementNumber, column == LadderModel::kCoilColumn);
                if (look.IsElement && form->grid().cellPicture(rung, column) != look.Picture)
                    live << QStringLiteral("cell %1,%2").arg(rung).arg(column);
            }
        }
        // The information page's copy of the current cell's picture.
        const PlcCell &current = cells.cell(form->grid().Row(), form->grid().Col());
        const LadderCellLook look = LadderCellLook::of(current.CellType, current.ElementNumber,
                                                       form->grid().Col() == LadderModel::kCoilColumn);
        const QImage inactive = LadderPictures::pixmap(look.Picture, form->devicePixelRatioF()).toImage();
        if (look.IsElement
            && form->information().cellInfoPanel().ImageCellInfo->pixmap().toImage() != inactive)
            live << QStringLiteral("information picture");
        return live;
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
    EXPECT_FALSE(session.Scheduler().periodicEnabled(form->run().liveView().client())) << "no ticks before the show";
    form->show();
    ASSERT_TRUE(session.Scheduler().periodicEnabled(form->run().liveView().client()));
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
    EXPECT_FALSE(session.Scheduler().periodicEnabled(form->run().liveView().client()));
    tick();
    EXPECT_TRUE(newRequests().isEmpty()) << "no ticks while hidden";
}

TEST_F(PlcLiveForm, WindowSendsTheLiveViewWhatItFollows)
{
    const PlcLiveView &live = form->run().liveView();
    EXPECT_FALSE(live.settings().shown);
    form->show();
    EXPECT_TRUE(live.settings().shown);

    form->grid().setCurrentCell(3, 7);
    EXPECT_EQ(live.settings().cell, QPoint(7, 3)) << "x the column, y the rung";
    form->optionsPage().liveIoStatus()->click();
    EXPECT_FALSE(live.settings().ioStatus);
    form->optionsPage().liveSignalUpdate()->setChecked(false);
    EXPECT_FALSE(live.settings().signalUpdate);
    EXPECT_EQ(live.settings(), form->run().liveSettings());

    form->hide();
    EXPECT_FALSE(live.settings().shown);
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

TEST_F(PlcLiveForm, ALostLinkLeavesNothingShownAsLive)
{
    startDrive();
    command(QStringLiteral("set 1 0xA600 1"));
    command(QStringLiteral("set 1 0x0F12 7"));
    // I1, C3 and Q1 on.
    command(QStringLiteral("set 1 0xA401 0x0100 0 0x0400 0 0 0 0x0100"));
    ladder().setElement(1, 1, PlcCode::InputOpen, 1);
    ladder().setElement(1, 7, PlcCode::RelayNormal, 9);
    ladder().setElement(2, 1, PlcCode::CounterOpen, 3);
    ladder().setElement(2, 7, PlcCode::CounterBlock, 3);
    ladder().setElement(3, 1, PlcCode::InputClosed, 1); // drawn open while I1 is on
    ladder().setElement(3, 7, PlcCode::AuxiliaryNormal, 1);
    form->show();
    form->grid().setCurrentCell(2, 7);
    tick();
    // The cursor comes back onto the lit counter coil: the information page copies its lit picture.
    form->grid().setCurrentCell(1, 1);
    form->grid().setCurrentCell(2, 7);
    tick();
    const QStringList running = liveDisplays();
    ASSERT_TRUE(running.contains(QStringLiteral("REALTIME_LABEL1: 7"))) << running.join(u'/').toStdString();
    ASSERT_TRUE(running.contains(QStringLiteral("indicator: RUN")));
    ASSERT_TRUE(running.contains(QStringLiteral("information picture")));
    for (const char *cell : {"cell 1,1", "cell 1,7", "cell 2,1", "cell 2,7", "cell 3,1"})
        ASSERT_TRUE(running.contains(QString::fromLatin1(cell))) << cell;

    // Right after the window's own handlers of the lost link, before anything is said about it.
    QStringList onLinkClosed = {QStringLiteral("<not closed>")};
    QSignalSpy closed(&session, &DriveSession::linkClosed);
    QObject::connect(&session, &DriveSession::linkClosed, form.get(), [&] { onLinkClosed = liveDisplays(); });
    killSim();
    tick();

    ASSERT_EQ(closed.count(), 1) << "the tick's request finds the connection gone";
    EXPECT_TRUE(onLinkClosed.isEmpty()) << onLinkClosed.join(u'/').toStdString();
    EXPECT_TRUE(liveDisplays().isEmpty()) << liveDisplays().join(u'/').toStdString();

    // A command then says the drive is offline; nothing reads as live behind its message.
    QList<QStringList> inMessages;
    prompt.whileShown = [&](const PromptRequest &) { inMessages << liveDisplays(); };
    prompt.expect(PlcRunCommands::kStopOffline);
    form->action(QStringLiteral("StopPLC"))->trigger();
    prompt.whileShown = {};
    ASSERT_EQ(inMessages.size(), 1);
    EXPECT_TRUE(inMessages[0].isEmpty()) << inMessages[0].join(u'/').toStdString();
    tick();
    EXPECT_TRUE(liveDisplays().isEmpty()) << "the ticks offline light nothing again";
}

// The cursor stands on relay coil Q1 before its relay is on: the page's picture lights with the
// grid's, and goes dark with it when "I/O Status" is unchecked.
TEST_F(PlcLiveForm, TheInformationPictureFollowsTheLiveView)
{
    startDrive();
    command(QStringLiteral("set 1 0xA600 1"));
    ladder().setElement(1, 7, PlcCode::RelayNormal, 9);
    form->show();
    form->grid().setCurrentCell(1, 7);
    const auto picture = [this] { return form->information().cellInfoPanel().ImageCellInfo->pixmap().toImage(); };
    const auto look = [this](LadderPicture p) { return LadderPictures::pixmap(p, form->devicePixelRatioF()).toImage(); };
    tick();
    ASSERT_EQ(form->grid().cellPicture(1, 7), LadderPicture::Relay_Inactive);
    ASSERT_TRUE(picture() == look(LadderPicture::Relay_Inactive));

    command(QStringLiteral("set 1 0xA407 0x0100")); // Q1 on
    tick();

    ASSERT_EQ(form->grid().cellPicture(1, 7), LadderPicture::Relay_active);
    EXPECT_TRUE(picture() == look(LadderPicture::Relay_active)) << "the page lights with the grid";

    form->optionsPage().liveIoStatus()->click();

    ASSERT_EQ(form->grid().cellPicture(1, 7), LadderPicture::Relay_Inactive);
    EXPECT_TRUE(picture() == look(LadderPicture::Relay_Inactive)) << "and goes dark with it";
}

// A rung command's question while the drive answers nothing: every request of the live view times
// out, so its ticks come back to back. The question is answered while a tick waits for its reply;
// it returns when that tick ends, before the next one starts, and the grid paints meanwhile.
struct RungQuestionCase
{
    const char *name;
    std::function<void(TPLCForm1 &)> press;
    const char *question;
    PromptButton answer;
    quint8 rungOneCodeAfter; // the code at rung 1, column 1 afterwards
    quint8 rungOneNumberAfter;
};

void PrintTo(const RungQuestionCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlcLiveFormRungQuestion : public PlcLiveForm, public ::testing::WithParamInterface<RungQuestionCase>
{
};

TEST_P(PlcLiveFormRungQuestion, ReturnsWhenTheTickItWasAnsweredInEnds)
{
    const RungQuestionCase &c = GetParam();
    startDrive();
    ladder().setElement(1, 1, PlcCode::InputOpen, 1);
    ladder().setElement(1, 7, PlcCode::RelayNormal, 9); // deleting rung 1 asks
    ladder().setElement(2, 1, PlcCode::InputOpen, 2);
    ladder().setElement(80, 7, PlcCode::RelayNormal, 10); // inserting a rung asks
    form->show();
    form->grid().setCurrentCell(1, 3);
    tick();
    // A clock ten times as fast: each tick, a few time-outs long, ends after the next one is due.
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    session.Scheduler().setClock([elapsed] { return elapsed->elapsed() * 10; });
    command(QStringLiteral("delay 300"));
    newRequests();

    bool gridPaintedWhileAsked = false;
    int ticksAfterTheAnswer = -1; // the run-state reads that open a tick
    prompt.expect(QString::fromLatin1(c.question), c.answer);
    prompt.whileShown = [&](const PromptRequest &) {
        gridPaintedWhileAsked = form->grid().updatesEnabled();
        // The box's event loop; a click answers it while a tick waits for its reply.
        QEventLoop box;
        QTimer::singleShot(20000, &box, &QEventLoop::quit); // a fault must not hang the test
        int waitsAfterTheAnswer = -1;
        waiter.onWait = [&] {
            if (waitsAfterTheAnswer < 0 && session.Scheduler().inStep() && waiter.untilDone) {
                waitsAfterTheAnswer = 0;
                newRequests();
                QTimer::singleShot(0, &box, &QEventLoop::quit);
            } else if (waitsAfterTheAnswer >= 0 && ++waitsAfterTheAnswer == 20) {
                command(QStringLiteral("delay 0")); // the ticks leave gaps again
            }
        };
        box.exec();
        waiter.onWait = {};
        ticksAfterTheAnswer = 0;
        for (const SimRequest &request : newRequests()) {
            if (request.address == 0xA600) // each tick reads the run state first
                ++ticksAfterTheAnswer;
        }
    };

    c.press(*form);

    EXPECT_TRUE(gridPaintedWhileAsked) << "the grid paints while the question is up";
    // The tick answered in may have its first read logged after the answer; no other tick starts.
    EXPECT_LE(ticksAfterTheAnswer, 1) << "no tick started between the answer and the question's return";
    EXPECT_EQ(ladder().cell(1, 1).CellType, c.rungOneCodeAfter);
    EXPECT_EQ(ladder().cell(1, 1).ElementNumber, c.rungOneNumberAfter);
    EXPECT_TRUE(form->grid().updatesEnabled()) << "the grid paints after the answer";
    command(QStringLiteral("delay 0"));
    form->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Rungs, PlcLiveFormRungQuestion,
    ::testing::Values(
        RungQuestionCase{"PopupDeleteYes", [](TPLCForm1 &form) { menuItem(form.editing().popupMenu(), "D3")->trigger(); },
                         "Delete entire rung, continue?", PromptButton::Yes, PlcCode::InputOpen, 2},
        RungQuestionCase{"InsButtonYes", [](TPLCForm1 &form) { form.toolButton(QStringLiteral("SpeedButton2"))->click(); },
                         "Inserting a new rung here", PromptButton::Yes, 255, 0},
        RungQuestionCase{"InsertKeyNo", [](TPLCForm1 &form) { QTest::keyClick(&form.grid(), Qt::Key_Insert); },
                         "Inserting a new rung here", PromptButton::No, PlcCode::InputOpen, 1}),
    [](const ::testing::TestParamInfo<RungQuestionCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
