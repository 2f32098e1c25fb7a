/*
 * Builds the main window's welcome page: a painted picture widget fills the page and carries, as
 * its children, five invisible click areas and a link label. The picture paints its art in a fixed
 * 1000 × 590 space centred in whatever size it has, including a tile menu. hotSpotRect lays the
 * click areas over those tiles with the same half-to-even centring. placeHotSpots must run again
 * whenever the picture's size or the link text changes, because nothing else moves the areas.
 */
#include "app/WelcomePage.h"

#include "app/AppIcons.h"
#include "platform/DesktopLinks.h"
#include "platform/ribbon/RibbonSkin.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace q740 {

namespace {

// Gives each area its tile icon; HelpDoc and the HotSpotCount sentinel both fall out of the switch
// to the help icon.
AppIcon hotSpotIcon(WelcomePage::HotSpot spot)
{
    switch (spot) {
    case WelcomePage::NewProject:
        return AppIcon::New;
    case WelcomePage::OpenProject:
        return AppIcon::Open;
    case WelcomePage::ParameterOverview:
        return AppIcon::Parameters;
    case WelcomePage::Plc:
        return AppIcon::PlcEditor;
    case WelcomePage::HelpDoc:
    case WelcomePage::HotSpotCount:
        break;
    }
    return AppIcon::HelpPanel;
}

// The welcome picture: a soft background over the whole page and the art centred on it.
class WelcomePicture : public QWidget
{
public:
    explicit WelcomePicture(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("MainMenuBackground"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const RibbonSkin &skin = RibbonSkin::current();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        QLinearGradient bg(0, 0, 0, height());
        bg.setColorAt(0, QColor(0xf7, 0xf9, 0xfc));
        bg.setColorAt(1, QColor(0xe4, 0xeb, 0xf4));
        p.fillRect(rect(), bg);

        // A wave across the whole page, low behind the art.
        const qreal w = width();
        // The wave's baseline sits 470 px below the art's top, so it follows the art rather than
        // the page height; a 790 px tall page puts the art top at 100 and the base at 570.
        const qreal base = WelcomePage::halfOfRoundedEven(height() - WelcomePage::kArtSize.height()) + 470.0;
        QPainterPath band;
        band.moveTo(0, base);
        band.cubicTo(w * 0.3, base - 50, w * 0.55, base + 50, w, base - 30);
        band.lineTo(w, height());
        band.lineTo(0, height());
        band.closeSubpath();
        QColor bandColor = skin.accent;
        bandColor.setAlpha(20);
        p.fillPath(band, bandColor);

        // The art's origin, as the click areas compute it.
        const QPoint origin(WelcomePage::halfOfRoundedEven(width() - WelcomePage::kArtSize.width()),
                            WelcomePage::halfOfRoundedEven(height() - WelcomePage::kArtSize.height()));
        // From here on, every coordinate is in the art's own space, so the tiles below use
        // kHotSpotLeft and kHotSpotTop directly.
        p.translate(origin);

        // Title.
        QFont title = font();
        title.setPixelSize(15);
        title.setBold(true);
        title.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        p.setFont(title);
        p.setPen(skin.accent);
        p.drawText(QRect(60, 130, 320, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZEMO"));
        QFont big = font();
        big.setPixelSize(38);
        big.setWeight(QFont::Light);
        p.setFont(big);
        p.setPen(QColor(0x2b, 0x33, 0x3d));
        p.drawText(QRect(56, 156, 360, 48), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Q740 Link"));
        QFont sub = font();
        sub.setPixelSize(15);
        p.setFont(sub);
        p.setPen(QColor(0x5a, 0x64, 0x70));
        p.drawText(QRect(60, 214, 300, 80), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("Set up, program and service\nthe Q740 AC motor drive."));

        // The drive with its shadow.
        const QRectF drive(392, 120, 180, 240);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 28));
        p.drawEllipse(QRectF(drive.left() + 10, drive.bottom() + 4, drive.width() - 20, 22));
        AppIcons::paintDrive(p, drive);

        // The menu the click areas lie over.
        QFont heading = font();
        heading.setPixelSize(19);
        p.setFont(heading);
        p.setPen(QColor(0x2b, 0x33, 0x3d));
        p.drawText(QRect(WelcomePage::kHotSpotLeft, 96, WelcomePage::kHotSpotSize.width(), 30),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Get started"));
        QFont item = font();
        item.setPixelSize(15);
        p.setFont(item);
        // Paints one tile per area in enum order: a white rounded frame, an accent strip on the
        // left edge, the icon and the caption.
        for (int i = 0; i < WelcomePage::HotSpotCount; ++i) {
            const auto spot = static_cast<WelcomePage::HotSpot>(i);
            const QRectF tile(QPointF(WelcomePage::kHotSpotLeft, WelcomePage::kHotSpotTop[i]),
                              QSizeF(WelcomePage::kHotSpotSize));
            p.setPen(QColor(0xd6, 0xdd, 0xe6));
            p.setBrush(QColor(0xff, 0xff, 0xff));
            p.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
            p.setPen(Qt::NoPen);
            p.setBrush(skin.accent);
            p.drawRoundedRect(QRectF(tile.left() + 0.5, tile.top() + 0.5, 4, tile.height() - 1), 2, 2);
            AppIcons::paint(hotSpotIcon(spot), p, QRectF(tile.left() + 16, tile.top() + 10, 28, 28));
            p.setPen(QColor(0x2b, 0x33, 0x3d));
            p.drawText(tile.adjusted(58, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter, WelcomePage::hotSpotCaption(spot));
        }
    }
};

// A click area: invisible but for a frame while the mouse is over it.
class HotSpotArea : public QAbstractButton
{
public:
    HotSpotArea(const QString &name, const QString &caption, QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(name);
        setText(caption);
        setToolTip(caption);
        setCursor(Qt::PointingHandCursor);
        // TabFocus lets the keyboard reach an area, and the focus frame below then marks it;
        // WA_Hover makes entering and leaving the area repaint it.
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The area stays invisible unless hovered, pressed or focused, so the tile painted by the
        // picture shows through.
        if (!underMouse() && !isDown() && !hasFocus())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = RibbonSkin::current().accent;
        fill.setAlpha(isDown() ? 46 : 22);
        p.setBrush(fill);
        p.setPen(QPen(RibbonSkin::current().accent, 1.2));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), 4, 4);
    }
};

} // namespace

WelcomePage::WelcomePage(DesktopLinks::Handler onLink, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picture = new WelcomePicture(this);
    layout->addWidget(m_picture);

    // The areas and the link are children of the picture, so their geometry is in the picture's
    // coordinates; it stays at the default until placeHotSpots runs.
    for (int i = 0; i < HotSpotCount; ++i) {
        const auto spot = static_cast<HotSpot>(i);
        m_hotSpots[i] = new HotSpotArea(QString::fromLatin1(hotSpotName(spot)), hotSpotCaption(spot), m_picture);
    }
    m_url = new QLabel(m_picture);
    m_url->setObjectName(QStringLiteral("URL"));
    m_url->setTextFormat(Qt::RichText);
    // A link the desktop cannot open says so.
    DesktopLinks::attach(m_url, std::move(onLink));
    // The filter watches the picture rather than the page, so eventFilter reports the picture's
    // own resizes.
    m_picture->installEventFilter(this);
}

// Returns twice / 2 rounded half to even, using integers only. Examples: 3 → 2, 5 → 2, 7 → 4, -3 →
// -2 and -1 → 0. Negatives work because division truncates toward zero and twice - 1 is even.
int WelcomePage::halfOfRoundedEven(int twice)
{
    if (twice % 2 == 0)
        return twice / 2;
    const int below = (twice - 1) / 2; // exact: twice - 1 is even
    return below % 2 == 0 ? below : below + 1;
}

QRect WelcomePage::hotSpotRect(HotSpot spot, QSize pictureSize)
{
    // The doubled offset is added before halving, so the sum is rounded only once. A 1200 px wide
    // picture gives (200 + 1338) / 2 = 769; a 1001 px wide one gives 1339 / 2 = 669.5, which
    // rounds to 670.
    const int left = halfOfRoundedEven(pictureSize.width() - kArtSize.width() + 2 * kHotSpotLeft);
    const int top = halfOfRoundedEven(pictureSize.height() - kArtSize.height() + 2 * kHotSpotTop[spot]);
    return {QPoint(left, top), kHotSpotSize};
}

const char *WelcomePage::hotSpotName(HotSpot spot)
{
    // The names are indexed by enum value, so their order must follow the enum.
    static constexpr std::array<const char *, HotSpotCount> kNames{
        "HotSpot_NewProject", "HotSpot_OpenProject", "HotSpot_ParameterOverview", "HotSpot_PLC", "HotSpot_HelpDoc"};
    return kNames[spot];
}

QString WelcomePage::hotSpotCaption(HotSpot spot)
{
    switch (spot) {
    case NewProject:
        return tr("New Project");
    case OpenProject:
        return tr("Open Project");
    case ParameterOverview:
        return tr("Parameter Overview");
    case Plc:
        return tr("PLC Editor");
    case HelpDoc:
    case HotSpotCount:
        break;
    }
    return tr("Help and Documentation");
}

void WelcomePage::setWebAddress(const QString &address)
{
    const QString url = address.startsWith(QStringLiteral("http")) ? address : QStringLiteral("https://") + address;
    m_url->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), address.toHtmlEscaped()));
    m_url->adjustSize();
    placeHotSpots();
}

void WelcomePage::placeHotSpots()
{
    const QSize size = m_picture->size();
    for (int i = 0; i < HotSpotCount; ++i)
        m_hotSpots[i]->setGeometry(hotSpotRect(static_cast<HotSpot>(i), size));
    m_url->adjustSize();
    // The link is anchored 16 px from the right edge and 10 px from the bottom of the picture, so
    // its position depends on the size just adjusted.
    m_url->move(size.width() - m_url->width() - 16, size.height() - m_url->height() - 10);
}

bool WelcomePage::eventFilter(QObject *watched, QEvent *event)
{
    // This only signals the resize; nothing here re-places the areas, and the event goes on to the
    // base filter.
    if (watched == m_picture && event->type() == QEvent::Resize)
        emit pictureResized();
    return QWidget::eventFilter(watched, event);
}

} // namespace q740
