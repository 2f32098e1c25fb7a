// The strip-chart widget on the offscreen platform: what lands on which pixel, the report's
// picture size, the clipboard copy and what the mouse does in each mode.

#include "monitor/stripchart/StripChart.h"
#include "monitor/stripchart/StripChartLayout.h"
#include "support/PaintCounter.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One second in the day units of the x axis.
constexpr double kSecond = 1.0 / 86400.0;
constexpr TDateTime kStart = 46000.5;
constexpr ChartRgb kRed = 0xFFFF0000;
constexpr ChartRgb kGreen = 0xFF00FF00;

// A shown 400 × 300 chart over 20 s with channel 0 flat at 60 (the middle of 0..120).
class StripChartViewTest : public testing::Test
{
protected:
    // Two channels with 21 samples one second apart, from kStart to kStart + 20 s. Channel 0 is
    // red, 4 pixels wide, at 60. Channel 1 is blue at 10. The grid is green.
    StripChartViewTest() : m_chart(2)
    {
        m_chart.resize(400, 300);
        StripChartModel &model = m_chart.model();
        model.setXRange(kStart, kStart + 20 * kSecond);
        model.setChannelColour(0, kRed);
        model.setChannelLineWidth(0, 4);
        model.setChannelColour(1, 0xFF0000FF);
        model.setGridColour(kGreen);
        for (int i = 0; i <= 20; ++i) {
            const int index = model.addSample(kStart + i * kSecond).index;
            model.setValue(0, index, 60_cy);
            model.setValue(1, index, 10_cy);
        }
        m_chart.show();
    }

    // Reads the pixel at the point rounded to whole pixel coordinates.
    QColor pixel(const QImage &image, const QPointF &at) const { return image.pixelColor(at.toPoint()); }

    // Rebuilds the layout from the chart's model, rectangle and font, so the tests find positions
    // the way the widget computes them.
    StripChartLayout layout() const
    {
        return StripChartLayout(m_chart.model(), QRectF(m_chart.rect()), QFontMetricsF(m_chart.font()));
    }

    // Half-way between the first two grid lines and on the flat trace.
    QPointF onTrace() const
    {
        const StripChartLayout l = layout();
        // 10% of the plot width is half of the first fifth, between the left edge and the first
        // inner grid line.
        return QPointF(l.plot().left() + l.plot().width() * 0.1, l.yOf(60.0));
    }

    // On the first inner vertical grid line, above the traces.
    QPointF onGrid() const
    {
        const StripChartLayout l = layout();
        // Floor puts x on the pixel column of the line. A y of 100 lies above both traces, which
        // sit at 60 and 10.
        return QPointF(std::floor(l.plot().left() + l.plot().width() / 5.0), l.yOf(100.0));
    }

    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, const QPointF &at)
    {
        // sendEvent delivers the event straight to the widget and returns once it is handled.
        QMouseEvent event(type, at, m_chart.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&m_chart, &event);
    }

    // Sends a press, a move half-way, a move to the end and a release. With from equal to to it is
    // a plain click.
    void drag(Qt::MouseButton button, const QPointF &from, const QPointF &to)
    {
        send(QEvent::MouseButtonPress, button, button, from);
        send(QEvent::MouseMove, Qt::NoButton, button, (from + to) / 2.0);
        send(QEvent::MouseMove, Qt::NoButton, button, to);
        send(QEvent::MouseButtonRelease, button, Qt::NoButton, to);
    }

    StripChart m_chart;
};

TEST_F(StripChartViewTest, AChannelDrawsInItsColourWhereItsValueLies)
{
    const QImage image = m_chart.grab().toImage();
    EXPECT_EQ(pixel(image, onTrace()), QColor(Qt::red));
    const StripChartLayout l = layout();
    // Channel 1 at 10 shows in blue at the same x.
    EXPECT_EQ(pixel(image, QPointF(onTrace().x(), l.yOf(10.0))), QColor(Qt::blue));
}

TEST_F(StripChartViewTest, AHiddenChannelDrawsNothing)
{
    m_chart.model().setChannelVisible(0, false);
    const QImage image = m_chart.grab().toImage();
    // With channel 0 hidden, its point shows the white background.
    EXPECT_EQ(pixel(image, onTrace()), QColor(Qt::white));
}

TEST_F(StripChartViewTest, GridLinesShowInTheirColourUntilTheGridIsHidden)
{
    EXPECT_EQ(pixel(m_chart.grab().toImage(), onGrid()), QColor(Qt::green));
    m_chart.model().setGridShown(false);
    // Turning the grid off leaves the background on the same pixel.
    EXPECT_EQ(pixel(m_chart.grab().toImage(), onGrid()), QColor(Qt::white));
}

TEST_F(StripChartViewTest, TheLegendTakesItsWidthFromThePlot)
{
    const double plotWidth = m_chart.plotArea().width();
    m_chart.model().setLegendShown(true);
    const StripChartLayout l = layout();
    // The legend is 150 pixels wide, the plot loses more than those 150 pixels, and the legend
    // sits to the right of the plot.
    EXPECT_EQ(l.legend().width(), 150.0);
    EXPECT_LT(l.plot().width(), plotWidth - 150.0);
    EXPECT_GT(l.legend().left(), l.plot().right());
}

TEST_F(StripChartViewTest, TheReportPictureHasTheAskedSizeAndShowsTheTraces)
{
    // renderImage draws at the asked size, not at the widget's 400 × 300, so a layout for 750 ×
    // 275 is needed to find the trace.
    const QImage image = m_chart.renderImage(QSize(750, 275));
    ASSERT_EQ(image.size(), QSize(750, 275));
    const StripChartLayout l(m_chart.model(), QRectF(0, 0, 750, 275), QFontMetricsF(m_chart.font()));
    EXPECT_EQ(pixel(image, QPointF(l.plot().center().x(), l.yOf(60.0))), QColor(Qt::red));
}

TEST_F(StripChartViewTest, CopyPutsThePictureOnTheClipboard)
{
    m_chart.copyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    // The copy is the widget's own picture, at its size.
    ASSERT_EQ(copied.size(), m_chart.size());
    EXPECT_EQ(pixel(copied, onTrace()), QColor(Qt::red));
}

TEST_F(StripChartViewTest, TheCursorDrawsInItsColourOnlyInCursorMode)
{
    StripChartModel &model = m_chart.model();
    model.setCursorColour(0xFFFF00FF);
    model.setCursorIndex(15);
    // Sample 15 lies at 15 s, and a y of 100 is above both traces.
    const QPointF at(layout().xOf(kStart + 15 * kSecond), layout().yOf(100.0));
    // The one-pixel line falls on one of the pixels around its position.
    const auto magentaNear = [&](const QImage &image) {
        for (int dx = -1; dx <= 1; ++dx)
            if (pixel(image, at + QPointF(dx, 0)) == QColor(Qt::magenta))
                return true;
        return false;
    };
    // The fixture is in plot mode here, and the cursor is not drawn even though its index is set.
    EXPECT_FALSE(magentaNear(m_chart.grab().toImage()));
    model.setMode(StripChartMode::Cursor);
    EXPECT_TRUE(magentaNear(m_chart.grab().toImage()));
}

// One row of the mouse table. It gives the mode to start in and the button. It says whether the
// mouse moves between press and release, and the mode expected after. It says whether the cursor
// must end on the sample under the release, and whether the x axis minimum must change.
struct MouseCase
{
    const char *name;
    StripChartMode start;
    Qt::MouseButton button;
    bool drags;
    StripChartMode end;
    bool cursorOnSample12;
    bool movesX;
};

class StripChartMouseTest : public StripChartViewTest, public testing::WithParamInterface<MouseCase>
{
};

TEST_P(StripChartMouseTest, MouseInEachMode)
{
    const MouseCase &c = GetParam();
    StripChartModel &model = m_chart.model();
    model.setMode(c.start);
    QSignalSpy pressed(&m_chart, &StripChart::mousePressed);
    const StripChartXAxis before = model.xAxis();
    const StripChartLayout l = layout();
    // The press falls on sample 12. A drag ends on sample 16, with y going from 90 to 30. So a
    // cursor drag lands on 16 and a click stays on 12.
    const QPointF from(l.xOf(kStart + 12 * kSecond), l.yOf(90.0));
    const QPointF to(l.xOf(kStart + 16 * kSecond), l.yOf(30.0));
    if (c.drags)
        drag(c.button, from, to);
    else
        drag(c.button, from, from);

    // Each press emits mousePressed once, in every mode and whether it drags or clicks.
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(model.mode(), c.end);
    if (c.cursorOnSample12) {
        EXPECT_EQ(model.cursorIndex(), c.drags ? 16 : 12);
    }
    if (c.movesX) {
        EXPECT_NE(model.xAxis().minimum, before.minimum);
    } else {
        EXPECT_EQ(model.xAxis().minimum, before.minimum);
    }
}

// In plot mode the left button enters cursor mode, and in cursor mode the right button goes back.
// Scroll answers only left drags, and zoom box only right drags. A right click without movement
// makes no zoom.
const MouseCase kMouseCases[] = {
    {"PlotLeftClickShowsTheCursor", StripChartMode::Plot, Qt::LeftButton, false, StripChartMode::Cursor, true, false},
    {"PlotRightClickStays", StripChartMode::Plot, Qt::RightButton, false, StripChartMode::Plot, false, false},
    {"CursorLeftDragMovesTheCursor", StripChartMode::Cursor, Qt::LeftButton, true, StripChartMode::Cursor, true, false},
    {"CursorRightClickBackToPlot", StripChartMode::Cursor, Qt::RightButton, false, StripChartMode::Plot, false, false},
    {"ScrollLeftDragMovesTheAxes", StripChartMode::Scroll, Qt::LeftButton, true, StripChartMode::Scroll, false, true},
    {"ScrollRightDragDoesNothing", StripChartMode::Scroll, Qt::RightButton, true, StripChartMode::Scroll, false, false},
    {"ZoomRightDragZooms", StripChartMode::ZoomBox, Qt::RightButton, true, StripChartMode::ZoomBox, false, true},
    {"ZoomRightClickIsNoBox", StripChartMode::ZoomBox, Qt::RightButton, false, StripChartMode::ZoomBox, false, false},
    {"ZoomLeftDragDoesNothing", StripChartMode::ZoomBox, Qt::LeftButton, true, StripChartMode::ZoomBox, false, false},
};

// Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(Cases, StripChartMouseTest, testing::ValuesIn(kMouseCases),
                         [](const testing::TestParamInfo<MouseCase> &info) { return std::string(info.param.name); });

TEST_F(StripChartViewTest, ScrollDragMovesBothAxesWithTheMouse)
{
    StripChartModel &model = m_chart.model();
    model.setMode(StripChartMode::Scroll);
    const StripChartLayout l = layout();
    const QPointF from = l.plot().center();
    // A quarter of the plot is 5 s of the 20 s width and 30 of the 0..120 height.
    drag(Qt::LeftButton, from, from + QPointF(l.plot().width() / 4.0, -l.plot().height() / 4.0));
    // Dragging right by a quarter shows 5 s earlier; dragging up by a quarter shows 30 higher.
    EXPECT_NEAR(model.xAxis().minimum, kStart - 5 * kSecond, 1e-9);
    EXPECT_NEAR(model.xAxis().maximum - model.xAxis().minimum, 20 * kSecond, 1e-10);
    // The y range moves from 0..120 to -30..90 and keeps its height of 120, while x keeps its 20 s
    // width.
    EXPECT_NEAR(model.yAxis().minimum, -30.0, 1e-6);
    EXPECT_NEAR(model.yAxis().maximum, 90.0, 1e-6);
}

TEST_F(StripChartViewTest, ZoomBoxBecomesTheAxisRanges)
{
    StripChartModel &model = m_chart.model();
    model.setMode(StripChartMode::ZoomBox);
    const StripChartLayout l = layout();
    // The corners at (4 s, 90) and (8 s, 30) become x 4..8 s and y 30..90. The lower y comes from
    // the later corner.
    drag(Qt::RightButton, QPointF(l.xOf(kStart + 4 * kSecond), l.yOf(90.0)),
         QPointF(l.xOf(kStart + 8 * kSecond), l.yOf(30.0)));
    EXPECT_NEAR(model.xAxis().minimum, kStart + 4 * kSecond, 1e-9);
    EXPECT_NEAR(model.xAxis().maximum, kStart + 8 * kSecond, 1e-9);
    EXPECT_NEAR(model.yAxis().minimum, 30.0, 1e-6);
    EXPECT_NEAR(model.yAxis().maximum, 90.0, 1e-6);
}

TEST_F(StripChartViewTest, AnOwnerCanTakeOverThePresses)
{
    // With mode changes off, the press still reaches the owner through mousePressed with its
    // button, and the chart stays in plot mode.
    m_chart.setMouseChangesModes(false);
    QSignalSpy pressed(&m_chart, &StripChart::mousePressed);
    drag(Qt::LeftButton, onTrace(), onTrace());
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(m_chart.model().mode(), StripChartMode::Plot);
}

TEST_F(StripChartViewTest, ChangesInsideABracketRepaintOnce)
{
    // One changed signal covers the whole bracket, however many changes are inside it.
    QSignalSpy changed(&m_chart.model(), &StripChartModel::changed);
    StripChartModel &model = m_chart.model();
    model.beginUpdate();
    model.setChannelLineWidth(0, 12); // clamped to 8
    model.setValue(0, 3, 100_cy);
    model.endUpdate();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.channel(0).lineWidth, 8);
    const QImage image = m_chart.grab().toImage();
    // The value set inside the bracket shows: sample 3 now draws red at 100.
    EXPECT_EQ(pixel(image, QPointF(layout().xOf(kStart + 3 * kSecond), layout().yOf(100.0))), QColor(Qt::red));
}

TEST_F(StripChartViewTest, GatheredRepaintsCoverABurstOfChangesWithOneOrTwoPaints)
{
    // Waits for the window to be on screen and flushes pending events, so the counter sees only
    // the burst.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_chart));
    QCoreApplication::processEvents();
    q740::test::PaintCounter counter(&m_chart);
    // Fifty changes to sample 20, each followed by a turn of the event loop.
    const auto burst = [this] {
        for (int i = 0; i < 50; ++i) {
            m_chart.model().setValue(0, 20, Currency::fromWhole(i));
            QCoreApplication::processEvents();
        }
    };
    burst();
    EXPECT_GE(counter.count, 40) << "each change repaints at the next turn of the event loop";

    // A 10 s interval is far longer than the burst, so only the first change paints within it.
    m_chart.setRepaintInterval(10000);
    counter.count = 0;
    burst();
    EXPECT_EQ(counter.count, 1) << "the first change paints at once, the rest wait for the interval";
    // Returns the chart to repainting at each turn.
    m_chart.setRepaintInterval(0);
}

} // namespace
