#pragma once
// The menu as a web page, for the systems that cannot run it (Macs, tablets, Chromebooks):
// what the window shows and where, read from a disc exactly as the menu reads it.

#include <optional>
#include <string>
#include <vector>

#include "settings/launch_buttons.h"
#include "host/host.h"
#include "window/design.h"

namespace discmenu::page {

struct PixelBox {
    int Left, Top, Width, Height;
};

struct PageText {
    std::string Text; // as written: "&" marks the letter to underline, "&&" is one "&"
    PixelBox Place;
    int FontPixels = 0; // 0: nothing is drawn
    FontDesign Font;
    std::optional<Rgb> Color;
};

// A file of the disc, named relative to its root with "/" between folders: the real
// names, found as the menu finds them.
struct DiscFile {
    std::string Name; // empty: the disc's root folder itself
    bool Found = false;
    bool Directory = false;
};

struct PagePicture {
    DiscFile File;
    int Width, Height;
};

struct PageButton {
    ControlId Button;
    LaunchKind Kind;
    std::string Caption;
    PixelBox Place;
    DiscFile Target; // for a document
};

struct MenuPage {
    int Width, Height;
    Rgb Background;
    std::optional<PagePicture> Picture;
    PageText Title;
    PageText Credit;
    std::vector<PageButton> Buttons; // the launch buttons the menu shows, top to bottom
    std::vector<std::string> Warnings;
};

// Reads the disc in the program directory of `host`, as the menu's start-up does.
MenuPage ReadPage(Host& host);

} // namespace discmenu::page
