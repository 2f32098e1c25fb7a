#pragma once

// The strip-chart widget of the monitor meters and the trend recorder. It owns its model, draws
// it (repainting once per change or per closed update bracket) and turns the mouse into chart
// operations by mode: in plot mode a left click brings up the cursor; in cursor mode a left click
// or drag moves it and the right button returns to plot mode; in scroll mode a left drag moves
// both axes; in zoom-box mode the right button draws the box that becomes the axis ranges.
// Disabled, it is drawn washed pale.

#include "monitor/stripchart/StripChartModel.h"
#include "monitor/stripchart/StripChartPainter.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace q740 {
class RefreshLimiter;
}

class StripChart : public QWidget
{
    Q_OBJECT

public:
    explicit StripChart(int channelCount, QWidget *parent = nullptr,
                        int capacity = StripChartModel::kDefaultCapacity);
    ~StripChart() override;

    StripChartModel &model() { return *m_model; }
    const StripChartModel &model() const { return *m_model; }

    // The chart drawn at a given size, independent of the widget's own (the report's picture).
    QImage renderImage(const QSize &size);
    // Puts the chart's picture, at the widget's size, on the clipboard.
    void copyToClipboard();

    // Off when the owner decides which mode a press switches to (mousePressed tells it first); the
    // presses within a mode (moving the cursor, scrolling, the zoom box) work either way.
    bool mouseChangesModes() const { return m_mouseChangesModes; }
    void setMouseChangesModes(bool on) { m_mouseChangesModes = on; }

    // Gathers the repaints the model's changes ask for to at most one per interval; 0 (the start)
    // repaints at the event loop's next turn after each change.
    void setRepaintInterval(int intervalMs);

    // The plot area inside the widget, for callers that map positions themselves.
    QRectF plotArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void mousePressed(Qt::MouseButton button, const QPointF &position);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void moveCursorToX(double x);
    void finishZoom(const QPointF &end);

    StripChartModel *m_model; // child object
    std::unique_ptr<StripChartPainter> m_painter;
    q740::RefreshLimiter *m_repaints = nullptr; // child object, when gathered
    bool m_mouseChangesModes = true;
    bool m_dragging = false;
    bool m_zooming = false;
    QPointF m_dragFrom;
    QRectF m_zoomBand;
};
