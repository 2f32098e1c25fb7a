/*
 * Uses two QLCDNumbers. m_digits is a child in front that shows the model's text. m_ghost has no
 * parent and is never shown; it shows all eights and is rendered into the cached background along
 * with the frame, the glass and a sheen. applyModel pushes the model into both and recolours them,
 * and it runs at construction, on a model change and on an enabled change. resizeEvent gives both
 * the size of digitsRect, so the eights line up under the digits.
 */
#include "foundation/instruments/SevenSegmentDisplay.h"

#include "foundation/instruments/ColorConversion.h"
#include "foundation/instruments/InstrumentPaint.h"

#include <QEvent>
#include <QLCDNumber>
#include <QPainter>

namespace q740 {

namespace {

// The glass colour, also blended into the dimmed segment colours.
const QColor kGlass(16, 19, 17);

void configure(QLCDNumber &lcd)
{
    lcd.setSegmentStyle(QLCDNumber::Flat);
    lcd.setSmallDecimalPoint(true);
    lcd.setFrameShape(QFrame::NoFrame);
    // Clicks pass through the digits to the display underneath.
    lcd.setAttribute(Qt::WA_TransparentForMouseEvents);
}

QLCDNumber *makeLcd(QWidget *parent)
{
    auto *lcd = new QLCDNumber(parent);
    configure(*lcd);
    return lcd;
}

void setSegmentColour(QLCDNumber &lcd, const QColor &colour)
{
    QPalette palette = lcd.palette();
    // Every colour group and the WindowText, Light and Dark roles get the colour, so the segments
    // look the same whatever the window state.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::Light, colour);
        palette.setColor(group, QPalette::Dark, colour);
    }
    lcd.setPalette(palette);
}

} // namespace

SevenSegmentDisplay::SevenSegmentDisplay(QWidget *parent)
    : QWidget(parent), m_ghost(std::make_unique<QLCDNumber>()), m_digits(makeLcd(this))
{
    configure(*m_ghost);
    m_ghost->setAttribute(Qt::WA_DontShowOnScreen);
    applyModel();
}

SevenSegmentDisplay::~SevenSegmentDisplay() = default;

void SevenSegmentDisplay::setModel(const SevenSegmentModel &model)
{
    // An equal model means no work. setValue relies on this check after copying the model.
    if (model == m_model)
        return;
    m_model = model;
    applyModel();
}

void SevenSegmentDisplay::setValue(double value)
{
    SevenSegmentModel next = m_model;
    next.setValue(value);
    setModel(next);
}

void SevenSegmentDisplay::applyModel()
{
    m_ghost->setDigitCount(m_model.digitCount());
    // One eight per place lights every segment of every place.
    m_ghost->display(QString(m_model.digitCount(), QLatin1Char('8')));
    m_digits->setDigitCount(m_model.digitCount());
    m_digits->display(m_model.text());
    const QColor colour = colorFromValue(m_model.colour());
    // Disabled digits stay readable but dim.
    setSegmentColour(*m_digits, isEnabled() ? colour : InstrumentPaint::mix(colour, kGlass, 0.6));
    setSegmentColour(*m_ghost, InstrumentPaint::mix(colour, kGlass, 0.87));
}

QSize SevenSegmentDisplay::sizeHint() const
{
    // Six digits give 176x48.
    return {26 * m_model.digitCount() + 20, 48};
}

QSize SevenSegmentDisplay::minimumSizeHint() const
{
    return {8 * m_model.digitCount() + 8, 16};
}

qreal SevenSegmentDisplay::frameWidth() const
{
    return std::max<qreal>(2.0, std::min(width(), height()) * 0.06);
}

QRect SevenSegmentDisplay::digitsRect() const
{
    // The digits keep a margin inside the glass, as behind a real bezel.
    const int inset = int(frameWidth() + std::min(width(), height()) * 0.08);
    return rect().adjusted(inset, inset, -inset, -inset);
}

void SevenSegmentDisplay::resizeEvent(QResizeEvent *)
{
    m_digits->setGeometry(digitsRect());
    // The ghost is only resized. paintEvent renders it at the digits' top-left corner.
    m_ghost->resize(digitsRect().size());
}

void SevenSegmentDisplay::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The digit colour depends on isEnabled, so it is applied again here.
    if (event->type() == QEvent::EnabledChange)
        applyModel();
}

void SevenSegmentDisplay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The ghost's look depends on the digit count and colour, and the glass on the enabled state.
    // Size and pixel ratio are passed to picture() separately.
    const QString key = QStringLiteral("%1|%2|%3").arg(m_model.digitCount()).arg(m_model.colour()).arg(isEnabled());
    painter.drawPixmap(0, 0, m_background.picture(key, size(), devicePixelRatioF(), [&](QPainter &painter) {
        const QRectF all = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal frame = frameWidth();
        const QRectF glass = InstrumentPaint::drawFrame(painter, all, frame, frame * 0.8);
        painter.fillRect(glass, kGlass);
        // A disabled display shows no faint segments.
        if (isEnabled())
            m_ghost->render(&painter, digitsRect().topLeft(), QRegion(), QWidget::DrawChildren);
        // A faint reflection across the upper half of the glass.
        QLinearGradient sheen(glass.topLeft(), glass.bottomLeft());
        sheen.setColorAt(0.0, QColor(255, 255, 255, 22));
        sheen.setColorAt(0.5, QColor(255, 255, 255, 6));
        // The sheen drops to nothing between 0.5 and 0.51, so only the upper half of the glass
        // catches it.
        sheen.setColorAt(0.51, QColor(255, 255, 255, 0));
        painter.fillRect(glass, sheen);
    }));
}

} // namespace q740
