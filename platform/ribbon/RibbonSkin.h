#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QApplication;
class QPalette;

namespace q740 {

// The colours of one look of the ribbon window ("Office2019Colorful", "Office2019White").
// apply() gives the application the palette and style sheet of the skin; the ribbon's own
// painted widgets read the colours of the skin in force through current().
struct RibbonSkin
{
    QString name;

    QColor accent;                 // application button, backstage pane, links
    QColor accentDark;             // pressed application button, selected backstage entry
    QColor window;                 // page area
    QColor text;

    QColor tabRow;                 // the row of the tabs and the quick-access bar
    QColor tabText;
    QColor tabTextHover;
    QColor tabSelectedText;
    QColor quickAccessChip;        // behind quick-access buttons, so coloured icons read on tabRow

    QColor panel;                  // the groups of the shown tab
    QColor panelBorder;
    QColor groupSeparator;
    QColor groupCaption;

    QColor buttonHover;
    QColor buttonHoverBorder;
    QColor buttonPressed;
    QColor buttonChecked;
    QColor buttonCheckedBorder;
    QColor buttonText;
    QColor disabledText;

    QColor backstageText;          // on the accent pane
    QColor backstageHover;
    QColor backstageBackground;
    QColor backstageCaption;
    QColor galleryHover;
    QColor gallerySelected;
    QColor secondaryText;          // descriptions in galleries

    QColor statusBar;
    QColor statusText;
    QColor statusHover;
    QColor statusBorder;

    static const QString kColorful;  // "Office2019Colorful"
    static const QString kWhite;     // "Office2019White"

    // The skin of that name; an unknown name gives the white skin, the built-in fallback.
    static RibbonSkin named(const QString &name);
    static QStringList names();
    static bool isKnown(const QString &name);

    // The skin applied last (the white skin before any apply).
    static const RibbonSkin &current();

    // Fusion style, the skin's palette, the skin's style sheet, and current() := this skin.
    void apply(QApplication &app) const;
    QPalette palette() const;
    QString styleSheet() const;
};

} // namespace q740
