/*
 * Checks ApplyGeometry, which sizes Form1 and centres it on the screen and places every control
 * from kLayoutTable at the pixel position it had at 15 twips per pixel. It also checks
 * CentredTextTop. Placed pairs a FakeWindow with a log of its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fake_window.h"
#include "window/geometry.h"

namespace discmenu {
namespace {

using testing::FakeWindow;

struct Placed {
    std::vector<std::string> log;
    FakeWindow window{log};
};

TEST(ApplyGeometryTest, WindowIsSizedAndCentred)
{
    // The window is 640×480 design pixels: 9600×7200 twips at 15 and 7680×5760 at 12. Left is
    // (screen − width)/2, for example (800·15 − 9600)/2 = 1200, and for 1365 pixels (20475 −
    // 9600)/2 = 5437.5, keeping the half twip.
    const struct {
        double twipsPerPixel, screenWidthPixels, screenHeightPixels;
        float width, height, left, top;
    } cases[] = {
        {15, 800, 600, 9600, 7200, 1200, 900},
        {12, 1024, 768, 7680, 5760, 2304, 1728},
        {15, 640, 480, 9600, 7200, 0, 0},
        {15, 1365, 768, 9600, 7200, 5437.5f, 2160},
        {15, 320, 240, 9600, 7200, -2400, -1800}, // a smaller screen: overhangs evenly
    };
    for (const auto& c : cases) {
        Placed placed;
        const double tpp = c.twipsPerPixel;
        // The same density is used for both axes, and the screen size is given in twips.
        ApplyGeometry(placed.window, tpp, tpp, c.screenWidthPixels * tpp, c.screenHeightPixels * tpp, 56);
        auto at = [&](Property p) { return placed.window.Geometry(ControlId::Form1, p); };
        EXPECT_EQ(at(Property::Width), c.width) << c.screenWidthPixels;
        EXPECT_EQ(at(Property::Height), c.height) << c.screenWidthPixels;
        EXPECT_EQ(at(Property::Left), c.left) << c.screenWidthPixels;
        EXPECT_EQ(at(Property::Top), c.top) << c.screenWidthPixels;
    }
}

TEST(ApplyGeometryTest, ControlsLandOnTheirDesignPixelsAtAnyDensity)
{
    // Densities that are not whole numbers, 14.4 and 1440/110, check that nothing is rounded to
    // whole pixels.
    for (double tpp : {15.0, 12.0, 14.4, 10.0, 1440.0 / 110}) {
        Placed placed;
        ApplyGeometry(placed.window, tpp, tpp, 1024 * tpp, 768 * tpp, 56);
        for (const LayoutRow& row : kLayoutTable) {
            const float twips = placed.window.Geometry(row.Control, row.Prop);
            // A control's twips divided by the current density must equal its design twips divided
            // by 15, to within 1e-3.
            EXPECT_NEAR(twips / tpp, row.DesignTwips / 15, 1e-3) << testing::NameOf(row.Control) << " at " << tpp;
        }
    }
}

TEST(ApplyGeometryTest, AtTwelveTwipsPerPixel)
{
    Placed placed;
    // 12288 and 9216 are 1024 and 768 pixels at 12 twips per pixel.
    ApplyGeometry(placed.window, 12, 12, 12288, 9216, 56);
    const struct {
        ControlId control;
        Property property;
        float twips;
    } expected[] = {
        {ControlId::Label4, Property::Height, 1260}, {ControlId::Label4, Property::Left, 1056},
        {ControlId::Label4, Property::Top, 2016},    {ControlId::Label4, Property::Width, 6060},
        {ControlId::Command3, Property::Height, 1836}, {ControlId::Command3, Property::Left, 6528},
        {ControlId::Command3, Property::Top, 3648},    {ControlId::Command3, Property::Width, 780},
    };
    for (const auto& e : expected) EXPECT_EQ(placed.window.Geometry(e.control, e.property), e.twips);
    ASSERT_EQ(placed.window.fontSizes.size(), 1u);
    EXPECT_EQ(placed.window.fontSizes[0], 44.8f); // the nearest float, not the double
}

TEST(ApplyGeometryTest, FontSizeKeepsItsFraction)
{
    Placed placed;
    ApplyGeometry(placed.window, 15, 15, 12000, 9000, 12.5);
    // At 15 twips per pixel the size 12.5 is passed through unchanged, not rounded to whole
    // points.
    EXPECT_EQ(placed.window.fontSizes.at(0), 12.5f);
}

TEST(ApplyGeometryTest, EveryButtonIsPlacedEvenWhenHidden)
{
    Placed placed;
    ApplyGeometry(placed.window, 15, 15, 12000, 9000, 56);
    for (ControlId button : {ControlId::Command1, ControlId::Command2, ControlId::Command3, ControlId::Command4,
                             ControlId::Command5})
        for (Property p : {Property::Left, Property::Top, Property::Width, Property::Height})
            EXPECT_TRUE(placed.window.geometry.count({button, p})) << testing::NameOf(button);
    // Label2 has no row in the layout table, so no geometry is ever written for it.
    EXPECT_FALSE(placed.window.geometry.count({ControlId::Label2, Property::Top})); // keeps its design place
}

// A title that fits its box is centred in it; a taller one starts at the box's top, so that
// its first line is whole.
TEST(CentredTextTopTest, CentredWhileItFits)
{
    // Each case is {box, text, top}. When the text is shorter, top is (box − text)/2 in integer
    // division: (105−44)/2 = 30 and (105−104)/2 = 0. Text of 105 or more gives 0, and empty text
    // gives 52.
    const struct {
        int box, text, top;
    } cases[] = {{105, 44, 30}, {105, 45, 30}, {105, 104, 0}, {105, 105, 0}, {105, 106, 0}, {105, 174, 0}, {105, 0, 52}};
    for (const auto& c : cases) EXPECT_EQ(CentredTextTop(c.box, c.text), c.top) << c.text;
}

} // namespace
} // namespace discmenu
