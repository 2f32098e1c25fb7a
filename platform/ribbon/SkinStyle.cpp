#include "platform/ribbon/SkinStyle.h"

#include "platform/ribbon/RibbonSkin.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>

#include <array>
#include <functional>

namespace q740 {

namespace {

// Qt's own pictures of the extension button, in the sizes its style offers.
QString extensionFile(const char *stem, int size)
{
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-%1-%2.png")
        .arg(QLatin1String(stem))
        .arg(size);
}

QPixmap decodePng(const QString &fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false); // no probe: the plugins stay unloaded
    return QPixmap::fromImage(reader.read());
}

// An icon decoded when first drawn or measured: a tool bar asks for its extension icon when it
// is made, but shows the button only when its items do not fit.
class DecodedOnUseIcon : public QIconEngine
{
public:
    explicit DecodedOnUseIcon(std::function<QIcon()> decode)
        : m_decode(std::move(decode))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("q740.decodedOnUse"); }
    QIconEngine *clone() const override { return new DecodedOnUseIcon(*this); }

private:
    const QIcon &icon()
    {
        if (m_decode) {
            m_icon = m_decode();
            m_decode = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_decode;
    QIcon m_icon;
};

} // namespace

SkinStyle::SkinStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void SkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    const RibbonSkin &skin = RibbonSkin::current();
    switch (element) {
    case PE_PanelTipLabel:
        painter->fillRect(option->rect, option->palette.toolTipBase());
        painter->setPen(skin.panelBorder);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
    case PE_PanelStatusBar:
        painter->fillRect(option->rect, skin.statusBar);
        painter->setPen(skin.statusBorder);
        painter->drawLine(option->rect.topLeft(), option->rect.topRight());
        return;
    case PE_FrameStatusBarItem:
        return; // the panels draw their own separators
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int SkinStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // A tip keeps 10 pixels around its text, inside its one-pixel border.
    if (metric == PM_ToolTipLabelFrameWidth)
        return 10;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int SkinStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    // Fusion opens a combo box's list as a menu of every item, whatever its visible-item count.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void SkinStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // A status bar's own message is written in its window-text colour.
    if (auto *bar = qobject_cast<QStatusBar *>(widget)) {
        QPalette palette = bar->palette();
        palette.setColor(QPalette::WindowText, RibbonSkin::current().statusText);
        bar->setPalette(palette);
    }
}

QIcon SkinStyle::extensionIcon(StandardPixmap which, bool rightToLeft)
{
    const bool vertical = which == SP_ToolBarVerticalExtensionButton;
    const char *stem = vertical ? "v" : (rightToLeft ? "h-rtl" : "h");
    QIcon icon;
    static constexpr std::array<int, 3> kHorizontalSizes{8, 16, 32};
    static constexpr std::array<int, 3> kVerticalSizes{5, 10, 20};
    for (int size : vertical ? kVerticalSizes : kHorizontalSizes) {
        const QPixmap pixmap = decodePng(extensionFile(stem, size));
        if (!pixmap.isNull())
            icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon SkinStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton) {
        const bool rightToLeft = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        // Qt's own pictures, decoded by its built-in PNG reader.
        return QIcon(new DecodedOnUseIcon([standardIcon, rightToLeft] { return extensionIcon(standardIcon, rightToLeft); }));
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

} // namespace q740
