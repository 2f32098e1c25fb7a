/*
 * Paints a QToolButton for one QAction in one of three fixed layouts, chosen once in the
 * constructor, with colours read from the skin in force at each paint. sizeHint() and paintEvent()
 * both take the caption lines from captionLines(), so the measured width matches what is drawn.
 * The tool tip is built here as rich text instead of by the base class. A change to the action
 * triggers a new layout pass, so the button can take a new width.
 */
#include "platform/ribbon/RibbonButton.h"

#include "platform/ribbon/RibbonSkin.h"
#include "platform/ribbon/RibbonText.h"

#include <QAction>
#include <QActionEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace q740 {

namespace {

// Pixel sizes shared by sizeHint() and paintEvent(); changing one changes both the measured and
// the painted layout.
constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kLargeMinWidth = 42;
// Passed to RibbonText::largeButtonLines as the width it uses to lay out a large button's caption.
constexpr int kLargeOneLineWidth = 62;

} // namespace

RibbonButton::RibbonButton(QAction *action, Size size, QWidget *parent)
    : QToolButton(parent)
    , m_size(size)
{
    // The action is dereferenced here, so it must not be null.
    setObjectName(action->objectName());
    setDefaultAction(action);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(size == Size::Large ? Qt::ToolButtonTextUnderIcon
                                           : size == Size::Small ? Qt::ToolButtonTextBesideIcon
                                                                 : Qt::ToolButtonIconOnly);
    setIconSize(size == Size::Large ? QSize(kLargeIcon, kLargeIcon) : QSize(kSmallIcon, kSmallIcon));
    // With a fixed policy, layouts give the button exactly its sizeHint().
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString RibbonButton::caption() const
{
    const QAction *a = defaultAction();
    // Both branches strip mnemonics, so the ampersand markers of the action's text are never
    // painted.
    return a ? RibbonText::stripMnemonic(a->text()) : RibbonText::stripMnemonic(text());
}

QStringList RibbonButton::captionLines() const
{
    if (m_size == Size::QuickAccess)
        return {};
    if (m_size == Size::Small)
        return {caption()};
    // Only large buttons can have more than one line; a quick-access button has none to measure or
    // paint.
    return RibbonText::largeButtonLines(caption(), fontMetrics(), kLargeOneLineWidth);
}

QString RibbonButton::toolTipText() const
{
    const QAction *a = defaultAction();
    if (!a)
        return {};
    QString title = caption().toHtmlEscaped();
    // The shortcut is added in the platform's native text after the caption, e.g. "Save (Ctrl+S)".
    if (!a->shortcut().isEmpty())
        title += QStringLiteral(" (%1)").arg(a->shortcut().toString(QKeySequence::NativeText).toHtmlEscaped());
    const QString hint = a->toolTip();
    QString tip = QStringLiteral("<b>%1</b>").arg(title);
    // The hint is left out when it only repeats the caption.
    if (!hint.isEmpty() && hint != caption())
        tip += QStringLiteral("<br>%1").arg(hint.toHtmlEscaped());
    return tip;
}

QSize RibbonButton::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    switch (m_size) {
    case Size::Large: {
        // Starting from the icon width keeps a short caption from making the button narrower than
        // its icon. For example, a widest line of 50 gives max(32, 50) = 50, then max(42, 56) =
        // 56, so the button is 56 by 68.
        int width = kLargeIcon;
        for (const QString &line : captionLines())
            width = std::max(width, fm.horizontalAdvance(line));
        return {std::max(kLargeMinWidth, width + 6), kLargeHeight};
    }
    case Size::Small:
        // The terms are left margin, icon, gap, text and right margin. A 40-pixel caption gives 3
        // + 16 + 5 + 40 + 5 = 69 by 22.
        return {3 + kSmallIcon + 5 + fm.horizontalAdvance(caption()) + 5, kSmallHeight};
    case Size::QuickAccess:
        break;
    }
    // A quick-access button is 24 by 22.
    return {kSmallHeight + 2, kSmallHeight};
}

QSize RibbonButton::minimumSizeHint() const
{
    // Returning the full size keeps a layout from squeezing the button below its caption width.
    return sizeHint();
}

void RibbonButton::paintEvent(QPaintEvent *)
{
    const RibbonSkin &skin = RibbonSkin::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const bool enabled = isEnabled();
    const bool hovered = enabled && underMouse();
    const bool pressed = enabled && isDown();
    const bool checked = isChecked();
    // The half-pixel inset puts one-pixel pen lines on pixel centres under antialiasing, so the
    // border is neither blurred nor clipped at the edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    // The chip is drawn only when the skin gives it some opacity; the white skin's chip is fully
    // transparent.
    if (m_size == Size::QuickAccess && skin.quickAccessChip.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(skin.quickAccessChip);
        p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 3, 3);
    }
    if (pressed || checked || hovered) {
        // Pressed wins over checked, and checked wins over hover.
        QColor fill = pressed ? skin.buttonPressed : checked ? skin.buttonChecked : skin.buttonHover;
        QColor border = checked ? skin.buttonCheckedBorder : skin.buttonHoverBorder;
        // A hovered checked button is drawn slightly darker, so hover still shows on it.
        if (checked && hovered && !pressed)
            fill = fill.darker(104);
        p.setPen(border);
        p.setBrush(fill);
        p.drawRoundedRect(frame, 2, 2);
    }

    const QIcon::Mode mode = !enabled ? QIcon::Disabled : QIcon::Normal;
    // An icon with a separate checked image shows that image while the button is checked.
    const QIcon::State state = checked ? QIcon::On : QIcon::Off;
    p.setPen(enabled ? skin.buttonText : skin.disabledText);
    p.setFont(font());

    switch (m_size) {
    case Size::Large: {
        const QRect iconRect((width() - kLargeIcon) / 2, 3, kLargeIcon, kLargeIcon);
        icon().paint(&p, iconRect, Qt::AlignCenter, mode, state);
        const QFontMetrics fm = fontMetrics();
        // iconRect.bottom() is 3 + 32 - 1 = 34, so the first line starts at 37. Each further line
        // steps down by height - 1, overlapping the previous one by a pixel.
        int y = iconRect.bottom() + 3;
        for (const QString &line : captionLines()) {
            p.drawText(QRect(2, y, width() - 4, fm.height()), Qt::AlignHCenter | Qt::AlignTop, line);
            y += fm.height() - 1;
        }
        break;
    }
    case Size::Small: {
        const QRect iconRect(3, (height() - kSmallIcon) / 2, kSmallIcon, kSmallIcon);
        icon().paint(&p, iconRect, Qt::AlignCenter, mode, state);
        // iconRect.right() is 18, so the text starts at 24, which matches the 3 + 16 + 5 in
        // sizeHint().
        p.drawText(QRect(iconRect.right() + 6, 0, width() - iconRect.right() - 6, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, caption());
        break;
    }
    case Size::QuickAccess: {
        const QRect iconRect((width() - kSmallIcon) / 2, (height() - kSmallIcon) / 2, kSmallIcon, kSmallIcon);
        icon().paint(&p, iconRect, Qt::AlignCenter, mode, state);
        break;
    }
    }
}

bool RibbonButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // Shows the rich text from toolTipText() and returns true, so QToolButton does not show
        // its own plain tip.
        QToolTip::showText(help->globalPos(), toolTipText(), this);
        return true;
    }
    return QToolButton::event(event);
}

void RibbonButton::actionEvent(QActionEvent *event)
{
    QToolButton::actionEvent(event);
    // A new caption may need another width.
    if (event->type() == QEvent::ActionChanged)
        updateGeometry();
}

} // namespace q740
