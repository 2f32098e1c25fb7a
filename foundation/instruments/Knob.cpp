/*
 * Runs a QDial as a knob over a KnobModel. The dial counts whole steps from 0 to stepCount, and
 * each step change is turned back into a model value and reported through knobValueChanged.
 * Painting is split in two. The scale and knob body are kept as an InstrumentCache picture keyed
 * on range, enabled state, text colour and font. Only the index line and focus ring are drawn on
 * every paint, so turning the knob does not redraw the scale. setModel sets m_applying around its
 * changes to the dial, so valueChanged signals they cause do not rewrite the model's value.
 */
#include "foundation/instruments/Knob.h"

#include "foundation/instruments/InstrumentPaint.h"
#include "foundation/instruments/InstrumentText.h"

#include <QConicalGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace q740 {

namespace {

using InstrumentPaint::polar;

// QDial without wrapping puts its minimum at 240° and its maximum at -60° (counter-clockwise
// from the right); the drawing follows it so the index line stays under the mouse.
constexpr qreal kStartDegrees = 240.0;
// The sweep ends at 240° − 300° = −60°.
constexpr qreal kSweepDegrees = 300.0;

qreal angleOf(qreal fraction)
{
    // Fraction 0 gives 240°, 0.5 gives 90° (straight up) and 1 gives −60°, all converted to
    // radians for polar.
    return (kStartDegrees - kSweepDegrees * fraction) * std::numbers::pi / 180.0;
}

} // namespace

Knob::Knob(QWidget *parent) : QDial(parent)
{
    setWrapping(false);
    setNotchesVisible(false);
    // Every change of the dial's step, from mouse, keys or setValue, reaches onStepChanged.
    connect(this, &QDial::valueChanged, this, &Knob::onStepChanged);
    connect(this, &QDial::sliderPressed, this, &Knob::pressed);
    connect(this, &QDial::sliderReleased, this, &Knob::released);
    // Pushes the default model into the dial, so its range and value match from construction.
    setModel(m_model);
}

void Knob::setModel(const KnobModel &model)
{
    m_model = model;
    // setRange and setValue can emit valueChanged at once. The flag makes onStepChanged ignore
    // those signals.
    m_applying = true;
    const int count = m_model.stepCount();
    setRange(0, count);
    // Arrow keys and the wheel move 1% of the steps, and page keys move 10%, with a minimum of 1.
    // For example, 10000 steps give 100 and 1000.
    setSingleStep(std::max(1, count / 100));
    setPageStep(std::max(1, count / 10));
    setValue(m_model.step());
    m_applying = false;
    // Repaints even when the dial's step does not change.
    update();
}

void Knob::setKnobValue(double value)
{
    // The value is snapped to its step. The dial emits valueChanged only when that step differs
    // from its current one, and that signal leads to onStepChanged.
    setValue(m_model.stepOf(value));
}

void Knob::onStepChanged(int step)
{
    // While a new model is applied the dial only follows it (its range change may first clamp
    // the old step); the model's own value stands.
    if (m_applying)
        return;
    // The value is compared before and after, so a step that maps back to the same value emits
    // nothing.
    const double before = m_model.value();
    m_model.setValue(m_model.valueAt(step));
    if (m_model.value() != before)
        emit knobValueChanged(m_model.value());
}

QSize Knob::sizeHint() const
{
    return {140, 140};
}

QSize Knob::minimumSizeHint() const
{
    return {40, 40};
}

void Knob::paintBody(QPainter &painter, QPointF centre, qreal r) const
{
    const bool enabled = isEnabled();
    const QColor ink = enabled ? palette().color(QPalette::WindowText) : InstrumentPaint::disabledInk();

    // Scale: ticks on a ring outside the knob, labels outside the ticks.
    const InstrumentRange range = m_model.range();
    // Ticks use a 1-2-5 step with at most 10 intervals.
    const InstrumentRange::Ticks ticks = range.ticks(10);
    // Ticks hang inward from a ring at 0.74·r: minor ticks are 0.05·r long and major ticks 0.1·r.
    const qreal tickOuter = r * 0.74;
    painter.setPen(QPen(ink, std::max<qreal>(0.8, r * 0.012), Qt::SolidLine, Qt::RoundCap));
    for (const double v : ticks.minor) {
        const qreal a = angleOf(range.fraction(v));
        painter.drawLine(polar(centre, tickOuter, a), polar(centre, tickOuter - r * 0.05, a));
    }
    painter.setPen(QPen(ink, std::max<qreal>(1.2, r * 0.025), Qt::SolidLine, Qt::RoundCap));
    // At most about six labels: every n-th major tick, and always the last one.
    const qsizetype count = ticks.major.size();
    // With 11 major ticks, every is 2 and labels go on ticks 0, 2, 4, 6, 8 and 10. With 8 ticks
    // they go on 0, 2, 4 and 6.
    const qsizetype every = std::max<qsizetype>(1, (count + 5) / 6);
    QList<double> labelled;
    for (qsizetype i = 0; i < count; ++i) {
        const qreal a = angleOf(range.fraction(ticks.major.at(i)));
        painter.drawLine(polar(centre, tickOuter, a), polar(centre, tickOuter - r * 0.1, a));
        if (i % every == 0)
            labelled.append(ticks.major.at(i));
    }
    // With 8 ticks, 7 % 2 ≠ 0: label 6 is dropped and 7 is added, giving 0, 2, 4 and 7.
    if ((count - 1) % every != 0) {
        if (labelled.size() > 1)
            labelled.removeLast(); // too close to the last tick to keep both
        labelled.append(ticks.major.last());
    }
    QStringList labels;
    for (const double v : labelled)
        labels.append(instrumentNumberText(v, ticks.decimals, false));
    // One size for all labels: it starts at 0.15·r and shrinks until the widest label fits 0.42·r.
    const qreal px = InstrumentPaint::fittingPixelSize(font(), labels, r * 0.15, r * 0.42);
    painter.setFont(InstrumentPaint::sizedFont(font(), px));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // Each label is centred a little more than its pixel size beyond the tick ring, in a box
        // 0.6·r wide and two label heights tall.
        const QPointF at = polar(centre, tickOuter + px * 1.05, angleOf(range.fraction(labelled.at(i))));
        painter.drawText(QRectF(at.x() - r * 0.3, at.y() - px, r * 0.6, px * 2), Qt::AlignCenter, labels.at(i));
    }

    // Knob: a knurled black skirt, a darker top with a turned-metal sheen.
    const qreal skirt = r * 0.56;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    // A faint shadow offset down and to the right, under the skirt.
    painter.drawEllipse(centre + QPointF(r * 0.02, r * 0.04), skirt, skirt);
    QRadialGradient body(centre - QPointF(skirt * 0.3, skirt * 0.3), skirt * 1.4);
    body.setColorAt(0.0, QColor(78, 80, 84));
    body.setColorAt(1.0, QColor(12, 12, 14));
    painter.setBrush(body);
    painter.drawEllipse(centre, skirt, skirt);
    painter.setPen(QPen(QColor(0, 0, 0, 140), std::max<qreal>(0.6, r * 0.01)));
    // 36 grooves, one every 10°, cut into the skirt's outer band between 0.86 and 0.99 of its
    // radius.
    const int grooves = 36;
    for (int i = 0; i < grooves; ++i) {
        const qreal a = 2 * std::numbers::pi * i / grooves;
        painter.drawLine(polar(centre, skirt * 0.99, a), polar(centre, skirt * 0.86, a));
    }
    const qreal cap = skirt * 0.8;
    // The conical gradient starts at 45°, and its four alternating light and dark bands give the
    // turned-metal sheen.
    QConicalGradient sheen(centre, 45);
    sheen.setColorAt(0.0, QColor(95, 97, 102));
    sheen.setColorAt(0.25, QColor(35, 36, 39));
    sheen.setColorAt(0.5, QColor(85, 87, 92));
    sheen.setColorAt(0.75, QColor(30, 31, 34));
    sheen.setColorAt(1.0, QColor(95, 97, 102));
    painter.setPen(QPen(QColor(8, 8, 10), std::max<qreal>(0.8, r * 0.015)));
    painter.setBrush(sheen);
    painter.drawEllipse(centre, cap, cap);

}

void Knob::paintEvent(QPaintEvent *)
{
    const InstrumentPaint::Round round = InstrumentPaint::roundIn(size());
    // Under 8 px there is no room for a knob, so nothing is painted.
    if (!round.fits)
        return;
    const QPointF centre = round.centre;
    const qreal r = round.radius;
    const bool enabled = isEnabled();
    QPainter painter(this);
    InstrumentPaint::prepare(painter);

    // The key holds every input paintBody reads: range, enabled state, text colour and font. The
    // cache itself compares size and ratio. The value is not in the key, so turning the knob
    // reuses the picture.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(InstrumentPaint::rangeKey(m_model.minimum(), m_model.maximum()))
                            .arg(enabled)
                            .arg(palette().color(QPalette::WindowText).rgba())
                            .arg(font().key());
    // centre and r come from the same size the cache is keyed on, so the picture and the live
    // drawing line up.
    painter.drawPixmap(0, 0, m_background.picture(key, size(), devicePixelRatioF(), [&](QPainter &painter) {
        paintBody(painter, centre, r);
    }));

    const InstrumentRange range = m_model.range();
    // The same proportions as in paintBody, so the index line sits on the cached knob.
    const qreal skirt = r * 0.56;
    const qreal cap = skirt * 0.8;
    // Index line.
    const qreal a = angleOf(range.fraction(m_model.value()));
    painter.setPen(QPen(enabled ? QColor(245, 245, 240) : QColor(120, 120, 120), std::max<qreal>(1.5, r * 0.05),
                        Qt::SolidLine, Qt::RoundCap));
    // The line runs from 0.35 of the cap radius out to just inside the skirt's edge.
    painter.drawLine(polar(centre, cap * 0.35, a), polar(centre, skirt * 0.95, a));

    // Focus is not part of the cache key, so the ring is drawn live, just outside the skirt.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), std::max<qreal>(1.0, r * 0.02)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, skirt + r * 0.04, skirt + r * 0.04);
    }
}

} // namespace q740
