/*
 * Tests of the ladder grid and its painter, each on the LadderGridTest fixture's own PLC state, a
 * grid over its ladder, and a painter whose online flag starts false. Some tests work on the grid
 * unshown and read its cells, pictures and captions directly. Others first call showAndSettle,
 * then drive the grid with simulated keys and clicks and watch its signals through QSignalSpy or
 * read pixels from a grab of the viewport. A LadderModel::BulkUpdate scope is checked to drop
 * selection reports and hold back repaints until it ends.
 */
#include "LadderGridFixture.h"

#include "plc/grid/LadderCellDelegate.h"
#include "plc/ladder/LadderRules.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

using q740::LadderModel;
using q740::test::LadderGridTest;
using q740::test::PaintCounter;
using P = LadderPicture;

QPoint centreOf(const LadderGrid &grid, int row, int column)
{
    // Viewport coordinates, which is where the QTest mouse events below are aimed; the rectangle
    // only matches what is drawn once the grid is shown and laid out.
    return grid.visualRect(grid.model()->index(row, column)).center();
}

// Shows the grid and lets it paint, so that later repaints can be counted.
void showAndSettle(LadderGrid &grid)
{
    // At 560 pixels high only about six 90-pixel rungs fit, so the clicks and pixel checks in
    // these tests stay on rungs 2 to 6.
    grid.resize(480, 560);
    grid.show();
    // An ASSERT inside a void helper only returns from the helper, so a test calling it goes on
    // even when the window never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // Flushes the first paints, so a PaintCounter made afterwards starts counting from zero.
    QApplication::processEvents();
}

TEST_F(LadderGridTest, GridShapeBeforeAndAfterTheFirstShow)
{
    // 81 rows are header row 0 plus rungs 1 to 80; 9 columns are rail 0, ladder cells 1 to 7 and
    // rail 8.
    EXPECT_EQ(grid->model()->rowCount(), 81);
    EXPECT_EQ(grid->model()->columnCount(), 9);
    EXPECT_EQ(grid->columnWidth(0), 60);
    EXPECT_EQ(grid->columnWidth(8), 60);
    EXPECT_FALSE(grid->isRowHidden(0));
    for (int column = 1; column <= 7; ++column)
        EXPECT_EQ(grid->columnWidth(column), 60);
    EXPECT_EQ(grid->rowHeight(1), 90);
    EXPECT_EQ(grid->rowHeight(80), 90);
    EXPECT_EQ(grid->cellText(0, 0), QStringLiteral("Line #"));
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);

    // The first show narrows both rail columns from 60 to 30 and hides the header row, which the
    // checks before it show untouched.
    showAndSettle(*grid);
    EXPECT_EQ(grid->columnWidth(0), 30);
    EXPECT_EQ(grid->columnWidth(8), 30);
    EXPECT_TRUE(grid->isRowHidden(0));
    EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(grid->showGrid());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    const QFont &cellFont = grid->delegate().cellFont();
    const QFont &fixedFont = grid->delegate().fixedFont();
    EXPECT_EQ(cellFont.pixelSize(), 11);
    EXPECT_TRUE(cellFont.bold());
    EXPECT_EQ(fixedFont.pixelSize(), 13);
    EXPECT_TRUE(fixedFont.bold());
    EXPECT_EQ(QFontInfo(cellFont).family(), QStringLiteral("Liberation Sans"));
}

TEST_F(LadderGridTest, RailAndHeaderCellsCannotBeSelected)
{
    // Cases cover the header row, both rails, row 81 and column 9 past the ends, and a negative
    // row; each must be refused and stay unselectable in the model.
    for (auto [row, column] : {std::pair{0, 0}, {0, 3}, {5, 0}, {5, 8}, {81, 3}, {5, 9}, {-1, 1}}) {
        EXPECT_FALSE(grid->setCurrentCell(row, column)) << row << "/" << column;
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(row, column)) & Qt::ItemIsSelectable);
    }
    // Refused moves leave the cursor on the starting cell 1/1.
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(80, 7)) & Qt::ItemIsSelectable);

    showAndSettle(*grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 2, 0));
    EXPECT_EQ(grid->Col(), 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 2, 8));
    // Only asserts the cursor did not land on the right rail, not where it ended.
    EXPECT_NE(grid->Col(), 8);
}

struct KeyCase
{
    // Becomes the test's name suffix through the lambda at the end of the instantiation.
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    int fromRow, fromColumn, toRow, toColumn;
};

class GridKeys : public LadderGridTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(GridKeys, ArrowsAndTabMoveTheCursorWithinTheLadderCells)
{
    const KeyCase &c = GetParam();
    showAndSettle(*grid);
    grid->setFocus();
    ASSERT_TRUE(grid->setCurrentCell(c.fromRow, c.fromColumn));
    QList<int> offered;
    QObject::connect(grid.get(), &LadderGrid::keyPressed, grid.get(),
                     [&offered](QKeyEvent *event) { offered.append(event->key()); });
    QSignalSpy selected(grid.get(), &LadderGrid::cellSelected);
    QTest::keyClick(grid.get(), Qt::Key(c.key), c.modifiers);
    // Every key is first offered once through keyPressed, before the grid moves its own cursor.
    EXPECT_EQ(offered.count(c.key), 1);
    EXPECT_EQ(grid->Row(), c.toRow);
    EXPECT_EQ(grid->Col(), c.toColumn);
    const bool moved = c.toRow != c.fromRow || c.toColumn != c.fromColumn;
    // cellSelected is emitted only on a real move, so the cases that stop at a rail, the header or
    // the last rung expect none.
    EXPECT_EQ(selected.count(), moved ? 1 : 0);
}

// From 5/3 the four arrows and Tab reach the neighbouring cell; Tab on column 7 wraps to 6/1 and
// Backtab on column 1 wraps to 4/7.
INSTANTIATE_TEST_SUITE_P(Keys, GridKeys, ::testing::Values(
    KeyCase{"Right", Qt::Key_Right, {}, 5, 3, 5, 4},
    KeyCase{"Left", Qt::Key_Left, {}, 5, 3, 5, 2},
    KeyCase{"Down", Qt::Key_Down, {}, 5, 3, 6, 3},
    KeyCase{"Up", Qt::Key_Up, {}, 5, 3, 4, 3},
    KeyCase{"LeftStopsBeforeTheRail", Qt::Key_Left, {}, 5, 1, 5, 1},
    KeyCase{"RightStopsBeforeTheRail", Qt::Key_Right, {}, 5, 7, 5, 7},
    KeyCase{"UpStopsBelowTheHeader", Qt::Key_Up, {}, 1, 4, 1, 4},
    KeyCase{"DownStopsOnTheLastRung", Qt::Key_Down, {}, 80, 4, 80, 4},
    KeyCase{"Tab", Qt::Key_Tab, {}, 5, 3, 5, 4},
    KeyCase{"TabWrapsToTheNextRung", Qt::Key_Tab, {}, 5, 7, 6, 1},
    KeyCase{"BacktabWrapsToTheRungAbove", Qt::Key_Backtab, Qt::ShiftModifier, 5, 1, 4, 7}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LadderGridTest, AConsumedKeyDoesNotMoveTheCursor)
{
    showAndSettle(*grid);
    grid->setFocus();
    ASSERT_TRUE(grid->setCurrentCell(5, 3));
    // A keyPressed handler that accepts the event consumes it: Shift+Right leaves column 3, while
    // plain Right, not accepted, still moves to 4.
    QObject::connect(grid.get(), &LadderGrid::keyPressed, grid.get(), [](QKeyEvent *event) {
        if (event->key() == Qt::Key_Right && event->modifiers() == Qt::ShiftModifier)
            event->accept();
    });
    QTest::keyClick(grid.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->Col(), 3);
    QTest::keyClick(grid.get(), Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 4);
}

TEST_F(LadderGridTest, ClickAndDoubleClickReportTheCurrentCell)
{
    showAndSettle(*grid);
    QSignalSpy selected(grid.get(), &LadderGrid::cellSelected);
    QSignalSpy clicked(grid.get(), &LadderGrid::cellClicked);
    QSignalSpy doubleClicked(grid.get(), &LadderGrid::cellDoubleClicked);
    // One click yields one cellSelected and one cellClicked, both carrying row and column.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 3, 5));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.first(), (QList<QVariant>{3, 5}));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first(), (QList<QVariant>{3, 5}));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 3, 5));
    ASSERT_EQ(doubleClicked.count(), 1);
    EXPECT_EQ(doubleClicked.first(), (QList<QVariant>{3, 5}));
}

TEST_F(LadderGridTest, SelectAndClickDuringABulkUpdateAreDroppedNotDelivered)
{
    showAndSettle(*grid);
    QSignalSpy selected(grid.get(), &LadderGrid::cellSelected);
    QSignalSpy clicked(grid.get(), &LadderGrid::cellClicked);
    {
        // While this scope lives GridUpdating is true; the signals raised inside it are dropped
        // rather than queued, which the processEvents after it confirms.
        LadderModel::BulkUpdate update(state.LadderCells);
        EXPECT_TRUE(grid->GridUpdating());
        ASSERT_TRUE(grid->setCurrentCell(4, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 2, 6));
        grid->reselectCurrent();
        state.LadderCells.setElement(4, 1, 0x10, 1);
    }
    EXPECT_FALSE(grid->GridUpdating());
    QApplication::processEvents();
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
    // The cursor itself moved; only the reports were dropped.
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 6);
    // Once the scope has ended, a click reports again.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(*grid, 3, 1));
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(LadderGridTest, ABulkChangeOfTheLadderRepaintsTheGridOnce)
{
    showAndSettle(*grid);
    PaintCounter paints(grid->viewport());
    QSignalSpy refreshed(grid->model(), &QAbstractItemModel::dataChanged);
    {
        // Twenty-four element writes inside one BulkUpdate end in a single dataChanged and a
        // single paint.
        LadderModel::BulkUpdate update(state.LadderCells);
        for (int rung = 1; rung <= 6; ++rung) {
            state.LadderCells.setElement(rung, 1, 0x10, quint8(rung));
            state.LadderCells.setElement(rung, 2, 1, 0);
            state.LadderCells.setElement(rung, 3, 0xA0, 2);
            state.LadderCells.setElement(rung, 7, 0x20, quint8(rung));
        }
        QApplication::processEvents();
        EXPECT_EQ(paints.count, 0); // nothing is drawn before the bulk update ends
    }
    QApplication::processEvents();
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(grid->cellPicture(6, 7), P::Timer_Inactive);
    // The timer caption is its name followed by five carriage returns and the symbol, here empty.
    EXPECT_EQ(grid->cellText(6, 7), QStringLiteral("T6\r\r\r\r\r"));
    EXPECT_EQ(grid->cellPicture(6, 2), P::Line_straight);
    EXPECT_EQ(grid->cellPicture(6, 3), P::Contact_Closed);
}

TEST_F(LadderGridTest, AnEmptiedCellIsDrawnEmpty)
{
    placeAndPaint(9, 7, 0x60, 2, QStringLiteral("Parts"));
    // emptyCell clears both the picture and the caption.
    ASSERT_TRUE(state.LadderCells.emptyCell(9, 7));
    EXPECT_EQ(grid->cellPicture(9, 7), P::None);
    EXPECT_TRUE(grid->cellText(9, 7).isEmpty());
}

TEST_F(LadderGridTest, CaptionsFollowASymbolChangeAndKeepTheLivePicture)
{
    placeAndPaint(2, 7, 0x00, 9);
    placeAndPaint(3, 7, 0x80, 9);
    placeAndPaint(4, 7, 0x00, 10);
    placeAndPaint(5, 1, 0x10, 3);
    placeAndPaint(6, 1, 0x90, 3);
    // A live picture set by hand, to show that a symbol change rewrites only the caption.
    grid->setCellPicture(2, 7, P::Relay_active);

    // The last argument picks the side: in column 7 the cells with codes 0x00 and 0x80 and number
    // 9 both take the symbol, the one with number 10 does not.
    ASSERT_TRUE(ApplySymbol(state.LadderCells, 0x00, 9, QStringLiteral("Main contactor"), 7));
    EXPECT_EQ(grid->cellText(2, 7), QStringLiteral("Q1(N)\r\r\r\r\rMain contactor"));
    EXPECT_EQ(grid->cellText(3, 7), QStringLiteral("Q1(R)\r\r\r\r\rMain contactor"));
    EXPECT_EQ(grid->cellText(4, 7), QStringLiteral("Q2(N)\r\r\r\r\r"));
    EXPECT_EQ(grid->cellPicture(2, 7), P::Relay_active);

    ASSERT_TRUE(ApplySymbol(state.LadderCells, 0x10, 3, QStringLiteral("Limit switch"), 1));
    EXPECT_EQ(grid->cellText(5, 1), QStringLiteral("I3\r\r\r\r\rLimit switch"));
    // In column 1 the 0x90 cell with the same number 3 keeps an empty symbol.
    EXPECT_EQ(grid->cellText(6, 1), QStringLiteral("I3\r\r\r\r\r"));
}

TEST_F(LadderGridTest, RefreshCellCaptionsRewritesOneSideFromTheLadder)
{
    placeAndPaint(2, 1, 0x10, 1, QStringLiteral("In"));
    placeAndPaint(2, 2, 1, 0);
    placeAndPaint(2, 7, 0x20, 1, QStringLiteral("Out"));
    grid->setCellText(2, 1, QStringLiteral("stale"));
    grid->setCellText(2, 7, QStringLiteral("stale"));
    grid->setCellPicture(2, 7, P::Timer_Active);
    QSignalSpy refreshed(grid->model(), &QAbstractItemModel::dataChanged);

    // Column 7 is rewritten from the ladder in one dataChanged, keeping the stored picture, and
    // column 1's stale text stays.
    painter->RefreshCellCaptions(7);
    EXPECT_EQ(grid->cellText(2, 7), QStringLiteral("T1\r\r\r\r\rOut"));
    EXPECT_EQ(grid->cellPicture(2, 7), P::Timer_Active);
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("stale"));
    EXPECT_EQ(refreshed.count(), 1);

    // Arguments 8 and -1 leave the captions as they were.
    painter->RefreshCellCaptions(8);
    painter->RefreshCellCaptions(-1);
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("stale"));

    // An argument of 3 rewrites column 1, and the connector at column 2 gets no caption.
    painter->RefreshCellCaptions(3);
    EXPECT_EQ(grid->cellText(2, 1), QStringLiteral("I1\r\r\r\r\rIn"));
    EXPECT_TRUE(grid->cellText(2, 2).isEmpty());
}

TEST_F(LadderGridTest, RungLabelsAndRails)
{
    painter->LabelRungs();
    grid->placeRails();
    // Rung labels are a space and the number, in column 0.
    EXPECT_EQ(grid->cellText(1, 0), QStringLiteral(" 1"));
    EXPECT_EQ(grid->cellText(80, 0), QStringLiteral(" 80"));
    EXPECT_EQ(grid->cellPicture(1, 0), P::StartAnchor2);
    EXPECT_EQ(grid->cellPicture(80, 8), P::EndAnchor2);
    // The rails skip header row 0.
    EXPECT_EQ(grid->cellPicture(0, 0), P::None);
    grid->clearCell(80, 8);
    EXPECT_EQ(grid->cellPicture(80, 8), P::None);
}

TEST_F(LadderGridTest, TheCurrentCellCarriesAFocusFrame)
{
    showAndSettle(*grid);
    ASSERT_TRUE(grid->setCurrentCell(2, 3));
    const QImage image = grid->viewport()->grab().toImage();
    // Counts pixels with lightness below 100 along the row one pixel under the cell's top edge,
    // two pixels in from each side.
    const auto darkOnTopEdge = [&](int row, int column) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        int dark = 0;
        for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
            dark += image.pixelColor(x, cell.top() + 1).lightness() < 100 ? 1 : 0;
        return dark;
    };
    // More than 10 dark pixels marks the frame on 2/3; the cells to its right and below must show
    // none, so the frame does not spread into them.
    EXPECT_GT(darkOnTopEdge(2, 3), 10);
    EXPECT_EQ(darkOnTopEdge(2, 4), 0);
    EXPECT_EQ(darkOnTopEdge(3, 3), 0);
}

TEST_F(LadderGridTest, ARightClickOpensTheContextMenu)
{
    showAndSettle(*grid);
    QMenu menu;
    menu.addAction(QStringLiteral("Delete cell"));
    grid->setContextMenu(&menu);
    const QPoint at = centreOf(*grid, 2, 2);
    // The event is sent directly rather than clicked, and the menu is closed afterwards so no
    // popup outlives the test.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    EXPECT_TRUE(menu.isVisible());
    menu.close();
}

TEST_F(LadderGridTest, CaptionsAreBlackOnOddRungsAndRedOnEvenRungsWhenDrawn)
{
    showAndSettle(*grid);
    // Rung 4 is even, rung 5 odd, with the same contact so only the rung changes the ink.
    placeAndPaint(4, 1, 0x10, 1);
    placeAndPaint(5, 1, 0x10, 1);
    const QImage image = grid->viewport()->grab().toImage();
    const auto inkOf = [&](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QColor found;
        // Scans the top 25 pixels of the cell, five in from each side, and takes the first pixel
        // with lightness below 200 as the caption's ink.
        for (int y = cell.top(); y < cell.top() + 25 && !found.isValid(); ++y)
            for (int x = cell.left() + 5; x < cell.right() - 5; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.lightness() < 200) {
                    found = c;
                    break;
                }
            }
        return found;
    };
    const QColor even = inkOf(4);
    const QColor odd = inkOf(5);
    ASSERT_TRUE(even.isValid());
    ASSERT_TRUE(odd.isValid());
    // Red means a red channel above 150 with green below 120; black on the odd rung needs red
    // below 120.
    EXPECT_GT(even.red(), 150);
    EXPECT_LT(even.green(), 120);
    EXPECT_LT(odd.red(), 120);
}

} // namespace
