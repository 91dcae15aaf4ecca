// The display beneath FLTK on X11.

#include "frontend/fltk/display.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/extensions/Xrender.h>

#include <cstdlib>
#include <cstring>
#include <vector>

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

// Where an 8-bit channel goes in a pixel of `mask`, or -1 unless the mask is 8 bits wide.
int ChannelShift(unsigned long mask)
{
    for (int shift = 0; shift + 8 <= 32; shift += 8)
        if (mask == 0xfful << shift) return shift;
    return -1;
}

// The pixels in the layout of a 32-bit true-colour display, the one of nearly every
// desktop, made in place and sent in one request; false for any other display, which FLTK
// then serves.
bool PutTrueColour(Pixmap pixmap, std::vector<std::uint8_t>& rgba, int width, int height)
{
    const Visual* visual = fl_visual->visual;
    const int red = ChannelShift(visual->red_mask), green = ChannelShift(visual->green_mask),
              blue = ChannelShift(visual->blue_mask);
    if (fl_visual->c_class != TrueColor || red < 0 || green < 0 || blue < 0) return false;
    XImage* image = XCreateImage(fl_display, fl_visual->visual, fl_visual->depth, ZPixmap, 0, nullptr, width, height,
                                 32, 0);
    if (!image) return false;
    if (image->bits_per_pixel != 32 || image->bytes_per_line != width * 4) {
        XDestroyImage(image);
        return false;
    }
    const std::uint32_t one = 1;
    const bool littleEndian = *reinterpret_cast<const std::uint8_t*>(&one) == 1;
    if (littleEndian && red == 16 && green == 8 && blue == 0) {
        // Nearly every desktop: read as a number, R G B A is 0xAABBGGRR; reversed and
        // shifted, it is the display's 0x00RRGGBB, a few instructions a pixel.
        for (std::uint8_t* p = rgba.data(); p != rgba.data() + rgba.size(); p += 4) {
            std::uint32_t pixel;
            std::memcpy(&pixel, p, sizeof pixel);
            pixel = __builtin_bswap32(pixel) >> 8;
            std::memcpy(p, &pixel, sizeof pixel);
        }
    } else {
        for (std::uint8_t* p = rgba.data(); p != rgba.data() + rgba.size(); p += 4) {
            const std::uint32_t pixel = static_cast<std::uint32_t>(p[0]) << red |
                                        static_cast<std::uint32_t>(p[1]) << green | static_cast<std::uint32_t>(p[2]) << blue;
            std::memcpy(p, &pixel, sizeof pixel);
        }
    }
    image->byte_order = littleEndian ? LSBFirst : MSBFirst; // this machine's order
    image->data = reinterpret_cast<char*>(rgba.data());
    const GC gc = XCreateGC(fl_display, pixmap, 0, nullptr);
    XPutImage(fl_display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFreeGC(fl_display, gc);
    image->data = nullptr; // the vector's
    XDestroyImage(image);
    return true;
}

} // namespace

// FLTK warns once that it found no input method: expected, the menu opens none (x_shims.cpp).
// Xft's first text asks the server about the Render extension and its picture formats; asked
// at the first draw, those round trips wait behind the server's copy of the picture into the
// window, about 0.5 ms. Asked now, while the server is idle, the answers are kept for Xft.
void OpenDisplay()
{
    if (fl_display) return;
    const auto warning = Fl::warning;
    Fl::warning = IgnoreWarning;
    fl_open_display();
    Fl::warning = warning;
    XRenderFindVisualFormat(fl_display, fl_visual->visual);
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

DisplayPicture::DisplayPicture(std::vector<std::uint8_t> rgba, int width, int height) : width_(width), height_(height)
{
    OpenDisplay();
    const Pixmap pixmap = XCreatePixmap(fl_display, RootWindow(fl_display, fl_screen), static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), static_cast<unsigned>(fl_visual->depth));
    handle_ = pixmap;
    if (PutTrueColour(pixmap, rgba, width, height)) return;
    fl_begin_offscreen(pixmap);
    fl_draw_image(rgba.data(), 0, 0, width, height, 4);
    fl_end_offscreen();
}

DisplayPicture::~DisplayPicture()
{
    if (fl_display) XFreePixmap(fl_display, handle_);
}

void DisplayPicture::Draw(int x, int y) const
{
    XCopyArea(fl_display, handle_, fl_window, fl_gc, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_),
              x, y);
}

void WaitForDisplay()
{
    if (fl_display) XSync(fl_display, False);
}

void PlaceShownWindow(Fl_Window& window, int x, int y)
{
    XMoveWindow(fl_display, fl_xid(&window), x, y);
}

} // namespace discmenu
