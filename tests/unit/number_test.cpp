/*
 * Pins the number conversions used for settings. NumericValue reads the longest number at the
 * start of a string, and gives 0 when no digits come first; NumberText writes the shortest text
 * that reads back to the same double; the rounding functions send halves to even. A test with a
 * French locale shows that none of this depends on LC_NUMERIC.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "host/host.h"
#include "settings/number.h"

namespace discmenu {
namespace {

TEST(NumericValueTest, ReadsTheNumberAtTheStart)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"56", 56},      {"12.5", 12.5},  {"12,5", 12},     {"  7", 7},      {"\t7", 7},
        {"-3", -3},      {"+4", 4},       {".5", 0.5},      {"5.", 5},       {"1.2.3", 1.2},
        {"1e3", 1000},   {"1E-1", 0.1},   {"2d2", 200},     {"1e", 1},       {"1e+", 1},
        {"3x", 3},       {"", 0},         {"abc", 0},       {"-", 0},        {".", 0},
        {"- 3", 0},      {"1 000", 1},    {"&H10", 0},      {"1e-999", 0},   {"007", 7},
    };
    // "1.2.3" stops at the second dot, giving 1.2; "2d2" takes d as an exponent marker, giving
    // 200; "1e" and "1e+" drop the unfinished exponent, giving 1; "- 3" is 0 because a blank after
    // the sign ends the number; "1e-999" underflows to 0.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.expected) << c.text;
    EXPECT_TRUE(std::isinf(NumericValue("1e999")));
    EXPECT_LT(NumericValue("-1e999"), 0);
}

TEST(NumberTextTest, ShortestTextThatReadsBackExactly)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {56, "56"},          {50, "50"},          {12.5, "12.5"},           {0.1, "0.1"},
        {-3, "-3"},          {0, "0"},            {-0.0, "-0"},             {1234.5, "1234.5"},
        {0.001, "0.001"},    {0.0001, "1e-04"},   {100000, "1e+05"},        {1e300, "1e+300"},
        {1.0 / 3, "0.3333333333333333"},          {5e-324, "5e-324"},       {double(INFINITY), "inf"},
    };
    // The cases use the exponent form only where it is shorter: 0.0001 becomes "1e-04" (5
    // characters against 6), while 0.001 and "1e-03" are both 5 characters long and stay in fixed
    // form.
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.expected) << c.expected;
    // Round trips include a subnormal value (1e-310), the largest double, and sums that cannot be
    // held exactly.
    for (double value : {0.1 + 0.2, 123456789.123, 1e-310, std::numeric_limits<double>::max(), 2.0 / 3})
        EXPECT_EQ(NumericValue(NumberText(value)), value) << NumberText(value);
}

// A French locale writes "12,5"; settings files and the checker's report never do. The
// locale is compiled for the test, since a machine may have none but C.
TEST(NumberTextTest, TheLocaleDoesNotChangeNumbers)
{
    char directory[] = "/tmp/discmenu-locale-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string root = directory;
    // The locale is compiled into a temporary directory, and LOCPATH points there only while
    // setlocale loads it; the directory is then removed and the test relies on the locale already
    // set.
    const std::string command = "localedef -i fr_FR -f UTF-8 '" + root + "/fr_FR.UTF-8' >/dev/null 2>&1";
    const bool compiled = std::system(command.c_str()) == 0;
    setenv("LOCPATH", root.c_str(), 1);
    const bool french = compiled && std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    std::system(("rm -rf '" + root + "'").c_str());
    if (!french) GTEST_SKIP() << "no French locale could be made (Debian's locales package)";

    EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_DOUBLE_EQ(NumericValue("12.5"), 12.5);
    // With a comma as the locale's decimal point, the comma must still end the number, giving 12.
    EXPECT_DOUBLE_EQ(NumericValue("12,5"), 12);
    EXPECT_DOUBLE_EQ(NumericValue(".5d1"), 5);
    EXPECT_EQ(NumberText(12.5), "12.5");
    EXPECT_EQ(NumberText(0.1 + 0.2), "0.30000000000000004");
    // Setting LC_NUMERIC back to C keeps later tests in the process off the French locale; a
    // failed EXPECT does not stop the test before this line.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(RoundToInt16Test, HalvesGoToEven)
{
    const struct {
        double value;
        int expected;
    } cases[] = {{1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4, 2}, {2.6, 3},
                 {32767, 32767}, {-32768, -32768}, {32767.4, 32767}, {-32768.5, -32768}};
    for (const auto& c : cases) EXPECT_EQ(RoundToInt16(c.value), c.expected) << c.value;
}

TEST(RoundToInt16Test, OutOfRangeIsAnError)
{
    // 32767.5 goes to even, which is 32768, and -32768.6 rounds to -32769; both lie outside the
    // 16-bit range.
    for (double value : {40000.0, 32767.5, -32769.0, -32768.6, double(INFINITY), -double(INFINITY)})
        EXPECT_THROW(RoundToInt16(value), HostError) << value;
}

TEST(RoundToInt32Test, HalvesGoToEven)
{
    EXPECT_EQ(RoundToInt32(30.5), 30);
    EXPECT_EQ(RoundToInt32(31.5), 32);
    EXPECT_EQ(RoundToInt32(30.7), 31);
}

} // namespace
} // namespace discmenu
