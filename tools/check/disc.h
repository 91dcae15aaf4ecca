#pragma once
// A disc as the disc checker reads it: its settings read exactly as the menu started from
// its folder reads them, the picture loaded as start-up loads it, and what the recipient
// will see of the title and the credit line, estimated with this system's fonts.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/contrast.h"
#include "check/probes.h"
#include "host/host.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "window/text_layout.h"

namespace discmenu::check {

// What start-up hands the window, kept for the report.
struct WindowValues : SettingsSink {
    std::string Title;
    double TitleSize = 0;
    std::string PicturePath;
    std::map<ControlId, std::string> Captions;

    void OnTitle(const std::string& text) override { Title = text; }
    void OnTitleSize(double points) override { TitleSize = points; }
    void OnPicture(const std::string& path) override { PicturePath = path; }
    void OnCaption(ControlId button, const std::string& text) override { Captions[button] = text; }
    bool Visible(ControlId button) const;
};

// A design font at one size, as this system gives it.
struct MeasuredFont {
    std::unique_ptr<TextMeasure> Measure; // null when this system gives no font at all
    std::string Family;                   // what it gives: "DejaVu Sans" for "Ariston"
};

// How the checker sees the window as the Linux menu draws it. The FLTK build gives the
// real one (fltk_look.h); the tests and the fuzzer give fakes.
class WindowLook {
public:
    virtual ~WindowLook() = default;
    virtual MeasuredFont Measure(const FontDesign& font, int pixels) = 0;
    virtual Rgb TextColour(const ControlDesign& label) = 0;
    // The window beneath its labels with `picture`, which the host loaded.
    virtual Surface SurfaceWith(Picture& picture) = 0;
};

// A label as the recipient sees it.
struct LabelLook {
    std::string Text;
    std::string Family;        // empty: this system could not measure it
    int Pixels = 0;            // the font's height
    PixelBox Box;              // on the window
    Rgb Colour{};
    TextBlock Block;           // laid out in its box
    std::size_t WholeLines = 0;
    bool WiderThanBox = false; // a line is cut at both sides
    std::optional<ContrastEstimate> Contrast;
    double ContrastNeeded = 0;
};

struct TitleLook : LabelLook {
    // The largest "taille police" that keeps the title whole on one line, and on two;
    // worked out only when it is not whole on one line at its own size.
    std::optional<int> LargestOnOneLine, LargestOnTwoLines;

    bool WholeOnOneLine() const;
};

struct Disc {
    std::string Directory; // as the menu's BaseDir, ending in "/"
    IniFile Ini;           // the settings file as it is on the disc
    MenuState State;
    WindowValues Window;
    std::optional<std::string> StartupFailure; // a setting that stops the menu before its window
    std::shared_ptr<Picture> Background;       // as start-up loads it; null when it cannot
    std::optional<HostError> PictureFailure;
    std::vector<Platform> Platforms;           // the systems this disc carries the menu for
    std::optional<std::string> FatMount;       // where the folder's FAT file system is mounted
    std::optional<TitleLook> Title;            // none when no title is drawn
    std::optional<LabelLook> Credit;
};

// Reads the disc in `host`'s program directory as the menu does, and what it looks like.
Disc ReadDisc(Host& host, WindowLook& look);

// What the author wrote for `key`; nullopt when auto.ini does not give it.
std::optional<WrittenText> Written(const Disc& disc, std::string_view key);

// What the menu reads for `key` (its default when not written), cut as the menu cuts it.
std::string MenuValue(const Disc& disc, std::string_view key);

// The reader's delivery for a key, before the menu cuts it at its first NUL.
std::string Delivered(const Disc& disc, const SettingKey& row);

const SettingKey& RowOf(std::string_view key);

} // namespace discmenu::check
