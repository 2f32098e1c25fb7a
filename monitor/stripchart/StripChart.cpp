/*
 * Draws a StripChartModel through a StripChartPainter and turns mouse input into model changes
 * according to the model's mode: Plot, Cursor, Scroll or ZoomBox. A model change repaints the
 * widget at once, or through a RefreshLimiter once setRepaintInterval has created one. The
 * pixel-to-time and pixel-to-value mappings come from a StripChartLayout rebuilt from the model,
 * the widget rect and the font at each use, so they follow resizes. A press sets m_dragging or
 * m_zooming and m_dragFrom, moves act on them, and the release clears them.
 */
#include "monitor/stripchart/StripChart.h"

#include "monitor/RefreshLimiter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Smaller boxes are taken for a slip of the mouse, not a zoom.
constexpr double kMinimumZoomPixels = 4.0;

} // namespace

// The model is created with this widget as its QObject parent, so Qt deletes it with the chart.
// The painter is owned through a unique_ptr.
StripChart::StripChart(int channelCount, QWidget *parent, int capacity)
    : QWidget(parent), m_model(new StripChartModel(channelCount, capacity, this)),
      m_painter(std::make_unique<StripChartPainter>())
{
    // Qt does not clear the background before paintEvent, so the painter has to cover the whole
    // rect.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without mouse tracking, move events arrive only while a button is held, so mouseMoveEvent
    // runs only during drags and zooms.
    setMouseTracking(false);
    connect(m_model, &StripChartModel::changed, this, [this] {
        if (m_repaints)
            m_repaints->request();
        else
            update();
    });
}

StripChart::~StripChart() = default;

void StripChart::setRepaintInterval(int intervalMs)
{
    // Replaces any earlier limiter. An interval of 0 or below leaves none, and model changes then
    // call update() directly.
    delete m_repaints;
    m_repaints = intervalMs > 0
        ? new q740::RefreshLimiter([this] { update(); }, intervalMs, {}, this)
        : nullptr;
}

QImage StripChart::renderImage(const QSize &size)
{
    // expandedTo keeps a 0 by 0 size, such as that of a widget not yet laid out, from making a
    // null image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(font());
    m_painter->paint(painter, *m_model, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

void StripChart::copyToClipboard()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(renderImage(size()));
}

QRectF StripChart::plotArea() const
{
    return StripChartLayout(*m_model, QRectF(rect()), QFontMetricsF(font())).plot();
}

QSize StripChart::sizeHint() const
{
    return QSize(600, 300);
}

QSize StripChart::minimumSizeHint() const
{
    return QSize(160, 100);
}

bool StripChart::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // The hint comes from the model. An empty hint hides any tooltip, and the event is
        // consumed either way.
        const QString hint = m_model->currentHint();
        auto *help = static_cast<QHelpEvent *>(event);
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, this);
        return true;
    }
    return QWidget::event(event);
}

void StripChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_painter->paint(painter, *m_model, QRectF(rect()));
    // Disabled, the chart is washed pale: its trace is history, not what the drive does now.
    if (!isEnabled()) {
        QColor wash = palette().color(QPalette::Disabled, QPalette::Window);
        // An alpha of 170 out of 255 leaves the trace faintly visible under the window colour.
        wash.setAlpha(170);
        painter.fillRect(rect(), wash);
    }
    if (m_zooming && !m_zoomBand.isNull()) {
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.setBrush(QColor(0, 120, 215, 40));
        // The band is normalized because a band dragged up or left has a negative width or height.
        painter.drawRect(m_zoomBand.normalized());
    }
}

void StripChart::mousePressEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    // The owner hears of the press first: it may change the mode the press then works in.
    emit mousePressed(event->button(), position);
    const bool left = event->button() == Qt::LeftButton;
    const bool right = event->button() == Qt::RightButton;
    switch (m_model->mode()) {
    case StripChartMode::Plot:
        // Left-clicking in Plot mode enters Cursor mode and right-clicking in Cursor mode returns
        // to Plot, but only while m_mouseChangesModes is set.
        if (left && m_mouseChangesModes) {
            m_model->setMode(StripChartMode::Cursor);
            moveCursorToX(position.x());
            m_dragging = true;
        }
        break;
    case StripChartMode::Cursor:
        if (left) {
            moveCursorToX(position.x());
            m_dragging = true;
        } else if (right && m_mouseChangesModes) {
            m_model->setMode(StripChartMode::Plot);
        }
        break;
    case StripChartMode::Scroll:
        if (left) {
            m_dragging = true;
            m_dragFrom = position;
        }
        break;
    case StripChartMode::ZoomBox:
        if (right) {
            m_zooming = true;
            m_dragFrom = position;
            m_zoomBand = QRectF(position, QSizeF(0, 0));
        }
        break;
    }
}

void StripChart::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    // An active zoom band takes precedence over any drag.
    if (m_zooming) {
        m_zoomBand = QRectF(m_dragFrom, position);
        update();
        return;
    }
    if (!m_dragging)
        return;
    if (m_model->mode() == StripChartMode::Cursor) {
        moveCursorToX(position.x());
    } else if (m_model->mode() == StripChartMode::Scroll) {
        const StripChartLayout layout(*m_model, QRectF(rect()), QFontMetricsF(font()));
        const QPointF moved = position - m_dragFrom;
        // m_dragFrom moves with each event, so each step scrolls only by its own movement. For
        // example, 10 pixels right at 0.01 days per pixel scrolls x by -0.1 days.
        m_dragFrom = position;
        // The content follows the mouse: dragging right shows earlier times.
        m_model->beginUpdate();
        m_model->scrollX(-moved.x() * layout.daysPerPixel());
        m_model->scrollY(moved.y() * layout.unitsPerPixel());
        m_model->endUpdate();
    }
}

void StripChart::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the right button ends a zoom, since only the right button starts one; other releases
    // fall through.
    if (m_zooming && event->button() == Qt::RightButton) {
        finishZoom(event->position());
        return;
    }
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void StripChart::moveCursorToX(double x)
{
    const StripChartLayout layout(*m_model, QRectF(rect()), QFontMetricsF(font()));
    // A negative index, such as when there are no samples, leaves the cursor where it was.
    const int index = m_model->samples().nearestIndex(layout.timeAt(x));
    if (index >= 0)
        m_model->setCursorIndex(index);
}

void StripChart::finishZoom(const QPointF &end)
{
    m_zooming = false;
    const QRectF band = QRectF(m_dragFrom, end).normalized();
    // The band is cleared and repainted even when the zoom is dropped.
    m_zoomBand = QRectF();
    update();
    // A band under 4 pixels in width or height, such as 100 by 3, changes no range.
    if (band.width() < kMinimumZoomPixels || band.height() < kMinimumZoomPixels)
        return;
    const StripChartLayout layout(*m_model, QRectF(rect()), QFontMetricsF(font()));
    m_model->beginUpdate();
    m_model->setXRange(layout.timeAt(band.left()), layout.timeAt(band.right()));
    // The band's bottom edge gives the first value of the Y range and its top edge the second.
    m_model->setYRange(layout.valueAt(band.bottom()), layout.valueAt(band.top()));
    m_model->endUpdate();
}
