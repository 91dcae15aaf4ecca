#pragma once
// The window as the Linux menu draws it, for the checker: its labels' fonts measured as
// FLTK's Xft layer measures them (with no display needed), their colours as FLTK gives
// them, and the picture flattened onto the window's background as the menu does.

#include "check/disc.h"

namespace discmenu::check {

class FltkLook : public WindowLook {
public:
    MeasuredFont Measure(const FontDesign& font, int pixels) override;
    Rgb TextColour(const ControlDesign& label) override;
    Surface SurfaceWith(Picture& picture) override;
};

} // namespace discmenu::check
