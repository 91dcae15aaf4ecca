#pragma once
// Text measured as the Linux menu's labels measure it, without an X display: the disc
// checker runs where there may be none (make-disc on a server, over ssh). fontconfig picks
// the font FLTK's Xft layer asks for (family, weight, slant, pixel size, and Xft's defaults
// for what the configuration leaves open), FreeType loads each glyph with the flags Xft
// loads it with, and each advance is rounded to a pixel as Xft rounds it.

#include <map>
#include <memory>
#include <string>

#include "frontend/fltk/label_text.h"

namespace discmenu::check {

class FontMeasure : public TextMeasure {
public:
    // The font this system gives for `font` at `pixels`; nullptr when it gives none (no
    // fontconfig configuration, no font file that FreeType can read).
    static std::unique_ptr<FontMeasure> Open(const LabelFont& font, int pixels);
    ~FontMeasure() override;
    FontMeasure(const FontMeasure&) = delete;
    FontMeasure& operator=(const FontMeasure&) = delete;

    double Width(std::string_view text) const override;
    int LineHeight() const override { return ascent_ + descent_; }
    int Descent() const override { return descent_; }
    // The family this system gives: "DejaVu Sans" for "Ariston" on most Linux systems.
    const std::string& Family() const { return family_; }

private:
    struct Face;
    explicit FontMeasure(std::unique_ptr<Face> face);
    int Advance(char32_t character) const;

    std::unique_ptr<Face> face_;
    std::string family_;
    int ascent_ = 0;
    int descent_ = 0;
    mutable std::map<char32_t, int> advances_;
};

} // namespace discmenu::check
