#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "window/units.h"

namespace discmenu {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(UnitsTest, FontSizesAreClampedBeforeRounding)
{
    const struct {
        double points, twipsPerPixel;
        int pixels;
    } cases[] = {
        {56, 15, 75},         // 56 pt at 96 DPI
        {44.8, 12, 75},       // the same letters at 120 DPI: the geometry scales the points
        {9.75, 15, 13},
        {0.7, 15, 0},         // below one pixel: nothing to draw
        {0.75, 15, 1},
        {0, 15, 0},
        {-12, 15, 0},
        {-kInfinity, 15, 0},
        {kNaN, 15, 0},
        {1500, 15, kLargestFontPixels},
        {3e9, 15, kLargestFontPixels}, // beyond a 32-bit long
        {1e300, 15, kLargestFontPixels},
        {1e300, 1e-300, kLargestFontPixels}, // the product is infinite
        {kInfinity, 15, kLargestFontPixels},
        {56, kNaN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontPixels(c.points, c.twipsPerPixel), c.pixels) << c.points << " pt at " << c.twipsPerPixel;
}

TEST(UnitsTest, TwipsRoundToTheNearestPixelWithinRange)
{
    const struct {
        double twips, twipsPerPixel;
        int pixels;
    } cases[] = {
        {9600, 15, 640},
        {5437.5, 15, 363},   // 362.5: halves go up
        {-300, 15, -20},
        {-307.5, 15, -20},   // -20.5: up, towards the top-left
        {1575, 12, 131},     // 131.25
        {0, 15, 0},
        {1e300, 15, std::numeric_limits<int>::max() - 1},
        {-1e300, 15, std::numeric_limits<int>::min() + 1},
        {kInfinity, 15, std::numeric_limits<int>::max() - 1},
        {kNaN, 15, 0},
        {15, 0, std::numeric_limits<int>::max() - 1}, // a zero density is infinitely many pixels
    };
    for (const auto& c : cases)
        EXPECT_EQ(TwipsToPixels(c.twips, c.twipsPerPixel), c.pixels) << c.twips << " twips at " << c.twipsPerPixel;
    EXPECT_EQ(PixelsToTwips(640, 12), 7680);
}

TEST(UnitsTest, DensitiesThatMeanNothingCountAs96)
{
    const struct {
        double dotsPerInch, twipsPerPixel;
    } cases[] = {
        {96, 15}, {120, 12}, {144, 10}, {192, 7.5}, {0, 15}, {-96, 15}, {kNaN, 15}, {kInfinity, 15},
    };
    for (const auto& c : cases) EXPECT_EQ(TwipsPerPixel(c.dotsPerInch), c.twipsPerPixel) << c.dotsPerInch;
}

} // namespace
} // namespace discmenu
