/*
 * Implements WindowLook with the checker's own font measure and the menu's label colours, and
 * rebuilds the surface beneath the labels from the loaded picture.
 */
#include "check/fltk_look.h"

#include "check/font_measure.h"
#include "frontend/fltk/fltk_host.h"
#include "frontend/fltk/label_text.h"

namespace discmenu::check {

MeasuredFont FltkLook::Measure(const FontDesign& font, int pixels)
{
    auto measure = FontMeasure::Open(LabelFontOf(font), pixels);
    // With no font, Measure stays null and Family empty.
    if (!measure) return {};
    std::string family = measure->Family();
    return {std::move(measure), std::move(family)};
}

Rgb FltkLook::TextColour(const ControlDesign& label) { return LabelTextColour(label); }

Surface FltkLook::SurfaceWith(Picture& picture)
{
    const Rgb background = kForm1Design.Background;
    Surface surface{kWindowWidthPixels, kWindowHeightPixels,
                    std::vector<Rgb>(static_cast<std::size_t>(kWindowWidthPixels) * kWindowHeightPixels, background)};
    auto* fltk = dynamic_cast<FltkPicture*>(&picture);
    // A picture of another type leaves the plain background.
    if (!fltk) return surface;
    const picture::DecodedPicture& flat = fltk->FlattenOnto(background); // as the window does before drawing it
    // Only the overlap of picture and window is copied; the rest keeps the background colour, and
    // alpha is dropped after flattening.
    for (int y = 0; y < std::min(flat.ShownHeight, surface.Height); ++y)
        for (int x = 0; x < std::min(flat.ShownWidth, surface.Width); ++x) {
            const std::uint8_t* p = flat.Rgba.data() + (static_cast<std::size_t>(y) * flat.ShownWidth + x) * 4;
            surface.Pixels[static_cast<std::size_t>(y) * surface.Width + x] = {p[0], p[1], p[2]};
        }
    return surface;
}

} // namespace discmenu::check
