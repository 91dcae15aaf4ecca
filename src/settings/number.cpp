#include "settings/number.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/host.h"

namespace discmenu {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t i)
{
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

// Half to even, the rounding of the conversions the settings were written against.
double RoundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// Where the number at the start of `text` begins and where its mantissa ends; an empty
// span when the text holds no number.
struct NumberSpan {
    std::size_t start = 0, mantissaEnd = 0;
    bool Empty() const { return mantissaEnd == 0; }
};

NumberSpan FindMantissa(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t mantissa = i;
    i = SkipDigits(text, i);
    std::size_t digits = i - mantissa;
    if (i < text.size() && text[i] == '.') {
        const std::size_t afterPoint = SkipDigits(text, i + 1);
        digits += afterPoint - (i + 1);
        i = afterPoint;
    }
    if (digits == 0) return {};
    return {start, i};
}

// The C library reads and writes numbers with the decimal separator of the current
// locale ("," in French); settings files and the checker always use a period.
std::string LocaleRadix()
{
    const char* radix = std::localeconv()->decimal_point;
    return radix && *radix ? radix : ".";
}

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// `number`: optional sign, digits with at most one period, optional "e" exponent.
double ParsePlain(const std::string& number)
{
    return std::strtod(ReplaceFirst(number, ".", LocaleRadix()).c_str(), nullptr);
}

// Like printf's "%f" or "%e" for the significant `digits` (no trailing zeros but one) times
// 10^`exponent`, whichever is shorter; "%f" when both are as long.
std::string ShorterNotation(const std::string& sign, const std::string& digits, int exponent)
{
    const auto count = static_cast<int>(digits.size());
    const auto zeros = [](int n) { return std::string(static_cast<std::size_t>(n), '0'); };
    const auto point = static_cast<std::size_t>(exponent + 1);
    std::string fixed;
    if (exponent < 0) fixed = "0." + zeros(-exponent - 1) + digits;
    else if (count <= exponent + 1) fixed = digits + zeros(exponent + 1 - count);
    else fixed = digits.substr(0, point) + "." + digits.substr(point);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    const std::string scientific = digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + power;
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

} // namespace

bool StartsWithNumber(std::string_view text) { return !FindMantissa(text).Empty(); }

double NumericValue(std::string_view text)
{
    const NumberSpan span = FindMantissa(text);
    if (span.Empty()) return 0;
    const std::size_t start = span.start;
    std::size_t i = span.mantissaEnd;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent) end = exponentEnd;
    }

    // The C library knows no "d" exponent; give it the plain form.
    std::string number(text.substr(start, end - start));
    for (char& c : number)
        if (c == 'd' || c == 'D') c = 'e';
    // Correctly rounded; too large is infinite, too small is zero.
    return ParsePlain(number);
}

std::string NumberText(double value)
{
    char text[40];
    if (!std::isfinite(value)) {
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    // Seventeen significant digits always read back exactly; fewer are tried first.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        if (ParsePlain(ReplaceFirst(text, LocaleRadix(), ".")) == value) break;
    }
    // "-d.ddde+XX": the sign, the digits without the radix, the power of ten.
    const std::string scientific = text;
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if (IsDigit(scientific[i])) digits += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const std::string sign = std::signbit(value) ? "-" : "";
    return ShorterNotation(sign, digits, exponent);
}

std::int16_t RoundToInt16(double value)
{
    const double rounded = RoundHalfEven(value);
    if (!(rounded >= -32768 && rounded <= 32767))
        throw HostError(ErrorText::LaunchDelayRange);
    return static_cast<std::int16_t>(rounded);
}

std::int32_t RoundToInt32(double value)
{
    return static_cast<std::int32_t>(RoundHalfEven(value));
}

} // namespace discmenu
