#include "window/units.h"

#include <climits>
#include <cmath>

namespace discmenu {

namespace {

// Rounds half up after clamping to [low, high]; NaN gives `low`.
int ClampAndRound(double value, int low, int high)
{
    if (!(value >= low)) return low;
    if (value >= high) return high;
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

double TwipsPerPixel(double dotsPerInch)
{
    const bool usable = dotsPerInch > 0 && std::isfinite(dotsPerInch);
    return kTwipsPerInch / (usable ? dotsPerInch : kDefaultDotsPerInch);
}

int TwipsToPixels(double twips, double twipsPerPixel)
{
    const double pixels = twips / twipsPerPixel;
    if (std::isnan(pixels)) return 0;
    // One below INT_MAX: the half added before flooring must not overflow either.
    return ClampAndRound(pixels, INT_MIN + 1, INT_MAX - 1);
}

double PixelsToTwips(int pixels, double twipsPerPixel) { return pixels * twipsPerPixel; }

int FontPixels(double points, double twipsPerPixel)
{
    const double pixels = points * kTwipsPerInch / twipsPerPixel / kPointsPerInch;
    if (!(pixels >= 1)) return 0;
    return ClampAndRound(pixels, 1, kLargestFontPixels);
}

} // namespace discmenu
