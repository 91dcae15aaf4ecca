#pragma once
// What the FLTK front end needs from the windowing system beneath FLTK. Each system has
// a folder of its own that realises this header (x11/), chosen in CMake, so that the
// rest of the front end holds only FLTK.

namespace discmenu {

// Opens the connection to the display, once.
void OpenDisplay();

struct DotsPerInch {
    double X, Y; // 0 when the display does not say
};

// The density this display draws text at.
DotsPerInch DisplayDotsPerInch();

} // namespace discmenu
