#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QApplication;
class QPalette;
class QWidget;

namespace q740 {

// The colours of one look of the ribbon window ("Office2019Colorful", "Office2019White").
// apply() gives the application the skin's style and palette; the ribbon's own painted widgets
// and the skin's style read the colours of the skin in force through current().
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

    // current() := this skin, then the skin's style (Fusion with the skin's panels) and palette.
    void apply(QApplication &app) const;
    QPalette palette() const;
    // The style sheet of a tool bar in the window's bar area and its buttons. It is set on the
    // bar itself: a sheet set on the application would route every widget of the program
    // through the style-sheet machinery, which makes each one slower to create and to paint.
    QString toolBarStyleSheet() const;
    // The sheets of the ribbon's tab bar and of its application button.
    QString ribbonTabsStyleSheet() const;
    QString applicationButtonStyleSheet() const;

    // Gives the widget the sheet of the current skin now and again whenever a skin is applied.
    static void keepStyleSheet(QWidget *widget, QString (RibbonSkin::*sheet)() const);
};

} // namespace q740
