/*
 * Gives the FLTK front end's label text: a design font as FLTK's font name, a label's colour,
 * measurement in FLTK's current font, and the title drawn line by line from the shared text
 * layout.
 */
#include "frontend/fltk/label_text.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace discmenu {

LabelFont LabelFontOf(const FontDesign& font) { return {font.Name, font.Bold(), font.Italic}; }

std::string FltkFontName(const LabelFont& font)
{
    // Bold and italic together take 'P': bold italic "Arial" becomes "PArial", plain becomes "
    // Arial".
    const char style = font.Bold && font.Italic ? 'P' : font.Bold ? 'B' : font.Italic ? 'I' : ' ';
    return style + std::string(font.Family);
}

Rgb LabelTextColour(const ControlDesign& control)
{
    if (control.TextColor) return *control.TextColor;
    unsigned char red = 0, green = 0, blue = 0;
    Fl::get_color(FL_FOREGROUND_COLOR, red, green, blue);
    return {red, green, blue};
}

double FltkTextMeasure::Width(std::string_view text) const { return fl_width(text.data(), static_cast<int>(text.size())); }

int FltkTextMeasure::LineHeight() const { return fl_height(); }

int FltkTextMeasure::Descent() const { return fl_descent(); }

void DrawTitleLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align)
{
    if (!label->value) return;
    // Set before WrapText, because FltkTextMeasure measures whatever font fl_font last chose.
    fl_font(label->font, label->size);
    fl_color(static_cast<Fl_Color>(label->color));
    const TextBlock block = WrapText(label->value, w, FltkTextMeasure());
    // Lines placed past the box's edges are cut off here.
    fl_push_clip(x, y, w, h);
    for (std::size_t i = 0; i < block.Lines.size(); ++i) {
        const TextLine& line = block.Lines[i];
        const LinePlace place = PlaceLine(block, i, w, h);
        const int left = x + place.Left, baseline = y + place.Baseline;
        fl_draw(line.Shown.data(), static_cast<int>(line.Shown.size()), left, baseline);
        // The underline is an underscore drawn on the same baseline, at the layout's offset.
        if (line.UnderlineLeft) fl_draw("_", 1, left + static_cast<int>(*line.UnderlineLeft), baseline);
    }
    fl_pop_clip();
}

} // namespace discmenu
