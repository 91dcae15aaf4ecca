/*
 * Turns values into the phrases findings use: a quoted text, a launch button's place found from
 * its row in kLaunchButtons, a contrast ratio to a tenth, a count of seconds, and a decimal-comma
 * number rewritten with a period.
 */
#include "check/words.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "settings/number.h"

namespace discmenu::check {

namespace {

constexpr const char* kOrdinals[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
// Guarantees that PlaceOf's index into kOrdinals is in range for every row.
static_assert(std::size(kOrdinals) >= std::size(kLaunchButtons), "a launch button without a word for its place");

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string PlaceOf(const LaunchButton& button)
{
    // The row is a pointer difference, so `button` must be an element of kLaunchButtons itself; a
    // copy gives a meaningless row.
    const auto row = static_cast<std::size_t>(&button - std::begin(kLaunchButtons));
    return std::string("the ") + kOrdinals[row] + " button";
}

std::string Ratio(double ratio)
{
    // Ratios are capped at 99 and rounded to tenths. For example, 4.46 gives 45 tenths and
    // "4.5:1", and 150 gives "99.0:1".
    const long tenths = std::lround(std::min(ratio, 99.0) * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + ":1";
}

std::string Seconds(double seconds) { return NumberText(seconds) + (seconds == 1 ? " second" : " seconds"); }

std::optional<std::string> WithDecimalPeriod(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t digits = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    // This needs at least one digit, then a comma, then a digit. For example, "12,5" becomes
    // "12.5", while ",5", "12," and "12" give nullopt.
    if (at == digits || at + 1 >= text.size() || text[at] != ',' || !IsDigit(text[at + 1])) return std::nullopt;
    const std::size_t comma = at++;
    while (at < text.size() && IsDigit(text[at])) ++at;
    // "1,000,5" or "1,000.5": thousands, or a number of another form; no guess.
    if (at < text.size() && (text[at] == ',' || text[at] == '.')) return std::nullopt;
    // Only the comma's byte is replaced; blanks, sign and anything after the digits stay as
    // written.
    at = comma;
    std::string fixed(text);
    fixed[at] = '.';
    return fixed;
}

} // namespace discmenu::check
