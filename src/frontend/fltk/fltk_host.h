#pragma once
// The POSIX host completed with what only the toolkit knows: the display's density, the
// pictures it can draw and its event queue.

#include <memory>

#include "host/host_posix.h"
#include "picture/picture.h"
#include "window/design.h"

namespace discmenu {

// The top-left part of a decoded picture (at most the window's size), as the window draws it.
class FltkPicture : public Picture {
public:
    explicit FltkPicture(picture::DecodedPicture decoded) : decoded_(std::move(decoded)) {}
    int WidthPixels() const override { return decoded_.Width; }
    int HeightPixels() const override { return decoded_.Height; }
    // Blends the transparent parts over `background` once, so the display is handed one
    // opaque picture: its shown part, every pixel's alpha 255.
    const picture::DecodedPicture& FlattenOnto(Rgb background);
    // The same, handed over: the picture keeps no pixels.
    picture::DecodedPicture TakeFlattened(Rgb background);

private:
    picture::DecodedPicture decoded_;
    bool flat_ = false;
};

class FltkHost : public PosixHost {
public:
    FltkHost();
    ScreenMetrics GetScreenMetrics() override;
    std::shared_ptr<Picture> LoadPictureFile(const std::string& path) override;
    int PlaySoundAsync(const std::string& path, unsigned flags) override;
    void PumpEvents() override;
    void ShowErrorBox(const std::string& title, const std::string& text) override;

private:
    static void PlayOnceDrawn(void* self);
    std::string pendingSound_;
    unsigned pendingFlags_ = 0;
};

// Where the primary screen lies within the X root, in pixels.
struct ScreenArea {
    int X, Y, Width, Height;
};
ScreenArea PrimaryScreen();

} // namespace discmenu
