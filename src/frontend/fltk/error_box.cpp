/*
 * Shows a modal error dialog sized to its message. RunErrorBox measures the text in Helvetica at
 * 14 pixels, lays out a red "!" icon, the text and an OK button around it, centres the window on
 * the primary screen and runs FLTK's loop until the window is hidden. MessageText draws the string
 * itself with symbols off, and Dismiss hides the window, which ends that loop.
 */
#include "frontend/fltk/error_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>
#include <utility>

#include "frontend/fltk/fltk_host.h"

namespace discmenu {

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 40;
constexpr int kButtonWidth = 90, kButtonHeight = 28;
constexpr int kNarrowestText = 240, kWidestText = 480;
constexpr Fl_Fontsize kTextPixels = 14;
constexpr Fl_Align kTextAlign = FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_WRAP | FL_ALIGN_INSIDE | FL_ALIGN_CLIP;

// The message as written: in a path, "@" and "&" are plain characters, not FLTK's symbols.
class MessageText : public Fl_Box {
public:
    MessageText(int x, int y, int w, int h, std::string text) : Fl_Box(x, y, w, h), text_(std::move(text)) {}

    void draw() override
    {
        fl_font(FL_HELVETICA, kTextPixels);
        fl_color(FL_FOREGROUND_COLOR);
        fl_push_clip(x(), y(), w(), h());
        fl_draw(text_.c_str(), x(), y(), w(), h(), kTextAlign, nullptr, 0);
        fl_pop_clip();
    }

private:
    std::string text_;
};

// Hiding the window makes box.shown() false, so RunErrorBox returns.
void Dismiss(Fl_Widget*, void* window) { static_cast<Fl_Window*>(window)->hide(); }

} // namespace

void RunErrorBox(const std::string& title, const std::string& text)
{
    const ScreenArea screen = PrimaryScreen(); // opens the display when start-up has not
    // fl_measure uses the current font, so it must be set first; starting textWidth at 480 makes
    // it wrap at that width and report the wrapped size.
    fl_font(FL_HELVETICA, kTextPixels);
    int textWidth = kWidestText, textHeight = 0;
    fl_measure(text.c_str(), textWidth, textHeight, 0);
    // A short message measuring 100 pixels becomes 240, so the box keeps a readable width.
    textWidth = std::clamp(textWidth, kNarrowestText, kWidestText);
    const int bodyHeight = std::max(kIconSize, textHeight);
    // Three margins: left of the icon, between icon and text, right of the text.
    const int width = 3 * kMargin + kIconSize + textWidth;
    // One line of 17 pixels gives a 40-pixel body and a height of 36 + 40 + 28 = 104.
    const int height = 3 * kMargin + bodyHeight + kButtonHeight;

    Fl_Double_Window box(width, height);
    box.copy_label(title.c_str());
    box.xclass("discmenu");
    Fl_Box icon(kMargin, kMargin, kIconSize, kIconSize, "!");
    icon.box(FL_OVAL_BOX);
    icon.color(fl_rgb_color(200, 40, 40));
    icon.labelcolor(FL_WHITE);
    icon.labelfont(FL_HELVETICA_BOLD);
    icon.labelsize(28);
    MessageText message(2 * kMargin + kIconSize, kMargin, textWidth, bodyHeight, text);
    Fl_Return_Button ok(width - kMargin - kButtonWidth, height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight,
                        "OK");
    ok.callback(Dismiss, &box);
    box.end();
    box.set_modal();
    box.position(screen.X + (screen.Width - width) / 2, screen.Y + (screen.Height - height) / 2);
    box.show();
    while (box.shown()) Fl::wait();
}

} // namespace discmenu
