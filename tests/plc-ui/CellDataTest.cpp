// The cell data view on the offscreen platform: its labels, the cell under the editor's cursor
// shown at the next tick, and the ticks running only while it is shown.

#include "plc/editor/CellData.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/VarPlc.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace q740::test {
namespace {

TEST(CellDataTest, FollowsTheCursorAtItsNextTick)
{
    PlcState state;
    ASSERT_TRUE(state.LadderCells.setElement(3, 5, 0xA0, 3));
    ASSERT_TRUE(state.LadderCells.setDataBytes(3, 5, {0xA2}));
    ASSERT_TRUE(state.LadderCells.setCellSymbol(3, 5, QStringLiteral("Delay")));
    QPoint cursor(1, 1);
    TCellView view(state, [&cursor] { return cursor; });
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Cell Information Data"));
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "it would cover the editor's questions";
    EXPECT_TRUE(view.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(view.Timer1().isActive()) << "no ticks while hidden";

    view.show();
    EXPECT_TRUE(view.Timer1().isActive());
    EXPECT_EQ(view.Timer1().interval(), 100);
    const auto text = [&view](const char *name) { return view.findChild<QLabel *>(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(text("Block_id_Field"), QStringLiteral("Hex FF"));
    EXPECT_TRUE(text("Info_String").isEmpty());

    cursor = QPoint(3, 5);
    EXPECT_EQ(text("RW1"), QStringLiteral("1")) << "until the next tick";
    view.Timer1Timer();
    EXPECT_EQ(text("RW1"), QStringLiteral("3"));
    EXPECT_EQ(text("CL1"), QStringLiteral("5"));
    EXPECT_EQ(text("Block_id_Field"), QStringLiteral("Hex A0"));
    EXPECT_EQ(text("Number_Field"), QStringLiteral("Hex 03"));
    EXPECT_EQ(text("B01"), QStringLiteral("Hex A2"));
    EXPECT_EQ(text("D01"), QStringLiteral("B1010 0010"));
    EXPECT_EQ(text("B12"), QStringLiteral("Hex 00"));
    EXPECT_EQ(text("Info_String"), QStringLiteral("Delay"));
    view.close();
    EXPECT_FALSE(view.Timer1().isActive());
}

// Whether a click of the user reaches the window: the window system's input, which Qt holds back
// from a window that a modal window blocks, as it holds back the close box's request.
bool clickReaches(QWidget &window)
{
    struct Presses : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::MouseButtonPress ? 1 : 0;
            return false;
        }
    } presses;
    window.installEventFilter(&presses);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    window.removeEventFilter(&presses);
    return presses.count == 1;
}

// The view is made for the main window, and opened from the PLC editor, which runs modally: shown
// over the editor it takes the user's clicks and its close box, and it is the editor's tool
// window, which the editor's questions come above.
TEST(CellDataTest, ShownOverTheModalEditorItStaysUsable)
{
    PlcState state;
    QWidget mainWindow;
    mainWindow.show();
    QDialog editor(&mainWindow);
    // Made after the editor, so it goes first: the editor it is shown over owns it then.
    TCellView view(state, [] { return QPoint(1, 1); }, &mainWindow, &mainWindow);
    editor.setWindowModality(Qt::ApplicationModal);
    editor.show();

    // Left to the main window, the modal editor blocks it.
    view.show();
    ASSERT_FALSE(clickReaches(view)) << "a window the editor blocks takes no click";
    view.hide();

    view.showOver(&editor);
    ASSERT_TRUE(view.isVisible());
    EXPECT_EQ(view.parentWidget(), &editor);
    EXPECT_EQ(view.windowHandle()->transientParent(), editor.windowHandle());
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(clickReaches(view));
    EXPECT_TRUE(view.Timer1().isActive());
    EXPECT_TRUE(view.close());
    EXPECT_FALSE(view.Timer1().isActive());
    EXPECT_TRUE(editor.isVisible()) << "closing the view leaves the editor";

    view.showOver(&editor);
    EXPECT_TRUE(view.isVisible()) << "shown again over the same editor";
    EXPECT_TRUE(clickReaches(view));
}

} // namespace
} // namespace q740::test
