#include "platform/ribbon/RibbonSkin.h"

#include "platform/ribbon/SkinStyle.h"

#include <QApplication>
#include <QPalette>

namespace q740 {

const QString RibbonSkin::kColorful = QStringLiteral("Office2019Colorful");
const QString RibbonSkin::kWhite = QStringLiteral("Office2019White");

namespace {

RibbonSkin makeWhite()
{
    RibbonSkin s;
    s.name = RibbonSkin::kWhite;
    s.accent = QColor(0x2b, 0x57, 0x9a);
    s.accentDark = QColor(0x1d, 0x3f, 0x75);
    s.window = QColor(0xff, 0xff, 0xff);
    s.text = QColor(0x26, 0x26, 0x26);
    s.tabRow = QColor(0xff, 0xff, 0xff);
    s.tabText = QColor(0x44, 0x44, 0x44);
    s.tabTextHover = QColor(0x2b, 0x57, 0x9a);
    s.tabSelectedText = QColor(0x2b, 0x57, 0x9a);
    s.quickAccessChip = QColor(0, 0, 0, 0);
    s.panel = QColor(0xf8, 0xf8, 0xf8);
    s.panelBorder = QColor(0xd5, 0xd5, 0xd5);
    s.groupSeparator = QColor(0xdc, 0xdc, 0xdc);
    s.groupCaption = QColor(0x66, 0x66, 0x66);
    s.buttonHover = QColor(0xe3, 0xec, 0xf7);
    s.buttonHoverBorder = QColor(0xb8, 0xcd, 0xe8);
    s.buttonPressed = QColor(0xc7, 0xd9, 0xf0);
    s.buttonChecked = QColor(0xd2, 0xe1, 0xf4);
    s.buttonCheckedBorder = QColor(0x8f, 0xb0, 0xdc);
    s.buttonText = QColor(0x33, 0x33, 0x33);
    s.disabledText = QColor(0xa6, 0xa6, 0xa6);
    s.backstageText = QColor(0xff, 0xff, 0xff);
    s.backstageHover = QColor(0x3c, 0x6a, 0xb0);
    s.backstageBackground = QColor(0xff, 0xff, 0xff);
    s.backstageCaption = QColor(0x44, 0x44, 0x44);
    s.galleryHover = QColor(0xe8, 0xef, 0xf8);
    s.gallerySelected = QColor(0xcd, 0xdd, 0xf2);
    s.secondaryText = QColor(0x76, 0x76, 0x76);
    s.statusBar = QColor(0xf3, 0xf3, 0xf3);
    s.statusText = QColor(0x44, 0x44, 0x44);
    s.statusHover = QColor(0xe1, 0xe1, 0xe1);
    s.statusBorder = QColor(0xd5, 0xd5, 0xd5);
    return s;
}

RibbonSkin makeColorful()
{
    RibbonSkin s = makeWhite();
    s.name = RibbonSkin::kColorful;
    s.tabRow = QColor(0x2b, 0x57, 0x9a);
    s.tabText = QColor(0xff, 0xff, 0xff);
    s.tabTextHover = QColor(0xff, 0xff, 0xff);
    s.tabSelectedText = QColor(0x2b, 0x57, 0x9a);
    s.quickAccessChip = QColor(0xff, 0xff, 0xff, 225);
    s.panel = QColor(0xf3, 0xf3, 0xf3);
    s.panelBorder = QColor(0xd2, 0xd2, 0xd2);
    s.groupSeparator = QColor(0xd4, 0xd4, 0xd4);
    s.buttonHover = QColor(0xdd, 0xe4, 0xee);
    s.buttonHoverBorder = QColor(0xc0, 0xcc, 0xdc);
    s.buttonPressed = QColor(0xc3, 0xd0, 0xe2);
    s.statusBar = QColor(0x2b, 0x57, 0x9a);
    s.statusText = QColor(0xff, 0xff, 0xff);
    s.statusHover = QColor(0x3c, 0x6a, 0xb0);
    s.statusBorder = QColor(0x4a, 0x72, 0xb0);
    return s;
}

RibbonSkin &currentSkin()
{
    static RibbonSkin skin = makeWhite();
    return skin;
}

QString css(const QColor &c)
{
    return c.alpha() == 255 ? c.name() : QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace

RibbonSkin RibbonSkin::named(const QString &name)
{
    return name == kColorful ? makeColorful() : makeWhite();
}

QStringList RibbonSkin::names()
{
    return {kColorful, kWhite};
}

bool RibbonSkin::isKnown(const QString &name)
{
    return names().contains(name);
}

const RibbonSkin &RibbonSkin::current()
{
    return currentSkin();
}

QPalette RibbonSkin::palette() const
{
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::AlternateBase, QColor(0xf5, 0xf7, 0xfa));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0xfd, 0xfd, 0xfd));
    p.setColor(QPalette::ButtonText, buttonText);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::LinkVisited, accentDark);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, secondaryText);
    p.setColor(QPalette::Light, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Midlight, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Mid, panelBorder);
    p.setColor(QPalette::Dark, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Shadow, QColor(0x70, 0x70, 0x70));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

QString RibbonSkin::styleSheet() const
{
    // Only the parts that are not painted by the ribbon widgets themselves.
    return QStringLiteral(
               "QToolTip { background: #ffffff; color: %1; border: 1px solid %2; padding: 4px; }"
               // Fusion opens a combo box's list as a menu of every item, whatever its visible-item count.
               "QComboBox { combobox-popup: 0; }"
               "QStatusBar { background: %3; color: %4; border-top: 1px solid %5; }"
               "QStatusBar::item { border: none; }"
               "QToolBar#MenuBarsBar2 { background: %6; border: none; border-bottom: 1px solid %2;"
               "  spacing: 4px; padding: 3px 6px; }"
               "QToolBar#MenuBarsBar2 QToolButton { padding: 2px 6px; border: 1px solid transparent;"
               "  border-radius: 2px; color: %7; }"
               "QToolBar#MenuBarsBar2 QToolButton:hover { background: %8; border-color: %9; }"
               "QToolBar#MenuBarsBar2 QToolButton:pressed { background: %10; }")
        .arg(css(text), css(panelBorder), css(statusBar), css(statusText), css(statusBorder), css(panel),
             css(buttonText), css(buttonHover), css(buttonHoverBorder))
        .arg(css(buttonPressed));
}

void RibbonSkin::apply(QApplication &app) const
{
    QApplication::setStyle(new SkinStyle);
    QApplication::setPalette(palette());
    app.setStyleSheet(styleSheet());
    currentSkin() = *this;
}

} // namespace q740
