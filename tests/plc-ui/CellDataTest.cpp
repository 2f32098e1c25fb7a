// The cell data view on the offscreen platform: its labels, the cell under the editor's cursor
// shown at the next tick, and the ticks running only while it is shown.

#include "plc/CellData.h"
#include "plc/LadderModel.h"
#include "plc/VarPlc.h"

#include <QLabel>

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
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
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

} // namespace
} // namespace q740::test
