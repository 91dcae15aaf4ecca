#pragma once
// How readable a text is over the picture beneath it, by WCAG's contrast ratio: from 1:1
// (the same luminance) to 21:1 (black on white). A picture is not one colour, so the text
// is judged against the average luminance under it and by the share of that area on which
// the ratio alone falls short.

#include <cstddef>
#include <vector>

#include "window/design.h"

namespace discmenu::check {

// At least this ratio keeps a text readable: large text (24 pixels and more), small text.
inline constexpr double kLargeTextContrast = 3.0;
inline constexpr double kSmallTextContrast = 4.5;
inline constexpr int kLargeTextPixels = 24; // 18 points
// A text is hard to read when more than this share of the area under it falls short.
inline constexpr double kMostShortShare = 0.25;

// WCAG's relative luminance of an sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(Rgb colour);

// (lighter + 0.05) / (darker + 0.05), whichever of the two is lighter.
double ContrastRatio(double luminance, double otherLuminance);

// The window as it is drawn beneath its labels: the background colour, then the picture.
struct Surface {
    int Width = 0, Height = 0;
    std::vector<Rgb> Pixels; // row by row, top first
};

struct PixelBox {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct ContrastEstimate {
    std::size_t Pixels = 0;   // of the area judged, within the surface
    double Average = 0;       // against the area's average luminance
    double ShortShare = 0;    // the share of its pixels below the threshold
};

// The text colour `text` over the parts of `surface` that `areas` cover (a pixel covered
// twice counts twice), judged against `threshold`.
ContrastEstimate EstimateContrast(const Surface& surface, const std::vector<PixelBox>& areas, Rgb text,
                                  double threshold);

// Readable: the average reaches the threshold, and at most kMostShortShare falls short.
bool Readable(const ContrastEstimate& estimate, double threshold);

} // namespace discmenu::check
