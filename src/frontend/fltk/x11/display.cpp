// The display beneath FLTK on X11.

#include "frontend/fltk/display.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdlib>
#include <cstring>

namespace discmenu {

namespace {

constexpr double kMillimetresPerInch = 25.4;

// The density desktops agree on for text: the Xft.dpi resource when the session sets one.
double XftDpi()
{
    const char* resources = XResourceManagerString(fl_display);
    if (!resources) return 0;
    const char* entry = std::strstr(resources, "Xft.dpi:");
    if (!entry || (entry != resources && entry[-1] != '\n')) return 0;
    return std::strtod(entry + std::strlen("Xft.dpi:"), nullptr);
}

double ScreenDpi(int pixels, int millimetres) { return millimetres > 0 ? pixels * kMillimetresPerInch / millimetres : 0; }

void IgnoreWarning(const char*, ...) {}

} // namespace

// FLTK warns once that it found no input method: expected, the menu opens none (x_shims.cpp).
void OpenDisplay()
{
    if (fl_display) return;
    const auto warning = Fl::warning;
    Fl::warning = IgnoreWarning;
    fl_open_display();
    Fl::warning = warning;
}

DotsPerInch DisplayDotsPerInch()
{
    OpenDisplay();
    const double xft = XftDpi();
    if (xft > 0) return {xft, xft};
    const int screen = DefaultScreen(fl_display);
    return {ScreenDpi(DisplayWidth(fl_display, screen), DisplayWidthMM(fl_display, screen)),
            ScreenDpi(DisplayHeight(fl_display, screen), DisplayHeightMM(fl_display, screen))};
}

void PlaceShownWindow(Fl_Window& window, int x, int y)
{
    XMoveWindow(fl_display, fl_xid(&window), x, y);
}

} // namespace discmenu
