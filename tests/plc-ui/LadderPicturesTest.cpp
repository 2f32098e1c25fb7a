/*
 * Checks LadderPictures, which renders each ladder picture as a pixmap of one 60 by 90 logical
 * cell at a given device pixel ratio and maps connector codes to pictures. The tests read the
 * rendered image at logical points scaled into device pixels and treat alpha above 128 as ink, so
 * each check holds at both scale 1 and scale 2. They cover size and transparency, distinct names,
 * the rung line through elements, the green of active forms, the sides each connector joins, and
 * where the two rails draw their bars.
 */
#include "plc/grid/LadderPictures.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every rendering check runs once per scale, so a drawing that holds only at ratio 1 fails.
constexpr qreal kScales[] = {1.0, 2.0};

QImage imageOf(LadderPicture picture, qreal scale)
{
    return LadderPictures::pixmap(picture, scale).toImage();
}

// Whether the picture covers the logical point (x, y).
bool inked(const QImage &image, qreal scale, int x, int y)
{
    // Logical coordinates are multiplied into device pixels, so at scale 2 the point (59, 89)
    // samples pixel (118, 178). Only alpha above 128 counts as ink, so faint antialiasing does
    // not.
    return image.pixelColor(int(x * scale), int(y * scale)).alpha() > 128;
}

std::vector<LadderPicture> allPictures()
{
    std::vector<LadderPicture> pictures;
    // Pictures are enumerated by casting 1 through kPictureCount, so that range must stay
    // contiguous; None is checked separately.
    for (int p = 1; p <= LadderPictures::kPictureCount; ++p)
        pictures.push_back(LadderPicture(p));
    return pictures;
}

bool isElementPicture(LadderPicture picture)
{
    // Element pictures are taken to be the contiguous enum range from Contact_Open to
    // Mult_Div_Active, and connectors and rails lie outside it.
    return picture >= LadderPicture::Contact_Open && picture <= LadderPicture::Mult_Div_Active;
}

TEST(LadderPictures, EveryPictureIsOneCellAtEachScaleOnATransparentGround)
{
    QSet<QString> names;
    for (LadderPicture picture : allPictures()) {
        names.insert(LadderPictures::name(picture));
        for (qreal scale : kScales) {
            const QPixmap pixmap = LadderPictures::pixmap(picture, scale);
            SCOPED_TRACE(LadderPictures::name(picture).toStdString() + " at " + std::to_string(scale));
            // The pixmap is 60 by 90 device pixels at scale 1 and 120 by 180 at scale 2, with the
            // ratio set so it still covers one logical cell.
            EXPECT_EQ(pixmap.size(), QSize(int(60 * scale), int(90 * scale)));
            EXPECT_EQ(pixmap.devicePixelRatio(), scale);
            const QImage image = pixmap.toImage();
            // Opposite corners must be transparent, so no picture fills its whole cell.
            EXPECT_FALSE(inked(image, scale, 0, 0));
            EXPECT_FALSE(inked(image, scale, 59, 89));
            int inkedPixels = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    inkedPixels += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
            // The ink floor grows with area: more than 40 pixels at scale 1 and 160 at scale 2,
            // which rejects a blank or nearly blank picture.
            EXPECT_GT(inkedPixels, 40 * scale * scale);
        }
    }
    EXPECT_EQ(names.size(), 35); // 33 ladder pictures and the two rails, each named
    // None has no picture, so its pixmap is null.
    EXPECT_TRUE(LadderPictures::pixmap(LadderPicture::None, 1.0).isNull());
}

TEST(LadderPictures, ElementsCarryTheRungLineAcrossTheCellAndLeaveAboveAndBelowFree)
{
    for (LadderPicture picture : allPictures()) {
        if (!isElementPicture(picture))
            continue;
        for (qreal scale : kScales) {
            SCOPED_TRACE(LadderPictures::name(picture).toStdString() + " at " + std::to_string(scale));
            const QImage image = imageOf(picture, scale);
            // Ink at x 1 and x 58 on the middle row (y 45) means the rung line runs edge to edge,
            // so neighbouring cells join.
            EXPECT_TRUE(inked(image, scale, 1, 45));
            EXPECT_TRUE(inked(image, scale, 58, 45));
            // Caption room: the label above and the symbol below stay clear of the picture.
            EXPECT_FALSE(inked(image, scale, 30, 12));
            EXPECT_FALSE(inked(image, scale, 30, 78));
        }
    }
}

TEST(LadderPictures, ActiveFormsDifferFromInactiveAndShowGreen)
{
    const std::pair<LadderPicture, LadderPicture> pairs[] = {
        {LadderPicture::Contact_Open, LadderPicture::Contact_open_active},
        {LadderPicture::Contact_Closed, LadderPicture::Contact_Closed_Active},
        {LadderPicture::Relay_Inactive, LadderPicture::Relay_active},
        {LadderPicture::Flag_Inactive, LadderPicture::Flag_active},
        {LadderPicture::Timer_Inactive, LadderPicture::Timer_Active},
        {LadderPicture::Counter_Inactive, LadderPicture::Counter_active},
        {LadderPicture::Compare_Ana_Inactive, LadderPicture::Compare_Ana_active},
        {LadderPicture::Operation_Inactive, LadderPicture::Operation_active},
        {LadderPicture::Add_Subtract_Inactive, LadderPicture::Add_Subtract_Active},
        {LadderPicture::Mult_Div_Inactive, LadderPicture::Mult_Div_Active},
    };
    for (const auto &[inactive, active] : pairs) {
        for (qreal scale : kScales) {
            SCOPED_TRACE(LadderPictures::name(active).toStdString());
            const QImage off = imageOf(inactive, scale);
            const QImage on = imageOf(active, scale);
            EXPECT_NE(off, on);
            // A pixel counts as green when it is nearly opaque and its green channel beats red and
            // blue by more than 60, so grey and black lines never qualify.
            const auto green = [](const QImage &image) {
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x) {
                        const QColor c = image.pixelColor(x, y);
                        if (c.alpha() > 200 && c.green() > c.red() + 60 && c.green() > c.blue() + 60)
                            return true;
                    }
                return false;
            };
            EXPECT_FALSE(green(off));
            EXPECT_TRUE(green(on));
        }
    }
    // A closed contact is the open one with its slash.
    EXPECT_NE(imageOf(LadderPicture::Contact_Open, 1), imageOf(LadderPicture::Contact_Closed, 1));
    // The centre of the rung line (30, 45) is inked in the closed contact but not in the open one,
    // which is drawn with a gap there.
    EXPECT_TRUE(inked(imageOf(LadderPicture::Contact_Closed, 1), 1, 30, 45));
    EXPECT_FALSE(inked(imageOf(LadderPicture::Contact_Open, 1), 1, 30, 45));
}

// The neighbours each connector code joins.
struct ConnectorCase
{
    const char *name;
    quint8 code;
    LadderPicture picture;
    bool up, right, down, left;
};

class ConnectorPicture : public ::testing::TestWithParam<ConnectorCase>
{
};

TEST_P(ConnectorPicture, JoinsExactlyItsSides)
{
    const ConnectorCase &c = GetParam();
    // forConnector must map the code to the listed picture before the drawing itself is checked.
    EXPECT_EQ(LadderPictures::forConnector(c.code), c.picture);
    for (qreal scale : kScales) {
        SCOPED_TRACE(scale);
        const QImage image = imageOf(c.picture, scale);
        // Each side is sampled at its edge, one logical pixel in, and the centre (30, 45) must
        // always be inked so the arms meet.
        EXPECT_EQ(inked(image, scale, 30, 1), c.up);
        EXPECT_EQ(inked(image, scale, 58, 45), c.right);
        EXPECT_EQ(inked(image, scale, 30, 88), c.down);
        EXPECT_EQ(inked(image, scale, 1, 45), c.left);
        // Halfway to each side, too: the line is whole, not only at the edge.
        EXPECT_EQ(inked(image, scale, 30, 20), c.up);
        EXPECT_EQ(inked(image, scale, 45, 45), c.right);
        EXPECT_EQ(inked(image, scale, 30, 70), c.down);
        EXPECT_EQ(inked(image, scale, 15, 45), c.left);
        EXPECT_TRUE(inked(image, scale, 30, 45));
    }
}

using P = LadderPicture;
// Code 1 is the horizontal line, and codes 20 to 31 are the crosses, tees, corners and vertical
// pieces, each listed with the sides it joins.
INSTANTIATE_TEST_SUITE_P(Codes, ConnectorPicture,
    ::testing::Values(ConnectorCase{"Line1", 1, P::Line_straight, false, true, false, true},
                      ConnectorCase{"Cross20", 20, P::Line_Cross, true, true, true, true},
                      ConnectorCase{"UpRightLeft21", 21, P::Line_T_up, true, true, false, true},
                      ConnectorCase{"RightDownLeft22", 22, P::Line_t_down, false, true, true, true},
                      ConnectorCase{"DownLeft23", 23, P::LEFT_RA_DOWN, false, false, true, true},
                      ConnectorCase{"UpLeft24", 24, P::LEFT_RA_UP, true, false, false, true},
                      ConnectorCase{"RightDown25", 25, P::RIGHT_RA_DOWN, false, true, true, false},
                      ConnectorCase{"UpRight26", 26, P::RIGHT_RA_UP, true, true, false, false},
                      ConnectorCase{"Up27", 27, P::Line_up, true, false, false, false},
                      ConnectorCase{"Down28", 28, P::Line_down, false, false, true, false},
                      ConnectorCase{"UpDown29", 29, P::Line_Straight_Up, true, false, true, false},
                      ConnectorCase{"UpRightDown30", 30, P::LINE_T_RIGHT, true, true, true, false},
                      ConnectorCase{"UpDownLeft31", 31, P::LINE_T_LEFT, true, false, true, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LadderPictures, CodesThatAreNoConnectorHaveNoConnectorPicture)
{
    // Zero, codes between the line and the first cross, the differential contact codes, a code
    // past 31 and element codes all map to None.
    for (int code : {0, 2, 9, 10, 19, 32, 0x10, 255})
        EXPECT_EQ(LadderPictures::forConnector(quint8(code)), LadderPicture::None) << code;
}

TEST(LadderPictures, RailsFaceTheRungsAndShowInTheNarrowRailColumns)
{
    for (qreal scale : kScales) {
        const QImage start = imageOf(LadderPicture::StartAnchor2, scale);
        const QImage end = imageOf(LadderPicture::EndAnchor2, scale);
        // The grid shows the middle 30 pixels (15 to 45) of a rail: the bar lies inside them, at
        // the side that touches the ladder, over the whole height.
        for (int y : {1, 30, 88}) {
            // Start's bar sits at x 43 and end's at x 16, both inside the shown 15 to 45 band, and
            // each is sampled at the top, middle and bottom.
            EXPECT_TRUE(inked(start, scale, 43, y)) << y;
            EXPECT_TRUE(inked(end, scale, 16, y)) << y;
        }
        // The far side of each bar is clear, so the bar does not spread across the whole shown
        // band.
        EXPECT_FALSE(inked(start, scale, 20, 30));
        EXPECT_FALSE(inked(end, scale, 40, 30));
        // The rung line reaches the edge that meets the first and last cells.
        EXPECT_TRUE(inked(start, scale, 58, 45));
        EXPECT_FALSE(inked(start, scale, 2, 45));
        EXPECT_TRUE(inked(end, scale, 1, 45));
        EXPECT_FALSE(inked(end, scale, 57, 45));
    }
}

} // namespace
