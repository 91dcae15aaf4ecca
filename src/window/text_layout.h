#pragma once
// How a label's text breaks into lines in its box, and where each line goes: the rule the
// Linux menu draws its title by, and the disc checker predicts it by, so that both agree.
//
// Lines break at blanks, each holding as many words as fit the box's width; a word wider
// than the box stays whole, alone on its line; "\n" always breaks. "&" reads as buttons
// read it ("&&" shows one "&", "&x" shows x underlined), other control characters show as
// "^X" and a tab as blanks up to the next eighth character: what FLTK does for its labels.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace discmenu {

// A font at one pixel size, as a front end or the checker measures it.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The advance of `text` (UTF-8, one line as shown), in pixels.
    virtual double Width(std::string_view text) const = 0;
    // From one line's top to the next one's, and the part of a line below its baseline.
    virtual int LineHeight() const = 0;
    virtual int Descent() const = 0;
};

struct TextLine {
    std::string Shown;                   // as drawn
    double Width = 0;                    // of Shown
    std::optional<double> UnderlineLeft; // where an "&x" puts its underline, from the line's left
};

struct TextBlock {
    std::vector<TextLine> Lines;
    int LineHeight = 0;
    int Descent = 0;

    int Height() const { return static_cast<int>(Lines.size()) * LineHeight; }
};

// `text` broken into lines no wider than `width` pixels where blanks allow. No text, no line.
TextBlock WrapText(std::string_view text, int width, const TextMeasure& measure);

// Where line `index` of `block` is drawn in a box of `boxWidth` x `boxHeight`, from the box's
// top-left corner: centred across; the block centred down while it fits the box, and from
// its top when it is taller (CentredTextTop).
struct LinePlace {
    int Left = 0;
    int Top = 0;      // of the line's own height
    int Baseline = 0;
};
LinePlace PlaceLine(const TextBlock& block, std::size_t index, int boxWidth, int boxHeight);

// How many lines of `block` show whole in a box `boxHeight` pixels high.
std::size_t WholeLines(const TextBlock& block, int boxHeight);

} // namespace discmenu
