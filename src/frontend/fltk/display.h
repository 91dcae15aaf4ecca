#pragma once
// What the FLTK front end needs from the windowing system beneath FLTK. Each system has
// a folder of its own that realises this header (x11/), chosen in CMake, so that the
// rest of the front end holds only FLTK.

class Fl_Window;

namespace discmenu {

// Opens the connection to the display, once.
void OpenDisplay();

struct DotsPerInch {
    double X, Y; // 0 when the display does not say
};

// The density this display draws text at.
DotsPerInch DisplayDotsPerInch();

// Moves a shown top-level window to X, Y of the whole display, even partly off the screen:
// FLTK keeps every window on the screen, the menu's overhangs a small screen evenly.
void PlaceShownWindow(Fl_Window& window, int x, int y);

} // namespace discmenu
