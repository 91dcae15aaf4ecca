#include "frontend/fltk/fltk_host.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "frontend/fltk/display.h"
#include "frontend/fltk/error_box.h"
#include "frontend/fltk/fltk_options.h"
#include "host/picture_file_posix.h"
#include "picture/decode.h"
#include "window/units.h"

namespace discmenu {

const picture::DecodedPicture& FltkPicture::FlattenOnto(Rgb background)
{
    if (!flat_ && decoded_.HasAlpha)
        picture::FlattenPixels(decoded_.Rgba, {background.Red, background.Green, background.Blue});
    flat_ = true;
    return decoded_;
}

picture::DecodedPicture FltkPicture::TakeFlattened(Rgb background)
{
    FlattenOnto(background);
    picture::DecodedPicture taken = std::move(decoded_);
    decoded_ = {};
    decoded_.Width = taken.Width, decoded_.Height = taken.Height; // the size stays known
    return taken;
}

ScreenArea PrimaryScreen()
{
    OpenDisplay();
    ScreenArea area{};
    Fl::screen_xywh(area.X, area.Y, area.Width, area.Height, 0);
    return area;
}

FltkHost::FltkHost() { UseDefaultFltkOptions(); }

ScreenMetrics FltkHost::GetScreenMetrics()
{
    const DotsPerInch dpi = DisplayDotsPerInch();
    const ScreenArea area = PrimaryScreen();
    const double twipsX = TwipsPerPixel(dpi.X);
    const double twipsY = TwipsPerPixel(dpi.Y);
    return {twipsX, twipsY, area.Width * twipsX, area.Height * twipsY};
}

std::shared_ptr<Picture> FltkHost::LoadPictureFile(const std::string& path)
{
    PosixPictureFile file(ResolvePath(path), path);
    try {
        return std::make_shared<FltkPicture>(picture::DecodePicture(file));
    } catch (const picture::PictureFailure& failure) {
        throw HostError(ErrorText::LoadPicture, path, picture::ReasonOf(failure.Fault()));
    }
}

// Asked for before the window shows, the sound starts once the window is on the screen:
// the player starting beside the menu would otherwise slow its first frame on a small machine.
int FltkHost::PlaySoundAsync(const std::string& path, unsigned flags)
{
    if (Fl::first_window()) return PosixHost::PlaySoundAsync(path, flags);
    pendingSound_ = path;
    pendingFlags_ = flags;
    Fl::add_check(PlayOnceDrawn, this);
    return 1;
}

// Checks run before each wait for events; the window is drawn once shown with no damage
// left, and on the screen once the display has caught up with the drawing.
void FltkHost::PlayOnceDrawn(void* self)
{
    const Fl_Window* window = Fl::first_window();
    if (!window || window->damage()) return;
    Fl::remove_check(PlayOnceDrawn, self);
    WaitForDisplay();
    auto* host = static_cast<FltkHost*>(self);
    host->PosixHost::PlaySoundAsync(host->pendingSound_, host->pendingFlags_);
}

void FltkHost::PumpEvents() { Fl::check(); }

void FltkHost::ShowErrorBox(const std::string& title, const std::string& text) { RunErrorBox(title, text); }

} // namespace discmenu
