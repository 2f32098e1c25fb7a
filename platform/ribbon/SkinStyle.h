#pragma once

#include <QProxyStyle>

namespace q740 {

// The application's style: Fusion with the skin's tool tips and status bar (colours of
// RibbonSkin::current()), combo boxes that open a list rather than a menu of every item, and
// the icons of a tool bar's extension button decoded as the PNG pictures they are, when first
// drawn. Fusion reads those through the image reader's format probe, which loads every
// image-format plugin of the system (tens of milliseconds) the first time any tool bar is made,
// even one that is never shown. The pictures are the same files, so nothing looks different.
class SkinStyle : public QProxyStyle
{
    Q_OBJECT

public:
    SkinStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // The icon of the extension button in this direction (horizontal left-to-right, horizontal
    // right-to-left, vertical), built without a format probe.
    static QIcon extensionIcon(StandardPixmap which, bool rightToLeft);
};

} // namespace q740
