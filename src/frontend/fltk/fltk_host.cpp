#include "frontend/fltk/fltk_host.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/picture_file_posix.h"
#include "picture/decode.h"

namespace discmenu {

namespace {

constexpr double kTwipsPerInch = 1440;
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

void IgnoreWarning(const char*, ...) {}

// FLTK warns once that it found no input method: expected, the menu opens none (x_shims.cpp).
void OpenDisplay()
{
    if (fl_display) return;
    const auto warning = Fl::warning;
    Fl::warning = IgnoreWarning;
    fl_open_display();
    Fl::warning = warning;
}

double ScreenDpi(int pixels, int millimetres)
{
    return millimetres > 0 ? pixels * kMillimetresPerInch / millimetres : 96;
}

} // namespace

void FltkPicture::FlattenOnto(Rgb background)
{
    if (image_) return;
    std::vector<std::uint8_t>& pixels = decoded_.Rgba;
    picture::FlattenPixels(pixels, {background.Red, background.Green, background.Blue});
    for (std::size_t from = 0, to = 0; from < pixels.size(); from += 4, to += 3) // RGBA to RGB, in place
        std::memmove(&pixels[to], &pixels[from], 3);
    image_ = std::make_unique<Fl_RGB_Image>(pixels.data(), decoded_.ShownWidth, decoded_.ShownHeight, 3);
}

ScreenArea PrimaryScreen()
{
    OpenDisplay();
    ScreenArea area{};
    Fl::screen_xywh(area.X, area.Y, area.Width, area.Height, 0);
    return area;
}

ScreenMetrics FltkHost::GetScreenMetrics()
{
    OpenDisplay();
    const int screen = DefaultScreen(fl_display);
    double dpiX = XftDpi();
    double dpiY = dpiX;
    if (dpiX <= 0) {
        dpiX = ScreenDpi(DisplayWidth(fl_display, screen), DisplayWidthMM(fl_display, screen));
        dpiY = ScreenDpi(DisplayHeight(fl_display, screen), DisplayHeightMM(fl_display, screen));
    }
    const ScreenArea area = PrimaryScreen();
    const double twipsX = kTwipsPerInch / dpiX;
    const double twipsY = kTwipsPerInch / dpiY;
    return {twipsX, twipsY, area.Width * twipsX, area.Height * twipsY};
}

std::shared_ptr<Picture> FltkHost::LoadPictureFile(const std::string& path)
{
    PosixPictureFile file(ResolvePath(path), path);
    try {
        return std::make_shared<FltkPicture>(picture::DecodePicture(file));
    } catch (const picture::PictureFailure& failure) {
        throw HostError(picture::kCannotLoadPicture, path, picture::FaultText(failure.Fault()));
    }
}

// Asked for before the window shows, the sound starts once the window is drawn: the player
// starting beside the menu would otherwise slow its first frame on a small machine.
int FltkHost::PlaySoundAsync(const std::string& path, unsigned flags)
{
    if (Fl::first_window()) return PosixHost::PlaySoundAsync(path, flags);
    pendingSound_ = path;
    pendingFlags_ = flags;
    Fl::add_check(PlayOnceDrawn, this);
    return 1;
}

// Checks run before each wait for events; the window is drawn once shown with no damage left.
void FltkHost::PlayOnceDrawn(void* self)
{
    const Fl_Window* window = Fl::first_window();
    if (!window || window->damage()) return;
    Fl::remove_check(PlayOnceDrawn, self);
    auto* host = static_cast<FltkHost*>(self);
    host->PosixHost::PlaySoundAsync(host->pendingSound_, host->pendingFlags_);
}

void FltkHost::PumpEvents() { Fl::check(); }

} // namespace discmenu
