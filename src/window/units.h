#pragma once
// The window's units in one place: twips (1/1440 inch), in which the design and the
// geometry speak; screen pixels; font sizes in points. Every conversion to a whole
// number clamps in floating point first, so no setting, however large, can overflow it.

namespace discmenu {

inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kPointsPerInch = 72;
inline constexpr double kDefaultDotsPerInch = 96;
// Font heights beyond this are of no use in a 480-pixel window and only strain the renderer.
inline constexpr int kLargestFontPixels = 2000;

// Twips per pixel at a density in dots per inch; a density that is not a positive finite
// number (a display that reports none) counts as 96.
double TwipsPerPixel(double dotsPerInch);

// The nearest whole pixel, halves away from the top-left (floor of x + 0.5), within the
// range of int; NaN gives 0.
int TwipsToPixels(double twips, double twipsPerPixel);

double PixelsToTwips(int pixels, double twipsPerPixel);

// The pixel height of a font of `points` on a display of `twipsPerPixel` (vertically):
// 0 when there is nothing sensible to draw (below one pixel, negative, NaN), at most
// kLargestFontPixels (infinity included).
int FontPixels(double points, double twipsPerPixel);

} // namespace discmenu
