#include "window/text_layout.h"

#include "window/geometry.h"

namespace discmenu {

namespace {

constexpr std::size_t kTabColumns = 8;

bool IsBreak(char c) { return c == ' ' || c == '\n'; }

std::size_t Characters(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Appends what the character at `at` shows as; "&&" takes two characters, so `at` may move.
void AppendShown(std::string_view text, std::size_t& at, std::string& shown, std::optional<std::size_t>& underline)
{
    const char c = text[at];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
        for (std::size_t column = Characters(shown) % kTabColumns; column < kTabColumns; ++column) shown += ' ';
    } else if (c == '&' && at + 1 < text.size()) {
        if (text[at + 1] == '&') {
            ++at;
            shown += '&';
        } else {
            underline = shown.size(); // the "&" itself shows nothing
        }
    } else if (byte < 0x20 || byte == 0x7F) {
        shown += '^';
        shown += static_cast<char>(byte ^ 0x40);
    } else {
        shown += c;
    }
}

struct ScannedLine {
    TextLine Line;
    std::size_t Next; // where the next line starts in the text
};

// One line from `from`, word by word: a word that would make the line wider than `width`
// goes to the next one, unless it is the line's first. Widths are summed word by word,
// blanks before each word included, as the toolkit measures them.
ScannedLine ScanLine(std::string_view text, std::size_t from, int width, const TextMeasure& measure)
{
    std::string shown;
    std::optional<std::size_t> underline;
    std::size_t fitted = 0; // the end in `shown` of the words kept so far
    std::size_t wordStart = from;
    double kept = 0;
    std::size_t at = from;
    for (;; ++at) {
        const bool end = at >= text.size();
        if (end || IsBreak(text[at])) {
            if (wordStart < at) {
                const double widened = kept + measure.Width(std::string_view(shown).substr(fitted));
                if (fitted > 0 && widened > width) {
                    shown.resize(fitted);
                    at = wordStart;
                    break;
                }
                fitted = shown.size();
                kept = widened;
            }
            if (end) break;
            if (text[at] == '\n') {
                ++at;
                break;
            }
            wordStart = at + 1;
        }
        AppendShown(text, at, shown, underline);
    }
    ScannedLine scanned{{}, at};
    scanned.Line.Width = kept + measure.Width(std::string_view(shown).substr(fitted));
    if (underline && *underline < shown.size())
        scanned.Line.UnderlineLeft = measure.Width(std::string_view(shown).substr(0, *underline));
    scanned.Line.Shown = std::move(shown);
    return scanned;
}

} // namespace

TextBlock WrapText(std::string_view text, int width, const TextMeasure& measure)
{
    TextBlock block{{}, measure.LineHeight(), measure.Descent()};
    for (std::size_t from = 0; from < text.size();) {
        ScannedLine scanned = ScanLine(text, from, width, measure);
        block.Lines.push_back(std::move(scanned.Line));
        from = scanned.Next;
    }
    return block;
}

LinePlace PlaceLine(const TextBlock& block, std::size_t index, int boxWidth, int boxHeight)
{
    LinePlace place;
    place.Left = (boxWidth - static_cast<int>(block.Lines.at(index).Width + 0.5)) / 2;
    place.Top = CentredTextTop(boxHeight, block.Height()) + static_cast<int>(index) * block.LineHeight;
    place.Baseline = place.Top + block.LineHeight - block.Descent;
    return place;
}

std::size_t WholeLines(const TextBlock& block, int boxHeight)
{
    std::size_t whole = 0;
    while (whole < block.Lines.size() && PlaceLine(block, whole, 0, boxHeight).Top + block.LineHeight <= boxHeight)
        ++whole;
    return whole;
}

} // namespace discmenu
