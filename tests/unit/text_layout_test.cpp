#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/text_layout.h"

namespace discmenu {
namespace {

// Every character 10 pixels wide; lines 20 pixels apart, 4 of them below the baseline.
class FixedMeasure : public TextMeasure {
public:
    double Width(std::string_view text) const override
    {
        double width = 0;
        for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 10 : 0;
        return width;
    }
    int LineHeight() const override { return 20; }
    int Descent() const override { return 4; }
};

std::vector<std::string> Shown(const TextBlock& block)
{
    std::vector<std::string> lines;
    for (const TextLine& line : block.Lines) lines.push_back(line.Shown);
    return lines;
}

TEST(TextLayoutTest, BreaksAtBlanksAsTheToolkitDoes)
{
    using Lines = std::vector<std::string>;
    const struct {
        const char* text;
        int width;
        Lines lines;
    } cases[] = {
        {"", 100, {}},
        {"Essai", 100, {"Essai"}},
        {"Nos vacances 2026", 100, {"Nos", "vacances", "2026"}},
        {"Nos vacances 2026", 120, {"Nos vacances", "2026"}}, // exactly as wide as the box: fits
        {"Nos vacances 2026", 169, {"Nos vacances", "2026"}},
        {"Nos vacances 2026", 170, {"Nos vacances 2026"}},
        {"Motbienplusgrand que la boite", 50, {"Motbienplusgrand", "que", "la", "boite"}}, // alone, uncut
        {"un  deux", 40, {"un", "deux"}},          // the blanks at a break are dropped
        {"  retrait", 200, {"  retrait"}},         // the leading ones are kept
        {"fin  ", 200, {"fin  "}},                 // and the trailing ones
        {"une\ndeux", 200, {"une", "deux"}},
        {"une\n", 200, {"une"}},
        {"Tom && Jerry", 200, {"Tom & Jerry"}},
        {"Tom & Jerry", 200, {"Tom  Jerry"}},      // a lone "&" shows nothing
        {"Fin&", 200, {"Fin&"}},                   // but a last one shows
        {"a\tb", 200, {"a       b"}},
        {"\x01" "bip\x7f", 200, {"^Abip^?"}},
        {"\xc3\x89t\xc3\xa9 2026", 200, {"\xc3\x89t\xc3\xa9 2026"}},
    };
    const FixedMeasure measure;
    for (const auto& c : cases) EXPECT_EQ(Shown(WrapText(c.text, c.width, measure)), c.lines) << c.text;
}

TEST(TextLayoutTest, UnderlinesTheCharacterAfterALoneAmpersand)
{
    const FixedMeasure measure;
    const TextBlock block = WrapText("Tom &mom", 200, measure);
    ASSERT_EQ(block.Lines.size(), 1u);
    EXPECT_EQ(block.Lines[0].Shown, "Tom mom");
    EXPECT_EQ(block.Lines[0].UnderlineLeft, 40);
    EXPECT_FALSE(WrapText("Tom && mom", 200, measure).Lines[0].UnderlineLeft);
    // A word that moves to the next line takes its underline with it.
    const TextBlock broken = WrapText("Tom &mom", 50, measure);
    ASSERT_EQ(broken.Lines.size(), 2u);
    EXPECT_FALSE(broken.Lines[0].UnderlineLeft);
    EXPECT_EQ(broken.Lines[1].UnderlineLeft, 0);
}

TEST(TextLayoutTest, MeasuresEachLineAsShown)
{
    const FixedMeasure measure;
    const TextBlock block = WrapText("Nos vacances 2026", 169, measure);
    ASSERT_EQ(block.Lines.size(), 2u);
    EXPECT_EQ(block.Lines[0].Width, 120);
    EXPECT_EQ(block.Lines[1].Width, 40);
    EXPECT_EQ(block.Height(), 40);
}

TEST(TextLayoutTest, CentresABlockThatFitsAndStartsATallerOneAtTheTop)
{
    const FixedMeasure measure;
    const TextBlock two = WrapText("Nos vacances 2026", 169, measure); // 2 lines of 20
    LinePlace first = PlaceLine(two, 0, 200, 100);
    EXPECT_EQ(first.Left, 40);  // (200 - 120) / 2
    EXPECT_EQ(first.Top, 30);   // (100 - 40) / 2
    EXPECT_EQ(first.Baseline, 46);
    EXPECT_EQ(PlaceLine(two, 1, 200, 100).Top, 50);
    EXPECT_EQ(WholeLines(two, 100), 2u);

    const TextBlock three = WrapText("Nos vacances 2026", 100, measure);
    EXPECT_EQ(PlaceLine(three, 0, 200, 50).Top, 0);
    EXPECT_EQ(PlaceLine(three, 2, 200, 50).Top, 40);
    EXPECT_EQ(WholeLines(three, 50), 2u);
    EXPECT_EQ(WholeLines(three, 19), 0u);

    // Wider than the box: centred all the same, so cut at both sides.
    const TextBlock wide = WrapText("Motbienplusgrand", 50, measure);
    EXPECT_EQ(PlaceLine(wide, 0, 50, 100).Left, -55);
}

} // namespace
} // namespace discmenu
