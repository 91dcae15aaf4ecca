#pragma once
// What the FLTK front end needs from the windowing system beneath FLTK. Each system has
// a folder of its own that realises this header (x11/), chosen in CMake, so that the
// rest of the front end holds only FLTK.

#include <cstdint>
#include <vector>

class Fl_Window;

namespace discmenu {

// Opens the connection to the display, once.
void OpenDisplay();

struct DotsPerInch {
    double X, Y; // 0 when the display does not say
};

// The density this display draws text at.
DotsPerInch DisplayDotsPerInch();

// A picture held by the display, ready to be drawn into any window: its pixels cross to the
// display once, when it is made, and every later draw is the display's own copy.
class DisplayPicture {
public:
    // `rgba`: width x height opaque pixels (red, green, blue, unused), top row first; they
    // are turned into the display's pixels where they lie, and freed once sent.
    DisplayPicture(std::vector<std::uint8_t> rgba, int width, int height);
    ~DisplayPicture();
    DisplayPicture(const DisplayPicture&) = delete;
    DisplayPicture& operator=(const DisplayPicture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Draws it with its top-left corner at x, y of the window FLTK is drawing.
    void Draw(int x, int y) const;

private:
    unsigned long handle_;
    int width_, height_;
};

// Returns once the display has carried out everything asked of it so far: what was drawn
// is then on the screen.
void WaitForDisplay();

// Moves a shown top-level window to X, Y of the whole display, even partly off the screen:
// FLTK keeps every window on the screen, the menu's overhangs a small screen evenly.
void PlaceShownWindow(Fl_Window& window, int x, int y);

} // namespace discmenu
