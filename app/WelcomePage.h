#pragma once

#include "platform/DesktopLinks.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>

class QLabel;

namespace q740 {

// Page 0 of the main window: the welcome picture (`MainMenuBackground`) filling the page,
// the maker's web link `URL`, and five click areas over the picture's menu. The picture's
// art is kArtSize pixels and drawn centred, so the areas follow the centre:
//   left = (W - 1000) / 2 + 669,  top = (H - 590) / 2 + t,
// W and H being the picture's size, t the area's offset; both rounded half to even.
class WelcomePage : public QWidget
{
    Q_OBJECT

public:
    enum HotSpot { NewProject, OpenProject, ParameterOverview, Plc, HelpDoc, HotSpotCount };

    static constexpr QSize kArtSize{1000, 590};
    static constexpr int kHotSpotLeft = 669;
    static constexpr std::array<int, HotSpotCount> kHotSpotTop{142, 198, 251, 311, 371};
    static constexpr QSize kHotSpotSize{300, 48};

    // onLink: where the address link goes when clicked.
    explicit WelcomePage(DesktopLinks::Handler onLink, QWidget *parent = nullptr);

    // Where the area lies over a picture of that size.
    static QRect hotSpotRect(HotSpot spot, QSize pictureSize);
    // round(twice / 2), halves to the even neighbour.
    static int halfOfRoundedEven(int twice);
    static const char *hotSpotName(HotSpot spot);
    static QString hotSpotCaption(HotSpot spot);

    QWidget *picture() const { return m_picture; }
    QAbstractButton *hotSpot(HotSpot spot) const { return m_hotSpots[spot]; }
    QLabel *urlLink() const { return m_url; }
    void setWebAddress(const QString &address);

    // Places the click areas for the picture's current size.
    void placeHotSpots();

signals:
    void pictureResized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_picture;
    std::array<QAbstractButton *, HotSpotCount> m_hotSpots{};
    QLabel *m_url;
};

} // namespace q740
