// The disc checker's measure of text, which needs no display, against FLTK's own on a real
// X server: the same widths, line heights and descents for both fonts of the design, at
// the sizes authors use, so that the checker's prediction of the title is the menu's.

#include <gtest/gtest.h>

// After gtest: FLTK brings X11's macros (None, Bool), which gtest's names collide with.
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "check/font_measure.h"
#include "frontend/fltk/display.h"

namespace discmenu::check {
namespace {

const char* const kTexts[] = {
    "Mes Photos", "Nos vacances 2026", "Mariage de Julie et Thomas", "Ombrelis Multim\u00e9dia ",
    "\u00c9t\u00e9 \u00e0 la plage \u00ab 1\u00bd \u00bb \u2014 \u0153uvre", "WWW iii ,;:! 0123456789", "^A&_~",
    "\xff\xfe broken \xc3", // bytes that are no UTF-8 stand for themselves
};
const int kPixels[] = {3, 8, 13, 16, 24, 40, 53, 64, 75, 100, 133, 200};

TEST(FontMeasureTest, MeasuresAsFltkOnAnXServer)
{
    OpenDisplay();
    const ControlId labels[] = {ControlId::Label4, ControlId::Label2};
    static std::string names[std::size(labels)]; // FLTK keeps the pointer
    for (std::size_t i = 0; i < std::size(labels); ++i) {
        const LabelFont font = LabelFontOf(*DesignOf(labels[i]).Font);
        const std::string& name = names[i] = FltkFontName(font);
        const Fl_Font slot = static_cast<Fl_Font>(FL_FREE_FONT + i);
        Fl::set_font(slot, name.c_str());
        for (const int pixels : kPixels) {
            const auto ours = FontMeasure::Open(font, pixels);
            ASSERT_TRUE(ours) << name << " at " << pixels;
            fl_font(slot, pixels);
            const FltkTextMeasure fltk;
            EXPECT_EQ(ours->LineHeight(), fltk.LineHeight()) << name << " at " << pixels;
            EXPECT_EQ(ours->Descent(), fltk.Descent()) << name << " at " << pixels;
            for (const char* text : kTexts)
                EXPECT_EQ(ours->Width(text), fltk.Width(text)) << name << " at " << pixels << ": " << text;
        }
    }
}

} // namespace
} // namespace discmenu::check
