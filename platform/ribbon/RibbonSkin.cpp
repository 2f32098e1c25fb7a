/*
 * Builds the two colour sets, keeps the skin in force in a single function-local instance, and
 * turns a skin's colours into a QPalette and into style sheets for tool bars, the tab bar and the
 * application button. apply() replaces that instance before installing the style and palette, so
 * painting code that reads current() sees the new colours. Widgets registered through
 * keepStyleSheet() rebuild their sheet from current() whenever style or palette change events
 * reach them, which is how a skin switch reaches sheets set earlier.
 */
#include "platform/ribbon/RibbonSkin.h"

#include "platform/ribbon/SkinStyle.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace q740 {

const QString RibbonSkin::kColorful = QStringLiteral("Office2019Colorful");
const QString RibbonSkin::kWhite = QStringLiteral("Office2019White");

namespace {

// The white skin sets every colour, and the other skin starts from it.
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
    // Copies the white skin and overrides only the tab row, chip, panel, separator, hover, pressed
    // and status-bar colours. Everything else, such as checked buttons and the backstage colours,
    // is shared.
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
    // Initialised to the white skin on first use and overwritten by apply().
    static RibbonSkin skin = makeWhite();
    return skin;
}

QString css(const QColor &c)
{
    // Opaque colours become "#rrggbb". Others use the sheet's rgba() form with alpha from 0 to
    // 255, e.g. QColor(255, 255, 255, 40) becomes "rgba(255,255,255,40)".
    return c.alpha() == 255 ? c.name() : QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace

RibbonSkin RibbonSkin::named(const QString &name)
{
    // Any other name, including an empty or unknown one, gives the white skin.
    return name == kColorful ? makeColorful() : makeWhite();
}

QStringList RibbonSkin::names()
{
    return {kColorful, kWhite};
}

bool RibbonSkin::isKnown(const QString &name)
{
    // An exact, case-sensitive match against the two names.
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
    // Only these three text roles get a disabled colour; the other disabled roles keep what the
    // default-constructed QPalette gives.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

QString RibbonSkin::toolBarStyleSheet() const
{
    return QStringLiteral("QToolBar { background: %1; border: none; border-bottom: 1px solid %2;"
                          "  spacing: 4px; padding: 3px 6px; }"
                          "QToolBar QToolButton { padding: 2px 6px; border: 1px solid transparent;"
                          "  border-radius: 2px; color: %3; }"
                          "QToolBar QToolButton:hover { background: %4; border-color: %5; }"
                          "QToolBar QToolButton:pressed { background: %6; }")
        .arg(css(panel), css(panelBorder), css(buttonText), css(buttonHover), css(buttonHoverBorder),
             css(buttonPressed));
}

QString RibbonSkin::ribbonTabsStyleSheet() const
{
    // A dark tab row (lightness under 128) gets a faint white hover; a light one gets none.
    const QColor hoverTab = tabRow.lightness() < 128 ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 0);
    return QStringLiteral("QTabBar { background: transparent; }"
                          "QTabBar::tab { color: %1; background: transparent; border: 1px solid transparent;"
                          "  border-bottom: none; padding: 4px 12px 5px 12px; margin: 0px; }"
                          "QTabBar::tab:hover { color: %2; background: %3; }"
                          "QTabBar::tab:selected { color: %4; background: %5; border-color: %6; }"
                          "QTabBar[collapsed=\"true\"]::tab:selected { color: %1; background: transparent;"
                          "  border-color: transparent; }")
        .arg(css(tabText), css(tabTextHover), css(hoverTab), css(tabSelectedText), css(panel), css(panelBorder));
}

QString RibbonSkin::applicationButtonStyleSheet() const
{
    return QStringLiteral("QToolButton { color: #ffffff; background: %1; border: none; padding: 4px 16px 5px 16px; }"
                          "QToolButton:hover { background: %2; }"
                          "QToolButton:pressed { background: %3; }")
        .arg(css(accent), css(backstageHover), css(accentDark));
}

namespace {

// Re-applies a widget's skin sheet when the application's style or palette changes, which is
// what applying a skin does.
class SkinStyleSheetKeeper : public QObject
{
public:
    // Parented to the widget, so the keeper is deleted together with it.
    SkinStyleSheetKeeper(QWidget *widget, QString (RibbonSkin::*sheet)() const)
        : QObject(widget)
        , m_sheet(sheet)
    {
        update(widget);
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
            update(static_cast<QWidget *>(watched));
        // Returns false, so the widget still handles the event itself.
        return false;
    }

private:
    void update(QWidget *widget)
    {
        // Setting a sheet restyles the widget, which comes back here: only a change is set.
        const QString sheet = (RibbonSkin::current().*m_sheet)();
        if (widget->styleSheet() != sheet)
            widget->setStyleSheet(sheet);
    }

    QString (RibbonSkin::*m_sheet)() const;
};

} // namespace

void RibbonSkin::keepStyleSheet(QWidget *widget, QString (RibbonSkin::*sheet)() const)
{
    // The keeper is not stored anywhere; the widget owns it as its child.
    new SkinStyleSheetKeeper(widget, sheet);
}

void RibbonSkin::apply(QApplication &app) const
{
    // First, so that whatever the style and palette change makes repaint or restyle itself
    // already finds the new colours.
    currentSkin() = *this;
    // QApplication takes ownership of the new style.
    QApplication::setStyle(new SkinStyle);
    app.setPalette(palette());
}

} // namespace q740
