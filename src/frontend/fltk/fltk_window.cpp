#include "frontend/fltk/fltk_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frontend/fltk/display.h"
#include "frontend/fltk/label_text.h"
#include "frontend/icon/discmenu_icon.xpm"
#include "window/design.h"
#include "window/units.h"

namespace discmenu {

namespace {

// Captions are shown as written: "@" is an ordinary character, not an FLTK symbol.
constexpr Fl_Labeltype kPlainLabel = FL_FREE_LABELTYPE;
// The same for the title, whose wrapped lines are centred in its box only while they fit.
constexpr Fl_Labeltype kTitleLabel = static_cast<Fl_Labeltype>(FL_FREE_LABELTYPE + 1);

// Labels read "&" as buttons do ("&&" shows "&", "&x" underlines x), as on Windows, where
// discs are written and tried. FLTK does so only for the widgets that take shortcuts.
class ButtonsAmpersandRule {
public:
    ButtonsAmpersandRule() : saved_(fl_draw_shortcut) { fl_draw_shortcut = 1; }
    ~ButtonsAmpersandRule() { fl_draw_shortcut = saved_; }
    ButtonsAmpersandRule(const ButtonsAmpersandRule&) = delete;
    ButtonsAmpersandRule& operator=(const ButtonsAmpersandRule&) = delete;

private:
    char saved_;
};

void DrawPlainLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align)
{
    const ButtonsAmpersandRule ampersands;
    fl_font(label->font, label->size);
    fl_color(static_cast<Fl_Color>(label->color));
    fl_draw(label->value, x, y, w, h, align, label->image, 0);
}

void MeasurePlainLabel(const Fl_Label* label, int& w, int& h)
{
    const ButtonsAmpersandRule ampersands;
    fl_font(label->font, label->size);
    fl_measure(label->value, w, h, 0);
}

// FLTK's font names carry the style in their first character.
Fl_Font RegisterFont(Fl_Font slot, const FontDesign& font)
{
    static std::string names[2];
    std::string& name = names[slot - FL_FREE_FONT];
    name = FltkFontName(LabelFontOf(font));
    Fl::set_font(slot, name.c_str());
    return slot;
}

// The RGBA pixels of an XPM drawing with one character per pixel and colours "#RRGGBB" or
// "None", as the icon's are; empty for any other. FLTK's own reader has the X server parse
// each colour: three round trips and Xlib's colour management before the window shows.
std::vector<std::uint8_t> XpmPixels(const char* const* xpm, int& width, int& height)
{
    int colours = 0, perPixel = 0;
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 || perPixel != 1 ||
        width <= 0 || height <= 0 || colours <= 0)
        return {};
    std::array<std::array<std::uint8_t, 4>, 256> palette{};
    for (int i = 1; i <= colours; ++i) {
        const char* const key = std::strstr(xpm[i] + 1, " c ");
        if (!key) return {};
        const char* colour = key + 3;
        while (*colour == ' ') ++colour;
        auto& entry = palette[static_cast<unsigned char>(xpm[i][0])];
        if (std::strncmp(colour, "None", 4) == 0) { // transparent, over FLTK's grey as FLTK's reader leaves it
            Fl::get_color(FL_GRAY, entry[0], entry[1], entry[2]);
            continue;
        }
        if (colour[0] != '#' || std::strspn(colour + 1, "0123456789abcdefABCDEF") != 6) return {};
        const unsigned long rgb = std::strtoul(colour + 1, nullptr, 16);
        entry = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
                 255};
    }
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const char* const row = xpm[1 + colours + y];
        if (std::strlen(row) < static_cast<std::size_t>(width)) return {};
        for (int x = 0; x < width; ++x) {
            const auto& colour = palette[static_cast<unsigned char>(row[x])];
            pixels.insert(pixels.end(), colour.begin(), colour.end());
        }
    }
    return pixels;
}

// The same drawing the Windows build turns into its icon resource.
void SetIcon(Fl_Window& window)
{
    int width = 0, height = 0;
    const std::vector<std::uint8_t> pixels = XpmPixels(discmenu_icon_xpm, width, height);
    if (!pixels.empty()) {
        const Fl_RGB_Image image(pixels.data(), width, height, 4);
        window.icon(&image); // copied by FLTK
        return;
    }
    Fl_Pixmap pixmap(discmenu_icon_xpm);
    Fl_RGB_Image image(&pixmap, FL_GRAY);
    window.icon(&image);
}

Fl_Color ToFl(Rgb color) { return fl_rgb_color(color.Red, color.Green, color.Blue); }

bool IsButton(ControlId id) { return DesignOf(id).Kind == ControlKind::PushButton; }

Fl_Labeltype LabelTypeOf(ControlId id) { return id == ControlId::Label4 ? kTitleLabel : kPlainLabel; }

} // namespace

// The window's own surface: the picture, the background colour where it does not reach,
// then the controls. Drawn straight into the window, without a back buffer: the picture
// is already on the display, each part is drawn once, and the first frame needs no
// off-screen copy of 640 x 480 pixels. The window has no box, so that the display does not
// clear it to the background colour before the picture comes.
class MenuSurface : public Fl_Window {
public:
    MenuSurface() : Fl_Window(kWindowWidthPixels, kWindowHeightPixels) { box(FL_NO_BOX); }
    std::unique_ptr<DisplayPicture> picture;

    // Tells the window manager the place is ours, even when it is the screen's corner.
    void KeepPosition() { force_position(1); }

    void draw() override
    {
        const int covered = picture ? picture->Width() : 0, coveredHeight = picture ? picture->Height() : 0;
        fl_color(color());
        if (covered < w()) fl_rectf(covered, 0, w() - covered, h());
        if (coveredHeight < h()) fl_rectf(0, coveredHeight, std::min(covered, w()), h() - coveredHeight);
        if (picture) picture->Draw(0, 0);
        draw_children();
    }

    int handle(int event) override
    {
        // Enter presses the focused button, as in a dialog; Escape has no cancel button.
        if (event == FL_KEYBOARD || event == FL_SHORTCUT) {
            const int key = Fl::event_key();
            if (key == FL_Escape) return 1;
            Fl_Widget* focus = Fl::focus();
            if ((key == FL_Enter || key == FL_KP_Enter) && focus && focus->window() == this &&
                dynamic_cast<Fl_Button*>(focus)) {
                focus->do_callback();
                return 1;
            }
        }
        return Fl_Window::handle(event);
    }
};

FltkWindow::FltkWindow(const ScreenMetrics& density)
    : density_(density), surface_(std::make_unique<MenuSurface>())
{
    Fl::set_labeltype(kPlainLabel, DrawPlainLabel, MeasurePlainLabel);
    Fl::set_labeltype(kTitleLabel, DrawTitleLabel, MeasurePlainLabel);
    Fl::scheme("gtk+"); // rounded, shaded buttons: closer to today's desktops than FLTK's default
    const FormDesign& form = kForm1Design;
    surface_->color(ToFl(form.Background));
    surface_->xclass("discmenu");
    SetIcon(*surface_);
    surface_->callback(OnWindowCallback, this);
    Fl_Font nextFont = FL_FREE_FONT;
    // The design lists the topmost control first; FLTK draws its children in order.
    std::for_each(form.Controls.rbegin(), form.Controls.rend(), [&](const ControlDesign& control) {
        Fl_Widget* widget = nullptr;
        if (control.Kind == ControlKind::Timer) return;
        if (control.Kind == ControlKind::PushButton) {
            widget = new Fl_Button(0, 0, 1, 1);
            widget->callback(OnButton, this);
            widget->labelsize(form.ButtonFontPixels);
            // As on Windows: a caption too wide for its button wraps, and never leaves it.
            widget->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_WRAP | FL_ALIGN_CLIP);
        } else {
            widget = new Fl_Box(0, 0, 1, 1);
            const bool title = control.Id == ControlId::Label4;
            widget->align(title ? FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_WRAP | FL_ALIGN_CLIP
                                : FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP | FL_ALIGN_CLIP);
        }
        widget->labeltype(LabelTypeOf(control.Id));
        if (control.Font) widget->labelfont(RegisterFont(nextFont++, *control.Font));
        if (control.Kind == ControlKind::Label) widget->labelcolor(ToFl(LabelTextColour(control)));
        widgets_[control.Id] = widget;
        SetCaption(control.Id, std::string(control.Caption));
        if (control.Font) SetFontSize(control.Id, static_cast<float>(control.Font->Points));
        for (Property p : kAllProperties) SetGeometry(control.Id, p, control.Rect.Of(p));
    });
    surface_->end();
    for (Property p : kAllProperties) SetGeometry(ControlId::Form1, p, form.Rect.Of(p));
    Fl::add_timeout(kTimerPeriodMs / 1000.0, OnTimer, this);
}

FltkWindow::~FltkWindow() { Fl::remove_timeout(OnTimer, this); }

void FltkWindow::Show()
{
    const int width = surface_->w(), height = surface_->h();
    surface_->size_range(width, height, width, height); // neither resizable nor maximisable
    surface_->border(0);
    surface_->KeepPosition();
    const int x = surface_->x(), y = surface_->y();
    surface_->show();
    PlaceShownWindow(*surface_, x, y); // FLTK has pulled a window larger than the screen onto it
    for (ControlId id : ButtonsInTabOrder()) {
        if (WidgetOf(id).visible()) {
            WidgetOf(id).take_focus();
            break;
        }
    }
}

Fl_Widget& FltkWindow::WidgetOf(ControlId control) const
{
    if (control == ControlId::Form1) return *surface_;
    return *widgets_.at(control);
}

double FltkWindow::PixelTwips(Property property) const
{
    const bool vertical = property == Property::Top || property == Property::Height;
    return vertical ? density_.TwipsPerPixelY : density_.TwipsPerPixelX;
}

void FltkWindow::SetCaption(ControlId control, const std::string& text)
{
    captions_[control] = text;
    WidgetOf(control).copy_label(text.c_str());
    // The title also names the window for the task bar and the window list.
    if (control == ControlId::Label4) surface_->copy_label(text.c_str());
}

std::string FltkWindow::Caption(ControlId control) const { return captions_.at(control); }

void FltkWindow::SetFontSize(ControlId control, float points)
{
    Fl_Widget& widget = WidgetOf(control);
    const int pixels = FontPixels(points, density_.TwipsPerPixelY);
    widget.labeltype(pixels > 0 ? LabelTypeOf(control) : FL_NO_LABEL);
    if (pixels > 0) widget.labelsize(pixels);
}

void FltkWindow::DisableAndHide(ControlId button)
{
    WidgetOf(button).deactivate();
    WidgetOf(button).hide();
}

void FltkWindow::SetGeometry(ControlId control, Property property, float twips)
{
    twips_[{control, property}] = twips;
    Fl_Widget& widget = WidgetOf(control);
    const int pixels = TwipsToPixels(twips, PixelTwips(property));
    int x = widget.x(), y = widget.y(), w = widget.w(), h = widget.h();
    if (control == ControlId::Form1) {
        // Positions count from the primary screen, which need not start at the root's corner.
        const ScreenArea screen = PrimaryScreen();
        if (property == Property::Left) x = screen.X + pixels;
        if (property == Property::Top) y = screen.Y + pixels;
    } else {
        if (property == Property::Left) x = pixels;
        if (property == Property::Top) y = pixels;
    }
    if (property == Property::Width) w = std::max(pixels, 1);
    if (property == Property::Height) h = std::max(pixels, 1);
    widget.resize(x, y, w, h);
}

// The window reports its real size: whole pixels, in twips.
float FltkWindow::Geometry(ControlId control, Property property) const
{
    const Fl_Widget& widget = WidgetOf(control);
    switch (property) {
    case Property::Width: return static_cast<float>(PixelsToTwips(widget.w(), PixelTwips(property)));
    case Property::Height: return static_cast<float>(PixelsToTwips(widget.h(), PixelTwips(property)));
    default: return twips_.at({control, property});
    }
}

// The pixels go to the display now, before the window shows, and are not kept here.
void FltkWindow::SetPicture(std::shared_ptr<Picture> picture)
{
    surface_->picture.reset();
    if (auto* fltk = dynamic_cast<FltkPicture*>(picture.get())) {
        picture::DecodedPicture flat = fltk->TakeFlattened(kForm1Design.Background);
        if (flat.ShownWidth > 0 && flat.ShownHeight > 0)
            surface_->picture =
                std::make_unique<DisplayPicture>(std::move(flat.Rgba), flat.ShownWidth, flat.ShownHeight);
    }
    surface_->redraw();
}

void FltkWindow::StopTimer() { Fl::remove_timeout(OnTimer, this); }

WindowHandle FltkWindow::Handle() const { return surface_.get(); }

void FltkWindow::OnTimer(void* self)
{
    Fl::repeat_timeout(kTimerPeriodMs / 1000.0, OnTimer, self);
    if (auto* events = static_cast<FltkWindow*>(self)->events_) events->Tick();
}

void FltkWindow::OnButton(Fl_Widget* widget, void* self)
{
    auto* window = static_cast<FltkWindow*>(self);
    for (const auto& [id, w] : window->widgets_)
        if (w == widget && IsButton(id) && window->events_) window->events_->Click(id);
}

// Only the window manager's close request reaches here; Escape is swallowed above.
void FltkWindow::OnWindowCallback(Fl_Widget*, void* self)
{
    if (auto* events = static_cast<FltkWindow*>(self)->events_) events->CloseRequested();
}

} // namespace discmenu
