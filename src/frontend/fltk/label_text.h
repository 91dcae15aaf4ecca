#pragma once
// The labels' text as the FLTK front end draws it, shared with the disc checker so that
// it predicts what the menu shows: the font FLTK asks for, the colour of a label that has
// none of its own, and the title laid out by the core's text layout and drawn line by line.

#include <FL/Enumerations.H>

#include <string>
#include <string_view>

#include "window/design.h"
#include "window/text_layout.h"

struct Fl_Label;

namespace discmenu {

// What FLTK's Xft layer asks fontconfig for: the family, at a bold or medium weight, italic
// or roman, at the label's size in pixels.
struct LabelFont {
    std::string_view Family;
    bool Bold;
    bool Italic;
};
LabelFont LabelFontOf(const FontDesign& font);

// FLTK's name for it: the style letter ("B", "I", "P" or " ") before the family.
std::string FltkFontName(const LabelFont& font);

// The colour a label's text is drawn in: its design's, else FLTK's foreground colour.
Rgb LabelTextColour(const ControlDesign& control);

// The current FLTK font (set by fl_font) as FLTK measures it.
class FltkTextMeasure : public TextMeasure {
public:
    double Width(std::string_view text) const override;
    int LineHeight() const override;
    int Descent() const override;
};

// The title's label type. FLTK centres a wrapped label even when it is taller than its box,
// which cuts its first line: the title is laid out by WrapText and placed by PlaceLine,
// from the top of its box when taller, and clipped to the box.
void DrawTitleLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align);

} // namespace discmenu
