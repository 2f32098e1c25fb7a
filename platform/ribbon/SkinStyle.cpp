#include "platform/ribbon/SkinStyle.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include <array>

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

} // namespace

SkinStyle::SkinStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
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
        QIcon icon = extensionIcon(standardIcon, rightToLeft);
        if (!icon.isNull())
            return icon;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

} // namespace q740
