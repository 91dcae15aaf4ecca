/*
 * Computes WCAG relative luminance and contrast ratios, and judges a text colour over a picture.
 * EstimateContrast gathers the luminance of every pixel under the given boxes, and Readable turns
 * the resulting average ratio and shortfall share into a verdict.
 */
#include "check/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace discmenu::check {

namespace {

// sRGB's transfer function undone, for each of the 256 values of a channel.
double Linear(std::uint8_t channel)
{
    // Built once on first call; later calls only index it.
    static const auto table = [] {
        std::array<double, 256> linear{};
        for (std::size_t i = 0; i < linear.size(); ++i) {
            const double c = static_cast<double>(i) / 255.0;
            // Dark values are on the linear part of the curve: channel 10 gives 10/255 = 0.0392,
            // below 0.04045, so 0.0392/12.92 ≈ 0.0030.
            linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return linear;
    }();
    return table[channel];
}

} // namespace

double RelativeLuminance(Rgb colour)
{
    return 0.2126 * Linear(colour.Red) + 0.7152 * Linear(colour.Green) + 0.0722 * Linear(colour.Blue);
}

double ContrastRatio(double luminance, double otherLuminance)
{
    const double lighter = std::max(luminance, otherLuminance), darker = std::min(luminance, otherLuminance);
    return (lighter + 0.05) / (darker + 0.05);
}

ContrastEstimate EstimateContrast(const Surface& surface, const std::vector<PixelBox>& areas, Rgb text,
                                  double threshold)
{
    const double textLuminance = RelativeLuminance(text);
    ContrastEstimate estimate;
    double sum = 0;
    std::size_t shortOnes = 0;
    for (const PixelBox& area : areas) {
        // Each box is clipped to the surface, so a box partly off the window counts only its
        // visible pixels and one wholly off it counts none.
        const int left = std::max(area.Left, 0), right = std::min(area.Left + area.Width, surface.Width);
        const int top = std::max(area.Top, 0), bottom = std::min(area.Top + area.Height, surface.Height);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const double luminance = RelativeLuminance(surface.Pixels[static_cast<std::size_t>(y) * surface.Width + x]);
                sum += luminance;
                // The bool adds 1 for each pixel whose own ratio falls short.
                shortOnes += ContrastRatio(textLuminance, luminance) < threshold;
                ++estimate.Pixels;
            }
        }
    }
    if (estimate.Pixels == 0) return estimate;
    // This is the ratio against the mean luminance, not the mean of the per-pixel ratios.
    estimate.Average = ContrastRatio(textLuminance, sum / static_cast<double>(estimate.Pixels));
    estimate.ShortShare = static_cast<double>(shortOnes) / static_cast<double>(estimate.Pixels);
    return estimate;
}

bool Readable(const ContrastEstimate& estimate, double threshold)
{
    // With no pixel judged, the text counts as readable.
    return estimate.Pixels == 0 || (estimate.Average >= threshold && estimate.ShortShare <= kMostShortShare);
}

} // namespace discmenu::check
