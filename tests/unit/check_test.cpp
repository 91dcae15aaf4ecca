// The disc checker's pure parts: contrast, the author's words, JSON, the medium.

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "check/contrast.h"
#include "check/json.h"
#include "check/probes.h"
#include "check/words.h"

namespace discmenu::check {
namespace {

// The WCAG ratio is (lighter + 0.05) / (darker + 0.05) of relative luminances. For example, white
// is 1 and black 0, which gives 1.05 / 0.05 = 21.
TEST(CheckContrastTest, RatiosAreWcags)
{
    const struct {
        Rgb text, under;
        double ratio;
    } cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21},
        {{255, 255, 255}, {0, 0, 0}, 21},          // either way round
        {{119, 119, 119}, {255, 255, 255}, 4.48},  // the grey that just fails 4.5:1
        {{192, 255, 192}, {255, 255, 255}, 1.15},  // the title on white
        {{192, 255, 192}, {32, 64, 96}, 9.32},     // the title on the tests' dark blue
        {{50, 60, 70}, {50, 60, 70}, 1},
    };
    // Each ratio only has to be within 0.01, since the expected values are written to two
    // decimals.
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(RelativeLuminance(c.text), RelativeLuminance(c.under)), c.ratio, 0.01)
            << int(c.text.Red) << " on " << int(c.under.Red);
}

// The pixels are given row by row, so each row is black, black, white, white.
TEST(CheckContrastTest, JudgesTheAreaUnderTheText)
{
    // Dark on the left half, white on the right; light green text.
    Surface surface{4, 2, {{0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {255, 255, 255},
                           {0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {255, 255, 255}}};
    const Rgb green{192, 255, 192};
    // The left two columns hold only the 4 black pixels, and green on black is far above the
    // large-text threshold, so no pixel falls short.
    const ContrastEstimate left = EstimateContrast(surface, {{0, 0, 2, 2}}, green, kLargeTextContrast);
    EXPECT_EQ(left.Pixels, 4u);
    EXPECT_EQ(left.ShortShare, 0);
    EXPECT_TRUE(Readable(left, kLargeTextContrast));
    // Over all 8 pixels the 4 white ones fall short (green on white is about 1.15), and a share of
    // 0.5 is enough to make the text unreadable.
    const ContrastEstimate all = EstimateContrast(surface, {{0, 0, 4, 2}}, green, kLargeTextContrast);
    EXPECT_EQ(all.ShortShare, 0.5);
    EXPECT_FALSE(Readable(all, kLargeTextContrast));
    // Areas beyond the surface count only where they meet it; none at all judges nothing.
    EXPECT_EQ(EstimateContrast(surface, {{-2, -1, 4, 2}}, green, 3).Pixels, 2u);
    // This area lies wholly outside the surface; with nothing judged, the text counts as readable.
    const ContrastEstimate none = EstimateContrast(surface, {{5, 5, 3, 3}}, green, 3);
    EXPECT_EQ(none.Pixels, 0u);
    EXPECT_TRUE(Readable(none, 3));
}

TEST(CheckWordsTest, ButtonsAreNamedByTheirPlaceFromTheTable)
{
    const char* expected[] = {"the first button", "the second button", "the third button", "the fourth button"};
    // This stops the test before `expected` is indexed if the table's size ever differs.
    ASSERT_EQ(std::size(kLaunchButtons), std::size(expected));
    for (std::size_t i = 0; i < std::size(kLaunchButtons); ++i) EXPECT_EQ(PlaceOf(kLaunchButtons[i]), expected[i]);
}

TEST(CheckWordsTest, TimesAreInSeconds)
{
    EXPECT_EQ(Seconds(1), "1 second");
    EXPECT_EQ(Seconds(5), "5 seconds");
    EXPECT_EQ(Seconds(12.5), "12.5 seconds");
}

TEST(CheckWordsTest, RatiosToATenth)
{
    // The ratio is rounded to one decimal, which is always printed, so 21 gives "21.0" and 4.48
    // gives "4.5".
    EXPECT_EQ(Ratio(21), "21.0:1");
    EXPECT_EQ(Ratio(4.48), "4.5:1");
    EXPECT_EQ(Ratio(1.04), "1.0:1");
}

TEST(CheckWordsTest, FindsTheDecimalComma)
{
    // A comma is turned into a period only when it is the sole separator with digits on both
    // sides; blanks before the number and words after it are kept.
    const struct {
        const char* text;
        std::optional<std::string> meant;
    } cases[] = {
        {"12,5", "12.5"},   {"  -3,25", "  -3.25"}, {"40,5 points", "40.5 points"},
        {"12.5", {}},       {"12", {}},             {"12,", {}},
        {",5", {}},         {"grand", {}},          {"", {}},
        {"1,000,5", {}},    {"1,000.5", {}},        {"12,a", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(WithDecimalPeriod(c.text), c.meant) << c.text;
}

TEST(CheckJsonTest, StringsAreValidWhateverTheBytes)
{
    EXPECT_EQ(JsonString("Tom \"&\" Jerry\\"), "\"Tom \\\"&\\\" Jerry\\\\\"");
    EXPECT_EQ(JsonString("\x1b]0;x\x07\n\x7f"), "\"\\u001b]0;x\\u0007\\u000a\\u007f\"");
    EXPECT_EQ(JsonString("\xc3\xa9t\xc3"), "\"\xc3\xa9t\xef\xbf\xbd\""); // a cut sequence: U+FFFD
    EXPECT_EQ(JsonString(std::string("a\0b", 3)), "\"a\\u0000b\"");
}

TEST(CheckJsonTest, WritesNestedValues)
{
    // Infinity has no JSON form and is written as null; an empty object stays "{}", and nesting
    // indents by two blanks.
    const Json json = Json::Object()
                          .Set("size", 12.5)
                          .Set("none", std::numeric_limits<double>::infinity())
                          .Set("lines", Json::Array().Add("un").Add(true))
                          .Set("empty", Json::Object());
    EXPECT_EQ(json.Text(), "{\n  \"size\": 12.5,\n  \"none\": null,\n  \"lines\": [\n    \"un\",\n    true\n  ],\n"
                           "  \"empty\": {}\n}");
}

TEST(CheckMediumTest, TellsAFatFileSystemFromTheKernelsMounts)
{
    // These are lines in the kernel's mountinfo format, where the filesystem type follows " - "
    // and a blank in a mount point is written \040. The deepest mount holding a directory decides,
    // and the malformed last line must not stop the search.
    const std::string mounts =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 22 8:17 / /media/anne/PHOTOS\\040STICK rw,nosuid shared:20 - vfat /dev/sdb1 rw,showexec\n"
        "41 22 8:33 / /media/anne/EXFAT rw,nosuid shared:21 - exfat /dev/sdc1 rw\n"
        "42 40 0:50 / /media/anne/PHOTOS\\040STICK/inner rw - tmpfs tmpfs rw\n"
        "43 22 8:49 / /media/anne/OLD rw - msdos /dev/sdd1 rw\n"
        "broken line\n";
    const struct {
        const char* directory;
        std::optional<std::string> fat;
    } cases[] = {
        {"/media/anne/PHOTOS STICK/", "/media/anne/PHOTOS STICK"},
        {"/media/anne/PHOTOS STICK/disc/", "/media/anne/PHOTOS STICK"},
        {"/media/anne/PHOTOS STICK/inner/disc/", {}}, // a mount inside it is not FAT
        {"/media/anne/PHOTOS STICKER/", {}},          // a name that only starts the same
        {"/media/anne/EXFAT/", {}},
        {"/media/anne/OLD/", "/media/anne/OLD"},
        {"/home/anne/disc/", {}},
    };
    for (const auto& c : cases) {
        // A fresh stream is made for each case, since reading the mounts consumes it.
        std::istringstream in(mounts);
        EXPECT_EQ(FatMountIn(in, c.directory), c.fat) << c.directory;
    }
}

} // namespace
} // namespace discmenu::check
